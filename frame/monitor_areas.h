// The monitors' work areas, as the pure placement rules take them.
#pragma once

#include <windows.h>

#include <vector>

#include "frame/rules/placement.h"

ScreenRect ToScreenRect(const RECT& r);

// The work areas of all monitors.
std::vector<ScreenRect> MonitorWorkAreas();

// The work area of the monitor the window lies most on, or nearest to.
ScreenRect WorkAreaOf(HWND window);

// The client area on the screen.
ScreenRect ClientOnScreen(HWND window);
