// Numbered file names for a series of pictures: a run of '#' in the file name
// of --output stands for the picture's number, padded with zeros to the run's
// width. The next number is one more than the highest among the names already
// in the folder, so no counter is kept anywhere. No Windows headers here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NumberedPattern {
    bool numbered = false;  // the file name holds a run of '#'
    std::wstring folder;    // up to and with the last separator; "" for a bare name
    std::wstring prefix;    // the file name before the run
    std::wstring suffix;    // the file name after it
    std::size_t width = 0;  // the run's length
};

struct ReadPattern {
    NumberedPattern pattern;
    std::wstring error;  // empty when the path is a good pattern, or has no '#'
};

// A '#' in a folder's name is only a character; two runs in the file name are
// an error.
ReadPattern ReadNumberedPattern(const std::wstring& path);

// The largest number a name can carry: larger ones are not counted, and the
// series ends there.
constexpr std::uint64_t kLargestPictureNumber = 999999999999999999ull;

// Whether a file name is one the pattern writes ("shot-007.png", and
// "shot-1000.png" past the run's width, but not "shot-7.png", "shot-0007.png"
// or "shot-01a.png"), and its number. The prefix and suffix compare as the
// file system does for ASCII letters (case-insensitively); other letters
// compare exactly.
bool NumberInName(const NumberedPattern& pattern, const std::wstring& name, std::uint64_t& number);

struct NextName {
    bool found = false;  // false once the numbers are used up
    std::uint64_t number = 0;
    std::wstring path;  // the folder and the file name
};

// The name after every matching one in the folder, and after `taken`, a number
// already found in use (0: none). Gaps are not filled.
NextName NextNumberedName(const NumberedPattern& pattern, const std::vector<std::wstring>& names,
                          std::uint64_t taken = 0);
