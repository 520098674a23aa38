/*
 * Premultiplies a BGRA pixel's three colour bytes by its alpha and keeps the alpha itself.
 */
#include "framework/rules/alpha_pixels.h"

std::uint32_t PremultiplyByAlpha(std::uint32_t bgra) {
    const std::uint32_t alpha = bgra >> 24;
    std::uint32_t result = alpha << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t channel = (bgra >> shift) & 0xFF;
        // Adding 127 before dividing rounds: 200 at alpha 128 gives (25600+127)/255 = 100.
        result |= ((channel * alpha + 127) / 255) << shift;
    }
    return result;
}
