// tessarin-grab's command line, its choice among running programs and its
// usage text, read directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grab/rules/exit_status.h"
#include "grab/rules/frame_fit.h"
#include "grab/rules/grab_options.h"
#include "grab/rules/panel_choice.h"

namespace {

// One command line and what it must be read as: the options, made from the
// defaults by the setters below, or an error that names the mistake.
struct OptionsCase {
    // Each name becomes the test's suffix through the generator in INSTANTIATE_TEST_SUITE_P, so it
    // must be unique in the table and made only of letters, digits and underscores.
    const char* name = "";
    std::vector<std::wstring> arguments;
    const wchar_t* error = nullptr;  // a part of the expected error; nullptr when good
    bool help = false;
    // These defaults are what ParseGrabOptions must give when an option is absent: waiting on, a
    // 5000 ms timeout and 10 frames a second. The "Nothing" case checks exactly these values
    // against an empty command line.
    bool wait = true;
    std::uint32_t timeoutMs = 5000;
    std::uint32_t processId = 0;
    const wchar_t* output = L"";
    bool quiet = false;
    bool hasRect = false;
    // Value-initialised to all zeros, so every case without --rect also requires the parser to
    // leave the rectangle zeroed, not just hasRect false.
    GrabRect rect{};
    std::uint32_t delayMs = 0;
    bool clipboard = false;
    bool cursor = false;
    bool record = false;
    std::uint32_t recordForMs = 0;
    int framesPerSecond = 10;
    bool stop = false;

    // Each setter changes one field on a copy and returns it. A case is therefore built by
    // chaining onto Reads(...), and the order of the calls does not matter.
    OptionsCase Help() const {
        return With([](OptionsCase& c) { c.help = true; });
    }
    OptionsCase NoWait() const {
        return With([](OptionsCase& c) { c.wait = false; });
    }
    OptionsCase Timeout(std::uint32_t ms) const {
        return With([ms](OptionsCase& c) { c.timeoutMs = ms; });
    }
    OptionsCase Pid(std::uint32_t id) const {
        return With([id](OptionsCase& c) { c.processId = id; });
    }
    OptionsCase Output(const wchar_t* path) const {
        return With([path](OptionsCase& c) { c.output = path; });
    }
    OptionsCase Quiet() const {
        return With([](OptionsCase& c) { c.quiet = true; });
    }
    // The flag and the rectangle are set together because the test compares both. A case that
    // named a rectangle but left hasRect false could never match the parser.
    OptionsCase Rect(GrabRect wanted) const {
        return With([wanted](OptionsCase& c) {
            c.hasRect = true;
            c.rect = wanted;
        });
    }

    OptionsCase Delay(std::uint32_t ms) const {
        return With([ms](OptionsCase& c) { c.delayMs = ms; });
    }
    OptionsCase Clipboard() const {
        return With([](OptionsCase& c) { c.clipboard = true; });
    }
    OptionsCase Cursor() const {
        return With([](OptionsCase& c) { c.cursor = true; });
    }
    // The defaults match the struct's own, so Record() alone describes --record with neither --for
    // nor --fps. In that case recordForMs stays 0 and the rate stays 10.
    OptionsCase Record(std::uint32_t forMs = 0, int fps = 10) const {
        return With([forMs, fps](OptionsCase& c) {
            c.record = true;
            c.recordForMs = forMs;
            c.framesPerSecond = fps;
        });
    }
    OptionsCase Stop() const {
        return With([](OptionsCase& c) { c.stop = true; });
    }

private:
    // Const and returning a new value, so setters can be chained on the temporary that Reads
    // returns and on other const cases.
    template <class Change>
    OptionsCase With(Change change) const {
        OptionsCase changed = *this;
        change(changed);
        return changed;
    }
};

// A command line read without error, with every option at its default
// unless a setter says otherwise.
OptionsCase Reads(const char* name, std::vector<std::wstring> arguments) {
    // The fields left untouched keep their defaults, and the case expects the parser to report
    // exactly those values.
    OptionsCase c;
    c.name = name;
    c.arguments = std::move(arguments);
    return c;
}

// A command line refused with an error that contains `error`.
OptionsCase Refuses(const char* name, std::vector<std::wstring> arguments, const wchar_t* error) {
    // Built on Reads so the name and arguments are set the same way. Once error is set, the test
    // checks only the error text and help, so the other fields are ignored.
    OptionsCase c = Reads(name, std::move(arguments));
    c.error = error;
    return c;
}

// The command lines traced here pin down the parser's rules. Reading stops at the first help
// switch, so "--pid 8 --help --bogus" keeps pid 8 and never sees --bogus. An error met before help
// wins. Seconds take at most three decimals and must fall in (0, 3600]; for example "1.125" gives
// 1125 ms, while "0.0001" and "3600.001" are refused. --rect coordinates stay within
// -32768..32767, and widths and heights within 1..32767. --fps takes a whole number from 1 to 50.
const OptionsCase kOptionsCases[] = {
    Reads("Nothing", {}),
    Reads("Help", {L"--help"}).Help(),
    Reads("ShortHelp", {L"-h"}).Help(),
    Reads("WindowsHelp", {L"/?"}).Help(),
    Reads("HelpEndsTheReading", {L"--pid", L"8", L"--help", L"--bogus"}).Help().Pid(8),
    Refuses("ErrorBeforeHelp", {L"--bogus", L"--help"}, L"unknown argument '--bogus'"),
    Reads("NoWait", {L"--no-wait"}).NoWait(),
    Reads("TimeoutWhole", {L"--timeout", L"2"}).Timeout(2000),
    Reads("TimeoutJoined", {L"--timeout=0.5"}).Timeout(500),
    Reads("TimeoutThreeDecimals", {L"--timeout", L"1.125"}).Timeout(1125),
    Reads("TimeoutLongest", {L"--timeout", L"3600"}).Timeout(3600000),
    Reads("TimeoutLeadingZeros", {L"--timeout", L"007"}).Timeout(7000),
    Refuses("TimeoutTooLong", {L"--timeout", L"3600.001"}, L"--timeout wants"),
    Refuses("TimeoutOverflow", {L"--timeout", L"99999999999999999999"}, L"wants"),
    Refuses("TimeoutZero", {L"--timeout", L"0"}, L"--timeout wants"),
    Refuses("TimeoutRoundsToZero", {L"--timeout", L"0.0001"}, L"--timeout wants"),
    Refuses("TimeoutNegative", {L"--timeout", L"-1"}, L"not '-1'"),
    Refuses("TimeoutWord", {L"--timeout", L"abc"}, L"not 'abc'"),
    Refuses("TimeoutNoWhole", {L"--timeout", L".5"}, L"--timeout wants"),
    Refuses("TimeoutNoDecimals", {L"--timeout", L"5."}, L"--timeout wants"),
    Refuses("TimeoutUnit", {L"--timeout", L"5s"}, L"--timeout wants"),
    Refuses("TimeoutEmptyJoined", {L"--timeout="}, L"--timeout wants"),
    Refuses("TimeoutMissing", {L"--timeout"}, L"--timeout needs a value"),
    Refuses("TimeoutTwice", {L"--timeout", L"3", L"--timeout=4"}, L"given twice"),
    Reads("Pid", {L"--pid", L"1234"}).Pid(1234),
    Reads("PidJoinedLargest", {L"--pid=4294967295"}).Pid(4294967295u),
    Refuses("PidTooLarge", {L"--pid", L"4294967296"}, L"--pid wants"),
    Refuses("PidZero", {L"--pid", L"0"}, L"--pid wants"),
    Refuses("PidSigned", {L"--pid", L"+5"}, L"not '+5'"),
    Refuses("PidHex", {L"--pid", L"0x10"}, L"--pid wants"),
    Refuses("PidEmptyJoined", {L"--pid="}, L"--pid wants"),
    Refuses("PidMissing", {L"--pid"}, L"--pid needs a value"),
    Refuses("PidTakesTheNextArgument", {L"--pid", L"--help"}, L"not '--help'"),
    Refuses("PidTwice", {L"--pid", L"1", L"--pid", L"2"}, L"--pid is given twice"),
    Reads("PidAndNoWait", {L"--no-wait", L"--pid=12"}).NoWait().Pid(12),
    Reads("PidAndTimeout", {L"--pid", L"12", L"--timeout", L"9"}).Timeout(9000).Pid(12),
    Refuses("NoWaitTwice", {L"--no-wait", L"--no-wait"}, L"--no-wait is given twice"),
    Refuses("NoWaitWithValue", {L"--no-wait=1"}, L"unknown argument '--no-wait=1'"),
    Refuses("NoWaitAndTimeout", {L"--no-wait", L"--timeout", L"3"}, L"exclude"),
    Refuses("Unknown", {L"--frobnicate"}, L"unknown argument '--frobnicate'"),
    Refuses("Positional", {L"grab"}, L"unknown argument 'grab'"),
    Refuses("SingleDashPid", {L"-pid", L"5"}, L"unknown argument '-pid'"),
    Refuses("CaseCounts", {L"--PID", L"5"}, L"unknown argument '--PID'"),
    Reads("Output", {L"--output", L"C:\\shots\\a.png"}).Output(L"C:\\shots\\a.png"),
    Reads("OutputJoined", {L"--output=a b.JPG"}).Output(L"a b.JPG"),
    Reads("OutputKeepsEquals", {L"--output=x=y.png"}).Output(L"x=y.png"),
    Reads("OutputDashIsAFileWhenJoinedToADot", {L"--output", L"-.png"}).Output(L"-.png"),
    Refuses("OutputStandardOutput", {L"--output", L"-"}, L"--output - is refused"),
    Refuses("OutputStandardOutputJoined", {L"--output=-"}, L"--output - is refused"),
    Refuses("OutputEmpty", {L"--output="}, L"--output wants a file name"),
    Refuses("OutputMissing", {L"--output"}, L"--output needs a value"),
    Refuses("OutputTwice", {L"--output", L"a.png", L"--output", L"b.png"},
            L"--output is given twice"),
    Refuses("OutputAndNoWait", {L"--output", L"a.png", L"--no-wait"}, L"exclude"),
    Reads("OutputWithTimeout", {L"--timeout", L"2", L"--output", L"a.bmp"})
        .Timeout(2000)
        .Output(L"a.bmp"),
    Reads("Quiet", {L"--quiet"}).Quiet(),
    Reads("QuietAndNoWait", {L"--no-wait", L"--quiet"}).NoWait().Quiet(),
    Refuses("QuietTwice", {L"--quiet", L"--quiet"}, L"--quiet is given twice"),
    Refuses("QuietWithValue", {L"--quiet=1"}, L"unknown argument '--quiet=1'"),
    Reads("Rect", {L"--rect", L"100,50,800,600"}).Rect({100, 50, 800, 600}),
    Reads("RectNegativeOrigin", {L"--rect=-1920,-200,640,480"}).Rect({-1920, -200, 640, 480}),
    Reads("RectExtremes", {L"--rect", L"-32768,32767,32767,1"}).Rect({-32768, 32767, 32767, 1}),
    Reads("RectZeroOrigin", {L"--rect", L"0,-0,1,1"}).Rect({0, 0, 1, 1}),
    Reads("RectAllOptions", {L"--pid", L"7", L"--rect", L"1,2,3,4", L"--output", L"o.gif",
                             L"--quiet", L"--timeout", L"1"})
        .Timeout(1000)
        .Pid(7)
        .Output(L"o.gif")
        .Quiet()
        .Rect({1, 2, 3, 4}),
    Refuses("RectZeroWidth", {L"--rect", L"0,0,0,10"}, L"--rect wants"),
    Refuses("RectNegativeHeight", {L"--rect", L"0,0,10,-10"}, L"not '0,0,10,-10'"),
    Refuses("RectThreeNumbers", {L"--rect", L"1,2,3"}, L"--rect wants"),
    Refuses("RectFiveNumbers", {L"--rect", L"1,2,3,4,5"}, L"--rect wants"),
    Refuses("RectEmptyPart", {L"--rect", L"1,,3,4"}, L"--rect wants"),
    Refuses("RectSpaces", {L"--rect", L"1, 2,3,4"}, L"--rect wants"),
    Refuses("RectPlusSign", {L"--rect", L"+1,2,3,4"}, L"--rect wants"),
    Refuses("RectLoneMinus", {L"--rect", L"-,2,3,4"}, L"--rect wants"),
    Refuses("RectX", {L"--rect", L"800x600"}, L"not '800x600'"),
    Refuses("RectCoordinateTooFar", {L"--rect", L"32768,0,10,10"}, L"--rect wants"),
    Refuses("RectCoordinateTooFarLeft", {L"--rect", L"-32769,0,10,10"}, L"--rect wants"),
    Refuses("RectTooWide", {L"--rect", L"0,0,32768,10"}, L"--rect wants"),
    Refuses("RectOverflow", {L"--rect", L"0,0,99999999999999999999,1"}, L"--rect wants"),
    Refuses("RectMissing", {L"--rect"}, L"--rect needs a value"),
    Refuses("RectTwice", {L"--rect", L"1,2,3,4", L"--rect", L"1,2,3,4"}, L"--rect is given twice"),
    // What the caller asks back: a pause, the clipboard, the pointer.
    Reads("DelayFraction", {L"--delay", L"1.5"}).Delay(1500),
    Reads("DelayShortest", {L"--delay=0.001"}).Delay(1),
    Reads("DelayLongest", {L"--delay", L"3600"}).Delay(3600000),
    Refuses("DelayTooLong", {L"--delay", L"3600.001"}, L"--delay wants"),
    Refuses("DelayZero", {L"--delay", L"0"}, L"--delay wants"),
    Refuses("DelayFourDecimals", {L"--delay", L"1.2345"}, L"--delay wants"),
    Refuses("DelayNegative", {L"--delay", L"-1"}, L"not '-1'"),
    Refuses("DelayWithoutValue", {L"--delay"}, L"--delay needs a value"),
    Reads("ClipboardWithOutput", {L"--clipboard", L"--output", L"a.png"})
        .Clipboard()
        .Output(L"a.png"),
    Reads("Cursor", {L"--cursor"}).Cursor(),
    Refuses("ClipboardWithValue", {L"--clipboard=1"}, L"unknown argument"),
    Refuses("CursorTwice", {L"--cursor", L"--cursor"}, L"given twice"),
    Refuses("ClipboardNoWait", {L"--no-wait", L"--clipboard"},
            L"--clipboard and --no-wait exclude"),
    Refuses("CursorNoWait", {L"--cursor", L"--no-wait"}, L"--cursor and --no-wait exclude"),
    Refuses("DelayNoWait", {L"--no-wait", L"--delay", L"1"}, L"--delay and --no-wait exclude"),
    // Recording and stopping it.
    Reads("Record", {L"--record", L"--output", L"a.gif"}).Record().Output(L"a.gif"),
    Reads("RecordForAndFps", {L"--record", L"--output=a.gif", L"--for", L"2.5", L"--fps", L"25"})
        .Record(2500, 25)
        .Output(L"a.gif"),
    Reads("RecordLimits", {L"--record", L"--output=a.gif", L"--for=3600", L"--fps=50", L"--cursor"})
        .Record(3600000, 50)
        .Cursor()
        .Output(L"a.gif"),
    Reads("RecordSlowestFps", {L"--record", L"--output=a.gif", L"--fps=1"})
        .Record(0, 1)
        .Output(L"a.gif"),
    Refuses("RecordFpsZero", {L"--record", L"--output=a.gif", L"--fps=0"}, L"--fps wants"),
    Refuses("RecordFpsTooMany", {L"--record", L"--output=a.gif", L"--fps=51"}, L"not '51'"),
    Refuses("RecordFpsFraction", {L"--record", L"--output=a.gif", L"--fps=2.5"}, L"--fps wants"),
    Refuses("RecordForZero", {L"--record", L"--output=a.gif", L"--for=0"}, L"--for wants"),
    Refuses("RecordForTooLong", {L"--record", L"--output=a.gif", L"--for=3600.001"},
            L"--for wants"),
    Refuses("RecordForFourDecimals", {L"--record", L"--output=a.gif", L"--for=1.0001"},
            L"--for wants"),
    Refuses("RecordWithoutOutput", {L"--record"}, L"--record needs --output"),
    Refuses("RecordNoWait", {L"--record", L"--output=a.gif", L"--no-wait"}, L"exclude"),
    Refuses("RecordClipboard", {L"--record", L"--output=a.gif", L"--clipboard"}, L"exclude"),
    Refuses("RecordDelay", {L"--record", L"--output=a.gif", L"--delay=1"}, L"exclude"),
    Refuses("ForWithoutRecord", {L"--for=2"}, L"go with --record"),
    Refuses("FpsWithoutRecord", {L"--fps=2"}, L"go with --record"),
    Reads("Stop", {L"--stop"}).Stop(),
    Reads("StopWithPidQuiet", {L"--stop", L"--pid=5", L"--quiet"}).Stop().Pid(5).Quiet(),
    Refuses("StopWithRecord", {L"--stop", L"--record", L"--output=a.gif"}, L"--stop takes only"),
    Refuses("StopWithRect", {L"--stop", L"--rect=1,2,3,4"}, L"not --rect"),
    Refuses("RecordTwice", {L"--record", L"--record"}, L"given twice"),
};

// Holds no state; it only carries one OptionsCase per instantiated test.
class OptionsTable : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTable, ReadsTheCommandLine) {
    const OptionsCase& c = GetParam();
    // The expected vector is passed as is, with no program name in front: the first element is
    // already the first option.
    const ParsedGrabOptions parsed = ParseGrabOptions(c.arguments);
    if (c.error != nullptr) {
        // A substring match, so the case pins only the key phrase. For example, "not '-1'" is the
        // quoted bad value, and the parser may word the rest of its message freely.
        EXPECT_NE(parsed.error.find(c.error), std::wstring::npos)
            << "error was '" << ::testing::PrintToString(parsed.error) << "'";
        // A refused command line never reports help, even when --help appears after the mistake,
        // as in "ErrorBeforeHelp".
        EXPECT_FALSE(parsed.options.help);
        return;
    }
    // ASSERT rather than EXPECT, so that on an unexpected error the field comparisons below are
    // not run against options that mean nothing.
    ASSERT_EQ(parsed.error, L"");
    EXPECT_EQ(parsed.options.help, c.help);
    EXPECT_EQ(parsed.options.wait, c.wait);
    EXPECT_EQ(parsed.options.timeoutMs, c.timeoutMs);
    EXPECT_EQ(parsed.options.processId, c.processId);
    EXPECT_EQ(parsed.options.outputPath, c.output);
    EXPECT_EQ(parsed.options.quiet, c.quiet);
    EXPECT_EQ(parsed.options.hasRect, c.hasRect);
    // The rectangle is compared even when hasRect is false. Together with the zeroed default, this
    // requires the parser to leave an unrequested rectangle at zero.
    EXPECT_EQ(parsed.options.rect.x, c.rect.x);
    EXPECT_EQ(parsed.options.rect.y, c.rect.y);
    EXPECT_EQ(parsed.options.rect.width, c.rect.width);
    EXPECT_EQ(parsed.options.rect.height, c.rect.height);
    EXPECT_EQ(parsed.options.delayMs, c.delayMs);
    EXPECT_EQ(parsed.options.clipboard, c.clipboard);
    EXPECT_EQ(parsed.options.cursor, c.cursor);
    EXPECT_EQ(parsed.options.record, c.record);
    EXPECT_EQ(parsed.options.recordForMs, c.recordForMs);
    EXPECT_EQ(parsed.options.framesPerSecond, c.framesPerSecond);
    EXPECT_EQ(parsed.options.stop, c.stop);
}

// Names each instance after its case, such as Grab/OptionsTable.ReadsTheCommandLine/TimeoutJoined,
// so a failure points straight at the table row.
INSTANTIATE_TEST_SUITE_P(Grab, OptionsTable, ::testing::ValuesIn(kOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SecondsText writes whole seconds bare and keeps only the decimals that are needed: 5000 gives
// "5", 1010 gives "1.01" (not "1.010"), and 1 gives "0.001". Every value below one second gets a
// leading "0".
TEST(GrabOptions, SecondsAreWrittenWithoutNeedlessDecimals) {
    const struct {
        std::uint32_t milliseconds;
        const wchar_t* text;
    } cases[] = {{5000, L"5"},    {1500, L"1.5"},     {250, L"0.25"},      {1, L"0.001"},
                 {1010, L"1.01"}, {3600000, L"3600"}, {123456, L"123.456"}};
    // The millisecond value is streamed into any failure so the failing row can be identified.
    for (const auto& c : cases) EXPECT_EQ(SecondsText(c.milliseconds), c.text) << c.milliseconds;
}

TEST(GrabOptions, UsageNamesEveryOptionAndExitStatus) {
    const std::wstring usage = GrabUsage();
    // Each item is looked up as a fixed substring. This covers the option spellings, the result
    // line formats and several phrases, so rewording any of them in the usage text breaks this
    // test.
    for (const wchar_t* option : {L"--pid <n>",
                                  L"--timeout <seconds>",
                                  L"--no-wait",
                                  L"--help",
                                  L"WM_COMMAND 1001",
                                  L"--rect X,Y,W,H",
                                  L"--output FILE",
                                  L"--quiet",
                                  L"\"grabbed WxH\"",
                                  L"\"saved WxH FILE\"",
                                  L"\"sent WxH\"",
                                  L"--over-window TITLE",
                                  L"--over-window-handle 0x...",
                                  L"shot-###.png",
                                  L"--clipboard",
                                  L"--cursor",
                                  L"--delay <seconds>",
                                  L"clipboard is left exactly",
                                  L"--record",
                                  L"--for <seconds>",
                                  L"--fps <n>",
                                  L"--stop",
                                  L"\"recorded WxH N frames S.SS s FILE\""}) {
        EXPECT_NE(usage.find(option), std::wstring::npos) << ::testing::PrintToString(option);
    }
    // Right-aligned in three columns, each number once.
    for (int status :
         {kGrabbed, kBadUsage, kNoProgram, kSeveralPrograms, kNoProgramWithPid, kWaitRanOut,
          kNotDelivered, kClipboardBusy, kNotSaved, kRectRefused, kProgramEnded, kNoSuchWindow,
          kSeveralWindows, kWindowMinimised, kGrabFailed, kNoRecording, kAlreadyRecording}) {
        // Pads the status on the left with spaces to width three: 2 becomes "  2". This assumes
        // every status has at most three digits.
        std::wstring number = std::to_wstring(status);
        number.insert(0, 3 - number.size(), L' ');
        // For example, status 2 gives "\n  2  ": a line that begins with the right-aligned number
        // and two spaces. The newline keeps the match from landing on the same digits inside
        // ordinary text.
        const std::wstring entry = L"\n" + number + L"  ";
        const size_t at = usage.find(entry);
        EXPECT_NE(at, std::wstring::npos) << status;
        // Searching again from just past the first match makes sure each status number heads
        // exactly one line of the table.
        EXPECT_EQ(usage.find(entry, at + 1), std::wstring::npos) << status;
    }
}

TEST(GrabOptions, RecordingsAreGifFilesAndTheirLengthHasHundredths) {
    // The extension check ignores case and needs the dot: ".Gif" passes even with nothing before
    // it.
    for (const wchar_t* name : {L"a.gif", L"C:\\x\\clip-###.GIF", L".Gif"}) {
        EXPECT_TRUE(IsGifName(name)) << ::testing::PrintToString(name);
    }
    // "gif" with no dot fails, as do "a.gif.bmp", where only the last extension counts, and the
    // empty name.
    for (const wchar_t* name : {L"a.png", L"gif", L"a.gif.bmp", L"a.gi", L""}) {
        EXPECT_FALSE(IsGifName(name)) << ::testing::PrintToString(name);
    }
    const struct {
        std::uint64_t milliseconds;
        const wchar_t* text;
    } cases[] = {
        {9000, L"9.00"}, {0, L"0.00"}, {1234, L"1.23"}, {1235, L"1.24"}, {59999, L"60.00"}};
    for (const auto& c : cases) EXPECT_EQ(RecordedSecondsText(c.milliseconds), c.text);
}

TEST(GrabOptions, ResultLinesHaveOneFormat) {
    // The format is word, space, then width "x" height. With a path, one more space and the path
    // follow, written unquoted even when it contains a space.
    EXPECT_EQ(ResultLine(L"grabbed", 800, 600), L"grabbed 800x600");
    EXPECT_EQ(ResultLine(L"sent", 1, 2), L"sent 1x2");
    EXPECT_EQ(ResultLine(L"saved", 340, 240, L"C:\\shots\\a b.png"),
              L"saved 340x240 C:\\shots\\a b.png");
}

// A frame whose window is its client area grown by 4 on the left, right and
// bottom and by 26 above (a caption), as Wine draws it.
FrameMeasure FrameAt(int clientX, int clientY, int width, int height, bool sizeable) {
    FrameMeasure frame;
    // Screen rectangles are left, top, right, bottom, so right and bottom are the origin plus the
    // size.
    frame.client = {clientX, clientY, clientX + width, clientY + height};
    frame.window = {clientX - 4, clientY - 26, clientX + width + 4, clientY + height + 4};
    // The least and greatest sizes apply to the whole window. With 8 pixels of side borders and 30
    // of caption plus bottom, the client limits become 104 x 10 at least and 1282 x 1004 at most.
    // The "ExactlyThe..." cases check these limits.
    frame.leastWidth = 112;
    frame.leastHeight = 40;
    frame.greatestWidth = 1290;
    frame.greatestHeight = 1034;
    // A frame that is not sizeable can only be moved, so a wanted client area must stay at its
    // current 340 x 240.
    frame.sizeable = sizeable;
    return frame;
}

struct FitCase {
    const char* name;
    bool sizeable;
    // The wanted client area as x, y, width and height, in the same form as --rect.
    GrabRect wanted;
    FrameFit fit;
    ScreenRect window;  // checked when it fits
    // Expected even for refused fits: every refused case asks for a size other than 340 x 240, so
    // the plan still reports that a resize would be needed.
    bool resizes;
};

// For example, "OnScreen" wants the client area at (100, 80), 400 x 300. Its window is then left
// 100-4=96, top 80-26=54, right 100+400+4=504 and bottom 80+300+4=384. "SameSizeIsAMove" keeps 340
// x 240, so resizes is false, and the window may start above the screen at -16.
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
    // Every case starts from the same frame: its client area at (200, 150), 340 x 240. Only
    // sizeability changes between cases.
    const FramePlan plan = PlanFrame(FrameAt(200, 150, 340, 240, c.sizeable), c.wanted);
    // Compared as int so that a failure prints the two values as numbers.
    EXPECT_EQ(static_cast<int>(plan.fit), static_cast<int>(c.fit));
    EXPECT_EQ(plan.resizes, c.resizes);
    // The planned window means something only when the rectangle fits. Refused cases leave it
    // unchecked.
    if (c.fit != FrameFit::kFits) return;
    EXPECT_EQ(plan.window.left, c.window.left);
    EXPECT_EQ(plan.window.top, c.window.top);
    EXPECT_EQ(plan.window.right, c.window.right);
    EXPECT_EQ(plan.window.bottom, c.window.bottom);
}

INSTANTIATE_TEST_SUITE_P(Grab, FitTable, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrabRect, TextNamesSizeAndOrigin) {
    // The size comes first, then the origin with its sign kept: "800x600 at -100,50".
    EXPECT_EQ(RectText({-100, 50, 800, 600}), L"800x600 at -100,50");
}

struct ChoiceCase {
    const char* name;
    // The process ids found running, in the order they are listed in any message.
    std::vector<std::uint32_t> running;
    // The id asked for with --pid. Zero means none was asked for, which is free because --pid
    // refuses 0.
    std::uint32_t wanted;
    // The position in running of the chosen program, or -1 when none is chosen.
    int index;
    GrabExitStatus status;
    const wchar_t* message;  // the whole message; empty when one is chosen
};

// The messages list ids in the order given, separated by a comma and a space. A wanted id that is
// absent gives kNoProgramWithPid even when exactly one program runs. When nothing runs, the
// message says "(none is running)" instead of listing ids.
const ChoiceCase kChoiceCases[] = {
    {"NoneRunning", {}, 0, -1, kNoProgram, L"no Tessarin is running"},
    {"OneRunning", {40}, 0, 0, kStepDone, L""},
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
    {"ChosenFirst", {40, 96}, 40, 0, kStepDone, L""},
    {"ChosenSecond", {40, 96}, 96, 1, kStepDone, L""},
    {"ChosenAlone", {40}, 40, 0, kStepDone, L""},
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
    // ChoosePanel works only on the list and the wanted id, so the choice rules are tested here
    // without any running programs.
    const PanelChoice choice = ChoosePanel(c.running, c.wanted);
    EXPECT_EQ(choice.index, c.index);
    EXPECT_EQ(choice.status, c.status);
    // The whole message is compared, not a part of it. A chosen program must come with an empty
    // message.
    EXPECT_EQ(choice.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Grab, ChoiceTable, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
