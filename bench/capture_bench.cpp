// Capture against its own floor: the time from the Capture click until the
// frame shows the held picture, next to the 200 ms wait that Capture makes
// before it grabs plus one bare grab of the same size; and the same click
// queued behind a burst of grabs to the clipboard (a hotkey held down), next
// to the click alone. Works on the Tessarin that runs (started by
// tools/bench.sh, its frame already placed).
//
//   capture_bench.exe [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/timing.h"
#include "framework/handles.h"
#include "grab/panel_finder.h"
#include "res/resource.h"
#include "tests/support/panel_driver.h"
#include "tests/support/process_windows.h"

namespace {

// The same wait as Capture's, before its grab.
constexpr DWORD kWaitBeforeGrabMs = 200;
constexpr double kGiveUpSeconds = 60.0;
// Grabs to the clipboard posted just before the click.
constexpr int kBurst = 100;

// Waits, at most a few seconds, until the condition holds.
template <class Condition>
bool WaitFor(Condition condition) {
    const double start = Now();
    while (!condition()) {
        if (Now() - start > kGiveUpSeconds) return false;
        ::Sleep(0);
    }
    return true;
}

// Milliseconds from the click until the frame, in image mode and shown again,
// has painted the picture; negative when it did not within the time.
double TimeOneCapture(HWND frame, HWND panel, int grabsBefore = 0) {
    for (int i = 0; i < grabsBefore; ++i) {
        ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
    }
    const double start = Now();
    ClickPanelButton(panel, IDC_CAPTURE);
    const bool shown = WaitFor(
        [&] { return !IsLayered(frame) && ::IsWindowVisible(frame) && ::IsWindowVisible(panel); });
    // Painted by the frame's own thread before this returns.
    ::UpdateWindow(frame);
    const double elapsed = (Now() - start) * 1000.0;
    ClickPanelButton(panel, IDC_CLEAR);
    WaitFor([&] { return IsLayered(frame); });
    ::Sleep(100);  // lets the see-through frame settle before the next run
    return shown ? elapsed : -1;
}

// The wait plus one grab of the frame's client area from the screen into a
// screen-compatible bitmap, without hiding or showing anything.
double TimeWaitAndBareGrab(HWND frame) {
    RECT client{};
    ::GetClientRect(frame, &client);
    POINT origin{0, 0};
    ::ClientToScreen(frame, &origin);
    const double start = Now();
    ::Sleep(kWaitBeforeGrabMs);
    WindowDc screen(nullptr);
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
    SelectGuard selected(memory.Get(), bitmap.Get());
    ::BitBlt(memory.Get(), 0, 0, client.right, client.bottom, screen.Get(), origin.x, origin.y,
             SRCCOPY);
    return (Now() - start) * 1000.0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;
    const std::vector<FoundPanel> panels = FindTessarinPanels();
    if (panels.size() != 1) {
        std::fprintf(stderr, "capture_bench: wants exactly one running Tessarin, found %u\n",
                     static_cast<unsigned>(panels.size()));
        return 1;
    }
    HWND panel = panels[0].panel;
    HWND frame = ::GetWindow(panel, GW_OWNER);
    RECT client{};
    ::GetClientRect(frame, &client);

    TimeOneCapture(frame, panel);  // the first of a session is slower (docs/performance.md)
    std::vector<double> capture, reference, afterBurst;
    for (int i = 0; i < runs; ++i) {  // alternated, so drift hits both alike
        capture.push_back(TimeOneCapture(frame, panel));
        reference.push_back(TimeWaitAndBareGrab(frame));
        afterBurst.push_back(TimeOneCapture(frame, panel, kBurst));
        if (capture.back() < 0 || afterBurst.back() < 0) {
            std::fprintf(stderr, "capture_bench: the frame did not show the picture\n");
            return 1;
        }
    }
    const double ours = Median(capture);
    const double floor = Median(reference);
    std::printf(
        "| Capture: click until the frame shows the picture | %ldx%ld | %.1f | "
        "200 ms wait + one bare grab | %.1f | %.2f |\n",
        client.right, client.bottom, ours, floor, ours / floor);
    const double behindBurst = Median(afterBurst);
    std::printf(
        "| Capture clicked behind %d posted grabs to the clipboard | %ldx%ld | %.1f | "
        "the click alone | %.1f | %.2f |\n",
        kBurst, client.right, client.bottom, behindBurst, ours, behindBurst / ours);
    return 0;
}
