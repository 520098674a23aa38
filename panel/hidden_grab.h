// The grab the panel makes of the screen under its frame: every visible
// top-level window of the program is hidden first, so the picture holds what
// lies beneath them, and shown again as it was afterwards.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/bitmap.h"

// A frame whose client area has no width or no height: nothing to grab.
bool HasNoInside(HWND frame);

// Refuses a frame with no inside before anything is hidden. Otherwise hides
// the program's visible top-level windows, waits for what they covered to be
// repainted, and grabs the frame's client area into `target` (which keeps
// what it held when the grab fails). `whileHidden` runs after a grab that
// succeeded, before the windows are shown again, in their z order, the one
// that had the foreground activated again. False when the grab failed.
bool GrabWithWindowsHidden(HWND frame, CBitmap& target, const std::function<void()>& whileHidden);
