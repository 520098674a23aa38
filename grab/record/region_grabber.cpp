/*
 * Keeps a screen-compatible memory DC with a top-down 32-bit DIB section selected into it.
 * m_pixels is set last, so Ready holds only when every step of the constructor succeeded, and each
 * Grab blits the screen into that section and copies it out.
 */
#include "grab/record/region_grabber.h"

#include <cstring>

#include "capture/pointer_drawing.h"
#include "framework/dib_format.h"

RegionGrabber::RegionGrabber(int width, int height, bool cursor)
    : m_width(width), m_height(height), m_cursor(cursor) {
    WindowDc screen(nullptr);
    m_dc = UniqueMemoryDc(::CreateCompatibleDC(screen.Get()));
    if (m_dc.Get() == nullptr) return;
    BITMAPINFO info = TopDownDib32(width, height);
    void* bits = nullptr;
    m_bitmap =
        UniqueBitmap(::CreateDIBSection(m_dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (m_bitmap.Get() == nullptr) return;
    ::SelectObject(m_dc.Get(), m_bitmap.Get());
    m_pixels = static_cast<const std::uint32_t*>(bits);
}

bool RegionGrabber::Grab(int left, int top, std::uint32_t* out) {
    if (!Ready()) return false;
    {
        WindowDc screen(nullptr);
        if (!::BitBlt(m_dc.Get(), 0, 0, m_width, m_height, screen.Get(), left, top, SRCCOPY)) {
            return false;
        }
    }
    if (m_cursor) DrawPointer(m_dc.Get(), POINT{left, top});
    ::GdiFlush();
    // The GdiFlush above makes batched GDI drawing reach the DIB bits before they are read; the
    // mask then clears each pixel's top byte.
    const std::size_t count =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    for (std::size_t i = 0; i < count; ++i) out[i] = m_pixels[i] & 0xFFFFFF;
    return true;
}
