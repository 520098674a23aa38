// The panel stays within reach where its side lies off every monitor
// (maximised, a frame filling the screen, at the screen's edge), and a held
// frame comes back out of minimised where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "res/resource.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/process_windows.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"

namespace {

constexpr std::uint32_t kSeed = 51;
constexpr std::uint32_t kOtherSeed = 52;

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Work area of the monitor nearest the window. GetMonitorInfoW's result is not checked, so on
// failure an all-zero rectangle comes back.
RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// The edges are inclusive: a rectangle equal to the outer one counts as inside.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return ::IntersectRect(&both, &a, &b) != FALSE;
}

bool RightPosChecked(HWND panel) {
    return ::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Docked means tops level and the panel touching the frame's right edge, or, for the left side,
// the panel's right edge meeting the frame's left.
bool DockedOn(HWND frame, HWND panel, bool rightSide) {
    const RECT f = WindowRectOf(frame);
    const RECT p = WindowRectOf(panel);
    return p.top == f.top && (rightSide ? p.left == f.right : p.right == f.left);
}

// For example, (10, 20, 300, 400) becomes "--rect 10,20,300,400".
std::wstring RectArgument(int x, int y, int width, int height) {
    return L"--rect " + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
           std::to_wstring(width) + L"," + std::to_wstring(height);
}

class PanelReach : public ProgramFixture {
protected:
    PanelReach() : ProgramFixture(kSeed) {}

    // When the client area leaves no room beside it, only the work-area check applies and the
    // panel may lie over the client area.
    void ExpectPanelInReach(bool roomBesideClient) {
        const RECT p = WindowRectOf(panel);
        const RECT work = WorkAreaOf(frame);
        EXPECT_TRUE(Inside(p, work)) << "panel " << Text(p) << " off the work area " << Text(work);
        if (roomBesideClient) {
            EXPECT_FALSE(Overlap(p, ClientRectOnScreen(frame)))
                << "panel " << Text(p) << " over the client area "
                << Text(ClientRectOnScreen(frame));
        }
        // Moving the panel to keep it in reach must not change the Right Pos setting.
        EXPECT_TRUE(RightPosChecked(panel)) << "Right Pos changed";
    }
};

TEST_F(PanelReach, AfterClearAMaximisedFrameKeepsThePanelOnItsMonitorAndDocksAgainRestored) {
    ClickPanelButton(panel, IDC_CLEAR);
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    const RECT before = WindowRectOf(frame);
    ::ShowWindow(frame, SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsZoomed(frame) != FALSE; }, 3000));
    PumpFor(200);
    // A maximised frame leaves no room beside its client area, so the panel only has to lie within
    // the work area.
    ExpectPanelInReach(false);

    ::ShowWindow(frame, SW_RESTORE);
    // Restoring must bring back the exact rectangle from before maximising.
    ASSERT_TRUE(WaitUntil([&] { return SameRect(WindowRectOf(frame), before); }, 3000));
    PumpFor(200);
    EXPECT_TRUE(DockedOn(frame, panel, true)) << "the usual docking did not come back";
}

struct RectCase {
    const char* name;
    // The client area in parts of the screen's width and height (per mille),
    // at most as large as the frame's greatest size allows.
    int x, y, width, height;
    // True when the panel fits beside the client area on the monitor.
    bool roomBesideClient;
    bool dockedLeft;  // the other side is on the monitor
};

// Each row is in per mille of the screen. For example, at_the_right_edge starts 70 percent across
// with 30 percent width, so its right side touches the screen edge and the panel has to dock on
// the left.
const RectCase kRectCases[] = {
    {"fills_the_screen", 0, 0, 1000, 1000, false, false},
    {"at_the_right_edge", 700, 200, 300, 400, true, true},
    {"full_width_band", 0, 200, 1000, 300, true, false},
};

class PanelReachRect : public PanelReach, public ::testing::WithParamInterface<RectCase> {};

TEST_P(PanelReachRect, AfterGrabRectThePanelLiesOnTheMonitor) {
    const RectCase& c = GetParam();
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const RECT window = WindowRectOf(frame);
    const RECT client = ClientRectOnScreen(frame);
    // The largest client width is the largest tracking width minus the non-client width, so the
    // requested client area never exceeds what the frame can reach.
    const int greatestClientWidth = ::GetSystemMetrics(SM_CXMAXTRACK) -
                                    ((window.right - window.left) - (client.right - client.left));
    const int greatestClientHeight = ::GetSystemMetrics(SM_CYMAXTRACK) -
                                     ((window.bottom - window.top) - (client.bottom - client.top));
    // For example, on a 1920-wide screen x = 700 per mille gives 1920 * 700 / 1000 = 1344. Each
    // size is capped by the greatest client size.
    const GrabRun run =
        RunGrab(RectArgument(screenWidth * c.x / 1000, screenHeight * c.y / 1000,
                             std::min(screenWidth * c.width / 1000, greatestClientWidth),
                             std::min(screenHeight * c.height / 1000, greatestClientHeight)));
    // The grab process must end and exit with code 0; its error text is shown if either check
    // fails.
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, 0u) << run.errors;
    PumpFor(200);
    ExpectPanelInReach(c.roomBesideClient);
    if (c.dockedLeft) {
        EXPECT_TRUE(DockedOn(frame, panel, false)) << "not docked on the other side";
    }
    // Back in the middle of the screen, the usual docking.
    ::SetWindowPos(frame, nullptr, 200, 150, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(200);
    EXPECT_TRUE(DockedOn(frame, panel, true));
}

INSTANTIATE_TEST_SUITE_P(Rects, PanelReachRect, ::testing::ValuesIn(kRectCases),
                         [](const ::testing::TestParamInfo<RectCase>& info) {
                             return std::string(info.param.name);
                         });

// How the frame is asked out of minimised.
struct WayOut {
    const char* name;
    void (*ask)(HWND frame);
};

// Five ways out of minimised. Two of them ask to maximise, yet a held frame must come back at its
// rectangle unzoomed.
const WayOut kWaysOut[] = {
    {"ShowWindowMaximize", [](HWND frame) { ::ShowWindow(frame, SW_MAXIMIZE); }},
    {"ShowWindowRestore", [](HWND frame) { ::ShowWindow(frame, SW_RESTORE); }},
    {"ShowWindowShowMaximized", [](HWND frame) { ::ShowWindow(frame, SW_SHOWMAXIMIZED); }},
    {"SystemCommandRestore",
     [](HWND frame) { ::SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0); }},
    {"SystemCommandMaximize",
     [](HWND frame) { ::SendMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }},
};

class HeldOutOfMinimised : public PanelReach, public ::testing::WithParamInterface<WayOut> {};

TEST_P(HeldOutOfMinimised, ComesBackAtItsRectangleHoldingItsPicture) {
    ::SetWindowPos(frame, nullptr, 240, 180, 380, 260, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpFor(100);
    const RECT captured = ClientRectOnScreen(frame);
    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    // Changing the backdrop after the capture means that see-through, had the picture been lost,
    // would show kOtherSeed instead of kSeed.
    backdrop->ChangePattern(kOtherSeed);
    const RECT before = WindowRectOf(frame);

    ::ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(frame) != FALSE; }, 3000));
    GetParam().ask(frame);
    ASSERT_TRUE(WaitUntil([&] { return !::IsIconic(frame); }, 3000));
    PumpFor(200);
    // The same rectangle as before minimising, whichever way was used to bring it back.
    EXPECT_TRUE(SameRect(WindowRectOf(frame), before)) << Text(WindowRectOf(frame));
    EXPECT_FALSE(::IsZoomed(frame));
    EXPECT_FALSE(IsLayered(frame)) << "the picture is no longer held";
    WaitForScreenToSettle();
    EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(captured), captured, kSeed), 0)
        << "the frame does not show its picture";
    EXPECT_TRUE(DockedOn(frame, panel, true));

    // Restored again, it stays.
    ::ShowWindow(frame, SW_RESTORE);
    // Pumps so any late resize would show before the rectangle is compared again.
    PumpFor(200);
    EXPECT_TRUE(SameRect(WindowRectOf(frame), before)) << Text(WindowRectOf(frame));
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldOutOfMinimised, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                             return std::string(info.param.name);
                         });

// Once Clear has dropped the picture, minimise then maximise behaves normally.
TEST_F(PanelReach, AfterClearAMinimisedFrameMaximisesNormally) {
    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    ClickPanelButton(panel, IDC_CLEAR);
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    ::ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(frame) != FALSE; }, 3000));
    ::ShowWindow(frame, SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsZoomed(frame) != FALSE; }, 3000));
    PumpFor(200);
    const RECT work = WorkAreaOf(frame);
    // The window rectangle must cover the whole work area; a maximised window may reach past it on
    // each side.
    EXPECT_TRUE(Inside(work, WindowRectOf(frame))) << "not maximised over the work area";
    ExpectPanelInReach(false);
}

}  // namespace
