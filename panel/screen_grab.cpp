/*
 * Copies a window's client area off the screen into a bitmap, and duplicates bitmaps. Both use
 * memory DCs compatible with the screen, whose selections the guards undo.
 */
#include "panel/screen_grab.h"

#include "framework/handles.h"

void GrabClientArea(HWND window, CBitmap& target) {
    HWND desktop = ::GetDesktopWindow();
    WindowDc screen(desktop);
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{client.left, client.top};
    ::ClientToScreen(window, &origin);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    // Any bitmap the target held is deleted, and the new one takes the client area's size.
    target.DeleteObject();
    target.CreateCompatibleBitmap(screen.Get(), width, height);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
    SelectGuard selected(memory.Get(), target.GetSafeHandle());
    // Only the part on the screens is copied, the rest is black: a source
    // reaching past the screens copies nothing at all on some systems (Wine).
    const RECT wanted{origin.x, origin.y, origin.x + width, origin.y + height};
    const RECT screens{
        ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
        ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT shown{};
    const bool any = ::IntersectRect(&shown, &wanted, &screens) != FALSE;
    // The black fill is needed only when part of the area lies off the screens. For example, with
    // screens spanning x 0 to 1920 and a 200-wide client at x 1800, shown spans 1800 to 1920. That
    // part is copied to x 0, and the right 80 columns stay black.
    if (!any || !::EqualRect(&shown, &wanted)) {
        ::PatBlt(memory.Get(), 0, 0, width, height, BLACKNESS);
    }
    // An area wholly off the screens leaves the bitmap all black.
    if (!any) return;
    ::BitBlt(memory.Get(), shown.left - origin.x, shown.top - origin.y, shown.right - shown.left,
             shown.bottom - shown.top, screen.Get(), shown.left, shown.top, SRCCOPY);
}

CBitmap DuplicateBitmap(HBITMAP source) {
    CBitmap copy;
    BITMAP info{};
    // A handle that GetObjectW cannot read gives an empty CBitmap.
    if (::GetObjectW(source, sizeof info, &info) == 0) return copy;
    WindowDc screen(nullptr);
    copy.CreateCompatibleBitmap(screen.Get(), info.bmWidth, info.bmHeight);
    UniqueMemoryDc from(::CreateCompatibleDC(screen.Get()));
    UniqueMemoryDc to(::CreateCompatibleDC(screen.Get()));
    SelectGuard fromSelected(from.Get(), source);
    SelectGuard toSelected(to.Get(), copy.GetSafeHandle());
    ::BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY);
    // The copy keeps the source's size, in the screen's format.
    return copy;
}
