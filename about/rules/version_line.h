// Text rules of the About box's version line: how the version text read from
// the version block is stored, and how it becomes the line shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Replaces every occurrence of `from`, scanning left to right; replaced text
// is not scanned again. An empty `from` changes nothing.
std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to);

// "Ver.:1.0.1.102" -> "Tessarin Ver.:1-0-1-102": every dot and comma of the
// version becomes a dash, while the ".:" (of the prefix or anywhere else)
// stays as it is.
std::wstring VersionLine(std::wstring_view versionText);

// Writes "Ver.:" and the product version into a store of storeSize units,
// cut to fit with its terminator; a cut never splits a surrogate pair.
// Nothing is written into a store of size 0.
void FormatVersionText(std::wstring_view productVersion, wchar_t* store, std::size_t storeSize);
