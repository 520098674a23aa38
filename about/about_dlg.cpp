#include "about/about_dlg.h"

#include "about/rules/version_line.h"
#include "about/version_text.h"
#include "framework/data_exchange.h"
#include "framework/box_slot.h"
#include "res/resource.h"

namespace {

// The About box while it is open: a request that arrives then runs inside its
// modal loop.
HWND g_shownBox = nullptr;

}  // namespace

// No entries: every message gets the base dialog's handling.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialogEx)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CDialogEx(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::ShowOrBringToFront() {
    if (g_shownBox != nullptr && ::IsWindow(g_shownBox)) {
        ::SetForegroundWindow(g_shownBox);
        return;
    }
    const BoxSlot slot;
    if (!slot.Taken()) return;
    CAboutDlg about;
    about.DoModal();
    g_shownBox = nullptr;
}

void CAboutDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_VERSION_LINE, m_versionLine);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    g_shownBox = m_hWnd;
    m_versionLine = VersionLine(GetVersionText());
    UpdateData(FALSE);
    return TRUE;
}
