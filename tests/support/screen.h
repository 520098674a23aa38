// Reading what the screen shows, and waiting for it, from a test.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// The pixels of a screen rectangle as 0x00RRGGBB, row by row from the top.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

ScreenPixels GrabScreen(const RECT& area);

// The client rectangle of a window in screen coordinates.
RECT ClientRectOnScreen(HWND window);
// The window's rectangle, as GetWindowRect gives it.
RECT WindowRectOf(HWND window);
bool SameRect(const RECT& a, const RECT& b);

// Handles this thread's messages while waiting, so windows of the test stay alive.
void PumpFor(DWORD milliseconds);

// Waits, pumping messages, until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// Lets pending paints of every program reach the screen.
void WaitForScreenToSettle();

// Counts the pixels of an area that differ from what the function expects at
// that screen point; reports the first few through the text.
int CountMismatches(const ScreenPixels& shown, const RECT& area,
                    const std::function<std::uint32_t(int x, int y)>& expected);
