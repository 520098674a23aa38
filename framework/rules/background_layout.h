// Where a background picture is drawn inside a client area: pure arithmetic,
// free of Windows headers.
#pragma once

#include <vector>

// Same order as BackgroundLocation.
enum class PictureAnchor { Tiled, TopLeft, TopRight, BottomLeft, BottomRight };

struct Extent {
    long width;
    long height;
};

struct Placement {
    long x;
    long y;
};

// The top-left corners, relative to the area, at which the picture is drawn at
// its own size; none for an empty picture or area. A corner anchor gives one
// place even when the picture is larger than the area (it is clipped).
std::vector<Placement> PicturePlacements(PictureAnchor anchor, Extent area, Extent picture);
