#include "about/about_dlg.h"

#include "about/rules/version_line.h"
#include "about/version_text.h"
#include "framework/data_exchange.h"
#include "res/resource.h"

// No entries: every message gets the base dialog's handling.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CDialogEx(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_VERSION_LINE, m_versionLine);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_versionLine = VersionLine(GetVersionText());
    UpdateData(FALSE);
    return TRUE;
}
