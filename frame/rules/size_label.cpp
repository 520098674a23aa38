/*
 * Builds the size label's text and chooses its spot using NearestClearSpot from the placement
 * rules. The first search avoids the whole frame on its monitor; later searches avoid only the
 * client area, monitor by monitor.
 */
#include "frame/rules/size_label.h"

std::wstring SizeLabelText(const ScreenRect& client) {
    // The sizes are widened so that a rectangle spanning most of the 32-bit range still gives the
    // right width.
    const std::int64_t width = std::int64_t{client.right} - client.left;
    const std::int64_t height = std::int64_t{client.bottom} - client.top;
    return std::to_wstring(client.left) + L", " + std::to_wstring(client.top) + L"   " +
           std::to_wstring(width) + L" x " + std::to_wstring(height);
}

std::optional<LabelSpot> SizeLabelSpot(const ScreenRect& frameWindow, const ScreenRect& client,
                                       std::int32_t labelWidth, std::int32_t labelHeight,
                                       const ScreenRect& frameMonitor,
                                       const std::vector<ScreenRect>& monitors) {
    // The wanted spot is just under the frame window's bottom edge, flush with the client area's
    // left.
    const ScreenPoint below{client.left, frameWindow.bottom};
    if (auto spot = NearestClearSpot(below, labelWidth, labelHeight, frameMonitor, frameWindow)) {
        return LabelSpot{spot->x, spot->y};
    }
    // The frame's monitor is put first so that it is tried before the rest with the looser rule.
    std::vector<ScreenRect> order{frameMonitor};
    order.insert(order.end(), monitors.begin(), monitors.end());
    for (const ScreenRect& monitor : order) {
        if (auto spot = NearestClearSpot(below, labelWidth, labelHeight, monitor, client)) {
            return LabelSpot{spot->x, spot->y};
        }
    }
    return std::nullopt;
}
