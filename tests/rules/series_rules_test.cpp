// tessarin-grab's rules for a series of captures, read directly: numbered
// file names from a pattern and a folder's names, the --over-window options,
// and the choice among the windows found with a title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grab/rules/exit_status.h"
#include "grab/rules/grab_options.h"
#include "grab/rules/numbered_name.h"
#include "grab/rules/window_choice.h"

namespace {

// One numbering case: a pattern with a run of #, the names already in the folder, and the full
// path expected next.
struct NumberingCase {
    const char* name;
    const wchar_t* pattern;
    std::vector<std::wstring> names;  // in the folder
    const wchar_t* next;              // the folder and file name; nullptr: the numbers are used up
};

// The cases show the rules: the next number is one above the highest matching name, and gaps are
// never filled; a matching name has exactly the run's width in digits, or more digits without a
// leading zero, so shot-1000 counts for ### but shot-5 and shot-0005 do not; ASCII letter case is
// ignored. Numbers up to eighteen nines count, so a nineteen-digit name is ignored (n-4 gives
// n-5), and once eighteen nines is taken no name is left.
const NumberingCase kNumberingCases[] = {
    {"EmptyFolder", L"shot-###.png", {}, L"shot-001.png"},
    {"NoneMatching",
     L"shot-###.png",
     {L"notes.txt", L"shot.png", L"other-001.png"},
     L"shot-001.png"},
    {"AfterTheHighest", L"shot-###.png", {L"shot-001.png", L"shot-002.png"}, L"shot-003.png"},
    {"GapsAreNotFilled", L"shot-###.png", {L"shot-001.png", L"shot-007.png"}, L"shot-008.png"},
    {"OrderOfNamesDoesNotMatter",
     L"shot-###.png",
     {L"shot-009.png", L"shot-002.png"},
     L"shot-010.png"},
    {"ZeroCounts", L"shot-###.png", {L"shot-000.png"}, L"shot-001.png"},
    {"WidthOne", L"s#.bmp", {L"s1.bmp", L"s2.bmp"}, L"s3.bmp"},
    {"WidthOneGrowsPastNine", L"s#.bmp", {L"s9.bmp"}, L"s10.bmp"},
    {"PastTheRunsWidth", L"shot-###.png", {L"shot-999.png"}, L"shot-1000.png"},
    {"WiderNameCounts", L"shot-###.png", {L"shot-1000.png", L"shot-999.png"}, L"shot-1001.png"},
    {"WideRun", L"shot-######.png", {L"shot-000041.png"}, L"shot-000042.png"},
    {"NarrowerDigitsDoNotMatch", L"shot-###.png", {L"shot-5.png", L"shot-42.png"}, L"shot-001.png"},
    {"ExtraLeadingZeroDoesNotMatch", L"shot-###.png", {L"shot-0005.png"}, L"shot-001.png"},
    {"LettersAmongDigitsDoNotMatch",
     L"shot-###.png",
     {L"shot-01a.png", L"shot-0x1.png"},
     L"shot-001.png"},
    {"SignDoesNotMatch", L"shot-###.png", {L"shot--01.png", L"shot-+01.png"}, L"shot-001.png"},
    {"LongerSuffixDoesNotMatch",
     L"shot-###.png",
     {L"shot-005.png.bak", L"shot-006.pngx", L"shot-007.jpg"},
     L"shot-001.png"},
    {"LongerPrefixDoesNotMatch",
     L"shot-###.png",
     {L"my-shot-005.png", L"shot-shot-006.png"},
     L"shot-001.png"},
    {"ExtensionCaseIgnored", L"shot-###.PNG", {L"shot-003.png"}, L"shot-004.PNG"},
    {"NameCaseIgnored", L"Shot-###.png", {L"SHOT-004.PNG", L"shot-002.png"}, L"Shot-005.png"},
    {"NonAsciiComparedExactly",
     L"\u00e9t\u00e9-##.png",
     {L"\u00e9t\u00e9-04.png"},
     L"\u00e9t\u00e9-05.png"},
    {"RunInTheMiddle",
     L"build-##-left.png",
     {L"build-07-left.png", L"build-09-right.png"},
     L"build-08-left.png"},
    {"RunFirst", L"##.gif", {L"01.gif", L"a1.gif", L"1.gif"}, L"02.gif"},
    {"FolderKept", L"C:\\docs #1\\shot-##.png", {L"shot-03.png"}, L"C:\\docs #1\\shot-04.png"},
    {"ForwardSlashFolder", L"out/##.png", {L"05.png"}, L"out/06.png"},
    {"TooLargeIsNotCounted", L"n-#.png", {L"n-1000000000000000000.png", L"n-4.png"}, L"n-5.png"},
    {"LargestCounts", L"n-#.png", {L"n-999999999999999998.png"}, L"n-999999999999999999.png"},
    {"UsedUp", L"n-#.png", {L"n-999999999999999999.png"}, nullptr},
};

// Test fixture for the numbering cases.
class NumberingTable : public ::testing::TestWithParam<NumberingCase> {};

// Every pattern here must read without error and be numbered, and the name produced must be one
// the pattern reads back with the same number.
TEST_P(NumberingTable, NamesTheNextPicture) {
    const NumberingCase& c = GetParam();
    // Reads the pattern the same way the --output option would.
    const ReadPattern read = ReadNumberedPattern(c.pattern);
    ASSERT_EQ(read.error, L"");
    ASSERT_TRUE(read.pattern.numbered);
    // The folder's listing stands in for a directory read.
    const NextName next = NextNumberedName(read.pattern, c.names);
    if (c.next == nullptr) {
        EXPECT_FALSE(next.found);
        return;
    }
    ASSERT_TRUE(next.found);
    EXPECT_EQ(next.path, c.next);
    // The name written is one the pattern reads back, with its number.
    const size_t slash = next.path.find_last_of(L"\\/");
    std::uint64_t number = 0;
    // The number read back must be the one NextNumberedName reported.
    EXPECT_TRUE(NumberInName(
        read.pattern, next.path.substr(slash == std::wstring::npos ? 0 : slash + 1), number));
    EXPECT_EQ(number, next.number);
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Series, NumberingTable, ::testing::ValuesIn(kNumberingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Numbering, ANameFoundTakenIsPassed) {
    // The third argument is a number already found taken; the result goes past it as well as past
    // the listing's highest.
    const NumberedPattern pattern = ReadNumberedPattern(L"shot-###.png").pattern;
    // Another caller took 004 under a name this one does not list (its listing
    // was older): the next try goes past it.
    EXPECT_EQ(NextNumberedName(pattern, {L"shot-003.png"}, 4).path, L"shot-005.png");
    // Here the listing's 009 is higher than the taken 4, so the result follows the listing: 010.
    EXPECT_EQ(NextNumberedName(pattern, {L"shot-009.png"}, 4).path, L"shot-010.png");
}

// One path and how it should split: the folder keeps its trailing separator, prefix and suffix are
// the file-name text around the run, and width is the number of #.
struct PatternCase {
    const char* name;
    const wchar_t* path;
    bool numbered;
    const wchar_t* folder;
    const wchar_t* prefix;
    const wchar_t* suffix;
    size_t width;
};

// Only the file name, after the last backslash or slash, is searched for #; a # in the folder
// alone leaves the path plain, and for a plain path the other fields are not checked.
const PatternCase kPatternCases[] = {
    {"Plain", L"C:\\shots\\a.png", false, L"", L"", L"", 0},
    {"HashInFolderOnly", L"C:\\#1\\a.png", false, L"", L"", L"", 0},
    {"HashInFolderAndName", L"C:\\#1\\a-##.png", true, L"C:\\#1\\", L"a-", L".png", 2},
    {"BareName", L"###.png", true, L"", L"", L".png", 3},
    {"SlashFolder", L"x/y/p#q.bmp", true, L"x/y/", L"p", L"q.bmp", 1},
};

class PatternTable : public ::testing::TestWithParam<PatternCase> {};

// An ordinary path is not an error, only unnumbered.
TEST_P(PatternTable, SplitsThePath) {
    const PatternCase& c = GetParam();
    const ReadPattern read = ReadNumberedPattern(c.path);
    EXPECT_EQ(read.error, L"");
    EXPECT_EQ(read.pattern.numbered, c.numbered);
    if (!c.numbered) return;
    EXPECT_EQ(read.pattern.folder, c.folder);
    EXPECT_EQ(read.pattern.prefix, c.prefix);
    EXPECT_EQ(read.pattern.suffix, c.suffix);
    EXPECT_EQ(read.pattern.width, c.width);
}

INSTANTIATE_TEST_SUITE_P(Series, PatternTable, ::testing::ValuesIn(kPatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two separate runs in the file name are refused, even when one is a single #; C:\#\##x#.png still
// fails because of its name, not its folder.
TEST(Numbering, TwoRunsAreBadUsage) {
    for (const wchar_t* path : {L"a-##-##.png", L"#a#.png", L"C:\\#\\##x#.png", L"shot.##.#"}) {
        const ReadPattern read = ReadNumberedPattern(path);
        EXPECT_NE(read.error.find(L"at most one run of #"), std::wstring::npos)
            << ::testing::PrintToString(std::wstring(path));
        // --output must report exactly the error that reading the pattern gives.
        const ParsedGrabOptions parsed = ParseGrabOptions({L"--output", path});
        EXPECT_EQ(parsed.error, read.error);
    }
    // The joined --output= form is read too, and its parsed pattern is kept in the options.
    const ParsedGrabOptions good = ParseGrabOptions({L"--output=C:\\#\\shot-##.png"});
    EXPECT_EQ(good.error, L"");
    EXPECT_TRUE(good.options.outputPattern.numbered);
    EXPECT_EQ(good.options.outputPattern.prefix, L"shot-");
}

// One argument list for the window to capture over; handle 0 stands for no handle expected.
struct OverWindowCase {
    const char* name;
    std::vector<std::wstring> arguments;
    const wchar_t* error;  // a part of the expected error; nullptr when good
    const wchar_t* title;
    std::uint64_t handle;
};

// The value is always the next argument, even if it looks like an option; the joined form splits
// at the first =, so a=b is the title. A handle is hexadecimal with or without 0x, in any letter
// case, of 1 to 64 bits and never zero. Each option may be given once, and either one rules out
// --rect and the other, in any order; a numbered --output may go with them.
const OverWindowCase kOverWindowCases[] = {
    {"Title", {L"--over-window", L"Untitled - Notepad"}, nullptr, L"Untitled - Notepad", 0},
    {"TitleJoined", {L"--over-window=a=b"}, nullptr, L"a=b", 0},
    {"TitleUnicode", {L"--over-window", L"\u7a93 \u00e9"}, nullptr, L"\u7a93 \u00e9", 0},
    {"TitleLooksLikeAnOption", {L"--over-window", L"--rect"}, nullptr, L"--rect", 0},
    {"TitleEmpty", {L"--over-window="}, L"--over-window wants the window's title", L"", 0},
    {"TitleMissing", {L"--over-window"}, L"--over-window needs a value", L"", 0},
    {"TitleTwice", {L"--over-window", L"a", L"--over-window", L"a"}, L"given twice", L"", 0},
    {"Handle", {L"--over-window-handle", L"0x1A2b"}, nullptr, L"", 0x1a2b},
    {"HandleWithoutPrefix", {L"--over-window-handle=ff"}, nullptr, L"", 0xff},
    {"HandleWidest",
     {L"--over-window-handle", L"0xFFFFFFFFFFFFFFFF"},
     nullptr,
     L"",
     0xFFFFFFFFFFFFFFFFull},
    {"HandleTooWide", {L"--over-window-handle", L"0x10000000000000000"}, L"hexadecimal", L"", 0},
    {"HandleZero", {L"--over-window-handle", L"0x0"}, L"hexadecimal", L"", 0},
    {"HandlePrefixOnly", {L"--over-window-handle", L"0x"}, L"not '0x'", L"", 0},
    {"HandleNotHex", {L"--over-window-handle", L"0x12g"}, L"hexadecimal", L"", 0},
    {"HandleNegative", {L"--over-window-handle", L"-1"}, L"hexadecimal", L"", 0},
    {"HandleTwice",
     {L"--over-window-handle", L"1", L"--over-window-handle", L"2"},
     L"given twice",
     L"",
     0},
    {"WithRect", {L"--over-window", L"a", L"--rect", L"1,2,3,4"}, L"exclude each other", L"", 0},
    {"RectFirst", {L"--rect", L"1,2,3,4", L"--over-window", L"a"}, L"exclude each other", L"", 0},
    {"HandleWithRect",
     {L"--over-window-handle", L"1", L"--rect", L"1,2,3,4"},
     L"exclude each other",
     L"",
     0},
    {"TitleAndHandle",
     {L"--over-window", L"a", L"--over-window-handle", L"1"},
     L"exclude each other",
     L"",
     0},
    {"WithNumberedOutput",
     {L"--over-window", L"App", L"--output", L"app-###.png"},
     nullptr,
     L"App",
     0},
};

class OverWindowTable : public ::testing::TestWithParam<OverWindowCase> {};

// For an error only a part of the message is checked, so its wording may change around that part.
TEST_P(OverWindowTable, ReadsTheWindowToCover) {
    const OverWindowCase& c = GetParam();
    const ParsedGrabOptions parsed = ParseGrabOptions(c.arguments);
    if (c.error != nullptr) {
        EXPECT_NE(parsed.error.find(c.error), std::wstring::npos)
            << ::testing::PrintToString(parsed.error);
        return;
    }
    ASSERT_EQ(parsed.error, L"");
    EXPECT_EQ(parsed.options.overWindowTitle, c.title);
    EXPECT_EQ(parsed.options.overWindowHandle, c.handle);
    // No option in these lists ever leaves a rectangle set.
    EXPECT_FALSE(parsed.options.hasRect);
}

INSTANTIATE_TEST_SUITE_P(Series, OverWindowTable, ::testing::ValuesIn(kOverWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// HandleText writes 0x and lower-case hexadecimal, and reading that text back must give the same
// handle, up to the full 64 bits.
TEST(OverWindow, HandlesAreWrittenAsTheyAreRead) {
    for (std::uint64_t handle : {0x1ull, 0x1a2bull, 0xFFFFFFFFFFFFFFFFull}) {
        const std::wstring text = HandleText(handle);
        EXPECT_EQ(text.rfind(L"0x", 0), 0u);
        const ParsedGrabOptions parsed = ParseGrabOptions({L"--over-window-handle", text});
        EXPECT_EQ(parsed.options.overWindowHandle, handle);
    }
    EXPECT_EQ(HandleText(0x1a2b), L"0x1a2b");
}

// One list of windows found; index is -1 when none is chosen, and status tells why.
struct WindowChoiceCase {
    const char* name;
    std::vector<FoundWindow> found;
    int index;
    GrabExitStatus status;
    const wchar_t* message;  // the whole message; empty when one is chosen
};

// A single window is chosen only when exactly one is found and it is not minimised. With two or
// more found, minimised or not, each handle and process is listed in the order found; a lone
// minimised one gets its own status and message.
const WindowChoiceCase kWindowChoiceCases[] = {
    {"None", {}, -1, kNoSuchWindow, L"no visible top-level window titled \"Report\""},
    {"One", {{0x10a, 40, false}}, 0, kStepDone, L""},
    {"Two",
     {{0x10a, 40, false}, {0x2f0, 96, false}},
     -1,
     kSeveralWindows,
     L"2 visible windows titled \"Report\": 0x10a (process 40), 0x2f0 (process 96); make "
     L"the title unique, or choose one with --over-window-handle"},
    {"TwoOneMinimised",
     {{0x10a, 40, true}, {0x2f0, 40, false}},
     -1,
     kSeveralWindows,
     L"2 visible windows titled \"Report\": 0x10a (process 40), 0x2f0 (process 40); make "
     L"the title unique, or choose one with --over-window-handle"},
    {"Minimised",
     {{0x10a, 40, true}},
     -1,
     kWindowMinimised,
     L"the window titled \"Report\", 0x10a (process 40), is minimised: restore it first"},
};

class WindowChoiceTable : public ::testing::TestWithParam<WindowChoiceCase> {};

// The message must match whole, since it is the text shown to the user.
TEST_P(WindowChoiceTable, ChoosesOrSaysWhyNot) {
    const WindowChoiceCase& c = GetParam();
    // The search description supplies the title that the message quotes.
    const WindowChoice choice = ChooseWindow(c.found, WindowTitled(L"Report"));
    EXPECT_EQ(choice.index, c.index);
    EXPECT_EQ(choice.status, c.status);
    EXPECT_EQ(choice.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Series, WindowChoiceTable, ::testing::ValuesIn(kWindowChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A search by handle names the handle in hexadecimal where a title would go.
TEST(OverWindow, AHandleNamesItself) {
    EXPECT_EQ(ChooseWindow({}, WindowWithHandle(0xbeef)).message,
              L"no visible top-level window with the handle 0xbeef");
}

}  // namespace
