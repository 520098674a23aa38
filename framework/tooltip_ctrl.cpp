/*
 * Draws the system tooltip control itself, while the control still decides when a tip shows. At
 * each showing, reflected to OnShowTip as TTN_SHOW, the code takes the look in effect, measures
 * the tool's label and the description at the owner's DPI into a layout, and sizes, places and
 * shapes the window under the pointer. WM_PAINT and WM_PRINTCLIENT then paint from that stored
 * layout through DrawTip, and the balloon style hands layout, painting and erasing back to the
 * control. The fonts are remade only when the owner's DPI differs from the one they were made for.
 */
#include "framework/tooltip_ctrl.h"

#include "framework/display_metrics.h"
#include "framework/visual_manager.h"

namespace tl = tooltip_layout;

namespace {

// Longest tool text the control keeps (its INFOTIPSIZE).
constexpr int kToolTextCapacity = 1024;

// Tool records of the size that every comctl32 since 4.70 understands.
TTTOOLINFOW EmptyToolInfo() {
    TTTOOLINFOW info{};
    // TTTOOLINFOW_V2_SIZE leaves out the later fields, so older comctl32 still accepts the record.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    return info;
}

// The standard arrow fills about the upper two thirds of its cursor cell; a
// tip below the pointer starts there.
int PointerHeight() {
    // With a 32-pixel cursor cell this is 21 pixels below the hot spot.
    return ::GetSystemMetrics(SM_CYCURSOR) * 2 / 3;
}

// Layout rectangles are relative to the client's top-left corner; this moves them by the origin.
RECT ToRect(const tl::Rect& r, const RECT& origin) {
    return RECT{origin.left + r.left, origin.top + r.top, origin.left + r.right,
                origin.top + r.bottom};
}

bool IsEmpty(const tl::Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The window's shape: exactly the rectangle, its corners cut by a 4 x 4
// ellipse (at 96 DPI) when rounded.
UniqueRegion OutlineRegion(const RECT& area, bool rounded, int dpi) {
    UniqueRegion box(::CreateRectRgn(area.left, area.top, area.right, area.bottom));
    if (!rounded || !box) return box;
    // The rounded region leaves out its right and bottom edges: one more
    // pixel each way, then trimmed to the rectangle.
    const int corner = tl::CornerDiameter(dpi);
    UniqueRegion shape(
        ::CreateRoundRectRgn(area.left, area.top, area.right + 1, area.bottom + 1, corner, corner));
    if (shape) ::CombineRgn(shape.Get(), shape.Get(), box.Get(), RGN_AND);
    return shape;
}

// DT_CALCRECT only measures: DrawTextW grows bounds to fit the text, wrapping at wrapWidth with
// DT_WORDBREAK, while with DT_SINGLELINE the zero width simply grows to the line.
tl::Size Measure(HDC dc, const std::wstring& text, HFONT font, UINT format, int wrapWidth) {
    RECT bounds{0, 0, wrapWidth, 0};
    SelectGuard selected(dc, font);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
                format | DT_CALCRECT | DT_NOPREFIX);
    return tl::Size{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void DrawTextIn(HDC dc, const std::wstring& text, HFONT font, RECT where, UINT format) {
    SelectGuard selected(dc, font);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &where, format | DT_NOPREFIX);
}

// DC_BRUSH takes the colour just set, so no brush is created or freed.
void FillWithColour(HDC dc, const RECT& area, COLORREF colour) {
    ::SetDCBrushColor(dc, colour);
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

}  // namespace

IMPLEMENT_DYNAMIC(CMFCToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMFCToolTipCtrl, CWnd)
ON_NOTIFY_REFLECT(TTN_SHOW, OnShowTip)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CMFCToolTipCtrl::~CMFCToolTipCtrl() = default;

BOOL CMFCToolTipCtrl::Create(CWnd* parent, DWORD style) {
    HWND window = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                    parent != nullptr ? parent->m_hWnd : nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) return FALSE;
    // The control gives itself a border; the outline is painted here instead.
    ::SetWindowLongPtrW(window, GWL_STYLE, ::GetWindowLongPtrW(window, GWL_STYLE) & ~WS_BORDER);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    BindToWindow(window);
    // The DPI is taken from the parent here and again at each showing, and the fonts are made for
    // it before any tip is measured.
    m_dpi = WindowDpi(parent != nullptr ? parent->m_hWnd : nullptr);
    MakeFonts(m_dpi);
    return TRUE;
}

void CMFCToolTipCtrl::Activate(BOOL activate) {
    ::SendMessageW(m_hWnd, TTM_ACTIVATE, activate, 0);
}

// TTF_IDISHWND makes uId the tool's window handle, and hwnd is set to the tool's parent as the
// window that holds the tool.
BOOL CMFCToolTipCtrl::AddTool(HWND tool, const wchar_t* text) {
    TTTOOLINFOW info = EmptyToolInfo();
    info.uFlags = TTF_IDISHWND;
    info.hwnd = ::GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<wchar_t*>(text);
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CMFCToolTipCtrl::SetParams(const CMFCToolTipInfo* params) {
    // Copied, so the caller's record may go away; it takes effect only when TakeLook runs at the
    // next showing.
    m_Params = params != nullptr ? *params : CMFCToolTipInfo{};
}

void CMFCToolTipCtrl::SetDescription(const std::wstring& description) {
    m_strDescription = tl::ExpandTabs(description);
}

SIZE CMFCToolTipCtrl::GetIconSize() {
    // Reserves no icon area, so LayOut places no icon unless a derived class returns a size.
    return SIZE{0, 0};
}

BOOL CMFCToolTipCtrl::OnDrawIcon(HDC, RECT) {
    return FALSE;
}

void CMFCToolTipCtrl::OnShowTip(NMHDR* header, LRESULT* result) {
    TakeLook();
    // Returning FALSE lets the control size and place the balloon itself; the TRUE below tells it
    // the window is already positioned.
    if (m_inEffect.m_bBalloonTooltip) {
        // The control lays out and paints balloons itself.
        *result = FALSE;
        return;
    }
    // idFrom carries the tool's id, which is the window handle for tools added by AddTool.
    LayOutTip(header->idFrom);
    PlaceAtPointer();
    *result = TRUE;  // keep this size and place
}

void CMFCToolTipCtrl::TakeLook() {
    // Each showing starts from the settings as set, so the visual manager's values never leak into
    // m_Params.
    m_inEffect = m_Params;
    if (m_Params.m_bVislManagerTheme) {
        CMFCVisualManager::GetInstance()->GetToolTipInfo(m_inEffect);
        // Set again after the visual manager fills the record, so the flag stays on whatever that
        // call writes.
        m_inEffect.m_bVislManagerTheme = true;
    }
    SetBalloonStyle(m_inEffect.m_bBalloonTooltip);
}

void CMFCToolTipCtrl::LayOutTip(UINT_PTR toolId) {
    // The owner may have moved to a monitor of another DPI since the last tip.
    m_dpi = WindowDpi(::GetParent(m_hWnd));
    if (m_dpi != m_fontDpi) MakeFonts(m_dpi);

    // Read back from the control, since the control holds the tool's text.
    m_label = ToolText(toolId);
    tl::Content content;
    content.dpi = m_dpi;
    content.roundedCorners = m_inEffect.m_bRoundedCorners;
    content.separator = m_inEffect.m_bDrawSeparator;
    // The icon size is asked for only when icons are drawn.
    if (m_inEffect.m_bDrawIcon) {
        const SIZE icon = GetIconSize();
        content.icon = {icon.cx, icon.cy};
    }
    {
        // The window DC is scoped so it is released before laying out, and each Measure selects
        // its font only for that call.
        WindowDc dc(m_hWnd);
        content.label = Measure(dc.Get(), m_label, LabelFont(), DT_SINGLELINE, 0);
        if (HasDescription()) {
            // The description wraps at m_nMaxDescrWidth; the label stays on one line.
            content.description = Measure(dc.Get(), m_strDescription, m_normalFont.Get(),
                                          DT_WORDBREAK, m_inEffect.m_nMaxDescrWidth);
        }
    }
    m_layout = tl::LayOut(content);
}

void CMFCToolTipCtrl::PlaceAtPointer() {
    POINT pointer{};
    ::GetCursorPos(&pointer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // The tip goes below the pointer, or above it near the bottom of the work area, and is pushed
    // inside the work area of the monitor nearest the pointer.
    const tl::Point place = tl::PlaceTip({pointer.x, pointer.y}, PointerHeight(), m_layout.window,
                                         {work.left, work.top, work.right, work.bottom});
    ::SetWindowPos(m_hWnd, nullptr, place.x, place.y, m_layout.window.cx, m_layout.window.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);

    // The region is in window coordinates, so its rectangle starts at 0, 0.
    UniqueRegion outline(OutlineRegion(RECT{0, 0, m_layout.window.cx, m_layout.window.cy},
                                       m_inEffect.m_bRoundedCorners, m_dpi));
    // The system owns a region it accepted.
    if (outline && ::SetWindowRgn(m_hWnd, outline.Get(), TRUE)) outline.Release();
}

// Paints, in this order, the fill, the border along the outline, the icon, the label, the
// separator and the description, all clipped to the outline.
void CMFCToolTipCtrl::DrawTip(HDC dc, const RECT& client) {
    const tl::Colours colours =
        tl::ResolveColours(m_inEffect, ::GetSysColor(COLOR_INFOBK), ::GetSysColor(COLOR_INFOTEXT));
    SavedDcState saved(dc);
    UniqueRegion outline(OutlineRegion(client, m_inEffect.m_bRoundedCorners, m_dpi));
    // Clip regions are in device units: move ours to where the client lies.
    POINT origin{0, 0};
    ::GetViewportOrgEx(dc, &origin);
    ::OffsetRgn(outline.Get(), origin.x, origin.y);
    ::ExtSelectClipRgn(dc, outline.Get(), RGN_AND);
    ::OffsetRgn(outline.Get(), -origin.x, -origin.y);

    // The region has been moved back, so FrameRgn, which works in logical units, frames the
    // client. The fill stops one pixel inside each edge, where that frame lies.
    RECT inside = client;
    ::InflateRect(&inside, -1, -1);
    FillBackground(dc, inside, colours);
    {
        UniqueBrush border(::CreateSolidBrush(colours.border));
        ::FrameRgn(dc, outline.Get(), border.Get(), 1, 1);
    }

    // OnDrawIcon runs only when icons are drawn and the layout kept a non-empty icon area.
    if (m_inEffect.m_bDrawIcon && !IsEmpty(m_layout.icon)) {
        OnDrawIcon(dc, ToRect(m_layout.icon, client));
    }

    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colours.text);
    DrawTextIn(dc, m_label, LabelFont(), ToRect(m_layout.label, client), DT_SINGLELINE);
    // A negative separatorY means the layout has no separator; otherwise the separator is a
    // one-pixel line from the label's left edge to the right margin.
    if (m_layout.separatorY >= 0) {
        const int right =
            (client.right - client.left) - tl::Margins(m_inEffect.m_bRoundedCorners, m_dpi).cx;
        FillWithColour(
            dc,
            ToRect({m_layout.label.left, m_layout.separatorY, right, m_layout.separatorY + 1},
                   client),
            colours.border);
    }
    if (HasDescription() && !IsEmpty(m_layout.description)) {
        DrawTextIn(dc, m_strDescription, m_normalFont.Get(), ToRect(m_layout.description, client),
                   DT_WORDBREAK);
    }
}

void CMFCToolTipCtrl::OnPaint() {
    if (m_inEffect.m_bBalloonTooltip) {
        Default();
        return;
    }
    PaintDc paint(m_hWnd);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    DrawTip(paint.Get(), client);
}

// The fill is part of the painting; erasing first would only flicker.
BOOL CMFCToolTipCtrl::OnEraseBkgnd(HDC) {
    if (m_inEffect.m_bBalloonTooltip) return static_cast<BOOL>(Default());
    // Returning TRUE reports the background as erased, so nothing is filled before OnPaint paints.
    return TRUE;
}

// Asked for by fading animations, which show a picture of the window.
LRESULT CMFCToolTipCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
    if (m_inEffect.m_bBalloonTooltip) return Default();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    DrawTip(reinterpret_cast<HDC>(wParam), client);
    return 0;
}

std::wstring CMFCToolTipCtrl::ToolText(UINT_PTR toolId) const {
    // Tools are found by enumeration, comparing each uId with the id from the notification, with a
    // fresh buffer for each index.
    const int count = static_cast<int>(::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        wchar_t text[kToolTextCapacity] = {};
        TTTOOLINFOW info = EmptyToolInfo();
        info.lpszText = text;
        if (::SendMessageW(m_hWnd, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&info)) &&
            info.uId == toolId) {
            // A text given by callback or resource id is not ours to show.
            return info.lpszText == text ? std::wstring(text) : std::wstring();
        }
    }
    // When no tool has that id, the label is empty.
    return std::wstring();
}

bool CMFCToolTipCtrl::HasDescription() const {
    return m_inEffect.m_bDrawDescription && !m_strDescription.empty();
}

HFONT CMFCToolTipCtrl::LabelFont() const {
    // The bold font is used only when a description follows the label.
    return m_inEffect.m_bBoldLabel && HasDescription() ? m_boldFont.Get() : m_normalFont.Get();
}

// The control's own font for the description, its bold variant for the
// label. The control's font is made for the system's DPI.
void CMFCToolTipCtrl::MakeFonts(int dpi) {
    LOGFONTW font{};
    auto* controlFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    if (controlFont == nullptr || ::GetObjectW(controlFont, sizeof font, &font) == 0) {
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    }
    const int systemDpi = SystemDpi();
    // The control's font fits the system DPI, so its height is scaled to the wanted DPI: an
    // lfHeight of -12 at 96 becomes -18 at 144.
    if (dpi != systemDpi) font.lfHeight = ::MulDiv(font.lfHeight, dpi, systemDpi);
    m_fontDpi = dpi;
    m_normalFont.Reset(::CreateFontIndirectW(&font));
    font.lfWeight = FW_BOLD;
    m_boldFont.Reset(::CreateFontIndirectW(&font));
}

void CMFCToolTipCtrl::SetBalloonStyle(bool balloon) {
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    const LONG_PTR wanted = balloon ? (style | TTS_BALLOON) : (style & ~TTS_BALLOON);
    if (wanted != style) ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, wanted);
    // A region set by PlaceAtPointer would clip the balloon the control draws, so it is removed.
    if (balloon) ::SetWindowRgn(m_hWnd, nullptr, TRUE);
}

void CMFCToolTipCtrl::FillBackground(HDC dc, const RECT& inside, const tl::Colours& colours) const {
    // The angle picks one of four directions, and the fill is drawn as one-pixel bands across that
    // direction.
    const tl::GradientDirection direction = tl::DirectionOfAngle(m_inEffect.m_nGradientAngle);
    const bool vertical = direction == tl::GradientDirection::TopToBottom ||
                          direction == tl::GradientDirection::BottomToTop;
    const bool reversed = direction == tl::GradientDirection::BottomToTop ||
                          direction == tl::GradientDirection::RightToLeft;
    const int steps = vertical ? inside.bottom - inside.top : inside.right - inside.left;
    for (int step = 0; step < steps; ++step) {
        // Reversing the index makes the end colour come first: with 100 rows, step 0 takes index
        // 99.
        const COLORREF colour = tl::GradientStep(colours.fillStart, colours.fillEnd,
                                                 reversed ? steps - 1 - step : step, steps);
        const RECT band =
            vertical ? RECT{inside.left, inside.top + step, inside.right, inside.top + step + 1}
                     : RECT{inside.left + step, inside.top, inside.left + step + 1, inside.bottom};
        FillWithColour(dc, band, colour);
    }
}
