// The real program driven as a busy desktop drives it: a hundred grabs to the
// clipboard posted at once (a hotkey held down, a script's loop) with clicks
// among them, grabs and scripts that fail while the clipboard is held by
// another process, and About asked for again and again. Bursts are served by
// few grabs and never swallow a click; the program never shows more than one
// of its boxes at a time.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "grab/rules/exit_status.h"
#include "panel/messages.h"
#include "res/resource.h"
#include "res/window_names.h"
#include "tests/badinput/program_under_test.h"
#include "tests/support/clipboard_holder.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/save/dialog_driving.h"
#include "tests/support/process_windows.h"

namespace {

using namespace badinput;

constexpr int kBurst = 100;
// Served one by one, a hundred grabs kept a click waiting about 22 s; served
// together it takes effect within about a second. The bound leaves room for
// a loaded machine and still tells the two apart.
constexpr DWORD kClickBoundMs = 8000;
// A burst needs a grab for what was queued when the first began, and one
// more for each handful that arrived during a grab.
constexpr DWORD kFewGrabs = 10;

std::vector<HWND> AboutBoxesOf(DWORD processId) {
    return WindowsOfProcess(processId, WindowMatch{kDialogClass, kAboutCaption, true});
}

// Counts, from a thread of its own, the most boxes of the program (message
// boxes and the About box) ever open at the same moment.
class BoxCensus {
public:
    explicit BoxCensus(DWORD processId)
        : m_thread([this, processId] {
              while (!m_stop) {
                  const size_t open =
                      MessageBoxesOf(processId).size() + AboutBoxesOf(processId).size();
                  if (open > m_most) m_most = open;
                  ::Sleep(10);
              }
          }) {}
    ~BoxCensus() {
        m_stop = true;
        m_thread.join();
    }
    BoxCensus(const BoxCensus&) = delete;
    BoxCensus& operator=(const BoxCensus&) = delete;

    size_t Most() const { return m_most; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_most{0};
    std::thread m_thread;
};

void PostGrabs(HWND panel, int count) {
    for (int i = 0; i < count; ++i) ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
}

// Waits until nothing has reached the clipboard for a while.
DWORD SettledClipboardSequence() {
    DWORD sequence = ::GetClipboardSequenceNumber();
    for (;;) {
        PumpFor(1000);
        const DWORD now = ::GetClipboardSequenceNumber();
        if (now == sequence) return now;
        sequence = now;
    }
}

class BadInputCrowd : public ProgramUnderTest {
protected:
    // How far one grab moves the clipboard's sequence number here.
    DWORD SequenceStepOfOneGrab() {
        const DWORD before = ::GetClipboardSequenceNumber();
        if (!GrabToClipboard(panel)) return 0;
        return SettledClipboardSequence() - before;
    }
};

TEST_F(BadInputCrowd, AClickAfterAHundredGrabsTakesEffectWithinMoments) {
    const DWORD step = SequenceStepOfOneGrab();
    ASSERT_GT(step, 0u) << "a single grab did not reach the clipboard";
    captured = ClientRectOnScreen(frame);
    const DWORD before = ::GetClipboardSequenceNumber();

    PostGrabs(panel, kBurst);
    const DWORD clicked = ::GetTickCount();
    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel, 60000)) << "the Capture click never took effect";
    const DWORD tookEffect = ::GetTickCount() - clicked;

    const DWORD grabs = (SettledClipboardSequence() - before) / step;
    std::printf("[burst] Capture took effect %lu ms after %d posted grabs, served by %lu grabs\n",
                static_cast<unsigned long>(tookEffect), kBurst, static_cast<unsigned long>(grabs));
    EXPECT_LT(tookEffect, kClickBoundMs);
    EXPECT_GE(grabs, 1u);
    EXPECT_LE(grabs, kFewGrabs);
    // Every caller's change holds the screen beneath the frame.
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), captured, kSeed), 0);
    EXPECT_EQ(MessageBoxesOf(program.ProcessId()), std::vector<HWND>{});
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(true));
}

// Capture, Clear, Capture among bursts: had the Clear gone, the second Capture
// would say an image is already held; had a Capture gone, none would be held.
TEST_F(BadInputCrowd, ClicksAmongBurstsAreNeverDropped) {
    captured = ClientRectOnScreen(frame);
    for (const int click : {IDC_CAPTURE, IDC_CLEAR, IDC_CAPTURE}) {
        PostGrabs(panel, 30);
        ClickPanelButton(panel, click);
    }
    PostGrabs(panel, 30);
    ASSERT_TRUE(WaitForImageMode(frame, panel, 60000));
    SettledClipboardSequence();
    EXPECT_EQ(MessageBoxesOf(program.ProcessId()), std::vector<HWND>{});
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), captured, kSeed), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(true));
}

// Another process holds the clipboard: posted grabs, scripts' retries and an
// About request all arrive while the first message is shown, and none opens
// a box of its own; the scripts learn their status all the same.
TEST_F(BadInputCrowd, FailuresWhileAMessageIsShownOpenNoOtherBox) {
    const BoxCensus census(program.ProcessId());
    {
        ClipboardHolder busy(120000);
        ASSERT_TRUE(busy.Holding());
        PostGrabs(panel, 5);
        const HWND box = WaitForMessageBox(program.ProcessId(), 15000);
        ASSERT_NE(box, nullptr) << "no message while the clipboard was held";
        EXPECT_EQ(MessageBoxText(box), kClipboardBusyMessage);

        PostGrabs(panel, 5);
        for (int retry = 0; retry < 3; ++retry) {
            // Time enough for the grabs queued ahead of it, which wait for the clipboard too.
            const GrabRun run = RunGrab(L"--timeout 5");
            ASSERT_TRUE(run.ended);
            EXPECT_EQ(run.exitCode, static_cast<DWORD>(kClipboardBusy)) << run.errors;
        }
        ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
        PumpFor(1500);
        EXPECT_EQ(AboutBoxesOf(program.ProcessId()), std::vector<HWND>{});
        EXPECT_EQ(MessageBoxesOf(program.ProcessId()), std::vector<HWND>{box});

        busy.Release();
        CloseMessageBox(box);
        ASSERT_FALSE(::IsWindow(box));
    }
    // Nothing was left waiting to be shown once the first box went.
    PumpFor(2500);
    EXPECT_EQ(MessageBoxesOf(program.ProcessId()), std::vector<HWND>{});
    EXPECT_EQ(census.Most(), 1u) << "boxes were open at the same time";
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(false));
}

// A window of the test's own that takes the foreground, as another program would.
class ForegroundThief {
public:
    ForegroundThief()
        : m_window(::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"elsewhere",
                                     WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 120, 60, nullptr,
                                     nullptr, ::GetModuleHandleW(nullptr), nullptr)) {}
    ~ForegroundThief() { ::DestroyWindow(m_window); }
    ForegroundThief(const ForegroundThief&) = delete;
    ForegroundThief& operator=(const ForegroundThief&) = delete;

    bool Take() {
        ::SetForegroundWindow(m_window);
        return WaitUntil([&] { return ::GetForegroundWindow() == m_window; }, 5000);
    }

private:
    HWND m_window;
};

TEST_F(BadInputCrowd, AboutAskedAgainBringsTheOpenBoxToTheFront) {
    const BoxCensus census(program.ProcessId());
    for (int request = 0; request < 3; ++request) {
        ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
    }
    const HWND about = WaitForWindow(program.ProcessId(), kDialogClass, kAboutCaption);
    ASSERT_NE(about, nullptr);
    PumpFor(1500);
    EXPECT_EQ(AboutBoxesOf(program.ProcessId()), std::vector<HWND>{about});

    ForegroundThief elsewhere;
    ASSERT_TRUE(elsewhere.Take());
    ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == about; }, 5000))
        << "the open About box stayed behind";
    EXPECT_EQ(AboutBoxesOf(program.ProcessId()), std::vector<HWND>{about});

    CloseMessageBox(about);
    ASSERT_FALSE(::IsWindow(about));
    EXPECT_EQ(census.Most(), 1u) << "boxes were open at the same time";
    // Given back with the box: the next request opens one again.
    ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
    const HWND again = WaitForWindow(program.ProcessId(), kDialogClass, kAboutCaption);
    EXPECT_NE(again, nullptr) << "no About box after the first was closed";
    if (again != nullptr) CloseMessageBox(again);
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(false));
}

}  // namespace
