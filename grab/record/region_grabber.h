// Copies the screen beneath the frame's client area into a DIB section of
// the recording's size, without hiding anything: a plain SRCCOPY (no
// CAPTUREBLT) leaves layered windows out, and the frame's see-through inside
// is one, so the frame never shows in the recording.
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/handles.h"

class RegionGrabber {
public:
    RegionGrabber(int width, int height, bool cursor);
    RegionGrabber(const RegionGrabber&) = delete;
    RegionGrabber& operator=(const RegionGrabber&) = delete;

    bool Ready() const { return m_pixels != nullptr; }

    // The screen from (left, top), the recording's size, into `out`
    // (width x height pixels, 0x00RRGGBB, rows from the top).
    bool Grab(int left, int top, std::uint32_t* out);

private:
    int m_width;
    int m_height;
    bool m_cursor;
    UniqueBitmap m_bitmap;  // declared first: the DC that holds it goes first
    UniqueMemoryDc m_dc;
    const std::uint32_t* m_pixels = nullptr;
};
