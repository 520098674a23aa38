// The About box: the program's icon, name and version, and an OK button.
#pragma once

#include <string>

#include "framework/dialog_ex.h"

class CAboutDlg : public CDialogEx {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    std::wstring m_versionLine;  // "Tessarin " and the version, shown in control 1000
};
