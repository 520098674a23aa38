// Owners of GDI+ objects reached through the flat API.
#pragma once

#include "framework/gdiplus_api.h"
#include "framework/gdiplus_library.h"
#include "framework/handles.h"

struct GdiplusImageCloser {
    static void Close(Gdiplus::GpImage* image) { GdiplusCalls().GdipDisposeImage(image); }
};

// Owns one GDI+ bitmap. Pixel memory lent to it must outlive it.
using UniqueGdiplusBitmap = UniqueHandle<Gdiplus::GpBitmap*, GdiplusImageCloser>;
