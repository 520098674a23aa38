#include "framework/replace_file.h"

namespace {

// The folder part of a path, with its trailing separator ("" for a bare name).
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// A path of the system's long form when the short form would not fit, so a
// target right at the length limit still gets its neighbour.
std::wstring Addressable(std::wstring path) {
    const bool drivePath = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
    if (path.size() >= MAX_PATH && drivePath) path.insert(0, L"\\\\?\\");
    return path;
}

// The failure just seen as a result, E_FAIL when the system gave no reason.
HRESULT LastFailure() {
    const DWORD error = ::GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

// Makes and reserves a new, empty file in the folder; empty when it cannot,
// with the system's reason left as the thread's last error.
std::wstring ReserveNewFile(const std::wstring& folder) {
    const DWORD process = ::GetCurrentProcessId();
    for (DWORD attempt = 0; attempt < 64; ++attempt) {
        wchar_t name[32] = {};
        wsprintfW(name, L"~tsn%lx%lx.tmp", process, ::GetTickCount() + attempt);
        const std::wstring candidate = Addressable(folder + name);
        HANDLE file = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return candidate;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return std::wstring();
}

}  // namespace

HRESULT WriteByReplacing(const std::wstring& path,
                         const std::function<bool(const wchar_t* newFile)>& write) {
    const std::wstring newFile = ReserveNewFile(FolderOf(path));
    if (newFile.empty()) return LastFailure();
    ::SetLastError(ERROR_SUCCESS);
    HRESULT result = S_OK;
    if (!write(newFile.c_str())) {
        result = LastFailure();
    } else if (!::MoveFileExW(newFile.c_str(), Addressable(path).c_str(),
                              MOVEFILE_REPLACE_EXISTING)) {
        result = LastFailure();
    }
    if (FAILED(result)) ::DeleteFileW(newFile.c_str());
    return result;
}
