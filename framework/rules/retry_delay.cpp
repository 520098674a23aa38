/*
 * Caps a doubling back-off: after 3 failures, 10 << 2 = 40 ms; from 6 failures on, 200 ms; with
 * only 30 ms of budget left, 30 ms.
 */
#include "framework/rules/retry_delay.h"

#include <algorithm>

std::uint32_t NextRetryDelayMs(std::uint32_t failedTries, std::uint32_t waitedMs,
                               std::uint32_t budgetMs) {
    if (failedTries == 0 || waitedMs >= budgetMs) return 0;
    // Five doublings take the first delay past the longest.
    const std::uint32_t doublings = std::min<std::uint32_t>(failedTries - 1, 5);
    const std::uint32_t delay = std::min(kFirstRetryDelayMs << doublings, kLongestRetryDelayMs);
    return std::min(delay, budgetMs - waitedMs);
}
