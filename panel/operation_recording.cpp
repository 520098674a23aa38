// The panel's part in a recording by tessarin-grab: the frame keeps its size
// while it runs, the Capture button tells its time, and a recorder that ended
// without a word is let go.
#include "capture/recording_protocol.h"
#include "panel/operation_dlg.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

// OnTimer checks this id so that any other timer of the dialog goes to the default handling.
constexpr UINT_PTR kRecordingTimer = 1;
// Four ticks a second keep the shown whole seconds at most a quarter second late, and notice a
// recorder that died within the same time.
constexpr UINT kRecordingTimerMs = 250;

}  // namespace

// Each request's answer code is returned to the sender of the message. The recorder's process id
// comes in lParam.
LRESULT COperationDlg::OnRecordingMessage(WPARAM request, LPARAM recorderProcessId) {
    const auto processId = static_cast<DWORD>(recorderProcessId);
    switch (request) {
        case kRecordingStarts: {
            // Start refuses while a live recorder runs or an image is held. Only a taken recording
            // locks the frame's size and starts the timer.
            const RecordingAnswer answer = m_recording.Start(processId, m_holding != 0);
            if (answer == kRecordingTaken) {
                m_owner.KeepSizeForRecording(true);
                ::SetTimer(m_hWnd, kRecordingTimer, kRecordingTimerMs, nullptr);
                // Shows the time at once, without waiting for the first tick.
                ShowRecordingTime();
            }
            return answer;
        }
        case kRecordingEnds:
            // An end from any process other than the running recorder changes nothing.
            if (m_recording.End(processId)) EndRecordingShow();
            return 0;
        case kRecordingMayStart:
            // This only asks: it runs the same checks as a start but takes no state.
            return m_recording.Refusal(m_holding != 0);
        case kRecordingStopAsked:
            return m_recording.AskToStop() ? kRecordingStopSent : kRecordingNoneRuns;
        default:
            return kRecordingNoAnswer;
    }
}

LRESULT COperationDlg::OnTimer(WPARAM id, LPARAM) {
    if (id != kRecordingTimer) return Default();
    // When the process has ended, RecorderAlive has already dropped the recording, and
    // EndRecordingShow stops the timer and unlocks the size.
    if (m_recording.RecorderAlive()) {
        ShowRecordingTime();
    } else {
        EndRecordingShow();
    }
    return 0;
}

void COperationDlg::ShowRecordingTime() {
    // For example, 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, shown as "REC 2:05".
    const DWORD seconds = m_recording.Seconds();
    wchar_t text[32] = {};
    ::wsprintfW(text, L"REC %lu:%02lu", seconds / 60, seconds % 60);
    ::SetDlgItemTextW(m_hWnd, IDC_CAPTURE, text);
}

// Serves both an announced end and a recorder found dead.
void COperationDlg::EndRecordingShow() {
    ::KillTimer(m_hWnd, kRecordingTimer);
    ::SetDlgItemTextW(m_hWnd, IDC_CAPTURE, kCaptureButtonText);
    m_owner.KeepSizeForRecording(false);
}
