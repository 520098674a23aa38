/*
 * String rules for the About box. ReplaceAll does the substitutions that VersionLine chains to
 * turn the stored version text into the shown line. FormatVersionText builds that stored text in a
 * caller's fixed buffer.
 */
#include "about/rules/version_line.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to) {
    if (from.empty()) return text;
    // The search resumes past the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (std::size_t at = text.find(from); at != std::wstring::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::wstring VersionLine(std::wstring_view versionText) {
    // "%" stands in for ".:" while the dots become dashes, then gives it back;
    // a "%" of the version itself therefore comes out as ".:".
    std::wstring version(versionText);
    version = ReplaceAll(std::move(version), L".:", L"%");
    version = ReplaceAll(std::move(version), L",", L"-");
    version = ReplaceAll(std::move(version), L".", L"-");
    version = ReplaceAll(std::move(version), L"%", L".:");
    return L"Tessarin " + version;
}

void FormatVersionText(std::wstring_view productVersion, wchar_t* store, std::size_t storeSize) {
    if (storeSize == 0) return;
    const std::wstring text = L"Ver.:" + std::wstring(productVersion);
    std::size_t length = std::min(text.size(), storeSize - 1);
    // A store of 5 units keeps "Ver." and the terminator. If the last kept unit is a high
    // surrogate, it is dropped too.
    if (length < text.size() && length > 0 && IsHighSurrogate(text[length - 1])) --length;
    std::copy_n(text.begin(), length, store);
    store[length] = L'\0';
}
