#include "tests/support/grab_process.h"

#include "framework/handles.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/paths.h"

namespace {

// A fresh temporary file, deleted with the object.
class TemporaryFile {
public:
    TemporaryFile() {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        wchar_t path[MAX_PATH] = {};
        ::GetTempFileNameW(folder, L"tgr", 0, path);
        m_path = path;
    }
    ~TemporaryFile() { ::DeleteFileW(m_path.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // A handle the child inherits and writes to.
    UniqueKernelHandle OpenForChild() const {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        return UniqueKernelHandle(::CreateFileW(m_path.c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }

    std::string Contents() const { return FileBytes(m_path); }

private:
    std::wstring m_path;
};

// Waits for the handle, handling this thread's messages meanwhile.
bool WaitPumping(HANDLE handle, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD waited = ::GetTickCount() - start;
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
    const std::wstring configured = EnvironmentValue(L"TESSARIN_GRAB_EXE");
    if (!configured.empty()) return ToWindowsPath(configured);
    std::wstring path = ProgramPath();
    const size_t slash = path.find_last_of(L'\\');
    path.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return path + L"tessarin-grab.exe";
}

GrabRun RunGrab(const std::wstring& arguments, DWORD timeoutMs) {
    GrabRun run;
    const TemporaryFile outputFile;
    const TemporaryFile errorFile;
    ChildProcess child;
    {
        const UniqueKernelHandle output = outputFile.OpenForChild();
        const UniqueKernelHandle errors = errorFile.OpenForChild();
        // No console window of its own: its streams are the files.
        child = StartChildProcess(GrabProgramPath(), arguments, CREATE_NO_WINDOW, output.Get(),
                                  errors.Get());
    }
    run.ended = WaitPumping(child.process.Get(), timeoutMs);
    if (!run.ended) {
        ::TerminateProcess(child.process.Get(), 99);
        ::WaitForSingleObject(child.process.Get(), 5000);
    }
    ::GetExitCodeProcess(child.process.Get(), &run.exitCode);
    run.output = outputFile.Contents();
    run.errors = errorFile.Contents();
    return run;
}
