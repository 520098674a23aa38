// Whether and how the capture frame can take a rectangle for its client area,
// from what can be measured of the frame from outside. No Windows headers here.
#pragma once

#include "framework/rules/screen_rect.h"
#include "grab/rules/grab_options.h"

struct FrameMeasure {
    ScreenRect window;   // the frame's window rectangle now
    ScreenRect client;   // its client area now, on the screen
    int leastWidth = 0;  // the smallest window the frame may be sized to
    int leastHeight = 0;
    int greatestWidth = 0;  // the largest
    int greatestHeight = 0;
    bool sizeable = true;  // false while the frame refuses resizing (an image is held)
};

enum class FrameFit {
    kFits,
    kBelowLeast,     // the window would be smaller than the frame allows
    kAboveGreatest,  // larger than the frame allows
    kSizeLocked,     // a change of size while the frame refuses resizing
};

struct FramePlan {
    FrameFit fit = FrameFit::kFits;
    ScreenRect window;  // where the window goes so that its client area is the rectangle
    bool resizes = false;
};

// The window keeps the borders it has now around the client area, so the
// window rectangle is the wanted client rectangle grown by them.
FramePlan PlanFrame(const FrameMeasure& frame, const GrabRect& wanted);

// For messages: "800x600 at -100,50".
std::wstring RectText(const GrabRect& rect);
