#include "framework/rules/gif/gif_lzw.h"

namespace {

constexpr int kLargestCodeBits = 12;
constexpr int kCodeLimit = 1 << kLargestCodeBits;  // 4096 codes, then a clear code
// The dictionary as open addressing on (prefix code, next index); a prime
// a little above the codes' count keeps the probes short.
constexpr std::size_t kTableSize = 5003;

// Packs codes from the lowest bit into sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void Put(int code, int bits) {
        m_bits |= static_cast<std::uint32_t>(code) << m_bitCount;
        m_bitCount += bits;
        while (m_bitCount >= 8) {
            PutByte(static_cast<std::uint8_t>(m_bits & 0xFF));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    // The last partial byte, the last block and the empty block that ends them.
    void Finish() {
        if (m_bitCount > 0) PutByte(static_cast<std::uint8_t>(m_bits & 0xFF));
        m_bits = 0;
        m_bitCount = 0;
        CloseBlock();
        m_out.push_back(0);
    }

private:
    void PutByte(std::uint8_t byte) {
        m_block[m_blockSize++] = byte;
        if (m_blockSize == 255) CloseBlock();
    }
    void CloseBlock() {
        if (m_blockSize == 0) return;
        m_out.push_back(static_cast<std::uint8_t>(m_blockSize));
        m_out.insert(m_out.end(), m_block, m_block + m_blockSize);
        m_blockSize = 0;
    }

    std::vector<std::uint8_t>& m_out;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    std::uint8_t m_block[255] = {};
    int m_blockSize = 0;
};

}  // namespace

int GifMinimumCodeSize(std::size_t paletteSize) {
    int bits = 2;
    while (bits < 8 && (std::size_t{1} << bits) < paletteSize) ++bits;
    return bits;
}

void AppendLzwImageData(const std::uint8_t* indices, std::size_t count, int minimumCodeSize,
                        std::vector<std::uint8_t>& out) {
    out.push_back(static_cast<std::uint8_t>(minimumCodeSize));
    CodeWriter writer(out);
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    int codeBits = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    std::vector<std::int32_t> keys(kTableSize, -1);
    std::vector<std::uint16_t> codes(kTableSize, 0);

    writer.Put(clearCode, codeBits);
    if (count == 0) {
        writer.Put(endCode, codeBits);
        writer.Finish();
        return;
    }
    int prefix = indices[0];
    for (std::size_t i = 1; i < count; ++i) {
        const int next = indices[i];
        const std::int32_t key = prefix << 8 | next;
        std::size_t slot = static_cast<std::size_t>(key) % kTableSize;
        const std::size_t step = slot == 0 ? 1 : kTableSize - slot;
        while (keys[slot] != -1 && keys[slot] != key) {
            slot = slot >= step ? slot - step : slot + kTableSize - step;
        }
        if (keys[slot] == key) {
            prefix = codes[slot];
            continue;
        }
        writer.Put(prefix, codeBits);
        if (nextCode < kCodeLimit) {
            // A decoder widens its codes once it has made the code that
            // needs the next bit; it makes each one a code behind us.
            if (nextCode == 1 << codeBits) ++codeBits;
            keys[slot] = key;
            codes[slot] = static_cast<std::uint16_t>(nextCode++);
        } else {
            writer.Put(clearCode, codeBits);
            keys.assign(kTableSize, -1);
            codeBits = minimumCodeSize + 1;
            nextCode = endCode + 1;
        }
        prefix = next;
    }
    writer.Put(prefix, codeBits);
    if (nextCode == 1 << codeBits && codeBits < kLargestCodeBits) ++codeBits;
    writer.Put(endCode, codeBits);
    writer.Finish();
}
