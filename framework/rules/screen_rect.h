// A rectangle on the screen, as the rules that place windows see it. No
// Windows headers here.
#pragma once

#include <cstdint>

// Edges in screen pixels; right and bottom are one past the last pixel.
struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
