// A grab whose bitmap cannot be made, brought about for real: the test build's
// seam (capture/grab_test_seam.h) has the program ask GDI for a bitmap wider
// than any it makes, so CreateCompatibleBitmap fails. A message says so; no
// image becomes held, the frame stays see-through or keeps the image it held,
// the clipboard keeps its content, and no GDI object is leaked (counted from
// inside by the resource probe).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "capture/grab_test_seam.h"
#include "panel/messages.h"
#include "res/resource.h"
#include "tests/badinput/program_under_test.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/environment_variable.h"
#include "tests/support/panel_driver.h"

namespace {

using namespace badinput;

constexpr wchar_t kFormerText[] = L"kept while the grab failed";
constexpr int kAttempts = 2;

struct FailureCase {
    const char* name;
    int command;
    int goodGrabs;  // grabs that succeed before every later one fails
};

// Set before the program starts (it reads the variable once), taken away
// again once it runs so nothing else started by the test inherits it.
struct FailingGrabsEnvironment {
    explicit FailingGrabsEnvironment(int goodGrabs)
        : failing(kFailGrabAfterVariable, std::to_wstring(goodGrabs).c_str()) {}
    ScopedEnvironmentVariable failing;
};

class BadInputGrabFailure : public ::testing::WithParamInterface<FailureCase>,
                            public FailingGrabsEnvironment,
                            public ProgramUnderTest {
protected:
    BadInputGrabFailure() : FailingGrabsEnvironment(GetParam().goodGrabs) {}

    void SetUp() override {
        failing.Clear();
        ProgramUnderTest::SetUp();
    }

    // Runs the command and expects the grab's message; closes it.
    void FailOnce(const FailureCase& given) {
        ClickPanelButton(panel, given.command);
        HWND box = WaitForMessageBox(program.ProcessId(), 5000);
        ASSERT_NE(box, nullptr) << "the failed grab was not told";
        EXPECT_EQ(MessageBoxText(box), kGrabFailedMessage);
        CloseMessageBox(box);
        ASSERT_FALSE(::IsWindow(box));
        ASSERT_TRUE(FrameAnswers());
        WaitForScreenToSettle();
    }
};

TEST_P(BadInputGrabFailure, IsToldHoldsNothingNewAndLeaksNoGdiObject) {
    const FailureCase& given = GetParam();
    const bool holding = given.goodGrabs > 0;
    if (holding) {
        ASSERT_NO_FATAL_FAILURE(CaptureNow());
    }
    ResourceCounter counter(frame);
    ASSERT_EQ(counter.Problem(), "");
    PutTextOnClipboard(kFormerText);
    const DWORD sequence = ::GetClipboardSequenceNumber();
    // A first failure loads what any message box needs before the count.
    ASSERT_NO_FATAL_FAILURE(FailOnce(given));
    ResourceFigures before;
    ASSERT_TRUE(counter.Read(before));

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(FailOnce(given));
    }
    ResourceFigures after;
    ASSERT_TRUE(counter.Read(after));
    std::printf("[grab failure] %s: before %s\n[grab failure] %s: after  %s\n", given.name,
                DescribeFigures(before).c_str(), given.name, DescribeFigures(after).c_str());
    ASSERT_NE(before.objects.gdiSource, resource_probe::kNoCount) << "no GDI count here";
    EXPECT_EQ(after.objects.gdiObjects, before.objects.gdiObjects);
    EXPECT_EQ(after.objects.gdiByType[OBJ_BITMAP], before.objects.gdiByType[OBJ_BITMAP]);

    EXPECT_EQ(::GetClipboardSequenceNumber(), sequence) << "the clipboard was touched";
    EXPECT_EQ(ClipboardText(), kFormerText);
    if (!holding) {
        // Nothing held: Copy says so, and the border still resizes.
        ClickPanelButton(panel, IDC_COPY);
        HWND box = WaitForMessageBox(program.ProcessId(), 5000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), kNothingToCopyMessage);
        CloseMessageBox(box);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(holding));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BadInputGrabFailure,
    ::testing::Values(FailureCase{"capture", IDC_CAPTURE, 0},
                      FailureCase{"capture_to_clipboard", IDC_CAPTURE_TO_CLIPBOARD, 0},
                      FailureCase{"capture_to_clipboard_holding", IDC_CAPTURE_TO_CLIPBOARD, 1}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
