/*
 * Runs the capture schedule of a recording: frame n is due n periods after the loop starts, and
 * between deadlines the thread sleeps on a waitable timer while also watching the stop, program
 * and write-failure handles. Each pass reads where the frame's client area is now, takes a buffer
 * from the queue, has the grabber fill it and pushes it stamped with the time the grab began. The
 * returned LoopEnd carries why and when the loop stopped and the counts of frames taken and
 * deadlines skipped.
 */
#include "grab/record/recording_loop.h"

#include "capture/screen_grab.h"
#include "framework/handles.h"

namespace {

class Clock {
public:
    Clock() {
        ::QueryPerformanceFrequency(&m_frequency);
        ::QueryPerformanceCounter(&m_start);
    }
    // Splits the ticks into whole seconds and a remainder so that no product goes past 64 bits:
    // with a frequency of 10,000,000 and 25,000,000 ticks this gives 2 × 1,000,000 + 5,000,000 ×
    // 1,000,000 / 10,000,000 = 2,500,000 µs.
    std::uint64_t Microseconds() const {
        LARGE_INTEGER now{};
        ::QueryPerformanceCounter(&now);
        const std::uint64_t ticks = static_cast<std::uint64_t>(now.QuadPart - m_start.QuadPart);
        const std::uint64_t frequency = static_cast<std::uint64_t>(m_frequency.QuadPart);
        return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
    }

private:
    LARGE_INTEGER m_frequency{};
    LARGE_INTEGER m_start{};
};

// Which signal ended the wait, as the reason the recording ends.
LoopEnd::Why WhySignalled(DWORD signalled) {
    if (signalled == WAIT_OBJECT_0 + 1) return LoopEnd::Why::kProgramEnded;
    if (signalled == WAIT_OBJECT_0 + 2) return LoopEnd::Why::kWriteFailed;
    return LoopEnd::Why::kStopped;
}

}  // namespace

LoopEnd RunRecordingLoop(HWND frame, RegionGrabber& grabber, FrameQueue& queue, int framesPerSecond,
                         std::uint64_t forMicroseconds, const LoopSignals& signals) {
    LoopEnd end{LoopEnd::Why::kStopped, 0, 0, 0, 0};
    const UniqueKernelHandle timer(::CreateWaitableTimerW(nullptr, TRUE, nullptr));
    const Clock clock;
    const std::uint64_t period = 1000000 / static_cast<std::uint64_t>(framesPerSecond);
    std::uint64_t frameNumber = 0;
    std::uint64_t lastGrab = 0;
    const HANDLE waits[] = {signals.stop, signals.program, signals.failed, timer.Get()};
    const auto ended = [&end](LoopEnd::Why why, std::uint64_t at) {
        end.why = why;
        end.endMicroseconds = at;
        return end;
    };
    for (;;) {
        std::uint64_t deadline = frameNumber * period;
        const bool timeUp = forMicroseconds != 0 && deadline >= forMicroseconds;
        if (timeUp) deadline = forMicroseconds;
        const std::uint64_t now = clock.Microseconds();
        // Until the deadline, or only a look at the signals when it has passed.
        DWORD woken = WAIT_TIMEOUT;
        if (deadline > now) {
            LARGE_INTEGER due{};  // relative, in units of 100 ns
            due.QuadPart = -static_cast<LONGLONG>((deadline - now) * 10);
            ::SetWaitableTimer(timer.Get(), &due, 0, nullptr, nullptr, FALSE);
            // With bWaitAll FALSE the lowest signalled index is reported, so a stop outranks the
            // program's end, which outranks a failed write; index 3 is the timer, meaning the
            // deadline came.
            woken = ::WaitForMultipleObjects(4, waits, FALSE, INFINITE);
            if (woken == WAIT_OBJECT_0 + 3) woken = WAIT_TIMEOUT;
        } else {
            // The manual-reset timer is left out here because it may still be signalled from the
            // last wait.
            woken = ::WaitForMultipleObjects(3, waits, FALSE, 0);
        }
        if (woken != WAIT_TIMEOUT) return ended(WhySignalled(woken), clock.Microseconds());
        // Signals are looked at before the time limit, so a stop that arrives at the very end is
        // reported as kStopped.
        if (timeUp) return ended(LoopEnd::Why::kTimeUp, forMicroseconds);
        if (!::IsWindow(frame)) return ended(LoopEnd::Why::kProgramEnded, clock.Microseconds());
        const RECT area = ClientAreaOnScreen(frame);
        QueuedFrame* buffer = queue.Take();
        const std::uint64_t taken = clock.Microseconds();
        if (!grabber.Grab(area.left, area.top, buffer->pixels.data())) {
            queue.Give(buffer);
            return ended(LoopEnd::Why::kGrabFailed, taken);
        }
        buffer->microseconds = taken;
        queue.Push(buffer);
        if (end.grabbed > 0 && taken - lastGrab > end.largestGapMicroseconds) {
            end.largestGapMicroseconds = taken - lastGrab;
        }
        lastGrab = taken;
        ++end.grabbed;
        // The next deadline still ahead; those passed meanwhile are missed.
        const std::uint64_t next = clock.Microseconds() / period + 1;
        if (next > frameNumber + 1) end.missed += static_cast<std::size_t>(next - frameNumber - 1);
        frameNumber = next > frameNumber + 1 ? next : frameNumber + 1;
    }
}
