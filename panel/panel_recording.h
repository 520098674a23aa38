// The panel's side of a recording by tessarin-grab: who records, since when,
// and whether that recorder still runs, so that a recorder that was killed
// does not leave the frame's size locked.
#pragma once

#include <windows.h>

#include "capture/recording_protocol.h"
#include "framework/handles.h"

class PanelRecording {
public:
    // The answer to a recorder asking to start.
    RecordingAnswer Start(DWORD recorderProcessId, bool holding);
    // Why a recording could not start now, or kRecordingTaken when it could.
    RecordingAnswer Refusal(bool holding);
    // True when the recording that ends is the one running.
    bool End(DWORD recorderProcessId);
    // Tells the running recorder to stop; false when none runs.
    bool AskToStop();

    bool Running() const { return m_recorder.Get() != nullptr; }
    // False once the recorder's process has ended (the state is then dropped).
    bool RecorderAlive();
    // Seconds since the recording started.
    DWORD Seconds() const { return (::GetTickCount() - m_startTick) / 1000; }

private:
    DWORD m_processId = 0;
    UniqueKernelHandle m_recorder;  // SYNCHRONIZE, to see it end
    DWORD m_startTick = 0;
};
