// The label that shows the frame's client area while it is moved or sized:
// its text and where it goes. Pure, free of Windows headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/rules/placement.h"

// "x, y   width x height" of the client area on the screen, in pixels,
// e.g. "130, 170   333 x 211".
std::wstring SizeLabelText(const ScreenRect& client);

struct LabelSpot {
    std::int32_t x;
    std::int32_t y;
};

// Where the label's top-left corner goes: wholly on one monitor and over no
// part of the client area. Below the frame, level with the client area's
// left edge, or else the nearest place to that on the frame's monitor that
// covers none of the frame; else the nearest that covers none of the client
// area, on the frame's monitor and then on the others. No spot when the
// client area leaves no room for the label on any monitor.
std::optional<LabelSpot> SizeLabelSpot(const ScreenRect& frameWindow, const ScreenRect& client,
                                       std::int32_t labelWidth, std::int32_t labelHeight,
                                       const ScreenRect& frameMonitor,
                                       const std::vector<ScreenRect>& monitors);
