#include "tests/support/program.h"

#include <vector>

#include "tests/support/screen.h"
#include "tests/support/paths.h"

namespace {

std::wstring TemporaryFilePath() {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    wchar_t path[MAX_PATH] = {};
    ::GetTempFileNameW(folder, L"tso", 0, path);
    return path;
}

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId) return TRUE;
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (std::wstring(className) != search->className) return TRUE;
    if (WindowText(window) != search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

std::wstring TrimRight(std::wstring text) {
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\0')) text.pop_back();
    return text;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    WindowSearch search{processId, className, caption, nullptr};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                          2000, &copied);
    return std::wstring(text, copied);
}

RunningProgram::RunningProgram(const std::wstring& arguments, bool detached)
    : m_outputPath(TemporaryFilePath()) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE output =
        ::CreateFileW(m_outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = nullptr;

    const std::wstring program = ProgramPath();
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    ::CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, TRUE,
                     detached ? DETACHED_PROCESS : 0, nullptr, nullptr, &startup, &m_process);
    ::CloseHandle(output);
}

RunningProgram::~RunningProgram() {
    if (m_process.hProcess != nullptr) {
        if (!WaitForExit(0)) {
            if (HWND frame = FindProcessWindow(ProcessId(), L"#32770", L"Tessarin")) {
                ::PostMessageW(frame, WM_CLOSE, 0, 0);
            }
            if (!WaitForExit(5000)) ::TerminateProcess(m_process.hProcess, 99);
            WaitForExit(5000);
        }
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    ::DeleteFileW(m_outputPath.c_str());
}

HWND RunningProgram::WaitForFrame(DWORD timeoutMs) {
    HWND frame = nullptr;
    WaitUntil(
        [&] {
            frame = FindProcessWindow(ProcessId(), L"#32770", L"Tessarin");
            return frame != nullptr && ::IsWindowVisible(frame);
        },
        timeoutMs);
    if (frame != nullptr) WaitForScreenToSettle();
    return frame != nullptr && ::IsWindowVisible(frame) ? frame : nullptr;
}

bool RunningProgram::WaitForExit(DWORD timeoutMs) {
    if (m_process.hProcess == nullptr) return true;
    return ::WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD RunningProgram::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

std::string RunningProgram::OriginalOutput() const {
    HANDLE file = ::CreateFileW(m_outputPath.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        text.append(chunk, read);
    ::CloseHandle(file);
    return text;
}

std::wstring RunningProgram::ConsoleText() const {
    ::FreeConsole();
    if (!::AttachConsole(ProcessId())) return L"";
    std::wstring text;
    HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (console != INVALID_HANDLE_VALUE && ::GetConsoleScreenBufferInfo(console, &screen)) {
        std::vector<wchar_t> line(static_cast<size_t>(screen.dwSize.X));
        for (SHORT row = 0; row <= screen.dwCursorPosition.Y; ++row) {
            DWORD read = 0;
            ::ReadConsoleOutputCharacterW(console, line.data(), screen.dwSize.X, COORD{0, row},
                                          &read);
            text += TrimRight(std::wstring(line.data(), read));
            text += L'\n';
        }
    }
    if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
    ::FreeConsole();
    return text;
}
