// Moves values between dialog controls and the members they show.
#pragma once

#include <windows.h>

#include <string>

class CDataExchange {
public:
    CDataExchange(HWND dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_dialog(dialog) {}

    // The control's window; null when the dialog has no such control.
    HWND PrepareCtrl(int controlId) const { return ::GetDlgItem(m_dialog, controlId); }

    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls

private:
    HWND m_dialog;  // the window whose controls are exchanged
};

// A check box's state (0 unchecked, 1 checked, 2 indeterminate) and an int.
void DDX_Check(CDataExchange* exchange, int controlId, int& value);
// A control's text and a string.
void DDX_Text(CDataExchange* exchange, int controlId, std::wstring& value);
