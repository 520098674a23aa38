// Capture to clipboard (WM_COMMAND 1001 to the panel, from another program)
// at awkward moments: while a modal window of the program is open (the About
// box, a message box, the save dialog), twice in quick succession, and while
// the frame is minimised. The grab is made, the modal window stays and still
// works, and afterwards everything is as it was.
#include <gtest/gtest.h>

#include "tests/badinput/program_under_test.h"
#include "tests/save/dialog_driving.h"
#include "tests/support/panel_driver.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

using namespace badinput;

constexpr wchar_t kSaveCaption[] = L"Save";

class BadInputGrabTiming : public ProgramUnderTest {
protected:
    // Posts the command as tessarin-grab does and waits for the clipboard to
    // change; false when it does not within the bound.
    bool PostGrabAndWait(int grabs = 1) {
        const DWORD sequence = ::GetClipboardSequenceNumber();
        for (int i = 0; i < grabs; ++i)
            ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
        return WaitUntil([&] { return ::GetClipboardSequenceNumber() != sequence; },
                         kAnswerBoundMs * grabs);
    }

    // The clipboard's picture has the frame's client size (a minimised
    // frame's: the size it has when restored). An empty client area gives the
    // 1 x 1 bitmap that the system makes for a size of zero.
    void ExpectGrabOfFrameSize(const RECT& client) {
        const ScreenPixels grabbed = ClipboardBitmap();
        const bool empty = client.right <= client.left || client.bottom <= client.top;
        EXPECT_EQ(grabbed.width, empty ? 1 : client.right - client.left);
        EXPECT_EQ(grabbed.height, empty ? 1 : client.bottom - client.top);
    }
};

struct ModalCase {
    const char* name;
    bool holding;  // an image is held first
    HWND (*open)(BadInputGrabTiming& test, HWND panel, HWND frame, DWORD processId);
    int closeButton;
};

HWND OpenAbout(BadInputGrabTiming&, HWND, HWND frame, DWORD processId) {
    ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
    return WaitForWindow(processId, kDialogClass, kAboutCaption);
}

// Copy with nothing held says so in a message box.
HWND OpenMessageBox(BadInputGrabTiming&, HWND panel, HWND, DWORD processId) {
    ClickPanelButton(panel, IDC_COPY);
    return WaitForMessageBox(processId);
}

HWND OpenSaveDialog(BadInputGrabTiming&, HWND panel, HWND, DWORD processId) {
    ClickPanelButton(panel, IDC_SAVE);
    return WaitForWindow(processId, kDialogClass, kSaveCaption);
}

class BadInputGrabDuringModal : public BadInputGrabTiming,
                                public ::testing::WithParamInterface<ModalCase> {};

TEST_P(BadInputGrabDuringModal, GrabsAndLeavesTheModalWindowWorking) {
    const ModalCase& given = GetParam();
    if (given.holding) {
        ASSERT_NO_FATAL_FAILURE(CaptureNow());
    }
    HWND modal = given.open(*this, panel, frame, program.ProcessId());
    ASSERT_NE(modal, nullptr) << "the modal window did not open";

    ASSERT_TRUE(PostGrabAndWait()) << "no grab while " << given.name << " was open";
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(frame) && ::IsWindowVisible(panel); },
                          kAnswerBoundMs));
    // Whatever lay over the frame is in the picture; its size is the frame's.
    ExpectGrabOfFrameSize(ClientRectOnScreen(frame));
    EXPECT_TRUE(::IsWindow(modal) && ::IsWindowVisible(modal)) << "the modal window went";
    EXPECT_TRUE(Send(modal, WM_NULL, 0, 0)) << "the modal window does not answer";
    EXPECT_FALSE(::IsWindowEnabled(frame)) << "the frame must stay disabled under the modal";

    PressButton(modal, given.closeButton);
    ASSERT_TRUE(WaitForClose(modal)) << "the modal window no longer closes";
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(frame) != FALSE; }, kAnswerBoundMs));
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(given.holding));
    EXPECT_EQ(VisibleWindowsOf(program.ProcessId()).size(), 2u) << "only the frame and panel";
}

INSTANTIATE_TEST_SUITE_P(
    Modals, BadInputGrabDuringModal,
    ::testing::Values(ModalCase{"about_box", false, &OpenAbout, IDOK},
                      ModalCase{"about_box_holding", true, &OpenAbout, IDOK},
                      ModalCase{"message_box", false, &OpenMessageBox, IDOK},
                      ModalCase{"save_dialog", true, &OpenSaveDialog, IDCANCEL}),
    [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

// Both are served: the second by the first's grab when it was already queued
// as that one began, by a grab of its own when it came later.
TEST_F(BadInputGrabTiming, TwoGrabsInQuickSuccessionAreBothServed) {
    ASSERT_NO_FATAL_FAILURE(CaptureNow());
    // What one grab changes of the clipboard's sequence number.
    DWORD sequence = ::GetClipboardSequenceNumber();
    ASSERT_TRUE(Send(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0));
    const DWORD oneGrab = ::GetClipboardSequenceNumber() - sequence;
    ASSERT_GT(oneGrab, 0u);

    sequence = ::GetClipboardSequenceNumber();
    ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
    ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
    EXPECT_TRUE(WaitUntil([&] { return ::GetClipboardSequenceNumber() - sequence >= oneGrab; },
                          2 * kAnswerBoundMs))
        << "no grab happened";
    // Sent messages are handled before posted ones: the answer is no barrier,
    // a quiet clipboard is.
    DWORD settled = ::GetClipboardSequenceNumber();
    while (PumpFor(1000), ::GetClipboardSequenceNumber() != settled) {
        settled = ::GetClipboardSequenceNumber();
    }
    ASSERT_TRUE(FrameAnswers());
    const DWORD grabs = (settled - sequence) / oneGrab;
    EXPECT_TRUE(grabs == 1 || grabs == 2) << grabs << " grabs for two commands";
    EXPECT_EQ((settled - sequence) % oneGrab, 0u);
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), ClientRectOnScreen(frame), kSeed), 0)
        << "the grab took the screen beneath, not the held image";
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(true));
}

TEST_F(BadInputGrabTiming, AGrabWhileTheFrameIsMinimisedLeavesItMinimisedAndRestorable) {
    const RECT restored = ClientRectOnScreen(frame);
    ::ShowWindowAsync(frame, SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(frame) != FALSE; }, kAnswerBoundMs));
    ASSERT_TRUE(FrameAnswers());

    // A minimised frame's area is grabbed where the frame stands once restored.
    ASSERT_TRUE(PostGrabAndWait());
    ASSERT_TRUE(FrameAnswers());
    EXPECT_TRUE(::IsIconic(frame)) << "the grab restored the frame";
    ExpectGrabOfFrameSize(restored);
    EXPECT_FALSE(program.WaitForExit(0));

    ::ShowWindowAsync(frame, SW_RESTORE);
    ASSERT_TRUE(
        WaitUntil([&] { return !::IsIconic(frame) && ::IsWindowVisible(frame); }, kAnswerBoundMs));
    ASSERT_TRUE(FrameAnswers());
    WaitForScreenToSettle();
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(false));
    // And it captures as before.
    ASSERT_NO_FATAL_FAILURE(CaptureNow());
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(true));
}

}  // namespace
