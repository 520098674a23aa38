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
    for (;;) {
        std::uint64_t deadline = frameNumber * period;
        const bool timeUp = forMicroseconds != 0 && deadline >= forMicroseconds;
        if (timeUp) deadline = forMicroseconds;
        const std::uint64_t now = clock.Microseconds();
        if (deadline > now) {
            // Relative, in units of 100 ns.
            LARGE_INTEGER due{};
            due.QuadPart = -static_cast<LONGLONG>((deadline - now) * 10);
            ::SetWaitableTimer(timer.Get(), &due, 0, nullptr, nullptr, FALSE);
            const DWORD woken = ::WaitForMultipleObjects(4, waits, FALSE, INFINITE);
            if (woken != WAIT_OBJECT_0 + 3) {
                end.why = woken == WAIT_OBJECT_0 + 1   ? LoopEnd::Why::kProgramEnded
                          : woken == WAIT_OBJECT_0 + 2 ? LoopEnd::Why::kWriteFailed
                                                       : LoopEnd::Why::kStopped;
                end.endMicroseconds = clock.Microseconds();
                return end;
            }
        } else {
            const DWORD signalled = ::WaitForMultipleObjects(3, waits, FALSE, 0);
            if (signalled != WAIT_TIMEOUT) {
                end.why = signalled == WAIT_OBJECT_0 + 1   ? LoopEnd::Why::kProgramEnded
                          : signalled == WAIT_OBJECT_0 + 2 ? LoopEnd::Why::kWriteFailed
                                                           : LoopEnd::Why::kStopped;
                end.endMicroseconds = now;
                return end;
            }
        }
        if (timeUp) {
            end.why = LoopEnd::Why::kTimeUp;
            end.endMicroseconds = forMicroseconds;
            return end;
        }
        if (!::IsWindow(frame)) {
            end.why = LoopEnd::Why::kProgramEnded;
            end.endMicroseconds = clock.Microseconds();
            return end;
        }
        const RECT area = ClientAreaOnScreen(frame);
        QueuedFrame* buffer = queue.Take();
        const std::uint64_t taken = clock.Microseconds();
        if (!grabber.Grab(area.left, area.top, buffer->pixels.data())) {
            queue.Give(buffer);
            end.why = LoopEnd::Why::kGrabFailed;
            end.endMicroseconds = taken;
            return end;
        }
        buffer->microseconds = taken;
        queue.Push(buffer);
        if (end.grabbed > 0 && taken - lastGrab > end.largestGapMicroseconds) {
            end.largestGapMicroseconds = taken - lastGrab;
        }
        lastGrab = taken;
        ++end.grabbed;
        // The next deadline still ahead; those passed meanwhile are missed.
        const std::uint64_t after = clock.Microseconds();
        const std::uint64_t next = after / period + 1;
        if (next > frameNumber + 1) end.missed += static_cast<std::size_t>(next - frameNumber - 1);
        frameNumber = next > frameNumber + 1 ? next : frameNumber + 1;
    }
}
