/*
 * Starts Tessarin.exe as a child process with its standard output and error going to a fresh
 * temporary file, and ends it when the object goes. The destructor posts WM_CLOSE to the frame,
 * terminates the process if it has not exited in 5 s, and deletes the file. Console text is read
 * by attaching this process to the child's console.
 */
#include "tests/support/program.h"

#include <vector>

#include "res/window_names.h"
#include "tests/support/file_bytes.h"
#include "tests/support/paths.h"
#include "tests/support/screen.h"

namespace {

std::wstring TemporaryFilePath() {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    wchar_t path[MAX_PATH] = {};
    ::GetTempFileNameW(folder, L"tso", 0, path);
    return path;
}

std::wstring TrimRight(std::wstring text) {
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\0')) text.pop_back();
    return text;
}

}  // namespace

RunningProgram::RunningProgram(const std::wstring& arguments, bool detached)
    : m_outputPath(TemporaryFilePath()) {
    // The handle is made inheritable so the child can receive it as its output.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const UniqueFileHandle output(::CreateFileW(m_outputPath.c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    try {
        m_process = StartChildProcess(ProgramPath(), arguments, detached ? DETACHED_PROCESS : 0,
                                      output.Get(), output.Get());
    } catch (...) {
        ::DeleteFileW(m_outputPath.c_str());
        throw;
    }
}

RunningProgram::~RunningProgram() {
    if (m_process.process && !WaitForExit(0)) {
        if (HWND frame = FindProcessWindow(ProcessId(), kDialogClass, kFrameCaption)) {
            ::PostMessageW(frame, WM_CLOSE, 0, 0);
        }
        if (!WaitForExit(5000)) ::TerminateProcess(m_process.process.Get(), 99);
        // Waits again after TerminateProcess, because termination completes asynchronously.
        WaitForExit(5000);
    }
    ::DeleteFileW(m_outputPath.c_str());
}

HWND RunningProgram::WaitForFrame(DWORD timeoutMs) {
    HWND frame = nullptr;
    WaitUntil(
        [&] {
            frame = FindProcessWindow(ProcessId(), kDialogClass, kFrameCaption);
            return frame != nullptr && ::IsWindowVisible(frame);
        },
        timeoutMs);
    if (frame != nullptr) WaitForScreenToSettle();
    // Rechecks visibility after settling, so a frame that hid again meanwhile yields null.
    return frame != nullptr && ::IsWindowVisible(frame) ? frame : nullptr;
}

bool RunningProgram::WaitForExit(DWORD timeoutMs) {
    if (!m_process.process) return true;
    return ::WaitForSingleObject(m_process.process.Get(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD RunningProgram::ExitCode() const {
    // Stays STILL_ACTIVE if GetExitCodeProcess fails.
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(m_process.process.Get(), &code);
    return code;
}

std::string RunningProgram::OriginalOutput() const {
    return FileBytes(m_outputPath);
}

std::wstring RunningProgram::ConsoleText() const {
    ::FreeConsole();
    if (!::AttachConsole(ProcessId())) return L"";
    std::wstring text;
    {
        const UniqueFileHandle console(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                     OPEN_EXISTING, 0, nullptr));
        CONSOLE_SCREEN_BUFFER_INFO screen{};
        if (console && ::GetConsoleScreenBufferInfo(console.Get(), &screen)) {
            std::vector<wchar_t> line(static_cast<size_t>(screen.dwSize.X));
            // Reads the rows from the top through the cursor row, one buffer width per row.
            for (SHORT row = 0; row <= screen.dwCursorPosition.Y; ++row) {
                DWORD read = 0;
                ::ReadConsoleOutputCharacterW(console.Get(), line.data(), screen.dwSize.X,
                                              COORD{0, row}, &read);
                text += TrimRight(std::wstring(line.data(), read));
                text += L'\n';
            }
        }
    }
    ::FreeConsole();
    return text;
}
