// Paths and the extension the shell finds in each (PathFindExtensionW).
#pragma once

// name labels the case in failure messages; extension is the suffix PathFindExtensionW returns,
// from the last dot of the final component, or the empty string when there is none.
struct ExtensionCase {
    const char* name;
    const wchar_t* path;
    const wchar_t* extension;
};

// Only a dot in the last component counts, and text after the dot that contains a space is no
// extension, as "shot.png copy" gives "".
inline constexpr ExtensionCase kExtensionCases[] = {
    {"plain", L"C:\\pictures\\shot.png", L".png"},
    {"capitals_kept", L"C:\\pictures\\shot.PNG", L".PNG"},
    {"no_dot", L"C:\\pictures\\shot", L""},
    {"several_dots", L"C:\\pictures\\shot.2024.01.jpg", L".jpg"},
    {"dot_in_folder_only", L"C:\\my.pictures\\shot", L""},
    {"dot_in_folder_and_name", L"C:\\my.pictures\\shot.gif", L".gif"},
    {"name_ends_in_dot", L"C:\\pictures\\shot.", L"."},
    {"name_is_only_an_extension", L"C:\\pictures\\.bmp", L".bmp"},
    {"space_after_the_dot", L"C:\\pictures\\shot.png copy", L""},
    {"space_before_the_dot", L"C:\\my pictures\\shot 1.bmp", L".bmp"},
    {"japanese_name", L"C:\\\u5199\u771f\\\u7121\u984c.bmp", L".bmp"},
    {"bare_name", L"\u7121\u984c", L""},
    {"empty", L"", L""},
    {"pattern", L"*.JPEG", L".JPEG"},
};
