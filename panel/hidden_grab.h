// The grab the panel makes of the screen under its frame: the program's own
// windows are hidden first, so the picture holds what lies beneath them, and
// shown again as they were afterwards.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/bitmap.h"

// Hides the frame and the panel where visible, waits for what they covered
// to be repainted, and grabs the frame's client area into `target` (which
// keeps what it held when the grab fails). `whileHidden` runs after a grab
// that succeeded, before the windows are shown again. Only what was visible
// is shown again, and activated only when the program was active. False
// when the grab failed.
bool GrabWithWindowsHidden(HWND frame, HWND panel, CBitmap& target,
                           const std::function<void()>& whileHidden);
