#include "frame/tessarin_dlg.h"

#include "about/about_command.h"
#include "about/about_dlg.h"
#include "about/about_menu.h"
#include "frame/frame_keys.h"
#include "frame/monitor_areas.h"
#include "frame/rules/icon_position.h"
#include "frame/rules/key_colour.h"
#include "frame/rules/placement.h"
#include "framework/display_metrics.h"
#include "framework/dwm.h"
#include "res/resource.h"

namespace {

constexpr COLORREF kImageModeBackground = RGB(255, 255, 255);

// The Size item of the system menu while an image is held: under another
// command id, so the system, which enables SC_SIZE by the window's style
// whenever the menu opens (Wine), leaves it greyed.
constexpr UINT kHeldSizeItem = 0x0F10;
constexpr int kMenuTextCapacity = 128;

// The size the window has, or has when restored while it is minimised.
SIZE ShownSize(HWND window) {
    RECT shown{};
    if (::IsIconic(window)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        ::GetWindowPlacement(window, &placement);
        shown = placement.rcNormalPosition;
    } else {
        ::GetWindowRect(window, &shown);
    }
    return {shown.right - shown.left, shown.bottom - shown.top};
}

// Where the window goes when restored, on the screen: the placement counts
// in work-area coordinates.
POINT NormalPlace(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ::GetWindowPlacement(window, &placement);
    POINT place{placement.rcNormalPosition.left, placement.rcNormalPosition.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0 &&
        ::GetMonitorInfoW(::MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST),
                          &monitor)) {
        place.x += monitor.rcWork.left - monitor.rcMonitor.left;
        place.y += monitor.rcWork.top - monitor.rcMonitor.top;
    }
    return place;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTessarinDlg, CDialogEx)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_MOVE()
ON_WM_SIZE()
ON_MESSAGE(WM_SHOWWINDOW, OnShowWindow)
ON_WM_NCHITTEST()
ON_MESSAGE(WM_SIZING, OnSizing)
ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
END_MESSAGE_MAP()

CTessarinDlg::CTessarinDlg()
    : CDialogEx(IDD_TESSARIN_DIALOG),
      m_operationDlg(*this),
      m_hIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_keyColour(KeyColourForDepth(ScreenBitsPerPixel())) {}

CTessarinDlg::~CTessarinDlg() = default;

BOOL CTessarinDlg::DestroyWindow() {
    m_operationDlg.DestroyWindow();
    m_sizeLabel.DestroyWindow();
    return CDialogEx::DestroyWindow();
}

BOOL CTessarinDlg::PreTranslateMessage(MSG* message) {
    if (MoveOrSizeByKey(m_hWnd, *message, m_operationDlg.IsHolding())) return TRUE;
    return CDialogEx::PreTranslateMessage(message);
}

BOOL CTessarinDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    AppendAboutItem(m_hWnd, ::GetModuleHandleW(nullptr));

    ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    // Docked by the frame's first move, when the framework centres it.
    m_operationDlg.Create(IDD_OPERATION, this);
    // The focused button shows its focus from the start, not only after a Tab.
    ::SendMessageW(m_operationDlg.m_hWnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS),
                   0);
    ::ShowWindow(m_operationDlg.m_hWnd, SW_SHOW);
    m_sizeLabel.Create(m_hWnd);

    // The template makes the window layered already.
    SetKeyColourTransparent();
    SetBackgroundColor(m_keyColour, TRUE);
    return TRUE;
}

void CTessarinDlg::SetSeeThroughMode() {
    SetBackgroundImage(UniqueBitmap(), BACKGR_TILE, TRUE);
    SetLayered(true);
    SetKeyColourTransparent();
    SetBackgroundColor(m_keyColour, TRUE);
    EnableSizeItem(!KeptSize());
}

void CTessarinDlg::SetImageMode(BorrowedBitmap image) {
    m_heldShape = HeldShape{ShownSize(m_hWnd), ::IsZoomed(m_hWnd) != FALSE};
    SetLayered(false);
    // A window that stops being layered while hidden keeps its colour-key
    // shape on some systems (Wine); dropping the window region restores
    // normal painting and changes nothing elsewhere.
    ::SetWindowRgn(m_hWnd, nullptr, TRUE);
    SetBackgroundColor(kImageModeBackground, TRUE);
    SetBackgroundImage(image, BACKGR_TOPLEFT, TRUE);
    EnableSizeItem(false);
}

void CTessarinDlg::OnSysCommand(UINT id, LPARAM) {
    if (IsAboutCommand(id)) {
        CAboutDlg::ShowOrBringToFront();
        return;
    }
    // Maximising a frame that keeps its size would only mark it maximised at
    // that size; out of minimised (the taskbar's menu) it comes back as it was.
    if ((id & 0xFFF0) == SC_MAXIMIZE && KeptSize()) {
        if (::IsIconic(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);
        return;
    }
    Default();
}

void CTessarinDlg::OnPaint() {
    if (!::IsIconic(m_hWnd)) {
        Default();
        return;
    }
    PaintDc paint(m_hWnd);
    ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const IconOrigin at =
        CentredIconOrigin(client.right - client.left, client.bottom - client.top,
                          ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    ::DrawIcon(paint.Get(), at.x, at.y, m_hIcon);
}

HCURSOR CTessarinDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CTessarinDlg::OnMove(int, int) {
    Default();
    FollowChange();
}

void CTessarinDlg::OnSize(UINT, int, int) {
    Default();
    FollowChange();
}

void CTessarinDlg::FollowChange() {
    if (!::IsWindow(m_hWnd)) return;
    if (::IsWindow(m_operationDlg.m_hWnd)) PlacePanel();
    // Neither while hidden (the first placing, a grab), as an icon, nor while
    // a recording runs, so that it can never reach a recorded frame.
    if (::IsWindowVisible(m_hWnd) && !::IsIconic(m_hWnd) && !m_recordingSize) {
        m_sizeLabel.ShowFor(m_hWnd);
    } else {
        m_sizeLabel.Hide();
    }
}

LRESULT CTessarinDlg::OnShowWindow(WPARAM shown, LPARAM) {
    const LRESULT result = Default();
    if (!shown) m_sizeLabel.Hide();
    return result;
}

void CTessarinDlg::PlacePanel() {
    const RECT panelVisible = VisibleBounds(m_operationDlg.m_hWnd);
    RECT panelWindow{};
    ::GetWindowRect(m_operationDlg.m_hWnd, &panelWindow);
    const PanelSurroundings around{ToScreenRect(VisibleBounds(m_hWnd)), ClientOnScreen(m_hWnd),
                                   MonitorWorkAreas(), WorkAreaOf(m_hWnd)};
    const PanelMove move =
        ReachablePanelMove(around, ToScreenRect(panelVisible), ToScreenRect(panelWindow),
                           m_operationDlg.DocksOnRightSide());
    ::MoveWindow(m_operationDlg.m_hWnd, move.x, move.y, move.width, move.height, TRUE);
}

// While an image is held the borders refuse resizing; the caption still moves.
LRESULT CTessarinDlg::OnNcHitTest(POINT) {
    const LRESULT hit = Default();
    if (KeptSize() && hit >= HTLEFT && hit <= HTBOTTOMRIGHT) return HTBORDER;
    return hit;
}

LRESULT CTessarinDlg::OnSizing(WPARAM, LPARAM rect) {
    Default();
    if (!KeptSize()) return TRUE;
    ::GetWindowRect(m_hWnd, reinterpret_cast<RECT*>(rect));
    return TRUE;
}

LRESULT CTessarinDlg::OnWindowPosChanging(WPARAM, LPARAM position) {
    const LRESULT result = Default();
    auto* change = reinterpret_cast<WINDOWPOS*>(position);
    // A frame being minimised is already iconic here; one being restored is
    // not, and comes back at its held size.
    const std::optional<SIZE> kept = KeptSize();
    if (!kept || (change->flags & SWP_NOSIZE) != 0 || ::IsIconic(m_hWnd)) return result;
    change->cx = kept->cx;
    change->cy = kept->cy;
    // Maximised from outside (ShowWindow, snapping): refused whole, state and
    // place too, or the frame would stay marked maximised and unsizable after
    // Clear. Out of minimised it goes back to its own place, not the icon's;
    // the place is read while the window is still marked maximised.
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    const bool keptMaximised = m_operationDlg.IsHolding() && m_heldShape.maximised;
    if (!keptMaximised && (style & WS_MAXIMIZE) != 0) {
        const POINT place = NormalPlace(m_hWnd);
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style & ~LONG_PTR{WS_MAXIMIZE});
        change->x = place.x;
        change->y = place.y;
        change->flags &= ~UINT{SWP_NOMOVE};
    }
    return result;
}

// Only the see-through mode paints the key; the image mode is not layered.
LRESULT CTessarinDlg::OnDisplayChange(WPARAM bitsPerPixel, LPARAM) {
    Default();
    const COLORREF key = KeyColourForDepth(static_cast<int>(bitsPerPixel));
    if (key == m_keyColour) return 0;
    m_keyColour = key;
    if ((::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0) {
        SetKeyColourTransparent();
        SetBackgroundColor(m_keyColour, TRUE);
    }
    return 0;
}

void CTessarinDlg::KeepSizeForRecording(bool keep) {
    if (keep) {
        m_recordingSize = ShownSize(m_hWnd);
        m_sizeLabel.Hide();
    } else {
        m_recordingSize.reset();
    }
    EnableSizeItem(!KeptSize());
}

std::optional<SIZE> CTessarinDlg::KeptSize() const {
    if (m_operationDlg.IsHolding()) return m_heldShape.size;
    return m_recordingSize;
}

void CTessarinDlg::EnableSizeItem(bool enable) {
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    const UINT from = enable ? kHeldSizeItem : SC_SIZE;
    const UINT to = enable ? SC_SIZE : kHeldSizeItem;
    wchar_t text[kMenuTextCapacity] = {};
    if (menu == nullptr ||
        ::GetMenuStringW(menu, from, text, kMenuTextCapacity, MF_BYCOMMAND) <= 0) {
        return;  // already as wanted
    }
    ::ModifyMenuW(menu, from, MF_BYCOMMAND | MF_STRING | (enable ? MF_ENABLED : MF_GRAYED), to,
                  text);
}

// Writes the extended style only when the bit really changes.
void CTessarinDlg::SetLayered(bool layered) {
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    const LONG_PTR wanted = layered ? (style | WS_EX_LAYERED) : (style & ~LONG_PTR{WS_EX_LAYERED});
    if (wanted != style) ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, wanted);
}

void CTessarinDlg::SetKeyColourTransparent() {
    ::SetLayeredWindowAttributes(m_hWnd, m_keyColour, 0, LWA_COLORKEY);
}
