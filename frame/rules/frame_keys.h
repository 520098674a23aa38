// What an arrow key does to the capture frame: pure, free of Windows headers.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/rules/placement.h"

enum class Arrow { Left, Right, Up, Down };

struct FrameKey {
    Arrow arrow;
    bool control;  // ten pixels instead of one
    bool shift;    // size instead of move
};

// The least and greatest size of the frame's window.
struct SizeLimits {
    std::int32_t leastWidth;
    std::int32_t leastHeight;
    std::int32_t greatestWidth;
    std::int32_t greatestHeight;
};

inline constexpr std::int32_t kKeyStep = 1;
inline constexpr std::int32_t kControlKeyStep = 10;

// The frame window's rectangle after the key: an arrow moves it; with Shift,
// Right and Down grow the right and bottom edges and Left and Up shrink
// them, within the limits (the client area changes by as much, its borders
// being fixed). No rectangle when nothing changes: sizing while an image is
// held, or a size already at its limit. Arithmetic saturates at the 32-bit
// range.
std::optional<ScreenRect> FrameRectAfterKey(const ScreenRect& window, FrameKey key,
                                            const SizeLimits& limits, bool holdingImage);
