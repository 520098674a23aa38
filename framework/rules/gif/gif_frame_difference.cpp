/*
 * Finds the smallest rectangle holding every pixel whose colour bytes differ between two frames of
 * equal size.
 */
#include "framework/rules/gif/gif_frame_difference.h"

namespace {

constexpr std::uint32_t kColour = 0xFFFFFF;

bool RowDiffers(const std::uint32_t* before, const std::uint32_t* after, int width) {
    for (int x = 0; x < width; ++x) {
        if (((before[x] ^ after[x]) & kColour) != 0) return true;
    }
    return false;
}

}  // namespace

GifArea ChangedArea(const std::uint32_t* before, const std::uint32_t* after, int width,
                    int height) {
    const std::size_t stride = static_cast<std::size_t>(width);
    auto row = [&](const std::uint32_t* pixels, int y) { return pixels + stride * y; };
    int top = 0;
    while (top < height && !RowDiffers(row(before, top), row(after, top), width)) ++top;
    if (top == height) return {};
    int bottom = height - 1;
    while (!RowDiffers(row(before, bottom), row(after, bottom), width)) --bottom;
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* b = row(before, y);
        const std::uint32_t* a = row(after, y);
        // Each row searches only left of the current left edge, so the columns already found are
        // not scanned again.
        for (int x = 0; x < left; ++x) {
            if (((b[x] ^ a[x]) & kColour) != 0) {
                left = x;
                break;
            }
        }
        // The mirror of the left search: only columns right of the current right edge are checked.
        for (int x = width - 1; x > right; --x) {
            if (((b[x] ^ a[x]) & kColour) != 0) {
                right = x;
                break;
            }
        }
    }
    // Changes at (3,2) and (5,4) give left 3, top 2, width 3, height 3.
    return {left, top, right - left + 1, bottom - top + 1};
}
