// The real tessarin-grab.exe against the real Tessarin.exe, over a backdrop of
// known pixels: what lands on the clipboard, which program is chosen, and
// what it says and returns when it cannot grab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/grab_test_seam.h"
#include "framework/handles.h"
#include "grab/rules/exit_status.h"
#include "grab/rules/grab_options.h"
#include "tests/grab/decoy_panels.h"
#include "tests/grab/placed_program.h"
#include "tests/support/backdrop.h"
#include "tests/support/environment_variable.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/paths.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/text.h"

namespace {

// Seed shared by the fixture's backdrop and the clipboard check, so the pixels compared are the
// pixels drawn; changing only one of the two makes every clipboard comparison fail.
constexpr std::uint32_t kSeed = 31;

::testing::AssertionResult ClipboardHoldsBackdropBeneath(const RECT& area) {
    // Forwards to the two-argument check with this file's seed, so the tests name only the area to
    // compare.
    return ClipboardHoldsBackdropBeneath(area, kSeed);
}

// Each test gets a fresh backdrop of known pixels before its body runs; the PlacedProgram locals
// of a body are destroyed before the backdrop is.
class GrabCommand : public ::testing::Test {
protected:
    Backdrop backdrop{kSeed};
};

TEST_F(GrabCommand, PutsTheScreenBeneathTheFrameOnTheClipboardBeforeItEnds) {
    PlacedProgram tessarin(220, 160);
    ASSERT_NE(tessarin.panel, nullptr);
    // Text goes on the clipboard first, so the owner and content checks below prove the grab
    // replaced it.
    PutTextOnClipboard(L"before the grab");

    // An empty argument string is the default mode, in which the tool waits for Tessarin's answer
    // before it ends.
    const GrabRun run = RunGrab(L"");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, GrabbedLine(tessarin.client));
    // Read at once: the grab is there when the command has ended.
    EXPECT_EQ(::GetClipboardOwner(), tessarin.panel);
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(tessarin.client));
    // After the grab the frame and panel must both be visible again, within 3000 ms of polling.
    EXPECT_TRUE(WaitUntil(
        [&] { return ::IsWindowVisible(tessarin.frame) && ::IsWindowVisible(tessarin.panel); },
        3000));
}

TEST_F(GrabCommand, NoWaitSendsTheCommandAndEnds) {
    PlacedProgram tessarin(180, 200);
    ASSERT_NE(tessarin.panel, nullptr);
    // The sequence number is taken before the run: with --no-wait the tool ends before the
    // clipboard changes, so the wait below looks for a change from this value.
    const DWORD sequence = ::GetClipboardSequenceNumber();

    const GrabRun run = RunGrab(L"--no-wait");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    // With --no-wait the line says "sent" with the client size, not the grabbed line, since no
    // answer is awaited.
    EXPECT_EQ(run.output, "sent " + SizeText(tessarin.client) + "\n");
    ASSERT_TRUE(WaitUntil(
        [&] {
            // All three must hold: the clipboard changed, the panel owns it, and no window still
            // has it open, so the content read afterwards is complete.
            return ::GetClipboardSequenceNumber() != sequence &&
                   ::GetClipboardOwner() == tessarin.panel && ::GetOpenClipboardWindow() == nullptr;
        },
        5000));
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(tessarin.client));
}

TEST_F(GrabCommand, SaysSoWhenNoTessarinIsRunning) {
    // Checked once after both cases: neither failed lookup may touch the clipboard.
    PutTextOnClipboard(L"untouched");
    const struct {
        const wchar_t* arguments;
        GrabExitStatus status;
        const char* message;
    } cases[] = {
        {L"", kNoProgram, "tessarin-grab: no Tessarin is running\n"},
        {L"--pid 4", kNoProgramWithPid,
         "tessarin-grab: no Tessarin is running as process 4 (none is running)\n"},
    };
    for (const auto& c : cases) {
        // Each case must end with its own status, exactly one line on the errors and nothing on
        // the output.
        const GrabRun run = RunGrab(c.arguments);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(c.status)) << run.errors;
        EXPECT_EQ(run.errors, c.message);
        EXPECT_EQ(run.output, "");
    }
    EXPECT_EQ(ClipboardText(), L"untouched");
}

TEST_F(GrabCommand, WithTwoRunningAsksForAPidAndGrabsFromTheOneChosen) {
    PlacedProgram left(40, 60);
    PlacedProgram right(640, 420);
    ASSERT_NE(left.panel, nullptr);
    ASSERT_NE(right.panel, nullptr);
    PutTextOnClipboard(L"untouched");

    const GrabRun unchosen = RunGrab(L"");
    ASSERT_TRUE(unchosen.ended);
    EXPECT_EQ(unchosen.exitCode, static_cast<DWORD>(kSeveralPrograms));
    // The expected lists put the lower id first, whichever program was placed first.
    const DWORD lower = std::min(left.program.ProcessId(), right.program.ProcessId());
    const DWORD higher = std::max(left.program.ProcessId(), right.program.ProcessId());
    EXPECT_TRUE(Contains(unchosen.errors, "(process ids " + std::to_string(lower) + ", " +
                                              std::to_string(higher) + ")"))
        << unchosen.errors;
    // The message must also point the user at --pid.
    EXPECT_TRUE(Contains(unchosen.errors, "--pid")) << unchosen.errors;
    EXPECT_EQ(ClipboardText(), L"untouched");

    // Right is grabbed before left, so each grab has to replace the previous program's clipboard
    // content and the owner check tells the two apart.
    for (PlacedProgram* chosen : {&right, &left}) {
        const GrabRun run = RunGrab(L"--pid " + std::to_wstring(chosen->program.ProcessId()));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_EQ(::GetClipboardOwner(), chosen->panel);
        // The pid is streamed so a failure names which program was chosen.
        EXPECT_TRUE(ClipboardHoldsBackdropBeneath(chosen->client)) << PidText(chosen->program);
    }

    // The test's own process runs but is no Tessarin, so the tool answers with kNoProgramWithPid
    // and lists the running ones.
    const GrabRun stranger = RunGrab(L"--pid " + std::to_wstring(::GetCurrentProcessId()));
    ASSERT_TRUE(stranger.ended);
    EXPECT_EQ(stranger.exitCode, static_cast<DWORD>(kNoProgramWithPid));
    EXPECT_TRUE(Contains(stranger.errors, "(running: " + std::to_string(lower) + ", " +
                                              std::to_string(higher) + ")"))
        << stranger.errors;
}

TEST_F(GrabCommand, LeavesAloneWindowsThatOnlyLookLikeThePanel) {
    {
        // With no Tessarin placed, the decoys alone must not be taken for a program.
        DecoyPanels decoys(nullptr);
        const GrabRun run = RunGrab(L"");
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kNoProgram)) << run.errors;
        // Pumping for 200 ms gives any command sent to a decoy time to arrive before the count is
        // read.
        PumpFor(200);
        EXPECT_EQ(decoys.GrabCommandsReceived(), 0);
    }

    PlacedProgram tessarin(260, 180);
    ASSERT_NE(tessarin.panel, nullptr);
    // The decoys are made after the real frame exists, and the assertion below requires all six of
    // them.
    DecoyPanels decoys(tessarin.frame);
    ASSERT_EQ(decoys.DecoyCount(), 6);
    const GrabRun run = RunGrab(L"");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
    // Grabbed from the real panel, whose client area fixes the line printed.
    EXPECT_EQ(run.output, GrabbedLine(tessarin.client));
    EXPECT_EQ(::GetClipboardOwner(), tessarin.panel);
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(tessarin.client));
    PumpFor(200);
    // Pumped again so a late command to any decoy would still be counted.
    EXPECT_EQ(decoys.GrabCommandsReceived(), 0);
}

TEST_F(GrabCommand, ReportsAClipboardHeldOpenByAnotherProgramWithAStatusOfItsOwn) {
    PlacedProgram tessarin(200, 150);
    ASSERT_NE(tessarin.panel, nullptr);
    // This text must survive: Tessarin fails to open the clipboard, so it cannot replace it.
    PutTextOnClipboard(L"held open");
    {
        // The clipboard held open here: Tessarin cannot put its grab there,
        // and its answer says so at once, long before the timeout.
        ClipboardSession held(nullptr);
        // Without the clipboard actually held open, the busy path is never taken.
        ASSERT_TRUE(held.IsOpen());

        const DWORD start = ::GetTickCount();
        // Ten seconds of timeout against the 5000 ms bound below shows the busy answer arrives
        // rather than the timeout running out.
        const GrabRun run = RunGrab(L"--timeout 10");
        ASSERT_TRUE(run.ended);
        EXPECT_LT(::GetTickCount() - start, 5000u);
        // The busy case has its own status, distinct from a timeout or a failed grab.
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kClipboardBusy)) << run.errors;
        EXPECT_EQ(run.errors,
                  "tessarin-grab: another program holds the clipboard open: Tessarin (process " +
                      PidText(tessarin.program) + ") could not put the picture there\n");
        EXPECT_EQ(run.output, "");
    }
    // The caller was told; no box is left for the user, and the clipboard
    // kept its content.
    PumpFor(500);
    // No message box of Tessarin's may be waiting for the user.
    EXPECT_EQ(MessageBoxesOf(tessarin.program.ProcessId()), std::vector<HWND>{});
    EXPECT_EQ(ClipboardText(), L"held open");
}

// A grab that fails inside Tessarin (the test build's seam makes its bitmap
// impossible) is answered at once with a status of its own, leaves the
// clipboard alone and free, and leaves no box for the user.
TEST_F(GrabCommand, ReportsAGrabThatFailsInsideTessarinAtOnce) {
    // The seam exists only in test builds, so a release program skips this test.
    if (!ProgramHasTestSeams()) GTEST_SKIP() << "the release has no test seams";
    // Set before the program starts so Tessarin inherits it, and cleared right after so the grab
    // tool started later does not.
    ScopedEnvironmentVariable failing(kFailGrabAfterVariable, L"0");
    PlacedProgram tessarin(200, 150);
    failing.Clear();
    ASSERT_NE(tessarin.panel, nullptr);
    // This text must remain: a failed grab leaves the clipboard as it was.
    PutTextOnClipboard(L"not replaced");

    const DWORD start = ::GetTickCount();
    const GrabRun run = RunGrab(L"--timeout 10");
    ASSERT_TRUE(run.ended);
    // Answered well inside the ten-second timeout.
    EXPECT_LT(::GetTickCount() - start, 5000u);
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabFailed)) << run.errors;
    EXPECT_EQ(run.errors, "tessarin-grab: Tessarin (process " + PidText(tessarin.program) +
                              ") could not grab the screen\n");
    EXPECT_EQ(run.output, "");
    // Time for any box to appear before checking that none did.
    PumpFor(500);
    EXPECT_EQ(MessageBoxesOf(tessarin.program.ProcessId()), std::vector<HWND>{});
    EXPECT_EQ(ClipboardText(), L"not replaced");
}

TEST_F(GrabCommand, HelpAndBadUsage) {
    // Help is a success: the usage text on the output and nothing on the errors.
    const GrabRun help = RunGrab(L"--help");
    ASSERT_TRUE(help.ended);
    EXPECT_EQ(help.exitCode, static_cast<DWORD>(kGrabbed));
    EXPECT_EQ(help.output, Utf8(GrabUsage()));
    EXPECT_EQ(help.errors, "");

    const struct {
        const wchar_t* arguments;
        const char* firstLine;
    } misuses[] = {
        {L"--timeout abc",
         "tessarin-grab: --timeout wants seconds above 0 and up to 3600, such "
         "as 5 or 0.5, not 'abc'\n"},
        {L"--frobnicate", "tessarin-grab: unknown argument '--frobnicate'\n"},
        {L"--no-wait --timeout 2", "tessarin-grab: --timeout and --no-wait exclude each other\n"},
        {L"--output -",
         "tessarin-grab: --output - is refused: the picture is binary and goes to a file, never "
         "to the standard output\n"},
        {L"--output=", "tessarin-grab: --output wants a file name\n"},
        {L"--output a.png --no-wait",
         "tessarin-grab: --output and --no-wait exclude each other: the file is written after the "
         "wait\n"},
        {L"--output notes.txt",
         "tessarin-grab: no image encoder takes the extension of notes.txt (the extension chooses "
         "the format: .bmp, .gif, .jpg or .png)\n"},
        {L"--output shot",
         "tessarin-grab: no image encoder takes the extension of shot (the extension chooses the "
         "format: .bmp, .gif, .jpg or .png)\n"},
        {L"--rect 10,10,0,100",
         "tessarin-grab: --rect wants X,Y,W,H in pixels (X and Y may be negative, W and H above "
         "0), such as 100,50,800,600, not '10,10,0,100'\n"},
        {L"--rect 1,2,3",
         "tessarin-grab: --rect wants X,Y,W,H in pixels (X and Y may be negative, "
         "W and H above 0), such as 100,50,800,600, not '1,2,3'\n"},
        {L"--quiet --quiet", "tessarin-grab: --quiet is given twice\n"},
        {L"--output=-",
         "tessarin-grab: --output - is refused: the picture is binary and goes to a "
         "file, never to the standard output\n"},
    };
    // Each misuse ends with kBadUsage, nothing on the output, and its own first line on the errors
    // followed by the same pointer to --help.
    for (const auto& misuse : misuses) {
        const GrabRun run = RunGrab(misuse.arguments);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kBadUsage));
        EXPECT_EQ(run.errors, std::string(misuse.firstLine) + "See tessarin-grab --help.\n");
        EXPECT_EQ(run.output, "");
    }
}

}  // namespace
