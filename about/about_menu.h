// The About item of a window's system menu.
#pragma once

#include <windows.h>

// Appends a separator and the About item, with the text of string
// IDS_ABOUTBOX of the resource module, to the window's system menu. Nothing is
// appended when the window has no system menu or the string is missing or empty.
void AppendAboutItem(HWND window, HINSTANCE resources);
