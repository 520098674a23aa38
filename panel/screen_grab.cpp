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

    target.DeleteObject();
    target.CreateCompatibleBitmap(screen.Get(), width, height);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
    SelectGuard selected(memory.Get(), target.GetSafeHandle());
    ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), origin.x, origin.y, SRCCOPY);
}

CBitmap DuplicateBitmap(HBITMAP source) {
    CBitmap copy;
    BITMAP info{};
    if (::GetObjectW(source, sizeof info, &info) == 0) return copy;
    WindowDc screen(nullptr);
    copy.CreateCompatibleBitmap(screen.Get(), info.bmWidth, info.bmHeight);
    UniqueMemoryDc from(::CreateCompatibleDC(screen.Get()));
    UniqueMemoryDc to(::CreateCompatibleDC(screen.Get()));
    SelectGuard fromSelected(from.Get(), source);
    SelectGuard toSelected(to.Get(), copy.GetSafeHandle());
    ::BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY);
    return copy;
}
