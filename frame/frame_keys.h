// The arrow keys on the active capture frame: move it by a pixel (ten with
// Ctrl), or with Shift size its client area so.
#pragma once

#include <windows.h>

// Acts on an arrow key pressed in the frame (read with the Ctrl and Shift
// keys' state of that message); sizing is refused while an image is held,
// and a maximised or minimised frame stays as it is. False for every other
// key, which is left to the dialog.
bool MoveOrSizeByKey(HWND frame, const MSG& key, bool holdingImage);
