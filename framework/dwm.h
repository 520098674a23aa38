// The desktop window manager's idea of a window's edges, where there is one.
#pragma once

#include <windows.h>

// The window's extended frame bounds (what is drawn, without the invisible
// resize border). dwmapi.dll is loaded on the first call, from the system
// folder by its full path only, never from the program's folder; a system
// without it, or without the function, gives a failure code, never a crash.
HRESULT QueryExtendedFrameBounds(HWND window, RECT* bounds);

// The window's rectangle as drawn on the screen: the extended frame bounds on
// Windows 6 (Vista) and later when the query succeeds, else GetWindowRect.
RECT VisibleBounds(HWND window);
