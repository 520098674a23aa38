/*
 * Runs tessarin-grab as a child whose standard output and error go to two temporary files.
 * StartedGrab creates the files and hands inheritable handles to the child as it starts it. Finish
 * waits while dispatching this thread's messages, stops the child once the time is up, then reads
 * the exit code and both files; the files go with the object. RunGrabsAtOnce starts every child
 * before finishing any, so they run together under one shared deadline.
 */
#include "tests/support/grab_process.h"

#include <memory>

#include "framework/handles.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/paths.h"

namespace {

// Waits for the handle, handling this thread's messages meanwhile.
bool WaitPumping(HANDLE handle, DWORD timeoutMs) {
    // GetTickCount wraps after about 49 days; the unsigned subtraction still gives the time
    // waited.
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD waited = ::GetTickCount() - start;
        // Time is up: one last check without waiting.
        if (waited >= timeoutMs) return ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
        const DWORD result =
            ::MsgWaitForMultipleObjects(1, &handle, FALSE, timeoutMs - waited, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) return true;
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    }
}

}  // namespace

std::wstring GrabProgramPath() {
    // An empty value counts as unset.
    const std::wstring configured = EnvironmentValue(L"TESSARIN_GRAB_EXE");
    if (!configured.empty()) return ToWindowsPath(configured);
    return BesideProgram(L"tessarin-grab.exe");
}

// A fresh temporary file that the child writes one of its streams to,
// deleted with the object.
class StartedGrab::CaughtStream {
public:
    // With 0 as the number, GetTempFileNameW creates an empty file under a new unique name, so
    // each stream gets its own file.
    CaughtStream() {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        wchar_t path[MAX_PATH] = {};
        ::GetTempFileNameW(folder, L"tgr", 0, path);
        m_path = path;
    }
    ~CaughtStream() { ::DeleteFileW(m_path.c_str()); }
    CaughtStream(const CaughtStream&) = delete;
    CaughtStream& operator=(const CaughtStream&) = delete;

    // A handle the child inherits and writes to.
    UniqueFileHandle OpenForChild() const {
        // Inheritable, so the child gets it when CreateProcessW inherits handles; CREATE_ALWAYS
        // truncates the file GetTempFileNameW made.
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        return UniqueFileHandle(::CreateFileW(m_path.c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }

    std::string Contents() const { return FileBytes(m_path); }

private:
    std::wstring m_path;
};

StartedGrab::StartedGrab(const std::wstring& arguments)
    : m_output(std::make_unique<CaughtStream>()), m_errors(std::make_unique<CaughtStream>()) {
    const UniqueFileHandle output = m_output->OpenForChild();
    const UniqueFileHandle errors = m_errors->OpenForChild();
    // No console window of its own: its streams are the files.
    m_child = StartChildProcess(GrabProgramPath(), arguments, CREATE_NO_WINDOW, output.Get(),
                                errors.Get());
}

StartedGrab::~StartedGrab() {
    // A child still running is stopped with exit code 99 and given up to 5 seconds to end before
    // the files are deleted.
    if (::WaitForSingleObject(m_child.process.Get(), 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_child.process.Get(), 99);
        ::WaitForSingleObject(m_child.process.Get(), 5000);
    }
}

GrabRun StartedGrab::Finish(DWORD timeoutMs) {
    GrabRun run;
    run.ended = WaitPumping(m_child.process.Get(), timeoutMs);
    if (!run.ended) {
        ::TerminateProcess(m_child.process.Get(), 99);
        ::WaitForSingleObject(m_child.process.Get(), 5000);
    }
    ::GetExitCodeProcess(m_child.process.Get(), &run.exitCode);
    // Read only after the child has ended or been stopped, so the files hold all it wrote by then.
    run.output = m_output->Contents();
    run.errors = m_errors->Contents();
    return run;
}

std::vector<GrabRun> RunGrabsAtOnce(const std::vector<std::wstring>& argumentLists,
                                    DWORD timeoutMs) {
    std::vector<std::unique_ptr<StartedGrab>> callers;
    for (const std::wstring& arguments : argumentLists) {
        callers.push_back(std::make_unique<StartedGrab>(arguments));
    }
    // The clock starts after all have started, and each Finish gets what is left of one shared
    // time, 0 once it is spent. With 60000 and a first run taking 20000, the second gets at most
    // 40000.
    const DWORD start = ::GetTickCount();
    std::vector<GrabRun> runs;
    for (const auto& caller : callers) {
        const DWORD waited = ::GetTickCount() - start;
        runs.push_back(caller->Finish(waited < timeoutMs ? timeoutMs - waited : 0));
    }
    return runs;
}

GrabRun RunGrab(const std::wstring& arguments, DWORD timeoutMs) {
    return StartedGrab(arguments).Finish(timeoutMs);
}
