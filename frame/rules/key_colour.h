// The colour that the frame paints where the screen is to show through, and
// that the layered frame takes as its colour key. Pure, free of Windows
// headers.
//
// The system compares the key with the window's pixels in the display's own
// format. At 16 or 15 bits per pixel RGB(1,0,0) reduces to black, so every
// black pixel of the frame (caption text, button glyphs, the icon's outline)
// would turn see-through as well; there a colour that reduces exactly, and
// that nothing the frame draws can take, is the key.
#pragma once

#include <cstdint>

// COLORREF values, 0x00BBGGRR.
inline constexpr std::uint32_t kTrueColourKey = 0x000001;     // RGB(1, 0, 0)
inline constexpr std::uint32_t kReducedColourKey = 0xFF00FF;  // RGB(255, 0, 255)

// The key for a display of this many bits per pixel (planes times bits).
std::uint32_t KeyColourForDepth(int bitsPerPixel);
