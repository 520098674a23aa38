// The real Tessarin.exe, started by a test as a user would start it, with its
// original standard output caught in a file. Every wait is bounded; a program
// still running when the object goes is ended by force.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/process_windows.h"

class RunningProgram {
public:
    // Starts the program with the command-line arguments (after its path),
    // detached from any console as the shell starts it, or else sharing the
    // console of this process. Throws std::runtime_error with the system's
    // reason when it cannot be started.
    explicit RunningProgram(const std::wstring& arguments = L"", bool detached = true);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    DWORD ProcessId() const { return m_process.processId; }

    // The visible capture frame of this process; null if it did not show
    // within the time.
    HWND WaitForFrame(DWORD timeoutMs = 15000);

    // True when the process ended within the time.
    bool WaitForExit(DWORD timeoutMs);
    DWORD ExitCode() const;

    // Everything the process wrote to the standard output it was started with.
    std::string OriginalOutput() const;

    // The text on the console window of the process, or nothing when it has
    // none. Lines are joined with '\n' and trailing blanks dropped.
    std::wstring ConsoleText() const;

private:
    std::wstring m_outputPath;
    ChildProcess m_process;
};
