// Opening the clipboard while another program may hold it open for a moment
// (clipboard managers, remote-desktop clients and office programs do).
#pragma once

#include <windows.h>

// Tries OpenClipboard with the owner, again and again with a growing pause,
// until it opens or `patienceMs` have passed; true when it is open. The
// calling thread sleeps in between, so this is for short patience only.
bool OpenClipboardWithin(HWND owner, DWORD patienceMs);
