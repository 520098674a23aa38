// Numbered file names of tessarin-grab --output: a path read as a pattern,
// and the next name after a folder's names.
// Input: a path (one byte of length, then its units), a number already taken
// (eight bytes, kept small half the time), then names until the input ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "grab/rules/numbered_name.h"

namespace {

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::wstring path = input.Text();
    const std::uint64_t low = input.Uint32();
    const std::uint64_t taken = input.Flag() ? (low << 32 | input.Uint32()) : low % 1000;
    std::vector<std::wstring> names;
    while (input.Left() > 0) names.push_back(input.Text());

    const ReadPattern read = ReadNumberedPattern(path);
    const std::wstring fileName = FileNameOf(path);
    const bool hasHash = fileName.find(L'#') != std::wstring::npos;
    if (!read.error.empty()) {
        FUZZ_PROPERTY(hasHash && !read.pattern.numbered);
        return 0;
    }
    const NumberedPattern& pattern = read.pattern;
    FUZZ_PROPERTY(pattern.numbered == hasHash);
    if (!pattern.numbered) return 0;
    // The pattern is the path cut in its parts, with one run of '#' between them.
    FUZZ_PROPERTY(pattern.width > 0);
    FUZZ_PROPERTY(pattern.folder + pattern.prefix + std::wstring(pattern.width, L'#') +
                      pattern.suffix ==
                  path);
    FUZZ_PROPERTY((pattern.prefix + pattern.suffix).find(L'#') == std::wstring::npos);

    const NextName next = NextNumberedName(pattern, names, taken);
    std::uint64_t highest = taken;
    for (const std::wstring& name : names) {
        std::uint64_t number = 0;
        if (NumberInName(pattern, name, number)) {
            FUZZ_PROPERTY(number <= kLargestPictureNumber);
            if (number > highest) highest = number;
        }
    }
    if (!next.found) {
        FUZZ_PROPERTY(highest >= kLargestPictureNumber);
        return 0;
    }
    // One past everything in use, in a name the pattern reads back.
    FUZZ_PROPERTY(next.number == highest + 1);
    FUZZ_PROPERTY(next.path.compare(0, pattern.folder.size(), pattern.folder) == 0);
    const std::wstring written = next.path.substr(pattern.folder.size());
    std::uint64_t readBack = 0;
    FUZZ_PROPERTY(NumberInName(pattern, written, readBack) && readBack == next.number);
    FUZZ_PROPERTY(written.size() >= pattern.prefix.size() + pattern.width + pattern.suffix.size());
    return 0;
}
