/*
 * Splits a '|'-separated filter into label and pattern pairs, and writes pairs back in the
 * NUL-separated form.
 */
#include "framework/rules/file_filter.h"

namespace {

// The next '|'-separated field; the rest follows it. Returns false when
// nothing is left.
bool TakeField(std::wstring_view& rest, std::wstring_view& field) {
    if (rest.empty()) return false;
    const std::size_t bar = rest.find(L'|');
    field = rest.substr(0, bar);
    // With no '|' left, the whole remainder is the field and nothing follows it.
    rest = bar == std::wstring_view::npos ? std::wstring_view() : rest.substr(bar + 1);
    return true;
}

}  // namespace

std::vector<FileTypeEntry> ParseFileTypeFilter(std::wstring_view filter) {
    std::vector<FileTypeEntry> entries;
    std::wstring_view label;
    std::wstring_view pattern;
    // "PNG|*.png||JPG|*.jpg" yields only PNG, because the empty field stops the loop.
    // "PNG|*.png|JPG" drops JPG, which has no pattern.
    while (TakeField(filter, label) && !label.empty() && TakeField(filter, pattern) &&
           !pattern.empty()) {
        entries.push_back({std::wstring(label), std::wstring(pattern)});
    }
    return entries;
}

std::wstring ClassicFilterText(const std::vector<FileTypeEntry>& entries) {
    std::wstring text;
    for (const FileTypeEntry& entry : entries) {
        text += entry.label;
        // Each NUL is stored inside the wstring itself, so the text must be passed on by its data
        // pointer and not read as a C string.
        text += L'\0';
        text += entry.pattern;
        text += L'\0';
    }
    // The extra NUL ends the list with a double NUL.
    if (!text.empty()) text += L'\0';
    return text;
}
