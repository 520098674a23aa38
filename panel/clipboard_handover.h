// Putting a bitmap on the clipboard for Copy and the grab to the clipboard,
// and telling the user when that did not happen.
#pragma once

#include <windows.h>

#include "framework/bitmap.h"

enum class ClipboardHandover {
    kHanded,  // the clipboard holds the bitmap
    kBusy,    // another program held the clipboard open throughout
    kFailed,  // there was no bitmap to give, or the clipboard refused it
};

// Puts the bitmap on the clipboard with `owner` as its owner. Once accepted
// it is the clipboard's and is let go; refused, it is deleted here. No
// bitmap, nothing is touched: the clipboard keeps what it had. A clipboard
// another program holds open is tried for a moment.
ClipboardHandover HandToClipboard(HWND owner, CBitmap bitmap);

// The message box for a bitmap that did not reach the clipboard, unless
// another box is open.
void TellIfNotHanded(ClipboardHandover handover);
