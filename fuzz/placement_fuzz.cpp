// Docking the panel beside the frame. Input: twelve 32-bit coordinates (frame
// visible bounds, panel visible bounds, panel window rectangle) and the side.
#include <cstddef>
#include <cstdint>

#include "frame/rules/placement.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

ScreenRect ReadRect(FuzzInput& input) {
    ScreenRect rect{};
    rect.left = input.Int32();
    rect.top = input.Int32();
    rect.right = input.Int32();
    rect.bottom = input.Int32();
    return rect;
}

std::uint32_t U(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

bool Fits(std::int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const ScreenRect frame = ReadRect(input);
    const ScreenRect panelVisible = ReadRect(input);
    const ScreenRect panelWindow = ReadRect(input);
    const bool rightSide = input.Flag();

    const PanelMove move = DockedPanelMove(frame, panelVisible, panelWindow, rightSide);

    // Moved by (dx, dy), the panel's visible bounds move alike. Modulo 2^32
    // the edges always meet and the tops are level, wrapped or not.
    const std::uint32_t dx = U(move.x) - U(panelWindow.left);
    const std::uint32_t dy = U(move.y) - U(panelWindow.top);
    FUZZ_PROPERTY(U(panelVisible.top) + dy == U(frame.top));
    if (rightSide) {
        FUZZ_PROPERTY(U(panelVisible.left) + dx == U(frame.right));
    } else {
        FUZZ_PROPERTY(U(panelVisible.right) + dx == U(frame.left));
    }
    // The window keeps its size.
    FUZZ_PROPERTY(U(move.width) == U(panelWindow.right) - U(panelWindow.left));
    FUZZ_PROPERTY(U(move.height) == U(panelWindow.bottom) - U(panelWindow.top));

    // Where nothing wraps, the same holds in plain integers.
    const std::int64_t x = move.x;
    const std::int64_t y = move.y;
    const std::int64_t exactX =
        rightSide ? std::int64_t{frame.right} + panelWindow.left - panelVisible.left
                  : std::int64_t{frame.left} - panelVisible.right + panelWindow.left;
    const std::int64_t exactY = std::int64_t{frame.top} + panelWindow.top - panelVisible.top;
    if (Fits(exactX)) {
        FUZZ_PROPERTY(x == exactX);
        const std::int64_t visibleEdge =
            (rightSide ? std::int64_t{panelVisible.left} : std::int64_t{panelVisible.right}) +
            (x - panelWindow.left);
        FUZZ_PROPERTY(visibleEdge == (rightSide ? frame.right : frame.left));
    }
    if (Fits(exactY)) {
        FUZZ_PROPERTY(y == exactY);
        FUZZ_PROPERTY(panelVisible.top + (y - panelWindow.top) == frame.top);
    }
    const std::int64_t width = std::int64_t{panelWindow.right} - panelWindow.left;
    if (Fits(width)) FUZZ_PROPERTY(move.width == width);
    return 0;
}
