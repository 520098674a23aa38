// Finds the window --over-window names among the visible top-level windows,
// and measures its client area. It only reads: the window is never
// activated, raised or sent a message.
#pragma once

#include <windows.h>

#include <string>

#include "grab/rules/grab_options.h"
#include "grab/rules/window_choice.h"
#include "grab/step_result.h"

struct WindowArea {
    StepResult outcome;  // goes on when one window fits
    GrabRect client;     // its client area on the screen
};

// The window of --over-window or --over-window-handle, chosen by
// ChooseWindow, and where its client area lies. A client area with no width
// or height is refused (kRectRefused): there is nothing to grab.
WindowArea AreaOfNamedWindow(const GrabOptions& options);
