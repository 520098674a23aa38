// A small GIF reader for the tests: the frames as a viewer composes them
// (each image drawn over the last, transparent pixels leaving what was there)
// with their delays. It checks the writer's own structure as strictly as it
// reads it; end-to-end tests also decode with independent decoders.
// Header only and free of Windows headers, for the native rules tests, the
// fuzz targets and the tests under Wine alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedGifFrame {
    std::vector<std::uint32_t> pixels;             // the composed canvas, 0x00RRGGBB
    std::uint32_t delay = 0;                       // hundredths of a second
    int left = 0, top = 0, width = 0, height = 0;  // the image's own area
    // Whether this frame's graphic control named a transparent index.
    bool transparency = false;
};

struct DecodedGif {
    std::string error;  // empty when the file read well
    int width = 0;
    int height = 0;
    bool loops = false;  // a NETSCAPE2.0 extension
    std::vector<DecodedGifFrame> frames;

    // Hundredths of a second, summed in 64 bits so that many delays of up to 65535 each cannot
    // overflow.
    std::uint64_t TotalDelay() const {
        std::uint64_t total = 0;
        for (const DecodedGifFrame& frame : frames) total += frame.delay;
        return total;
    }
};

namespace gif_decoder_detail {

// Reads bytes in order. Reading past the end gives 0 and sets the short flag instead of failing,
// so callers check Short after a run of reads.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // m_at never passes m_size, so the subtraction cannot wrap.
    bool Has(std::size_t count) const { return m_size - m_at >= count; }
    std::uint8_t Byte() { return Has(1) ? m_data[m_at++] : (m_short = true, 0); }
    int Word() {
        // Little-endian, as GIF stores it: bytes 0x40, 0x01 give 320. The low byte is read in its
        // own statement because operand order within one expression is not fixed.
        const int low = Byte();
        return low | Byte() << 8;
    }
    bool Short() const { return m_short; }
    // The sub-blocks up to the empty one, joined.
    std::vector<std::uint8_t> Blocks() {
        std::vector<std::uint8_t> joined;
        // Each sub-block starts with its length; a length of 0 ends the chain, and so does running
        // out of data.
        for (std::uint8_t size = Byte(); size != 0 && !m_short; size = Byte()) {
            for (int i = 0; i < size; ++i) joined.push_back(Byte());
        }
        return joined;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_short = false;
};

// Decodes exactly `count` indices; false on a broken stream.
inline bool Decompress(const std::vector<std::uint8_t>& data, int minimumCodeSize,
                       std::size_t count, std::vector<std::uint8_t>& out) {
    // GIF's variable-width LZW. Codes are packed least significant bit first; clear resets the
    // table to the single-index codes, and end stops.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    // At most 4096 codes. Each entry is a prefix code plus a last byte, and first caches the
    // string's first byte so a new entry needs no walk.
    std::vector<int> prefix(4096, -1);
    std::vector<std::uint8_t> suffix(4096, 0);
    std::vector<std::uint8_t> first(4096, 0);
    for (int i = 0; i < clear; ++i) {
        suffix[i] = static_cast<std::uint8_t>(i);
        first[i] = static_cast<std::uint8_t>(i);
    }
    // With minimumCodeSize 2: clear is 4, end is 5, the first new code is 6, and codes start 3
    // bits wide.
    int bits = minimumCodeSize + 1;
    int available = end + 1;
    int previous = -1;
    std::size_t bitAt = 0;
    std::vector<std::uint8_t> string;
    for (;;) {
        // A stream that runs out before the end code is broken.
        if (bitAt + bits > data.size() * 8) return false;
        int code = 0;
        for (int i = 0; i < bits; ++i, ++bitAt) {
            // Bit bitAt lies in byte bitAt / 8, at position bitAt % 8 from the low end.
            code |= (data[bitAt / 8] >> (bitAt % 8) & 1) << i;
        }
        if (code == clear) {
            bits = minimumCodeSize + 1;
            available = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) break;
        // A code may name the one about to be made, the previous string plus its own first byte,
        // but nothing beyond it and not directly after a clear.
        if (code > available || (code == available && previous < 0)) return false;
        string.clear();
        // The chain is walked from the last byte back to a root code, then reversed into out.
        int walk = code == available ? previous : code;
        while (walk >= clear) {
            string.push_back(suffix[walk]);
            walk = prefix[walk];
        }
        string.push_back(static_cast<std::uint8_t>(walk));
        // For the code not yet made, the previous string's first byte is put at the front of the
        // reversed string, so it ends up last.
        if (code == available) string.insert(string.begin(), first[previous]);
        for (auto it = string.rbegin(); it != string.rend(); ++it) out.push_back(*it);
        // No entry is made right after a clear or once the table is full; codes then stay at 12
        // bits until the next clear.
        if (previous >= 0 && available < 4096) {
            prefix[available] = previous;
            suffix[available] = code == available ? first[previous] : first[code];
            first[available] = first[previous];
            ++available;
            // Widens once the next code no longer fits: at 3 bits, reaching code 8 moves to 4
            // bits.
            if (available == 1 << bits && bits < 12) ++bits;
        }
        previous = code;
    }
    // Too many or too few indices both count as broken.
    return out.size() == count;
}

}  // namespace gif_decoder_detail

// Reads the header and palettes, then walks the blocks to the trailer, drawing every image onto
// one canvas and copying the canvas into each frame. A graphic control applies to the next image
// only. Any fault returns at once with error set and the frames so far kept.
inline DecodedGif DecodeGif(const std::uint8_t* data, std::size_t size) {
    using gif_decoder_detail::Reader;
    DecodedGif gif;
    Reader in(data, size);
    const std::string signature = {char(in.Byte()), char(in.Byte()), char(in.Byte()),
                                   char(in.Byte()), char(in.Byte()), char(in.Byte())};
    if (signature != "GIF89a" && signature != "GIF87a") {
        gif.error = "no GIF signature";
        return gif;
    }
    gif.width = in.Word();
    gif.height = in.Word();
    const std::uint8_t flags = in.Byte();
    // Background index and aspect ratio, unused.
    in.Byte();
    in.Byte();
    std::vector<std::uint32_t> global;
    if (flags & 0x80) {
        // The low three bits give the palette size as 2 to the power of one more: 7 gives 256
        // entries.
        for (int i = 0; i < 2 << (flags & 7); ++i) {
            const std::uint32_t r = in.Byte(), g = in.Byte(), b = in.Byte();
            global.push_back(r << 16 | g << 8 | b);
        }
    }
    // Black, 0, wherever no image has drawn yet.
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(gif.width) * gif.height, 0);
    std::uint32_t delay = 0;
    int transparent = -1;
    for (;;) {
        const std::uint8_t introducer = in.Byte();
        // The data ran out before the 0x3B trailer.
        if (in.Short()) {
            gif.error = "no trailer";
            return gif;
        }
        if (introducer == 0x3B) return gif;
        if (introducer == 0x21) {
            const std::uint8_t label = in.Byte();
            std::vector<std::uint8_t> body = in.Blocks();
            if (label == 0xF9) {
                if (body.size() != 4) {
                    gif.error = "bad graphic control";
                    return gif;
                }
                // The delay is little-endian in bytes 1 and 2; bit 0 of byte 0 says whether byte 3
                // is a transparent index.
                delay = body[1] | body[2] << 8;
                transparent = (body[0] & 1) ? body[3] : -1;
            } else if (label == 0xFF && body.size() >= 11 &&
                       std::string(body.begin(), body.begin() + 11) == "NETSCAPE2.0") {
                gif.loops = true;
            }
            continue;
        }
        if (introducer != 0x2C) {
            gif.error = "unknown block";
            return gif;
        }
        DecodedGifFrame frame;
        frame.left = in.Word();
        frame.top = in.Word();
        frame.width = in.Word();
        frame.height = in.Word();
        const std::uint8_t imageFlags = in.Byte();
        // A local palette replaces the global one for this image only.
        std::vector<std::uint32_t> palette = global;
        if (imageFlags & 0x80) {
            palette.clear();
            for (int i = 0; i < 2 << (imageFlags & 7); ++i) {
                const std::uint32_t r = in.Byte(), g = in.Byte(), b = in.Byte();
                palette.push_back(r << 16 | g << 8 | b);
            }
        }
        // Interlaced images are refused, as is any image reaching past the logical screen.
        if ((imageFlags & 0x40) || frame.left + frame.width > gif.width ||
            frame.top + frame.height > gif.height) {
            gif.error = "interlaced or outside the screen";
            return gif;
        }
        const int codeSize = in.Byte();
        const std::vector<std::uint8_t> data = in.Blocks();
        std::vector<std::uint8_t> indices;
        const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
        // Code sizes outside 2 to 8 are refused before decoding.
        if (codeSize < 2 || codeSize > 8 ||
            !gif_decoder_detail::Decompress(data, codeSize, count, indices)) {
            gif.error = "broken image data";
            return gif;
        }
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const std::uint8_t index = indices[static_cast<std::size_t>(y) * frame.width + x];
                // transparent is -1 without a graphic control, and no byte equals it, so nothing
                // is skipped then.
                if (index == transparent) continue;
                // Checked per pixel, so an image with no palette at all fails on its first opaque
                // pixel.
                if (index >= palette.size()) {
                    gif.error = "index beyond the palette";
                    return gif;
                }
                canvas[static_cast<std::size_t>(frame.top + y) * gif.width + frame.left + x] =
                    palette[index];
            }
        }
        // A full copy, so later images leave earlier frames as they were.
        frame.pixels = canvas;
        frame.delay = delay;
        frame.transparency = transparent >= 0;
        gif.frames.push_back(std::move(frame));
        // Reset so that the next image gets a delay or transparency only from its own control.
        delay = 0;
        transparent = -1;
    }
}

inline DecodedGif DecodeGif(const std::vector<std::uint8_t>& bytes) {
    return DecodeGif(bytes.data(), bytes.size());
}

// The delays alone, one a frame, without decoding any image: for files too
// large to compose frame by frame. Empty when the blocks cannot be walked.
inline std::vector<std::uint32_t> GifDelays(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint32_t> delays;
    gif_decoder_detail::Reader in(data, size);
    // The signature and the logical screen size are skipped unchecked.
    for (int i = 0; i < 10; ++i) in.Byte();
    const std::uint8_t flags = in.Byte();
    in.Byte();
    in.Byte();
    if (flags & 0x80) {
        // Three bytes per palette entry.
        for (int i = 0; i < 3 * (2 << (flags & 7)); ++i) in.Byte();
    }
    std::uint32_t delay = 0;
    // Running short or meeting an unknown block gives an empty result; only the trailer returns
    // the delays.
    while (!in.Short()) {
        const std::uint8_t introducer = in.Byte();
        if (introducer == 0x3B) return delays;
        if (introducer == 0x21) {
            const std::uint8_t label = in.Byte();
            const std::vector<std::uint8_t> body = in.Blocks();
            if (label == 0xF9 && body.size() == 4) delay = body[1] | body[2] << 8;
            continue;
        }
        if (introducer != 0x2C) break;
        // Position and size, four words.
        for (int i = 0; i < 8; ++i) in.Byte();
        const std::uint8_t imageFlags = in.Byte();
        if (imageFlags & 0x80) {
            for (int i = 0; i < 3 * (2 << (imageFlags & 7)); ++i) in.Byte();
        }
        // The code size and the compressed data, skipped.
        in.Byte();
        in.Blocks();
        delays.push_back(delay);
        delay = 0;
    }
    return {};
}
