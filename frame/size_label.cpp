/*
 * Runs the size label as a popup. Create registers the class once and makes the hidden window.
 * ShowFor must follow Create; both ShowFor and Hide do nothing without a window. ShowFor rebuilds
 * the font only when the frame's DPI changes, then measures the text and asks the placement rules
 * for a spot. It then shows the label there and restarts the hide timer. OnPaint draws the stored
 * window text, so ShowFor writes the text before invalidating.
 */
#include "frame/size_label.h"

#include <string>

#include "frame/monitor_areas.h"
#include "frame/rules/size_label.h"
#include "frame/size_label_class.h"
#include "framework/display_metrics.h"
#include "framework/rules/dpi_scale.h"

namespace {

// SetTimer with the same id replaces the running timer, so the label hides a second after the last
// ShowFor.
constexpr UINT_PTR kHideTimer = 1;
constexpr UINT kShownForMs = 1000;
// Lengths at 96 DPI.
constexpr int kFontHeight = 13;
constexpr int kPadding = 4;
constexpr wchar_t kFontFace[] = L"Tahoma";
// The longest label text is 52 characters: four numbers of at most 11 characters plus 8 characters
// of separators, which fits in this buffer.
constexpr int kTextCapacity = 64;

// The static local runs the registration once per process; a failed registration leaves atom at 0,
// so every later Create returns early.
bool RegisterLabelClass() {
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kSizeLabelClass;
        return ::RegisterClassExW(&windowClass);
    }();
    return atom != 0;
}

SIZE TextSize(HFONT font, const std::wstring& text) {
    // Measurement uses the screen's DC with the label font selected, so the size matches what
    // OnPaint draws.
    WindowDc screen(nullptr);
    SelectGuard selected(screen.Get(), font);
    SIZE size{};
    ::GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

}  // namespace

BEGIN_MESSAGE_MAP(SizeLabel, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_TIMER, OnTimer)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

void SizeLabel::Create(HWND frame) {
    if (!RegisterLabelClass()) return;
    // The window has zero size until ShowFor places it. As the frame's owned popup it stays above
    // the frame and is destroyed with it.
    HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                    kSizeLabelClass, L"", WS_POPUP, 0, 0, 0, 0, frame, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (window != nullptr) BindToWindow(window);
}

void SizeLabel::ShowFor(HWND frame) {
    if (m_hWnd == nullptr) return;
    // The label's font follows the DPI of the frame's window, not the DPI of the monitor where the
    // label lands.
    UseDpi(WindowDpi(frame));
    RECT frameWindow{};
    ::GetWindowRect(frame, &frameWindow);
    const ScreenRect client = ClientOnScreen(frame);
    const std::wstring text = SizeLabelText(client);
    const SIZE textSize = TextSize(m_font.Get(), text);
    // The padding is scaled by the font's DPI so that text and margins grow together.
    const int padding = ScaleToDpi(kPadding, m_fontDpi);
    const int width = textSize.cx + 2 * padding;
    const int height = textSize.cy + 2 * padding;
    const auto spot = SizeLabelSpot(ToScreenRect(frameWindow), client, width, height,
                                    WorkAreaOf(frame), MonitorWorkAreas());
    // With no spot free of the client area, the label hides rather than covering it.
    if (!spot) {
        Hide();
        return;
    }
    ::SetWindowTextW(m_hWnd, text.c_str());
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, spot->x, spot->y, width, height,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::SetTimer(m_hWnd, kHideTimer, kShownForMs, nullptr);
}

void SizeLabel::Hide() {
    if (m_hWnd == nullptr) return;
    ::KillTimer(m_hWnd, kHideTimer);
    ::ShowWindow(m_hWnd, SW_HIDE);
}

void SizeLabel::UseDpi(int dpi) {
    // The m_font test makes the first call build a font even though m_fontDpi starts at 0.
    if (m_font && dpi == m_fontDpi) return;
    // A negative height asks for that character height rather than cell height, scaled from 13
    // pixels at 96 DPI.
    m_font.Reset(::CreateFontW(-ScaleToDpi(kFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kFontFace));
    m_fontDpi = dpi;
}

void SizeLabel::OnPaint() {
    PaintDc paint(m_hWnd);
    RECT area{};
    ::GetClientRect(m_hWnd, &area);
    ::FillRect(paint.Get(), &area, ::GetSysColorBrush(COLOR_INFOBK));
    ::FrameRect(paint.Get(), &area, ::GetSysColorBrush(COLOR_INFOTEXT));
    wchar_t text[kTextCapacity] = {};
    const int length = ::GetWindowTextW(m_hWnd, text, kTextCapacity);
    SelectGuard selected(paint.Get(), m_font.Get());
    ::SetBkMode(paint.Get(), TRANSPARENT);
    ::SetTextColor(paint.Get(), ::GetSysColor(COLOR_INFOTEXT));
    ::DrawTextW(paint.Get(), text, length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

LRESULT SizeLabel::OnTimer(WPARAM timer, LPARAM) {
    // Any other timer id goes to default handling.
    if (timer != kHideTimer) return Default();
    Hide();
    return 0;
}

LRESULT SizeLabel::OnMouseActivate(WPARAM, LPARAM) {
    // A click never activates the label, so focus stays in the frame.
    return MA_NOACTIVATE;
}

// The mouse reaches whatever lies beneath.
LRESULT SizeLabel::OnNcHitTest(POINT) {
    return HTTRANSPARENT;
}
