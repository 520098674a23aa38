/*
 * Rounds frame ends to hundredths with the rounding carried forward, and splits delays too long
 * for the field.
 */
#include "framework/rules/gif/gif_delay.h"

std::uint64_t GifDelayClock::DelayUntil(std::uint64_t endMicroseconds) {
    // 15000 microseconds rounds to 2 hundredths; the delay is that end less the hundredths already
    // written.
    const std::uint64_t end = (endMicroseconds + 5000) / 10000;
    std::uint64_t delay = end > m_written ? end - m_written : 0;
    if (delay < kShortestGifDelay) delay = kShortestGifDelay;
    m_written += delay;
    return delay;
}

DelayPart SplitDelay(std::uint64_t delay) {
    if (delay <= kLongestGifDelay) return {static_cast<std::uint32_t>(delay), 0};
    // Never leave a rest shorter than viewers show as written.
    const std::uint32_t now = kLongestGifDelay - kShortestGifDelay;
    return {now, delay - now};
}
