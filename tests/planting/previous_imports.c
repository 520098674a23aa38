/* A program with the import table the programs had before: version,
   msimg32 and gdiplus named in it, loaded before its first line runs. The
   planting test runs it to show that a planted DLL is caught. */
#include <windows.h>

#include <winver.h>

extern int __stdcall GdiplusShutdown(ULONG_PTR token);

int wmain(int argc, wchar_t** argv) {
    (void)argv;
    /* Never true: the calls only put the DLLs in the import table. */
    if (argc > 100) {
        DWORD ignored = 0;
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GetFileVersionInfoSizeW(L"", &ignored);
        AlphaBlend(NULL, 0, 0, 0, 0, NULL, 0, 0, 0, 0, blend);
        GdiplusShutdown(0);
    }
    return 0;
}
