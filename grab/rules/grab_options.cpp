/*
 * Parses tessarin-grab's command line into GrabOptions by means of a table of options, each row
 * naming an option, whether it takes a value and the function that reads that value.
 * ParseGrabOptions walks the arguments, finds each row, refuses a repeat through GivenOptions and
 * applies the value. Only after the last argument are combinations checked, by ClashOf, which
 * reports the first clash it finds. The rest formats the numbers, sizes and lines the command
 * prints and builds the usage text with its table of exit statuses.
 */
#include "grab/rules/grab_options.h"

#include <optional>
#include <string_view>

#include "framework/rules/decimal.h"
#include "grab/rules/exit_status.h"

namespace {

// One hour in milliseconds, the ceiling for --timeout, --delay and --for alike, and also the bound
// for the whole-seconds part in ReadSeconds.
constexpr std::uint32_t kLongestTimeoutMs = 3600 * 1000;
constexpr int kMostFramesPerSecond = 50;
constexpr wchar_t kForWanted[] = L"--for wants seconds above 0 and up to 3600, such as 30 or 2.5";
constexpr wchar_t kTimeoutWanted[] =
    L"--timeout wants seconds above 0 and up to 3600, such as 5 or 0.5";
constexpr wchar_t kDelayWanted[] =
    L"--delay wants seconds above 0 and up to 3600, such as 2 or 0.5";

// A decimal number of seconds with at most three decimals ("5", "0.25"), in
// milliseconds; false for anything else.
bool ReadSeconds(const std::wstring& text, std::uint32_t& milliseconds) {
    // Examples: "2.5" gives whole 2 and decimals "5", padded to 500, so 2,500 ms; "0.25" gives
    // 250; "1.2345" is refused for its four decimals. Without a dot, substr(0, npos) is the whole
    // text.
    const std::wstring_view all = text;
    const size_t dot = all.find(L'.');
    const std::optional<std::uint64_t> whole = ReadDecimal(all.substr(0, dot), kLongestTimeoutMs);
    if (!whole) return false;
    std::uint64_t fraction = 0;
    if (dot != std::wstring_view::npos) {
        const std::wstring_view decimals = all.substr(dot + 1);
        const std::optional<std::uint64_t> read = ReadDecimal(decimals, 999);
        // The length is checked apart from the value bound because "0999" is within 999 yet has
        // four places.
        if (!read || decimals.size() > 3) return false;
        fraction = *read;
        for (size_t place = decimals.size(); place < 3; ++place) fraction *= 10;
    }
    const std::uint64_t total = *whole * 1000 + fraction;
    // The whole part alone may reach 3600, so the sum is checked again: "3600" is 3,600,000 ms and
    // allowed, while "3600.001" is one over and refused.
    if (total > kLongestTimeoutMs) return false;
    milliseconds = static_cast<std::uint32_t>(total);
    return true;
}

// A process id: decimal digits only, not 0, within 32 bits.
bool ReadProcessId(const std::wstring& text, std::uint32_t& processId) {
    // The bound is the largest 32-bit value; zero is refused afterwards.
    const std::optional<std::uint64_t> value = ReadDecimal(text, 0xFFFFFFFFu);
    if (!value || *value == 0) return false;
    processId = static_cast<std::uint32_t>(*value);
    return true;
}

// Coordinates and sizes stay within what window positions can carry.
constexpr int kLargestCoordinate = 32767;
// These are the limits of a signed 16-bit number.
constexpr int kSmallestCoordinate = -32768;
constexpr wchar_t kRectWanted[] =
    L"--rect wants X,Y,W,H in pixels (X and Y may be negative, W and H above 0), such as "
    L"100,50,800,600";

// A decimal integer, signed only when allowed, within the bounds.
bool ReadInteger(const std::wstring& text, bool mayBeNegative, int lowest, int highest,
                 int& number) {
    size_t at = 0;
    const bool negative = mayBeNegative && !text.empty() && text[0] == L'-';
    if (negative) ++at;
    // The magnitude may go one past kLargestCoordinate so that -32768 can be read; lowest and
    // highest then decide, so 32768 without a sign is refused there. With mayBeNegative false a
    // leading '-' stays in the text handed to ReadDecimal.
    const std::optional<std::uint64_t> digits =
        ReadDecimal(std::wstring_view(text).substr(at), kLargestCoordinate + 1ULL);
    if (!digits) return false;
    long long value = static_cast<long long>(*digits);
    if (negative) value = -value;
    if (value < lowest || value > highest) return false;
    number = static_cast<int>(value);
    return true;
}

// "X,Y,W,H": four integers, the first two possibly negative, the sizes above 0.
bool ReadRect(const std::wstring& text, GrabRect& rect) {
    std::wstring parts[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(L',', start);
        // The first three parts must each end at a comma and the fourth must run to the end, so
        // "1,2,3" fails when no third comma turns up, and "1,2,3,4,5" fails when the fourth part
        // still finds one.
        if ((comma == std::wstring::npos) != (i == 3)) return false;
        // For the last part npos as the length takes the rest of the text; the start computed
        // after it wraps to 0 but is not used again.
        parts[i] = text.substr(start, comma == std::wstring::npos ? comma : comma - start);
        start = comma + 1;
    }
    return ReadInteger(parts[0], true, kSmallestCoordinate, kLargestCoordinate, rect.x) &&
           ReadInteger(parts[1], true, kSmallestCoordinate, kLargestCoordinate, rect.y) &&
           ReadInteger(parts[2], false, 1, kLargestCoordinate, rect.width) &&
           ReadInteger(parts[3], false, 1, kLargestCoordinate, rect.height);
}

// A window handle in hexadecimal, with or without "0x"; not 0.
bool ReadHandle(const std::wstring& text, std::uint64_t& handle) {
    // The prefix counts only with at least one character after it, so "0x" alone is read as digits
    // and refused at 'x'.
    const bool prefixed =
        text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    const std::wstring digits = prefixed ? text.substr(2) : text;
    // At most 16 hex digits fit 64 bits, so the shifts below cannot lose bits.
    if (digits.empty() || digits.size() > 16) return false;
    std::uint64_t value = 0;
    for (wchar_t c : digits) {
        int digit = 0;
        if (c >= L'0' && c <= L'9') {
            digit = c - L'0';
        } else if (c >= L'a' && c <= L'f') {
            digit = c - L'a' + 10;
        } else if (c >= L'A' && c <= L'F') {
            digit = c - L'A' + 10;
        } else {
            return false;
        }
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    // Zero is refused also when written with leading zeros, such as "0x000".
    if (value == 0) return false;
    handle = value;
    return true;
}

bool IsHelp(const std::wstring& argument) {
    return argument == L"-h" || argument == L"--help" || argument == L"/?";
}

// The error for a value an option cannot take, naming the value.
std::wstring NotValue(const std::wstring& wanted, const std::wstring& value) {
    // Example: NotValue(kTimeoutWanted, "abc") ends with ", not 'abc'".
    return wanted + L", not '" + value + L"'";
}

// One option of the command line: its name, whether a value follows it, and
// how that value is read and checked into the options (the error for the
// user, empty when the value is good). A flag's value is ignored.
struct GrabOption {
    const wchar_t* name;
    bool takesValue;
    std::wstring (*apply)(const std::wstring& value, GrabOptions& options);
};

// Captureless lambdas convert to the plain function pointer apply. Row order matters: GivenOptions
// indexes by row, and RecordingClashOf reports the first clashing option in this order.
const GrabOption kGrabOptions[] = {
    {L"--no-wait", false,
     [](const std::wstring&, GrabOptions& options) {
         options.wait = false;
         return std::wstring();
     }},
    {L"--timeout", true,
     [](const std::wstring& value, GrabOptions& options) {
         // ReadSeconds accepts "0", so zero is refused here with the same message.
         if (ReadSeconds(value, options.timeoutMs) && options.timeoutMs != 0) {
             return std::wstring();
         }
         return NotValue(kTimeoutWanted, value);
     }},
    {L"--delay", true,
     [](const std::wstring& value, GrabOptions& options) {
         if (ReadSeconds(value, options.delayMs) && options.delayMs != 0) return std::wstring();
         return NotValue(kDelayWanted, value);
     }},
    {L"--clipboard", false,
     [](const std::wstring&, GrabOptions& options) {
         options.clipboard = true;
         return std::wstring();
     }},
    {L"--cursor", false,
     [](const std::wstring&, GrabOptions& options) {
         options.cursor = true;
         return std::wstring();
     }},
    {L"--pid", true,
     [](const std::wstring& value, GrabOptions& options) {
         if (ReadProcessId(value, options.processId)) return std::wstring();
         return NotValue(L"--pid wants a process id (a whole number above 0)", value);
     }},
    {L"--output", true,
     [](const std::wstring& value, GrabOptions& options) {
         // Checked ahead of ReadNumberedPattern so that "-" gets this message rather than being
         // read as a file name; an error from ReadNumberedPattern is passed on as it is and leaves
         // the output fields unset.
         if (value == L"-") {
             return std::wstring(
                 L"--output - is refused: the picture is binary and goes to a file, "
                 L"never to the standard output");
         }
         if (value.empty()) return std::wstring(L"--output wants a file name");
         const ReadPattern read = ReadNumberedPattern(value);
         if (!read.error.empty()) return read.error;
         options.outputPath = value;
         options.outputPattern = read.pattern;
         return std::wstring();
     }},
    {L"--rect", true,
     [](const std::wstring& value, GrabOptions& options) {
         options.hasRect = true;
         if (ReadRect(value, options.rect)) return std::wstring();
         return NotValue(kRectWanted, value);
     }},
    {L"--over-window", true,
     [](const std::wstring& value, GrabOptions& options) {
         if (value.empty()) return std::wstring(L"--over-window wants the window's title");
         options.overWindowTitle = value;
         return std::wstring();
     }},
    {L"--over-window-handle", true,
     [](const std::wstring& value, GrabOptions& options) {
         if (ReadHandle(value, options.overWindowHandle)) return std::wstring();
         return NotValue(
             L"--over-window-handle wants a window handle in hexadecimal, such as 0x1a2b", value);
     }},
    {L"--record", false,
     [](const std::wstring&, GrabOptions& options) {
         options.record = true;
         return std::wstring();
     }},
    {L"--for", true,
     [](const std::wstring& value, GrabOptions& options) {
         if (ReadSeconds(value, options.recordForMs) && options.recordForMs != 0) {
             return std::wstring();
         }
         return NotValue(kForWanted, value);
     }},
    {L"--fps", true,
     [](const std::wstring& value, GrabOptions& options) {
         // Read without a sign and bounded to 1..50, so "0" and "51" are refused.
         if (ReadInteger(value, false, 1, kMostFramesPerSecond, options.framesPerSecond)) {
             return std::wstring();
         }
         return NotValue(L"--fps wants a whole number of frames a second from 1 to 50", value);
     }},
    {L"--stop", false,
     [](const std::wstring&, GrabOptions& options) {
         options.stop = true;
         return std::wstring();
     }},
    {L"--quiet", false,
     [](const std::wstring&, GrabOptions& options) {
         options.quiet = true;
         return std::wstring();
     }},
};
// Sizes GivenOptions' array, one flag per row of kGrabOptions.
constexpr size_t kGrabOptionCount = sizeof kGrabOptions / sizeof kGrabOptions[0];

// The row of the option, or null. A flag written with "=value" is no option.
const GrabOption* FindOption(const std::wstring& name, bool hasValue) {
    for (const GrabOption& option : kGrabOptions) {
        // A row with a value takes both "--name value" and "--name=value"; a flag matches only
        // without "=", so "--quiet=1" finds no row and is reported as an unknown argument.
        if (name == option.name && (option.takesValue || !hasValue)) return &option;
    }
    return nullptr;
}

// Which options the command line gave, by their rows.
class GivenOptions {
public:
    // False when the option was given before.
    bool Add(const GrabOption& option) {
        // The row's index is its distance from the start of kGrabOptions, so the option must be a
        // row of that table, as the rows FindOption returns are.
        bool& given = m_given[&option - kGrabOptions];
        if (given) return false;
        given = true;
        return true;
    }
    bool Has(const wchar_t* name) const {
        for (size_t row = 0; row < kGrabOptionCount; ++row) {
            // Compares by name text, so a name that is not in the table is never reported as
            // given.
            if (m_given[row] && std::wstring(kGrabOptions[row].name) == name) return true;
        }
        return false;
    }

private:
    bool m_given[kGrabOptionCount] = {};
};

// What recording and stopping take and exclude.
std::wstring RecordingClashOf(const GivenOptions& given) {
    // --stop is judged first, so with both --stop and --record the complaint is about --stop; the
    // option named is the first given row other than --stop, --pid and --quiet in table order,
    // here --record.
    if (given.Has(L"--stop")) {
        for (const GrabOption& option : kGrabOptions) {
            const std::wstring name = option.name;
            if (name != L"--stop" && name != L"--pid" && name != L"--quiet" &&
                given.Has(option.name)) {
                return L"--stop takes only --pid and --quiet, not " + name;
            }
        }
        return std::wstring();
    }
    if (given.Has(L"--record")) {
        // Of the still-grab options only --no-wait, --clipboard and --delay are refused with
        // --record; --cursor, --timeout and a placement stay allowed here.
        if (!given.Has(L"--output")) return L"--record needs --output FILE.gif";
        for (const wchar_t* stillOnly : {L"--no-wait", L"--clipboard", L"--delay"}) {
            if (given.Has(stillOnly)) {
                return L"--record and " + std::wstring(stillOnly) + L" exclude each other";
            }
        }
        return std::wstring();
    }
    // Reached only without --stop and --record.
    if (given.Has(L"--for") || given.Has(L"--fps")) return L"--for and --fps go with --record";
    return std::wstring();
}

// The options that cannot go together; empty when none such were given.
std::wstring ClashOf(const GivenOptions& given) {
    // Counting the three placements turns every pairing into one test: any two of them give 2.
    const int placements = (given.Has(L"--rect") ? 1 : 0) + (given.Has(L"--over-window") ? 1 : 0) +
                           (given.Has(L"--over-window-handle") ? 1 : 0);
    if (placements > 1) {
        return L"--rect, --over-window and --over-window-handle exclude each other: each places "
               L"the frame";
    }
    if (given.Has(L"--no-wait") && given.Has(L"--timeout")) {
        return L"--timeout and --no-wait exclude each other";
    }
    if (given.Has(L"--no-wait") && given.Has(L"--output")) {
        return L"--output and --no-wait exclude each other: the file is written after the wait";
    }
    for (const wchar_t* asksBack : {L"--clipboard", L"--cursor", L"--delay"}) {
        if (given.Has(L"--no-wait") && given.Has(asksBack)) {
            return std::wstring(asksBack) +
                   L" and --no-wait exclude each other: --no-wait only sends the command";
        }
    }
    // The recording rules come last, so a clash found above is the one reported even when
    // recording options also clash.
    return RecordingClashOf(given);
}

}  // namespace

ParsedGrabOptions ParseGrabOptions(const std::vector<std::wstring>& arguments) {
    ParsedGrabOptions result;
    GivenOptions given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        // Help is looked for only where an option is expected and only up to the first error: in
        // "--pid --help" the "--help" is read as the value of --pid.
        if (IsHelp(argument)) {
            result.options.help = true;
            return result;
        }
        // "--name value" or "--name=value".
        std::wstring name = argument;
        std::wstring value;
        bool hasValue = false;
        // Only an argument that starts with "--" is split, at its first '=', so
        // "--over-window=a=b" gives the title "a=b" and "/?" or "-h" is never split; "--timeout="
        // gives an empty value for the option's reader to judge.
        if (const size_t equals = argument.find(L'=');
            argument.rfind(L"--", 0) == 0 && equals != std::wstring::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        const GrabOption* option = FindOption(name, hasValue);
        if (option == nullptr) {
            result.error = L"unknown argument '" + argument + L"'";
            return result;
        }
        if (option->takesValue && !hasValue) {
            if (i + 1 == arguments.size()) {
                result.error = name + L" needs a value";
                return result;
            }
            // The next argument is taken as the value even when it starts with "--", so
            // "--over-window --quiet" sets the title "--quiet".
            value = arguments[++i];
        }
        // The repeat check comes after the value is taken but before it is applied, so "--pid 1
        // --pid 2" fails as given twice without reading the second value.
        if (!given.Add(*option)) {
            result.error = name + L" is given twice";
            return result;
        }
        result.error = option->apply(value, result.options);
        if (!result.error.empty()) return result;
    }
    // Combinations are judged only once every argument has been read and applied.
    result.error = ClashOf(given);
    return result;
}

bool IsGifName(const std::wstring& path) {
    // Only the last four characters count, with ASCII letters folded to lower case: "a.GIF" and
    // even ".gif" pass, while "gif" is too short.
    if (path.size() < 4) return false;
    std::wstring extension = path.substr(path.size() - 4);
    for (wchar_t& c : extension) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return extension == L".gif";
}

std::wstring RecordedSecondsText(std::uint64_t milliseconds) {
    // Rounds to hundredths, half up: 2,345 ms gives 235, so "2.35"; 1,005 ms gives 101, so "1.01",
    // with the fraction padded to two digits.
    const std::uint64_t hundredths = (milliseconds + 5) / 10;
    std::wstring fraction = std::to_wstring(hundredths % 100);
    fraction.insert(0, 2 - fraction.size(), L'0');
    return std::to_wstring(hundredths / 100) + L"." + fraction;
}

std::wstring SecondsText(std::uint32_t milliseconds) {
    std::wstring text = std::to_wstring(milliseconds / 1000);
    std::uint32_t fraction = milliseconds % 1000;
    // Whole seconds print without a dot: 3,000 gives "3".
    if (fraction == 0) return text;
    std::wstring decimals = std::to_wstring(fraction);
    // Pads to three places, then strips trailing zeros: 50 ms becomes "050", so "0.05", and 2,500
    // ms gives "2.5". The loop ends because the fraction is not 0, which leaves a nonzero digit.
    decimals.insert(0, 3 - decimals.size(), L'0');
    while (decimals.back() == L'0') decimals.pop_back();
    return text + L"." + decimals;
}

std::wstring HandleText(std::uint64_t handle) {
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring digits;
    // The do-while writes at least one digit, so 0 prints "0x0"; digits are lower case, most
    // significant first.
    do {
        digits.insert(digits.begin(), kDigits[handle & 0xF]);
        handle >>= 4;
    } while (handle != 0);
    return L"0x" + digits;
}

std::wstring SizeText(int width, int height) {
    return std::to_wstring(width) + L"x" + std::to_wstring(height);
}

std::wstring ResultLine(const std::wstring& action, int width, int height,
                        const std::wstring& file) {
    std::wstring line = action + L" " + SizeText(width, height);
    // Example: "saved 800x600 FILE", or just "grabbed 800x600" when file is empty.
    if (!file.empty()) line += L" " + file;
    return line;
}

// The usage text before its list of exit statuses (GrabUsage adds them).
const wchar_t kUsageWithoutStatuses[] =
    L"Usage: tessarin-grab [--pid <n>]\n"
    L"                     [--rect X,Y,W,H | --over-window TITLE |\n"
    L"                      --over-window-handle 0x...] [--output FILE]\n"
    L"                     [--clipboard] [--cursor] [--delay <seconds>]\n"
    L"                     [--timeout <seconds> | --no-wait] [--quiet]\n"
    L"       tessarin-grab --record --output FILE.gif [--for <seconds>]\n"
    L"                     [--fps <n>] [--cursor] [--pid <n>] [--rect ... |\n"
    L"                     --over-window ... | --over-window-handle ...] [--quiet]\n"
    L"       tessarin-grab --stop [--pid <n>] [--quiet]\n"
    L"       tessarin-grab --help\n"
    L"\n"
    L"Has a running Tessarin grab the screen beneath its capture frame and\n"
    L"hand the picture to this command alone, through a channel of their own:\n"
    L"no other program's clipboard writes or grabs can take its place. With\n"
    L"--output the picture goes to the file and the clipboard is left exactly\n"
    L"as it was; without --output (or with --clipboard) Tessarin puts it on\n"
    L"the clipboard, so that a hotkey or a script can paste it next.\n"
    L"Grab commands take turns: one started while another runs waits for it\n"
    L"(within its --timeout), so that each gets the picture of its own --rect.\n"
    L"\n"
    L"Options:\n"
    L"  --pid <n>            use the Tessarin running as process <n>; needed\n"
    L"                       when more than one is running\n"
    L"  --rect X,Y,W,H       first move and size the frame so that its inside\n"
    L"                       is that rectangle of the screen, in pixels (X and\n"
    L"                       Y may be negative, for monitors left of or above\n"
    L"                       the main one)\n"
    L"  --over-window TITLE  first move and size the frame so that its inside is\n"
    L"                       the inside of the visible top-level window titled\n"
    L"                       exactly TITLE; that window is not activated or\n"
    L"                       raised\n"
    L"  --over-window-handle 0x...\n"
    L"                       the same for the window of that handle\n"
    L"  --output FILE        write the picture to FILE, in the format of its\n"
    L"                       extension (.bmp, .gif, .jpg, .png, as Save),\n"
    L"                       leaving the clipboard alone; a file that was\n"
    L"                       there is replaced only by a whole new one. A run\n"
    L"                       of # in the file name stands for a number padded\n"
    L"                       with zeros to the run's width, one more than the\n"
    L"                       highest among the folder's files so named:\n"
    L"                       shot-###.png writes shot-001.png, then\n"
    L"                       shot-002.png; such a file never replaces another\n"
    L"  --clipboard          also put the picture on the clipboard (without\n"
    L"                       --output it goes there anyway)\n"
    L"  --cursor             draw the mouse pointer into the picture, where it is\n"
    L"  --delay <seconds>    wait that long after placing the frame and before\n"
    L"                       the grab, so that a menu can be opened: above 0,\n"
    L"                       up to 3600, at most three decimals; not counted in\n"
    L"                       --timeout\n"
    L"  --timeout <seconds>  how long to wait for everything: the turn, the\n"
    L"                       frame's move, the grab and the file; above 0, up\n"
    L"                       to 3600, at most three decimals (default 5)\n"
    L"  --no-wait            send the outside command (WM_COMMAND 1001, a grab\n"
    L"                       onto the clipboard) and end at once (not with\n"
    L"                       --output, --clipboard, --cursor or --delay)\n"
    L"  --record             record the screen beneath the frame into the\n"
    L"                       --output GIF until stopped (by --for, --stop,\n"
    L"                       Ctrl+C, Ctrl+Break, closing the console, or the\n"
    L"                       panel's Capture); the frame follows when moved\n"
    L"                       and keeps its size meanwhile\n"
    L"  --for <seconds>      stop the recording after that time: above 0, up\n"
    L"                       to 3600, at most three decimals\n"
    L"  --fps <n>            the most frames recorded a second, 1 to 50\n"
    L"                       (default 10)\n"
    L"  --stop               end the running recording of the Tessarin\n"
    L"  --quiet              print nothing when it succeeds\n"
    L"  -h, --help, /?       show this text\n"
    L"\n"
    L"On success one line goes to the standard output: \"grabbed WxH\",\n"
    L"\"saved WxH FILE\" with the file's full path, or with --no-wait \"sent WxH\"\n"
    L"(the frame's size when the command was sent); a recording prints\n"
    L"\"recorded WxH N frames S.SS s FILE\". Messages go to the\n"
    L"standard error stream.\n"
    L"\n"
    L"Exit status:\n";

std::wstring GrabUsage() {
    std::wstring usage = kUsageWithoutStatuses;
    for (const ExitStatusMeaning& row : kExitStatusMeanings) {
        const std::wstring number = std::to_wstring(row.status);
        // Right-aligns the number in three columns and adds two spaces, so status 2 starts "  2  "
        // and 17 starts " 17  ", and the meaning begins in column six, which the five-space
        // continuation below matches.
        usage += std::wstring(3 - number.size(), L' ') + number + L"  ";
        // Each further line of the meaning goes on under the first.
        for (const wchar_t* at = row.meaning; *at != L'\0'; ++at) {
            usage += *at;
            if (*at == L'\n') usage += L"     ";
        }
        usage += L"\n";
    }
    return usage;
}
