// A picture's pixels in the request's layout: 32 bits each, top row first,
// blue, green, red and an unused byte (framework/dib_format.h), which both
// bitnesses and every screen depth read and write the same way.
#pragma once

#include <windows.h>

#include "framework/bitmap.h"

// Copies the bitmap's pixels into `pixels`, which has room for width*height
// of them; false when the bitmap is not of that size or the copy failed.
bool CopyPixelsOut(HBITMAP bitmap, void* pixels, int width, int height);

// A new screen-compatible bitmap holding the pixels; empty when it could not
// be made.
CBitmap BitmapFromPixels(const void* pixels, int width, int height);
