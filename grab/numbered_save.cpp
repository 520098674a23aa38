#include "grab/numbered_save.h"

#include <vector>

#include "framework/handles.h"
#include "framework/replace_file.h"
#include "framework/save_bitmap.h"

namespace {

// Each caller that lost a name to another looks once more; a bound, in case
// the folder keeps filling faster than this caller moves.
constexpr int kMostAttempts = 1000;

// The names of the folder's files that may be the pattern's. The system's
// wildcard match (without regard to case, and also on short names) finds
// more than the pattern takes, never fewer; the rule sorts them out. In a
// folder of many other files it is much quicker than listing them all.
std::vector<std::wstring> CandidateNames(const NumberedPattern& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const std::wstring mask = pattern.folder + pattern.prefix + L"*" + pattern.suffix;
    const UniqueFileSearch search(::FindFirstFileW(LongFormPath(mask).c_str(), &found));
    if (!search) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(found.cFileName);
        }
    } while (::FindNextFileW(search.Get(), &found));
    return names;
}

}  // namespace

FreeNameChooser NumberedNameChooser(const NumberedPattern& pattern) {
    std::uint64_t taken = 0;
    int attempts = 0;
    return [pattern, taken, attempts]() mutable -> std::wstring {
        if (++attempts > kMostAttempts) return {};
        const NextName next = NextNumberedName(pattern, CandidateNames(pattern), taken);
        if (!next.found) return {};
        taken = next.number;
        return next.path;
    };
}

NumberedSave SaveNumbered(BorrowedBitmap picture, const NumberedPattern& pattern) {
    const FreeNameChooser nextName = NumberedNameChooser(pattern);
    // The format comes from the pattern's extension; the file is written in
    // the pattern's folder, hidden, and named only once it is whole.
    const std::wstring formatPath = pattern.folder + pattern.prefix + L"0" + pattern.suffix;
    NumberedSave save;
    save.result = SaveBitmapToFreeName(picture, formatPath.c_str(), nextName, save.path);
    return save;
}
