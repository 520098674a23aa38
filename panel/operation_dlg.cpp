#include "panel/operation_dlg.h"

#include <utility>

#include "capture/picture_request_message.h"
#include "capture/screen_grab.h"
#include "framework/data_exchange.h"
#include "framework/file_dialog.h"
#include "framework/save_bitmap.h"
#include "framework/system_error.h"
#include "framework/box_slot.h"
#include "panel/clipboard_handover.h"
#include "panel/hidden_grab.h"
#include "panel/messages.h"
#include "panel/panel_recording.h"
#include "panel/picture_request_service.h"
#include "panel/queued_grabs.h"
#include "panel/rules/button_tips.h"
#include "res/resource.h"
#include "res/window_names.h"

#ifndef WM_DWMCOMPOSITIONCHANGED
#define WM_DWMCOMPOSITIONCHANGED 0x031E
#endif

namespace {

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
ON_MESSAGE(RecordingMessage(), OnRecordingMessage)
ON_MESSAGE(WM_TIMER, OnTimer)
ON_MESSAGE(PictureRequestMessage(), OnPictureRequest)
END_MESSAGE_MAP()

COperationDlg::COperationDlg(PanelOwner& owner)
    : CDialogEx(IDD_OPERATION, nullptr), m_owner(owner) {}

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

// Enter on a focused push button presses it, wherever the dialog manager
// sends it as IDOK.
void COperationDlg::OnOK() {
    HWND focus = ::GetFocus();
    const LRESULT code = ::IsChild(m_hWnd, focus) ? ::SendMessageW(focus, WM_GETDLGCODE, 0, 0) : 0;
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        ::SendMessageW(focus, BM_CLICK, 0, 0);
        return;
    }
    UpdateData(TRUE);
}

void COperationDlg::OnCancel() {}

// Grabs the screen under the frame straight onto the clipboard; the held
// image and the frame's mode stay as they are. The grabs queued behind this
// one were sent before it starts: its picture serves them too.
void COperationDlg::OnCaptureToClipboard() {
    TakeQueuedGrabsOff(m_hWnd);
    CBitmap grabbed;
    ClipboardHandover handover = ClipboardHandover::kFailed;
    const bool made = GrabWithWindowsHidden(
        FrameWindow(), grabbed, [&] { handover = HandToClipboard(m_hWnd, std::move(grabbed)); });
    if (!made) {
        TellUnlessABoxIsOpen(kGrabFailedMessage);
    } else {
        TellIfNotHanded(handover);
    }
}

void COperationDlg::OnCapture() {
    // During a recording, Capture ends it; the recorder writes what it has.
    if (m_recording.Running() && m_recording.AskToStop()) return;
    if (m_holding) {
        TellUnlessABoxIsOpen(kAlreadyHoldingMessage);
        return;
    }
    // A failed grab holds nothing and leaves the frame see-through.
    CBitmap grabbed;
    const bool made =
        GrabWithWindowsHidden(FrameWindow(), grabbed, [&] { Hold(std::move(grabbed)); });
    if (!made) TellUnlessABoxIsOpen(kGrabFailedMessage);
}

// A picture asked for by tessarin-grab: wParam is the caller's process id,
// lParam the request's number. Served in this queue, as the buttons are.
LRESULT COperationDlg::OnPictureRequest(WPARAM processId, LPARAM nonce) {
    ServePictureRequest(FrameWindow(), m_hWnd, static_cast<std::uint32_t>(processId),
                        static_cast<std::uint32_t>(nonce));
    return 0;
}

void COperationDlg::Hold(CBitmap image) {
    m_heldImage = std::move(image);
    m_owner.SetImageMode(m_heldImage.Borrow());
    m_holding = 1;
}

void COperationDlg::DropHeld() {
    m_holding = 0;
    m_owner.SetSeeThroughMode();
}

void COperationDlg::OnClear() {
    DropHeld();
}

void COperationDlg::OnCopy() {
    if (!m_holding) {
        TellUnlessABoxIsOpen(kNothingToCopyMessage);
        return;
    }
    TellIfNotHanded(HandToClipboard(m_hWnd, DuplicateBitmap(m_heldImage.GetSafeHandle())));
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
        ::SendMessageW(FrameWindow(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        if (!IsPrimaryButtonDown()) return;
    }
    Default();
}

void COperationDlg::OnRightPos() {
    UpdateData(TRUE);
    m_owner.PlacePanel();
}

LRESULT COperationDlg::OnDwmCompositionChanged(WPARAM, LPARAM) {
    return Default();
}

LRESULT COperationDlg::OnDpiChanged(WPARAM, LPARAM lParam) {
    Default();
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_owner.PlacePanel();
    return 0;
}
