// Docking arithmetic of the operation panel beside the capture frame: pure,
// free of Windows headers, so it can be proven with tables and fuzzed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/rules/screen_rect.h"

struct ScreenPoint {
    std::int32_t x;
    std::int32_t y;
};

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

// The frame and the screen the panel is placed against.
struct PanelSurroundings {
    ScreenRect frameVisible;
    ScreenRect frameClient;
    std::vector<ScreenRect> monitors;  // the work areas of all monitors
    ScreenRect frameMonitor;           // the work area of the frame's monitor
};

// True when some of the rectangle lies on one of the monitors. An empty
// rectangle lies on none.
bool MeetsAMonitor(const ScreenRect& area, const std::vector<ScreenRect>& monitors);

// The top-left corner nearest `wanted` for a box of this size that lies wholly
// on the monitor and overlaps nothing of `avoid`; none where there is no
// such place.
std::optional<ScreenPoint> NearestClearSpot(ScreenPoint wanted, std::int32_t width,
                                            std::int32_t height, const ScreenRect& monitor,
                                            const ScreenRect& avoid);

// Where the panel window goes so that the user can reach it: docked on the
// chosen side where its visible bounds meet a monitor, as they always were;
// else docked on the other side where that meets one, pulled wholly onto the
// monitor it lies most on unless that covers the client area; else on the
// frame's monitor, at the place nearest the chosen side's docking that
// covers none of the frame, then none of its client area; else at the
// monitor's edge on the chosen side, over the client area's edge.
PanelMove ReachablePanelMove(const PanelSurroundings& around, const ScreenRect& panelVisible,
                             const ScreenRect& panelWindow, bool rightSide);
