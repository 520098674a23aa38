// The save dialog's type list. Input: the '|'-separated filter (the rest).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/rules/file_filter.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

// Found by argument lookup, so beside the type's own namespace.
bool operator==(const FileTypeEntry& a, const FileTypeEntry& b) {
    return a.label == b.label && a.pattern == b.pattern;
}

namespace {

// The entries written back in the '|' form, each field followed by its bar.
std::wstring BarText(const std::vector<FileTypeEntry>& entries) {
    std::wstring text;
    for (const FileTypeEntry& entry : entries) text += entry.label + L'|' + entry.pattern + L'|';
    return text;
}

void CheckClassicText(const std::vector<FileTypeEntry>& entries) {
    const std::wstring classic = ClassicFilterText(entries);
    if (entries.empty()) {
        FUZZ_PROPERTY(classic.empty());
        return;
    }
    // Read back field by field: each ends at its NUL, and one more NUL ends the list.
    std::size_t at = 0;
    for (const FileTypeEntry& entry : entries) {
        for (const std::wstring* field : {&entry.label, &entry.pattern}) {
            FUZZ_PROPERTY(classic.compare(at, field->size(), *field) == 0);
            at += field->size();
            FUZZ_PROPERTY(at < classic.size() && classic[at] == L'\0');
            ++at;
        }
    }
    FUZZ_PROPERTY(at + 1 == classic.size() && classic[at] == L'\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::wstring filter = input.RestText();
    const std::vector<FileTypeEntry> entries = ParseFileTypeFilter(filter);

    // Each entry takes a label and a pattern; the last pattern may end the
    // string instead of a bar, so n entries need 2n - 1 bars at least.
    const auto bars = static_cast<std::size_t>(std::count(filter.begin(), filter.end(), L'|'));
    FUZZ_PROPERTY(entries.size() <= (bars + 1) / 2);
    for (const FileTypeEntry& entry : entries) {
        FUZZ_PROPERTY(!entry.label.empty() && !entry.pattern.empty());
        FUZZ_PROPERTY(entry.label.find(L'|') == std::wstring::npos);
        FUZZ_PROPERTY(entry.pattern.find(L'|') == std::wstring::npos);
    }

    // The entries are the filter's first fields, in order, with nothing skipped...
    const std::wstring taken = BarText(entries);
    const std::wstring barred = filter + L'|';
    FUZZ_PROPERTY(barred.compare(0, taken.size(), taken) == 0);
    // ...and the list ends where the next pair is missing or has an empty field.
    const std::wstring rest = filter.substr(std::min(taken.size(), filter.size()));
    FUZZ_PROPERTY(ParseFileTypeFilter(rest).empty());
    // Written back and read again, the list is the same; so is it with an end mark.
    FUZZ_PROPERTY(ParseFileTypeFilter(taken) == entries);
    FUZZ_PROPERTY(ParseFileTypeFilter(taken + L'|') == entries);

    CheckClassicText(entries);
    return 0;
}
