/*
 * Captures screen pixels into ScreenPixels and waits while pumping this thread's messages.
 * GrabScreen copies an area through a DIB section. WaitUntil polls a condition between 20 ms
 * pumps, and WaitForScreenToSettle is a fixed 300 ms pump.
 */
#include "tests/support/screen.h"

#include "framework/handles.h"
#include "framework/dib_format.h"

ScreenPixels GrabScreen(const RECT& area) {
    ScreenPixels result;
    result.width = area.right - area.left;
    result.height = area.bottom - area.top;
    // An empty or inverted rectangle returns its size with no pixels.
    if (result.width <= 0 || result.height <= 0) return result;
    result.pixels.resize(static_cast<size_t>(result.width) * result.height);

    WindowDc screen(nullptr);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.Get()));
    BITMAPINFO info = TopDownDib32(result.width, result.height);
    void* bits = nullptr;
    UniqueBitmap section(
        ::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        // The bitmap is selected only while copying; GdiFlush forces the batched BitBlt into the
        // section before its memory is read.
        SelectGuard selected(memory.Get(), section.Get());
        ::BitBlt(memory.Get(), 0, 0, result.width, result.height, screen.Get(), area.left, area.top,
                 SRCCOPY);
        ::GdiFlush();
    }
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // The top byte is cleared so every pixel reads 0x00RRGGBB.
    for (size_t i = 0; i < result.pixels.size(); ++i) result.pixels[i] = source[i] & 0x00FFFFFF;
    return result;
}

RECT ClientRectOnScreen(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    ::OffsetRect(&client, origin.x, origin.y);
    return client;
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

void PumpFor(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        // Unsigned subtraction keeps elapsed right across a GetTickCount wraparound.
        const DWORD elapsed = ::GetTickCount() - start;
        // Otherwise sleeps until new input arrives or the rest of the time passes.
        if (elapsed >= milliseconds) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (condition()) return true;
        // The condition is checked before the timeout, so a zero timeout still evaluates it once.
        if (::GetTickCount() - start >= timeoutMs) return false;
        PumpFor(20);
    }
}

void WaitForScreenToSettle() {
    PumpFor(300);
}

int CountMismatches(const ScreenPixels& shown, const RECT& area,
                    const std::function<std::uint32_t(int x, int y)>& expected) {
    int mismatches = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // expected receives screen coordinates: pixel (x, y) of the area is compared with the
            // value at (area.left + x, area.top + y).
            if (shown.At(x, y) != expected(area.left + x, area.top + y)) ++mismatches;
        }
    }
    return mismatches;
}
