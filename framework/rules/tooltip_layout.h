// The arithmetic of an owner-drawn tooltip: where icon, label and description
// go, how large the window is, where it may stand on the screen, and which
// colours it paints with. Pure, free of Windows headers.
#pragma once

#include <cstdint>
#include <string>

#include "framework/rules/dpi_scale.h"
#include "framework/rules/tooltip_info.h"

namespace tooltip_layout {

struct Size {
    int cx = 0;
    int cy = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline bool operator==(Size a, Size b) {
    return a.cx == b.cx && a.cy == b.cy;
}
inline bool operator==(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Inner margins between the window's edge and its content, across and down,
// at the DPI the tip is drawn at.
Size Margins(bool roundedCorners, int dpi = kDesignDpi);

// The diameter of the ellipse that cuts a rounded tip's corners.
int CornerDiameter(int dpi = kDesignDpi);

// The measured parts of one tip.
struct Content {
    Size icon;         // {0, 0}: no icon area
    Size label;        // the label on one line
    Size description;  // the description as wrapped; height 0: none
    bool separator = false;
    bool roundedCorners = false;
    int dpi = kDesignDpi;  // margins scale with it; the measured sizes already have
};

// Everything in window coordinates.
struct Layout {
    Size window;
    Rect icon;  // empty when there is no icon area
    Rect label;
    Rect description;     // empty when there is no description
    int separatorY = -1;  // row of the line between label and description; -1: none
};

// The icon at the top left inside the margins, the label beside it, the
// description under the label (after the separator, if any).
Layout LayOut(const Content& content);

// Where a tip of this size stands: just below the pointer, but above it when
// it would cross the bottom of the work area, and shifted left when it would
// cross the right edge; never past the top or left edge.
Point PlaceTip(Point pointer, int pointerHeight, Size tip, const Rect& workArea);

// Tabs become four blanks each.
std::wstring ExpandTabs(const std::wstring& text);

// The colours a tip paints with, as COLORREF values (0x00BBGGRR).
struct Colours {
    std::uint32_t fillStart;  // at the top (left) end of the gradient
    std::uint32_t fillEnd;    // at the bottom (right) end; equal to fillStart for a solid fill
    std::uint32_t text;
    std::uint32_t border;
};

// Replaces the "system's" colours (-1) as the settings define them.
Colours ResolveColours(const CMFCToolTipInfo& info, std::uint32_t systemBackground,
                       std::uint32_t systemText);

enum class GradientDirection { TopToBottom, BottomToTop, LeftToRight, RightToLeft };

// Degrees, clockwise from the left-to-right direction on the screen; -1 means
// 90 (top to bottom). Other angles go to the nearest of the four directions.
GradientDirection DirectionOfAngle(int angle);

// The colour of step `index` of `steps` running from `start` to `end`, both
// ends exact.
std::uint32_t GradientStep(std::uint32_t start, std::uint32_t end, int index, int steps);

}  // namespace tooltip_layout
