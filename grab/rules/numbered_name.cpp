/*
 * Reads a numbered --output path into its folder, prefix, run width and suffix, recognises the
 * names that pattern writes, and picks the next number. ReadNumberedPattern is called first. The
 * pattern it returns feeds NumberInName. NextNumberedName runs NumberInName over every name given
 * to find the highest number, then builds the next path from the same parts. Nothing is kept
 * between calls: the names given are the only record of the series.
 */
#include "grab/rules/numbered_name.h"

#include <optional>
#include <string_view>

#include "framework/rules/decimal.h"

namespace {

// Lowers only A to Z, so letters outside ASCII compare exactly, as NumberInName promises.
wchar_t FoldAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Whether part appears at `at` in name, ignoring ASCII case. The length check comes first so the
// loop never reads past the name. Callers keep `at` within the name, so the subtraction cannot
// wrap.
bool SameText(const std::wstring& name, std::size_t at, const std::wstring& part) {
    if (name.size() - at < part.size()) return false;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (FoldAscii(name[at + i]) != FoldAscii(part[i])) return false;
    }
    return true;
}

// Pads on the left with zeros to width, and keeps a wider number whole: 7 at width 3 gives "007",
// and 1000 gives "1000".
std::wstring Padded(std::uint64_t number, std::size_t width) {
    std::wstring digits = std::to_wstring(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), L'0');
    return digits;
}

}  // namespace

// The search for '#' starts after the last separator, so a '#' in a folder stays a character. A
// path with no '#' comes back with numbered false and no error. Example: "C:\shots\a-###.png"
// gives folder "C:\shots\", prefix "a-", width 3 and suffix ".png".
ReadPattern ReadNumberedPattern(const std::wstring& path) {
    ReadPattern read;
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const std::size_t runStart = path.find(L'#', nameStart);
    if (runStart == std::wstring::npos) return read;
    std::size_t runEnd = path.find_first_not_of(L'#', runStart);
    if (runEnd == std::wstring::npos) runEnd = path.size();
    // Any '#' after the end of the first run makes a second run, and the path is refused.
    if (path.find(L'#', runEnd) != std::wstring::npos) {
        read.error = L"--output wants at most one run of # in the file name, not '" + path + L"'";
        return read;
    }
    NumberedPattern& pattern = read.pattern;
    pattern.numbered = true;
    pattern.folder = path.substr(0, nameStart);
    pattern.prefix = path.substr(nameStart, runStart - nameStart);
    pattern.suffix = path.substr(runEnd);
    pattern.width = runEnd - runStart;
    return read;
}

bool NumberInName(const NumberedPattern& pattern, const std::wstring& name, std::uint64_t& number) {
    // The name must hold both prefix and suffix without overlap; this also keeps digitsEnd from
    // wrapping below digitsStart.
    if (name.size() < pattern.prefix.size() + pattern.suffix.size()) return false;
    const std::size_t digitsEnd = name.size() - pattern.suffix.size();
    if (!SameText(name, 0, pattern.prefix) || !SameText(name, digitsEnd, pattern.suffix)) {
        return false;
    }
    const std::size_t digitsStart = pattern.prefix.size();
    const std::size_t count = digitsEnd - digitsStart;
    // Only what the pattern writes: exactly the run's width, or wider
    // without a leading zero.
    if (count < pattern.width) return false;
    // At width 3, "007" and "1000" are counted, while "07" is too short and "0007" is refused,
    // since Padded never writes either.
    if (count > pattern.width && name[digitsStart] == L'0') return false;
    const std::optional<std::uint64_t> value =
        ReadDecimal(std::wstring_view(name).substr(digitsStart, count), kLargestPictureNumber);
    // A run of characters that ReadDecimal refuses leaves the name uncounted.
    if (!value) return false;
    number = *value;
    return true;
}

NextName NextNumberedName(const NumberedPattern& pattern, const std::vector<std::wstring>& names,
                          std::uint64_t taken) {
    // Starting from taken counts a number known to be in use even when its file is not listed.
    // Example: names "a-003.png" and "a-010.png" with taken 5 give highest 10 and the next name
    // "a-011.png"; the gap at 4 is not filled.
    std::uint64_t highest = taken;
    for (const std::wstring& name : names) {
        std::uint64_t number = 0;
        if (NumberInName(pattern, name, number) && number > highest) highest = number;
    }
    NextName next;
    // Once the highest number reaches kLargestPictureNumber the series ends: found stays false and
    // the path stays empty.
    if (highest >= kLargestPictureNumber) return next;
    next.found = true;
    next.number = highest + 1;
    next.path =
        pattern.folder + pattern.prefix + Padded(next.number, pattern.width) + pattern.suffix;
    return next;
}
