// The GDI+ declarations (flat functions in Gdiplus::DllExports). The lean
// Windows headers leave out the COM types that gdiplus.h expects.
#pragma once

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>
