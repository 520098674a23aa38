// The buttons' tips on the real program: the mouse rests on a button of the
// active panel and the tip that appears is read back from the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/backdrop.h"
#include "tests/support/paths.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/input.h"
#include "tests/tooltips/tip_driver.h"
#include "tests/tooltips/tip_pixels.h"
#include "res/resource.h"

namespace {

constexpr std::uint32_t kAquaTop = 0xFFFFFF;
constexpr std::uint32_t kAquaBottom = 0xCED4E1;  // RGB(206, 212, 225) as 0x00RRGGBB
constexpr std::uint32_t kAquaBorder = 0x767676;
// Far beyond the system's initial delay (half a second) and reshow delay.
constexpr DWORD kTipWaitMs = 5000;
constexpr DWORD kNoTipWaitMs = 1500;

struct Button {
    const char* name;
    int id;
    int bitmap;
};
constexpr Button kClear{"clear", 1003, 132};
constexpr Button kCapture{"capture", 1002, 130};
constexpr Button kCopy{"copy", 1004, 131};
constexpr Button kSave{"save", 1005, 133};

class TooltipProgram : public ProgramFixture {
protected:
    TooltipProgram() : ProgramFixture(11) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        m_program_icons =
            ::LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_program_icons, nullptr);
        // The pointer stays over the panel from here on: crossing into another
        // top-level window can cost the panel its activation under Wine.
        m_emptySpot = EmptySpotOf(panel);
        MoveMouseTo(m_emptySpot);
        PumpFor(100);
    }
    void TearDown() override {
        if (m_program_icons != nullptr) ::FreeLibrary(m_program_icons);
    }

    void ActivatePanel() {
        m_emptySpot = EmptySpotOf(panel);
        ASSERT_NO_FATAL_FAILURE(ActivatePanelAt(panel, m_emptySpot));
    }

    POINT ButtonCentre(int id) const { return CentreOf(::GetDlgItem(panel, id)); }

    std::vector<std::uint32_t> Icon(const Button& button) const {
        return ResourceIcon(m_program_icons, button.bitmap);
    }

    // Waits for a tip that shows the button's picture; null if none did.
    HWND WaitForTipOf(const Button& button) {
        const std::vector<std::uint32_t> icon = Icon(button);
        HWND shown = nullptr;
        const bool found = WaitUntil(
            [&] {
                shown = VisibleTip(program.ProcessId());
                return shown != nullptr &&
                       IconMismatches(GrabScreen(WindowRectOf(shown)), 6, 4, icon, 3) == 0;
            },
            kTipWaitMs);
        return found ? shown : nullptr;
    }

    // True when no tip showed during the whole time.
    bool NoTipFor(DWORD milliseconds) {
        return !WaitUntil([&] { return VisibleTip(program.ProcessId()) != nullptr; }, milliseconds);
    }

    HMODULE m_program_icons = nullptr;
    POINT m_emptySpot{};
};

TEST_F(TooltipProgram, EachButtonShowsItsTipBelowThePointerAndTheNextButtonItsOwn) {
    ActivatePanel();
    for (const Button& button : {kClear, kCapture, kCopy, kSave}) {
        SCOPED_TRACE(button.name);
        const POINT pointer = ButtonCentre(button.id);
        RestMouseOn(pointer);
        HWND shown = WaitForTipOf(button);
        ASSERT_NE(shown, nullptr) << "no tip with the button's picture";

        // Just below the pointer, the icon, two lines of text and the margins.
        const RECT tip = WindowRectOf(shown);
        const int w = tip.right - tip.left;
        const int h = tip.bottom - tip.top;
        EXPECT_EQ(tip.left, pointer.x);
        EXPECT_GT(tip.top, pointer.y);
        EXPECT_LT(tip.top, pointer.y + 40);
        EXPECT_GE(h, 4 + 32 + 4);
        EXPECT_GT(w, 6 + 32 + 6 + 40 + 6);
        RECT inside{};
        const RECT work = WorkAreaAt(pointer);
        ::IntersectRect(&inside, &tip, &work);
        EXPECT_TRUE(::EqualRect(&inside, &tip));

        const ScreenPixels pixels = GrabScreen(tip);
        EXPECT_EQ(pixels.At(w / 2, 1), kAquaTop);
        EXPECT_FALSE(Differs(pixels.At(w / 2, h - 2), kAquaBottom, 1))
            << std::hex << pixels.At(w / 2, h - 2);
        EXPECT_EQ(pixels.At(w / 2, 0), kAquaBorder);
        EXPECT_EQ(pixels.At(0, h / 2), kAquaBorder);
        EXPECT_EQ(pixels.At(w - 1, h / 2), kAquaBorder);
        // The right-hand corners lie over the backdrop, which shows through them.
        EXPECT_EQ(pixels.At(w - 1, 0), backdrop->PixelAt(tip.right - 1, tip.top));
        EXPECT_EQ(pixels.At(w - 1, h - 1), backdrop->PixelAt(tip.right - 1, tip.bottom - 1));
        EXPECT_EQ(IconMismatches(pixels, 6, 4, Icon(button), 3), 0);
    }
}

TEST_F(TooltipProgram, RightPosAndTheEmptyAreaHaveNoTip) {
    ActivatePanel();
    RestMouseOn(ButtonCentre(kCopy.id));
    ASSERT_NE(WaitForTipOf(kCopy), nullptr) << "tips work in this run";

    RestMouseOn(ButtonCentre(IDC_RIGHT_POS));
    EXPECT_TRUE(WaitUntil([&] { return VisibleTip(program.ProcessId()) == nullptr; }, kTipWaitMs));
    EXPECT_TRUE(NoTipFor(kNoTipWaitMs));

    // Nor has the panel's empty area.
    RestMouseOn(m_emptySpot);
    EXPECT_TRUE(NoTipFor(kNoTipWaitMs));
}

struct PressCase {
    const char* name;
    Button button;
    DWORD down;
    DWORD up;
};

class TooltipProgramPress : public TooltipProgram,
                            public ::testing::WithParamInterface<PressCase> {};

TEST_P(TooltipProgramPress, AMousePressHidesTheTip) {
    const PressCase& given = GetParam();
    ActivatePanel();
    RestMouseOn(ButtonCentre(given.button.id));
    ASSERT_NE(WaitForTipOf(given.button), nullptr);

    SendMouseButton(given.down);
    const bool hidden =
        WaitUntil([&] { return VisibleTip(program.ProcessId()) == nullptr; }, kTipWaitMs);
    SendMouseButton(given.up);
    EXPECT_TRUE(hidden);
}

// Clear with nothing held changes nothing; a right or middle click does nothing.
INSTANTIATE_TEST_SUITE_P(
    TooltipCases, TooltipProgramPress,
    ::testing::Values(PressCase{"left", kClear, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                      PressCase{"right", kCapture, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                      PressCase{"middle", kSave, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(TooltipProgram, NoTipWhileTheFrameIsActive) {
    ::SetForegroundWindow(frame);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == frame; }, 3000));
    const POINT capture = ButtonCentre(kCapture.id);
    RestMouseOn(capture);
    EXPECT_TRUE(NoTipFor(kNoTipWaitMs));

    // The same place shows the tip once the panel is active.
    ActivatePanel();
    RestMouseOn(POINT{capture.x + 2, capture.y + 1});
    EXPECT_NE(WaitForTipOf(kCapture), nullptr);
}

TEST_F(TooltipProgram, NearTheBottomRightCornerTheTipStaysOnTheScreen) {
    ActivatePanel();
    // Move the frame (the panel follows, and stays active) so that the Save
    // button lies close to the bottom and right edges of the work area.
    const POINT before = ButtonCentre(kSave.id);
    const RECT work = WorkAreaAt(before);
    const RECT frameRect = WindowRectOf(frame);
    const int dx = (work.right - 20) - before.x;
    const int dy = (work.bottom - 12) - before.y;
    ::SetWindowPos(frame, nullptr, frameRect.left + dx, frameRect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const POINT now = ButtonCentre(kSave.id);
            return now.x == before.x + dx && now.y == before.y + dy;
        },
        3000))
        << "the panel follows the frame";
    ASSERT_EQ(::GetForegroundWindow(), panel);

    const POINT pointer = ButtonCentre(kSave.id);
    RestMouseOn(pointer);
    HWND shown = WaitForTipOf(kSave);
    ASSERT_NE(shown, nullptr);
    const RECT tip = WindowRectOf(shown);
    EXPECT_EQ(tip.bottom, pointer.y) << "above the pointer";
    EXPECT_EQ(tip.right, work.right) << "shifted left to the edge";
    EXPECT_GE(tip.left, work.left);
    EXPECT_GE(tip.top, work.top);
}

}  // namespace
