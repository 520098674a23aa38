/*
 * Makes and recognises temporary file names built from a prefix, hexadecimal numbers and a suffix,
 * comparing letters without regard to case in the ASCII range only.
 */
#include "framework/rules/temporary_name.h"

namespace {

constexpr std::wstring_view kPrefix = L"~tsn";
constexpr std::wstring_view kSuffix = L".tmp";
// Eight hexadecimal digits hold 32 bits; earlier versions wrote both numbers
// with no dash between them.
constexpr std::size_t kMostDigits = 8;

wchar_t Lower(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool IsHexNumber(std::wstring_view digits, std::size_t mostDigits = kMostDigits) {
    if (digits.empty() || digits.size() > mostDigits) return false;
    for (wchar_t c : digits) {
        const wchar_t lower = Lower(c);
        if (!((lower >= L'0' && lower <= L'9') || (lower >= L'a' && lower <= L'f'))) return false;
    }
    return true;
}

// Digits are built from the last one forwards; the do-while gives "0" for zero, and 255 gives
// "ff", with no leading zeros.
std::wstring Hex(std::uint32_t value) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), L"0123456789abcdef"[value % 16]);
        value /= 16;
    } while (value != 0);
    return digits;
}

}  // namespace

std::wstring TemporaryFileName(std::uint32_t process, std::uint32_t counter) {
    return std::wstring(kPrefix) + Hex(process) + L"-" + Hex(counter) + std::wstring(kSuffix);
}

bool IsTemporaryFileName(std::wstring_view name) {
    // At least one character must lie between the prefix and the suffix, so "~tsn.tmp" is
    // rejected.
    if (name.size() <= kPrefix.size() + kSuffix.size()) return false;
    if (!SameIgnoringCase(name.substr(0, kPrefix.size()), kPrefix) ||
        !SameIgnoringCase(name.substr(name.size() - kSuffix.size()), kSuffix)) {
        return false;
    }
    const std::wstring_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = middle.find(L'-');
    // With no dash, the middle is one run of up to sixteen digits.
    if (dash == std::wstring_view::npos) return IsHexNumber(middle, 2 * kMostDigits);
    // Both sides need one to eight digits, so an empty side or a second dash fails: "~tsn1a-2.tmp"
    // passes, "~tsn-2.tmp" does not.
    return IsHexNumber(middle.substr(0, dash)) && IsHexNumber(middle.substr(dash + 1));
}
