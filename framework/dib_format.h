// The one pixel layout the program reads and writes bitmaps in.
#pragma once

#include <windows.h>

// A 32-bit, uncompressed, top-down DIB of the size: rows from the top, each
// pixel blue, green, red and a fourth byte. For GetDIBits, SetDIBits,
// SetDIBitsToDevice and CreateDIBSection.
inline BITMAPINFO TopDownDib32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
