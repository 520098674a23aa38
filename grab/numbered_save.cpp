#include "grab/numbered_save.h"

#include <vector>

#include "framework/handles.h"
#include "framework/replace_file.h"
#include "framework/save_bitmap.h"

namespace {

// Each caller that lost a name to another looks once more; a bound, in case
// the folder keeps filling faster than this caller moves.
constexpr int kMostAttempts = 1000;

std::wstring ExtensionOf(const std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

// The names of the folder's files that may be the pattern's. The system's
// wildcard match (without regard to case, and also on short names) finds
// more than the pattern takes, never fewer; the rule sorts them out. In a
// folder of many other files it is much quicker than listing them all.
std::vector<std::wstring> CandidateNames(const NumberedPattern& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const std::wstring mask = pattern.folder + pattern.prefix + L"*" + pattern.suffix;
    const UniqueFileSearch search(::FindFirstFileW(Addressable(mask).c_str(), &found));
    if (search.Get() == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(found.cFileName);
        }
    } while (::FindNextFileW(search.Get(), &found));
    return names;
}

// The whole picture, written first under a name of this thread alone; it is
// deleted unless it was moved to its numbered name.
class PrivateCopy {
public:
    explicit PrivateCopy(std::wstring path) : m_path(std::move(path)) {}
    ~PrivateCopy() {
        if (!m_moved) ::DeleteFileW(Addressable(m_path).c_str());
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    const std::wstring& Path() const { return m_path; }

    // Without MOVEFILE_REPLACE_EXISTING: a name already there is never replaced.
    bool MoveToNewName(const std::wstring& name) {
        m_moved = ::MoveFileExW(Addressable(m_path).c_str(), Addressable(name).c_str(), 0) != 0;
        return m_moved;
    }

private:
    std::wstring m_path;
    bool m_moved = false;
};

}  // namespace

NumberedSave SaveNumbered(BorrowedBitmap picture, const NumberedPattern& pattern) {
    NumberedSave save;
    PrivateCopy copy(pattern.folder + L"~tessarin-grab-" +
                     std::to_wstring(::GetCurrentProcessId()) + L"-" +
                     std::to_wstring(::GetCurrentThreadId()) + ExtensionOf(pattern.suffix));
    save.result = SaveBitmapToFile(picture, copy.Path().c_str());
    if (!save.result.Succeeded()) return save;

    std::uint64_t taken = 0;
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        const NextName next = NextNumberedName(pattern, CandidateNames(pattern), taken);
        if (!next.found) break;
        if (copy.MoveToNewName(next.path)) {
            save.path = next.path;
            return save;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            save.result =
                FileWriteResult::Failed(FileWriteStep::kReplacing, HRESULT_FROM_WIN32(error));
            return save;
        }
        taken = next.number;
    }
    save.result =
        FileWriteResult::Failed(FileWriteStep::kReplacing, HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
    return save;
}
