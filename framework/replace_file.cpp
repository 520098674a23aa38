#include "framework/replace_file.h"

#include <algorithm>

#include "framework/handles.h"

namespace {

// The folder part of a path, with its trailing separator ("" for a bare name).
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

std::wstring Addressable(std::wstring path) {
    const bool drivePath = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
    if (path.size() >= MAX_PATH && drivePath) path.insert(0, L"\\\\?\\");
    return path;
}

namespace {

// Makes a new, empty file in the folder and keeps it open for writing. On
// failure the path is empty and the thread's last error says why.
std::wstring ReserveNewFile(const std::wstring& folder, UniqueKernelHandle& file) {
    const DWORD process = ::GetCurrentProcessId();
    for (DWORD attempt = 0; attempt < 64; ++attempt) {
        wchar_t name[32] = {};
        wsprintfW(name, L"~tsn%lx%lx.tmp", process, ::GetTickCount() + attempt);
        const std::wstring candidate = Addressable(folder + name);
        HANDLE made = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made != INVALID_HANDLE_VALUE) {
            file.Reset(made);
            return candidate;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return std::wstring();
}

bool WriteAll(HANDLE file, const void* bytes, std::size_t size) {
    const auto* next = static_cast<const BYTE*>(bytes);
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, next, chunk, &written, nullptr)) return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        next += written;
        size -= written;
    }
    return true;
}

}  // namespace

FileWriteResult WriteByReplacing(const std::wstring& path, const void* bytes, std::size_t size) {
    UniqueKernelHandle file;
    const std::wstring newFile = ReserveNewFile(FolderOf(path), file);
    if (newFile.empty()) return FileWriteResult::FailedWithLastError(FileWriteStep::kCreatingFile);

    FileWriteResult result;
    if (!WriteAll(file.Get(), bytes, size)) {
        result = FileWriteResult::FailedWithLastError(FileWriteStep::kWritingFile);
    }
    // Closing can be where a delayed write fails (a network share).
    const HANDLE written = file.Release();
    if (!::CloseHandle(written) && result.Succeeded()) {
        result = FileWriteResult::FailedWithLastError(FileWriteStep::kWritingFile);
    }
    if (result.Succeeded() &&
        !::MoveFileExW(newFile.c_str(), Addressable(path).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        result = FileWriteResult::FailedWithLastError(FileWriteStep::kReplacing);
    }
    if (!result.Succeeded()) ::DeleteFileW(newFile.c_str());
    return result;
}
