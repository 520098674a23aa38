// The back-off between tries at something another program may hold for a
// moment (the clipboard): short at first, then longer, never past the time
// allowed in all. No Windows headers, so the rule tests directly.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kFirstRetryDelayMs = 10;
inline constexpr std::uint32_t kLongestRetryDelayMs = 200;

// The wait before the next try, after `failedTries` (1 or more) failed tries
// and `waitedMs` spent so far; 0 when the time allowed (`budgetMs`) is used
// up and the caller should give up. Doubles from the first delay up to the
// longest, and is cut short so the last try falls at the end of the budget.
std::uint32_t NextRetryDelayMs(std::uint32_t failedTries, std::uint32_t waitedMs,
                               std::uint32_t budgetMs);
