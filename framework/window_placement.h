// Where the framework puts a dialog that did not place itself.
#pragma once

#include <windows.h>

// Centres a window over its visible owner, or else over the work area of its
// monitor, keeping it inside that work area where it fits.
void CenterWindowOverOwner(HWND window);
