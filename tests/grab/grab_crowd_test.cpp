// tessarin-grab as scripts and hotkey tools run it: several callers started
// at the same moment, each with its own --rect and --output, against the real
// Tessarin over a backdrop of known pixels; and a Tessarin that ends while
// callers wait for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "grab/rules/exit_status.h"
#include "tests/grab/placed_program.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/clipboard_holder.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"

namespace {

constexpr std::uint32_t kSeed = 91;
// Each caller waits for the ones before it: room for all of them on a loaded
// machine.
constexpr wchar_t kPatientTimeout[] = L"--timeout 60 ";
constexpr DWORD kCallerBoundMs = 90000;

// Different places and sizes, all on the primary monitor.
constexpr RECT kRegions[] = {
    {100, 50, 740, 450}, {300, 300, 800, 600},  {20, 500, 420, 700},
    {600, 40, 900, 340}, {450, 420, 1010, 760},
};

struct CrowdCase {
    const char* name;
    size_t callers;
};

class GrabCrowd : public ::testing::TestWithParam<CrowdCase> {
protected:
    Backdrop backdrop{kSeed};
    TempFolder folder;
};

TEST_P(GrabCrowd, CallersAtOnceEachGetTheirOwnRegion) {
    const CrowdCase& given = GetParam();
    PlacedProgram tessarin(200, 200);
    ASSERT_NE(tessarin.panel, nullptr);

    std::vector<std::wstring> paths;
    std::vector<std::unique_ptr<StartedGrab>> grabs;
    for (size_t i = 0; i < given.callers; ++i) {
        paths.push_back(folder / (L"caller" + std::to_wstring(i) + L".png"));
        grabs.push_back(std::make_unique<StartedGrab>(kPatientTimeout + RectArgument(kRegions[i]) +
                                                      L" --output " + Quoted(paths[i])));
    }
    for (size_t i = 0; i < given.callers; ++i) {
        SCOPED_TRACE("caller " + std::to_string(i));
        const GrabRun run = grabs[i]->Finish(kCallerBoundMs);
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_EQ(run.errors, "");
        const DecodedImage image = DecodeImageFile(paths[i]);
        ASSERT_TRUE(image.decoded);
        ASSERT_EQ(image.width, kRegions[i].right - kRegions[i].left);
        ASSERT_EQ(image.height, kRegions[i].bottom - kRegions[i].top);
        EXPECT_EQ(CompareWithBackdrop(image, kRegions[i], kSeed).mismatches, 0)
            << "not the pixels of its own region";
    }
}

INSTANTIATE_TEST_SUITE_P(Grab, GrabCrowd,
                         ::testing::Values(CrowdCase{"two", 2}, CrowdCase{"five", 5}),
                         [](const ::testing::TestParamInfo<CrowdCase>& info) {
                             return std::string(info.param.name);
                         });

// Ended as a crash or the task manager ends it.
void EndByForce(const RunningProgram& program) {
    const UniqueKernelHandle process(
        ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, program.ProcessId()));
    ASSERT_TRUE(process);
    ASSERT_TRUE(::TerminateProcess(process.Get(), 1));
    ASSERT_EQ(::WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0);
}

// Tessarin's window thread stopped (a program that hangs): nothing it does
// answers any more. Resumed when the object goes.
class StoppedWindowThread {
public:
    explicit StoppedWindowThread(HWND window)
        : m_thread(::OpenThread(THREAD_SUSPEND_RESUME, FALSE,
                                ::GetWindowThreadProcessId(window, nullptr))) {
        m_stopped = m_thread && ::SuspendThread(m_thread.Get()) != static_cast<DWORD>(-1);
    }
    ~StoppedWindowThread() {
        if (m_stopped) ::ResumeThread(m_thread.Get());
    }
    StoppedWindowThread(const StoppedWindowThread&) = delete;
    StoppedWindowThread& operator=(const StoppedWindowThread&) = delete;

    bool Stopped() const { return m_stopped; }

private:
    UniqueKernelHandle m_thread;
    bool m_stopped = false;
};

// One caller waits for the panel's answer (the panel does not answer), the
// second for its turn; the program ends: both end at once with their own
// status.
TEST(GrabProgramEnds, CallersWaitingForItEndAtOnceWithTheirStatus) {
    const Backdrop backdrop{kSeed};
    PlacedProgram tessarin(200, 200);
    ASSERT_NE(tessarin.panel, nullptr);
    const StoppedWindowThread stopped(tessarin.panel);
    ASSERT_TRUE(stopped.Stopped());

    StartedGrab first(L"--timeout 30");
    StartedGrab second(L"--timeout 30 " + RectArgument(kRegions[0]));
    // Let the first reach its wait for the answer, the second its wait for the turn.
    PumpFor(1500);
    ASSERT_EQ(::WaitForSingleObject(first.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_EQ(::WaitForSingleObject(second.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    ASSERT_NO_FATAL_FAILURE(EndByForce(tessarin.program));
    const DWORD ended = ::GetTickCount();
    for (StartedGrab* caller : {&first, &second}) {
        // Within about a second; the rest of the bound is for a loaded machine.
        const GrabRun run = caller->Finish(10000);
        ASSERT_TRUE(run.ended) << "still waiting for a program that is gone";
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kProgramEnded)) << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(Contains(run.errors, "ended before it answered")) << run.errors;
    }
    const DWORD waited = ::GetTickCount() - ended;
    std::printf("[program ends] both callers ended %lu ms after the program\n",
                static_cast<unsigned long>(waited));
}

// A caller killed while it has the turn (waiting for a panel that does not
// answer) does not keep it: the next caller takes it and grabs.
TEST(GrabTurnOfAKilledCaller, PassesToTheNextCaller) {
    const Backdrop backdrop{kSeed};
    PlacedProgram tessarin(200, 200);
    ASSERT_NE(tessarin.panel, nullptr);
    {
        const StoppedWindowThread stopped(tessarin.panel);
        ASSERT_TRUE(stopped.Stopped());
        StartedGrab killed(L"--timeout 60");
        PumpFor(1000);
        ASSERT_EQ(::WaitForSingleObject(killed.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
        ASSERT_TRUE(::TerminateProcess(killed.Process(), 1));
        ASSERT_EQ(::WaitForSingleObject(killed.Process(), 10000), WAIT_OBJECT_0);
    }
    const GrabRun next = RunGrab(L"--timeout 20 " + RectArgument(kRegions[1]));
    ASSERT_TRUE(next.ended) << next.errors;
    EXPECT_EQ(next.exitCode, static_cast<DWORD>(kGrabbed)) << next.errors;
    EXPECT_EQ(next.output, GrabbedLine(kRegions[1]));
    EXPECT_TRUE(ClipboardHoldsBackdropBeneath(kRegions[1], kSeed));
    // The killed caller's request was gone when the panel came to it: no box.
    EXPECT_EQ(MessageBoxesOf(tessarin.program.ProcessId()), std::vector<HWND>{});
}

}  // namespace
