// The GDI+ flat functions that the program calls, looked up once at run time:
// gdiplus.dll is no KnownDLL, so an import would be taken from the program's
// folder first.
#pragma once

#include "framework/gdiplus_api.h"

// GDI+'s image format ids that the program compares with, written here: the
// ones in the headers are data of the import library.
inline constexpr GUID kGdiplusFormatBmp = {
    0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
inline constexpr GUID kGdiplusFormatGif = {
    0xb96b3cb0, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

struct GdiplusFunctions {
    decltype(&Gdiplus::GdiplusStartup) GdiplusStartup;
    decltype(&Gdiplus::GdiplusShutdown) GdiplusShutdown;
    decltype(&Gdiplus::DllExports::GdipGetImageEncodersSize) GdipGetImageEncodersSize;
    decltype(&Gdiplus::DllExports::GdipGetImageEncoders) GdipGetImageEncoders;
    decltype(&Gdiplus::DllExports::GdipCreateBitmapFromScan0) GdipCreateBitmapFromScan0;
    decltype(&Gdiplus::DllExports::GdipBitmapSetResolution) GdipBitmapSetResolution;
    decltype(&Gdiplus::DllExports::GdipSaveImageToStream) GdipSaveImageToStream;
    decltype(&Gdiplus::DllExports::GdipDisposeImage) GdipDisposeImage;
};

// The functions of the system's GDI+ (see LoadSystemOrSideBySideLibrary),
// loaded on the first call; null when GDI+ or one of them is missing.
const GdiplusFunctions* LoadGdiplus();

// The loaded functions, for code that runs only while GDI+ runs
// (GdiplusUser::Start succeeded, so LoadGdiplus did).
const GdiplusFunctions& GdiplusCalls();
