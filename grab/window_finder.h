// Finds the window --over-window names among the visible top-level windows,
// and measures its client area. It only reads: the window is never
// activated, raised or sent a message.
#pragma once

#include <windows.h>

#include <string>

#include "grab/rules/grab_options.h"
#include "grab/rules/window_choice.h"

struct WindowArea {
    GrabExitStatus status = kStepDone;  // kStepDone when one window fits
    std::wstring message;               // for the user, when none does
    GrabRect client;                    // its client area on the screen
};

// The window of --over-window or --over-window-handle, chosen by
// ChooseWindow, and where its client area lies.
WindowArea AreaOfNamedWindow(const GrabOptions& options);
