/*
 * Starts the real program for bad-input tests and supplies the checks they share. SetUp places the
 * frame and waits until it answers; Send and Command deliver messages within a five-second bound.
 * CaptureNow records the capture area, and ExpectUpAndHolding(true) later compares Copy's
 * clipboard picture against it, so CaptureNow must come first.
 */
#include "tests/badinput/program_under_test.h"

#include "tests/support/panel_driver.h"
#include "res/resource.h"

namespace badinput {

void ProgramUnderTest::SetUp() {
    // Away from the panel's buttons, so that no tooltip covers the frame.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);
    ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
    ::SetWindowPos(frame, nullptr, 240, 160, 320, 230,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    ASSERT_TRUE(FrameAnswers());
    WaitForScreenToSettle();
}

bool ProgramUnderTest::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            DWORD_PTR* result) {
    DWORD_PTR answer = 0;
    // With SMTO_ABORTIFHUNG, a hung frame or a timeout gives zero, read here as no answer.
    const bool answered = ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG,
                                                kAnswerBoundMs, &answer) != 0;
    // Callers see 0 when no answer came.
    if (result != nullptr) *result = answer;
    return answered;
}

bool ProgramUnderTest::Command(int id) {
    return Send(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(::GetDlgItem(panel, id)));
}

void ProgramUnderTest::CaptureNow() {
    // Noted before the capture; the later picture comparisons use this client area.
    captured = ClientRectOnScreen(frame);
    ASSERT_TRUE(Command(IDC_CAPTURE));
    ASSERT_FALSE(IsLayered(frame));
}

void ProgramUnderTest::ExpectUpAndHolding(bool holding) {
    ASSERT_FALSE(program.WaitForExit(0)) << "the program ended, exit code " << program.ExitCode();
    ASSERT_TRUE(FrameAnswers()) << "the frame did not answer within " << kAnswerBoundMs << " ms";
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_TRUE(::IsWindowVisible(panel));
    EXPECT_TRUE(::IsWindowEnabled(frame));
    EXPECT_EQ(IsLayered(frame), !holding) << (holding ? "the held image went" : "an image is held");
    if (!holding) return;
    // Only a clipboard write moves this number, so an unchanged value means Copy wrote nothing.
    const DWORD sequence = ::GetClipboardSequenceNumber();
    ASSERT_TRUE(Command(IDC_COPY));
    ASSERT_NE(::GetClipboardSequenceNumber(), sequence) << "Copy put nothing on the clipboard";
    EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), captured, kSeed), 0)
        << "the held image changed";
}

}  // namespace badinput
