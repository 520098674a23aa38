#include "panel/operation_dlg.h"

#include "framework/data_exchange.h"
#include "framework/file_dialog.h"
#include "framework/handles.h"
#include "framework/image.h"
#include "framework/message_box.h"
#include "panel/rules/button_tips.h"
#include "panel/messages.h"
#include "panel/screen_grab.h"
#include "res/resource.h"

#ifndef WM_DWMCOMPOSITIONCHANGED
#define WM_DWMCOMPOSITIONCHANGED 0x031E
#endif

namespace {

// Lets the system repaint what the hidden windows covered before the grab.
constexpr DWORD kWaitAfterHidingMs = 200;

// The left button as the user sees it, whichever physical button that is.
bool IsPrimaryButtonDown() {
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(COperationDlg, CDialogEx)

BEGIN_MESSAGE_MAP(COperationDlg, CDialogEx)
ON_BN_CLICKED(IDC_CAPTURE_TO_CLIPBOARD, OnCaptureToClipboard)
ON_BN_CLICKED(IDC_CAPTURE, OnCapture)
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_BN_CLICKED(IDC_COPY, OnCopy)
ON_BN_CLICKED(IDC_SAVE, OnSave)
ON_WM_NCLBUTTONDOWN()
ON_BN_CLICKED(IDC_RIGHT_POS, OnRightPos)
ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDwmCompositionChanged)
END_MESSAGE_MAP()

COperationDlg::COperationDlg(CWnd* parent) : CDialogEx(IDD_OPERATION, parent) {}

COperationDlg::~COperationDlg() = default;

void COperationDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Check(exchange, IDC_RIGHT_POS, m_rightSide);
}

BOOL COperationDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    // Tips show only while the panel is active (no TTS_ALWAYSTIP).
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    CMFCToolTipInfo tipLook;
    tipLook.m_bVislManagerTheme = true;
    m_toolTip.SetParams(&tipLook);
    for (const ButtonTip& tip : kButtonTips) {
        m_toolTip.AddTool(::GetDlgItem(m_hWnd, tip.controlId), tip.label);
    }
    return TRUE;
}

// The buttons are not subclassed for the tooltip: this relay is how it learns
// of the mouse over them.
BOOL COperationDlg::PreTranslateMessage(MSG* message) {
    switch (message->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            ::SendMessageW(m_toolTip.m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
            break;
        default:
            break;
    }
    return CDialogEx::PreTranslateMessage(message);
}

void COperationDlg::OnOK() {
    UpdateData(TRUE);
}

void COperationDlg::OnCancel() {}

// Grabs the screen under the frame straight onto the clipboard; the held
// image and the frame's mode stay as they are.
void COperationDlg::OnCaptureToClipboard() {
    if (Frame() == nullptr) return;
    const HWND frame = FrameWindow();
    CBitmap grabbed;
    HideForGrab(frame);
    GrabClientArea(frame, grabbed);
    HandToClipboard(grabbed);
    ShowAfterGrab(frame);
}

void COperationDlg::OnCapture() {
    if (m_holding) {
        AfxMessageBox(kAlreadyHoldingMessage, MB_OK, 0);
        return;
    }
    PanelOwner* frame = Frame();
    if (frame == nullptr) return;
    const HWND frameWindow = FrameWindow();
    HideForGrab(frameWindow);
    GrabClientArea(frameWindow, m_heldImage);
    m_holding = 1;
    frame->SetImageMode(m_heldImage.GetSafeHandle());
    ShowAfterGrab(frameWindow);
}

// The held bitmap stays here until the next capture replaces it.
void COperationDlg::OnClear() {
    m_holding = 0;
    if (PanelOwner* frame = Frame()) frame->SetSeeThroughMode();
}

void COperationDlg::OnCopy() {
    if (!m_holding) {
        AfxMessageBox(kNothingToCopyMessage, MB_OK, 0);
        return;
    }
    CBitmap copy = DuplicateBitmap(m_heldImage.GetSafeHandle());
    HandToClipboard(copy);
}

// The file's format follows the extension of the path the dialog returns. The
// held image is only lent to the writer and stays ours.
void COperationDlg::OnSave() {
    if (!m_holding) {
        AfxMessageBox(kNothingToSaveMessage, MB_OK, 0);
        return;
    }
    CFileDialog dialog(FALSE, L"bmp", L"無題", OFN_OVERWRITEPROMPT,
                       L"BMP(*.bmp)|*.bmp|GIF(*.gif)|*.gif|JPG(*.jpg)|*.jpg|PNG(*.png)|*.png||");
    if (dialog.DoModal() != IDOK) return;
    CImage image;
    image.Attach(BorrowedBitmap(m_heldImage.GetSafeHandle()));
    image.Save(dialog.GetPathName().c_str());
    image.Detach();
}

// Dragging the panel by its caption moves the frame; the frame's moves re-dock
// the panel. A press is handed on only while the button is still down: a move
// loop started after the release would wait for a release that never comes
// (the window would then follow the mouse).
void COperationDlg::OnNcLButtonDown(UINT hitTest, POINT) {
    if (hitTest == HTCAPTION) {
        if (!IsPrimaryButtonDown()) return;
        if (Frame() != nullptr) ::SendMessageW(FrameWindow(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        if (!IsPrimaryButtonDown()) return;
    }
    Default();
}

void COperationDlg::OnRightPos() {
    UpdateData(TRUE);
    if (PanelOwner* frame = Frame()) frame->PlacePanel();
}

LRESULT COperationDlg::OnDwmCompositionChanged(WPARAM, LPARAM) {
    return Default();
}

void COperationDlg::HideForGrab(HWND frame) {
    ::ShowWindow(frame, SW_HIDE);
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::Sleep(kWaitAfterHidingMs);
}

// Shown last, the panel ends up the active window.
void COperationDlg::ShowAfterGrab(HWND frame) {
    ::ShowWindow(frame, SW_SHOW);
    ::ShowWindow(m_hWnd, SW_SHOW);
}

// Puts the bitmap on the clipboard with this panel as owner. Once accepted it
// is the clipboard's and is let go; refused, it stays in the object and is
// deleted with it.
void COperationDlg::HandToClipboard(CBitmap& bitmap) {
    ClipboardSession clipboard(m_hWnd);
    if (!clipboard.IsOpen()) return;
    ::EmptyClipboard();
    if (::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) != nullptr) bitmap.Detach();
}

PanelOwner* COperationDlg::Frame() const {
    return dynamic_cast<PanelOwner*>(CWnd::FromHandle(FrameWindow()));
}
