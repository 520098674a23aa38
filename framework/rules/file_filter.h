// The type list of a file dialog, written as one string of fields separated by
// '|': label, pattern, label, pattern, ..., ended by an empty field ("||").
// Plain text rules, kept free of Windows headers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FileTypeEntry {
    std::wstring label;    // what the list shows, "PNG(*.png)"
    std::wstring pattern;  // what it filters by, "*.png"
};

// Fields are taken in pairs. The list ends at the first empty field, as the
// system's own double-NUL list does, or at the end of the string; a label left
// without a pattern is dropped.
std::vector<FileTypeEntry> ParseFileTypeFilter(std::wstring_view filter);

// The same list in the classic dialog's form: each label and pattern ended by
// a NUL, and one more NUL after the last. Empty for an empty list.
std::wstring ClassicFilterText(const std::vector<FileTypeEntry>& entries);
