// Runs the real tessarin-grab.exe (built beside Tessarin.exe) as a child
// process, with its standard output and error caught in files. A start that
// fails throws with the system's reason (tests/support/child_process.h).
#pragma once

#include <windows.h>

#include <string>

struct GrabRun {
    bool ended = false;  // false when it had to be stopped after the time
    DWORD exitCode = 0;
    std::string output;  // standard output, UTF-8
    std::string errors;  // standard error, UTF-8
};

// TESSARIN_GRAB_EXE as a Windows path when it is set (a 32-bit tessarin-grab
// against the 64-bit Tessarin), else the tessarin-grab.exe beside ProgramPath().
std::wstring GrabProgramPath();

// Handles this thread's messages while it waits, so windows of the test stay
// responsive.
GrabRun RunGrab(const std::wstring& arguments, DWORD timeoutMs = 30000);
