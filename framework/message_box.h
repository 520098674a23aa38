// The program's message box: captioned with the application name and owned
// by the main window's most recently active popup.
#pragma once

#include <windows.h>

// Without an icon in the type, questions (yes/no) get the question mark and
// everything else the exclamation mark. helpId is kept for callers; the
// program has no help file to open.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);
