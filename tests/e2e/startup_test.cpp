// Starting and ending the real program: the frame as it first shows, the
// debug switch in every form, and every way of closing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/backdrop.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/input.h"

namespace {

// printf of "DEBUGMODE ON\n" on a text-mode stream.
constexpr char kSwitchEcho[] = "DEBUGMODE ON\r\n";
// The console must show this banner line, then the DEBUG_MODE ON line.
constexpr wchar_t kBanner[] = L"********** Start Tessarin DEBUG MODE  *******";

// The backdrop's pixels are known, so a see-through client area must match them exactly.
TEST(Startup, FrameIsCentredTopmostSeeThroughWithItsCaptionAndStyles) {
    Backdrop backdrop(3);
    RunningProgram program;
    HWND frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr);

    EXPECT_EQ(WindowText(frame), L"Tessarin");
    const LONG_PTR style = ::GetWindowLongPtrW(frame, GWL_STYLE);
    const LONG_PTR wanted =
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    EXPECT_EQ(style & wanted, wanted);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(frame, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_APPWINDOW | WS_EX_LAYERED),
              WS_EX_TOPMOST | WS_EX_APPWINDOW | WS_EX_LAYERED);

    RECT window{};
    ::GetWindowRect(frame, &window);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The sums of opposite edges are compared so nothing is halved. For a work area of 0 to 1024,
    // a window from 312 to 712 gives 1024 against 1024. A difference of 1 is allowed for an odd
    // leftover pixel.
    EXPECT_LE(std::abs((window.left + window.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((window.top + window.bottom) - (work.top + work.bottom)), 1);

    const RECT client = ClientRectOnScreen(frame);
    // A client area larger than 100 by 100 gives the pixel comparison enough pixels to mean
    // something.
    ASSERT_GT(client.right - client.left, 100);
    ASSERT_GT(client.bottom - client.top, 100);
    const ScreenPixels shown = GrabScreen(client);
    EXPECT_EQ(CountMismatches(shown, client, [&](int x, int y) { return backdrop.PixelAt(x, y); }),
              0);

    // See-through is live: a changed backdrop shows through at once.
    backdrop.ChangePattern(4);
    // The second grab is taken right after ChangePattern with no pump between them.
    EXPECT_EQ(CountMismatches(GrabScreen(client), client,
                              [&](int x, int y) { return backdrop.PixelAt(x, y); }),
              0);
}

struct SwitchCase {
    const char* name;
    const wchar_t* arguments;
    bool debugMode;
    // This is how many times kSwitchEcho is expected on the program's original output after it
    // ends.
    int echoes;  // "DEBUGMODE ON" lines on the original output
};

class DebugSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DebugSwitch, OpensTheConsoleOnlyForTheExactSwitch) {
    const SwitchCase& given = GetParam();
    RunningProgram program(given.arguments);
    HWND frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr) << "the program must start whatever its command line";

    const std::wstring console = program.ConsoleText();
    if (given.debugMode) {
        EXPECT_NE(console.find(std::wstring(kBanner) + L"\nDEBUG_MODE ON\n"), std::wstring::npos)
            << "console shows:\n"
            << std::string(console.begin(), console.end());
        EXPECT_EQ(console.find(L"DEBUGMODE ON"), std::wstring::npos);
    } else {
        // An empty console text means that no console was opened.
        EXPECT_TRUE(console.empty()) << "no console in normal mode";
    }

    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(10000));
    // The expected output is kSwitchEcho repeated echoes times. For example, "twice" expects two
    // lines and "none" expects an empty string.
    EXPECT_EQ(program.OriginalOutput(), [&] {
        std::string expected;
        for (int i = 0; i < given.echoes; ++i) expected += kSwitchEcho;
        return expected;
    }());
}

// Only the exact argument -K582, bare or quoted, counts. The case, slash, an extra character,
// hyphens and splitting all make it not count. In "inside_unbalanced_quote" the quote joins the
// switch into a longer argument, while "unbalanced_quote" still yields the switch alone.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DebugSwitch,
    ::testing::Values(
        SwitchCase{"none", L"", false, 0}, SwitchCase{"exact", L"-K582", true, 1},
        SwitchCase{"quoted", L"\"-K582\"", true, 1}, SwitchCase{"twice", L"-K582 -K582", true, 2},
        SwitchCase{"between", L"first -K582 last", true, 1},
        SwitchCase{"after", L"x y -K582", true, 1}, SwitchCase{"lower_case", L"-k582", false, 0},
        SwitchCase{"slash", L"/K582", false, 0}, SwitchCase{"extra_character", L"-K5821", false, 0},
        SwitchCase{"no_hyphen", L"K582", false, 0}, SwitchCase{"two_hyphens", L"--K582", false, 0},
        SwitchCase{"split", L"-K 582", false, 0},
        SwitchCase{"non_ascii", L"\u30c6\u30b9\u30c8 \u00e9\u00e8", false, 0},
        SwitchCase{"inside_unbalanced_quote", L"\"unbalanced -K582", false, 0},
        SwitchCase{"unbalanced_quote", L"\"-K582", true, 1}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST(Startup, AVeryLongCommandLineStartsNormally) {
    // The switch after the long run of x has an extra x, so it is not the switch, and no echo is
    // expected.
    RunningProgram program(std::wstring(30000, L'x') + L" -K582x");
    HWND frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(program.OriginalOutput(), "");
}

TEST(Startup, DebugModeRunsEvenWhereNoConsoleOfItsOwnCanBeOpened) {
    // Sharing this test's console, the program cannot open one of its own.
    RunningProgram program(L"-K582", false);
    HWND frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    const DWORD start = ::GetTickCount();
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(10000));
    // The pause in debug mode lasts about a second. 950 leaves some slack for the tick counter's
    // coarseness.
    EXPECT_GE(::GetTickCount() - start, 950u);
    EXPECT_EQ(program.ExitCode(), 0u);
    // Only the first echo's length is compared. sizeof counts the terminating null character,
    // hence the minus one.
    EXPECT_EQ(program.OriginalOutput().substr(0, sizeof kSwitchEcho - 1), kSwitchEcho);
}

// How the frame is closed, and how long the process takes to end afterwards.
struct CloseCase {
    const char* name;
    bool debugMode;
    void (*close)(HWND frame);
};

void PostClose(HWND frame) {
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
}

// The frame is brought to the foreground, and a pump follows, so that the key press reaches it.
void PressKeyIn(HWND frame, WORD key) {
    ::SetForegroundWindow(frame);
    PumpFor(100);
    PressKey(key);
}

void PressEscape(HWND frame) {
    PressKeyIn(frame, VK_ESCAPE);
}
void PressEnter(HWND frame) {
    PressKeyIn(frame, VK_RETURN);
}
void PostSystemClose(HWND frame) {
    ::PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
}

class Closing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Closing, EndsTheProcessAfterThePauseOfItsMode) {
    const CloseCase& given = GetParam();
    RunningProgram program(given.debugMode ? L"-K582" : L"");
    HWND frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr);

    // The clock starts before the close, so the measured time covers the close and the pause
    // together.
    const DWORD start = ::GetTickCount();
    given.close(frame);
    ASSERT_TRUE(program.WaitForExit(10000)) << given.name;
    // The subtraction is unsigned, so a wrap of the tick counter still gives the right difference.
    const DWORD elapsed = ::GetTickCount() - start;
    EXPECT_EQ(program.ExitCode(), 0u);
    if (given.debugMode) {
        // In normal mode only the exit code is checked, with no lower bound on the time.
        EXPECT_GE(elapsed, 950u) << "debug mode waits a second after releasing the console";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         ::testing::Values(CloseCase{"close_message", false, &PostClose},
                                           CloseCase{"escape", false, &PressEscape},
                                           CloseCase{"enter", false, &PressEnter},
                                           CloseCase{"system_close", false, &PostSystemClose},
                                           CloseCase{"close_in_debug_mode", true, &PostClose}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
