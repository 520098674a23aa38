// The operation panel beside the real frame: docking, "Right Pos", following
// the frame, and dragging the frame by the panel's caption.
#include <gtest/gtest.h>

#include "tests/support/backdrop.h"
#include "tests/support/panel_driver.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/input.h"
#include "res/resource.h"

namespace {

// Without a desktop window manager (Wine) the visible bounds are the window
// rectangles, so docked means: edges touch and tops are level.
bool IsDocked(HWND frame, HWND panel, bool rightSide) {
    // Only the top edge and the touching side are compared, so a panel that is taller or shorter
    // than the frame still counts as docked.
    const RECT f = WindowRectOf(frame);
    const RECT p = WindowRectOf(panel);
    return p.top == f.top && (rightSide ? p.left == f.right : p.right == f.left);
}

// SendMessageW returns only after the button has handled the click, and the tests read the check
// state and the panel's place straight after this call without pumping.
void ToggleRightPos(HWND panel) {
    ::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_CLICK, 0, 0);
}

// Presses at a point, moves by the offset in steps and releases.
void Drag(POINT from, int dx, int dy) {
    MoveMouseTo(from);
    PumpFor(100);
    SendMouseButton(MOUSEEVENTF_LEFTDOWN);
    PumpFor(100);
    // Five equal steps end exactly on the offset. With dx 60 the x steps are 12, 24, 36, 48 and
    // 60, because dx * step is multiplied before it is divided by 5.
    for (int step = 1; step <= 5; ++step) {
        MoveMouseTo(POINT{from.x + dx * step / 5, from.y + dy * step / 5});
        PumpFor(60);
    }
    SendMouseButton(MOUSEEVENTF_LEFTUP);
    // This pump is longer than the others so that the last move is handled before callers read any
    // rectangles.
    PumpFor(300);
}

using Panel = ProgramFixture;

// This checks the fixture's state as the program first shows it, before the test has moved or
// clicked anything.
TEST_F(Panel, StartsVisibleOwnedCheckedAndDockedOnTheRight) {
    EXPECT_TRUE(::IsWindowVisible(panel));
    EXPECT_EQ(::GetWindow(panel, GW_OWNER), frame);
    EXPECT_EQ(WindowText(panel), L"Operation");
    EXPECT_EQ(::GetWindowLongPtrW(panel, GWL_STYLE) & WS_SYSMENU, 0) << "no close button";
    EXPECT_EQ(::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsDocked(frame, panel, true));
}

// Two toggles must bring the panel back to exactly its first rectangle, and the frame must never
// move.
TEST_F(Panel, RightPosSwitchesSidesAtOnceWithoutMovingTheFrame) {
    const RECT frameBefore = WindowRectOf(frame);
    const RECT panelBefore = WindowRectOf(panel);
    ToggleRightPos(panel);
    EXPECT_EQ(::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(IsDocked(frame, panel, false));
    ToggleRightPos(panel);
    EXPECT_TRUE(IsDocked(frame, panel, true));
    EXPECT_TRUE(SameRect(frameBefore, WindowRectOf(frame)));
    EXPECT_TRUE(SameRect(panelBefore, WindowRectOf(panel)));
}

// The steps switch sides twice and change both the position and the size, so both following a move
// and following a resize are checked.
TEST_F(Panel, FollowsEveryMoveAndResizeKeepingItsSize) {
    const RECT panelStart = WindowRectOf(panel);
    const LONG panelWidth = panelStart.right - panelStart.left;
    const LONG panelHeight = panelStart.bottom - panelStart.top;
    struct Step {
        int x, y, width, height;
        bool rightSide;
    };
    const Step steps[] = {
        {200, 150, 400, 300, true}, {260, 100, 300, 250, true}, {250, 120, 500, 200, false},
        {20, 40, 320, 260, false},  {300, 300, 200, 120, true},
    };
    for (const Step& step : steps) {
        const bool checked =
            ::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0) == BST_CHECKED;
        // A toggle is made only when the check state differs from the wanted side, since each
        // toggle flips the side. The first step is already on the right.
        if (checked != step.rightSide) ToggleRightPos(panel);
        ::SetWindowPos(frame, nullptr, step.x, step.y, step.width, step.height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        // The pump lets the program handle the frame's move before the panel's rectangle is read.
        PumpFor(100);
        EXPECT_TRUE(IsDocked(frame, panel, step.rightSide)) << step.x << "," << step.y;
        const RECT now = WindowRectOf(panel);
        EXPECT_EQ(now.right - now.left, panelWidth);
        EXPECT_EQ(now.bottom - now.top, panelHeight);
    }
}

// The frame goes from x 300 with width 400 to x 250 with width 450, so its right edge stays at 700
// and a right-docked panel must not move at all.
TEST_F(Panel, ResizingFromTheLeftEdgeMovesOnlyALeftDockedPanel) {
    ::SetWindowPos(frame, nullptr, 300, 200, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(100);
    const RECT rightDocked = WindowRectOf(panel);
    ::SetWindowPos(frame, nullptr, 250, 200, 450, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(100);
    EXPECT_TRUE(SameRect(rightDocked, WindowRectOf(panel)));

    ToggleRightPos(panel);
    // The panel is read right after the toggle, docked at the frame's left edge of 250.
    const RECT leftDocked = WindowRectOf(panel);
    ::SetWindowPos(frame, nullptr, 200, 200, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(100);
    // The frame's left edge goes from 250 to 200, so a left-docked panel must move 50 pixels to
    // the left.
    EXPECT_EQ(WindowRectOf(panel).left, leftDocked.left - 50);
    EXPECT_TRUE(IsDocked(frame, panel, false));
}

TEST_F(Panel, DraggingThePanelCaptionMovesTheFrameAndTheBorderDoesNot) {
    ::SetWindowPos(frame, nullptr, 200, 200, 400, 300, SWP_NOZORDER);
    PumpFor(200);
    const RECT frameBefore = WindowRectOf(frame);
    const RECT panelRect = WindowRectOf(panel);
    // This point is the middle of the caption: half way across the panel, below the fixed border
    // by half the caption's height.
    const POINT caption{
        (panelRect.left + panelRect.right) / 2,
        panelRect.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
    // The test stops here if the chosen point is not on the caption, because the drag below would
    // then test something else. MAKELPARAM packs the screen coordinates.
    ASSERT_EQ(::SendMessageW(panel, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);

    Drag(caption, 60, 40);
    // The result of WaitUntil is not checked. The checks below report any move that did not land.
    WaitUntil([&] { return WindowRectOf(frame).left == frameBefore.left + 60; }, 3000);
    const RECT frameAfter = WindowRectOf(frame);
    EXPECT_EQ(frameAfter.left, frameBefore.left + 60);
    EXPECT_EQ(frameAfter.top, frameBefore.top + 40);
    // After the drag the panel is still docked on the right of the moved frame.
    EXPECT_TRUE(IsDocked(frame, panel, true));

    // After the release nothing follows the mouse any more.
    MoveMouseTo(POINT{caption.x + 150, caption.y + 120});
    // The pump gives any leftover dragging the chance to move the frame before it is compared.
    PumpFor(300);
    EXPECT_TRUE(SameRect(frameAfter, WindowRectOf(frame)));

    // A press on the panel's border (not its caption) leaves the frame alone.
    const RECT panelNow = WindowRectOf(panel);
    // This point is one pixel inside the panel's left edge, half way down.
    const POINT border{panelNow.left + 1, (panelNow.top + panelNow.bottom) / 2};
    // Any hit code except HTCAPTION is accepted.
    ASSERT_NE(::SendMessageW(panel, WM_NCHITTEST, 0, MAKELPARAM(border.x, border.y)), HTCAPTION);
    Drag(border, 40, 30);
    // The comparison is with frameAfter, so any move caused by the border drag fails the test.
    EXPECT_TRUE(SameRect(frameAfter, WindowRectOf(frame)));
}

// Each key takes the foreground again first, in case the previous key changed which window is in
// front.
TEST_F(Panel, EnterAndEscapeInThePanelNeitherHideItNorEndTheProgram) {
    for (WORD key : {VK_ESCAPE, VK_RETURN}) {
        ::SetForegroundWindow(panel);
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == panel; }, 3000));
        PressKey(key);
        PumpFor(300);
        EXPECT_TRUE(::IsWindowVisible(panel)) << key;
        EXPECT_TRUE(::IsWindowVisible(frame)) << key;
        // WaitForExit(0) only polls the process. False means the program is still running.
        EXPECT_FALSE(program.WaitForExit(0)) << key;
        // The key must not have toggled Right Pos either.
        EXPECT_EQ(::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
    }
}

// The panel is first pushed away from its docked place, so that a new placement can be seen.
TEST_F(Panel, MinimisingAndRestoringTheFrameDocksThePanelAgain) {
    ::SetWindowPos(panel, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(100);
    ::PostMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // SC_MINIMIZE is posted, not sent, so the test waits for the frame to become iconic.
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(frame) != FALSE; }, 3000));
    PumpFor(200);
    // A left edge other than 5 shows that minimising moved the panel.
    EXPECT_NE(WindowRectOf(panel).left, 5) << "minimising runs the placement";
    ::PostMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsIconic(frame); }, 3000));
    PumpFor(200);
    EXPECT_TRUE(IsDocked(frame, panel, true));
}

}  // namespace
