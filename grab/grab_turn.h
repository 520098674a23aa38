// One grab command at a time in the session: each moves the frame, sends the
// command and reads the clipboard, and another one doing the same in between
// would get its picture. The turn is a named mutex, so the system hands it on
// when a holder ends without giving it back.
#pragma once

#include <windows.h>

#include "framework/handles.h"

class GrabTurn {
public:
    enum class Outcome {
        kTaken,         // this command's turn until the object goes
        kRanOut,        // others kept it throughout the time
        kProgramEnded,  // the Tessarin asked ended meanwhile
    };

    // Waits for the turn up to timeoutMs, and no longer than the program (a
    // process handle with SYNCHRONIZE, or null when it could not be had) runs.
    GrabTurn(HANDLE program, DWORD timeoutMs);
    ~GrabTurn();
    GrabTurn(const GrabTurn&) = delete;
    GrabTurn& operator=(const GrabTurn&) = delete;

    Outcome outcome() const { return m_outcome; }

private:
    UniqueKernelHandle m_mutex;
    Outcome m_outcome = Outcome::kRanOut;
};
