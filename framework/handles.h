// Move-only owners and scoped borrows of Win32 handles, so that no path through
// the program can leak a DC, a GDI object, an open clipboard, a kernel handle,
// a window or a local block. Owned and borrowed are different types. COM and
// GDI+ owners are beside this file (com_handles.h, gdiplus_handles.h).
#pragma once

#include <windows.h>

#include <utility>

#include "framework/clipboard_open.h"

// Owns one handle and closes it with Closer::Close when it goes.
template <class Handle, class Closer>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : m_handle(handle) {}
    ~UniqueHandle() { Reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // Gives up ownership without closing.
    Handle Release() { return std::exchange(m_handle, nullptr); }

    // For a call that hands back a new handle through a pointer: closes the
    // one held and lends the slot.
    Handle* Receive() {
        Reset();
        return &m_handle;
    }

    void Reset(Handle handle = nullptr) {
        Handle old = std::exchange(m_handle, handle);
        if (old != nullptr) Closer::Close(old);
    }

private:
    Handle m_handle = nullptr;
};

struct GdiObjectCloser {
    static void Close(HGDIOBJ object) { ::DeleteObject(object); }
};
struct MemoryDcCloser {
    static void Close(HDC dc) { ::DeleteDC(dc); }
};
struct LocalBlockCloser {
    static void Close(void* block) { ::LocalFree(static_cast<HLOCAL>(block)); }
};
struct ModuleCloser {
    static void Close(HMODULE module) { ::FreeLibrary(module); }
};
// Files, processes, threads, events and mappings. CreateFileW reports failure
// as INVALID_HANDLE_VALUE, which is never closed.
struct KernelHandleCloser {
    static void Close(HANDLE handle) {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
};
// A folder listing of FindFirstFileW, which reports failure as INVALID_HANDLE_VALUE.
struct FindCloser {
    static void Close(HANDLE search) {
        if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
    }
};
struct MappedViewCloser {
    static void Close(void* view) { ::UnmapViewOfFile(view); }
};
struct HookCloser {
    static void Close(HHOOK hook) { ::UnhookWindowsHookEx(hook); }
};
struct WindowCloser {
    static void Close(HWND window) { ::DestroyWindow(window); }
};

using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectCloser>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectCloser>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectCloser>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectCloser>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcCloser>;
using UniqueModule = UniqueHandle<HMODULE, ModuleCloser>;
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleCloser>;
using UniqueFileSearch = UniqueHandle<HANDLE, FindCloser>;
using UniqueMappedView = UniqueHandle<void*, MappedViewCloser>;
using UniqueHook = UniqueHandle<HHOOK, HookCloser>;
using UniqueWindow = UniqueHandle<HWND, WindowCloser>;
template <class T>
using UniqueLocal = UniqueHandle<T*, LocalBlockCloser>;

// A bitmap lent by its owner for a while: nothing reached through this type
// deletes or changes it, and the owner keeps it alive while it is lent.
class BorrowedBitmap {
public:
    BorrowedBitmap() = default;
    explicit BorrowedBitmap(HBITMAP bitmap) : m_bitmap(bitmap) {}

    HBITMAP Get() const { return m_bitmap; }
    explicit operator bool() const { return m_bitmap != nullptr; }

private:
    HBITMAP m_bitmap = nullptr;
};

// A DC borrowed from a window (GetDC), given back with ReleaseDC to the same window.
class WindowDc {
public:
    explicit WindowDc(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    ~WindowDc() {
        if (m_dc != nullptr) ::ReleaseDC(m_window, m_dc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// BeginPaint / EndPaint for one WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : m_window(window) { ::BeginPaint(window, &m_paint); }
    ~PaintDc() { ::EndPaint(m_window, &m_paint); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    HDC Get() const { return m_paint.hdc; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// Selects an object into a DC and puts the previous one back when it goes.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ~SelectGuard() {
        if (m_previous != nullptr && m_previous != HGDI_ERROR) ::SelectObject(m_dc, m_previous);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Keeps a DC's state (clipping, colours, mode, selections) for the time of one
// drawing: SaveDC now, RestoreDC when it goes.
class SavedDcState {
public:
    explicit SavedDcState(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~SavedDcState() {
        if (m_saved != 0) ::RestoreDC(m_dc, m_saved);
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// Holds the clipboard open for one exchange; IsOpen says whether it is. With
// patience, a clipboard held by another program is tried again for that long.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner, DWORD patienceMs = 0)
        : m_open(OpenClipboardWithin(owner, patienceMs)) {}
    ~ClipboardSession() {
        if (m_open) ::CloseClipboard();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};
