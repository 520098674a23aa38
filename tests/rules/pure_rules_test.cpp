// The text and arithmetic rules that need no window.
#include <gtest/gtest.h>

#include "app/rules/debug_switch.h"
#include "frame/rules/icon_position.h"
#include "framework/rules/app_name.h"
#include "framework/rules/background_layout.h"
#include "framework/rules/retry_delay.h"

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

}  // namespace
