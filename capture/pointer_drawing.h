// The mouse pointer drawn into a grab or a recorded frame, for a caller that
// asked for it.
#pragma once

#include <windows.h>

// Draws the pointer as the user sees it now (its shape, at its place less its
// hot spot) into the picture, whose top-left pixel lies at `origin` on the
// screen. Nothing is drawn while the pointer is hidden or outside the picture.
// A shape this process cannot read (Wine keeps another process's pointer to
// that process) is drawn as the system's arrow.
void DrawPointerInto(HBITMAP picture, POINT origin);
// The same into whatever the DC draws on.
void DrawPointer(HDC target, POINT origin);
