// The operation panel by keyboard alone: Tab and Shift+Tab go round the five
// buttons, Space and Enter press the focused one, and the focus shows.
#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "tests/support/input.h"
#include "tests/support/panel_driver.h"
#include "tests/support/process_windows.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"

namespace {

struct Button {
    int id;
    const wchar_t* caption;
};

// In tab order.
const Button kButtons[] = {
    {IDC_CLEAR, L"Clear"}, {IDC_CAPTURE, L"Capture"},     {IDC_COPY, L"Copy"},
    {IDC_SAVE, L"Save"},   {IDC_RIGHT_POS, L"Right Pos"},
};
// This count indexes kButtons everywhere below, so it must match the table's length.
constexpr int kButtonCount = 5;

// The window with the keyboard focus in the panel's thread.
HWND FocusOf(HWND panel) {
    GUITHREADINFO info{};
    // cbSize must be set before GetGUIThreadInfo is called.
    info.cbSize = sizeof info;
    // Focus is kept per thread, so it is read from the panel's thread in the other process;
    // returns nullptr if that fails.
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(panel, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// The place in tab order of the focused button, or -1.
int FocusedButton(HWND panel) {
    // Returns -1 when the focus is on none of the five buttons, including when it could not be
    // read.
    HWND focus = FocusOf(panel);
    for (int i = 0; i < kButtonCount; ++i) {
        if (::GetDlgItem(panel, kButtons[i].id) == focus) return i;
    }
    return -1;
}

class PanelKeyboard : public ProgramFixture {
protected:
    ::testing::AssertionResult ActivatePanel() {
        ::SetForegroundWindow(panel);
        // Requires both that the panel is foreground and that one of its buttons has the focus, so
        // later Tab steps have a known starting point.
        if (WaitUntil([&] { return ::GetForegroundWindow() == panel && FocusedButton(panel) >= 0; },
                      3000)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the panel did not become active with a focused button";
    }

    // Presses Tab (or Shift+Tab) and waits for the focus to move on.
    int Tab(bool backwards) {
        const int before = FocusedButton(panel);
        PressKeyWith(VK_TAB, false, backwards);
        // WaitUntil's result is ignored. If the focus does not move, the same index comes back and
        // the caller's check reports it.
        WaitUntil([&] { return FocusedButton(panel) != before; }, 1000);
        return FocusedButton(panel);
    }

    ::testing::AssertionResult FocusOn(int wanted) {
        // At most one full round of Tab presses. For example, getting from index 2 to index 1
        // takes 4 presses.
        for (int tries = 0; tries < kButtonCount && FocusedButton(panel) != wanted; ++tries) {
            Tab(false);
        }
        if (FocusedButton(panel) == wanted) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "Tab does not reach button " << wanted;
    }
};

TEST_F(PanelKeyboard, EachButtonHasItsCaptionAsItsText) {
    for (const Button& button : kButtons) {
        EXPECT_EQ(WindowText(::GetDlgItem(panel, button.id)), button.caption);
    }
}

TEST_F(PanelKeyboard, TabAndShiftTabGoRoundTheFiveButtonsInOrderWithTheFocusShown) {
    ASSERT_TRUE(ActivatePanel());
    int at = FocusedButton(panel);
    // A clear UISF_HIDEFOCUS bit means the button draws its focus rectangle.
    EXPECT_EQ(::SendMessageW(::GetDlgItem(panel, kButtons[at].id), WM_QUERYUISTATE, 0, 0) &
                  UISF_HIDEFOCUS,
              0)
        << "the focus is hidden before the first Tab";
    for (int step = 0; step < kButtonCount; ++step) {
        const int next = Tab(false);
        // Tab wraps around: after index 4 comes index 0.
        EXPECT_EQ(next, (at + 1) % kButtonCount) << "Tab from " << at;
        at = next;
        // A result of -1 would index kButtons out of range, so the test stops here.
        if (at < 0) return;
        HWND focused = ::GetDlgItem(panel, kButtons[at].id);
        EXPECT_EQ(::SendMessageW(focused, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0)
            << "the focus is hidden on " << at;
    }
    for (int step = 0; step < kButtonCount; ++step) {
        const int previous = Tab(true);
        // Adding kButtonCount before taking the remainder keeps the result non-negative. For
        // example, from 0 Shift+Tab goes to (0 + 4) % 5 = 4.
        EXPECT_EQ(previous, (at + kButtonCount - 1) % kButtonCount) << "Shift+Tab from " << at;
        at = previous;
        if (at < 0) return;
    }
}

TEST_F(PanelKeyboard, SpaceOnTheFocusedCapturePressesItAndEnterOnTheFocusedClearPressesThat) {
    ASSERT_TRUE(ActivatePanel());
    // Index 1 in kButtons is Capture, and index 0 below is Clear.
    ASSERT_TRUE(FocusOn(1));  // Capture
    PressKey(VK_SPACE);
    ASSERT_TRUE(WaitForImageMode(frame, panel)) << "Space did not capture";

    ASSERT_TRUE(ActivatePanel());
    ASSERT_TRUE(FocusOn(0));  // Clear
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000)) << "Enter did not clear";
    EXPECT_TRUE(::IsWindowVisible(panel));
    EXPECT_TRUE(::IsWindowVisible(frame));

    // Enter on the check box only reads it back: the program goes on.
    ASSERT_TRUE(FocusOn(4));
    PressKey(VK_RETURN);
    PumpFor(300);
    EXPECT_TRUE(::IsWindowVisible(panel));
    // WaitForExit(0) returning false means the program is still running.
    EXPECT_FALSE(program.WaitForExit(0));
    EXPECT_EQ(::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0), BST_CHECKED);
}

}  // namespace
