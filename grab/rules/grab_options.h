// tessarin-grab's command line and usage text. No Windows headers here, so
// the rules can be tested directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GrabOptions {
    bool help = false;
    bool wait = true;
    std::uint32_t timeoutMs = 5000;
    std::uint32_t processId = 0;  // 0: none chosen
};

struct ParsedGrabOptions {
    GrabOptions options;
    std::wstring error;  // empty when the command line is good
};

// Reads the arguments after the program's name, in order. "-h", "--help" or
// "/?" asks for the usage text and ends the reading.
ParsedGrabOptions ParseGrabOptions(const std::vector<std::wstring>& arguments);

// Milliseconds as seconds for messages: 5000 -> "5", 1500 -> "1.5".
std::wstring SecondsText(std::uint32_t milliseconds);

extern const wchar_t kGrabUsage[];
