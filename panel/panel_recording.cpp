/*
 * Tracks one recording at a time, and the held process handle is the running state. Start opens
 * the recorder's process for SYNCHRONIZE only, which lets RecorderAlive poll for its end.
 * AskToStop signals an event named after the recorder's process id. End, or a recorder found dead,
 * drops the handle.
 */
#include "panel/panel_recording.h"

RecordingAnswer PanelRecording::Refusal(bool holding) {
    // Checking that the recorder is alive first means one that died unannounced never blocks a new
    // one, because RecorderAlive clears its state.
    if (Running() && RecorderAlive()) return kRecordingRefusedRunning;
    if (holding) return kRecordingRefusedHeld;
    return kRecordingTaken;
}

RecordingAnswer PanelRecording::Start(DWORD recorderProcessId, bool holding) {
    if (const RecordingAnswer refusal = Refusal(holding); refusal != kRecordingTaken) {
        return refusal;
    }
    UniqueKernelHandle recorder(::OpenProcess(SYNCHRONIZE, FALSE, recorderProcessId));
    // A process that cannot be opened, such as one already gone, gets no answer and leaves no
    // state behind.
    if (recorder.Get() == nullptr) return kRecordingNoAnswer;
    m_recorder = std::move(recorder);
    m_processId = recorderProcessId;
    // Seconds subtracts unsigned ticks, so a wrap of GetTickCount during a recording still gives
    // the right span.
    m_startTick = ::GetTickCount();
    return kRecordingTaken;
}

bool PanelRecording::End(DWORD recorderProcessId) {
    if (!Running() || recorderProcessId != m_processId) return false;
    m_recorder = UniqueKernelHandle();
    m_processId = 0;
    return true;
}

bool PanelRecording::AskToStop() {
    if (!Running() || !RecorderAlive()) return false;
    const UniqueKernelHandle stop(
        ::OpenEventW(EVENT_MODIFY_STATE, FALSE, RecordingStopEventName(m_processId).c_str()));
    return stop.Get() != nullptr && ::SetEvent(stop.Get()) != FALSE;
}

bool PanelRecording::RecorderAlive() {
    if (!Running()) return false;
    // A zero timeout makes this a poll, never a wait.
    if (::WaitForSingleObject(m_recorder.Get(), 0) == WAIT_TIMEOUT) return true;
    End(m_processId);
    return false;
}
