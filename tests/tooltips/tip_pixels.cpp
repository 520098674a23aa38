/*
 * Turns stored icon resources and drawn tips into pixel arrays that can be compared. ResourceIcon
 * reads a bitmap resource as top-down 0xAARRGGBB, BlendOver predicts how a pixel looks over an
 * opaque fill, and Differs compares two pixels channel by channel. The mismatch counters walk an
 * icon area of a ScreenPixels grab with these two helpers. RenderInto returns the same
 * ScreenPixels shape for drawing done into an off-screen DIB, so in-process renders and screen
 * grabs go through the same checks.
 */
#include "tests/tooltips/tip_pixels.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "framework/handles.h"
#include "framework/dib_format.h"

std::vector<std::uint32_t> ResourceIcon(HMODULE module, int bitmapId) {
    // MAKEINTRESOURCEW(2) is the bitmap resource type (RT_BITMAP); each step stays null once an
    // earlier one fails, so a missing resource ends in an empty vector.
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(bitmapId), MAKEINTRESOURCEW(2));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const auto* data =
        static_cast<const BYTE*>(loaded != nullptr ? ::LockResource(loaded) : nullptr);
    if (data == nullptr) return {};
    BITMAPINFOHEADER header{};
    // A bitmap resource begins directly with the info header; memcpy copies it out of the resource
    // bytes.
    std::memcpy(&header, data, sizeof header);
    const size_t pixelCount = static_cast<size_t>(kIconSize) * kIconSize;
    // For a 40-byte header and a side of 32, the resource must hold at least 40 + 4096 bytes; a
    // 32-bpp BI_RGB bitmap has no colour table between header and pixels.
    if (header.biWidth != kIconSize || std::abs(header.biHeight) != kIconSize ||
        header.biBitCount != 32 || header.biCompression != BI_RGB ||
        ::SizeofResource(module, found) < header.biSize + pixelCount * 4) {
        return {};
    }
    std::vector<std::uint32_t> pixels(pixelCount);
    const BYTE* bits = data + header.biSize;
    for (int row = 0; row < kIconSize; ++row) {
        // A positive height means bottom-up storage, so output row 0 is read from the last stored
        // row; a negative height is already top-down.
        const int stored = header.biHeight > 0 ? kIconSize - 1 - row : row;
        std::memcpy(&pixels[static_cast<size_t>(row) * kIconSize], bits + stored * kIconSize * 4,
                    kIconSize * 4);
    }
    return pixels;
}

std::uint32_t BlendOver(std::uint32_t straightArgb, std::uint32_t below) {
    // Only the three colour channels are blended, and the result's top byte stays 0, matching
    // opaque 0x00RRGGBB pixels.
    const std::uint32_t alpha = straightArgb >> 24;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t top = (straightArgb >> shift) & 0xFF;
        const std::uint32_t under = (below >> shift) & 0xFF;
        // This is division by 255 rounded to nearest: alpha 128, top 255 and under 0 give (32640 +
        // 127) / 255 = 128.
        result |= ((top * alpha + under * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

bool Differs(std::uint32_t a, std::uint32_t b, int tolerance) {
    // The alpha byte is never compared, so pixels with any top byte compare by colour alone.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance) return true;
    }
    return false;
}

int IconMismatches(const ScreenPixels& tip, int left, int top,
                   const std::vector<std::uint32_t>& icon, int fillX, int tolerance) {
    // The unscaled case is the scaled one with side equal to kIconSize, where each screen pixel
    // maps to exactly one icon pixel.
    return ScaledIconMismatches(tip, left, top, icon, kIconSize, fillX, tolerance);
}

int ScaledIconMismatches(const ScreenPixels& tip, int left, int top,
                         const std::vector<std::uint32_t>& icon, int side, int fillX,
                         int tolerance) {
    // An empty icon or an area that does not fit inside the grab returns side * side, as if every
    // pixel mismatched, instead of reading outside the grab.
    if (icon.empty() || side <= 0 || left + side > tip.width || top + side > tip.height) {
        return side * side;
    }
    // The first and the last icon pixel that screen pixel i can come from.
    auto sources = [&](int i) {
        // With kIconSize 32 and side 48, i = 1 gives 32 / 48 = 0 up to 63 / 48 = 1, so icon pixels
        // 0 and 1 are both accepted; with side 32 both ends equal i.
        return std::pair<int, int>{i * kIconSize / side, ((i + 1) * kIconSize - 1) / side};
    };
    int mismatches = 0;
    for (int y = 0; y < side; ++y) {
        // The fill is sampled once per row, because a gradient fill changes from row to row.
        const std::uint32_t fill = tip.At(fillX, top + y);
        const auto [fromY, toY] = sources(y);
        for (int x = 0; x < side; ++x) {
            const auto [fromX, toX] = sources(x);
            bool matched = false;
            for (int sy = fromY; sy <= toY && !matched; ++sy) {
                for (int sx = fromX; sx <= toX && !matched; ++sx) {
                    const std::uint32_t expected =
                        BlendOver(icon[static_cast<size_t>(sy) * kIconSize + sx], fill);
                    // One candidate within tolerance is enough; both inner loops stop at the first
                    // match.
                    matched = !Differs(tip.At(left + x, top + y), expected, tolerance);
                }
            }
            if (!matched) ++mismatches;
        }
    }
    return mismatches;
}

ScreenPixels RenderInto(int width, int height, std::uint32_t background,
                        const std::function<void(HDC dc)>& draw) {
    ScreenPixels result;
    result.width = width;
    result.height = height;
    BITMAPINFO info = TopDownDib32(width, height);
    void* bits = nullptr;
    // Because the section is created with DIB_RGB_COLORS and returns its bits pointer, those bits
    // can be filled and read directly.
    UniqueBitmap section(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // On failure the result keeps its width and height but has no pixels.
    if (!section) return result;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) pixels[i] = background;
    UniqueMemoryDc memory(::CreateCompatibleDC(nullptr));
    {
        // The bitmap stays selected only inside this scope; GdiFlush makes batched GDI drawing
        // reach the bits before the scope ends and they are copied out.
        SelectGuard selected(memory.Get(), section.Get());
        draw(memory.Get());
        ::GdiFlush();
    }
    result.pixels.assign(pixels, pixels + count);
    // The top byte is cleared so pixels compare equal with 0x00RRGGBB constants whatever GDI left
    // there.
    for (auto& pixel : result.pixels) pixel &= 0x00FFFFFF;
    return result;
}
