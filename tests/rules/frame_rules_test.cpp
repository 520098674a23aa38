// The arrow keys on the frame and the size label beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/rules/frame_keys.h"
#include "frame/rules/size_label.h"

namespace {

// The cases read these as least width 136, least height 39, greatest width 1292 and greatest
// height 1036: least_width_stays sits at width 136, and ten_stops_at_greatest ends at height 1036.
constexpr SizeLimits kLimits{136, 39, 1292, 1036};
constexpr ScreenRect kWindow{100, 200, 500, 500};  // 400 x 300

// One key press: the window before it, whether an image is held, and the rect after it, or nothing
// when the key must leave the window as it is.
struct KeyCase {
    const char* name;
    FrameKey key;
    bool holding;
    ScreenRect window;
    std::optional<ScreenRect> expected;
};

// A FrameKey is the arrow, the ten-step flag, then the size flag. A plain arrow shifts all four
// edges by 1 and a ten-step by 10. With the size flag only right or bottom moves, so Right and
// Down grow while Left and Up shrink.
const KeyCase kKeyCases[] = {
    {"right", {Arrow::Right, false, false}, false, kWindow, ScreenRect{101, 200, 501, 500}},
    {"left", {Arrow::Left, false, false}, false, kWindow, ScreenRect{99, 200, 499, 500}},
    {"up", {Arrow::Up, false, false}, false, kWindow, ScreenRect{100, 199, 500, 499}},
    {"down", {Arrow::Down, false, false}, false, kWindow, ScreenRect{100, 201, 500, 501}},
    {"ctrl_right", {Arrow::Right, true, false}, false, kWindow, ScreenRect{110, 200, 510, 500}},
    {"ctrl_up", {Arrow::Up, true, false}, false, kWindow, ScreenRect{100, 190, 500, 490}},
    {"shift_right_grows",
     {Arrow::Right, false, true},
     false,
     kWindow,
     ScreenRect{100, 200, 501, 500}},
    {"shift_left_shrinks",
     {Arrow::Left, false, true},
     false,
     kWindow,
     ScreenRect{100, 200, 499, 500}},
    {"shift_down_grows",
     {Arrow::Down, false, true},
     false,
     kWindow,
     ScreenRect{100, 200, 500, 501}},
    {"shift_up_shrinks", {Arrow::Up, false, true}, false, kWindow, ScreenRect{100, 200, 500, 499}},
    {"ctrl_shift_down", {Arrow::Down, true, true}, false, kWindow, ScreenRect{100, 200, 500, 510}},
    {"ctrl_shift_left", {Arrow::Left, true, true}, false, kWindow, ScreenRect{100, 200, 490, 500}},
    // Moving works while an image is held; sizing does not.
    {"holding_moves", {Arrow::Down, true, false}, true, kWindow, ScreenRect{100, 210, 500, 510}},
    {"holding_refuses_grow", {Arrow::Right, false, true}, true, kWindow, std::nullopt},
    {"holding_refuses_shrink", {Arrow::Up, true, true}, true, kWindow, std::nullopt},
    // The least and greatest size.
    {"least_width_stays", {Arrow::Left, false, true}, false, {0, 0, 136, 100}, std::nullopt},
    {"least_height_stays", {Arrow::Up, true, true}, false, {0, 0, 300, 39}, std::nullopt},
    {"ten_stops_at_least",
     {Arrow::Left, true, true},
     false,
     {0, 0, 140, 100},
     ScreenRect{0, 0, 136, 100}},
    {"ten_stops_at_greatest",
     {Arrow::Down, true, true},
     false,
     {0, 0, 300, 1030},
     ScreenRect{0, 0, 300, 1036}},
    {"greatest_stays", {Arrow::Right, false, true}, false, {0, 0, 1292, 100}, std::nullopt},
    // Placed beyond a limit from outside: a key does not pull it back, nor
    // push it further.
    {"beyond_greatest_shrinks",
     {Arrow::Left, false, true},
     false,
     {0, 0, 1400, 100},
     ScreenRect{0, 0, 1399, 100}},
    {"beyond_greatest_no_grow",
     {Arrow::Right, false, true},
     false,
     {0, 0, 1400, 100},
     std::nullopt},
    {"below_least_no_shrink", {Arrow::Up, false, true}, false, {0, 0, 300, 20}, std::nullopt},
    // The edge of the coordinate range saturates instead of wrapping.
    {"saturates",
     {Arrow::Right, true, false},
     false,
     {2147483600, 0, 2147483645, 100},
     ScreenRect{2147483610, 0, 2147483647, 100}},
};

class FrameKeys : public ::testing::TestWithParam<KeyCase> {};

// A sizing step that would cross a limit is cut short rather than refused: width 140 less 10 stops
// at 136. A move cut at the int range is cut per edge: left 2147483600 plus 10 gives 2147483610,
// but right 2147483645 stops at 2147483647, so the width drops from 45 to 37.
TEST_P(FrameKeys, MoveOrSizeByOneOrTenWithinTheLimits) {
    const KeyCase& c = GetParam();
    const auto after = FrameRectAfterKey(c.window, c.key, kLimits, c.holding);
    // Presence is compared first and the test stops on a mismatch, so expected and after are
    // dereferenced only when both hold a rect.
    ASSERT_EQ(after.has_value(), c.expected.has_value());
    if (!after) return;
    EXPECT_EQ(after->left, c.expected->left);
    EXPECT_EQ(after->top, c.expected->top);
    EXPECT_EQ(after->right, c.expected->right);
    EXPECT_EQ(after->bottom, c.expected->bottom);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

// The text is left and top, three spaces, then width x height: {130, 170, 463, 381} gives 333 x
// 211. In the last row the width, 2147483647 minus -2147483648, is 4294967295, more than an int
// holds, so it must come from a wider or unsigned difference.
TEST(SizeLabelText, PlaceThenSizeOfTheClientArea) {
    EXPECT_EQ(SizeLabelText({130, 170, 463, 381}), L"130, 170   333 x 211");
    EXPECT_EQ(SizeLabelText({-1024, -5, 0, 763}), L"-1024, -5   1024 x 768");
    EXPECT_EQ(SizeLabelText({0, 0, 0, 0}), L"0, 0   0 x 0");
    EXPECT_EQ(SizeLabelText({-2147483647 - 1, 0, 2147483647, 1}),
              L"-2147483648, 0   4294967295 x 1");
}

// The primary monitor at the origin, and a 1024 x 768 monitor whose right edge meets the primary's
// left edge.
constexpr ScreenRect kPrimary{0, 0, 1280, 1024};
constexpr ScreenRect kLeftMonitor{-1024, 0, 0, 768};

// One placement: the frame's window, its client area, the frame's monitor, every monitor, and the
// label's expected top-left corner, or nothing when no spot fits.
struct LabelCase {
    const char* name;
    ScreenRect frameWindow;
    ScreenRect client;
    ScreenRect frameMonitor;
    std::vector<ScreenRect> monitors;
    std::optional<LabelSpot> expected;
};

// The label is 120 x 20.
const LabelCase kLabelCases[] = {
    {"below",
     {100, 100, 500, 400},
     {108, 131, 492, 392},
     kPrimary,
     {kPrimary},
     LabelSpot{108, 400}},
    {"below_pulled_onto_monitor",
     {1200, 100, 1280, 400},
     {1208, 131, 1272, 392},
     kPrimary,
     {kPrimary},
     LabelSpot{1160, 400}},
    {"above_when_low",
     {100, 700, 500, 1024},
     {108, 731, 492, 1016},
     kPrimary,
     {kPrimary},
     LabelSpot{108, 680}},
    {"beside_when_full_height",
     {100, 0, 500, 1024},
     {108, 31, 492, 1016},
     kPrimary,
     {kPrimary},
     LabelSpot{500, 1004}},
    // Maximised: over the caption, never over the client area.
    {"maximised_over_caption",
     {0, 0, 1280, 1024},
     {0, 23, 1280, 1024},
     kPrimary,
     {kPrimary},
     LabelSpot{0, 3}},
    // The client area fills its monitor: onto the other monitor.
    {"other_monitor",
     {-8, -31, 1288, 1032},
     {0, 0, 1280, 1024},
     kPrimary,
     {kPrimary, kLeftMonitor},
     LabelSpot{-120, 748}},
    {"no_room_anywhere",
     {-8, -31, 1288, 1032},
     {0, 0, 1280, 1024},
     kPrimary,
     {kPrimary},
     std::nullopt},
};

class SizeLabelPlace : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SizeLabelPlace, OnAMonitorAndNeverOverTheClientArea) {
    const LabelCase& c = GetParam();
    // Traced through the rows: below puts the label at the client's left and the frame's bottom,
    // (108, 400). Running past the monitor's right, it slides back to 1280 minus 120, 1160. A
    // frame reaching the monitor's bottom puts it above, at 700 minus 20. At full height it sits
    // right of the frame, at 1024 minus 20. Maximised, it ends at the client top, 23 minus 20 = 3.
    // In other_monitor it fills the left monitor's lower right corner, (-120, 748).
    const auto spot = SizeLabelSpot(c.frameWindow, c.client, 120, 20, c.frameMonitor, c.monitors);
    ASSERT_EQ(spot.has_value(), c.expected.has_value());
    if (!spot) return;
    EXPECT_EQ(spot->x, c.expected->x);
    EXPECT_EQ(spot->y, c.expected->y);
    // Besides matching the exact spot, every found spot must lie wholly inside at least one listed
    // monitor.
    const ScreenRect label{spot->x, spot->y, spot->x + 120, spot->y + 20};
    bool onOne = false;
    for (const ScreenRect& m : c.monitors) {
        onOne = onOne || (label.left >= m.left && label.top >= m.top && label.right <= m.right &&
                          label.bottom <= m.bottom);
    }
    EXPECT_TRUE(onOne) << "not wholly on one monitor";
    // The test is half-open, so a label only touching the client area does not count as over it:
    // in the maximised row the label's bottom, 23, meets the client top, 23.
    const bool overClient = label.left < c.client.right && label.right > c.client.left &&
                            label.top < c.client.bottom && label.bottom > c.client.top;
    EXPECT_FALSE(overClient);
}

INSTANTIATE_TEST_SUITE_P(Table, SizeLabelPlace, ::testing::ValuesIn(kLabelCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
