#include "panel/operation_dlg.h"

#include <utility>

#include "capture/screen_grab.h"
#include "framework/data_exchange.h"
#include "framework/file_dialog.h"
#include "framework/handles.h"
#include "framework/save_bitmap.h"
#include "framework/system_error.h"
#include "panel/box_slot.h"
#include "panel/messages.h"
#include "panel/queued_grabs.h"
#include "panel/rules/button_tips.h"
#include "res/resource.h"

#ifndef WM_DWMCOMPOSITIONCHANGED
#define WM_DWMCOMPOSITIONCHANGED 0x031E
#endif

namespace {

// Lets the system repaint what the hidden windows covered before the grab.
constexpr DWORD kWaitAfterHidingMs = 200;

// How long Copy and capture to clipboard wait for a clipboard that another
// program holds open: such programs let go within moments.
constexpr DWORD kClipboardPatienceMs = 1000;

// The left button as the user sees it, whichever physical button that is.
bool IsPrimaryButtonDown() {
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

// Why a save failed, in the words the user should read: ours where the
// system has no error for it, else the system's own text.
std::wstring SaveFailureReason(const FileWriteResult& result) {
    if (result.step == FileWriteStep::kNoEncoder) return kNoFormatForExtensionReason;
    if (result.step == FileWriteStep::kImaging) return kImagingUnavailableReason;
    return SystemErrorTextOrCode(result.code, kUnknownErrorReason);
}

bool IsOwnWindowActive() {
    DWORD processId = 0;
    HWND foreground = ::GetForegroundWindow();
    if (foreground != nullptr) ::GetWindowThreadProcessId(foreground, &processId);
    return processId == ::GetCurrentProcessId();
}

void ShowAgainAs(HWND window, ShowAgain showing) {
    if (showing == ShowAgain::Stay) return;
    ::ShowWindow(window, showing == ShowAgain::Activating ? SW_SHOW : SW_SHOWNA);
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
ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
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
// image and the frame's mode stay as they are. The grabs queued behind this
// one were sent before it starts: its picture serves them too.
void COperationDlg::OnCaptureToClipboard() {
    if (Frame() == nullptr) return;
    TakeQueuedGrabsOff(m_hWnd);
    const HWND frame = FrameWindow();
    CBitmap grabbed;
    const WindowsBeforeGrab before = HideForGrab(frame);
    const bool made = GrabClientArea(frame, grabbed);
    const ClipboardHandover handover =
        made ? HandToClipboard(std::move(grabbed)) : ClipboardHandover::kFailed;
    ShowAfterGrab(frame, before);
    if (!made) {
        TellUnlessABoxIsOpen(kGrabFailedMessage);
    } else {
        TellIfNotHanded(handover);
    }
}

void COperationDlg::OnCapture() {
    if (m_holding) {
        TellUnlessABoxIsOpen(kAlreadyHoldingMessage);
        return;
    }
    PanelOwner* frame = Frame();
    if (frame == nullptr) return;
    const HWND frameWindow = FrameWindow();
    const WindowsBeforeGrab before = HideForGrab(frameWindow);
    // A failed grab holds nothing and leaves the frame see-through.
    const bool made = GrabClientArea(frameWindow, m_heldImage);
    if (made) {
        m_holding = 1;
        frame->SetImageMode(m_heldImage.Borrow());
    }
    ShowAfterGrab(frameWindow, before);
    if (!made) TellUnlessABoxIsOpen(kGrabFailedMessage);
}

// The held bitmap stays here until the next capture replaces it.
void COperationDlg::OnClear() {
    m_holding = 0;
    if (PanelOwner* frame = Frame()) frame->SetSeeThroughMode();
}

void COperationDlg::OnCopy() {
    if (!m_holding) {
        TellUnlessABoxIsOpen(kNothingToCopyMessage);
        return;
    }
    TellIfNotHanded(HandToClipboard(DuplicateBitmap(m_heldImage.GetSafeHandle())));
}

// The file's format follows the extension of the path the dialog returns. The
// held image is only lent to the writer and stays ours. A failed write leaves
// the file that was there as it was, and is told with the system's reason.
void COperationDlg::OnSave() {
    if (!m_holding) {
        TellUnlessABoxIsOpen(kNothingToSaveMessage);
        return;
    }
    std::wstring path;
    {
        const BoxSlot slot;
        if (!slot.Taken()) return;
        CFileDialog dialog(
            FALSE, L"bmp", L"無題", OFN_OVERWRITEPROMPT,
            L"BMP(*.bmp)|*.bmp|GIF(*.gif)|*.gif|JPG(*.jpg)|*.jpg|PNG(*.png)|*.png||");
        if (dialog.DoModal() != IDOK) return;
        path = dialog.GetPathName();
    }
    const FileWriteResult result = SaveBitmapToFile(m_heldImage.Borrow(), path.c_str());
    if (!result.Succeeded()) {
        const std::wstring text =
            std::wstring(kSaveFailedMessage) + path + L"\r\n\r\n" + SaveFailureReason(result);
        TellUnlessABoxIsOpen(text.c_str());
    }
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

LRESULT COperationDlg::OnDpiChanged(WPARAM, LPARAM lParam) {
    Default();
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (PanelOwner* frame = Frame()) frame->PlacePanel();
    return 0;
}

WindowsBeforeGrab COperationDlg::HideForGrab(HWND frame) {
    WindowsBeforeGrab before;
    before.frameVisible = ::IsWindowVisible(frame) != FALSE;
    before.panelVisible = ::IsWindowVisible(m_hWnd) != FALSE;
    before.ownWindowActive = IsOwnWindowActive();
    if (before.frameVisible) ::ShowWindow(frame, SW_HIDE);
    if (before.panelVisible) ::ShowWindow(m_hWnd, SW_HIDE);
    ::Sleep(kWaitAfterHidingMs);
    return before;
}

// The panel, shown last, is the active window afterwards when the program
// was active before; otherwise the foreground stays where the user has it.
void COperationDlg::ShowAfterGrab(HWND frame, const WindowsBeforeGrab& before) {
    const ShowingAfterGrab showing = ShowingAfterGrabFor(before);
    ShowAgainAs(frame, showing.frame);
    ShowAgainAs(m_hWnd, showing.panel);
}

// Puts the bitmap on the clipboard with this panel as owner. Once accepted it
// is the clipboard's and is let go; refused, it is deleted here. No bitmap,
// nothing is touched: the clipboard keeps what it had. A clipboard another
// program holds open is tried for a moment.
COperationDlg::ClipboardHandover COperationDlg::HandToClipboard(CBitmap bitmap) {
    if (bitmap.GetSafeHandle() == nullptr) return ClipboardHandover::kFailed;
    ClipboardSession clipboard(m_hWnd, kClipboardPatienceMs);
    if (!clipboard.IsOpen()) return ClipboardHandover::kBusy;
    ::EmptyClipboard();
    if (::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) == nullptr) {
        return ClipboardHandover::kFailed;
    }
    bitmap.Detach();
    return ClipboardHandover::kHanded;
}

void COperationDlg::TellIfNotHanded(ClipboardHandover handover) {
    if (handover == ClipboardHandover::kBusy) TellUnlessABoxIsOpen(kClipboardBusyMessage);
    if (handover == ClipboardHandover::kFailed) TellUnlessABoxIsOpen(kClipboardFailedMessage);
}

PanelOwner* COperationDlg::Frame() const {
    return dynamic_cast<PanelOwner*>(CWnd::FromHandle(FrameWindow()));
}
