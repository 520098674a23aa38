// Waits, for a bounded time, until Tessarin's grab has reached the clipboard,
// and takes a copy of it.
// Where the system has clipboard listeners (Vista and later) the wait wakes as
// soon as the clipboard changes; elsewhere it looks at the clipboard's
// sequence number at short intervals.
#pragma once

#include <windows.h>

#include "framework/bitmap.h"
#include "framework/handles.h"

class ClipboardWatch {
public:
    // Takes the clipboard's state now: create it before sending the command.
    ClipboardWatch();
    ~ClipboardWatch();
    ClipboardWatch(const ClipboardWatch&) = delete;
    ClipboardWatch& operator=(const ClipboardWatch&) = delete;

    enum class Outcome {
        kTaken,     // the picture is in the result
        kRanOut,    // the grab did not reach the clipboard in time
        kHeldOpen,  // another program kept the clipboard open, so it could not be put there or read
        kProgramEnded,  // the Tessarin asked ended first
    };
    // The command this process sent.
    struct SentGrab {
        HWND panel = nullptr;      // sent to this panel
        HANDLE program = nullptr;  // its process (SYNCHRONIZE), or null when it could not be had
        SIZE frameSize{};          // the frame's client size when it was sent
    };
    struct TakenGrab {
        Outcome outcome = Outcome::kRanOut;
        CBitmap picture;  // a copy of our own, when taken
    };

    // Waits until the clipboard has changed since the watch began and the
    // panel has put a bitmap there and closed the clipboard again, then takes
    // a copy of that bitmap. A bitmap of another size is not this command's
    // (another sender's grab before the frame moved) and is passed over. Gives
    // up when the time runs out or the program ends.
    TakenGrab TakeGrab(const SentGrab& sent, DWORD timeoutMs) const;

    // True when some program other than the panel holds the clipboard open
    // now, so that nobody else can put anything there.
    bool HeldOpenByAnother(HWND panel) const;

private:
    using ListenerCall = BOOL(WINAPI*)(HWND);

    DWORD m_startSequence;
    UniqueWindow m_window;                    // message-only, receives WM_CLIPBOARDUPDATE
    ListenerCall m_removeListener = nullptr;  // set while the window listens
};
