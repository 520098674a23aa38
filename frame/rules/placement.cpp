#include "frame/rules/placement.h"

namespace {

std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace

PanelMove DockedPanelMove(const ScreenRect& frameVisible, const ScreenRect& panelVisible,
                          const ScreenRect& panelWindow, bool rightSide) {
    const std::int64_t width = std::int64_t{panelWindow.right} - panelWindow.left;
    const std::int64_t height = std::int64_t{panelWindow.bottom} - panelWindow.top;
    const std::int64_t y =
        std::int64_t{frameVisible.top} + (std::int64_t{panelWindow.top} - panelVisible.top);
    const std::int64_t x = rightSide ? std::int64_t{frameVisible.right} +
                                           (std::int64_t{panelWindow.left} - panelVisible.left)
                                     : std::int64_t{frameVisible.left} -
                                           (std::int64_t{panelVisible.right} - panelWindow.left);
    return {Wrap(x), Wrap(y), Wrap(width), Wrap(height)};
}
