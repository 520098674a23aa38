// Runs the real tessarin-grab.exe (built beside Tessarin.exe) as a child
// process, with its standard output and error caught in files. A start that
// fails throws with the system's reason (tests/support/child_process.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct GrabRun {
    bool ended = false;  // false when it had to be stopped after the time
    DWORD exitCode = 0;
    std::string output;  // standard output, UTF-8
    std::string errors;  // standard error, UTF-8
};

std::wstring GrabProgramPath();

// Handles this thread's messages while it waits, so windows of the test stay
// responsive.
GrabRun RunGrab(const std::wstring& arguments, DWORD timeoutMs = 30000);

// Several callers started one right after the other, so they run at the same
// moment; their runs in the order given. The time is for them all.
std::vector<GrabRun> RunGrabsAtOnce(const std::vector<std::wstring>& argumentLists,
                                    DWORD timeoutMs = 60000);
