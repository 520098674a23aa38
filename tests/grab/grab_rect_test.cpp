// tessarin-grab --rect against the real Tessarin over a backdrop of known
// pixels: where the frame's client area ends up, that the panel docks beside
// it, what the grab holds, and the rectangles the frame cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/monitor_areas.h"
#include "frame/rules/placement.h"
#include "grab/rules/exit_status.h"
#include "res/resource.h"
#include "tests/support/grab_process.h"
#include "tests/grab/placed_program.h"
#include "tests/support/backdrop.h"
#include "tests/support/panel_driver.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen.h"

namespace {

constexpr std::uint32_t kSeed = 73;

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Where the panel goes beside the frame by the program's own rule (no drop
// shadows under Wine: visible bounds are the window rectangles): docked, or
// where its side lies off every monitor, within reach.
::testing::AssertionResult PanelIsDocked(HWND frame, HWND panel) {
    // Both rectangles are read from the live windows after the grab, so the expected position is
    // worked out from where the frame actually ended up, not from the rectangle that was asked
    // for.
    const RECT f = WindowRectOf(frame);
    const RECT p = WindowRectOf(panel);
    const PanelMove expected = ReachablePanelMove({{f.left, f.top, f.right, f.bottom},
                                                   ClientOnScreen(frame),
                                                   MonitorWorkAreas(),
                                                   WorkAreaOf(frame)},
                                                  {p.left, p.top, p.right, p.bottom},
                                                  {p.left, p.top, p.right, p.bottom}, true);
    // Only the panel's top-left corner is compared with the rule's result; a panel of the wrong
    // size at the right origin still passes.
    if (expected.x == p.left && expected.y == p.top) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "panel at " << Text(p) << ", frame at " << Text(f);
}

// The part of the picture that lies on the screen is the backdrop there, and
// the part beyond it is black.
::testing::AssertionResult OnScreenPartIsTheBackdrop(const ScreenPixels& picture,
                                                     const RECT& area) {
    // SM_CXSCREEN and SM_CYSCREEN give the primary display's size, so pixels on any other monitor
    // are expected to be black here. RECT right and bottom are exclusive.
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT visible{};
    // IntersectRect returns zero when the overlap is empty. Every placement case keeps some part
    // on the screen; for the corner case {W-12, H-9, W+388, H+291} the overlap is 12x9 pixels.
    if (!::IntersectRect(&visible, &area, &screen)) {
        return ::testing::AssertionFailure() << "nothing of " << Text(area) << " is on the screen";
    }
    // The picture must have the full requested size, including the part off the screen, so that
    // CountMismatches lines up picture pixels with screen coordinates in `area`.
    if (picture.width != area.right - area.left || picture.height != area.bottom - area.top) {
        return ::testing::AssertionFailure()
               << "picture " << picture.width << "x" << picture.height << " for " << Text(area);
    }
    const int mismatches = CountMismatches(picture, area, [&](int x, int y) {
        // Coordinates here are screen coordinates. For the negative-origin case
        // {-120,-80,280,220}, the visible part is 0,0 - 280,220: the left 120 columns and top 80
        // rows of the 400x300 picture must be 0, and the rest must match the pattern.
        return ::PtInRect(&visible, POINT{x, y}) ? Backdrop::Pattern(kSeed, x, y) : 0u;
    });
    if (mismatches != 0) {
        return ::testing::AssertionFailure()
               << mismatches
               << " pixels are neither the backdrop on the screen nor black beyond it";
    }
    return ::testing::AssertionSuccess();
}

class GrabRect : public ::testing::Test {
protected:
    // The same seed is used by every pixel check in this file, so the expected pixels only match
    // if this backdrop is the one laid under the frame.
    Backdrop backdrop{kSeed};
};

struct PlaceCase {
    const char* name;
    RECT client;  // wanted, on the screen
};

TEST_F(GrabRect, PutsTheClientAreaOnTheRectangleAndGrabsThere) {
    PlacedProgram tessarin(100, 100);
    ASSERT_NE(tessarin.panel, nullptr);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const PlaceCase cases[] = {
        {"on the screen", {300, 200, 700, 500}},
        {"smaller, elsewhere", {520, 90, 760, 250}},
        {"partly off the screen",
         {screenWidth - 250, screenHeight - 150, screenWidth + 150, screenHeight + 150}},
        {"negative origin", {-120, -80, 280, 220}},
        {"a corner on the screen",
         {screenWidth - 12, screenHeight - 9, screenWidth + 388, screenHeight + 291}},
    };
    // All cases run against the same program instance in order, so each grab starts from the
    // previous case's placement rather than from 100,100.
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GrabRun run = RunGrab(RectArgument(c.client));
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_EQ(run.output, GrabbedLine(c.client));
        EXPECT_EQ(run.errors, "");
        const RECT client = ClientRectOnScreen(tessarin.frame);
        // The client area must match the request exactly, even where it reaches past the screen
        // edge or starts at a negative origin.
        EXPECT_TRUE(SameRect(client, c.client)) << Text(client);
        EXPECT_TRUE(PanelIsDocked(tessarin.frame, tessarin.panel));
        // The panel window of the running program owns the clipboard, so the picture is put there
        // by Tessarin itself.
        EXPECT_EQ(::GetClipboardOwner(), tessarin.panel);
        EXPECT_TRUE(OnScreenPartIsTheBackdrop(ClipboardBitmap(), c.client));
    }
}

// A rectangle the frame cannot take, and the reason the refusal gives.
struct RectRefusal {
    const char* name;
    RECT client;
    const char* reason;
};

// Too small, too large and off every monitor, for a frame whose window is
// frameWindow around the client area client.
std::vector<RectRefusal> RefusalsFor(const RECT& frameWindow, const RECT& client) {
    // SM_CXMINTRACK and SM_CXMAXTRACK bound the whole window, not its client area, so the
    // client-size limits depend on the frame's border thickness.
    const int leastWidth = ::GetSystemMetrics(SM_CXMINTRACK);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const int greatestWidth = ::GetSystemMetrics(SM_CXMAXTRACK);
    // The second case takes away the border width so that the window comes out exactly one pixel
    // under the least width. For example, with a least width of 136 and a frame window 16 wider
    // than its client, the client width is 136 - 1 - 16 = 119.
    return {
        {"smaller than the least",
         {50, 50, 50 + leastWidth / 4, 60},
         "smaller than its least size"},
        {"one narrower than the least window",
         {50, 50,
          50 + leastWidth - 1 -
              ((frameWindow.right - frameWindow.left) - (client.right - client.left)),
          300},
         "smaller than its least size"},
        {"larger than the greatest", {0, 0, greatestWidth + 10, 300}, "larger than its greatest"},
        {"far beyond every monitor", {30000, 30000, 30640, 30400}, "lies on no monitor"},
        {"above and left of every monitor", {-3000, -2000, -2360, -1600}, "lies on no monitor"},
        {"just past the right edge",
         {screenWidth, 100, screenWidth + 400, 400},
         "lies on no monitor"},
        {"just below the bottom edge",
         {100, screenHeight, 500, screenHeight + 300},
         "lies on no monitor"},
    };
}

// A failed ASSERT here returns only from this helper, which is why the caller wraps it in
// ASSERT_NO_FATAL_FAILURE to stop the test.
void ExpectRefusedWithItsReason(const GrabRun& run, const RectRefusal& refusal) {
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kRectRefused)) << run.errors;
    EXPECT_EQ(run.output, "");
    // rfind with a start position of 0 can only match at index 0, so this is a prefix check on the
    // error text.
    EXPECT_EQ(run.errors.rfind("tessarin-grab: the frame cannot take the rectangle ", 0), 0u)
        << run.errors;
    EXPECT_TRUE(Contains(run.errors, refusal.reason)) << run.errors;
}

TEST_F(GrabRect, RefusesWhatTheFrameCannotTakeAndChangesNothing) {
    PlacedProgram tessarin(260, 200);
    ASSERT_NE(tessarin.panel, nullptr);
    // Taken once before the loop, so every refusal is compared with the original placement, and a
    // move by any one refusal also fails every later case.
    const RECT frameBefore = WindowRectOf(tessarin.frame);
    const RECT panelBefore = WindowRectOf(tessarin.panel);
    // The marker text is checked once after all refusals, so it shows that no refused run touched
    // the clipboard.
    PutTextOnClipboard(L"untouched");

    for (const RectRefusal& c : RefusalsFor(frameBefore, tessarin.client)) {
        SCOPED_TRACE(c.name);
        const GrabRun run = RunGrab(RectArgument(c.client));
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedWithItsReason(run, c));
        EXPECT_TRUE(SameRect(WindowRectOf(tessarin.frame), frameBefore));
        EXPECT_TRUE(SameRect(WindowRectOf(tessarin.panel), panelBefore));
    }
    EXPECT_EQ(ClipboardText(), L"untouched");
}

TEST_F(GrabRect, WhileAnImageIsHeldOnlyAMoveIsTaken) {
    PlacedProgram tessarin(240, 180);
    ASSERT_NE(tessarin.panel, nullptr);
    // Pressing the capture button puts the program into holding a captured image. The rest of the
    // test depends on that state having been reached.
    ClickPanelButton(tessarin.panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(tessarin.frame, tessarin.panel));
    const RECT frameBefore = WindowRectOf(tessarin.frame);
    const RECT panelBefore = WindowRectOf(tessarin.panel);
    // The size comes from the client rectangle recorded at placement, so `moved` keeps it exactly
    // and `resized` differs only by 20 in width.
    const int width = tessarin.client.right - tessarin.client.left;
    const int height = tessarin.client.bottom - tessarin.client.top;
    PutTextOnClipboard(L"untouched");

    const RECT resized{300, 200, 300 + width + 20, 200 + height};
    const GrabRun refused = RunGrab(RectArgument(resized));
    ASSERT_TRUE(refused.ended) << refused.errors;
    // A change of size is refused with the same exit code as the other refusals, but with a reason
    // naming the held image.
    EXPECT_EQ(refused.exitCode, static_cast<DWORD>(kRectRefused)) << refused.errors;
    EXPECT_TRUE(Contains(refused.errors, "holds a captured image")) << refused.errors;
    EXPECT_EQ(refused.output, "");
    EXPECT_TRUE(SameRect(WindowRectOf(tessarin.frame), frameBefore));
    EXPECT_TRUE(SameRect(WindowRectOf(tessarin.panel), panelBefore));
    EXPECT_EQ(ClipboardText(), L"untouched");

    // The same size elsewhere is a move, which the frame allows while holding.
    const RECT moved{420, 330, 420 + width, 330 + height};
    const GrabRun run = RunGrab(RectArgument(moved));
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_TRUE(SameRect(ClientRectOnScreen(tessarin.frame), moved));
    EXPECT_TRUE(PanelIsDocked(tessarin.frame, tessarin.panel));
    // The grab taken while holding must show what lies beneath the new position, not the image the
    // program holds.
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(moved, kSeed));
    // Still holding: the frame's borders still refuse resizing.
    EXPECT_FALSE(IsLayered(tessarin.frame));
}

}  // namespace
