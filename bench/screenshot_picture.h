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

// The same pixels in a screen-compatible bitmap, as a capture makes them.
UniqueBitmap ScreenshotBitmap(int width, int height);
