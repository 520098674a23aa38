// The names of the files a writer makes beside its target before moving them
// into its place: "~tsn", the writing process's id and a counter in
// lower-case hexadecimal, ".tmp". A later write removes left-over ones by this
// pattern, so it must match nothing a user would name a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The search pattern that finds candidates (FindFirstFile); their names still
// go through IsTemporaryFileName, because the system also matches short names.
inline constexpr wchar_t kTemporaryFilePattern[] = L"~tsn*.tmp";

// "~tsn<process>-<counter>.tmp".
std::wstring TemporaryFileName(std::uint32_t process, std::uint32_t counter);

// Whether a file name is one TemporaryFileName makes, or one of earlier
// versions ("~tsn", up to 16 hexadecimal digits, ".tmp"), compared as the
// file system does: letters in either case.
bool IsTemporaryFileName(std::wstring_view name);
