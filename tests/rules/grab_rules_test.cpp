// tessarin-grab's command line, its choice among running programs and its
// usage text, read directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grab/rules/exit_status.h"
#include "grab/rules/frame_fit.h"
#include "grab/rules/grab_options.h"
#include "grab/rules/panel_choice.h"

namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::wstring> arguments;
    const wchar_t* error;  // a part of the expected error; nullptr when good
    bool help;
    bool wait;
    std::uint32_t timeoutMs;
    std::uint32_t processId;
    const wchar_t* output = L"";
    bool quiet = false;
    bool hasRect = false;
    GrabRect rect{};
};

const OptionsCase kOptionsCases[] = {
    {"Nothing", {}, nullptr, false, true, 5000, 0},
    {"Help", {L"--help"}, nullptr, true, true, 5000, 0},
    {"ShortHelp", {L"-h"}, nullptr, true, true, 5000, 0},
    {"WindowsHelp", {L"/?"}, nullptr, true, true, 5000, 0},
    {"HelpEndsTheReading", {L"--pid", L"8", L"--help", L"--bogus"}, nullptr, true, true, 5000, 8},
    {"ErrorBeforeHelp", {L"--bogus", L"--help"}, L"unknown argument '--bogus'", false, true, 0, 0},
    {"NoWait", {L"--no-wait"}, nullptr, false, false, 5000, 0},
    {"TimeoutWhole", {L"--timeout", L"2"}, nullptr, false, true, 2000, 0},
    {"TimeoutJoined", {L"--timeout=0.5"}, nullptr, false, true, 500, 0},
    {"TimeoutThreeDecimals", {L"--timeout", L"1.125"}, nullptr, false, true, 1125, 0},
    {"TimeoutLongest", {L"--timeout", L"3600"}, nullptr, false, true, 3600000, 0},
    {"TimeoutLeadingZeros", {L"--timeout", L"007"}, nullptr, false, true, 7000, 0},
    {"TimeoutTooLong", {L"--timeout", L"3600.001"}, L"--timeout wants", false, true, 0, 0},
    {"TimeoutOverflow", {L"--timeout", L"99999999999999999999"}, L"wants", false, true, 0, 0},
    {"TimeoutZero", {L"--timeout", L"0"}, L"--timeout wants", false, true, 0, 0},
    {"TimeoutRoundsToZero", {L"--timeout", L"0.0001"}, L"--timeout wants", false, true, 0, 0},
    {"TimeoutNegative", {L"--timeout", L"-1"}, L"not '-1'", false, true, 0, 0},
    {"TimeoutWord", {L"--timeout", L"abc"}, L"not 'abc'", false, true, 0, 0},
    {"TimeoutNoWhole", {L"--timeout", L".5"}, L"--timeout wants", false, true, 0, 0},
    {"TimeoutNoDecimals", {L"--timeout", L"5."}, L"--timeout wants", false, true, 0, 0},
    {"TimeoutUnit", {L"--timeout", L"5s"}, L"--timeout wants", false, true, 0, 0},
    {"TimeoutEmptyJoined", {L"--timeout="}, L"--timeout wants", false, true, 0, 0},
    {"TimeoutMissing", {L"--timeout"}, L"--timeout needs a value", false, true, 0, 0},
    {"TimeoutTwice", {L"--timeout", L"3", L"--timeout=4"}, L"given twice", false, true, 0, 0},
    {"Pid", {L"--pid", L"1234"}, nullptr, false, true, 5000, 1234},
    {"PidJoinedLargest", {L"--pid=4294967295"}, nullptr, false, true, 5000, 4294967295u},
    {"PidTooLarge", {L"--pid", L"4294967296"}, L"--pid wants", false, true, 0, 0},
    {"PidZero", {L"--pid", L"0"}, L"--pid wants", false, true, 0, 0},
    {"PidSigned", {L"--pid", L"+5"}, L"not '+5'", false, true, 0, 0},
    {"PidHex", {L"--pid", L"0x10"}, L"--pid wants", false, true, 0, 0},
    {"PidEmptyJoined", {L"--pid="}, L"--pid wants", false, true, 0, 0},
    {"PidMissing", {L"--pid"}, L"--pid needs a value", false, true, 0, 0},
    {"PidTakesTheNextArgument", {L"--pid", L"--help"}, L"not '--help'", false, true, 0, 0},
    {"PidTwice", {L"--pid", L"1", L"--pid", L"2"}, L"--pid is given twice", false, true, 0, 0},
    {"PidAndNoWait", {L"--no-wait", L"--pid=12"}, nullptr, false, false, 5000, 12},
    {"PidAndTimeout", {L"--pid", L"12", L"--timeout", L"9"}, nullptr, false, true, 9000, 12},
    {"NoWaitTwice", {L"--no-wait", L"--no-wait"}, L"--no-wait is given twice", false, true, 0, 0},
    {"NoWaitWithValue", {L"--no-wait=1"}, L"unknown argument '--no-wait=1'", false, true, 0, 0},
    {"NoWaitAndTimeout", {L"--no-wait", L"--timeout", L"3"}, L"exclude", false, true, 0, 0},
    {"Unknown", {L"--frobnicate"}, L"unknown argument '--frobnicate'", false, true, 0, 0},
    {"Positional", {L"grab"}, L"unknown argument 'grab'", false, true, 0, 0},
    {"SingleDashPid", {L"-pid", L"5"}, L"unknown argument '-pid'", false, true, 0, 0},
    {"CaseCounts", {L"--PID", L"5"}, L"unknown argument '--PID'", false, true, 0, 0},
    {"Output",
     {L"--output", L"C:\\shots\\a.png"},
     nullptr,
     false,
     true,
     5000,
     0,
     L"C:\\shots\\a.png"},
    {"OutputJoined", {L"--output=a b.JPG"}, nullptr, false, true, 5000, 0, L"a b.JPG"},
    {"OutputKeepsEquals", {L"--output=x=y.png"}, nullptr, false, true, 5000, 0, L"x=y.png"},
    {"OutputDashIsAFileWhenJoinedToADot",
     {L"--output", L"-.png"},
     nullptr,
     false,
     true,
     5000,
     0,
     L"-.png"},
    {"OutputStandardOutput", {L"--output", L"-"}, L"--output - is refused", false, true, 0, 0},
    {"OutputStandardOutputJoined", {L"--output=-"}, L"--output - is refused", false, true, 0, 0},
    {"OutputEmpty", {L"--output="}, L"--output wants a file name", false, true, 0, 0},
    {"OutputMissing", {L"--output"}, L"--output needs a value", false, true, 0, 0},
    {"OutputTwice",
     {L"--output", L"a.png", L"--output", L"b.png"},
     L"--output is given twice",
     false,
     true,
     0,
     0},
    {"OutputAndNoWait", {L"--output", L"a.png", L"--no-wait"}, L"exclude", false, true, 0, 0},
    {"OutputWithTimeout",
     {L"--timeout", L"2", L"--output", L"a.bmp"},
     nullptr,
     false,
     true,
     2000,
     0,
     L"a.bmp"},
    {"Quiet", {L"--quiet"}, nullptr, false, true, 5000, 0, L"", true},
    {"QuietAndNoWait", {L"--no-wait", L"--quiet"}, nullptr, false, false, 5000, 0, L"", true},
    {"QuietTwice", {L"--quiet", L"--quiet"}, L"--quiet is given twice", false, true, 0, 0},
    {"QuietWithValue", {L"--quiet=1"}, L"unknown argument '--quiet=1'", false, true, 0, 0},
    {"Rect",
     {L"--rect", L"100,50,800,600"},
     nullptr,
     false,
     true,
     5000,
     0,
     L"",
     false,
     true,
     {100, 50, 800, 600}},
    {"RectNegativeOrigin",
     {L"--rect=-1920,-200,640,480"},
     nullptr,
     false,
     true,
     5000,
     0,
     L"",
     false,
     true,
     {-1920, -200, 640, 480}},
    {"RectExtremes",
     {L"--rect", L"-32768,32767,32767,1"},
     nullptr,
     false,
     true,
     5000,
     0,
     L"",
     false,
     true,
     {-32768, 32767, 32767, 1}},
    {"RectZeroOrigin",
     {L"--rect", L"0,-0,1,1"},
     nullptr,
     false,
     true,
     5000,
     0,
     L"",
     false,
     true,
     {0, 0, 1, 1}},
    {"RectAllOptions",
     {L"--pid", L"7", L"--rect", L"1,2,3,4", L"--output", L"o.gif", L"--quiet", L"--timeout", L"1"},
     nullptr,
     false,
     true,
     1000,
     7,
     L"o.gif",
     true,
     true,
     {1, 2, 3, 4}},
    {"RectZeroWidth", {L"--rect", L"0,0,0,10"}, L"--rect wants", false, true, 0, 0},
    {"RectNegativeHeight", {L"--rect", L"0,0,10,-10"}, L"not '0,0,10,-10'", false, true, 0, 0},
    {"RectThreeNumbers", {L"--rect", L"1,2,3"}, L"--rect wants", false, true, 0, 0},
    {"RectFiveNumbers", {L"--rect", L"1,2,3,4,5"}, L"--rect wants", false, true, 0, 0},
    {"RectEmptyPart", {L"--rect", L"1,,3,4"}, L"--rect wants", false, true, 0, 0},
    {"RectSpaces", {L"--rect", L"1, 2,3,4"}, L"--rect wants", false, true, 0, 0},
    {"RectPlusSign", {L"--rect", L"+1,2,3,4"}, L"--rect wants", false, true, 0, 0},
    {"RectLoneMinus", {L"--rect", L"-,2,3,4"}, L"--rect wants", false, true, 0, 0},
    {"RectX", {L"--rect", L"800x600"}, L"not '800x600'", false, true, 0, 0},
    {"RectCoordinateTooFar", {L"--rect", L"32768,0,10,10"}, L"--rect wants", false, true, 0, 0},
    {"RectCoordinateTooFarLeft",
     {L"--rect", L"-32769,0,10,10"},
     L"--rect wants",
     false,
     true,
     0,
     0},
    {"RectTooWide", {L"--rect", L"0,0,32768,10"}, L"--rect wants", false, true, 0, 0},
    {"RectOverflow",
     {L"--rect", L"0,0,99999999999999999999,1"},
     L"--rect wants",
     false,
     true,
     0,
     0},
    {"RectMissing", {L"--rect"}, L"--rect needs a value", false, true, 0, 0},
    {"RectTwice",
     {L"--rect", L"1,2,3,4", L"--rect", L"1,2,3,4"},
     L"--rect is given twice",
     false,
     true,
     0,
     0},
};

class OptionsTable : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTable, ReadsTheCommandLine) {
    const OptionsCase& c = GetParam();
    const ParsedGrabOptions parsed = ParseGrabOptions(c.arguments);
    if (c.error != nullptr) {
        EXPECT_NE(parsed.error.find(c.error), std::wstring::npos)
            << "error was '" << ::testing::PrintToString(parsed.error) << "'";
        EXPECT_FALSE(parsed.options.help);
        return;
    }
    ASSERT_EQ(parsed.error, L"");
    EXPECT_EQ(parsed.options.help, c.help);
    EXPECT_EQ(parsed.options.wait, c.wait);
    EXPECT_EQ(parsed.options.timeoutMs, c.timeoutMs);
    EXPECT_EQ(parsed.options.processId, c.processId);
    EXPECT_EQ(parsed.options.outputPath, c.output);
    EXPECT_EQ(parsed.options.quiet, c.quiet);
    EXPECT_EQ(parsed.options.hasRect, c.hasRect);
    EXPECT_EQ(parsed.options.rect.x, c.rect.x);
    EXPECT_EQ(parsed.options.rect.y, c.rect.y);
    EXPECT_EQ(parsed.options.rect.width, c.rect.width);
    EXPECT_EQ(parsed.options.rect.height, c.rect.height);
}

INSTANTIATE_TEST_SUITE_P(Grab, OptionsTable, ::testing::ValuesIn(kOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrabOptions, SecondsAreWrittenWithoutNeedlessDecimals) {
    const struct {
        std::uint32_t milliseconds;
        const wchar_t* text;
    } cases[] = {{5000, L"5"},    {1500, L"1.5"},     {250, L"0.25"},      {1, L"0.001"},
                 {1010, L"1.01"}, {3600000, L"3600"}, {123456, L"123.456"}};
    for (const auto& c : cases) EXPECT_EQ(SecondsText(c.milliseconds), c.text) << c.milliseconds;
}

TEST(GrabOptions, UsageNamesEveryOptionAndExitStatus) {
    const std::wstring usage = kGrabUsage;
    for (const wchar_t* option :
         {L"--pid <n>", L"--timeout <seconds>", L"--no-wait", L"--help", L"WM_COMMAND 1001",
          L"--rect X,Y,W,H", L"--output FILE", L"--quiet", L"\"grabbed WxH\"",
          L"\"saved WxH FILE\"", L"\"sent WxH\"", L"--over-window TITLE",
          L"--over-window-handle 0x...", L"shot-###.png", L"--clipboard", L"--cursor",
          L"--delay <seconds>", L"clipboard is left exactly"}) {
        EXPECT_NE(usage.find(option), std::wstring::npos) << ::testing::PrintToString(option);
    }
    // Right-aligned in three columns, each number once.
    for (int status :
         {kGrabbed, kBadUsage, kNoProgram, kSeveralPrograms, kNoProgramWithPid, kWaitRanOut,
          kNotDelivered, kClipboardBusy, kNotSaved, kRectRefused, kProgramEnded, kNoSuchWindow,
          kSeveralWindows, kWindowMinimised, kGrabFailed}) {
        std::wstring number = std::to_wstring(status);
        number.insert(0, 3 - number.size(), L' ');
        const std::wstring entry = L"\n" + number + L"  ";
        const size_t at = usage.find(entry);
        EXPECT_NE(at, std::wstring::npos) << status;
        EXPECT_EQ(usage.find(entry, at + 1), std::wstring::npos) << status;
    }
}

TEST(GrabOptions, ReadsWhatTheCallerAsksBackAndRefusesItWithNoWait) {
    struct Case {
        std::vector<std::wstring> arguments;
        const wchar_t* error;  // a part of the expected error; nullptr when good
        std::uint32_t delayMs;
        bool clipboard;
        bool cursor;
    };
    const Case cases[] = {
        {{}, nullptr, 0, false, false},
        {{L"--delay", L"1.5"}, nullptr, 1500, false, false},
        {{L"--delay=0.001"}, nullptr, 1, false, false},
        {{L"--delay", L"3600"}, nullptr, 3600000, false, false},
        {{L"--delay", L"3600.001"}, L"--delay wants", 0, false, false},
        {{L"--delay", L"0"}, L"--delay wants", 0, false, false},
        {{L"--delay", L"1.2345"}, L"--delay wants", 0, false, false},
        {{L"--delay", L"-1"}, L"not '-1'", 0, false, false},
        {{L"--delay"}, L"--delay needs a value", 0, false, false},
        {{L"--clipboard", L"--output", L"a.png"}, nullptr, 0, true, false},
        {{L"--cursor"}, nullptr, 0, false, true},
        {{L"--clipboard=1"}, L"unknown argument", 0, false, false},
        {{L"--cursor", L"--cursor"}, L"given twice", 0, false, false},
        {{L"--no-wait", L"--clipboard"}, L"--clipboard and --no-wait exclude", 0, false, false},
        {{L"--cursor", L"--no-wait"}, L"--cursor and --no-wait exclude", 0, false, false},
        {{L"--no-wait", L"--delay", L"1"}, L"--delay and --no-wait exclude", 0, false, false},
    };
    for (const Case& c : cases) {
        const ParsedGrabOptions parsed = ParseGrabOptions(c.arguments);
        const std::string given = ::testing::PrintToString(c.arguments);
        if (c.error != nullptr) {
            EXPECT_NE(parsed.error.find(c.error), std::wstring::npos)
                << given << " " << ::testing::PrintToString(parsed.error);
            continue;
        }
        EXPECT_EQ(parsed.error, L"") << given;
        EXPECT_EQ(parsed.options.delayMs, c.delayMs) << given;
        EXPECT_EQ(parsed.options.clipboard, c.clipboard) << given;
        EXPECT_EQ(parsed.options.cursor, c.cursor) << given;
    }
}

TEST(GrabOptions, ResultLinesHaveOneFormat) {
    EXPECT_EQ(ResultLine(L"grabbed", 800, 600), L"grabbed 800x600");
    EXPECT_EQ(ResultLine(L"sent", 1, 2), L"sent 1x2");
    EXPECT_EQ(ResultLine(L"saved", 340, 240, L"C:\\shots\\a b.png"),
              L"saved 340x240 C:\\shots\\a b.png");
}

// A frame whose window is its client area grown by 4 on the left, right and
// bottom and by 26 above (a caption), as Wine draws it.
FrameMeasure FrameAt(int clientX, int clientY, int width, int height, bool sizeable) {
    FrameMeasure frame;
    frame.client = {clientX, clientY, clientX + width, clientY + height};
    frame.window = {clientX - 4, clientY - 26, clientX + width + 4, clientY + height + 4};
    frame.leastWidth = 112;
    frame.leastHeight = 40;
    frame.greatestWidth = 1290;
    frame.greatestHeight = 1034;
    frame.sizeable = sizeable;
    return frame;
}

struct FitCase {
    const char* name;
    bool sizeable;
    GrabRect wanted;
    FrameFit fit;
    ScreenEdges window;  // checked when it fits
    bool resizes;
};

const FitCase kFitCases[] = {
    {"OnScreen", true, {100, 80, 400, 300}, FrameFit::kFits, {96, 54, 504, 384}, true},
    {"SameSizeIsAMove", true, {10, 10, 340, 240}, FrameFit::kFits, {6, -16, 354, 254}, false},
    {"NegativeOrigin", true, {-300, -100, 640, 480}, FrameFit::kFits, {-304, -126, 344, 384}, true},
    {"PartlyOffScreen",
     true,
     {1100, 900, 400, 300},
     FrameFit::kFits,
     {1096, 874, 1504, 1204},
     true},
    {"ExactlyTheLeast", true, {0, 0, 104, 10}, FrameFit::kFits, {-4, -26, 108, 14}, true},
    {"NarrowerThanTheLeast", true, {0, 0, 103, 100}, FrameFit::kBelowLeast, {}, true},
    {"LowerThanTheLeast", true, {0, 0, 200, 9}, FrameFit::kBelowLeast, {}, true},
    {"ExactlyTheGreatest", true, {0, 0, 1282, 1004}, FrameFit::kFits, {-4, -26, 1286, 1008}, true},
    {"WiderThanTheGreatest", true, {0, 0, 1283, 100}, FrameFit::kAboveGreatest, {}, true},
    {"HigherThanTheGreatest", true, {0, 0, 200, 1005}, FrameFit::kAboveGreatest, {}, true},
    {"HeldMoveOnly", false, {-50, 700, 340, 240}, FrameFit::kFits, {-54, 674, 294, 944}, false},
    {"HeldWider", false, {0, 0, 341, 240}, FrameFit::kSizeLocked, {}, true},
    {"HeldLower", false, {0, 0, 340, 239}, FrameFit::kSizeLocked, {}, true},
    {"HeldAndTiny", false, {0, 0, 1, 1}, FrameFit::kSizeLocked, {}, true},
    {"FarAndLarge", true, {32767, 32767, 32767, 32767}, FrameFit::kAboveGreatest, {}, true},
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, PlansTheWindowOrRefuses) {
    const FitCase& c = GetParam();
    const FramePlan plan = PlanFrame(FrameAt(200, 150, 340, 240, c.sizeable), c.wanted);
    EXPECT_EQ(static_cast<int>(plan.fit), static_cast<int>(c.fit));
    EXPECT_EQ(plan.resizes, c.resizes);
    if (c.fit != FrameFit::kFits) return;
    EXPECT_EQ(plan.window.left, c.window.left);
    EXPECT_EQ(plan.window.top, c.window.top);
    EXPECT_EQ(plan.window.right, c.window.right);
    EXPECT_EQ(plan.window.bottom, c.window.bottom);
}

INSTANTIATE_TEST_SUITE_P(Grab, FitTable, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrabRect, TextNamesSizeAndOrigin) {
    EXPECT_EQ(RectText({-100, 50, 800, 600}), L"800x600 at -100,50");
}

struct ChoiceCase {
    const char* name;
    std::vector<std::uint32_t> running;
    std::uint32_t wanted;
    int index;
    GrabExitStatus status;
    const wchar_t* message;  // the whole message; empty when one is chosen
};

const ChoiceCase kChoiceCases[] = {
    {"NoneRunning", {}, 0, -1, kNoProgram, L"no Tessarin is running"},
    {"OneRunning", {40}, 0, 0, kGrabbed, L""},
    {"TwoRunning",
     {40, 96},
     0,
     -1,
     kSeveralPrograms,
     L"more than one Tessarin is running (process ids 40, 96); choose one with --pid <n>"},
    {"ThreeRunning",
     {8, 40, 96},
     0,
     -1,
     kSeveralPrograms,
     L"more than one Tessarin is running (process ids 8, 40, 96); choose one with --pid <n>"},
    {"ChosenFirst", {40, 96}, 40, 0, kGrabbed, L""},
    {"ChosenSecond", {40, 96}, 96, 1, kGrabbed, L""},
    {"ChosenAlone", {40}, 40, 0, kGrabbed, L""},
    {"ChosenNotRunning",
     {40, 96},
     44,
     -1,
     kNoProgramWithPid,
     L"no Tessarin is running as process 44 (running: 40, 96)"},
    {"ChosenWhileNoneRuns",
     {},
     44,
     -1,
     kNoProgramWithPid,
     L"no Tessarin is running as process 44 (none is running)"},
};

class ChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTable, ChoosesOrSaysWhyNot) {
    const ChoiceCase& c = GetParam();
    const PanelChoice choice = ChoosePanel(c.running, c.wanted);
    EXPECT_EQ(choice.index, c.index);
    EXPECT_EQ(choice.status, c.status);
    EXPECT_EQ(choice.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Grab, ChoiceTable, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
