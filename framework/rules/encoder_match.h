// How a file's name picks an image encoder: by its extension, compared with the
// extensions each encoder declares. Plain text rules, kept free of Windows
// headers so that they can be checked on their own.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The extension of a path as the shell finds it (PathFindExtensionW): from the
// last '.' to the end, dot included, where a backslash or a space after that
// dot cancels it. So a dot in a folder name does not count, and a name without
// a dot has the empty extension.
std::wstring_view PathExtension(std::wstring_view path);

// Equal but for the case of ASCII letters, the only letters that image
// extensions are made of.
bool SameExtension(std::wstring_view a, std::wstring_view b);

// Whether an encoder's extension list ("*.BMP;*.DIB;*.RLE") declares the
// extension: the list is split at ';', empty pieces are skipped, and each
// piece's extension is taken as a path's is. The empty extension is declared
// by no list.
bool DeclaresExtension(std::wstring_view extensionList, std::wstring_view extension);

// The first of the encoders' extension lists that declares the extension.
std::optional<std::size_t> FindEncoderForExtension(
    const std::vector<std::wstring_view>& extensionLists, std::wstring_view extension);
