// A picture that looks to the encoders like a desktop screenshot, made the same
// way for every size: a flat desktop, a window with a title-bar gradient and
// lines of text-like dark runs, and a photo-like area of many colours.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/handles.h"

// 0x00RRGGBB, rows from the top.
std::vector<std::uint32_t> ScreenshotPixels(int width, int height);

// A busy screen that hardly compresses (every pixel a new colour): the
// largest file each format writes for the size, where a save's handling of
// big files shows (a 4K PNG of it is about 25 MB).
std::vector<std::uint32_t> BusyScreenPixels(int width, int height);

// Pixels in a screen-compatible bitmap, as a capture makes them.
UniqueBitmap ScreenBitmapOf(const std::vector<std::uint32_t>& pixels, int width, int height);
