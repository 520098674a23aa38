// tessarin-grab --over-window and --over-window-handle against the real
// Tessarin and a window of another process with a known title, client area
// and pixels: the frame's client area becomes the window's, the file shows
// the window's pixels, the window is neither activated nor moved in the z
// order; no match, two matches, a minimised window and a size the held frame
// cannot take are refused with their statuses and nothing moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grab/rules/exit_status.h"
#include "grab/rules/grab_options.h"
#include "res/resource.h"
#include "tests/grab/placed_program.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/grab_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/process_windows.h"
#include "tests/support/test_window.h"
#include "tests/support/text.h"

namespace {

constexpr std::uint32_t kDesktopSeed = 31;
constexpr std::uint32_t kWindowSeed = 77;
// Not ASCII: the title goes through the command line as Unicode.
const std::wstring kTitle = L"S\u00e9rie \u2606 \u7a93";

std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

std::wstring HandleArgument(HWND window) {
    return HandleText(reinterpret_cast<std::uintptr_t>(window));
}

// The visible top-level windows in the system's z order, without Tessarin's
// own, which a placement moves.
std::vector<HWND> ZOrderWithout(DWORD tessarinProcess) {
    std::vector<HWND> order;
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process != tessarinProcess && ::IsWindowVisible(window)) order.push_back(window);
    }
    return order;
}

// A placement that must be refused: the status and the parts of its one
// error line.
struct Refusal {
    const char* name;
    std::wstring arguments;
    GrabExitStatus status;
    std::vector<std::string> told;
};

// No match, two matches and a minimised window, among the three given.
std::vector<Refusal> RefusalsAmong(const TestWindow& first, const TestWindow& second,
                                   const TestWindow& minimised) {
    return {
        {"no match",
         L"--over-window " + Quoted(L"Nobody has this title"),
         kNoSuchWindow,
         {"no visible top-level window titled \"Nobody has this title\""}},
        {"a title that only begins the same", L"--over-window Twi", kNoSuchWindow, {"Twi"}},
        {"a title in other case", L"--over-window twin", kNoSuchWindow, {"twin"}},
        {"two matches",
         L"--over-window Twin",
         kSeveralWindows,
         {"2 visible windows titled \"Twin\":",
          Utf8(HandleArgument(first.Window())) + " (process " + std::to_string(first.ProcessId()) +
              ")",
          Utf8(HandleArgument(second.Window())) + " (process " +
              std::to_string(second.ProcessId()) + ")",
          "--over-window-handle"}},
        {"minimised",
         L"--over-window " + Quoted(L"Folded away"),
         kWindowMinimised,
         {"is minimised", Utf8(HandleArgument(minimised.Window()))}},
        {"minimised by handle",
         L"--over-window-handle " + HandleArgument(minimised.Window()),
         kWindowMinimised,
         {"is minimised"}},
        {"a handle of no window",
         L"--over-window-handle 0x7ffffff0",
         kNoSuchWindow,
         {"no visible top-level window with the handle 0x7ffffff0"}},
    };
}

void ExpectRefusedWithOneLine(const GrabRun& run, const Refusal& refusal) {
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(refusal.status)) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    for (const std::string& part : refusal.told)
        EXPECT_TRUE(Contains(run.errors, part)) << run.errors;
}

class GrabOverWindow : public ::testing::Test {
protected:
    Backdrop backdrop{kDesktopSeed};
    TempFolder folder;
};

TEST_F(GrabOverWindow, TheFrameTakesTheWindowsClientAreaAndGrabsItsPixels) {
    PlacedProgram tessarin(60, 60);
    ASSERT_NE(tessarin.panel, nullptr);
    const TestWindow target(kTitle, {420, 260, 420 + 360, 260 + 220}, kWindowSeed);
    ASSERT_NE(target.Window(), nullptr);
    const RECT client = ClientRectOnScreen(target.Window());
    ASSERT_EQ(client.right - client.left, 360);
    // Shown later, another window is active and above the target: were the
    // target activated or raised, it would show.
    const TestWindow active(L"Active", {40, 520, 260, 640}, kWindowSeed + 3);
    ASSERT_NE(active.Window(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == active.Window(); }, 5000));
    const HWND foreground = ::GetForegroundWindow();
    const std::vector<HWND> order = ZOrderWithout(tessarin.program.ProcessId());

    const struct {
        const char* name;
        std::wstring placement;
    } cases[] = {
        {"by title", L"--over-window " + Quoted(kTitle)},
        {"by handle", L"--over-window-handle " + HandleArgument(target.Window())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Somewhere else first, so each run has to move the frame.
        ::SetWindowPos(tessarin.frame, nullptr, 60, 60, 340, 240, SWP_NOZORDER | SWP_NOACTIVATE);
        const GrabRun run =
            RunGrab(c.placement + L" --clipboard --output " + Quoted(folder / L"window-##.png"));
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(kGrabbed)) << run.errors;
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(Contains(run.output, "saved " + SizeText(client) + " ")) << run.output;
        EXPECT_TRUE(SameRect(ClientRectOnScreen(tessarin.frame), client));
        EXPECT_TRUE(ClipboardHoldsBackdropBeneath(client, kWindowSeed));
        EXPECT_EQ(::GetForegroundWindow(), foreground);
        EXPECT_EQ(ZOrderWithout(tessarin.program.ProcessId()), order);
        EXPECT_TRUE(SameRect(ClientRectOnScreen(target.Window()), client));
    }
    for (const wchar_t* name : {L"window-01.png", L"window-02.png"}) {
        const DecodedImage image = DecodeImageFile(folder / name);
        ASSERT_TRUE(image.decoded) << Utf8(name);
        EXPECT_EQ(CompareWithBackdrop(image, client, kWindowSeed).mismatches, 0) << Utf8(name);
    }
}

TEST_F(GrabOverWindow, NoMatchTwoMatchesAndAMinimisedWindowMoveNothing) {
    PlacedProgram tessarin(80, 90);
    ASSERT_NE(tessarin.panel, nullptr);
    const TestWindow first(L"Twin", {300, 200, 600, 400}, kWindowSeed);
    const TestWindow second(L"Twin", {640, 220, 900, 420}, kWindowSeed + 1);
    const TestWindow minimised(L"Folded away", {400, 300, 700, 500}, kWindowSeed, true);
    ASSERT_NE(first.Window(), nullptr);
    ASSERT_NE(second.Window(), nullptr);
    ASSERT_NE(minimised.Window(), nullptr);
    ASSERT_TRUE(::IsIconic(minimised.Window()));
    const RECT frameBefore = WindowRectOf(tessarin.frame);
    const RECT panelBefore = WindowRectOf(tessarin.panel);
    const HWND foreground = ::GetForegroundWindow();
    const std::vector<HWND> order = ZOrderWithout(tessarin.program.ProcessId());
    PutTextOnClipboard(L"untouched");

    for (const Refusal& c : RefusalsAmong(first, second, minimised)) {
        SCOPED_TRACE(c.name);
        const GrabRun run = RunGrab(c.arguments + L" --output " + Quoted(folder / L"x-#.png"));
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedWithOneLine(run, c));
        EXPECT_TRUE(SameRect(WindowRectOf(tessarin.frame), frameBefore));
        EXPECT_TRUE(SameRect(WindowRectOf(tessarin.panel), panelBefore));
    }
    EXPECT_TRUE(::IsIconic(minimised.Window()));
    EXPECT_EQ(::GetForegroundWindow(), foreground);
    EXPECT_EQ(ZOrderWithout(tessarin.program.ProcessId()), order);
    EXPECT_EQ(ClipboardText(), L"untouched");
    EXPECT_EQ(FileNamesIn(folder.Path()), std::vector<std::wstring>{});
}

// As with --rect: a frame that holds a captured image only moves.
TEST_F(GrabOverWindow, AHeldImageRefusesAnotherSize) {
    PlacedProgram tessarin(70, 80);
    ASSERT_NE(tessarin.panel, nullptr);
    ClickPanelButton(tessarin.panel, IDC_CAPTURE);
    ASSERT_TRUE(WaitForImageMode(tessarin.frame, tessarin.panel));
    const TestWindow larger(L"Larger", {500, 300, 500 + 400, 300 + 260}, kWindowSeed);
    ASSERT_NE(larger.Window(), nullptr);
    const RECT frameBefore = WindowRectOf(tessarin.frame);
    PutTextOnClipboard(L"untouched");

    const GrabRun run = RunGrab(L"--over-window Larger");
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(kRectRefused)) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "holds a captured image")) << run.errors;
    EXPECT_TRUE(SameRect(WindowRectOf(tessarin.frame), frameBefore));
    EXPECT_EQ(ClipboardText(), L"untouched");
}

}  // namespace
