// The clipboard held open by another program (this test) while the program
// copies or grabs to it: the clipboard keeps its former content, the program
// stays up and answers, says nothing, and the bitmap it could not hand over
// is deleted, not leaked (its GDI objects, counted from inside by the
// resource probe, come back to the same number).
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/handles.h"
#include "tests/badinput/program_under_test.h"
#include "tests/soak/resource_figures.h"
#include "tests/support/panel_driver.h"
#include "res/resource.h"

namespace {

using namespace badinput;

constexpr wchar_t kFormerText[] = L"kept while the clipboard was busy";
constexpr int kAttempts = 5;

struct BusyCase {
    const char* name;
    int command;  // sent as its button's click, or as tessarin-grab posts it
    bool holding;
};

class BadInputBusyClipboard : public ProgramUnderTest,
                              public ::testing::WithParamInterface<BusyCase> {
protected:
    bool Run(const BusyCase& given) {
        if (given.command == IDC_CAPTURE_TO_CLIPBOARD) {
            return Send(panel, WM_COMMAND, IDC_CAPTURE_TO_CLIPBOARD, 0);
        }
        return Command(given.command);
    }
};

TEST_P(BadInputBusyClipboard, KeepsTheFormerContentAndLeaksNoBitmap) {
    const BusyCase& given = GetParam();
    if (given.holding) {
        ASSERT_NO_FATAL_FAILURE(CaptureNow());
    }
    ResourceCounter counter(frame);
    ASSERT_EQ(counter.Problem(), "");
    // As often with the clipboard free first, so that what a first use loads
    // and the system's caches of window DCs are in the count before it is taken.
    for (int attempt = 0; attempt < kAttempts; ++attempt) ASSERT_TRUE(Run(given));
    PutTextOnClipboard(kFormerText);
    ASSERT_EQ(ClipboardText(), kFormerText);
    // Read once the windows have painted: a pending paint holds a DC and a region.
    WaitForScreenToSettle();
    ResourceFigures before;
    ASSERT_TRUE(counter.Read(before));

    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        ClipboardSession busy(nullptr);
        ASSERT_TRUE(busy.IsOpen());
        const DWORD sequence = ::GetClipboardSequenceNumber();
        ASSERT_TRUE(Run(given)) << "no answer while the clipboard was busy";
        EXPECT_EQ(::GetClipboardSequenceNumber(), sequence);
    }
    EXPECT_EQ(ClipboardText(), kFormerText) << "the former content went";
    EXPECT_TRUE(ClipboardBitmap().pixels.empty()) << "a bitmap reached the clipboard";
    EXPECT_EQ(WaitForMessageBox(program.ProcessId(), 300), nullptr) << "no message is shown";

    WaitForScreenToSettle();
    ResourceFigures after;
    ASSERT_TRUE(counter.Read(after));
    std::printf("[busy clipboard] %s: before %s\n[busy clipboard] %s: after  %s\n", given.name,
                DescribeFigures(before).c_str(), given.name, DescribeFigures(after).c_str());
    if (before.objects.gdiSource != resource_probe::kNoCount) {
        EXPECT_EQ(after.objects.gdiObjects, before.objects.gdiObjects)
            << kAttempts << " refused bitmaps";
        EXPECT_EQ(after.objects.gdiByType[OBJ_BITMAP], before.objects.gdiByType[OBJ_BITMAP]);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(given.holding));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BadInputBusyClipboard,
    ::testing::Values(BusyCase{"copy", IDC_COPY, true},
                      BusyCase{"capture_to_clipboard", IDC_CAPTURE_TO_CLIPBOARD, false},
                      BusyCase{"capture_to_clipboard_holding", IDC_CAPTURE_TO_CLIPBOARD, true}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

}  // namespace
