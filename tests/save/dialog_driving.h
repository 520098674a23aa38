// Driving the system's file dialogs and their questions from a test, in this
// process or in the program under test.
#pragma once

#include <windows.h>

#include <string>

// The caption of the dialog the program's Save opens (the item dialog).
inline constexpr wchar_t kSaveDialogCaption[] = L"Save";

// A visible top-level window of the process with this class and caption, and,
// when an owner is given, owned by it; null if none shows within the time.
HWND WaitForOwnedWindow(DWORD processId, const wchar_t* className, const wchar_t* caption,
                        HWND owner, DWORD timeoutMs = 10000);
inline HWND WaitForWindow(DWORD processId, const wchar_t* className, const wchar_t* caption,
                          DWORD timeoutMs = 10000) {
    return WaitForOwnedWindow(processId, className, caption, nullptr, timeoutMs);
}

// A window of the process with this class owned by the owner, whatever its caption.
HWND WaitForWindowOwnedBy(DWORD processId, const wchar_t* className, HWND owner,
                          DWORD timeoutMs = 10000);

// The first descendant with this control id (and class, when given), depth first.
HWND FindControl(HWND root, int id, const wchar_t* className = nullptr);

// The edit that takes the file name: control `id` itself, or the edit inside it
// when it is a combo box.
HWND FileNameEdit(HWND dialog, int id);

std::wstring ClassName(HWND window);

// Sets a control's text across threads or processes.
void SetText(HWND control, const std::wstring& text);

// Posts a button press (IDOK, IDCANCEL, IDYES, ...) to a dialog.
void PressButton(HWND dialog, int id);

// Waits until the window is gone.
bool WaitForClose(HWND window, DWORD timeoutMs = 10000);

// Chooses an entry of a file dialog's type list as a user would.
void ChooseFileType(HWND dialog, int index);

// Types the name into a file dialog's name field.
void TypeFileName(HWND dialog, const std::wstring& path);

// Presses the program's Save on its panel and, in the dialog that opens,
// chooses the type entry, types the name and presses OK. False when the
// dialog did not open or close.
bool SaveThroughTheDialog(DWORD processId, HWND panel, int typeIndex, const std::wstring& path);

// Every descendant of a window, one per line: class, id, text. For messages.
std::wstring DescribeControls(HWND root);
