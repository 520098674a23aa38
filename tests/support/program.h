// The real Tessarin.exe, started by a test as a user would start it, with its
// original standard output caught in a file. Every wait is bounded; a program
// still running when the object goes is ended by force.
#pragma once

#include <windows.h>

#include <string>

class RunningProgram {
public:
    // Starts the program with the command-line arguments (after its path),
    // detached from any console as the shell starts it, or else sharing the
    // console of this process.
    explicit RunningProgram(const std::wstring& arguments = L"", bool detached = true);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    DWORD ProcessId() const { return m_process.dwProcessId; }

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
    PROCESS_INFORMATION m_process{};
    std::wstring m_outputPath;
};

// The top-level window of a process with this class and caption.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption);

// Text of a window of another process.
std::wstring WindowText(HWND window);
