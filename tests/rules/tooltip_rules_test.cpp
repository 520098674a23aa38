// The tooltip's pure rules: layout, placement on the work area, colours,
// gradient steps, tab expansion, premultiplied alpha and the buttons' tables.
#include <gtest/gtest.h>

#include <string>

#include "framework/rules/alpha_pixels.h"
#include "framework/rules/tooltip_layout.h"
#include "panel/rules/button_tips.h"

// Readable failures for the layout types.
namespace tooltip_layout {
// These overloads sit in tooltip_layout so gtest finds them by argument-dependent lookup; without
// them a failing EXPECT_EQ would print the values as raw bytes.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}
void PrintTo(Size s, std::ostream* out) {
    *out << s.cx << 'x' << s.cy;
}
void PrintTo(Point p, std::ostream* out) {
    *out << '(' << p.x << ',' << p.y << ')';
}
}  // namespace tooltip_layout

namespace {

using namespace tooltip_layout;

// The Content fields are icon, label and description sizes, the separator flag, the rounded flag,
// and an optional dpi. The name becomes the test's suffix through the lambda, so it must stay an
// identifier.
struct LayoutCase {
    const char* name;
    Content content;
    Layout expected;
};

class TooltipLayout : public ::testing::TestWithParam<LayoutCase> {};

// In the first case, width = 6 + 32 + 6 + 90 + 6 = 140, taking the wider of label 80 and
// description 90, and height = 4 + 32 + 4 = 40 because the icon outgrows 13 + 4 + 13. The label
// starts at x = 44 and the description at y = 4 + 13 + 4 = 21.
TEST_P(TooltipLayout, PlacesIconLabelAndDescriptionInsideTheMargins) {
    const LayoutCase& given = GetParam();
    const Layout got = LayOut(given.content);
    EXPECT_EQ(got.window, given.expected.window);
    EXPECT_EQ(got.icon, given.expected.icon);
    EXPECT_EQ(got.label, given.expected.label);
    EXPECT_EQ(got.description, given.expected.description);
    // A separatorY of -1 means no line is drawn. In no_icon_no_description the separator flag is
    // set but no description exists, so none is drawn. In the separator case the line sits at 4 +
    // 13 + 4 = 21 and the description at 21 + 1 + 4 = 26.
    EXPECT_EQ(got.separatorY, given.expected.separatorY);
}

// Margins 6/4 when rounded, 4/2 otherwise; the text starts one horizontal
// margin after the icon and the description one vertical margin under the label.
INSTANTIATE_TEST_SUITE_P(
    TooltipCases, TooltipLayout,
    ::testing::Values(
        // The panel's look: rounded, icon, bold label, description, no separator.
        LayoutCase{"rounded_icon_description",
                   {{32, 32}, {80, 13}, {90, 13}, false, true},
                   {{6 + 32 + 6 + 90 + 6, 4 + 32 + 4},
                    {6, 4, 38, 36},
                    {44, 4, 124, 17},
                    {44, 21, 134, 34},
                    -1}},
        // Text taller than the icon sets the height.
        LayoutCase{"text_taller_than_icon",
                   {{32, 32}, {80, 13}, {200, 39}, false, true},
                   {{6 + 32 + 6 + 200 + 6, 4 + 13 + 4 + 39 + 4},
                    {6, 4, 38, 36},
                    {44, 4, 124, 17},
                    {44, 21, 244, 60},
                    -1}},
        LayoutCase{"square_margins",
                   {{16, 16}, {50, 13}, {40, 13}, false, false},
                   {{4 + 16 + 4 + 50 + 4, 2 + 13 + 2 + 13 + 2},
                    {4, 2, 20, 18},
                    {24, 2, 74, 15},
                    {24, 17, 64, 30},
                    -1}},
        // The separator is one pixel with a margin under it.
        LayoutCase{
            "separator",
            {{0, 0}, {50, 13}, {60, 13}, true, true},
            {{6 + 60 + 6, 4 + 13 + 4 + 1 + 4 + 13 + 4}, {}, {6, 4, 56, 17}, {6, 26, 66, 39}, 21}},
        LayoutCase{"no_icon_no_description",
                   {{0, 0}, {50, 13}, {0, 0}, true, false},
                   {{4 + 50 + 4, 2 + 13 + 2}, {}, {4, 2, 54, 15}, {}, -1}},
        LayoutCase{
            "label_wider_than_description",
            {{32, 32}, {120, 13}, {30, 13}, false, true},
            {{6 + 32 + 6 + 120 + 6, 40}, {6, 4, 38, 36}, {44, 4, 164, 17}, {44, 21, 74, 34}, -1}},
        // At 150 % the margins are 9 and 6 (the icon and the text come measured).
        LayoutCase{"rounded_at_144_dpi",
                   {{48, 48}, {120, 20}, {135, 20}, false, true, 144},
                   {{9 + 48 + 9 + 135 + 9, 6 + 48 + 6},
                    {9, 6, 57, 54},
                    {66, 6, 186, 26},
                    {66, 32, 201, 52},
                    -1}},
        // At 125 % 6 x 1.25 = 7.5 rounds to 8, 4 x 1.25 to 5.
        LayoutCase{"rounded_at_120_dpi",
                   {{40, 40}, {100, 16}, {110, 16}, false, true, 120},
                   {{8 + 40 + 8 + 110 + 8, 5 + 40 + 5},
                    {8, 5, 48, 45},
                    {56, 5, 156, 21},
                    {56, 26, 166, 42},
                    -1}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    Point pointer;
    Size tip;
    Rect work;
    Point expected;
};

class TooltipPlacement : public ::testing::TestWithParam<PlaceCase> {};

// The 21 is the gap under the pointer: the tip goes below when pointer.y + 21 + height fits the
// work area's bottom, otherwise above at pointer.y - height. Its x is pulled left to right - width
// and then no further than the left edge.
TEST_P(TooltipPlacement, KeepsTheTipInsideTheWorkArea) {
    const PlaceCase& given = GetParam();
    EXPECT_EQ(PlaceTip(given.pointer, 21, given.tip, given.work), given.expected);
}

// Traces: 963 + 21 + 40 = 1024 still fits, while 964 puts the tip at 964 - 40 = 924. The x of 1131
// is pulled to 1280 - 150 = 1130. On the second monitor -100 + 150 passes the right edge 0, giving
// x = -150 and y = -50 + 21 = -29. In the tall case 30 - 500 is held at the top edge, 0.
INSTANTIATE_TEST_SUITE_P(
    TooltipCases, TooltipPlacement,
    ::testing::Values(
        PlaceCase{"below_the_pointer", {100, 100}, {150, 40}, {0, 0, 1280, 1024}, {100, 121}},
        // Exactly touching the bottom edge still fits below.
        PlaceCase{"touching_bottom", {100, 963}, {150, 40}, {0, 0, 1280, 1024}, {100, 984}},
        PlaceCase{"past_bottom_goes_above", {100, 964}, {150, 40}, {0, 0, 1280, 1024}, {100, 924}},
        PlaceCase{"touching_right", {1130, 100}, {150, 40}, {0, 0, 1280, 1024}, {1130, 121}},
        PlaceCase{
            "past_right_shifts_left", {1131, 100}, {150, 40}, {0, 0, 1280, 1024}, {1130, 121}},
        PlaceCase{"bottom_right_corner", {1270, 1020}, {150, 40}, {0, 0, 1280, 1024}, {1130, 980}},
        // A taskbar at the bottom shortens the work area.
        PlaceCase{"above_a_taskbar", {500, 950}, {150, 40}, {0, 0, 1280, 984}, {500, 910}},
        // A monitor left of the primary one has negative coordinates.
        PlaceCase{"second_monitor", {-100, -50}, {150, 40}, {-1024, -300, 0, 468}, {-150, -29}},
        PlaceCase{"wider_than_work_area", {10, 10}, {300, 40}, {0, 0, 200, 400}, {0, 31}},
        PlaceCase{"taller_than_room_above", {10, 30}, {100, 500}, {0, 0, 400, 400}, {10, 0}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Passed to ResolveColours as the system background and text colours, which a setting of -1
// selects.
constexpr std::uint32_t kSystemBack = 0x00E1FFFF;
constexpr std::uint32_t kSystemText = 0x00000000;

// The settings are signed so that -1 can mean "use the system's"; the expected order is fill
// start, fill end, text, border.
struct ColourCase {
    const char* name;
    std::int32_t fill, gradient, text, border;
    Colours expected;
};

class TooltipColours : public ::testing::TestWithParam<ColourCase> {};

// The cases show these rules: an unset fill gives the system background at both ends and ignores
// the gradient colour. A set fill with no gradient gives a solid fill. An unset text colour or
// border both fall back to the system text colour.
TEST_P(TooltipColours, ReplacesTheSystemColoursAsTheSettingsSay) {
    const ColourCase& given = GetParam();
    CMFCToolTipInfo info;
    info.m_clrFill = given.fill;
    info.m_clrFillGradient = given.gradient;
    info.m_clrText = given.text;
    info.m_clrBorder = given.border;
    const Colours got = ResolveColours(info, kSystemBack, kSystemText);
    EXPECT_EQ(got.fillStart, given.expected.fillStart);
    EXPECT_EQ(got.fillEnd, given.expected.fillEnd);
    EXPECT_EQ(got.text, given.expected.text);
    EXPECT_EQ(got.border, given.expected.border);
}

INSTANTIATE_TEST_SUITE_P(
    TooltipCases, TooltipColours,
    ::testing::Values(
        ColourCase{
            "all_system", -1, -1, -1, -1, {kSystemBack, kSystemBack, kSystemText, kSystemText}},
        // The aqua look.
        ColourCase{"aqua",
                   0xFFFFFF,
                   0xE1D4CE,
                   0x4C4C4C,
                   0x767676,
                   {0xFFFFFF, 0xE1D4CE, 0x4C4C4C, 0x767676}},
        ColourCase{"solid_fill_colour",
                   0x123456,
                   -1,
                   -1,
                   0x0000FF,
                   {0x123456, 0x123456, kSystemText, 0x0000FF}},
        // Without a fill colour a gradient colour alone does not make a gradient.
        ColourCase{"gradient_without_fill",
                   -1,
                   0x00FF00,
                   0x111111,
                   -1,
                   {kSystemBack, kSystemBack, 0x111111, kSystemText}},
        // Black is a colour, not "the system's".
        ColourCase{"black_is_a_colour", 0, 0, 0, 0, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// The cases show these rules: -1 gives top to bottom, while -90 wraps to 270. Angles wrap modulo
// 360 and snap to the nearest quarter turn, so 44 goes to 0 and 46 to 90.
TEST(TooltipGradient, AnglesPickOneOfFourDirections) {
    const struct {
        int angle;
        GradientDirection expected;
    } cases[] = {{-1, GradientDirection::TopToBottom},  {90, GradientDirection::TopToBottom},
                 {0, GradientDirection::LeftToRight},   {180, GradientDirection::RightToLeft},
                 {270, GradientDirection::BottomToTop}, {44, GradientDirection::LeftToRight},
                 {46, GradientDirection::TopToBottom},  {360, GradientDirection::LeftToRight},
                 {450, GradientDirection::TopToBottom}, {-90, GradientDirection::BottomToTop}};
    for (const auto& c : cases) {
        EXPECT_EQ(DirectionOfAngle(c.angle), c.expected) << "angle " << c.angle;
    }
}

// Index 0 yields start and count - 1 yields end. In the half-way check, step 1 of 3 lands at 255 /
// 2 = 127.5, which rounds to 128 going up and to 127 going down.
TEST(TooltipGradient, StepsRunFromStartToEndWithBothEndsExact) {
    const std::uint32_t start = 0xFFFFFF;
    const std::uint32_t end = 0xE1D4CE;  // RGB(206, 212, 225)
    EXPECT_EQ(GradientStep(start, end, 0, 34), start);
    EXPECT_EQ(GradientStep(start, end, 33, 34), end);
    // Half way rounds away from the start, whichever way the channel runs.
    EXPECT_EQ(GradientStep(0x000000, 0x0000FF, 1, 3), 0x000080u);  // 127.5 rounds up
    EXPECT_EQ(GradientStep(0x0000FF, 0x000000, 1, 3), 0x00007Fu);  // and down again
    // Monotonic in every channel, never outside the two ends.
    std::uint32_t previous = start;
    // Every channel of start is 0xFF and above the end's, so each step may only fall and never
    // drop below the end.
    for (int i = 1; i < 34; ++i) {
        const std::uint32_t step = GradientStep(start, end, i, 34);
        // Shifts 0, 8 and 16 cover the three colour bytes; the top byte is not checked.
        for (int shift = 0; shift <= 16; shift += 8) {
            EXPECT_LE((step >> shift) & 0xFF, (previous >> shift) & 0xFF) << "step " << i;
            EXPECT_GE((step >> shift) & 0xFF, (end >> shift) & 0xFF) << "step " << i;
        }
        previous = step;
    }
    // A single step is the start colour; out-of-range steps stay at the ends.
    EXPECT_EQ(GradientStep(start, end, 0, 1), start);
    EXPECT_EQ(GradientStep(start, end, 99, 34), end);
    EXPECT_EQ(GradientStep(start, end, -5, 34), start);
}

// A tab expands to exactly four blanks with no tab stops: "a\tb" gets four blanks, not the three
// that would align to column 4.
TEST(TooltipText, TabsBecomeFourBlanks) {
    EXPECT_EQ(ExpandTabs(L"a\tb"), L"a    b");
    EXPECT_EQ(ExpandTabs(L"\t\t"), L"        ");
    EXPECT_EQ(ExpandTabs(L"no tabs "), L"no tabs ");
    EXPECT_EQ(ExpandTabs(L""), L"");
    EXPECT_EQ(ExpandTabs(L"\x30c6\t"), L"\x30c6    ");
}

// Alpha is the top byte and stays unchanged; each colour byte is scaled by alpha / 255 and
// rounded. For 0x01FFFFFF, 255 × 1 / 255 = 1 in each channel.
TEST(TooltipPremultiply, ColoursAreScaledByTheirOwnAlpha) {
    const struct {
        std::uint32_t straight, premultiplied;
    } cases[] = {
        {0xFFEE0A0A, 0xFFEE0A0A},  // opaque: unchanged
        {0x00EE0A0A, 0x00000000},  // transparent, with colour stored in it
        {0x80FF8040, 0x80804020},  // 255*128/255=128, 128*128/255=64.25, 64*128/255=32.1
        {0x37000000, 0x37000000},  // a black shadow stays black
        {0x01FFFFFF, 0x01010101},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PremultiplyByAlpha(c.straight), c.premultiplied) << std::hex << c.straight;
    }
}

// ASSERT rather than EXPECT stops the test before the loop can index past a shorter table.
TEST(TooltipButtons, FourToolsInRegistrationOrderWithTheirTexts) {
    ASSERT_EQ(kButtonTips.size(), 4u);
    const struct {
        int id;
        std::wstring label, description;
        int bitmap;
    } expected[] = {{1003, L"CLEAR button", L"Clear Client Area", 132},
                    {1002, L"CAPTURE button", L"Capture Image", 130},
                    {1004, L"COPY button", L"Copy Image to Clipbord", 131},
                    {1005, L"SAVE button", L"Save Image ", 133}};
    for (size_t i = 0; i < kButtonTips.size(); ++i) {
        EXPECT_EQ(kButtonTips[i].controlId, expected[i].id) << i;
        EXPECT_EQ(kButtonTips[i].label, expected[i].label) << i;
        EXPECT_EQ(kButtonTips[i].description, expected[i].description) << i;
        EXPECT_EQ(kButtonTips[i].iconBitmap, expected[i].bitmap) << i;
    }
    // The description runs 4 + 1 + 5 letters plus the trailing blank, for 11 units in all.
    EXPECT_EQ(std::wstring(kButtonTips[3].description).size(), 11u) << "Save keeps its blank";
}

// Lookups go by control id. Any id that is not in the table, including 0 and negative ones, gives
// an empty description and bitmap 0.
TEST(TooltipButtons, EachControlIdMapsToItsDescriptionAndIcon) {
    const struct {
        int id;
        std::wstring description;
        int bitmap;
    } cases[] = {{1002, L"Capture Image", 130},
                 {1003, L"Clear Client Area", 132},
                 {1004, L"Copy Image to Clipbord", 131},
                 {1005, L"Save Image ", 133},
                 // "Right Pos", the hidden command, the OK button and nothing at all.
                 {1006, L"", 0},
                 {1001, L"", 0},
                 {1, L"", 0},
                 {0, L"", 0},
                 {-1, L"", 0}};
    // Streaming the id names the failing row in the message.
    for (const auto& c : cases) {
        EXPECT_EQ(TipDescriptionFor(c.id), c.description) << c.id;
        EXPECT_EQ(TipIconBitmapFor(c.id), c.bitmap) << c.id;
    }
}

}  // namespace
