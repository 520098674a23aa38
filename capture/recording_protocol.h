// How tessarin-grab and the panel speak of a recording over the private
// channel's recording message (capture/private_channel.h): the request in
// wParam, the recorder's process id in lParam, the answer as the result of
// SendMessageTimeout. The panel stops a recording by setting the recorder's
// stop event, named after the recorder's process id.
#pragma once

#include <windows.h>

#include <string>

#include "capture/private_channel.h"

enum RecordingRequest : WPARAM {
    kRecordingStarts = 1,     // the recorder asks to start; the frame keeps its size from now
    kRecordingEnds = 2,       // the recorder has stopped grabbing
    kRecordingStopAsked = 3,  // tessarin-grab --stop asks for the running recording to end
    // The recorder asks whether it may start, before it places the frame, so
    // that a refused recording changes nothing; the answer is the one a
    // start would get now.
    kRecordingMayStart = 4,
};

enum RecordingAnswer : LRESULT {
    kRecordingNoAnswer = 0,        // not delivered, or an old Tessarin
    kRecordingTaken = 1,           // start: recording now
    kRecordingRefusedHeld = 2,     // start: the frame holds a picture
    kRecordingRefusedRunning = 3,  // start: another recording runs
    kRecordingStopSent = 4,        // stop: the running recording was told to stop
    kRecordingNoneRuns = 5,        // stop: nothing records
};

inline UINT RecordingMessage() {
    static const UINT message = ::RegisterWindowMessageW(kRecordingMessageName);
    return message;
}

// The recorder's stop event, in the session's namespace.
inline std::wstring RecordingStopEventName(DWORD recorderProcessId) {
    return L"Local\\Tessarin.RecordingStop.1." + std::to_wstring(recorderProcessId);
}
