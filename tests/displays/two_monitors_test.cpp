// The program on two monitors (the display group two-monitors: Xorg's dummy
// driver with a 1280x800 primary and a 1024x768 monitor on its left, at
// negative coordinates): grabs across the seam and left of the primary are
// pixel-exact, the panel docks across the seam, a tip near a monitor's edge
// stays on the pointer's monitor, areas beyond every monitor come out black,
// tessarin-grab refuses a --rect that meets no monitor, its --over-window
// finds a window left of the primary, and the panel stays on a monitor at the
// outer edge of each.
#include <gtest/gtest.h>

#include <vector>

#include "grab/rules/exit_status.h"
#include "res/resource.h"
#include "tests/support/backdrop.h"
#include "tests/support/grab_process.h"
#include "tests/support/program_fixture.h"
#include "tests/support/panel_driver.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/test_window.h"
#include "tests/tooltips/tip_driver.h"

namespace {

constexpr std::uint32_t kSeed = 23;
constexpr RECT kPrimary{0, 0, 1280, 800};
constexpr RECT kLeft{-1024, 0, 0, 768};

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM list) {
    reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
    return TRUE;
}

std::vector<RECT> Monitors() {
    std::vector<RECT> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool OnSomeMonitor(int x, int y) {
    const POINT point{x, y};
    return ::PtInRect(&kPrimary, point) || ::PtInRect(&kLeft, point);
}

// The backdrop's pixel where a monitor shows it, black beyond every monitor.
std::uint32_t Expected(int x, int y) {
    return OnSomeMonitor(x, y) ? Backdrop::Pattern(kSeed, x, y) : 0;
}

class TwoMonitors : public ProgramFixture {
protected:
    TwoMonitors() : ProgramFixture(kSeed, Backdrop::Cover::AllMonitors) {}

    void SetUp() override {
        const std::vector<RECT> monitors = Monitors();
        ASSERT_EQ(monitors.size(), 2u) << "not the two monitors of this group";
        bool leftSeen = false;
        for (const RECT& m : monitors) leftSeen = leftSeen || ::EqualRect(&m, &kLeft);
        ASSERT_TRUE(leftSeen) << "no monitor at (-1024, 0, 0, 768)";
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
    }

    // Puts the frame's client area at the rectangle (the frame keeps its
    // borders around it).
    RECT PlaceClientArea(const RECT& wanted) {
        const RECT window = WindowRectOf(frame);
        const RECT client = ClientRectOnScreen(frame);
        ::SetWindowPos(frame, nullptr, wanted.left - (client.left - window.left),
                       wanted.top - (client.top - window.top),
                       (wanted.right - wanted.left) + (window.right - window.left) -
                           (client.right - client.left),
                       (wanted.bottom - wanted.top) + (window.bottom - window.top) -
                           (client.bottom - client.top),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        WaitForScreenToSettle();
        return ClientRectOnScreen(frame);
    }

    // Capture to clipboard; mismatches against what the monitors show.
    int GrabMismatches(const RECT& client) {
        if (!GrabToClipboard(panel)) {
            ADD_FAILURE() << "no grab reached the clipboard";
            return -1;
        }
        const ScreenPixels grabbed = ClipboardBitmap();
        if (grabbed.width != client.right - client.left ||
            grabbed.height != client.bottom - client.top) {
            ADD_FAILURE() << "grabbed " << grabbed.width << "x" << grabbed.height;
            return -1;
        }
        return CountMismatches(grabbed, client, &Expected);
    }
};

TEST_F(TwoMonitors, AGrabAcrossTheSeamIsPixelExact) {
    const RECT client = PlaceClientArea(RECT{-200, 150, 220, 450});
    ASSERT_LT(client.left, 0);
    ASSERT_GT(client.right, 0);
    EXPECT_EQ(GrabMismatches(client), 0);
}

TEST_F(TwoMonitors, AGrabOnTheMonitorLeftOfThePrimaryIsPixelExact) {
    const RECT client = PlaceClientArea(RECT{-900, 100, -500, 400});
    EXPECT_EQ(GrabMismatches(client), 0);

    // Captured and held, the frame shows the same picture.
    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    EXPECT_EQ(CountMismatches(GrabScreen(client), client, &Expected), 0);
}

// tessarin-grab --over-window finds a window on the monitor at negative
// coordinates and lays the frame exactly over its client area.
TEST_F(TwoMonitors, OverAWindowOnTheLeftMonitorTheFrameTakesItsClientArea) {
    constexpr std::uint32_t kWindowSeed = 77;
    const TestWindow target(L"On the left monitor", {-900, 120, -900 + 400, 120 + 280},
                            kWindowSeed);
    ASSERT_NE(target.Window(), nullptr);
    const RECT client = ClientRectOnScreen(target.Window());
    ASSERT_LT(client.right, 0);
    const HWND foreground = ::GetForegroundWindow();

    const GrabRun run = RunGrab(L"--over-window \"On the left monitor\"");
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(SameRect(ClientRectOnScreen(frame), client));
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), client, kWindowSeed), 0);
    EXPECT_EQ(::GetForegroundWindow(), foreground);
}

TEST_F(TwoMonitors, AreasBeyondEveryMonitorComeOutBlack) {
    // The bottom of the left monitor is 768; the virtual screen goes on to 800.
    const RECT client = PlaceClientArea(RECT{-600, 700, -300, 790});
    ASSERT_GT(client.bottom, kLeft.bottom);
    EXPECT_EQ(GrabMismatches(client), 0);
}

// tessarin-grab --rect: a rectangle within the screens' bounding box but in
// the gap below the left monitor meets no monitor and is refused, nothing
// changed; one that reaches into the gap from the monitor is taken as before.
TEST_F(TwoMonitors, ARectInTheGapBesideTheMonitorsIsRefusedOnePartlyOnOneIsTaken) {
    const RECT frameBefore = WindowRectOf(frame);
    PutTextOnClipboard(L"untouched");
    const GrabRun refused = RunGrab(L"--rect -600,775,300,20");
    ASSERT_TRUE(refused.ended);
    EXPECT_EQ(refused.exitCode, static_cast<DWORD>(kRectRefused)) << refused.errors;
    EXPECT_NE(refused.errors.find("lies on no monitor"), std::string::npos) << refused.errors;
    EXPECT_TRUE(SameRect(WindowRectOf(frame), frameBefore));
    EXPECT_EQ(ClipboardText(), L"untouched");

    const RECT partly{-600, 700, -300, 790};
    const GrabRun taken = RunGrab(L"--rect -600,700,300,90");
    ASSERT_TRUE(taken.ended);
    EXPECT_EQ(taken.exitCode, static_cast<DWORD>(kGrabbed)) << taken.errors;
    EXPECT_TRUE(SameRect(ClientRectOnScreen(frame), partly));
    EXPECT_EQ(CountMismatches(ClipboardBitmap(), partly, &Expected), 0);
}

TEST_F(TwoMonitors, ThePanelDocksAcrossTheSeam) {
    PlaceClientArea(RECT{-380, 200, -40, 420});
    const RECT f = WindowRectOf(frame);
    const RECT p = WindowRectOf(panel);
    ASSERT_LT(p.left, 0);
    ASSERT_GT(p.right, 0) << "the panel does not cross the seam";
    EXPECT_EQ(p.left, f.right);
    EXPECT_EQ(p.top, f.top);

    // And left of a frame on the primary, reaching onto the left monitor.
    ::SendMessageTimeoutW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG,
                          5000, nullptr);
    PlaceClientArea(RECT{30, 200, 400, 420});
    const RECT f2 = WindowRectOf(frame);
    const RECT p2 = WindowRectOf(panel);
    EXPECT_EQ(p2.right, f2.left);
    EXPECT_EQ(p2.top, f2.top);
    EXPECT_LT(p2.left, 0);
}

bool WhollyOnOneMonitor(const RECT& r) {
    for (const RECT& m : {kPrimary, kLeft}) {
        if (r.left >= m.left && r.top >= m.top && r.right <= m.right && r.bottom <= m.bottom) {
            return true;
        }
    }
    return false;
}

// At the outer edge of each monitor, where Right Pos's side lies off both,
// and maximised on each: the panel lies wholly on a monitor, beside the
// client area where there is room, and Right Pos keeps its check.
TEST_F(TwoMonitors, ThePanelStaysOnAMonitorAtTheOuterEdgeOfEach) {
    HWND rightPos = ::GetDlgItem(panel, IDC_RIGHT_POS);
    auto setRightPos = [&](bool checked) {
        const bool now = ::SendMessageW(rightPos, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (now != checked) {
            ::SendMessageTimeoutW(rightPos, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
        }
    };
    struct EdgeCase {
        const char* name;
        RECT client;
        bool rightPos;
        bool maximise;
    };
    const EdgeCase cases[] = {
        {"left monitor, outer edge", {-1020, 200, -700, 420}, false, false},
        {"primary, outer edge", {960, 200, 1276, 420}, true, false},
        {"left monitor, maximised", {-900, 200, -500, 420}, false, true},
        {"primary, maximised", {300, 200, 700, 420}, true, true},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        setRightPos(c.rightPos);
        PlaceClientArea(c.client);
        if (c.maximise) {
            ::ShowWindow(frame, SW_MAXIMIZE);
            ASSERT_TRUE(WaitUntil([&] { return ::IsZoomed(frame) != FALSE; }, 3000));
        }
        PumpFor(200);
        const RECT p = WindowRectOf(panel);
        const RECT client = ClientRectOnScreen(frame);
        RECT overlap{};
        EXPECT_TRUE(WhollyOnOneMonitor(p)) << p.left << "," << p.top;
        EXPECT_FALSE(::IntersectRect(&overlap, &p, &client)) << "over the client area";
        EXPECT_EQ(::SendMessageW(rightPos, BM_GETCHECK, 0, 0) == BST_CHECKED, c.rightPos);
        if (c.maximise) {
            ::ShowWindow(frame, SW_RESTORE);
            ASSERT_TRUE(WaitUntil([&] { return !::IsZoomed(frame); }, 3000));
        }
    }
}

TEST_F(TwoMonitors, ATipNearAMonitorsEdgeStaysOnThePointersMonitor) {
    // The panel's right edge a few pixels left of the seam: a tip below a
    // button would reach onto the primary monitor unless kept on its own.
    const RECT client = PlaceClientArea(RECT{-700, 200, -400, 420});
    const int shift = -4 - WindowRectOf(panel).right;
    PlaceClientArea(RECT{client.left + shift, 200, client.right + shift, 420});
    ASSERT_EQ(WindowRectOf(panel).right, -4);

    ASSERT_NO_FATAL_FAILURE(ActivatePanelAt(panel, EmptySpotOf(panel)));
    RestMouseOn(CentreOf(::GetDlgItem(panel, IDC_CAPTURE)));
    HWND tip = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (tip = VisibleTip(program.ProcessId())) != nullptr; }, 5000));
    const RECT shown = WindowRectOf(tip);
    const RECT work = WorkAreaAt(CentreOf(::GetDlgItem(panel, IDC_CAPTURE)));
    EXPECT_LE(shown.right, work.right) << "the tip reaches past the pointer's monitor";
    EXPECT_GE(shown.left, work.left);
    EXPECT_LE(shown.right, 0);
}

}  // namespace
