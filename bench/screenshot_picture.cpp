/*
 * Builds 0x00RRGGBB pixel buffers in row-major order, pixel (x, y) at y*width+x, from fixed
 * integer formulas and a deterministic hash, so one size always gives the same picture;
 * ScreenBitmapOf then loads such a buffer into a screen-compatible bitmap.
 */
#include "bench/screenshot_picture.h"
#include "framework/dib_format.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kDesktop = 0x3A6EA5;
constexpr std::uint32_t kWindow = 0xFFFFFF;
constexpr std::uint32_t kInk[] = {0x202020, 0x808080, 0xC0C0C0};

// Scrambles a 32-bit value with shifts, xors and multiplies that wrap modulo 2^32, so neighbouring
// inputs give unrelated outputs.
std::uint32_t Hash(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    return value ^ (value >> 16);
}

// Blends each 8-bit channel linearly, with integer division truncating: Mix(0x000000, 0x0000FF, 1,
// 2) gives 0x00007F. steps must not be zero.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, int step, int steps) {
    std::uint32_t colour = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int a = static_cast<int>(from >> shift & 0xFF);
        const int b = static_cast<int>(to >> shift & 0xFF);
        colour |= static_cast<std::uint32_t>(a + (b - a) * step / steps) << shift;
    }
    return colour;
}

}  // namespace

std::vector<std::uint32_t> ScreenshotPixels(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Regions are fractions of the size, so the window (1/16 to 9/16 across) and the photo (10/16
    // to 15/16) never overlap; at width 1600 they span x 100..899 and 1000..1499.
    const int windowLeft = width / 16, windowRight = width * 9 / 16;
    const int windowTop = height / 12, windowBottom = height * 11 / 12;
    const int photoLeft = width * 10 / 16, photoRight = width * 15 / 16;
    const int photoTop = height / 6, photoBottom = height * 5 / 6;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = kDesktop;
            if (x >= windowLeft && x < windowRight && y >= windowTop && y < windowBottom) {
                const int row = y - windowTop;
                colour = kWindow;
                // The top 24 rows of the window are a title-bar gradient across its width.
                if (row < 24) {
                    colour = Mix(0x0A246A, 0xA6CAF0, x - windowLeft, windowRight - windowLeft);
                } else if (row % 16 >= 4 && row % 16 < 11 && x >= windowLeft + 8 &&
                           x < windowRight - 8) {
                    // Glyph-sized runs of ink with anti-aliased edges.
                    const std::uint32_t h = Hash(static_cast<std::uint32_t>(x / 2) * 2654435761u +
                                                 static_cast<std::uint32_t>(row) * 40503u);
                    // Hashing x/2 makes pixels pair into runs at least two wide; a third of hashes
                    // keep the window colour, a third take the first ink, and the rest pick any
                    // ink from higher hash bits.
                    if (h % 3 != 0) colour = kInk[h % 3 == 1 ? 0 : (h >> 8) % 3];
                }
            } else if (x >= photoLeft && x < photoRight && y >= photoTop && y < photoBottom) {
                // Red ramps across the area and green down it, blue averages them, and 0 to 8 of
                // hash noise is added to each channel, capped at 255.
                const std::uint32_t noise = Hash(static_cast<std::uint32_t>(y * width + x)) % 9;
                const auto r =
                    static_cast<std::uint32_t>((x - photoLeft) * 255 / (photoRight - photoLeft));
                const auto g =
                    static_cast<std::uint32_t>((y - photoTop) * 255 / (photoBottom - photoTop));
                const std::uint32_t b = (r + g) / 2;
                colour = (std::min(r + noise, 255u) << 16) | (std::min(g + noise, 255u) << 8) |
                         std::min(b + noise, 255u);
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                colour;
        }
    }
    return pixels;
}

std::vector<std::uint32_t> BusyScreenPixels(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The mask clears the top byte, keeping the 0x00RRGGBB form.
        pixels[i] = Hash(static_cast<std::uint32_t>(i) * 2654435761u) & 0xFFFFFFu;
    }
    return pixels;
}

UniqueBitmap ScreenBitmapOf(const std::vector<std::uint32_t>& pixels, int width, int height) {
    WindowDc screen(nullptr);
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
    BITMAPINFO info = TopDownDib32(width, height);
    ::SetDIBits(screen.Get(), bitmap.Get(), 0, static_cast<UINT>(height), pixels.data(), &info,
                DIB_RGB_COLORS);
    return bitmap;
}
