// Which call makes the process DPI-aware, from what the running system
// offers: pure, free of Windows headers.
#pragma once

#include <vector>

// The system's functions that set a process's DPI awareness.
struct DpiAwarenessOffer {
    bool processContext = false;   // SetProcessDpiAwarenessContext (Windows 10 1703 and later)
    bool shcoreAwareness = false;  // SetProcessDpiAwareness of shcore.dll (Windows 8.1 and later)
    bool processDpiAware = false;  // SetProcessDPIAware (Vista and later)
    bool threadContext = false;    // SetThreadDpiAwarenessContext (Windows 10 1607 and later)
};

enum class DpiAwarenessCall {
    PerMonitorV2Process,  // SetProcessDpiAwarenessContext(PER_MONITOR_AWARE_V2)
    PerMonitorProcess,    // SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE)
    SystemProcess,        // SetProcessDPIAware()
    PerMonitorV2Thread,   // SetThreadDpiAwarenessContext(PER_MONITOR_AWARE_V2)
};

// The calls to try, best first; the first that succeeds ends the list. The
// process-wide calls fail once the awareness is set (by the manifest, which
// declares system awareness): the thread's context then still makes the
// windows this thread creates per-monitor aware. Empty on Windows XP.
std::vector<DpiAwarenessCall> DpiAwarenessCalls(const DpiAwarenessOffer& offer);
