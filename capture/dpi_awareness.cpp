/*
 * Looks up the DPI-awareness functions the system has, tells DpiAwarenessCalls which exist, and
 * tries the calls it returns in order until one succeeds; if none does, the process stays unaware.
 */
#include "capture/dpi_awareness.h"

#include <windows.h>

#include "capture/rules/dpi_awareness_rule.h"
#include "framework/system_library.h"

namespace {

// Declared by headers for Windows 10 only; the values are the system's.
using AwarenessContext = HANDLE;
const auto kPerMonitorAwareV2 = reinterpret_cast<AwarenessContext>(static_cast<INT_PTR>(-4));
constexpr int kProcessPerMonitorDpiAware = 2;

using SetProcessContext = BOOL(WINAPI*)(AwarenessContext);
using SetThreadContext = AwarenessContext(WINAPI*)(AwarenessContext);
using SetShcoreAwareness = HRESULT(WINAPI*)(int);
using SetProcessAware = BOOL(WINAPI*)();

struct DpiFunctions {
    SetProcessContext setProcessContext;
    SetThreadContext setThreadContext;
    SetShcoreAwareness setShcoreAwareness;
    SetProcessAware setProcessAware;
};

// user32.dll is taken with GetModuleHandleW, not loaded; a name the system lacks leaves its
// pointer null, which the offer reports as absent.
DpiFunctions LookUp() {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    DpiFunctions functions{};
    functions.setProcessContext =
        LookUpFunction<SetProcessContext>(user32, "SetProcessDpiAwarenessContext");
    functions.setThreadContext =
        LookUpFunction<SetThreadContext>(user32, "SetThreadDpiAwarenessContext");
    functions.setProcessAware = LookUpFunction<SetProcessAware>(user32, "SetProcessDPIAware");
    // Only a system without the newest call needs shcore.dll at all.
    if (functions.setProcessContext == nullptr) {
        functions.setShcoreAwareness = LookUpFunction<SetShcoreAwareness>(
            LoadSystemLibrary(L"shcore.dll"), "SetProcessDpiAwareness");
    }
    return functions;
}

// Each call has its own success test: a non-FALSE BOOL, a non-null previous thread context, or a
// succeeded HRESULT. The pointer is called unchecked, so only a call whose function was found may
// be passed.
bool Call(const DpiFunctions& functions, DpiAwarenessCall call) {
    switch (call) {
        case DpiAwarenessCall::PerMonitorV2Process:
            return functions.setProcessContext(kPerMonitorAwareV2) != FALSE;
        case DpiAwarenessCall::PerMonitorV2Thread:
            return functions.setThreadContext(kPerMonitorAwareV2) != nullptr;
        case DpiAwarenessCall::PerMonitorProcess:
            return SUCCEEDED(functions.setShcoreAwareness(kProcessPerMonitorDpiAware));
        case DpiAwarenessCall::SystemProcess:
            return functions.setProcessAware() != FALSE;
    }
    // Reached only by a value outside the enum, which counts as failure.
    return false;
}

}  // namespace

void BecomeDpiAware() {
    const DpiFunctions functions = LookUp();
    DpiAwarenessOffer offer;
    offer.processContext = functions.setProcessContext != nullptr;
    offer.threadContext = functions.setThreadContext != nullptr;
    offer.shcoreAwareness = functions.setShcoreAwareness != nullptr;
    offer.processDpiAware = functions.setProcessAware != nullptr;
    for (DpiAwarenessCall call : DpiAwarenessCalls(offer)) {
        if (Call(functions, call)) return;
    }
}
