// The text and arithmetic rules that need no window.
#include <gtest/gtest.h>

#include <vector>

#include "app/rules/debug_switch.h"
#include "capture/rules/dpi_awareness_rule.h"
#include "frame/rules/icon_position.h"
#include "frame/rules/key_colour.h"
#include "framework/rules/app_name.h"
#include "framework/rules/background_layout.h"
#include "framework/rules/dpi_scale.h"
#include "framework/rules/retry_delay.h"
#include "framework/rules/tooltip_layout.h"
#include "panel/rules/grab_showing.h"

namespace {

TEST(RetryDelay, DoublesUpToTheLongestAndEndsExactlyAtTheBudget) {
    struct Case {
        std::uint32_t failedTries, waitedMs, budgetMs, delayMs;
    };
    const Case cases[] = {
        {1, 0, 1000, 10},    {2, 10, 1000, 20},   {3, 30, 1000, 40},   {4, 70, 1000, 80},
        {5, 150, 1000, 160}, {6, 310, 1000, 200}, {7, 510, 1000, 200}, {60, 510, 1000, 200},
        {9, 910, 1000, 90},  {9, 999, 1000, 1},   {9, 1000, 1000, 0},  {9, 5000, 1000, 0},
        {1, 0, 0, 0},        {0, 0, 1000, 0},     {1, 0, 5, 5},        {0xFFFFFFFF, 0, 1000, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextRetryDelayMs(c.failedTries, c.waitedMs, c.budgetMs), c.delayMs)
            << c.failedTries << " tries, " << c.waitedMs << " of " << c.budgetMs << " ms";
    }
    // Tries taken straight after one another use the budget up in a few steps
    // and never overshoot it.
    std::uint32_t waited = 0;
    std::uint32_t tries = 1;
    for (; std::uint32_t delay = NextRetryDelayMs(tries, waited, 1000); ++tries) waited += delay;
    EXPECT_EQ(waited, 1000u);
    EXPECT_EQ(tries, 10u);
}

TEST(DebugSwitchRule, OnlyTheWholeExactSwitchCounts) {
    struct Case {
        const wchar_t* argument;
        bool isSwitch;
    };
    const Case cases[] = {
        {L"-K582", true},   {L"-k582", false},  {L"/K582", false},  {L"-K5821", false},
        {L"K582", false},   {L"--K582", false}, {L"-K58", false},   {L" -K582", false},
        {L"-K582 ", false}, {L"", false},       {L"-Ｋ582", false}, {L"\"-K582\"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDebugSwitch(c.argument), c.isSwitch) << c.argument;
}

TEST(MinimisedIcon, IsCentredWithDivisionsTruncatingTowardZero) {
    struct Case {
        int clientWidth, clientHeight, iconWidth, iconHeight, x, y;
    };
    const Case cases[] = {
        {100, 50, 32, 32, 34, 9},  // (100-32+1)/2 = 34, (50-32+1)/2 = 9
        {20, 50, 32, 32, -5, 9},   // (20-32+1)/2 = -11/2 = -5, not -6
        {32, 32, 32, 32, 0, 0},   {33, 31, 32, 32, 1, 0},
        {0, 0, 32, 32, -15, -15}, {160, 120, 48, 48, 56, 36},
    };
    for (const Case& c : cases) {
        const IconOrigin at =
            CentredIconOrigin(c.clientWidth, c.clientHeight, c.iconWidth, c.iconHeight);
        EXPECT_EQ(at.x, c.x) << c.clientWidth << "x" << c.clientHeight;
        EXPECT_EQ(at.y, c.y) << c.clientWidth << "x" << c.clientHeight;
    }
}

TEST(ApplicationName, IsTheFileNameWithoutFoldersAndLastExtension) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"C:\\Program Files\\Tessarin\\Tessarin.exe", L"Tessarin"},
        {L"Z:\\a.b\\tool", L"tool"},
        {L"Z:/work/build/x.y.exe", L"x.y"},
        {L"Tessarin.exe", L"Tessarin"},
        {L"C:.hidden", L".hidden"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(AppNameFromPath(c.path), c.name) << c.path;
}

TEST(BackgroundPicture, PlacementsPerAnchor) {
    const Extent area{100, 50};
    const Extent picture{40, 30};
    auto at = [&](PictureAnchor anchor) { return PicturePlacements(anchor, area, picture); };

    ASSERT_EQ(at(PictureAnchor::TopLeft).size(), 1u);
    EXPECT_EQ(at(PictureAnchor::TopLeft)[0].x, 0);
    EXPECT_EQ(at(PictureAnchor::BottomRight)[0].x, 60);
    EXPECT_EQ(at(PictureAnchor::BottomRight)[0].y, 20);
    EXPECT_EQ(at(PictureAnchor::TopRight)[0].y, 0);
    EXPECT_EQ(at(PictureAnchor::BottomLeft)[0].x, 0);

    const auto tiles = at(PictureAnchor::Tiled);
    ASSERT_EQ(tiles.size(), 6u);  // 3 across (0, 40, 80) by 2 down (0, 30)
    EXPECT_EQ(tiles.back().x, 80);
    EXPECT_EQ(tiles.back().y, 30);

    EXPECT_TRUE(PicturePlacements(PictureAnchor::Tiled, area, {0, 30}).empty());
    EXPECT_TRUE(PicturePlacements(PictureAnchor::TopLeft, {0, 0}, picture).empty());
    // A picture larger than the area still has its corner place (and is clipped).
    EXPECT_EQ(PicturePlacements(PictureAnchor::BottomRight, {10, 10}, picture)[0].x, -30);
}

TEST(DpiAwarenessRule, TriesTheBestCallTheSystemOffersFirst) {
    using Call = DpiAwarenessCall;
    struct Case {
        DpiAwarenessOffer offer;  // process context, shcore, SetProcessDPIAware, thread context
        std::vector<Call> calls;
    };
    const Case cases[] = {
        // Windows 10 1703 and later (and Wine 8): version 2, by process or
        // (with the awareness fixed by the manifest) by thread.
        {{true, true, true, true},
         {Call::PerMonitorV2Process, Call::PerMonitorV2Thread, Call::PerMonitorProcess,
          Call::SystemProcess}},
        {{true, false, true, true},
         {Call::PerMonitorV2Process, Call::PerMonitorV2Thread, Call::SystemProcess}},
        // Windows 10 1607: a thread context, shcore.
        {{false, true, true, true},
         {Call::PerMonitorV2Thread, Call::PerMonitorProcess, Call::SystemProcess}},
        // Windows 8.1: per-monitor through shcore.dll.
        {{false, true, true, false}, {Call::PerMonitorProcess, Call::SystemProcess}},
        // Vista, 7, 8: system awareness.
        {{false, false, true, false}, {Call::SystemProcess}},
        // XP: nothing to call.
        {{false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DpiAwarenessCalls(c.offer), c.calls)
            << c.offer.processContext << c.offer.shcoreAwareness << c.offer.processDpiAware
            << c.offer.threadContext;
    }
}

// A COLORREF as the display stores it at 16 (5-6-5) or 15 (5-5-5) bits per
// pixel and reads back, each channel widened by repeating its top bits.
std::uint32_t ReducedTo(std::uint32_t colour, int bitsPerPixel) {
    auto channel = [](std::uint32_t value, int bits) {
        const std::uint32_t kept = value >> (8 - bits);
        return (kept << (8 - bits)) | (kept >> (2 * bits - 8));
    };
    if (bitsPerPixel >= 24) return colour;
    const int greenBits = bitsPerPixel == 16 ? 6 : 5;
    return channel(colour & 0xFF, 5) | (channel((colour >> 8) & 0xFF, greenBits) << 8) |
           (channel((colour >> 16) & 0xFF, 5) << 16);
}

TEST(KeyColourRule, KeepsRgb100AtTrueColourAndAUniqueKeyBelow) {
    struct Case {
        int bitsPerPixel;
        std::uint32_t key;
    };
    const Case cases[] = {
        {32, 0x000001}, {24, 0x000001}, {16, 0xFF00FF}, {15, 0xFF00FF},
        {8, 0xFF00FF},  {4, 0xFF00FF},  {1, 0xFF00FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyColourForDepth(c.bitsPerPixel), c.key) << c.bitsPerPixel;

    // What the frame draws: caption text and glyphs (black, white), the
    // system's greys and caption blues, the icon's outline.
    const std::uint32_t drawn[] = {0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0xF0F0F0, 0xA0A0A0,
                                   0x404040, 0xD1B499, 0x800000, 0xDBCDBF, 0x000080, 0x010101};
    for (int depth : {32, 24, 16, 15}) {
        const std::uint32_t key = ReducedTo(KeyColourForDepth(depth), depth);
        EXPECT_EQ(key, KeyColourForDepth(depth)) << "the key survives " << depth << " bits";
        for (std::uint32_t colour : drawn) {
            if (depth >= 24 && colour != 0x000001) {
                EXPECT_NE(key, colour) << depth;
            }
            EXPECT_NE(key, ReducedTo(colour, depth)) << std::hex << colour << " at " << depth;
        }
    }
    // The fault the rule mends: the true-colour key reduces to black.
    EXPECT_EQ(ReducedTo(kTrueColourKey, 16), 0x000000u);
}

TEST(GrabShowingRule, ShowsFromTheBottomUpAndActivatesOnlyTheWindowThatHadTheForeground) {
    using S = ShowAgain;
    struct Case {
        std::vector<bool> hadForeground;  // the hidden windows, top of the z order first
        std::vector<ShowStep> steps;
    };
    const Case cases[] = {
        // Capture clicked on the panel (above its frame): the panel ends active, as ever.
        {{true, false}, {{1, S::Quietly}, {0, S::Activating}}},
        // Sent from another program while the user works there: nothing activated.
        {{false, false}, {{1, S::Quietly}, {0, S::Quietly}}},
        // A message box over the panel and the frame had it: it gets it back, shown last.
        {{true, false, false}, {{2, S::Quietly}, {1, S::Quietly}, {0, S::Activating}}},
        // The frame, beneath a tooltip and the panel, had it.
        {{false, false, true}, {{1, S::Quietly}, {0, S::Quietly}, {2, S::Activating}}},
        // Two claims (cannot happen, but one window only is activated): the topmost.
        {{false, true, true}, {{2, S::Quietly}, {0, S::Quietly}, {1, S::Activating}}},
        // Nothing was visible: nothing shown.
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<ShowStep> got = ShowingAfterGrab(c.hadForeground);
        ASSERT_EQ(got.size(), c.steps.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].window, c.steps[i].window) << i;
            EXPECT_EQ(got[i].how, c.steps[i].how) << i;
        }
    }
}

TEST(DpiScaling, RoundsToTheNearestPixelAsMulDivDoes) {
    struct Case {
        int length, dpi, scaled;
    };
    const Case cases[] = {
        {32, 96, 32},  {32, 144, 48},
        {32, 120, 40}, {6, 120, 8},
        {4, 120, 5},   {2, 144, 3},
        {1, 120, 1},   {3, 112, 4},
        {0, 144, 0},   {-6, 120, -8},
        {32, 192, 64}, {4, 72, 3},
        {3, 80, 3},    {1 << 24, 192, 1 << 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleToDpi(c.length, c.dpi), c.scaled) << c.length << " at " << c.dpi;
    }
    EXPECT_EQ(tooltip_layout::Margins(true, 144), (tooltip_layout::Size{9, 6}));
    EXPECT_EQ(tooltip_layout::Margins(false, 144), (tooltip_layout::Size{6, 3}));
    EXPECT_EQ(tooltip_layout::CornerDiameter(144), 6);
    EXPECT_EQ(tooltip_layout::CornerDiameter(96), 4);
}

}  // namespace
