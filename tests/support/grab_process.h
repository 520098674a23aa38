// Runs the real tessarin-grab.exe (built beside Tessarin.exe) as a child
// process, with its standard output and error caught in files. A start that
// fails throws with the system's reason (tests/support/child_process.h).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

struct GrabRun {
    bool ended = false;  // false when it had to be stopped after the time
    DWORD exitCode = 0;
    std::string output;  // standard output, UTF-8
    std::string errors;  // standard error, UTF-8
};

// TESSARIN_GRAB_EXE as a Windows path when it is set (a 32-bit tessarin-grab
// against the 64-bit Tessarin), else the tessarin-grab.exe beside ProgramPath().
std::wstring GrabProgramPath();

// A tessarin-grab started and not yet waited for, so that a test can run
// several at the same moment. One still running when the object goes is
// ended by force.
class StartedGrab {
public:
    explicit StartedGrab(const std::wstring& arguments);
    ~StartedGrab();
    StartedGrab(const StartedGrab&) = delete;
    StartedGrab& operator=(const StartedGrab&) = delete;

    HANDLE Process() const { return m_child.process.Get(); }

    // Waits for its end, handling this thread's messages meanwhile; stops it
    // after the time.
    GrabRun Finish(DWORD timeoutMs = 30000);

private:
    class CaughtStream;
    std::unique_ptr<CaughtStream> m_output;
    std::unique_ptr<CaughtStream> m_errors;
    ChildProcess m_child;
};

// Handles this thread's messages while it waits, so windows of the test stay
// responsive.
GrabRun RunGrab(const std::wstring& arguments, DWORD timeoutMs = 30000);

// Several callers started one right after the other, so they run at the same
// moment; their runs in the order given. The time is for them all.
std::vector<GrabRun> RunGrabsAtOnce(const std::vector<std::wstring>& argumentLists,
                                    DWORD timeoutMs = 60000);
