/*
 * Looks up, by name, the GDI+ flat functions that the program calls. The library comes from
 * LoadSystemOrSideBySideLibrary, and the lookup runs once. LoadGdiplus returns the table only when
 * every entry was found, and GdiplusCalls relies on that.
 */
#include "framework/gdiplus_library.h"

#include "framework/side_by_side_library.h"
#include "framework/system_library.h"

namespace {

GdiplusFunctions LookUp(HMODULE module) {
    GdiplusFunctions f{};
    f.GdiplusStartup = LookUpFunction<decltype(f.GdiplusStartup)>(module, "GdiplusStartup");
    f.GdiplusShutdown = LookUpFunction<decltype(f.GdiplusShutdown)>(module, "GdiplusShutdown");
    f.GdipGetImageEncodersSize =
        LookUpFunction<decltype(f.GdipGetImageEncodersSize)>(module, "GdipGetImageEncodersSize");
    f.GdipGetImageEncoders =
        LookUpFunction<decltype(f.GdipGetImageEncoders)>(module, "GdipGetImageEncoders");
    f.GdipCreateBitmapFromScan0 =
        LookUpFunction<decltype(f.GdipCreateBitmapFromScan0)>(module, "GdipCreateBitmapFromScan0");
    f.GdipBitmapSetResolution =
        LookUpFunction<decltype(f.GdipBitmapSetResolution)>(module, "GdipBitmapSetResolution");
    f.GdipSaveImageToStream =
        LookUpFunction<decltype(f.GdipSaveImageToStream)>(module, "GdipSaveImageToStream");
    f.GdipDisposeImage = LookUpFunction<decltype(f.GdipDisposeImage)>(module, "GdipDisposeImage");
    return f;
}

// Checks every entry, so one missing export makes the whole table unusable.
bool Complete(const GdiplusFunctions& f) {
    return f.GdiplusStartup && f.GdiplusShutdown && f.GdipGetImageEncodersSize &&
           f.GdipGetImageEncoders && f.GdipCreateBitmapFromScan0 && f.GdipBitmapSetResolution &&
           f.GdipSaveImageToStream && f.GdipDisposeImage;
}

}  // namespace

const GdiplusFunctions* LoadGdiplus() {
    // The static is filled once, on the first call. An incomplete table is kept, so later calls
    // keep returning null and never load the library again.
    static const GdiplusFunctions functions = LookUp(LoadSystemOrSideBySideLibrary(L"gdiplus.dll"));
    return Complete(functions) ? &functions : nullptr;
}

const GdiplusFunctions& GdiplusCalls() {
    // Valid only after LoadGdiplus has returned non-null.
    return *LoadGdiplus();
}
