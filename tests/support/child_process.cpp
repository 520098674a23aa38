/*
 * Starts a program from its quoted path and arguments with the given creation flags. Standard
 * output and error can optionally go to given handles, and the process and thread handles move
 * into a ChildProcess. A failed start throws with the error's number and the system's text for it.
 */
#include "tests/support/child_process.h"

#include <stdexcept>
#include <vector>

#include "framework/system_error.h"
#include "tests/support/text.h"

ChildProcess StartChildProcess(const std::wstring& program, const std::wstring& arguments,
                               DWORD creationFlags, HANDLE output, HANDLE errors) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Handles are inherited only when redirecting; standard input stays null then.
    const bool redirected = output != nullptr || errors != nullptr;
    if (redirected) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = errors;
        startup.hStdInput = nullptr;
    }
    // Quoting keeps a path with spaces as one argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    // CreateProcessW may write into the command line, so it gets a writable copy with its own
    // terminator.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');

    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr,
                          redirected ? TRUE : FALSE, creationFlags, nullptr, nullptr, &startup,
                          &started)) {
        // Read at once, before any other call can change the thread's last error.
        const DWORD error = ::GetLastError();
        throw std::runtime_error("could not start \"" + Utf8(program) + "\": error " +
                                 std::to_string(error) + ": " +
                                 Utf8(SystemErrorText(HRESULT_FROM_WIN32(error))));
    }
    ChildProcess child;
    child.process.Reset(started.hProcess);
    child.thread.Reset(started.hThread);
    child.processId = started.dwProcessId;
    return child;
}
