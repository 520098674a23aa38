// Reading tooltip pictures back: the icon bitmaps as stored in the resources,
// and how they must look once drawn over a tip's fill.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "panel/rules/button_tips.h"
#include "tests/support/screen.h"

constexpr int kIconSize = kTipIconSide;

// The 32 x 32 picture of a bitmap resource as stored: straight alpha, each
// pixel 0xAARRGGBB, top row first. Empty when the resource is missing or
// not a 32 x 32, 32-bpp bitmap.
std::vector<std::uint32_t> ResourceIcon(HMODULE module, int bitmapId);

// A straight-alpha pixel drawn over an opaque colour (0x00RRGGBB).
std::uint32_t BlendOver(std::uint32_t straightArgb, std::uint32_t below);

// Pixels of the icon area at (left, top) that differ by more than the
// tolerance in a channel from the icon blended over the fill of their row;
// the fill is read at column fillX of the same row (left of the icon).
int IconMismatches(const ScreenPixels& tip, int left, int top,
                   const std::vector<std::uint32_t>& icon, int fillX, int tolerance = 2);

// The same for the icon drawn stretched to side x side pixels (a tip at
// another DPI): a pixel matches when it matches one of the icon pixels that a
// nearest-neighbour stretch can have taken it from.
int ScaledIconMismatches(const ScreenPixels& tip, int left, int top,
                         const std::vector<std::uint32_t>& icon, int side, int fillX,
                         int tolerance = 2);

// The pixels of a 32-bpp top-down DIB section (0x00RRGGBB, top row first),
// first filled with the background and then drawn into.
ScreenPixels RenderInto(int width, int height, std::uint32_t background,
                        const std::function<void(HDC dc)>& draw);

// Differs from the other colour by more than the tolerance in some channel.
bool Differs(std::uint32_t a, std::uint32_t b, int tolerance);
