/*
 * Works out the frame's rectangle after one arrow key, using 64-bit arithmetic and saturating to
 * the 32-bit range. Without Shift the key shifts two opposite edges by the step. With Shift it
 * moves only the right or bottom edge, keeping the length within the size limits. An unchanged
 * rectangle comes back as no rectangle.
 */
#include "frame/rules/frame_keys.h"

#include <algorithm>
#include <limits>

namespace {

std::int32_t Saturate(std::int64_t value) {
    // Clamping before narrowing keeps an edge near the 32-bit limit at that limit instead of
    // letting it wrap to the other end.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The length moved by `delta`, kept within the limits; a length already
// beyond them (placed so from outside) is not pulled back by a key that would
// move it further out.
std::int64_t Resized(std::int64_t length, std::int64_t delta, std::int64_t least,
                     std::int64_t greatest) {
    const std::int64_t wanted = length + delta;
    // Growing 100 by 10 under a greatest of 105 gives 105; a length of 120, already past the
    // greatest, stays 120 rather than shrinking.
    if (delta > 0) return std::max(length, std::min(wanted, greatest));
    // Shrinking mirrors this: the result never goes below the least, and never grows a length
    // already under it.
    return std::min(length, std::max(wanted, least));
}

}  // namespace

std::optional<ScreenRect> FrameRectAfterKey(const ScreenRect& window, FrameKey key,
                                            const SizeLimits& limits, bool holdingImage) {
    const std::int64_t step = key.control ? kControlKeyStep : kKeyStep;
    const bool horizontal = key.arrow == Arrow::Left || key.arrow == Arrow::Right;
    // Left and Up move toward smaller coordinates, so with Shift they shrink the frame, and Right
    // and Down grow it.
    const std::int64_t delta = (key.arrow == Arrow::Left || key.arrow == Arrow::Up) ? -step : step;
    ScreenRect after = window;
    if (!key.shift) {
        if (horizontal) {
            after.left = Saturate(window.left + delta);
            after.right = Saturate(window.right + delta);
        } else {
            after.top = Saturate(window.top + delta);
            after.bottom = Saturate(window.bottom + delta);
        }
    } else {
        if (holdingImage) return std::nullopt;
        if (horizontal) {
            const std::int64_t width = std::int64_t{window.right} - window.left;
            // The left edge stays put, so the width change lands wholly on the right edge.
            after.right = Saturate(window.left +
                                   Resized(width, delta, limits.leastWidth, limits.greatestWidth));
        } else {
            const std::int64_t height = std::int64_t{window.bottom} - window.top;
            after.bottom = Saturate(
                window.top + Resized(height, delta, limits.leastHeight, limits.greatestHeight));
        }
    }
    // A key that changed nothing (for example, a size already at its limit, or an edge saturated
    // at the 32-bit range) gives no rectangle, so the caller does not reposition the window.
    if (after.left == window.left && after.top == window.top && after.right == window.right &&
        after.bottom == window.bottom) {
        return std::nullopt;
    }
    return after;
}
