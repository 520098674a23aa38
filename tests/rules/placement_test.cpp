// Docking arithmetic of the panel beside the frame.
#include <gtest/gtest.h>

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
