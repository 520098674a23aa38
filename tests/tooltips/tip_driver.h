// Bringing up the program's button tips from a test, as a hand with a mouse
// would, and finding them on the screen.
#pragma once

#include <windows.h>

// Arrives in small steps and rests there, as a hand would.
void RestMouseOn(POINT at);

// The centre of a window's rectangle, in screen coordinates.
POINT CentreOf(HWND window);

// The program's tip window while it shows, else null.
HWND VisibleTip(DWORD processId);

// A point of the panel's client area, in screen coordinates, with no control
// on it: just inside its bottom-right corner.
POINT EmptySpotOf(HWND panel);

// Clicks the panel at a spot with no control on it (EmptySpotOf), which makes
// it the active window; a fatal test failure when it does not become active.
void ActivatePanelAt(HWND panel, POINT emptySpot);

// The work area of the monitor nearest to the point.
RECT WorkAreaAt(POINT point);
