// The GIF writer over frames of any size, colours and times, read back by the
// tests' decoder. Input: width and height (1 to 32 each), a colour count
// mask, then frames while bytes last: a time step (16 bits, in
// milliseconds), a seed byte and a count of pixels to change, each a
// position and a colour index.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/rules/gif/gif_writer.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "tests/support/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int width = 1 + input.Byte() % 32;
    const int height = 1 + input.Byte() % 32;
    // A mask of 8 bits keeps frames within 256 colours, so they must come
    // back exactly; a wider one makes many colours, reduced.
    const bool wide = input.Flag();
    const std::uint32_t mask = wide ? 0xFFFFFF : 0x0000FF;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * height, 0);
    GifWriter writer(width, height, GifWriter::Kind::kAnimation);
    std::vector<std::uint8_t> file;
    std::vector<std::vector<std::uint32_t>> distinct;
    std::uint64_t time = 0;
    std::uint64_t first = 0;
    while (input.Left() > 0 && distinct.size() < 64) {
        time += std::uint64_t{input.Uint16()} * 1000;
        const int changes = input.Byte() % 16;
        for (int i = 0; i < changes; ++i) {
            const std::size_t at = input.Uint16() % frame.size();
            frame[at] = (input.Uint32() & mask) | (std::uint32_t{input.Byte()} << 24);
        }
        const bool same = !distinct.empty() && [&] {
            for (std::size_t i = 0; i < frame.size(); ++i) {
                if ((frame[i] & 0xFFFFFF) != distinct.back()[i]) return false;
            }
            return true;
        }();
        if (!same) {
            distinct.emplace_back(frame);
            for (auto& pixel : distinct.back()) pixel &= 0xFFFFFF;
        }
        if (writer.Frames() == 0) first = time;
        writer.AddFrame(frame.data(), time);
        file.insert(file.end(), writer.Ready().begin(), writer.Ready().end());
        writer.Ready().clear();
    }
    const std::uint64_t end = time + 100000;
    writer.FinishAnimation(end);
    file.insert(file.end(), writer.Ready().begin(), writer.Ready().end());

    const DecodedGif gif = DecodeGif(file);
    FUZZ_PROPERTY(gif.error.empty());
    FUZZ_PROPERTY(gif.loops);
    FUZZ_PROPERTY(gif.width == width && gif.height == height);
    FUZZ_PROPERTY(writer.DistinctFrames() == distinct.size());
    if (distinct.empty()) {
        FUZZ_PROPERTY(gif.frames.empty());
        return 0;
    }
    // Each distinct frame comes back, in order; a long one may be followed
    // by frames that change nothing.
    std::size_t shown = 0;
    for (std::size_t i = 0; i < gif.frames.size(); ++i) {
        FUZZ_PROPERTY(gif.frames[i].delay >= kShortestGifDelay);
        if (i > 0 && gif.frames[i].pixels == gif.frames[i - 1].pixels) continue;
        FUZZ_PROPERTY(shown < distinct.size());
        if (!wide) FUZZ_PROPERTY(gif.frames[i].pixels == distinct[shown]);
        ++shown;
    }
    if (!wide) FUZZ_PROPERTY(shown == distinct.size());
    // The total is the recording's within half a hundredth, unless frames
    // closer than the shortest delay lengthened it.
    FUZZ_PROPERTY(gif.TotalDelay() == writer.WrittenHundredths());
    FUZZ_PROPERTY(gif.TotalDelay() * 10000 + 5000 >= end - first);
    return 0;
}
