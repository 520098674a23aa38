// The top-level windows of another process, found by what a test knows of
// them: the process, the window class, the caption, whether it shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What a window must be to match; a null field matches any.
struct WindowMatch {
    const wchar_t* className = nullptr;  // exact class name, e.g. L"#32770"
    const wchar_t* caption = nullptr;    // exact window text
    bool visibleOnly = false;
};

// The process's top-level windows that match, in the system's z order.
std::vector<HWND> WindowsOfProcess(DWORD processId, const WindowMatch& match = {});

// The first of them, or null.
HWND FindWindowOfProcess(DWORD processId, const WindowMatch& match);

// Visible top-level windows of the process, boxes and dialogs included; not
// the frame's size label, which comes and goes by itself after every move.
std::vector<HWND> VisibleWindowsOf(DWORD processId);

// The top-level window of a process with this class and caption, or null.
HWND FindProcessWindow(DWORD processId, const wchar_t* className, const wchar_t* caption);

// Text of a window of another process; nothing when it does not answer in time.
std::wstring WindowText(HWND window);

std::wstring WindowClassName(HWND window);

// True when the window has the layered style (the frame while see-through).
bool IsLayered(HWND window);
