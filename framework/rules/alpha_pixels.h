// Per-pixel alpha arithmetic on 32-bit BGRA pixels (blue in the low byte,
// alpha in the high one). Pure, free of Windows headers.
#pragma once

#include <cstdint>

// Colours multiplied by the pixel's own alpha, rounded to the nearest, as
// alpha blending with a per-pixel alpha expects them.
std::uint32_t PremultiplyByAlpha(std::uint32_t bgra);
