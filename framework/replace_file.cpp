#include "framework/replace_file.h"

#include "framework/replace_test_seam.h"
#include "framework/rules/temporary_name.h"

namespace {

// The folder part of a path, with its trailing separator ("" for a bare name).
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

std::wstring LongFormPath(std::wstring path) {
    const bool drivePath = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
    if (path.size() >= MAX_PATH && drivePath) path.insert(0, L"\\\\?\\");
    return path;
}

namespace {

constexpr DWORD kTemporaryMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY;

// Deletes the file only if nobody has it open: an open with no sharing fails
// while any other handle exists, so a writer still at work keeps its file.
void DeleteIfUnused(const std::wstring& path) {
    const UniqueFileHandle unused(::CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                                FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

// Writers that were ended between making their file and moving it leave it
// behind; the next write into the folder takes it away.
void RemoveLeftovers(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const UniqueFileSearch search(
        ::FindFirstFileW(LongFormPath(folder + kTemporaryFilePattern).c_str(), &found));
    if (!search) return;
    do {
        // A folder or a link of that name is not ours to remove.
        const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if ((found.dwFileAttributes & notAFile) == 0 && IsTemporaryFileName(found.cFileName)) {
            DeleteIfUnused(LongFormPath(folder + found.cFileName));
        }
    } while (::FindNextFileW(search.Get(), &found));
}

}  // namespace

ReplacingFile::~ReplacingFile() {
    Discard();
}

void ReplacingFile::Discard() {
    m_file.Reset();
    if (!m_newFile.empty()) ::DeleteFileW(m_newFile.c_str());
    m_newFile.clear();
}

FileWriteResult ReplacingFile::Create(const std::wstring& target) {
    Discard();
    m_target = target;
    const std::wstring folder = FolderOf(target);
    RemoveLeftovers(folder);

    const DWORD process = ::GetCurrentProcessId();
    for (DWORD attempt = 0; attempt < 64; ++attempt) {
        const std::wstring candidate =
            LongFormPath(folder + TemporaryFileName(process, ::GetTickCount() + attempt));
        // Shared for reading and deleting only: Replace opens it once more and
        // renames it while that handle is open.
        m_file.Reset(::CreateFileW(candidate.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                   kTemporaryMarks, nullptr));
        if (m_file) {
            m_newFile = candidate;
            return {};
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    const FileWriteResult failed =
        FileWriteResult::FailedWithLastError(FileWriteStep::kCreatingFile);
    m_file.Reset();
    return failed;
}

FileWriteResult ReplacingFile::Replace() {
    return Finish([this] {
        if (::MoveFileExW(m_newFile.c_str(), LongFormPath(m_target).c_str(),
                          MOVEFILE_REPLACE_EXISTING)) {
            return FileWriteResult();
        }
        return FileWriteResult::FailedWithLastError(FileWriteStep::kReplacing);
    });
}

FileWriteResult ReplacingFile::TakeFreeName(const FreeNameChooser& chooser) {
    return Finish([&] { return MoveToFreeName(chooser); });
}

FileWriteResult ReplacingFile::Place(const FilePlacement& placement) {
    FileWriteResult result = placement.freeName ? TakeFreeName(*placement.freeName) : Replace();
    if (result.Succeeded()) result.placedAt = m_target;
    return result;
}

FileWriteResult ReplacingFile::MoveToFreeName(const FreeNameChooser& chooser) {
    for (;;) {
        const std::wstring name = chooser();
        if (name.empty()) {
            return FileWriteResult::Failed(FileWriteStep::kReplacing,
                                           HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
        }
        // Without MOVEFILE_REPLACE_EXISTING: a name already there is never replaced.
        if (::MoveFileExW(m_newFile.c_str(), LongFormPath(name).c_str(), 0)) {
            m_target = name;
            return {};
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            return FileWriteResult::Failed(FileWriteStep::kReplacing, HRESULT_FROM_WIN32(error));
        }
    }
}

FileWriteResult ReplacingFile::Finish(const std::function<FileWriteResult()>& move) {
    EndBeforeReplacingIfAsked();
    // Kept open until the file has taken its place, so that another writer's
    // clean-up cannot take it in between.
    const UniqueFileHandle keeper(::CreateFileW(
        m_newFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, 0, nullptr));
    FileWriteResult result;
    if (!keeper) {
        result = FileWriteResult::FailedWithLastError(FileWriteStep::kReplacing);
    } else if (!::CloseHandle(m_file.Release())) {
        // Closing can be where a delayed write fails (a network share).
        result = FileWriteResult::FailedWithLastError(FileWriteStep::kWritingFile);
    } else if (!::SetFileAttributesW(m_newFile.c_str(), FILE_ATTRIBUTE_NORMAL)) {
        result = FileWriteResult::FailedWithLastError(FileWriteStep::kReplacing);
    } else {
        result = move();
        if (result.Succeeded()) m_newFile.clear();
    }
    Discard();
    return result;
}
