/*
 * Turns an area of a frame into GIF palette indices. OpaqueColours reduces every pixel of the
 * area. ColoursOverBefore reduces only the pixels that changed from the previous frame and gives
 * unchanged pixels a transparent index placed after the colours. Both work on the same row-major
 * frame of `width` pixels a row.
 */
#include "framework/rules/gif/gif_frame_colours.h"

#include <cstddef>

#include "framework/rules/colour_quantiser.h"

namespace {

// Row-major index, computed in size_t so that large frames do not overflow int.
std::size_t At(int width, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

}  // namespace

// The area's rows are copied end to end so that the quantiser sees one contiguous run.
GifImageColours OpaqueColours(const std::uint32_t* frame, int width, const GifArea& area) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::uint32_t* row = frame + At(width, area.left, y);
        pixels.insert(pixels.end(), row, row + area.width);
    }
    IndexedPixels reduced = ReduceColours(pixels.data(), pixels.size());
    // -1 marks that no index is transparent.
    return {std::move(reduced.palette), std::move(reduced.indices), -1};
}

bool ColoursOverBefore(const std::uint32_t* before, const std::uint32_t* frame, int width,
                       const GifArea& area, GifImageColours& colours) {
    std::vector<std::uint32_t> changed;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const std::size_t at = At(width, x, y);
            // Only the colour bytes are compared, so a change in the top byte alone counts as
            // unchanged.
            if (((before[at] ^ frame[at]) & 0xFFFFFF) != 0) changed.push_back(frame[at]);
        }
    }
    IndexedPixels reduced = ReduceColours(changed.data(), changed.size());
    // A palette already 256 long leaves no index free for transparency, and `colours` is left
    // untouched.
    if (reduced.palette.size() >= kMaxPaletteSize) return false;
    // The transparent index is one past the last colour: a 10-colour palette makes index 10
    // transparent.
    const auto transparent = static_cast<std::uint8_t>(reduced.palette.size());
    colours.indices.clear();
    colours.indices.reserve(static_cast<std::size_t>(area.width) *
                            static_cast<std::size_t>(area.height));
    // The changed pixels are met again in the same raster order as in the first pass, so `next`
    // walks reduced.indices in step.
    std::size_t next = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const std::size_t at = At(width, x, y);
            const bool differs = ((before[at] ^ frame[at]) & 0xFFFFFF) != 0;
            colours.indices.push_back(differs ? reduced.indices[next++] : transparent);
        }
    }
    colours.palette = std::move(reduced.palette);
    colours.palette.push_back(0);  // the transparent entry's colour is never shown
    colours.transparent = transparent;
    return true;
}
