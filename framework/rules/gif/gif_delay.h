// A GIF frame's delay is written in hundredths of a second. Each delay is
// the rounded end of the frame on the recording's clock less what was
// written before, so the rounding is carried forward and the file's total
// time stays within half a hundredth of the recording's.
#pragma once

#include <cstdint>

// Viewers show a delay below 2 hundredths as 10 hundredths; such a frame is
// written at 2 and the next delays make up for it.
constexpr std::uint32_t kShortestGifDelay = 2;
// The field is 16 bits wide.
constexpr std::uint32_t kLongestGifDelay = 0xFFFF;

class GifDelayClock {
public:
    // The delay of the frame that ends at `endMicroseconds` from the start
    // (never earlier than the last end given), in hundredths of a second; it
    // may exceed kLongestGifDelay, see Split.
    std::uint64_t DelayUntil(std::uint64_t endMicroseconds);
    // The hundredths written so far.
    std::uint64_t Written() const { return m_written; }

private:
    std::uint64_t m_written = 0;
};

// A long delay in parts that each fit the field: the first part, the rest
// left for the next (a frame that shows nothing new).
struct DelayPart {
    std::uint32_t now;
    std::uint64_t rest;
};
DelayPart SplitDelay(std::uint64_t delay);
