// Window messages with unusual values, sent to the real program's frame and
// panel from another program: every system command from 0x0010 to 0x001F,
// hit-test points far off the screen, and WM_COMMAND with ids nothing handles
// or with notification codes no button sends. The program stays up, answers,
// and does only what the message means.
#include <gtest/gtest.h>

#include "tests/badinput/program_under_test.h"
#include "tests/save/dialog_driving.h"
#include "tests/support/panel_driver.h"
#include "tests/support/screen.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

using namespace badinput;

class BadInputMessages : public ProgramUnderTest {
protected:
    // What a message that means nothing must leave as it was.
    struct Snapshot {
        RECT frameRect;
        RECT panelRect;
        bool layered;
        DWORD_PTR rightPos;
        DWORD clipboard;
        size_t windows;
    };

    Snapshot Take() {
        Snapshot now{WindowRectOf(frame),
                     WindowRectOf(panel),
                     IsLayered(frame),
                     0,
                     ::GetClipboardSequenceNumber(),
                     VisibleWindowsOf(program.ProcessId()).size()};
        Send(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0, &now.rightPos);
        return now;
    }

    void ExpectUnchanged(const Snapshot& before) {
        ASSERT_TRUE(FrameAnswers());
        // A box or a grab would show within this time.
        PumpFor(300);
        const Snapshot after = Take();
        EXPECT_TRUE(SameRect(after.frameRect, before.frameRect));
        EXPECT_TRUE(SameRect(after.panelRect, before.panelRect));
        EXPECT_EQ(after.layered, before.layered);
        EXPECT_EQ(after.rightPos, before.rightPos);
        EXPECT_EQ(after.clipboard, before.clipboard) << "the clipboard changed";
        EXPECT_EQ(after.windows, before.windows) << "a window opened or closed";
        EXPECT_FALSE(program.WaitForExit(0));
    }
};

TEST_F(BadInputMessages,
       EverySystemCommandFrom0x10To0x1FOpensOneAboutBoxOnTheFrameAndNothingOnThePanel) {
    for (UINT command = 0x0010; command <= 0x001F; ++command) {
        SCOPED_TRACE(::testing::Message() << "system command 0x" << std::hex << command);
        const Snapshot before = Take();
        // The panel's system menu has no such item; default processing ignores it.
        ::PostMessageW(panel, WM_SYSCOMMAND, command, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectUnchanged(before));

        // The frame's About item is 0x0010; the low four bits are the system's own.
        ::PostMessageW(frame, WM_SYSCOMMAND, command, 0);
        HWND box = WaitForWindow(program.ProcessId(), kDialogClass, kAboutCaption, 10000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(::GetWindow(box, GW_OWNER), frame);
        EXPECT_EQ(VisibleWindowsOf(program.ProcessId()).size(), before.windows + 1)
            << "one box, nothing else";
        PressButton(box, IDOK);
        ASSERT_TRUE(WaitForClose(box));
        ASSERT_NO_FATAL_FAILURE(ExpectUnchanged(before));
    }
}

struct FarPoint {
    const char* name;
    LPARAM lParam;
};

// Packed as the system packs points: signed 16-bit x and y. The last ones
// carry bits above the low 32, which a 32-bit lParam would not have.
const FarPoint kFarPoints[] = {
    {"most_negative", MAKELPARAM(0x8000, 0x8000)},
    {"most_positive", MAKELPARAM(0x7FFF, 0x7FFF)},
    {"left_of_screen", MAKELPARAM(-20000, 300)},
    {"below_screen", MAKELPARAM(300, 30000)},
    {"minus_one", MAKELPARAM(0xFFFF, 0xFFFF)},
    {"mixed_corners", MAKELPARAM(0x7FFF, 0x8000)},
    {"high_bits_set", static_cast<LPARAM>(~LPARAM{0xFFFFFFFF} | MAKELPARAM(0x7FFF, 0x7FFF))},
    {"all_bits_set", static_cast<LPARAM>(-1)},
};

TEST_F(BadInputMessages, HitTestsFarOffTheScreenHitNothingInEitherMode) {
    for (bool holding : {false, true}) {
        if (holding) {
            ASSERT_NO_FATAL_FAILURE(CaptureNow());
        }
        for (const FarPoint& point : kFarPoints) {
            SCOPED_TRACE(std::string(point.name) + (holding ? ", image held" : ", see-through"));
            const Snapshot before = Take();
            for (HWND window : {frame, panel}) {
                DWORD_PTR hit = HTERROR;
                ASSERT_TRUE(Send(window, WM_NCHITTEST, 0, point.lParam, &hit));
                EXPECT_EQ(static_cast<LRESULT>(hit), HTNOWHERE)
                    << (window == frame ? "frame" : "panel");
            }
            ASSERT_NO_FATAL_FAILURE(ExpectUnchanged(before));
        }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(true));
}

struct OddCommand {
    const char* name;
    bool toFrame;  // else to the panel
    WORD id;
    WORD code;
    bool withControl;  // lParam: the control of that id (or a window of the program), else 0
};

// Codes: 1 accelerator (with no control), 5 BN_DOUBLECLICKED, 6 BN_SETFOCUS,
// 7 BN_KILLFOCUS, 0x300 EN_CHANGE, 0xFFFF none at all.
const OddCommand kOddCommands[] = {
    {"panel_id_0", false, 0, 0, false},
    {"panel_id_999", false, 999, 0, false},
    {"panel_version_line_id", false, 1000, 0, false},
    {"panel_id_1007", false, 1007, 0, false},
    {"panel_id_ffff_code_ffff", false, 0xFFFF, 0xFFFF, false},
    {"panel_help", false, 0xE146, 0, false},
    {"panel_capture_double_click", false, IDC_CAPTURE, BN_DOUBLECLICKED, true},
    {"panel_capture_set_focus", false, IDC_CAPTURE, BN_SETFOCUS, true},
    {"panel_copy_kill_focus", false, IDC_COPY, BN_KILLFOCUS, true},
    {"panel_save_edit_change", false, IDC_SAVE, 0x300, true},
    {"panel_save_code_ffff", false, IDC_SAVE, 0xFFFF, true},
    {"panel_clear_code_1_with_control", false, IDC_CLEAR, 1, true},
    {"panel_grab_double_click", false, IDC_CAPTURE_TO_CLIPBOARD, BN_DOUBLECLICKED, false},
    {"panel_grab_code_ffff", false, IDC_CAPTURE_TO_CLIPBOARD, 0xFFFF, false},
    {"panel_cancel", false, IDCANCEL, 0, false},
    {"frame_id_0", true, 0, 0, false},
    {"frame_id_999", true, 999, 0, false},
    {"frame_capture_id", true, IDC_CAPTURE, 0, false},
    {"frame_grab_id", true, IDC_CAPTURE_TO_CLIPBOARD, 0, false},
    {"frame_save_id", true, IDC_SAVE, 0, false},
    {"frame_id_ffff_code_ffff", true, 0xFFFF, 0xFFFF, false},
    {"frame_ok_set_focus", true, IDOK, BN_SETFOCUS, false},
    {"frame_cancel_double_click", true, IDCANCEL, BN_DOUBLECLICKED, false},
    {"frame_ok_code_1_with_control", true, IDOK, 1, true},
    {"frame_cancel_code_ffff", true, IDCANCEL, 0xFFFF, false},
};

TEST_F(BadInputMessages, CommandsNothingHandlesChangeNothingInEitherMode) {
    for (bool holding : {false, true}) {
        if (holding) {
            ASSERT_NO_FATAL_FAILURE(CaptureNow());
        }
        for (const OddCommand& odd : kOddCommands) {
            SCOPED_TRACE(std::string(odd.name) + (holding ? ", image held" : ", see-through"));
            const Snapshot before = Take();
            HWND target = odd.toFrame ? frame : panel;
            // A control of the program stands in where the frame has none of that id.
            HWND control = ::GetDlgItem(panel, odd.id);
            if (control == nullptr) control = panel;
            ASSERT_TRUE(Send(target, WM_COMMAND, MAKEWPARAM(odd.id, odd.code),
                             odd.withControl ? reinterpret_cast<LPARAM>(control) : 0));
            ASSERT_NO_FATAL_FAILURE(ExpectUnchanged(before));
        }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(true));
}

}  // namespace
