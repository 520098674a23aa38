// Move-only owners and scoped borrows of Win32 handles, so that no path through
// the program can leak a DC, a GDI object, an open clipboard or a local block.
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

using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectCloser>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectCloser>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectCloser>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectCloser>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcCloser>;
using UniqueModule = UniqueHandle<HMODULE, ModuleCloser>;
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
