// A grab leaves the user's windows as it found them, and a held image cannot
// be resized by any route (the keyboard, maximising, restoring, another
// program's SetWindowPos) while it still moves and minimises: the real program on the normal
// display (one 24-bit screen at 96 DPI), watched from outside and through the probe.
#include <gtest/gtest.h>

#include <functional>

#include "frame/rules/key_colour.h"
#include "res/resource.h"
#include "tests/displays/per_monitor_aware.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/backdrop.h"
#include "tests/support/program_fixture.h"
#include "tests/support/input.h"
#include "tests/support/panel_driver.h"
#include "tests/support/process_windows.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

constexpr std::uint32_t kSeed = 31;

// Another program's window, as a user types into it: a top-level window of
// this test process with an edit control holding the keyboard focus.
class TypingWindow {
public:
    TypingWindow() {
        m_window =
            ::CreateWindowExW(0, L"STATIC", L"typing here", WS_OVERLAPPEDWINDOW, 720, 640, 300, 160,
                              nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        m_edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200,
                                   24, m_window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::ShowWindow(m_window, SW_SHOW);
    }
    ~TypingWindow() { ::DestroyWindow(m_window); }
    TypingWindow(const TypingWindow&) = delete;
    TypingWindow& operator=(const TypingWindow&) = delete;

    // True once it is the foreground window with the edit focused.
    bool TakeForeground() {
        return WaitUntil(
            [&] {
                if (::GetForegroundWindow() != m_window) ::SetForegroundWindow(m_window);
                ::SetFocus(m_edit);
                return ::GetForegroundWindow() == m_window && ::GetFocus() == m_edit;
            },
            5000);
    }

    HWND Window() const { return m_window; }
    HWND Edit() const { return m_edit; }

private:
    HWND m_window = nullptr;
    HWND m_edit = nullptr;
};

class GrabManners : public ProgramFixture {
protected:
    GrabManners() : ProgramFixture(kSeed) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ::SetWindowPos(frame, nullptr, 180, 140, 380, 270, SWP_NOZORDER | SWP_NOACTIVATE);
        WaitForScreenToSettle();
    }

    // Capture to clipboard from this process, until the windows are shown
    // again (right after the clipboard is filled).
    bool GrabAndSettle() {
        const bool changed = GrabToClipboard(panel);
        PumpFor(400);
        return changed;
    }
};

TEST_F(GrabManners, AGrabSentWhileTheUserTypesElsewhereLeavesTheForegroundAndFocusThere) {
    const RECT client = ClientRectOnScreen(frame);
    TypingWindow typing;
    ASSERT_TRUE(typing.TakeForeground());

    ASSERT_TRUE(GrabAndSettle());
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), client, kSeed), 0);
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_TRUE(::IsWindowVisible(panel));
    EXPECT_EQ(::GetForegroundWindow(), typing.Window()) << "the grab took the foreground";
    EXPECT_EQ(::GetFocus(), typing.Edit()) << "the grab took the keyboard focus";
}

TEST_F(GrabManners, AGrabOfAMinimisedFrameKeepsItMinimisedWithItsPanelHidden) {
    const RECT client = ClientRectOnScreen(frame);
    ::PostMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(frame) && !::IsWindowVisible(panel); }, 5000));
    TypingWindow typing;
    ASSERT_TRUE(typing.TakeForeground());

    ASSERT_TRUE(GrabAndSettle());
    EXPECT_TRUE(::IsIconic(frame)) << "the frame was restored";
    EXPECT_FALSE(::IsWindowVisible(panel)) << "the panel showed beside the minimised frame";
    EXPECT_EQ(::GetForegroundWindow(), typing.Window());
    EXPECT_EQ(::GetFocus(), typing.Edit());
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), client, kSeed), 0)
        << "the area the frame has when restored";
}

// The window of the program that had the keyboard gets it back: the panel
// when its button was clicked, the frame when a grab came while it was active.
TEST_F(GrabManners, CaptureGivesTheForegroundBackToTheWindowThatHadIt) {
    for (HWND active : {panel, frame}) {
        SCOPED_TRACE(active == panel ? "panel" : "frame");
        ::SetForegroundWindow(active);
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == active; }, 3000));
        const RECT client = ClientRectOnScreen(frame);
        ClickPanelButton(panel, IDC_CAPTURE);
        ASSERT_TRUE(WaitForImageMode(frame, panel));
        EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == active; }, 2000));
        EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, kSeed), 0);
        ClickPanelButton(panel, IDC_CLEAR);
        PumpFor(300);
    }
}

// The keyboard loop that the system menu's Size (or Move) starts: the posted
// command, then arrow keys and Enter as the user types them.
RECT AfterKeyboardLoop(HWND frame, UINT command = SC_SIZE) {
    ::SetForegroundWindow(frame);
    WaitUntil([&] { return ::GetForegroundWindow() == frame; }, 3000);
    ::PostMessageW(frame, WM_SYSCOMMAND, command, 0);
    PumpFor(300);
    for (WORD key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}) {
        PressKey(key);
        PumpFor(60);
    }
    PressKey(VK_RETURN);
    PumpFor(400);
    RECT window{};
    ::GetWindowRect(frame, &window);
    return window;
}

TEST_F(GrabManners, AHeldImageRefusesTheKeyboardSizeLoopAndClearAllowsItAgain) {
    ResourceCounter probe(frame);
    ASSERT_EQ(probe.Problem(), "");
    ResourceFigures figures;
    ASSERT_TRUE(probe.Read(figures));
    EXPECT_EQ(figures.objects.sizeItemEnabled, 1) << "Size enabled while nothing is held";

    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    ASSERT_TRUE(probe.Read(figures));
    EXPECT_EQ(figures.objects.sizeItemEnabled, 0) << "Size not greyed while an image is held";

    RECT before{};
    ::GetWindowRect(frame, &before);
    const RECT held = AfterKeyboardLoop(frame);
    EXPECT_TRUE(SameRect(held, before))
        << "resized to " << held.right - held.left << "x" << held.bottom - held.top;
    EXPECT_FALSE(program.WaitForExit(0)) << "Enter ended the program instead of the loop";
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    // Moving still works while held, by the keyboard loop too.
    const RECT moved = AfterKeyboardLoop(frame, SC_MOVE);
    EXPECT_GT(moved.left, before.left) << "the keyboard move loop did not move the frame";
    EXPECT_EQ(moved.right - moved.left, before.right - before.left);
    EXPECT_EQ(moved.bottom - moved.top, before.bottom - before.top);

    ClickPanelButton(panel, IDC_CLEAR);
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    ASSERT_TRUE(probe.Read(figures));
    EXPECT_EQ(figures.objects.sizeItemEnabled, 1) << "Size still greyed after Clear";
    const RECT cleared = AfterKeyboardLoop(frame);
    // The first arrow picks the right edge; the others move it.
    EXPECT_GT(cleared.right - cleared.left, moved.right - moved.left) << "no resize after Clear";
}

SIZE SizeOf(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Every route that would size a window, taken from outside as other programs
// (or the shell's snapping and keyboard shortcuts) take it.
struct SizingRoute {
    const char* name;
    POINT shift;  // how far the route also moves the window
    std::function<void(HWND frame, const RECT& at)> take;
};

const SizingRoute kSizingRoutes[] = {
    {"the maximise command",
     {0, 0},
     [](HWND frame, const RECT&) { ::SendMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }},
    {"ShowWindow maximised (snapping, Win+Up)",
     {0, 0},
     [](HWND frame, const RECT&) { ::ShowWindow(frame, SW_MAXIMIZE); }},
    {"the restore command",
     {0, 0},
     [](HWND frame, const RECT&) { ::SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0); }},
    {"SetWindowPos sizing only",
     {0, 0},
     [](HWND frame, const RECT& at) {
         ::SetWindowPos(frame, nullptr, 0, 0, at.right - at.left + 120, at.bottom - at.top + 80,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
     }},
    {"SetWindowPos moving and sizing",
     {30, 20},
     [](HWND frame, const RECT& at) {
         ::SetWindowPos(frame, nullptr, at.left + 30, at.top + 20, at.right - at.left - 90,
                        at.bottom - at.top - 60, SWP_NOZORDER | SWP_NOACTIVATE);
     }},
    {"MoveWindow",
     {-25, 15},
     [](HWND frame, const RECT& at) {
         ::MoveWindow(frame, at.left - 25, at.top + 15, 900, 700, TRUE);
     }},
};

TEST_F(GrabManners, AHeldFrameKeepsItsSizeByEveryRouteYetMovesMinimisesAndRestores) {
    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    const SIZE held = SizeOf(WindowRectOf(frame));

    for (const SizingRoute& route : kSizingRoutes) {
        SCOPED_TRACE(route.name);
        const RECT before = WindowRectOf(frame);
        route.take(frame, before);
        PumpFor(200);
        const RECT after = WindowRectOf(frame);
        EXPECT_EQ(SizeOf(after).cx, held.cx);
        EXPECT_EQ(SizeOf(after).cy, held.cy);
        EXPECT_EQ(after.left - before.left, route.shift.x) << "the move was not taken as asked";
        EXPECT_EQ(after.top - before.top, route.shift.y) << "the move was not taken as asked";
        EXPECT_FALSE(::IsZoomed(frame)) << "marked maximised";
    }

    const RECT beforeMinimising = WindowRectOf(frame);
    ::SendMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(frame) != FALSE; }, 5000));
    ::SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsIconic(frame); }, 5000));
    PumpFor(200);
    EXPECT_TRUE(SameRect(WindowRectOf(frame), beforeMinimising)) << "restored elsewhere";
    EXPECT_TRUE(WaitForImageMode(frame, panel)) << "the image went with the minimise";

    // After Clear each route sizes again.
    ClickPanelButton(panel, IDC_CLEAR);
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    const RECT cleared = WindowRectOf(frame);
    ::SetWindowPos(frame, nullptr, 0, 0, held.cx + 120, held.cy + 80,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(200);
    EXPECT_EQ(SizeOf(WindowRectOf(frame)).cx, held.cx + 120);
    EXPECT_EQ(SizeOf(WindowRectOf(frame)).cy, held.cy + 80);
    ::SendMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(frame) != FALSE; }, 3000));
    ::SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsZoomed(frame); }, 3000));
    EXPECT_EQ(WindowRectOf(frame).left, cleared.left);
}

TEST_F(GrabManners, TheProgramIsPerMonitorAwareAndKeysWithRgb100AtTrueColour) {
    ResourceFigures figures;
    ASSERT_EQ(ReadProbeOnce(frame, figures), "");
    // Wine 8 offers SetProcessDpiAwarenessContext: the best choice is taken.
    EXPECT_TRUE(IsPerMonitorAware(figures.objects));
    EXPECT_EQ(figures.objects.windowColourKey, static_cast<int>(kTrueColourKey));
}

}  // namespace
