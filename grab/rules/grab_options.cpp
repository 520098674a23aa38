#include "grab/rules/grab_options.h"

namespace {

constexpr std::uint32_t kLongestTimeoutMs = 3600 * 1000;
constexpr wchar_t kTimeoutWanted[] =
    L"--timeout wants seconds above 0 and up to 3600, such as 5 or 0.5";

// A decimal number of seconds with at most three decimals ("5", "0.25"), in
// milliseconds; false for anything else.
bool ReadSeconds(const std::wstring& text, std::uint32_t& milliseconds) {
    std::uint64_t whole = 0;
    size_t at = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        whole = whole * 10 + static_cast<std::uint64_t>(text[at] - L'0');
        if (whole > kLongestTimeoutMs) return false;
    }
    const bool hasWhole = at > 0;
    std::uint64_t fraction = 0;
    int decimals = 0;
    if (at < text.size() && text[at] == L'.') {
        for (++at; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
            if (++decimals > 3) return false;
            fraction = fraction * 10 + static_cast<std::uint64_t>(text[at] - L'0');
        }
        if (decimals == 0) return false;
    }
    if (at != text.size() || !hasWhole) return false;
    for (; decimals < 3; ++decimals) fraction *= 10;
    const std::uint64_t total = whole * 1000 + fraction;
    if (total > kLongestTimeoutMs) return false;
    milliseconds = static_cast<std::uint32_t>(total);
    return true;
}

// A process id: decimal digits only, not 0, within 32 bits.
bool ReadProcessId(const std::wstring& text, std::uint32_t& processId) {
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - L'0');
        if (value > 0xFFFFFFFFu) return false;
    }
    if (value == 0) return false;
    processId = static_cast<std::uint32_t>(value);
    return true;
}

bool IsHelp(const std::wstring& argument) {
    return argument == L"-h" || argument == L"--help" || argument == L"/?";
}

}  // namespace

ParsedGrabOptions ParseGrabOptions(const std::vector<std::wstring>& arguments) {
    ParsedGrabOptions result;
    GrabOptions& options = result.options;
    bool timeoutGiven = false;
    bool pidGiven = false;
    bool noWaitGiven = false;

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (IsHelp(argument)) {
            options.help = true;
            return result;
        }
        // "--name value" or "--name=value".
        std::wstring name = argument;
        std::wstring value;
        bool hasValue = false;
        if (const size_t equals = argument.find(L'=');
            argument.rfind(L"--", 0) == 0 && equals != std::wstring::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        const bool takesValue = name == L"--timeout" || name == L"--pid";
        if (takesValue && !hasValue) {
            if (i + 1 == arguments.size()) {
                result.error = name + L" needs a value";
                return result;
            }
            value = arguments[++i];
        }

        if (name == L"--no-wait" && !hasValue) {
            if (noWaitGiven) {
                result.error = L"--no-wait is given twice";
                return result;
            }
            noWaitGiven = true;
            options.wait = false;
        } else if (name == L"--timeout") {
            if (timeoutGiven) {
                result.error = L"--timeout is given twice";
                return result;
            }
            timeoutGiven = true;
            if (!ReadSeconds(value, options.timeoutMs) || options.timeoutMs == 0) {
                result.error = std::wstring(kTimeoutWanted) + L", not '" + value + L"'";
                return result;
            }
        } else if (name == L"--pid") {
            if (pidGiven) {
                result.error = L"--pid is given twice";
                return result;
            }
            pidGiven = true;
            if (!ReadProcessId(value, options.processId)) {
                result.error =
                    L"--pid wants a process id (a whole number above 0), not '" + value + L"'";
                return result;
            }
        } else {
            result.error = L"unknown argument '" + argument + L"'";
            return result;
        }
    }
    if (noWaitGiven && timeoutGiven) {
        result.error = L"--timeout and --no-wait exclude each other";
    }
    return result;
}

std::wstring SecondsText(std::uint32_t milliseconds) {
    std::wstring text = std::to_wstring(milliseconds / 1000);
    std::uint32_t fraction = milliseconds % 1000;
    if (fraction == 0) return text;
    std::wstring decimals = std::to_wstring(fraction);
    decimals.insert(0, 3 - decimals.size(), L'0');
    while (decimals.back() == L'0') decimals.pop_back();
    return text + L"." + decimals;
}

const wchar_t kGrabUsage[] =
    L"Usage: tessarin-grab [--pid <n>] [--timeout <seconds> | --no-wait]\n"
    L"       tessarin-grab --help\n"
    L"\n"
    L"Grabs the screen beneath a running Tessarin's capture frame onto the\n"
    L"clipboard. It finds the operation panel of Tessarin's frame, sends it\n"
    L"the outside command (WM_COMMAND 1001), and waits until the clipboard\n"
    L"holds the new picture, so that a hotkey or a script can paste it next.\n"
    L"\n"
    L"Options:\n"
    L"  --pid <n>            use the Tessarin running as process <n>; needed\n"
    L"                       when more than one is running\n"
    L"  --timeout <seconds>  how long to wait for the clipboard: above 0, up to\n"
    L"                       3600, at most three decimals (default 5)\n"
    L"  --no-wait            send the command and end at once\n"
    L"  -h, --help, /?       show this text\n"
    L"\n"
    L"Exit status:\n"
    L"  0  grabbed (with --no-wait: the command was sent)\n"
    L"  2  bad usage\n"
    L"  3  no Tessarin is running\n"
    L"  4  more than one Tessarin is running and --pid chose none (their\n"
    L"     process ids are listed)\n"
    L"  5  no Tessarin is running as the process given with --pid\n"
    L"  6  the clipboard did not change within the timeout\n"
    L"  7  the command could not be sent (for example to a Tessarin that runs\n"
    L"     with higher rights)\n"
    L"  8  the clipboard did not change within the timeout because another\n"
    L"     program held it open\n"
    L"Messages go to the standard error stream.\n";
