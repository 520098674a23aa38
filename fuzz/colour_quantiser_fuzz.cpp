// Reducing a picture to a palette of at most 256 colours. Input: a shape
// byte, then
//   shape < 0x80: the pixels themselves, four bytes each (B, G, R, top byte);
//   shape >= 0x80: a generated picture, so that large pictures with many
//     colours occur: a 32-bit seed, a 16-bit pixel count and a mask per
//     channel (R, G, B) that bounds how many colours it has; the top byte of
//     each pixel is random.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "framework/rules/colour_quantiser.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

std::vector<std::uint32_t> ReadPixels(FuzzInput& input) {
    std::vector<std::uint32_t> pixels;
    const std::uint8_t shape = input.Byte();
    if (shape < 0x80) {
        while (input.Left() >= 4) pixels.push_back(input.Uint32());
        return pixels;
    }
    std::uint32_t state = input.Uint32();
    const std::size_t count = input.Uint16();
    const std::uint32_t mask =
        std::uint32_t{input.Byte()} << 16 | std::uint32_t{input.Byte()} << 8 | input.Byte();
    pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        pixels.push_back((state >> 8 & mask) | (state & 0xFF000000u));
    }
    return pixels;
}

int Channel(std::uint32_t colour, int channel) {
    return static_cast<int>(colour >> (16 - 8 * channel) & 0xFF);
}

int Distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = Channel(a, c) - Channel(b, c);
        sum += d * d;
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::vector<std::uint32_t> pixels = ReadPixels(input);
    const IndexedPixels reduced = ReduceColours(pixels.data(), pixels.size());

    FUZZ_PROPERTY(reduced.indices.size() == pixels.size());
    FUZZ_PROPERTY(reduced.palette.size() <= kMaxPaletteSize);
    FUZZ_PROPERTY(reduced.palette.empty() == pixels.empty());
    for (std::uint8_t index : reduced.indices) FUZZ_PROPERTY(index < reduced.palette.size());

    std::unordered_set<std::uint32_t> distinct;
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (std::uint32_t pixel : pixels) {
        distinct.insert(pixel & 0xFFFFFF);
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], Channel(pixel, c));
            high[c] = std::max(high[c], Channel(pixel, c));
        }
    }
    // Every palette colour is a mean of picture colours: no top byte, and
    // inside the picture's range on every channel.
    for (std::uint32_t colour : reduced.palette) {
        FUZZ_PROPERTY((colour & 0xFF000000u) == 0);
        for (int c = 0; c < 3; ++c) {
            FUZZ_PROPERTY(Channel(colour, c) >= low[c] && Channel(colour, c) <= high[c]);
        }
    }

    if (distinct.size() <= kMaxPaletteSize) {
        // Few colours: the palette is exactly the picture's, each once, and
        // every pixel keeps its colour.
        FUZZ_PROPERTY(reduced.palette.size() == distinct.size());
        for (std::uint32_t colour : reduced.palette) FUZZ_PROPERTY(distinct.count(colour) == 1);
        std::unordered_set<std::uint32_t> once(reduced.palette.begin(), reduced.palette.end());
        FUZZ_PROPERTY(once.size() == reduced.palette.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            FUZZ_PROPERTY(reduced.palette[reduced.indices[i]] == (pixels[i] & 0xFFFFFF));
        }
        return 0;
    }
    if (distinct.size() <= 32768) {
        // Colours told apart exactly: a full palette, and each pixel takes
        // the nearest palette colour (checked on a sample, it is costly).
        FUZZ_PROPERTY(reduced.palette.size() == kMaxPaletteSize);
        const std::size_t step = std::max<std::size_t>(1, pixels.size() / 64);
        for (std::size_t i = 0; i < pixels.size(); i += step) {
            const int chosen = Distance(reduced.palette[reduced.indices[i]], pixels[i]);
            for (std::uint32_t colour : reduced.palette) {
                FUZZ_PROPERTY(chosen <= Distance(colour, pixels[i]));
            }
        }
    }
    return 0;
}
