// The window class of the frame's size label, by which other programs (and
// the tests) find it.
#pragma once

inline constexpr wchar_t kSizeLabelClass[] = L"TessarinSizeLabel";
