// Copies of screen pixels into screen-compatible bitmaps.
#pragma once

#include <windows.h>

#include "framework/bitmap.h"

// The window's client area in screen coordinates; for a minimised window,
// where it lies once the window is restored.
RECT ClientAreaOnScreen(HWND window);

// Replaces whatever the target holds by a new bitmap of the window's client
// area size holding the screen pixels now under that area (plain SRCCOPY,
// without layered windows over it); a minimised window's area is the one it
// has when restored. The window should be hidden first if its own pixels are
// not wanted. False for a client area with no width or height, when the
// bitmap could not be made or the copy from the screen failed; the target
// then keeps what it held.
bool GrabClientArea(HWND window, CBitmap& target);

// A new bitmap of the same size and pixels as the source, for handing away;
// empty when it could not be made.
CBitmap DuplicateBitmap(HBITMAP source);
