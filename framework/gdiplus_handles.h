// Owners of GDI+ objects reached through the flat API.
#pragma once

#include "framework/gdiplus_api.h"
#include "framework/handles.h"

struct GdiplusImageCloser {
    static void Close(Gdiplus::GpImage* image) { Gdiplus::DllExports::GdipDisposeImage(image); }
};

// Owns one GDI+ bitmap. Pixel memory lent to it must outlive it.
using UniqueGdiplusBitmap = UniqueHandle<Gdiplus::GpBitmap*, GdiplusImageCloser>;
