// Command lines the switch rule must survive, beyond those of
// tests/e2e/startup_test.cpp (none, 30 000 characters, non-ASCII text,
// unbalanced quotes, the switch in case, slash, hyphen and length variants):
// the longest line the system passes, every way the system's splitting can
// put the switch together or take it apart, and look-alike characters. The
// program starts and shows its frame whatever it is given, opens its console
// exactly when an argument is the switch after splitting, and ends cleanly.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/paths.h"
#include "tests/support/program.h"

namespace {

// printf of "DEBUGMODE ON\n" on a text-mode stream, once per matching argument.
constexpr char kSwitchEcho[] = "DEBUGMODE ON\r\n";

// CreateProcess takes at most 32 767 characters with the terminating zero.
constexpr size_t kLongestCommandLine = 32000;

struct CommandLineCase {
    const char* name;
    std::wstring (*arguments)();
    int switches;  // arguments that equal the switch after splitting
};

// Filler arguments up to the longest command line, the path included, with
// the tail at the end.
std::wstring FillUpTo(const std::wstring& tail) {
    const size_t used = ProgramPath().size() + 3 + tail.size();
    std::wstring filler;
    while (filler.size() + used + 2 <= kLongestCommandLine) filler += L"a ";
    filler.resize(kLongestCommandLine - used, L'b');
    return filler + tail;
}

std::wstring LongestWithSwitchLast() {
    return FillUpTo(L" -K582");
}
std::wstring LongestOfShortArguments() {
    return FillUpTo(L"");
}
// One argument: the switch inside the quotes is not one of its own.
std::wstring LongestInOneQuotedArgument() {
    return L"\"" + FillUpTo(L" -K582\"").substr(1);
}
std::wstring TabBeforeSwitch() {
    return L"first\t-K582";
}
std::wstring QuotesInsideSwitch() {
    return L"-K\"582\"";
}
std::wstring EmptyQuotesBeforeSwitch() {
    return L"\"\"-K582";
}
std::wstring EscapedQuoteAfterSwitch() {
    return L"-K582\\\"";
}
std::wstring BackslashesBeforeSwitch() {
    return L"\\\\-K582";
}
std::wstring QuotedWithBlank() {
    return L"\"-K582 \"";
}
std::wstring EmptyArguments() {
    return L"\"\" \"\" \"\"";
}
std::wstring OnlyBlanks() {
    return L"   \t\t   ";
}
std::wstring FullWidthDigits() {
    return L"-K\uFF15\uFF18\uFF12";
}
std::wstring MinusSign() {
    return L"\u2212K582";
}
std::wstring CyrillicKa() {
    return L"-\u041A582";
}
std::wstring SurrogatePairsAndSwitch() {
    return L"\U0001F600\U0001F4F7 -K582 \U00020BB7";
}
std::wstring LoneSurrogate() {
    return std::wstring(L"x") + wchar_t(0xD800) + L" -K582";
}
std::wstring SwitchThenOpenQuote() {
    return L"-K582 \"never closed";
}
std::wstring SwitchThrice() {
    return L"-K582 \"-K582\" -K\"582\"";
}

const CommandLineCase kCases[] = {
    {"longest_with_switch_last", &LongestWithSwitchLast, 1},
    {"longest_of_short_arguments", &LongestOfShortArguments, 0},
    {"longest_in_one_quoted_argument", &LongestInOneQuotedArgument, 0},
    {"tab_before_switch", &TabBeforeSwitch, 1},
    {"quotes_inside_switch", &QuotesInsideSwitch, 1},
    {"empty_quotes_before_switch", &EmptyQuotesBeforeSwitch, 1},
    {"escaped_quote_after_switch", &EscapedQuoteAfterSwitch, 0},
    {"backslashes_before_switch", &BackslashesBeforeSwitch, 0},
    {"quoted_with_blank", &QuotedWithBlank, 0},
    {"empty_arguments", &EmptyArguments, 0},
    {"only_blanks", &OnlyBlanks, 0},
    {"full_width_digits", &FullWidthDigits, 0},
    {"minus_sign", &MinusSign, 0},
    {"cyrillic_ka", &CyrillicKa, 0},
    {"surrogate_pairs_and_switch", &SurrogatePairsAndSwitch, 1},
    {"lone_surrogate", &LoneSurrogate, 1},
    {"switch_then_open_quote", &SwitchThenOpenQuote, 1},
    {"switch_thrice", &SwitchThrice, 3},
};

class BadInputCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(BadInputCommandLine, StartsShowsTheConsoleOnlyForTheSwitchAndEndsCleanly) {
    const CommandLineCase& given = GetParam();
    const std::wstring arguments = given.arguments();
    ASSERT_LE(ProgramPath().size() + 3 + arguments.size(), kLongestCommandLine);
    RunningProgram program(arguments);
    HWND frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr) << "the program must start whatever its command line";
    EXPECT_EQ(program.ConsoleText().empty(), given.switches == 0)
        << (given.switches == 0 ? "a console opened" : "no console opened");

    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(program.ExitCode(), 0u);
    std::string echoes;
    for (int i = 0; i < given.switches; ++i) echoes += kSwitchEcho;
    EXPECT_EQ(program.OriginalOutput(), echoes);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, BadInputCommandLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
