// tessarin-grab's command line and usage text. No Windows headers here, so
// the rules can be tested directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grab/rules/numbered_name.h"

// A rectangle on the screen: its top-left corner and its size, in pixels.
struct GrabRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct GrabOptions {
    bool help = false;
    bool wait = true;
    std::uint32_t timeoutMs = 5000;
    std::uint32_t delayMs = 0;      // the wait between placing the frame and the grab
    bool clipboard = false;         // --clipboard: onto the clipboard even with --output
    bool cursor = false;            // --cursor: the mouse pointer drawn into the picture
    std::uint32_t processId = 0;    // 0: none chosen
    std::wstring outputPath;        // empty: the picture goes onto the clipboard only
    NumberedPattern outputPattern;  // outputPath read as a numbered name
    bool hasRect = false;
    GrabRect rect;  // where the frame's client area goes first, when hasRect
    // The window whose client area the frame covers first: by its exact
    // title, or by its handle (0: none).
    std::wstring overWindowTitle;
    std::uint64_t overWindowHandle = 0;
    bool quiet = false;
    // Records the frame's region into the --output GIF until stopped.
    bool record = false;
    std::uint32_t recordForMs = 0;  // --for: 0 until stopped
    int framesPerSecond = 10;       // --fps: the most frames taken a second
    // Ends the running recording of the Tessarin.
    bool stop = false;
};

struct ParsedGrabOptions {
    GrabOptions options;
    std::wstring error;  // empty when the command line is good
};

// Reads the arguments after the program's name, in order. "-h", "--help" or
// "/?" asks for the usage text and ends the reading.
ParsedGrabOptions ParseGrabOptions(const std::vector<std::wstring>& arguments);

// The file name a recording must have: its extension is .gif, in any case.
bool IsGifName(const std::wstring& path);

// A recording's length for the result line: 9000 -> "9.00".
std::wstring RecordedSecondsText(std::uint64_t milliseconds);

// Milliseconds as seconds for messages: 5000 -> "5", 1500 -> "1.5".
std::wstring SecondsText(std::uint32_t milliseconds);

// A window handle as messages write it and --over-window-handle reads it: "0x1a2b".
std::wstring HandleText(std::uint64_t handle);

// A size as every message writes it: "800x600".
std::wstring SizeText(int width, int height);

// The one line printed for a success, the same words for every run: the
// action, the picture's size and the file when there is one ("grabbed
// 800x600", "saved 800x600 C:\shots\a.png", "sent 800x600").
std::wstring ResultLine(const std::wstring& action, int width, int height,
                        const std::wstring& file = std::wstring());

// The usage text, its exit statuses from kExitStatusMeanings.
std::wstring GrabUsage();
