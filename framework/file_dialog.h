// The system's dialog for choosing a file to open or to save: the common item
// dialog where the system has one (Windows Vista and later), else the
// Explorer-style dialog of GetOpenFileNameW / GetSaveFileNameW.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "framework/wnd.h"

struct IFileDialog;

class CFileDialog {
public:
    // filter: "label|pattern|...||"; the first type is selected at the start.
    // Flags are OFN_* options. Without a parent the dialog is owned as the
    // framework's other modal boxes are.
    explicit CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension = nullptr,
                         const wchar_t* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const wchar_t* filter = nullptr, CWnd* parent = nullptr,
                         BOOL vistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK once the user has confirmed a file (and, with OFN_OVERWRITEPROMPT,
    // overwriting it), IDCANCEL otherwise.
    INT_PTR DoModal();

    // The full path chosen, after IDOK.
    const std::wstring& GetPathName() const { return m_pathName; }

    // FALSE asks for the Explorer-style dialog even where the common item
    // dialog exists.
    BOOL m_bVistaStyle;

private:
    // IDOK or IDCANCEL, or -1 when the system has no common item dialog.
    INT_PTR RunItemDialog(HWND owner);
    INT_PTR ShowItemDialog(IFileDialog& dialog, HWND owner);
    INT_PTR RunClassicDialog(HWND owner);

    bool m_open;
    std::wstring m_defaultExtension;
    std::wstring m_fileName;
    DWORD m_flags;
    std::wstring m_filter;
    CWnd* m_parent;
    std::wstring m_pathName;
};
