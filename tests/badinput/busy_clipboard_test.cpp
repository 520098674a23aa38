// The clipboard held open by another program (a thread of this test) while the
// program copies or grabs to it. Held for a moment, the program waits and the
// picture arrives with no message. Held for long, a message says so within
// about two seconds; the clipboard keeps its former content, the frame keeps
// its mode and held image (with the resize lock), the command works once the
// clipboard is free, and the bitmap it could not hand over is deleted, not
// leaked (its GDI objects, counted from inside by the resource probe, come
// back to the same number).
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/handles.h"
#include "panel/messages.h"
#include "res/resource.h"
#include "tests/badinput/program_under_test.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/clipboard_holder.h"
#include "tests/support/panel_driver.h"

namespace {

using namespace badinput;

constexpr wchar_t kFormerText[] = L"kept while the clipboard was busy";
constexpr DWORD kBriefHoldMs = 400;
constexpr DWORD kLongHoldMs = 6000;
// The program waits about a second; the rest is for a loaded machine.
constexpr DWORD kMessageWithinMs = 2500;
constexpr int kAttempts = 2;

struct BusyCase {
    const char* name;
    int command;  // posted as its button's click, or as tessarin-grab posts it
    bool holding;
};

class BadInputBusyClipboard : public ProgramUnderTest,
                              public ::testing::WithParamInterface<BusyCase> {
protected:
    void SetUp() override {
        ProgramUnderTest::SetUp();
        if (GetParam().holding) {
            ASSERT_NO_FATAL_FAILURE(CaptureNow());
        } else {
            captured = ClientRectOnScreen(frame);
        }
    }

    // Posted, as a click or another process sends it: a message box may
    // follow, and the test must stay free to answer it.
    void Post(const BusyCase& given) {
        if (given.command == IDC_CAPTURE_TO_CLIPBOARD) {
            ::PostMessageW(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
        } else {
            ClickPanelButton(panel, given.command);
        }
    }

    // The command's picture arrived on the clipboard: the held image, or the
    // backdrop beneath the frame.
    void ExpectPictureArrives(DWORD sequence) {
        ASSERT_TRUE(WaitUntil([&] { return ::GetClipboardSequenceNumber() != sequence; }, 5000))
            << "nothing reached the clipboard";
        ASSERT_TRUE(FrameAnswers());
        EXPECT_EQ(MismatchesWithBackdrop(ClipboardBitmap(), captured, kSeed), 0)
            << "not the captured pixels";
    }

    // Whether a window of another thread cannot open the clipboard now. (With
    // no window, Wine lets any thread open a clipboard held without a window.)
    static bool StillHeld() {
        HWND window = ::CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
        bool held;
        {
            const ClipboardSession probe(window);
            held = !probe.IsOpen();
        }
        ::DestroyWindow(window);
        return held;
    }

    void ExpectResizeLock() {
        RECT window{};
        ::GetWindowRect(frame, &window);
        DWORD_PTR hit = 0;
        ASSERT_TRUE(Send(frame, WM_NCHITTEST, 0,
                         MAKELPARAM(window.right - 1, (window.top + window.bottom) / 2), &hit));
        EXPECT_EQ(hit, static_cast<DWORD_PTR>(HTBORDER)) << "the border can be dragged";
    }

    // Once with the clipboard free, so that what a first use loads and the
    // system's caches of window DCs are in the count before it is taken; then
    // the former content put back.
    void UseOnceWithTheClipboardFree(const BusyCase& given) {
        const DWORD sequence = ::GetClipboardSequenceNumber();
        Post(given);
        ASSERT_NO_FATAL_FAILURE(ExpectPictureArrives(sequence));
        PutTextOnClipboard(kFormerText);
        ASSERT_EQ(ClipboardText(), kFormerText);
    }

    // The command refused with a message while the clipboard stays held,
    // nothing handed over and the frame as it was.
    void ExpectTheBusyMessageWhileHeld(const BusyCase& given) {
        ClipboardHolder busy(kLongHoldMs);
        ASSERT_TRUE(busy.Holding());
        const DWORD sequence = ::GetClipboardSequenceNumber();
        const DWORD start = ::GetTickCount();
        Post(given);
        HWND box = WaitForMessageBox(program.ProcessId(), kLongHoldMs - 1000);
        const DWORD shownAfter = ::GetTickCount() - start;
        ASSERT_NE(box, nullptr) << "no message while the clipboard was held";
        std::printf("[busy clipboard] %s: message after %lu ms\n", given.name,
                    static_cast<unsigned long>(shownAfter));
        EXPECT_LT(shownAfter, kMessageWithinMs);
        EXPECT_EQ(MessageBoxText(box), kClipboardBusyMessage);
        EXPECT_NE(::GetDlgItem(box, IDOK), nullptr);
        EXPECT_EQ(::GetClipboardSequenceNumber(), sequence);
        if (given.holding) ExpectResizeLock();
        EXPECT_EQ(IsLayered(frame), !given.holding) << "the frame's mode changed";
        EXPECT_TRUE(StillHeld()) << "the holder let go before the message";
        CloseMessageBox(box);
        ASSERT_FALSE(::IsWindow(box));
    }

    static void ExpectTheRefusedBitmapsDeleted(const BusyCase& given, const ResourceFigures& before,
                                               const ResourceFigures& after) {
        std::printf("[busy clipboard] %s: before %s\n[busy clipboard] %s: after  %s\n", given.name,
                    DescribeFigures(before).c_str(), given.name, DescribeFigures(after).c_str());
        if (before.objects.gdiSource != resource_probe::kNoCount) {
            EXPECT_EQ(after.objects.gdiObjects, before.objects.gdiObjects)
                << kAttempts << " refused bitmaps";
            EXPECT_EQ(after.objects.gdiByType[OBJ_BITMAP], before.objects.gdiByType[OBJ_BITMAP]);
        }
    }

    // Free again: the same command puts the right picture there at once.
    void ExpectItWorksOnceFree(const BusyCase& given) {
        const DWORD sequence = ::GetClipboardSequenceNumber();
        Post(given);
        ASSERT_NO_FATAL_FAILURE(ExpectPictureArrives(sequence));
        EXPECT_EQ(WaitForMessageBox(program.ProcessId(), 300), nullptr);
        if (given.holding) ExpectResizeLock();
        ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(given.holding));
    }
};

TEST_P(BadInputBusyClipboard, HeldForAMomentThePictureArrivesWithoutAMessage) {
    const BusyCase& given = GetParam();
    PutTextOnClipboard(kFormerText);
    const DWORD sequence = ::GetClipboardSequenceNumber();
    {
        ClipboardHolder busy(kBriefHoldMs);
        ASSERT_TRUE(busy.Holding());
        Post(given);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectPictureArrives(sequence));
    EXPECT_EQ(WaitForMessageBox(program.ProcessId(), 500), nullptr) << "a message was shown";
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(given.holding));
}

TEST_P(BadInputBusyClipboard, HeldForLongAMessageSaysSoAndNothingIsLostOrLeaked) {
    const BusyCase& given = GetParam();
    ResourceCounter counter(frame);
    ASSERT_EQ(counter.Problem(), "");
    ASSERT_NO_FATAL_FAILURE(UseOnceWithTheClipboardFree(given));
    ResourceFigures before;

    // The first attempt also loads what any message box needs (its icon, its
    // DC cache); the count is taken after it.
    for (int attempt = 0; attempt <= kAttempts; ++attempt) {
        if (attempt == 1) {
            // Read once the windows have painted: a pending paint holds a DC and a region.
            WaitForScreenToSettle();
            ASSERT_TRUE(counter.Read(before));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectTheBusyMessageWhileHeld(given));
    }
    EXPECT_EQ(ClipboardText(), kFormerText) << "the former content went";
    EXPECT_TRUE(ClipboardBitmap().pixels.empty()) << "a bitmap reached the clipboard";

    WaitForScreenToSettle();
    ResourceFigures after;
    ASSERT_TRUE(counter.Read(after));
    ExpectTheRefusedBitmapsDeleted(given, before, after);
    ASSERT_NO_FATAL_FAILURE(ExpectItWorksOnceFree(given));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BadInputBusyClipboard,
    ::testing::Values(BusyCase{"copy", IDC_COPY, true},
                      BusyCase{"capture_to_clipboard", IDC_CAPTURE_TO_CLIPBOARD, false},
                      BusyCase{"capture_to_clipboard_holding", IDC_CAPTURE_TO_CLIPBOARD, true}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

}  // namespace
