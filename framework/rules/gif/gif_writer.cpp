/*
 * Builds the GIF byte stream piece by piece into m_ready. The constructor writes the header, each
 * still or frame appends image blocks, and a Finish call appends the trailer byte 0x3B. An
 * animation frame's encoded image waits in m_held until the next changed frame or the finish gives
 * it a delay; only then is its graphic control block written ahead of it. m_before keeps the
 * previous frame's pixels, so each new frame can be cut down to the area that changed.
 */
#include "framework/rules/gif/gif_writer.h"

#include <utility>

#include "framework/rules/gif/gif_frame_difference.h"
#include "framework/rules/gif/gif_lzw.h"

namespace {

// Two bytes, low first, as GIF stores every 16-bit field: 300 gives 0x2C, then 0x01.
void PutWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// The image descriptor with its local colour table, then the LZW data.
void AppendImage(const GifImageColours& colours, const GifArea& area,
                 std::vector<std::uint8_t>& out) {
    const int codeSize = GifMinimumCodeSize(colours.palette.size());
    out.push_back(0x2C);
    PutWord(out, area.left);
    PutWord(out, area.top);
    PutWord(out, area.width);
    PutWord(out, area.height);
    // The size field n means 2^(n+1) entries, so codeSize - 1 gives a table of 2^codeSize. For 5
    // colours the code size is 3, the byte is 0x82 and the table has 8 entries.
    out.push_back(static_cast<std::uint8_t>(0x80 | (codeSize - 1)));  // a local table of 2^codeSize
    const std::size_t entries = std::size_t{1} << codeSize;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint32_t colour = i < colours.palette.size() ? colours.palette[i] : 0;
        out.push_back(static_cast<std::uint8_t>(colour >> 16 & 0xFF));
        out.push_back(static_cast<std::uint8_t>(colour >> 8 & 0xFF));
        out.push_back(static_cast<std::uint8_t>(colour & 0xFF));
    }
    AppendLzwImageData(colours.indices.data(), colours.indices.size(), codeSize, out);
}

}  // namespace

GifWriter::GifWriter(int width, int height, Kind kind) : m_width(width), m_height(height) {
    static constexpr std::uint8_t kSignature[] = {'G', 'I', 'F', '8', '9', 'a'};
    m_ready.assign(kSignature, kSignature + sizeof kSignature);
    PutWord(m_ready, width);
    PutWord(m_ready, height);
    m_ready.push_back(0);  // no global colour table: each image has its own
    m_ready.push_back(0);  // background index
    m_ready.push_back(0);  // square pixels
    if (kind == Kind::kAnimation) {
        static constexpr std::uint8_t kLoop[] = {
            0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C',  'A', 'P',
            'E',  '2',  '.',  '0', 0x03, 0x01, 0x00, 0x00, 0x00};  // loop count 0: for ever
        m_ready.insert(m_ready.end(), kLoop, kLoop + sizeof kLoop);
    }
}

void GifWriter::AddStill(const std::uint32_t* pixels) {
    AppendImage(OpaqueColours(pixels, m_width, {0, 0, m_width, m_height}),
                {0, 0, m_width, m_height}, m_ready);
    ++m_frames;
    ++m_distinct;
}

void GifWriter::FinishStill() {
    m_ready.push_back(0x3B);
}

void GifWriter::AddFrame(const std::uint32_t* pixels, std::uint64_t microseconds) {
    const std::size_t count =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    ++m_frames;
    // The first frame is held whole and fixes where the animation's time begins.
    if (!m_holding) {
        m_start = microseconds;
        m_before.assign(pixels, pixels + count);
        Hold(OpaqueColours(pixels, m_width, {0, 0, m_width, m_height}), {0, 0, m_width, m_height});
        return;
    }
    const GifArea area = ChangedArea(m_before.data(), pixels, m_width, m_height);
    // An unchanged frame writes nothing and leaves m_before as it is, so the held image simply
    // lasts longer.
    if (area.Empty()) return;
    // This must come before Hold, which overwrites m_held; the held image's delay ends at this
    // frame's time.
    WriteHeld(microseconds);
    GifImageColours opaque = OpaqueColours(pixels, m_width, area);
    GifImageColours over;
    if (ColoursOverBefore(m_before.data(), pixels, m_width, area, over)) {
        // Each way encoded; the smaller is kept.
        std::vector<std::uint8_t> opaqueBytes;
        AppendImage(opaque, area, opaqueBytes);
        Hold(over, area);
        // Hold has already counted this frame once in m_distinct, so swapping in the opaque bytes
        // leaves the count right.
        if (opaqueBytes.size() < m_held.size()) {
            m_held = std::move(opaqueBytes);
            m_heldTransparent = -1;
        }
    } else {
        Hold(opaque, area);
    }
    m_before.assign(pixels, pixels + count);
}

void GifWriter::FinishAnimation(std::uint64_t microseconds) {
    if (m_holding) WriteHeld(microseconds);
    m_ready.push_back(0x3B);
}

void GifWriter::Hold(const GifImageColours& colours, const GifArea& area) {
    m_held.clear();
    AppendImage(colours, area, m_held);
    m_heldTransparent = colours.transparent;
    m_holding = true;
    ++m_distinct;
}

void GifWriter::WriteHeld(std::uint64_t microseconds) {
    // A time earlier than the start counts as zero instead of wrapping the unsigned subtraction.
    const std::uint64_t since = microseconds > m_start ? microseconds - m_start : 0;
    DelayPart part = SplitDelay(m_clock.DelayUntil(since));
    WriteControl(part.now, m_heldTransparent);
    m_ready.insert(m_ready.end(), m_held.begin(), m_held.end());
    // A delay longer than the field holds goes on in images that change
    // nothing: one transparent pixel each.
    while (part.rest > 0) {
        part = SplitDelay(part.rest);
        WriteControl(part.now, 0);
        AppendImage({{0, 0}, {0}, 0}, {0, 0, 1, 1}, m_ready);
    }
}

void GifWriter::WriteControl(std::uint32_t delay, int transparent) {
    m_ready.push_back(0x21);
    m_ready.push_back(0xF9);
    m_ready.push_back(0x04);
    // Disposal 1: the image stays, so the next one draws over it.
    m_ready.push_back(static_cast<std::uint8_t>(0x04 | (transparent >= 0 ? 0x01 : 0x00)));
    PutWord(m_ready, static_cast<int>(delay));
    m_ready.push_back(static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0));
    m_ready.push_back(0x00);
}
