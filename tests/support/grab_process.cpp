#include "tests/support/grab_process.h"

#include <memory>

#include "framework/handles.h"
#include "tests/support/child_process.h"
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

    std::string Contents() const {
        UniqueKernelHandle file(::CreateFileW(m_path.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
        std::string text;
        char chunk[4096];
        DWORD read = 0;
        while (::ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
            text.append(chunk, read);
        }
        return text;
    }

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
    return BesideProgram(L"tessarin-grab.exe");
}

namespace {

// One caller: its streams' files and its process.
struct Caller {
    TemporaryFile outputFile;
    TemporaryFile errorFile;
    ChildProcess child;
};

}  // namespace

std::vector<GrabRun> RunGrabsAtOnce(const std::vector<std::wstring>& argumentLists,
                                    DWORD timeoutMs) {
    std::vector<std::unique_ptr<Caller>> callers;
    for (const std::wstring& arguments : argumentLists) {
        auto caller = std::make_unique<Caller>();
        const UniqueKernelHandle output = caller->outputFile.OpenForChild();
        const UniqueKernelHandle errors = caller->errorFile.OpenForChild();
        // No console window of its own: its streams are the files.
        caller->child = StartChildProcess(GrabProgramPath(), arguments, CREATE_NO_WINDOW,
                                          output.Get(), errors.Get());
        callers.push_back(std::move(caller));
    }
    const DWORD start = ::GetTickCount();
    std::vector<GrabRun> runs;
    for (const auto& caller : callers) {
        GrabRun run;
        const DWORD waited = ::GetTickCount() - start;
        const HANDLE process = caller->child.process.Get();
        run.ended = WaitPumping(process, waited < timeoutMs ? timeoutMs - waited : 0);
        if (!run.ended) {
            ::TerminateProcess(process, 99);
            ::WaitForSingleObject(process, 5000);
        }
        ::GetExitCodeProcess(process, &run.exitCode);
        run.output = caller->outputFile.Contents();
        run.errors = caller->errorFile.Contents();
        runs.push_back(run);
    }
    return runs;
}

GrabRun RunGrab(const std::wstring& arguments, DWORD timeoutMs) {
    return RunGrabsAtOnce({arguments}, timeoutMs)[0];
}
