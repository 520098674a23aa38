// The program on a display scaled to 150 % (the display group dpi144: a Wine
// prefix at 144 DPI): it is per-monitor aware, lays its panel out, scales its
// tips (a 48 x 48 icon) and captures pixel-exact.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "framework/display_metrics.h"
#include "framework/rules/dpi_scale.h"
#include "framework/rules/tooltip_layout.h"
#include "panel/rules/button_tips.h"
#include "res/resource.h"
#include "res/window_names.h"
#include "tests/displays/per_monitor_aware.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/backdrop.h"
#include "tests/support/program_fixture.h"
#include "tests/support/panel_driver.h"
#include "tests/support/paths.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/tooltips/tip_driver.h"
#include "tests/tooltips/tip_pixels.h"

namespace {

constexpr int kDpi = 144;
constexpr std::uint32_t kSeed = 17;
// The Capture button's height in the template is 18 dialog units: 25 pixels
// at 96 DPI, 38 at 144 here (the IPA font's dialog units).
constexpr int kLeastScaledButtonHeight = 36;

class At144Dpi : public ProgramFixture {
protected:
    At144Dpi() : ProgramFixture(kSeed) {}

    void SetUp() override {
        ASSERT_EQ(SystemDpi(), kDpi) << "not the 144-DPI prefix of this group";
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ::SetWindowPos(frame, nullptr, 200, 160, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        WaitForScreenToSettle();
    }
};

TEST_F(At144Dpi, TheProcessIsPerMonitorAware) {
    ResourceFigures figures;
    ASSERT_EQ(ReadProbeOnce(frame, figures), "");
    EXPECT_TRUE(IsPerMonitorAware(figures.objects));
}

TEST_F(At144Dpi, ThePanelIsLaidOutAtScaleAndDocked) {
    const RECT f = WindowRectOf(frame);
    const RECT p = WindowRectOf(panel);
    EXPECT_EQ(p.left, f.right);
    EXPECT_EQ(p.top, f.top);
    const RECT client = ClientRectOnScreen(panel);
    std::vector<int> controls(std::begin(kPanelPushButtons), std::end(kPanelPushButtons));
    controls.push_back(IDC_RIGHT_POS);
    for (int id : controls) {
        const RECT control = WindowRectOf(::GetDlgItem(panel, id));
        RECT inside{};
        ::IntersectRect(&inside, &control, &client);
        EXPECT_TRUE(::EqualRect(&inside, &control)) << "control " << id << " outside the panel";
    }
    const RECT capture = WindowRectOf(::GetDlgItem(panel, IDC_CAPTURE));
    EXPECT_GE(capture.bottom - capture.top, kLeastScaledButtonHeight);
}

TEST_F(At144Dpi, TipsShowTheirIconAt48By48InsideScaledMargins) {
    HMODULE programModule =
        ::LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(programModule, nullptr);
    const std::vector<std::uint32_t> icon = ResourceIcon(programModule, IDB_CAPTURE);
    ::FreeLibrary(programModule);
    ASSERT_FALSE(icon.empty());

    ASSERT_NO_FATAL_FAILURE(ActivatePanelAt(panel, EmptySpotOf(panel)));
    RestMouseOn(CentreOf(::GetDlgItem(panel, IDC_CAPTURE)));

    const int side = ScaleToDpi(kTipIconSide, kDpi);
    ASSERT_EQ(side, 48);
    const tooltip_layout::Size margin = tooltip_layout::Margins(true, kDpi);
    HWND tip = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            tip = VisibleTip(program.ProcessId());
            return tip != nullptr &&
                   ScaledIconMismatches(GrabScreen(WindowRectOf(tip)), margin.cx, margin.cy, icon,
                                        side, margin.cx / 2) == 0;
        },
        5000))
        << "no tip with a 48 x 48 icon at (" << margin.cx << ", " << margin.cy << ")";
    const RECT shown = WindowRectOf(tip);
    EXPECT_GE(shown.bottom - shown.top, margin.cy + side + margin.cy);
    // Drawn at 32 x 32 the icon would not match.
    EXPECT_GT(IconMismatches(GrabScreen(shown), margin.cx, margin.cy, icon, margin.cx / 2), 0);
}

TEST_F(At144Dpi, CaptureToClipboardIsPixelExact) {
    const RECT client = ClientRectOnScreen(frame);
    ASSERT_TRUE(GrabToClipboard(panel));
    const ScreenPixels grabbed = ClipboardBitmap();
    ASSERT_EQ(grabbed.width, client.right - client.left);
    ASSERT_EQ(grabbed.height, client.bottom - client.top);
    EXPECT_EQ(MismatchesWithBackdrop(grabbed, client, kSeed), 0);
}

}  // namespace
