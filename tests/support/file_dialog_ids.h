// Control ids of the system's save dialogs that the tests type into and read
// (the system's own numbers, from dlgs.h).
#pragma once

#include <windows.h>

#include <dlgs.h>

// The file name edit of the item dialog (Vista and later).
constexpr int kFileNameEdit = edt1;  // 1152
// The file name box of the classic, Explorer-style dialog.
constexpr int kClassicFileNameBox = cmb13;  // 1148
// The list of file types, in both dialogs.
constexpr int kTypeList = cmb1;  // 1136
