// Docking arithmetic of the operation panel beside the capture frame: pure,
// free of Windows headers, so it can be proven with tables and fuzzed.
#pragma once

#include <cstdint>

#include "framework/rules/screen_rect.h"

struct PanelMove {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

// Where the panel window goes so that its visible edge touches the frame's
// visible edge (right side: the frame's right edge; else its left edge) with
// the visible tops level. Visible bounds may lie inside window rectangles
// (drop shadows); the panel keeps its size and nothing is clamped. Arithmetic
// wraps as 32-bit integers do.
PanelMove DockedPanelMove(const ScreenRect& frameVisible, const ScreenRect& panelVisible,
                          const ScreenRect& panelWindow, bool rightSide);
