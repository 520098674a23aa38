// Move-only owners and scoped borrows of Win32 handles, so that no path through
// the program can leak a DC, a GDI object, an open clipboard, a kernel handle,
// a window or a local block. Owned and borrowed are different types, two faces
// of one handle type. COM and GDI+ owners are beside this file (com_handles.h,
// gdiplus_handles.h).
#pragma once

#include <windows.h>

#include <cstddef>
#include <utility>

#include "framework/clipboard_open.h"

// The value an owner holds when it holds nothing: null for most handles.
struct NullIsEmpty {
    static constexpr std::nullptr_t Value() { return nullptr; }
};
// CreateFileW and FindFirstFileW report failure as INVALID_HANDLE_VALUE, not null.
struct InvalidIsEmpty {
    static HANDLE Value() { return INVALID_HANDLE_VALUE; }
};

// A handle lent by its owner for a while: nothing reached through this type
// closes or changes it, and the owner keeps it alive while it is lent.
template <class Handle, class Empty = NullIsEmpty>
class BorrowedHandle {
public:
    BorrowedHandle() = default;
    explicit BorrowedHandle(Handle handle) : m_handle(handle) {}

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Empty::Value(); }

private:
    Handle m_handle = Empty::Value();
};

// Owns one handle and closes it with Closer::Close when it goes; Empty says
// which value means "none", so that value is never closed.
template <class Handle, class Closer, class Empty = NullIsEmpty>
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
    explicit operator bool() const { return m_handle != Empty::Value(); }
    // Lends the handle; it stays this object's and must outlive the loan.
    BorrowedHandle<Handle, Empty> Borrow() const { return BorrowedHandle<Handle, Empty>(m_handle); }

    // Gives up ownership without closing.
    Handle Release() { return std::exchange(m_handle, Empty::Value()); }

    // For a call that hands back a new handle through a pointer: closes the
    // one held and lends the slot.
    Handle* Receive() {
        Reset();
        return &m_handle;
    }

    void Reset(Handle handle = Empty::Value()) {
        Handle old = std::exchange(m_handle, handle);
        if (old != Empty::Value()) Closer::Close(old);
    }

private:
    Handle m_handle = Empty::Value();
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
// Files, processes, threads, events and mappings.
struct KernelHandleCloser {
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};
// A folder listing of FindFirstFileW.
struct FindCloser {
    static void Close(HANDLE search) { ::FindClose(search); }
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

// The owned and the borrowed face of a GDI bitmap (CBitmap in bitmap.h is the
// owned face with the panel's names).
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectCloser>;
using BorrowedBitmap = BorrowedHandle<HBITMAP>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectCloser>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectCloser>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectCloser>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcCloser>;
using UniqueModule = UniqueHandle<HMODULE, ModuleCloser>;
// Processes, threads, events, mutexes and mappings: null when there is none.
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleCloser>;
// An open file (CreateFileW): INVALID_HANDLE_VALUE when there is none.
using UniqueFileHandle = UniqueHandle<HANDLE, KernelHandleCloser, InvalidIsEmpty>;
using UniqueFileSearch = UniqueHandle<HANDLE, FindCloser, InvalidIsEmpty>;
using UniqueMappedView = UniqueHandle<void*, MappedViewCloser>;
using UniqueHook = UniqueHandle<HHOOK, HookCloser>;
using UniqueWindow = UniqueHandle<HWND, WindowCloser>;
template <class T>
using UniqueLocal = UniqueHandle<T*, LocalBlockCloser>;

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
