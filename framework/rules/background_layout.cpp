/*
 * Turns an anchor, an area size and a picture size into the corners at which the picture is drawn.
 */
#include "framework/rules/background_layout.h"

std::vector<Placement> PicturePlacements(PictureAnchor anchor, Extent area, Extent picture) {
    std::vector<Placement> places;
    // An empty picture would make the tiling loops never advance, so any zero or negative size
    // yields no places.
    if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0) {
        return places;
    }
    // Negative when the picture is larger than the area, which puts the corner outside the area so
    // that the clipped part falls off the left or top.
    const long right = area.width - picture.width;
    const long bottom = area.height - picture.height;
    switch (anchor) {
        case PictureAnchor::Tiled:
            // Counted in 64 bits: the step past the last tile may not fit a
            // 32-bit long (Windows) when the sizes are near its limit.
            for (long long y = 0; y < area.height; y += picture.height) {
                // Area 100x50 with picture 40x30 gives x 0, 40, 80 and y 0, 30: six tiles, and the
                // last column and row are clipped.
                for (long long x = 0; x < area.width; x += picture.width) {
                    places.push_back({static_cast<long>(x), static_cast<long>(y)});
                }
            }
            break;
        case PictureAnchor::TopLeft:
            places.push_back({0, 0});
            break;
        case PictureAnchor::TopRight:
            places.push_back({right, 0});
            break;
        case PictureAnchor::BottomLeft:
            places.push_back({0, bottom});
            break;
        case PictureAnchor::BottomRight:
            places.push_back({right, bottom});
            break;
    }
    return places;
}
