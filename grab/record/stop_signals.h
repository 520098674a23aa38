// What ends a recording from outside: its stop event, which the panel sets
// (for tessarin-grab --stop and for a Capture click), and the console's
// Ctrl+C, Ctrl+Break and closing. Each sets the same event; a console that is
// closing waits for the file to be written before the system ends us.
#pragma once

#include <windows.h>

#include "framework/handles.h"

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // False when the event could not be made, or another recorder of this
    // process id has it (it cannot: ids are unique while we run).
    bool Ready() const { return m_stop.Get() != nullptr; }
    HANDLE Event() const { return m_stop.Get(); }
    // The file is complete (or given up): a closing console may go on.
    void Done();

private:
    UniqueKernelHandle m_stop;
    UniqueKernelHandle m_done;
};
