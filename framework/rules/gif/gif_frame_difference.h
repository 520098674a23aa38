// Where one frame of an animation differs from the one before: the smallest
// rectangle that holds every changed pixel. Pixels are 0x??RRGGBB, the top
// byte ignored; rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>

struct GifArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
};

// Empty when the frames are the same.
GifArea ChangedArea(const std::uint32_t* before, const std::uint32_t* after, int width, int height);
