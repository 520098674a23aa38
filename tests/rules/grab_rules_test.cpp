// tessarin-grab's command line, its choice among running programs and its
// usage text, read directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grab/rules/exit_status.h"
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
         {L"--pid <n>", L"--timeout <seconds>", L"--no-wait", L"--help", L"WM_COMMAND 1001"}) {
        EXPECT_NE(usage.find(option), std::wstring::npos) << ::testing::PrintToString(option);
    }
    for (int status : {kGrabbed, kBadUsage, kNoProgram, kSeveralPrograms, kNoProgramWithPid,
                       kWaitRanOut, kNotDelivered, kClipboardBusy}) {
        EXPECT_NE(usage.find(L"\n  " + std::to_wstring(status) + L"  "), std::wstring::npos)
            << status;
    }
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
