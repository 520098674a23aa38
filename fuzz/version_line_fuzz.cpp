// The About box's text rules. Input: a mode byte, then
//   mode 0: the version text (the rest) for VersionLine;
//   mode 1: text, from and to (length-prefixed) for ReplaceAll;
//   mode 2: a store size (two bytes, up to 65535), then the product version
//           (the rest) for FormatVersionText.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "about/rules/version_line.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

const std::wstring kPrefix = L"Tessarin ";

// The version line written as one left-to-right pass: ".:" stays, "%" becomes
// ".:", every other dot and every comma a dash.
std::wstring OnePassVersionLine(const std::wstring& version) {
    std::wstring line = kPrefix;
    for (std::size_t i = 0; i < version.size(); ++i) {
        const wchar_t unit = version[i];
        if (unit == L'.' && i + 1 < version.size() && version[i + 1] == L':') {
            line += L".:";
            ++i;
        } else if (unit == L'.' || unit == L',') {
            line += L'-';
        } else if (unit == L'%') {
            line += L".:";
        } else {
            line += unit;
        }
    }
    return line;
}

void CheckVersionLine(const std::wstring& version) {
    const std::wstring line = VersionLine(version);
    FUZZ_PROPERTY(line == OnePassVersionLine(version));
    FUZZ_PROPERTY(line.compare(0, kPrefix.size(), kPrefix) == 0);
    FUZZ_PROPERTY(line.find(L'%') == std::wstring::npos);
    FUZZ_PROPERTY(line.find(L',') == std::wstring::npos);
    // Only "%" grows, by one unit each.
    FUZZ_PROPERTY(line.size() ==
                  kPrefix.size() + version.size() +
                      static_cast<std::size_t>(std::count(version.begin(), version.end(), L'%')));
    // Every dot left is the dot of a ".:".
    for (std::size_t i = kPrefix.size(); i < line.size(); ++i) {
        if (line[i] == L'.') FUZZ_PROPERTY(i + 1 < line.size() && line[i + 1] == L':');
    }
    // Hence a line's own version part comes through unchanged.
    FUZZ_PROPERTY(VersionLine(line.substr(kPrefix.size())) == line);
}

// Replacement by a plain scan that never looks at replaced text again.
std::wstring ScanAndReplace(const std::wstring& text, const std::wstring& from,
                            const std::wstring& to, std::size_t& replaced) {
    replaced = 0;
    if (from.empty()) return text;
    std::wstring result;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            result += to;
            i += from.size();
            ++replaced;
        } else {
            result += text[i++];
        }
    }
    return result;
}

void CheckReplaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to) {
    const std::wstring result = ReplaceAll(text, from, to);
    std::size_t replaced = 0;
    FUZZ_PROPERTY(result == ScanAndReplace(text, from, to, replaced));
    FUZZ_PROPERTY(result.size() + replaced * from.size() == text.size() + replaced * to.size());
    if (text.find(from) == std::wstring::npos || from.empty()) FUZZ_PROPERTY(result == text);
    // Replacing a text by itself changes nothing.
    FUZZ_PROPERTY(ReplaceAll(text, from, from) == text);
}

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void CheckFormatVersionText(const std::wstring& productVersion, std::size_t storeSize) {
    constexpr wchar_t kGuard = 0xFFFF;  // no unit the function writes is this
    constexpr std::size_t kGuardUnits = 8;
    std::vector<wchar_t> store(storeSize + kGuardUnits, kGuard);
    FormatVersionText(productVersion, store.data(), storeSize);

    for (std::size_t i = storeSize; i < store.size(); ++i) FUZZ_PROPERTY(store[i] == kGuard);
    if (storeSize == 0) return;

    const std::wstring full = L"Ver.:" + productVersion;
    // The terminator follows the kept units; a version with NULs of its own
    // is compared unit by unit up to the cut, found from the rule's bounds.
    std::size_t kept = std::min(full.size(), storeSize - 1);
    if (kept < full.size() && store[kept] != L'\0') --kept;  // the cut dropped one unit more
    FUZZ_PROPERTY(store[kept] == L'\0');
    FUZZ_PROPERTY(
        std::equal(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(kept), store.begin()));
    if (kept == full.size()) return;
    // Cut: as long as fits, or one unit shorter only to keep a pair whole.
    FUZZ_PROPERTY(kept + 1 == storeSize || (kept + 2 == storeSize && IsHighSurrogate(full[kept])));
    FUZZ_PROPERTY(!(kept > 0 && IsHighSurrogate(full[kept - 1]) && IsLowSurrogate(full[kept])));
    // A store never gets less than "Ver.:" minus what it cannot hold.
    FUZZ_PROPERTY(kept >= std::min<std::size_t>(5, storeSize - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    switch (input.Byte() % 3) {
        case 0:
            CheckVersionLine(input.RestText());
            break;
        case 1: {
            const std::wstring text = input.Text();
            const std::wstring from = input.Text();
            const std::wstring to = input.Text();
            CheckReplaceAll(text, from, to);
            break;
        }
        default: {
            const std::size_t storeSize = input.Uint16();
            CheckFormatVersionText(input.RestText(), storeSize);
            break;
        }
    }
    return 0;
}
