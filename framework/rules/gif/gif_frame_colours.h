// The colours of one GIF image: an area of a frame as palette indices.
// Frames of at most 256 colours keep them exactly; others are reduced by the
// colour quantiser. Pixels are 0x??RRGGBB, the top byte ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/rules/gif/gif_frame_difference.h"

struct GifImageColours {
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB, at most 256
    std::vector<std::uint8_t> indices;   // the area's pixels, rows from the top
    int transparent = -1;                // the index that shows what was there, or -1
};

// Every pixel of the area of the frame (`width` pixels a row).
GifImageColours OpaqueColours(const std::uint32_t* frame, int width, const GifArea& area);

// The pixels of the area that differ from `before` get colours; those that do
// not get a transparent index of their own, so the picture shown before stays
// there. False when their colours leave no palette entry for it.
bool ColoursOverBefore(const std::uint32_t* before, const std::uint32_t* frame, int width,
                       const GifArea& area, GifImageColours& colours);
