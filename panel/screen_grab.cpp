#include "panel/screen_grab.h"

#include <utility>

#include "framework/handles.h"
#include "panel/grab_test_seam.h"

bool GrabClientArea(HWND window, CBitmap& target) {
    HWND desktop = ::GetDesktopWindow();
    WindowDc screen(desktop);
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{client.left, client.top};
    ::ClientToScreen(window, &origin);
    const int width = GrabWidthToAskFor(client.right - client.left);
    const int height = client.bottom - client.top;

    CBitmap grabbed;
    if (!grabbed.CreateCompatibleBitmap(screen.Get(), width, height)) return false;
    {
        UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
        if (!memory) return false;
        SelectGuard selected(memory.Get(), grabbed.GetSafeHandle());
        // An empty area has nothing to copy (and some systems call that a failure).
        const bool empty = width <= 0 || height <= 0;
        if (!empty && !::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), origin.x, origin.y,
                                SRCCOPY)) {
            return false;
        }
    }
    target = std::move(grabbed);
    return true;
}

CBitmap DuplicateBitmap(HBITMAP source) {
    BITMAP info{};
    if (::GetObjectW(source, sizeof info, &info) == 0) return CBitmap();
    WindowDc screen(nullptr);
    CBitmap copy;
    if (!copy.CreateCompatibleBitmap(screen.Get(), info.bmWidth, info.bmHeight)) return copy;
    UniqueMemoryDc from(::CreateCompatibleDC(screen.Get()));
    UniqueMemoryDc to(::CreateCompatibleDC(screen.Get()));
    if (!from || !to) return CBitmap();
    SelectGuard fromSelected(from.Get(), source);
    SelectGuard toSelected(to.Get(), copy.GetSafeHandle());
    if (!::BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY)) {
        return CBitmap();
    }
    return copy;
}
