// The LZW compression of a GIF image's pixel indices: variable-width codes of
// up to 12 bits, packed from the lowest bit, in sub-blocks of at most 255
// bytes closed by an empty one. Plain arithmetic, no Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The least code size the format allows for a palette of that many colours
// (2 to 8): the bits of the largest index, at least 2.
int GifMinimumCodeSize(std::size_t paletteSize);

// Appends to `out` the minimum code size byte, the compressed indices in
// sub-blocks and the closing empty block. Every index must be below
// 1 << minimumCodeSize.
void AppendLzwImageData(const std::uint8_t* indices, std::size_t count, int minimumCodeSize,
                        std::vector<std::uint8_t>& out);
