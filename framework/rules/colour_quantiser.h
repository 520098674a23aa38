// Reduces a picture to at most 256 colours for formats that need a palette
// (GIF). Plain arithmetic, kept free of Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct IndexedPixels {
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB, at most 256 entries
    std::vector<std::uint8_t> indices;   // one palette index per pixel
};

constexpr std::size_t kMaxPaletteSize = 256;

// Pixels are 0x??RRGGBB; the top byte is ignored. A picture of 256 colours or
// fewer gets exactly its own colours (screenshots often have few). Otherwise
// the palette is made by median cut: the box of colours with the largest
// squared error is split across its most varied channel where the two halves
// keep the least error, until there are 256 boxes, whose means are the
// palette. Each pixel then takes the nearest palette colour. Up to 32768
// distinct colours are worked on exactly; beyond that, colours are counted in
// cells of 5 bits a channel.
IndexedPixels ReduceColours(const std::uint32_t* pixels, std::size_t count);
