// Capture, Clear, Copy and the outside capture-to-clipboard command on the
// real program, over a backdrop of known pixels.
#include <gtest/gtest.h>

#include "panel/messages.h"
#include "tests/support/backdrop.h"
#include "tests/support/panel_driver.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"
#include "res/resource.h"

namespace {

class Capture : public ProgramFixture {
protected:
    Capture() : ProgramFixture(11) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ::SetWindowPos(frame, nullptr, 200, 150, 360, 260, SWP_NOZORDER);
        WaitForScreenToSettle();
    }

    // Clicks Capture and waits for the frame to enter image mode. An ASSERT inside a void helper
    // returns only from the helper, so a caller that must stop on failure has to check for a fatal
    // failure itself.
    void CaptureNow() {
        ClickPanelButton(panel, IDC_CAPTURE);
        ASSERT_TRUE(WaitForImageMode(frame, panel));
    }

    // Runs a command that brings up a message box and returns its text.
    std::wstring MessageFrom(int buttonId) {
        ClickPanelButton(panel, buttonId);
        HWND box = WaitForMessageBox(program.ProcessId());
        // Returns a marker string rather than failing here, so the caller's EXPECT_EQ against the
        // expected message reports a missing box as a plain mismatch.
        if (box == nullptr) return L"(no message box)";
        const std::wstring text = MessageBoxText(box);
        EXPECT_EQ(WindowText(box), L"Tessarin");
        // The frame is disabled while the box is up, which shows the box is modal for the frame as
        // well as for the panel.
        EXPECT_FALSE(::IsWindowEnabled(frame)) << "the box is modal for the frame too";
        CloseMessageBox(box);
        // Waits for the frame to be enabled again so the next click is not sent to a
        // still-disabled frame. WaitUntil's result is ignored, so a slow re-enable does not fail
        // the test here.
        WaitUntil([&] { return ::IsWindowEnabled(frame) != FALSE; }, 3000);
        return text;
    }
};

TEST_F(Capture, HoldsTheScreenAsItWasAndShowsBothWindowsAgain) {
    // Taken before the capture. Every later pixel check reuses this rectangle, because capturing
    // must not move or resize the frame.
    const RECT client = ClientRectOnScreen(frame);
    const HWND foreground = ::GetForegroundWindow();
    CaptureNow();
    // Zero mismatching pixels means the captured client area is exactly backdrop pattern 11.
    EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, 11), 0);
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_TRUE(::IsWindowVisible(panel));
    // The window that had the keyboard has it again.
    EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == foreground; }, 2000));

    // With the backdrop now on pattern 12, a see-through frame would show 12. Finding 11 still
    // there proves the frame is showing its held picture.
    backdrop->ChangePattern(12);
    EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, 11), 0)
        << "the frame keeps the picture of the moment of the grab";

    // A second capture refuses and changes nothing.
    EXPECT_EQ(MessageFrom(IDC_CAPTURE), kAlreadyHoldingMessage);
    // After the refused second capture the frame still shows 11, not the current 12, so the
    // refusal did not grab again.
    EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, 11), 0);

    // Clear returns to exact see-through.
    ClickPanelButton(panel, IDC_CLEAR);
    // IsLayered marks see-through mode. Image mode is the unlayered state, as the checks at the
    // end of the last test confirm.
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    WaitForScreenToSettle();
    // Now compared against 12, the backdrop that actually lies beneath.
    EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, 12), 0);
}

TEST_F(Capture, BordersRefuseResizingOnlyWhileAnImageIsHeld) {
    RECT window{};
    ::GetWindowRect(frame, &window);
    const RECT client = ClientRectOnScreen(frame);
    const int midX = (window.left + window.right) / 2;
    const int midY = (window.top + window.bottom) / 2;
    struct Point {
        POINT at;
        LRESULT free;  // hit code with nothing held
    };
    // Each point sits 1 or 2 pixels inside an outer edge so it falls on a sizing border. The
    // caption point is 5 pixels above the client top, and the middle point lies in the client
    // area.
    const Point points[] = {
        {{window.left + 1, midY}, HTLEFT},
        {{window.right - 2, midY}, HTRIGHT},
        {{midX, window.bottom - 2}, HTBOTTOM},
        {{window.right - 2, window.bottom - 2}, HTBOTTOMRIGHT},
        {{window.left + 1, window.bottom - 2}, HTBOTTOMLEFT},
        {{midX, client.top - 5}, HTCAPTION},
        {{midX, midY}, HTCLIENT},
    };
    auto hitAt = [&](POINT p) {
        // WM_NCHITTEST takes screen coordinates packed by MAKELPARAM. Sending it directly returns
        // the frame's own answer without moving the mouse.
        return ::SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    };
    for (const Point& p : points) EXPECT_EQ(hitAt(p.at), p.free) << p.at.x << "," << p.at.y;

    CaptureNow();
    for (const Point& p : points) {
        // HTLEFT through HTBOTTOMRIGHT span all eight sizing codes. For example, HTBOTTOM must
        // turn into HTBORDER while an image is held, while HTCAPTION and HTCLIENT stay as they
        // are.
        const bool sizing = p.free >= HTLEFT && p.free <= HTBOTTOMRIGHT;
        EXPECT_EQ(hitAt(p.at), sizing ? HTBORDER : p.free) << p.at.x << "," << p.at.y;
    }
    // A point far off the frame still answers HTNOWHERE, so holding an image does not widen what
    // the frame claims.
    EXPECT_EQ(::SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(-30000, -30000)), HTNOWHERE);

    // The caption still moves the frame, and the image travels with it unscaled.
    ::SetWindowPos(frame, nullptr, 260, 190, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    WaitForScreenToSettle();
    const RECT moved = ClientRectOnScreen(frame);
    // Maps each screen pixel of the moved client area back to the old one. For example, the pixel
    // 5 to the right of moved.left must equal Pattern(11, client.left + 5, ...), which shows the
    // picture moved without scaling.
    EXPECT_EQ(CountMismatches(GrabScreen(moved), moved,
                              [&](int x, int y) {
                                  return Backdrop::Pattern(11, x - moved.left + client.left,
                                                           y - moved.top + client.top);
                              }),
              0);

    ClickPanelButton(panel, IDC_CLEAR);
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    ::SetWindowPos(frame, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpFor(100);
    for (const Point& p : points) EXPECT_EQ(hitAt(p.at), p.free) << p.at.x << "," << p.at.y;
}

TEST_F(Capture, CopyWithNothingHeldSaysSoAndLeavesTheClipboardAlone) {
    // Known text on the clipboard beforehand, so any write by a refused Copy would show at the
    // end.
    PutTextOnClipboard(L"left alone");
    EXPECT_EQ(MessageFrom(IDC_COPY), kNothingToCopyMessage);
    CaptureNow();
    // Capture then Clear covers the second way of holding nothing: an image that was held and then
    // dropped.
    ClickPanelButton(panel, IDC_CLEAR);
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    EXPECT_EQ(MessageFrom(IDC_COPY), kNothingToCopyMessage);
    EXPECT_EQ(ClipboardText(), L"left alone");
}

TEST_F(Capture, CopyHandsTheClipboardACopyThatOutlivesClearRecaptureAndExit) {
    const RECT client = ClientRectOnScreen(frame);
    CaptureNow();
    // The sequence number changes on each clipboard change, so waiting for a different value shows
    // that Copy actually wrote.
    const DWORD sequence = ::GetClipboardSequenceNumber();
    ClickPanelButton(panel, IDC_COPY);
    ASSERT_TRUE(WaitUntil([&] { return ::GetClipboardSequenceNumber() != sequence; }, 5000));
    PumpFor(200);
    EXPECT_EQ(::GetClipboardOwner(), panel);

    // The width > 0 guard keeps an empty bitmap from passing, since such a bitmap could also yield
    // zero mismatches.
    auto clipboardHoldsTheCapture = [&] {
        const ScreenPixels copied = ClipboardBitmap();
        EXPECT_EQ(copied.width, client.right - client.left);
        EXPECT_EQ(copied.height, client.bottom - client.top);
        return copied.width > 0 && MismatchesWithBackdrop(copied, client, 11) == 0;
    };
    EXPECT_TRUE(clipboardHoldsTheCapture());

    ClickPanelButton(panel, IDC_CLEAR);
    ASSERT_TRUE(WaitUntil([&] { return IsLayered(frame); }, 3000));
    EXPECT_TRUE(clipboardHoldsTheCapture()) << "after Clear";

    // The new capture holds pattern 13, yet the clipboard must still hold 11. This shows Copy
    // handed over data that does not depend on the held image.
    backdrop->ChangePattern(13);
    CaptureNow();
    EXPECT_TRUE(clipboardHoldsTheCapture()) << "after a new capture";

    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    // The program has exited and the panel, the clipboard's owner, is gone, yet the bitmap must
    // still be readable.
    ASSERT_TRUE(program.WaitForExit(10000));
    EXPECT_TRUE(clipboardHoldsTheCapture()) << "after the program ended";
}

TEST_F(Capture, OutsideCommandGrabsTheScreenBeneathWithoutTouchingTheHeldImage) {
    const RECT client = ClientRectOnScreen(frame);
    // Two rounds: first with the frame see-through, then with an image held.
    for (bool holding : {false, true}) {
        if (holding) CaptureNow();
        // In the holding round the capture happens while the backdrop is still 20 from the first
        // round, and only then does it change to 21. The clipboard must show 21, the screen
        // beneath, while the frame keeps showing 20.
        const std::uint32_t seed = holding ? 21 : 20;
        backdrop->ChangePattern(seed);
        HWND foreground = ::GetForegroundWindow();
        ASSERT_TRUE(GrabToClipboard(panel));
        ASSERT_TRUE(
            WaitUntil([&] { return ::IsWindowVisible(frame) && ::IsWindowVisible(panel); }, 3000));
        WaitForScreenToSettle();

        const ScreenPixels grabbed = ClipboardBitmap();
        ASSERT_EQ(grabbed.width, client.right - client.left);
        EXPECT_EQ(MismatchesWithBackdrop(grabbed, client, seed), 0) << "holding " << holding;
        // The first round stays layered and the second stays in image mode.
        EXPECT_EQ(IsLayered(frame), !holding) << "mode unchanged";
        // The foreground stays, or goes back, where it was: to the program's
        // window that had it, or with the other program that had it.
        EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == foreground; }, 2000))
            << ::GetForegroundWindow() << " instead of " << foreground;
        if (holding) {
            EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, 20), 0)
                << "still the image held before";
        } else {
            EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, seed), 0);
        }
    }
}

// A client area with no height has nothing to grab: refused with the grab's
// usual message before anything is hidden, nothing held, and the program
// goes on; once it has an inside again, Capture holds it.
TEST_F(Capture, AZeroHeightClientAreaIsRefusedAndTheProgramGoesOn) {
    RECT window{};
    ::GetWindowRect(frame, &window);
    const RECT client = ClientRectOnScreen(frame);
    // The non-client height is the window height minus the client height. For example, 260 minus a
    // client of 229 gives 31, and sizing the window to 31 leaves a client area of 0.
    const int nonClientHeight = (window.bottom - window.top) - (client.bottom - client.top);
    ::SetWindowPos(frame, nullptr, 0, 0, window.right - window.left, nonClientHeight,
                   SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(100);
    // Stops the test if the system kept some client height, because the refusal below would then
    // test nothing.
    ASSERT_EQ(ClientRectOnScreen(frame).bottom - ClientRectOnScreen(frame).top, 0);
    // Three tries show that the refusal repeats and leaves no state behind.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(MessageFrom(IDC_CAPTURE), kGrabFailedMessage) << attempt;
        EXPECT_TRUE(IsLayered(frame)) << "nothing is held";
    }
    ::SetWindowPos(frame, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    WaitForScreenToSettle();
    CaptureNow();
    EXPECT_FALSE(IsLayered(frame));
    EXPECT_EQ(MismatchesWithBackdrop(GrabScreen(client), client, 11), 0);
}

}  // namespace
