// The arrow keys on the active frame, pressed through SendInput, and the size
// label that shows the client area while it changes.
#include <gtest/gtest.h>

#include <string>

#include "frame/size_label_class.h"
#include "res/resource.h"
#include "tests/support/input.h"
#include "tests/support/panel_driver.h"
#include "tests/support/process_windows.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"

namespace {

// kSeed is the fixture's backdrop. kOtherSeed is switched in after a capture, so a held picture
// and see-through give different pixels.
constexpr std::uint32_t kSeed = 41;
constexpr std::uint32_t kOtherSeed = 42;
// Long enough for a key the frame acts on to have shown its effect.
constexpr DWORD kKeySettleMs = 300;

struct KeyCase {
    const char* name;
    WORD key;
    bool control;
    bool shift;
    // For example, Shift+Right {0, 0, 1, 0} moves only the right edge, making the window 1 pixel
    // wider. Plain arrows move both opposite edges alike.
    RECT change;  // added to the window's left, top, right and bottom
};

// With no modifier the window moves by 1 and with Ctrl by 10. With Shift it is resized by 1 by
// moving only the right or bottom edge, and with Ctrl+Shift by 10. Under Shift the left and top
// edges never move.
const KeyCase kKeyCases[] = {
    {"Right", VK_RIGHT, false, false, {1, 0, 1, 0}},
    {"Left", VK_LEFT, false, false, {-1, 0, -1, 0}},
    {"Up", VK_UP, false, false, {0, -1, 0, -1}},
    {"CtrlRight", VK_RIGHT, true, false, {10, 0, 10, 0}},
    {"CtrlDown", VK_DOWN, true, false, {0, 10, 0, 10}},
    {"ShiftRight", VK_RIGHT, false, true, {0, 0, 1, 0}},
    {"ShiftLeft", VK_LEFT, false, true, {0, 0, -1, 0}},
    {"ShiftUp", VK_UP, false, true, {0, 0, 0, -1}},
    {"CtrlShiftDown", VK_DOWN, true, true, {0, 0, 0, 10}},
    {"CtrlShiftLeft", VK_LEFT, true, true, {0, 0, -10, 0}},
};

// Adds field by field. For example, {200, 150, 620, 450} plus {10, 0, 10, 0} gives {210, 150, 630,
// 450}.
RECT Added(const RECT& r, const RECT& change) {
    return {r.left + change.left, r.top + change.top, r.right + change.right,
            r.bottom + change.bottom};
}

// Formats a rectangle as "left,top - right,bottom" for failure messages.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class FrameKeys : public ProgramFixture {
protected:
    FrameKeys() : ProgramFixture(kSeed) {}

    void SetUp() override {
        ProgramFixture::SetUp();
        // ProgramFixture::SetUp is not wrapped in an ASSERT here, so HasFatalFailure is what stops
        // SetWindowPos from running on a program that never came up.
        if (HasFatalFailure()) return;
        ::SetWindowPos(frame, nullptr, 200, 150, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpFor(100);
    }

    ::testing::AssertionResult ActivateFrame() {
        ::SetForegroundWindow(frame);
        // SetForegroundWindow's result is not checked; waiting on GetForegroundWindow is what
        // decides whether activation succeeded.
        if (WaitUntil([&] { return ::GetForegroundWindow() == frame; }, 3000)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the frame did not become active";
    }

    // Presses the key and waits until the frame's rectangle changes, or the
    // settling time when it does not.
    RECT PressAndSettle(WORD key, bool control, bool shift) {
        const RECT before = WindowRectOf(frame);
        PressKeyWith(key, control, shift);
        // WaitUntil's result is ignored. A key that changes nothing just costs kKeySettleMs, and
        // the caller compares the returned rectangle.
        WaitUntil([&] { return !SameRect(WindowRectOf(frame), before); }, kKeySettleMs);
        // Pumps a little longer after a change so the panel can follow and the label can update
        // before the rectangle is read.
        PumpFor(50);
        return WindowRectOf(frame);
    }

    // Looks for a window of the size label class in the program's process; the result may be
    // nullptr.
    HWND Label() const {
        return FindWindowOfProcess(program.ProcessId(),
                                   WindowMatch{kSizeLabelClass, nullptr, false});
    }
};

class FrameKeyCases : public FrameKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FrameKeyCases, ChangeTheFrameByExactlyOneOrTenPixels) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(ActivateFrame());
    const RECT window = WindowRectOf(frame);
    const RECT client = ClientRectOnScreen(frame);
    const RECT panel0 = WindowRectOf(panel);
    const RECT after = PressAndSettle(c.key, c.control, c.shift);
    EXPECT_TRUE(SameRect(after, Added(window, c.change))) << Text(after);
    // The client area must shift by exactly the window's change, so the non-client borders keep
    // their size.
    EXPECT_TRUE(SameRect(ClientRectOnScreen(frame), Added(client, c.change)))
        << "the client area changes as much as the window";
    // The panel follows: still docked on the right, tops level.
    const RECT panelNow = WindowRectOf(panel);
    // The panel stays docked on the right: its left edge meets the frame's right edge, the tops
    // are level and the width is unchanged.
    EXPECT_EQ(panelNow.left, after.right);
    EXPECT_EQ(panelNow.top, after.top);
    EXPECT_EQ(panelNow.right - panelNow.left, panel0.right - panel0.left);
}

INSTANTIATE_TEST_SUITE_P(Keys, FrameKeyCases, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FrameKeys, AtTheLeastSizeAShrinkChangesNothing) {
    // The system's least tracking size. The frame is set to exactly that, so any further shrink
    // has to be refused.
    const int leastWidth = ::GetSystemMetrics(SM_CXMINTRACK);
    const int leastHeight = ::GetSystemMetrics(SM_CYMINTRACK);
    ::SetWindowPos(frame, nullptr, 300, 300, leastWidth, leastHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ActivateFrame());
    const RECT least = WindowRectOf(frame);
    // Asserted so the shrink checks below really start from the least width.
    ASSERT_EQ(least.right - least.left, leastWidth);
    // Shift+Left shrinks the width by 1 and Ctrl+Shift+Up shrinks the height by 10. At the least
    // size both must leave the rectangle unchanged.
    EXPECT_TRUE(SameRect(PressAndSettle(VK_LEFT, false, true), least));
    EXPECT_TRUE(SameRect(PressAndSettle(VK_UP, true, true), least));
    // The keys do reach the frame: a grow works at once.
    EXPECT_TRUE(SameRect(PressAndSettle(VK_RIGHT, false, true), Added(least, {0, 0, 1, 0})));
}

TEST_F(FrameKeys, WhileAPictureIsHeldTheSizeKeysChangeNothingAndMovingCarriesThePicture) {
    const RECT captured = ClientRectOnScreen(frame);
    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    // After the capture the backdrop changes, so see-through would now show kOtherSeed instead of
    // the held kSeed.
    backdrop->ChangePattern(kOtherSeed);
    ASSERT_TRUE(ActivateFrame());
    const RECT window = WindowRectOf(frame);
    for (const KeyCase& c : kKeyCases) {
        // Only the Shift cases resize, and while a picture is held each must leave the window
        // rectangle unchanged.
        if (!c.shift) continue;
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameRect(PressAndSettle(c.key, c.control, c.shift), window));
    }
    WaitForScreenToSettle();
    EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(captured), captured, kSeed), 0)
        << "the held picture changed";

    // Ctrl+Right still moves the frame by 10 while a picture is held.
    EXPECT_TRUE(SameRect(PressAndSettle(VK_RIGHT, true, false), Added(window, {10, 0, 10, 0})));
    WaitForScreenToSettle();
    const RECT moved = ClientRectOnScreen(frame);
    EXPECT_EQ(CountMismatches(GrabScreen(moved), moved,
                              [&](int x, int y) {
                                  return Backdrop::Pattern(kSeed, x - moved.left + captured.left,
                                                           y - moved.top + captured.top);
                              }),
              0)
        << "the moved frame does not show the held picture";
}

TEST_F(FrameKeys, TheSizeLabelShowsTheClientAreaBesideItAndGoesAfterASecond) {
    ASSERT_TRUE(ActivateFrame());
    // Ctrl+Shift+Right grows the frame by 10, which brings up the size label.
    PressAndSettle(VK_RIGHT, true, true);
    HWND label = Label();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(label) != FALSE; }, 1000));
    // Marks when the label was first seen visible; this time is the lower bound for how long it
    // stays.
    const DWORD shownAt = ::GetTickCount();

    const RECT client = ClientRectOnScreen(frame);
    // The text is "left, top   width x height". For example, a client area at 208,181 of 434 by
    // 269 reads "208, 181   434 x 269".
    const std::wstring expected = std::to_wstring(client.left) + L", " +
                                  std::to_wstring(client.top) + L"   " +
                                  std::to_wstring(client.right - client.left) + L" x " +
                                  std::to_wstring(client.bottom - client.top);
    EXPECT_EQ(WindowText(label), expected);
    const RECT labelRect = WindowRectOf(label);
    RECT overlap{};
    // IntersectRect returns zero when the rectangles do not overlap, so the label must lie beside
    // the client area, not over it.
    EXPECT_FALSE(::IntersectRect(&overlap, &labelRect, &client)) << "over the client area";
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(
        ::GetMonitorInfoW(::MonitorFromRect(&labelRect, MONITOR_DEFAULTTONEAREST), &monitor));
    RECT onMonitor{};
    ::IntersectRect(&onMonitor, &labelRect, &monitor.rcMonitor);
    EXPECT_TRUE(SameRect(onMonitor, labelRect)) << "not wholly on a monitor: " << Text(labelRect);
    // Owned by the frame, a tool window, topmost and non-activating. The next check confirms that
    // showing it left the frame in the foreground.
    EXPECT_EQ(::GetWindow(label, GW_OWNER), frame);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(label, GWL_EXSTYLE);
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
    EXPECT_NE(exStyle & WS_EX_NOACTIVATE, 0);
    EXPECT_EQ(::GetForegroundWindow(), frame) << "the label took the activation";

    // The label shows what is there now, also after a move by the keys.
    PressAndSettle(VK_DOWN, false, false);
    const RECT movedClient = ClientRectOnScreen(frame);
    EXPECT_EQ(WindowText(label),
              std::to_wstring(movedClient.left) + L", " + std::to_wstring(movedClient.top) +
                  L"   " + std::to_wstring(movedClient.right - movedClient.left) + L" x " +
                  std::to_wstring(movedClient.bottom - movedClient.top));

    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(label); }, 2500)) << "the label stays";
    // Unsigned tick subtraction stays correct across wraparound. The label must have lasted at
    // least 700 ms and gone within 2500 ms.
    EXPECT_GE(::GetTickCount() - shownAt, 700u) << "the label went too soon";
}

TEST_F(FrameKeys, AGrabRightAfterAKeyShowsNoLabel) {
    ASSERT_TRUE(ActivateFrame());
    PressAndSettle(VK_RIGHT, false, true);
    HWND label = Label();
    ASSERT_NE(label, nullptr);
    // Read without waiting, because PressAndSettle has already pumped after the key.
    ASSERT_TRUE(::IsWindowVisible(label));
    const RECT labelRect = WindowRectOf(label);
    const RECT client = ClientRectOnScreen(frame);
    const DWORD clipboard = ::GetClipboardSequenceNumber();
    ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
    // The frame going hidden marks the start of the grab.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(frame); }, 3000));
    EXPECT_FALSE(::IsWindowVisible(label)) << "the label shows while the frame is hidden";
    // What lay under the label shows again while the grab waits for the
    // screen to be repainted.
    EXPECT_TRUE(WaitUntil(
        [&] { return MismatchesWithBackdrop(GrabScreen(labelRect), labelRect, kSeed) == 0; }, 150))
        << "the label's pixels are on the screen during the grab";
    ASSERT_TRUE(WaitUntil([&] { return ::GetClipboardSequenceNumber() != clipboard; }, 5000));
    // The clipboard must hold plain pattern kSeed over the client area, with no pixels from the
    // label.
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), client, kSeed), 0);
    // Waits for the frame to come back, so the grab has fully ended before the test ends.
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(frame) != FALSE; }, 3000));
}

}  // namespace
