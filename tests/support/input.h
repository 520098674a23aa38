// Mouse and keyboard input as a user gives it, through SendInput.
#pragma once

#include <windows.h>

// Moves the pointer exactly onto the screen point.
void MoveMouseTo(POINT at);
// One mouse button event, e.g. MOUSEEVENTF_LEFTDOWN.
void SendMouseButton(DWORD flag);
// Moves to the point and clicks the left button there.
void ClickAt(POINT at);
// Presses and releases one key.
void PressKey(WORD key);
// Presses and releases one key while holding Ctrl and/or Shift.
void PressKeyWith(WORD key, bool control, bool shift);
