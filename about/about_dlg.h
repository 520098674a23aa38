// The About box: the program's icon, name and version, and an OK button.
#pragma once

#include <string>

#include "framework/dialog_ex.h"

class CAboutDlg : public CDialogEx {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

    // Opens the box, unless one of the program's boxes is open: an About box
    // already open is brought to the front instead, any other is left as it is.
    static void ShowOrBringToFront();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    std::wstring m_versionLine;  // "Tessarin " and the version, shown in control 1000
};
