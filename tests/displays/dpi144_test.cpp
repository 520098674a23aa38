// The program on a display scaled to 150 % (the display group dpi144: a Wine
// prefix at 144 DPI): it is per-monitor aware, lays its panel out, scales its
// tips (a 48 x 48 icon), captures pixel-exact, and its files claim 96 DPI.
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
#include "grab/rules/exit_status.h"
#include "tests/save/dialog_driving.h"
#include "tests/save/image_files.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/backdrop.h"
#include "tests/support/grab_process.h"
#include "tests/support/program_fixture.h"
#include "tests/support/panel_driver.h"
#include "tests/support/paths.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/tooltips/tip_driver.h"
#include "tests/tooltips/tip_pixels.h"

namespace {

// The system DPI that SetUp demands; 144 is 150 % of 96, so everything scaled by the program
// should come out half again as large.
constexpr int kDpi = 144;
// Seed of the backdrop pattern, given to the fixture and used again when the capture test checks
// the clipboard bitmap against that pattern.
constexpr std::uint32_t kSeed = 17;
// The Capture button's height in the template is 18 dialog units: 25 pixels
// at 96 DPI, 38 at 144 here (the IPA font's dialog units).
constexpr int kLeastScaledButtonHeight = 36;

class At144Dpi : public ProgramFixture {
protected:
    At144Dpi() : ProgramFixture(kSeed) {}

    void SetUp() override {
        // Checked before the base SetUp, so a run on the wrong prefix stops here without starting
        // the program.
        ASSERT_EQ(SystemDpi(), kDpi) << "not the 144-DPI prefix of this group";
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ::SetWindowPos(frame, nullptr, 200, 160, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        WaitForScreenToSettle();
    }
};

// An empty string from ReadProbeOnce means the probe answered; only then are the three awareness
// figures checked.
TEST_F(At144Dpi, TheProcessIsPerMonitorAware) {
    ResourceFigures figures;
    ASSERT_EQ(ReadProbeOnce(frame, figures), "");
    EXPECT_TRUE(IsPerMonitorAware(figures.objects));
}

// Docked means the panel's left edge meets the frame's right edge at the same top.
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
    // A bound of 36 accepts the expected 38 with some rounding room, while an unscaled button of
    // 25 fails.
    EXPECT_GE(capture.bottom - capture.top, kLeastScaledButtonHeight);
}

TEST_F(At144Dpi, TipsShowTheirIconAt48By48InsideScaledMargins) {
    // Loaded as a data file to read the icon resource; the module is freed once the pixels are
    // copied into the vector.
    HMODULE programModule =
        ::LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(programModule, nullptr);
    const std::vector<std::uint32_t> icon = ResourceIcon(programModule, IDB_CAPTURE);
    ::FreeLibrary(programModule);
    ASSERT_FALSE(icon.empty());

    ASSERT_NO_FATAL_FAILURE(ActivatePanelAt(panel, EmptySpotOf(panel)));
    RestMouseOn(CentreOf(::GetDlgItem(panel, IDC_CAPTURE)));

    const int side = ScaleToDpi(kTipIconSide, kDpi);
    // Pins the scaled side, so the pixel checks below and the height bound use 48.
    ASSERT_EQ(side, 48);
    const tooltip_layout::Size margin = tooltip_layout::Margins(true, kDpi);
    HWND tip = nullptr;
    // Polls for up to 5 s until a visible tip of the program shows the icon at the margin offset,
    // scaled to side, with no mismatches.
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
    // The tip must be tall enough for a margin above the icon, the icon, and a margin below.
    EXPECT_GE(shown.bottom - shown.top, margin.cy + side + margin.cy);
    // Drawn at 32 x 32 the icon would not match.
    EXPECT_GT(IconMismatches(GrabScreen(shown), margin.cx, margin.cy, icon, margin.cx / 2), 0);
}

TEST_F(At144Dpi, CaptureToClipboardIsPixelExact) {
    const RECT client = ClientRectOnScreen(frame);
    ASSERT_TRUE(GrabToClipboard(panel));
    const ScreenPixels grabbed = ClipboardBitmap();
    // The bitmap must have the client area's exact size and match the backdrop pixel for pixel, so
    // the capture is neither scaled nor shifted at 150 %.
    ASSERT_EQ(grabbed.width, client.right - client.left);
    ASSERT_EQ(grabbed.height, client.bottom - client.top);
    EXPECT_EQ(MismatchesWithBackdrop(grabbed, client, kSeed), 0);
}

// One picture pixel per screen pixel at 100 %, whatever this display says:
// 96 DPI is 3780 pixels a metre. Written by Save and by tessarin-grab --output.
struct ClaimCase {
    const char* name;
    int typeIndex;  // in the Save dialog's type list
    const wchar_t* fileName;
    // Expected text from ClaimedResolution; 3780 per metre and 96 per inch both mean 96 DPI.
    const char* claim;
};

const ClaimCase kClaimCases[] = {
    {"bmp", 0, L"shot.bmp", "BMP 3780x3780 per metre"},
    {"jpg", 2, L"shot.jpg", "JPEG 96x96 per inch"},
    {"png", 3, L"shot.png", "PNG 3780x3780 per metre"},
};

TEST_F(At144Dpi, SavedFilesClaim96DpiFromSaveAndFromTheGrabCommand) {
    // Capture first, so Save has a held image to write.
    ClickPanelButton(panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(frame, panel));
    TempFolder folder;
    for (const ClaimCase& given : kClaimCases) {
        SCOPED_TRACE(given.name);
        const std::wstring saved = folder / (std::wstring(L"saved-") + given.fileName);
        ASSERT_TRUE(SaveThroughTheDialog(program.ProcessId(), panel, given.typeIndex, saved));
        ::SendMessageTimeoutW(panel, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
        EXPECT_EQ(ClaimedResolution(saved), given.claim);

        const std::wstring grabbed = folder / (std::wstring(L"grabbed-") + given.fileName);
        // The path is quoted so spaces in the temporary folder survive the command line.
        const GrabRun run = RunGrab(L"--output \"" + grabbed + L"\"");
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_EQ(ClaimedResolution(grabbed), given.claim);
    }
}

}  // namespace
