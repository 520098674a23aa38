// A program that does nothing but what the programs may do with the system's
// DLLs: import the ones they may import (KnownDLLs, and comctl32), take the
// start-up defences, show a window, and load GDI+ by its full system path to
// encode a PNG. What it loads from its own folder or the working directory is
// what Wine itself loads there, whatever a program does.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include "framework/dll_search_defence.h"
#include "framework/gdiplus_api.h"
#include "framework/system_library.h"

namespace {

// The exit codes: what went wrong first.
enum Outcome { kDone = 0, kNoGdiplus = 2, kGdiplusDidNotStart = 3, kNoPath = 4 };

// GDI+ started, a 1x1 bitmap encoded as PNG into the file, GDI+ stopped.
Outcome EncodeWithGdiplus(const wchar_t* path) {
    const HMODULE gdiplus = LoadSystemLibrary(L"gdiplus.dll");
    namespace gp = Gdiplus::DllExports;
    const auto startup =
        LookUpFunction<decltype(&Gdiplus::GdiplusStartup)>(gdiplus, "GdiplusStartup");
    const auto shutdown =
        LookUpFunction<decltype(&Gdiplus::GdiplusShutdown)>(gdiplus, "GdiplusShutdown");
    const auto create = LookUpFunction<decltype(&gp::GdipCreateBitmapFromScan0)>(
        gdiplus, "GdipCreateBitmapFromScan0");
    const auto save =
        LookUpFunction<decltype(&gp::GdipSaveImageToFile)>(gdiplus, "GdipSaveImageToFile");
    const auto dispose =
        LookUpFunction<decltype(&gp::GdipDisposeImage)>(gdiplus, "GdipDisposeImage");
    if (!startup || !shutdown || !create || !save || !dispose) return kNoGdiplus;
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (startup(&token, &input, nullptr) != Gdiplus::Ok) return kGdiplusDidNotStart;
    DWORD pixel = 0x00FF8000;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (create(1, 1, 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(&pixel), &bitmap) ==
        Gdiplus::Ok) {
        // The PNG encoder's id.
        const CLSID png = {
            0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        save(bitmap, path, &png, nullptr);
        dispose(bitmap);
    }
    shutdown(token);
    return kDone;
}

// A window shown and painted for a while, with a call into each imported DLL.
void ShowAWindow() {
    ::InitCommonControls();
    ::CommDlgExtendedError();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = ::CreateWindowExW(0, L"BUTTON", L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    200, 100, nullptr, nullptr, nullptr, nullptr);
    ::DragAcceptFiles(window, FALSE);
    const DWORD until = ::GetTickCount() + 300;
    MSG message;
    while (::GetTickCount() < until) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(10);
    }
    ::DestroyWindow(window);
    ::CoUninitialize();
}

}  // namespace

// The argument: the path of the PNG to write. The exit code is an Outcome.
int wmain(int argc, wchar_t** argv) {
    RestrictDllSearchToSystem();
    ShowAWindow();
    return argc > 1 ? EncodeWithGdiplus(argv[1]) : kNoPath;
}
