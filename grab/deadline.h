// The one deadline of a grab command: every wait inside --timeout (the turn,
// the frame's move, the request) counts from it.
#pragma once

#include <windows.h>

#include "capture/rules/picture_request.h"

class Deadline {
public:
    explicit Deadline(DWORD milliseconds) : m_tick(::GetTickCount() + milliseconds) {}

    // The system's tick count when it is reached; every process reads the same.
    DWORD Tick() const { return m_tick; }
    DWORD Left() const { return MillisecondsUntil(m_tick, ::GetTickCount()); }
    bool Passed() const { return Left() == 0; }
    // A wait that is not counted (--delay) moves it on.
    void PutOff(DWORD milliseconds) { m_tick += milliseconds; }

private:
    DWORD m_tick;
};
