// Grabs to the clipboard (command 1001) arrive in bursts: a hotkey held down,
// a script's loop. Those already queued when one grab starts are served by it.
#pragma once

#include <windows.h>

// Takes the grabs to the clipboard off the front of the panel's queue of
// commands. It stops at the first other command, so a click queued behind
// them is neither dropped nor moved ahead of a grab queued before it. True
// when it took any.
bool TakeQueuedGrabsOff(HWND panel);
