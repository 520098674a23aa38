// The recording's clock: frames taken on deadlines counted from the start
// (a kernel waitable timer set for each), so a late frame does not push the
// ones after it; a deadline already past is skipped and counted as missed.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "grab/record/frame_queue.h"
#include "grab/record/region_grabber.h"

struct LoopEnd {
    enum class Why { kStopped, kTimeUp, kProgramEnded, kWriteFailed, kGrabFailed } why;
    std::uint64_t endMicroseconds;  // on the recording's clock
    std::size_t grabbed;            // frames taken
    std::size_t missed;             // deadlines passed before a frame could be taken
    std::uint64_t largestGapMicroseconds;
};

struct LoopSignals {
    HANDLE stop;     // set to stop
    HANDLE program;  // the Tessarin's process: signalled when it ends
    HANDLE failed;   // set by the encoder when a write fails
};

// Grabs the frame's client area (its place read each time, its size the
// grabber's) `framesPerSecond` times a second until a signal or, when
// `forMicroseconds` is not 0, that time.
LoopEnd RunRecordingLoop(HWND frame, RegionGrabber& grabber, FrameQueue& queue, int framesPerSecond,
                         std::uint64_t forMicroseconds, const LoopSignals& signals);
