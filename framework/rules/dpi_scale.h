// Lengths designed at 96 DPI, drawn at another: pure arithmetic, free of
// Windows headers.
#pragma once

#include <cstdint>

inline constexpr int kDesignDpi = 96;

// The length at this DPI, rounded to the nearest pixel (halves away from
// zero), as MulDiv rounds; counted in 64 bits, so no product overflows.
constexpr int ScaleToDpi(int length, int dpi) {
    const std::int64_t product = std::int64_t{length} * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi
                                         : -((-product + half) / kDesignDpi));
}
