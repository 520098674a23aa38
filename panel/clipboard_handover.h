// Putting a bitmap on the clipboard for Copy and the grab to the clipboard,
// and telling the user when that did not happen.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/bitmap.h"

enum class ClipboardHandover {
    kHanded,  // the clipboard holds the bitmap
    kBusy,    // another program held the clipboard open throughout
    kFailed,  // there was no bitmap to give, or the clipboard refused it
};

// How long Copy and capture to clipboard wait for a clipboard that another
// program holds open: such programs let go within moments.
inline constexpr DWORD kClipboardPatienceMs = 1000;

// Puts the bitmap on the clipboard with `owner` as its owner. Once accepted
// it is the clipboard's and is let go; refused, it is deleted here. No
// bitmap, nothing is touched: the clipboard keeps what it had. A clipboard
// another program holds open is tried for `patienceMs`. Once it is open,
// `stillWanted` decides whether it is written after all (a caller may have
// stopped waiting meanwhile); when not, it is closed untouched (kFailed).
ClipboardHandover HandToClipboard(HWND owner, CBitmap bitmap,
                                  DWORD patienceMs = kClipboardPatienceMs,
                                  const std::function<bool()>& stillWanted = nullptr);

// The message box for a bitmap that did not reach the clipboard, unless
// another box is open.
void TellIfNotHanded(ClipboardHandover handover);
