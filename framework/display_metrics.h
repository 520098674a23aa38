// What the display is like: its depth and the DPI windows are drawn at.
#pragma once

#include <windows.h>

// The pixels per inch of the screen as the system reports it to this thread:
// 96 at 100 %, 144 at 150 %.
int SystemDpi();

// The window's own DPI where the system has per-monitor DPI
// (GetDpiForWindow, Windows 10 1607 and later, looked up at run time), else
// the system's.
int WindowDpi(HWND window);

// Bits per pixel of the screen (planes times bits): 32, 24, 16, 15, 8...
int ScreenBitsPerPixel();
