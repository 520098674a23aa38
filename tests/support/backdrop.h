// A full-screen window of known pixels, painted from its own thread so that it
// repaints whatever the test thread is doing. The program under test lies over
// it; what shows through the program's windows can be checked pixel by pixel.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "tests/support/screen.h"

class Backdrop {
public:
    enum class Cover {
        PrimaryMonitor,
        AllMonitors,  // every monitor, and nothing of the virtual screen beyond them
    };

    explicit Backdrop(std::uint32_t seed = 0, Cover cover = Cover::PrimaryMonitor);
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // The colour (0x00RRGGBB) at a screen point for the current seed.
    std::uint32_t PixelAt(int x, int y) const { return Pattern(m_seed, x, y); }
    static std::uint32_t Pattern(std::uint32_t seed, int x, int y);

    // Repaints with another pattern and waits until it is on the screen.
    void ChangePattern(std::uint32_t seed);

    HWND Window() const { return m_window; }

private:
    void Run(HANDLE ready);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;

    std::atomic<std::uint32_t> m_seed;
    Cover m_cover;
    POINT m_origin{0, 0};  // screen position of the window's top-left corner
    std::atomic<HWND> m_window{nullptr};
    std::thread m_thread;
};

// Paints the pattern of the seed into a DC at 0,0, as it lies on the screen
// from the origin on.
void PaintPattern(HDC dc, std::uint32_t seed, POINT origin, int width, int height);

// The pixels of a picture taken at the area that differ from the backdrop of
// that seed there; -1 when the picture is not the area's size.
int MismatchesWithBackdrop(const ScreenPixels& picture, const RECT& area, std::uint32_t seed);
