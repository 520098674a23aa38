#include "grab/record/stop_signals.h"

#include "capture/recording_protocol.h"

namespace {

// The handler runs on a thread of the system's; it sees these alone.
HANDLE g_stop = nullptr;
HANDLE g_done = nullptr;

// The system ends the process soon after the handler of a closing console
// returns (about 5 s on Windows): we wait a little less for the file.
constexpr DWORD kClosingWaitMs = 4500;

BOOL WINAPI OnConsoleControl(DWORD event) {
    ::SetEvent(g_stop);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        ::WaitForSingleObject(g_done, kClosingWaitMs);
    }
    return TRUE;
}

}  // namespace

StopSignals::StopSignals() : m_done(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    UniqueKernelHandle stop(::CreateEventW(
        nullptr, TRUE, FALSE, RecordingStopEventName(::GetCurrentProcessId()).c_str()));
    if (stop.Get() == nullptr || ::GetLastError() == ERROR_ALREADY_EXISTS ||
        m_done.Get() == nullptr) {
        return;
    }
    m_stop = std::move(stop);
    g_stop = m_stop.Get();
    g_done = m_done.Get();
    // A process started in a group of its own ignores Ctrl+C until told not to.
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    ::SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
}

StopSignals::~StopSignals() {
    if (m_stop.Get() == nullptr) return;
    ::SetConsoleCtrlHandler(&OnConsoleControl, FALSE);
    Done();
}

void StopSignals::Done() {
    ::SetEvent(m_done.Get());
}
