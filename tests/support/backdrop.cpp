/*
 * Keeps a window of known pixels beneath everything else on a thread of its own. The constructor
 * starts that thread and waits up to 10 seconds for its signal. The thread registers the class,
 * sizes the window to the primary monitor or the virtual screen, and shows it at the bottom of the
 * z-order. It then signals and runs the message loop. WindowProc finds the object through the
 * pointer passed at creation and paints Pattern for the current seed, so each pixel matches its
 * screen position. ChangePattern swaps the seed and has the window thread redraw at once, and
 * MismatchesWithBackdrop checks a picture against the same Pattern.
 */
#include "tests/support/backdrop.h"

#include <vector>

#include "tests/support/screen.h"
#include "framework/dib_format.h"
#include "framework/handles.h"

namespace {

constexpr wchar_t kClassName[] = L"TestBackdrop";

// What AddMonitor needs from ShapeToMonitors: the window's screen origin, which turns monitor
// rectangles into window coordinates, and the region the monitors are added to.
struct MonitorShape {
    POINT origin;
    HRGN region;
};

// Called once per monitor by EnumDisplayMonitors; it shifts the rectangle by the origin and joins
// it to the region. With the origin at -1920,0, a monitor at 0,0 to 2560,1440 becomes 1920,0 to
// 4480,1440 in the window. Returning TRUE keeps the enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM shape) {
    auto* monitors = reinterpret_cast<MonitorShape*>(shape);
    HRGN monitor =
        ::CreateRectRgn(rect->left - monitors->origin.x, rect->top - monitors->origin.y,
                        rect->right - monitors->origin.x, rect->bottom - monitors->origin.y);
    ::CombineRgn(monitors->region, monitors->region, monitor, RGN_OR);
    ::DeleteObject(monitor);
    return TRUE;
}

// The window's shape: the monitors only, so that what lies beyond every
// monitor stays as the system shows it.
void ShapeToMonitors(HWND window, POINT origin) {
    // The region starts empty and grows by one rectangle per monitor.
    MonitorShape shape{origin, ::CreateRectRgn(0, 0, 0, 0)};
    ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&shape));
    // The system owns a region it accepted.
    if (!::SetWindowRgn(window, shape.region, FALSE)) ::DeleteObject(shape.region);
}
// Sent by ChangePattern, so that the redraw runs on the window's own thread.
constexpr UINT kRepaint = WM_APP + 1;

}  // namespace

// Each channel is a linear function of the coordinates and the seed, kept to its low byte. For
// seed 0 at 1,2: r = 3, g = 10, b = 3 * 7 + 53 = 74, giving 0x00030A4A. Negative coordinates, on
// monitors left of or above the primary, wrap as unsigned and still give a defined byte.
std::uint32_t Backdrop::Pattern(std::uint32_t seed, int x, int y) {
    // Distinct neighbours in every channel, so a shift by one pixel shows.
    const std::uint32_t r = (static_cast<std::uint32_t>(x) * 3 + seed * 101) & 0xFF;
    const std::uint32_t g = (static_cast<std::uint32_t>(y) * 5 + seed * 37) & 0xFF;
    const std::uint32_t b = (static_cast<std::uint32_t>(x + y) * 7 + (seed + 1) * 53) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

Backdrop::Backdrop(std::uint32_t seed, Cover cover) : m_seed(seed), m_cover(cover) {
    const UniqueKernelHandle ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // The thread captures this, so the object must outlive it; the destructor joins it.
    m_thread = std::thread([this, event = ready.Get()] { Run(event); });
    ::WaitForSingleObject(ready.Get(), 10000);
    WaitForScreenToSettle();
}

Backdrop::~Backdrop() {
    // WM_CLOSE reaches DefWindowProcW, which destroys the window; WM_DESTROY then posts the quit
    // that ends Run's loop, so the join returns.
    if (HWND window = m_window.load()) ::PostMessageW(window, WM_CLOSE, 0, 0);
    if (m_thread.joinable()) m_thread.join();
}

void Backdrop::ChangePattern(std::uint32_t seed) {
    // Atomic because the window thread reads it in Paint. Sending rather than posting makes this
    // thread wait until the redraw is done, for up to 5 seconds.
    m_seed = seed;
    ::SendMessageTimeoutW(m_window.load(), kRepaint, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    WaitForScreenToSettle();
}

void Backdrop::Run(HANDLE ready) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Backdrop::WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassExW(&windowClass);

    // For all monitors the window spans the virtual screen, whose corner may be negative;
    // otherwise it covers the primary monitor from 0,0.
    const bool all = m_cover == Cover::AllMonitors;
    m_origin =
        all ? POINT{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN)}
            : POINT{0, 0};
    const int width = ::GetSystemMetrics(all ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
    const int height = ::GetSystemMetrics(all ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
    // WS_EX_NOACTIVATE, together with WM_MOUSEACTIVATE below, keeps focus with the program under
    // test. this goes in as the creation parameter for WindowProc.
    HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, L"backdrop",
                                    WS_POPUP, m_origin.x, m_origin.y, width, height, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), this);
    // Set before showing, since Paint reads m_window for the client size during ShowWindow and
    // UpdateWindow.
    m_window = window;
    // The virtual screen's bounding box can hold areas that no monitor shows; the region leaves
    // those out.
    if (all) ShapeToMonitors(window, m_origin);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::UpdateWindow(window);
    ::SetEvent(ready);

    MSG message{};
    // GetMessageW returns 0 on WM_QUIT and -1 on error; either one ends the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

LRESULT CALLBACK Backdrop::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Storing the creation parameter at WM_NCCREATE lets each later message find the object.
    // Messages before it read null, hence the check in WM_PAINT.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Backdrop*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND:
            // The pattern covers the whole client area, so no background is drawn first.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(window, &paint);
            if (self != nullptr) self->Paint(dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        case kRepaint:
            ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void Backdrop::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(m_window.load(), &client);
    PaintPattern(dc, m_seed, m_origin, client.right, client.bottom);
}

void PaintPattern(HDC dc, std::uint32_t seed, POINT origin, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The whole area goes into one buffer and one SetDIBitsToDevice call; 1920 by 1080 pixels take
    // about 8 MB.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                Backdrop::Pattern(seed, origin.x + x, origin.y + y);
    }
    BITMAPINFO info = TopDownDib32(width, height);
    ::SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info,
                        DIB_RGB_COLORS);
}

int MismatchesWithBackdrop(const ScreenPixels& picture, const RECT& area, std::uint32_t seed) {
    // A picture of the wrong size gives -1 before any comparison, rather than a count. The lambda
    // supplies the expected colour at each point CountMismatches asks about.
    if (picture.width != area.right - area.left || picture.height != area.bottom - area.top) {
        return -1;
    }
    return CountMismatches(picture, area,
                           [&](int x, int y) { return Backdrop::Pattern(seed, x, y); });
}
