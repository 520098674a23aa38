// A GIF file written as it goes: the bytes of each part are ready as soon as
// the part is known, for the caller to write out and clear, so no frame is
// kept beyond the one before (to find what changed) and the one waiting for
// its delay, whatever the length of an animation.
//
// A still is one image of the whole picture. An animation loops for ever
// (the NETSCAPE2.0 extension); each frame after the first is the smallest
// rectangle that changed, with unchanged pixels transparent when that is
// smaller; a frame the same as the one before is not written but lengthens
// it; delays are rounded with the rounding carried (gif_delay.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/rules/gif/gif_delay.h"
#include "framework/rules/gif/gif_frame_colours.h"

class GifWriter {
public:
    enum class Kind { kStill, kAnimation };

    // Starts the file: the header and, for an animation, the loop.
    GifWriter(int width, int height, Kind kind);

    // The still's picture (width x height pixels, 0x??RRGGBB, rows from the
    // top); given once.
    void AddStill(const std::uint32_t* pixels);

    // An animation's frame as grabbed at `microseconds` on the recording's
    // clock (not earlier than the frame before). The first frame's time is
    // where the animation begins.
    void AddFrame(const std::uint32_t* pixels, std::uint64_t microseconds);
    // Ends the animation at `microseconds`: the last frame lasts until then.
    void FinishAnimation(std::uint64_t microseconds);
    // Ends a still.
    void FinishStill();

    // The bytes ready to be written, in order; the caller writes and clears them.
    std::vector<std::uint8_t>& Ready() { return m_ready; }

    // Frames given that differed from the one before (the first counts).
    std::size_t DistinctFrames() const { return m_distinct; }
    // Frames given in all.
    std::size_t Frames() const { return m_frames; }
    // The animation's length so far in hundredths of a second, as written.
    std::uint64_t WrittenHundredths() const { return m_clock.Written(); }

private:
    // The image descriptor, palette and data of the area, kept for its delay.
    void Hold(const GifImageColours& colours, const GifArea& area);
    // Writes the held image with the delay up to `microseconds`.
    void WriteHeld(std::uint64_t microseconds);
    void WriteControl(std::uint32_t delay, int transparent);

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_ready;
    std::vector<std::uint32_t> m_before;  // the last frame given
    std::vector<std::uint8_t> m_held;     // the image waiting for its delay
    int m_heldTransparent = -1;
    bool m_holding = false;
    std::uint64_t m_start = 0;
    GifDelayClock m_clock;
    std::size_t m_distinct = 0;
    std::size_t m_frames = 0;
};
