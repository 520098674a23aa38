// Docking arithmetic of the panel beside the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/rules/placement.h"

namespace {

struct DockCase {
    const char* name;
    ScreenRect frameVisible;
    ScreenRect panelVisible;
    ScreenRect panelWindow;
    PanelMove right;  // where the panel window goes with the right-side flag set
    PanelMove left;   // and with it clear
};

// Frame visible bounds (100, 100, 500, 400); panel window (0, 0, 95, 190).
const DockCase kCases[] = {
    {"shadow_left_right_bottom",
     {100, 100, 500, 400},
     {7, 0, 88, 183},
     {0, 0, 95, 190},
     {493, 100, 95, 190},
     {12, 100, 95, 190}},
    {"even_inset",
     {100, 100, 500, 400},
     {4, 4, 91, 186},
     {0, 0, 95, 190},
     {496, 96, 95, 190},
     {9, 96, 95, 190}},
    {"no_window_manager",
     {100, 100, 500, 400},
     {0, 0, 95, 190},
     {0, 0, 95, 190},
     {500, 100, 95, 190},
     {5, 100, 95, 190}},
    // The frame's own insets do not matter: only its visible bounds do.
    {"panel_elsewhere_on_screen",
     {-300, 50, -10, 260},
     {1007, 803, 1088, 986},
     {1000, 800, 1095, 990},
     {-17, 47, 95, 190},
     {-388, 47, 95, 190}},
};

class Docking : public ::testing::TestWithParam<DockCase> {};

TEST_P(Docking, VisibleEdgesMeetAndTopsAreLevel) {
    const DockCase& c = GetParam();
    for (bool rightSide : {true, false}) {
        const PanelMove move =
            DockedPanelMove(c.frameVisible, c.panelVisible, c.panelWindow, rightSide);
        const PanelMove& expected = rightSide ? c.right : c.left;
        EXPECT_EQ(move.x, expected.x) << (rightSide ? "right" : "left");
        EXPECT_EQ(move.y, expected.y) << (rightSide ? "right" : "left");
        EXPECT_EQ(move.width, c.panelWindow.right - c.panelWindow.left);
        EXPECT_EQ(move.height, c.panelWindow.bottom - c.panelWindow.top);

        // Moved there, the panel's visible bounds shift with its window.
        const int dx = move.x - c.panelWindow.left;
        const int dy = move.y - c.panelWindow.top;
        EXPECT_EQ(c.panelVisible.top + dy, c.frameVisible.top);
        if (rightSide) {
            EXPECT_EQ(c.panelVisible.left + dx, c.frameVisible.right);
        } else {
            EXPECT_EQ(c.panelVisible.right + dx, c.frameVisible.left);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Docking, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DockCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Docking, ExtremeCoordinatesWrapLikeThirtyTwoBitIntegers) {
    const ScreenRect huge{2147483000, 0, 2147483600, 100};
    const PanelMove move = DockedPanelMove(huge, {0, 0, 95, 190}, {0, 0, 95, 190}, true);
    EXPECT_EQ(move.x, 2147483600);
    const PanelMove wrapped =
        DockedPanelMove({0, 0, 2147483647, 10}, {-10, 0, 85, 190}, {0, 0, 95, 190}, true);
    EXPECT_EQ(wrapped.x, static_cast<std::int32_t>(0x80000009u));
}

}  // namespace

namespace {

// One 1280 x 1024 monitor; a second one, 1024 x 768, left of it in some cases.
constexpr ScreenRect kPrimary{0, 0, 1280, 1024};
constexpr ScreenRect kLeftMonitor{-1024, 0, 0, 768};
// The panel window (0, 0, 95, 190) with drawn bounds 7 px inside at the
// sides and the bottom.
constexpr ScreenRect kPanelVisible{7, 0, 88, 183};
constexpr ScreenRect kPanelWindow{0, 0, 95, 190};

// True when the monitors together cover the whole rectangle.
bool WhollyOnMonitors(const ScreenRect& r, const std::vector<ScreenRect>& monitors) {
    std::int64_t covered = 0;
    for (const ScreenRect& m : monitors) {
        const std::int64_t w = std::int64_t{std::min(r.right, m.right)} - std::max(r.left, m.left);
        const std::int64_t h = std::int64_t{std::min(r.bottom, m.bottom)} - std::max(r.top, m.top);
        if (w > 0 && h > 0) covered += w * h;
    }
    return covered == (std::int64_t{r.right} - r.left) * (std::int64_t{r.bottom} - r.top);
}

struct ReachCase {
    const char* name;
    ScreenRect frameVisible;
    ScreenRect frameClient;
    std::vector<ScreenRect> monitors;
    ScreenRect frameMonitor;
    bool rightSide;
    ScreenPoint expected;  // where the panel window goes
};

const ReachCase kReachCases[] = {
    // Room on the chosen side: docked there as always.
    {"room_right",
     {100, 100, 500, 400},
     {108, 131, 492, 392},
     {kPrimary},
     kPrimary,
     true,
     {493, 100}},
    {"room_left",
     {100, 100, 500, 400},
     {108, 131, 492, 392},
     {kPrimary},
     kPrimary,
     false,
     {12, 100}},
    // Docked across the boundary of two monitors: both together hold it.
    {"across_two_monitors",
     {-400, 100, -40, 400},
     {-392, 131, -48, 392},
     {kPrimary, kLeftMonitor},
     kLeftMonitor,
     true,
     {-47, 100}},
    // The chosen side off the monitor: the other side.
    {"right_off_goes_left",
     {1000, 100, 1280, 400},
     {1008, 131, 1272, 392},
     {kPrimary},
     kPrimary,
     true,
     {912, 100}},
    {"left_off_goes_right",
     {0, 100, 300, 400},
     {8, 131, 292, 392},
     {kPrimary},
     kPrimary,
     false,
     {293, 100}},
    // A maximised frame's borders reach past the monitor: the other side is
    // pulled down onto the other monitor.
    {"maximised_docks_onto_the_other_monitor",
     {-4, -4, 1284, 1028},
     {0, 19, 1280, 1024},
     {kPrimary, kLeftMonitor},
     kPrimary,
     true,
     {-92, 0}},
    // Neither side: the nearest place outside the frame, here below it.
    {"full_width_goes_below",
     {0, 100, 1280, 400},
     {8, 131, 1272, 392},
     {kPrimary},
     kPrimary,
     true,
     {1192, 400}},
    {"full_width_low_goes_above",
     {0, 800, 1280, 1000},
     {8, 831, 1272, 992},
     {kPrimary},
     kPrimary,
     false,
     {-7, 617}},
    // Maximised: no room outside the frame, nor beside the client area below
    // the caption: at the monitor's edge over the client area's edge.
    {"maximised_right",
     {0, 0, 1280, 1024},
     {0, 23, 1280, 1024},
     {kPrimary},
     kPrimary,
     true,
     {1192, 23}},
    {"maximised_left",
     {0, 0, 1280, 1024},
     {0, 23, 1280, 1024},
     {kPrimary},
     kPrimary,
     false,
     {-7, 23}},
    // A client area filling the screen, the frame's edges beyond it.
    {"client_fills_screen",
     {-8, -31, 1288, 1032},
     {0, 0, 1280, 1024},
     {kPrimary},
     kPrimary,
     true,
     {1192, 0}},
    // A maximised frame on the left monitor of two, panel chosen on the left:
    // docked on its right, onto the other monitor.
    {"maximised_on_left_monitor",
     {-1024, 0, 0, 768},
     {-1024, 23, 0, 768},
     {kPrimary, kLeftMonitor},
     kLeftMonitor,
     false,
     {-7, 0}},
    // The same with only that monitor: at its left edge, over the client area.
    {"maximised_on_the_only_monitor",
     {-1024, 0, 0, 768},
     {-1024, 23, 0, 768},
     {kLeftMonitor},
     kLeftMonitor,
     false,
     {-1031, 23}},
    // A client area with room above it only once the frame is let be covered.
    {"room_over_the_caption_only",
     {0, 0, 1280, 1024},
     {0, 200, 1280, 1024},
     {kPrimary},
     kPrimary,
     true,
     {1192, 0}},
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reach, PanelLiesOnAMonitorAndAvoidsTheClientAreaWhereThereIsRoom) {
    const ReachCase& c = GetParam();
    const PanelMove move =
        ReachablePanelMove({c.frameVisible, c.frameClient, c.monitors, c.frameMonitor},
                           kPanelVisible, kPanelWindow, c.rightSide);
    EXPECT_EQ(move.x, c.expected.x);
    EXPECT_EQ(move.y, c.expected.y);
    EXPECT_EQ(move.width, 95);
    EXPECT_EQ(move.height, 190);
    const ScreenRect visible{move.x + 7, move.y, move.x + 88, move.y + 183};
    EXPECT_TRUE(WhollyOnMonitors(visible, c.monitors));
}

INSTANTIATE_TEST_SUITE_P(Table, Reach, ::testing::ValuesIn(kReachCases),
                         [](const ::testing::TestParamInfo<ReachCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Reach, DockingStaysExactlyAsBeforeWheneverTheChosenSideIsOnAMonitor) {
    for (int left = -300; left <= 1300; left += 37) {
        const ScreenRect frame{left, 100, left + 300, 400};
        for (bool rightSide : {true, false}) {
            const PanelMove docked = DockedPanelMove(frame, kPanelVisible, kPanelWindow, rightSide);
            const ScreenRect visible{docked.x + 7, docked.y, docked.x + 88, docked.y + 183};
            if (!MeetsAMonitor(visible, {kPrimary})) continue;
            const PanelMove move =
                ReachablePanelMove({frame, {left + 8, 131, left + 292, 392}, {kPrimary}, kPrimary},
                                   kPanelVisible, kPanelWindow, rightSide);
            EXPECT_EQ(move.x, docked.x) << left;
            EXPECT_EQ(move.y, docked.y) << left;
        }
    }
}

TEST(Reach, MeetsAMonitorWithAnyPixel) {
    EXPECT_TRUE(MeetsAMonitor({0, 0, 1280, 1024}, {kPrimary}));
    EXPECT_TRUE(MeetsAMonitor({1279, 1023, 1400, 1100}, {kPrimary}));
    EXPECT_FALSE(MeetsAMonitor({1280, 0, 1400, 100}, {kPrimary}));
    EXPECT_FALSE(MeetsAMonitor({-10, 0, 0, 10}, {kPrimary}));
    EXPECT_TRUE(MeetsAMonitor({-10, 0, 0, 10}, {kPrimary, kLeftMonitor}));
    EXPECT_FALSE(MeetsAMonitor({-10, 768, 0, 780}, {kPrimary, kLeftMonitor}));
    EXPECT_FALSE(MeetsAMonitor({5, 5, 5, 10}, {kPrimary}));
    EXPECT_FALSE(MeetsAMonitor({0, 0, 10, 10}, {}));
}

// Partly off the monitor, the chosen side still counts as on it.
TEST(Reach, PartlyOnTheMonitorStaysDocked) {
    const PanelMove move =
        ReachablePanelMove({{20, 40, 340, 300}, {28, 71, 332, 292}, {kPrimary}, kPrimary},
                           kPanelVisible, kPanelWindow, false);
    EXPECT_EQ(move.x, 20 - 88);
    EXPECT_EQ(move.y, 40);
}

TEST(Reach, NearestClearSpotIsTheWantedOneOrPushedPastOneSide) {
    const ScreenRect avoid{100, 100, 300, 300};
    struct Case {
        ScreenPoint wanted;
        ScreenPoint expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},          // clear already
        {{150, 150}, {150, 80}},   // nearest: above (the box is 50 x 20)
        {{150, 270}, {150, 300}},  // nearest: below
        {{120, 150}, {50, 150}},   // nearest: left (as near as above: the first found)
        {{280, 150}, {300, 150}},  // nearest: right
        {{1270, 5}, {1230, 5}},    // pulled onto the monitor
    };
    for (const Case& c : cases) {
        const auto spot = NearestClearSpot(c.wanted, 50, 20, kPrimary, avoid);
        ASSERT_TRUE(spot.has_value()) << c.wanted.x << "," << c.wanted.y;
        EXPECT_EQ(spot->x, c.expected.x) << c.wanted.x << "," << c.wanted.y;
        EXPECT_EQ(spot->y, c.expected.y) << c.wanted.x << "," << c.wanted.y;
    }
    EXPECT_FALSE(NearestClearSpot({0, 0}, 50, 20, kPrimary, kPrimary).has_value());
    EXPECT_FALSE(NearestClearSpot({0, 0}, 2000, 20, kPrimary, avoid).has_value());
}

}  // namespace
