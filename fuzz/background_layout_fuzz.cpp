// Where a background picture is drawn. Input: the anchor byte, then the
// area's and the picture's width and height as 32-bit integers (a Windows
// LONG is 32 bits, whatever long is here).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/rules/background_layout.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

// More tiles than this would only measure memory; real client areas have a
// few thousand at most.
constexpr std::int64_t kMaxTiles = 1 << 16;

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto anchor = static_cast<PictureAnchor>(input.Byte() % 5);
    const std::int64_t areaWidth = input.Int32();
    const std::int64_t areaHeight = input.Int32();
    const std::int64_t pictureWidth = input.Int32();
    const std::int64_t pictureHeight = input.Int32();

    const bool empty = areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0;
    if (!empty && anchor == PictureAnchor::Tiled &&
        CeilDiv(areaWidth, pictureWidth) * CeilDiv(areaHeight, pictureHeight) > kMaxTiles) {
        return 0;
    }

    const std::vector<Placement> places =
        PicturePlacements(anchor, {static_cast<long>(areaWidth), static_cast<long>(areaHeight)},
                          {static_cast<long>(pictureWidth), static_cast<long>(pictureHeight)});
    if (empty) {
        FUZZ_PROPERTY(places.empty());
        return 0;
    }
    // Every coordinate the rule computes stays a 32-bit value, as on Windows.
    for (const Placement& place : places) {
        FUZZ_PROPERTY(place.x >= INT32_MIN && place.x <= INT32_MAX);
        FUZZ_PROPERTY(place.y >= INT32_MIN && place.y <= INT32_MAX);
    }
    if (anchor != PictureAnchor::Tiled) {
        const bool right =
            anchor == PictureAnchor::TopRight || anchor == PictureAnchor::BottomRight;
        const bool bottom =
            anchor == PictureAnchor::BottomLeft || anchor == PictureAnchor::BottomRight;
        FUZZ_PROPERTY(places.size() == 1);
        // The picture's anchored corner is the area's.
        FUZZ_PROPERTY(places[0].x + (right ? pictureWidth : 0) == (right ? areaWidth : 0));
        FUZZ_PROPERTY(places[0].y + (bottom ? pictureHeight : 0) == (bottom ? areaHeight : 0));
        return 0;
    }
    // Tiles: row by row from the top-left corner, side by side without gaps or
    // overlaps, each starting inside the area, until the area is covered.
    const std::int64_t across = CeilDiv(areaWidth, pictureWidth);
    const std::int64_t down = CeilDiv(areaHeight, pictureHeight);
    FUZZ_PROPERTY(static_cast<std::int64_t>(places.size()) == across * down);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::int64_t column = static_cast<std::int64_t>(i) % across;
        const std::int64_t row = static_cast<std::int64_t>(i) / across;
        FUZZ_PROPERTY(places[i].x == column * pictureWidth && places[i].x < areaWidth);
        FUZZ_PROPERTY(places[i].y == row * pictureHeight && places[i].y < areaHeight);
    }
    FUZZ_PROPERTY(places.back().x + pictureWidth >= areaWidth);
    FUZZ_PROPERTY(places.back().y + pictureHeight >= areaHeight);
    return 0;
}
