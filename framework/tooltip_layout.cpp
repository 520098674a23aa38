/*
 * Holds the tooltip's geometry and colour rules, free of window calls. LayOut stacks an optional
 * icon, the label, an optional separator and the description inside margins and sizes the window
 * around them, PlaceTip keeps the window on the work area, and the colour helpers resolve settings
 * against system colours and step through a gradient.
 */
#include "framework/tooltip_layout.h"

#include <algorithm>

namespace tooltip_layout {

Size Margins(bool roundedCorners) {
    return roundedCorners ? Size{6, 4} : Size{4, 2};
}

// Example with square corners (margins 4, 2), a 50 x 15 label, a 120 x 30 description and a
// separator: label {4, 2, 54, 17}, separator at 19, description {4, 22, 124, 52}, window 128 x 54.
Layout LayOut(const Content& content) {
    const Size margin = Margins(content.roundedCorners);
    Layout layout;

    int textLeft = margin.cx;
    // Text starts after the icon plus a margin only when the icon has both a width and a height.
    if (content.icon.cx > 0 && content.icon.cy > 0) {
        layout.icon = {margin.cx, margin.cy, margin.cx + content.icon.cx,
                       margin.cy + content.icon.cy};
        textLeft = layout.icon.right + margin.cx;
    }

    layout.label = {textLeft, margin.cy, textLeft + content.label.cx, margin.cy + content.label.cy};
    int textBottom = layout.label.bottom;
    int textRight = layout.label.right;

    if (content.description.cy > 0) {
        int top = layout.label.bottom + margin.cy;
        if (content.separator) {
            layout.separatorY = top;
            top += 1 + margin.cy;
        }
        layout.description = {textLeft, top, textLeft + content.description.cx,
                              top + content.description.cy};
        textBottom = layout.description.bottom;
        textRight = std::max(textRight, layout.description.right);
    }

    // Both the text and the icon bound the window, with one more margin to the right and below.
    layout.window = {std::max(textRight, layout.icon.right) + margin.cx,
                     std::max(textBottom, layout.icon.bottom) + margin.cy};
    return layout;
}

Point PlaceTip(Point pointer, int pointerHeight, Size tip, const Rect& workArea) {
    Point place{pointer.x, pointer.y + pointerHeight};
    // When the tip is too low for the work area, it goes above the pointer instead, with its
    // bottom at the pointer's y.
    if (place.y + tip.cy > workArea.bottom) place.y = pointer.y - tip.cy;
    if (place.x + tip.cx > workArea.right) place.x = workArea.right - tip.cx;
    // Left and top are clamped last, so a tip larger than the work area keeps its top-left corner
    // visible.
    place.x = std::max(place.x, workArea.left);
    place.y = std::max(place.y, workArea.top);
    return place;
}

// Each tab becomes exactly four blanks, not a move to the next tab stop.
std::wstring ExpandTabs(const std::wstring& text) {
    std::wstring expanded;
    expanded.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\t') {
            expanded.append(4, L' ');
        } else {
            expanded.push_back(c);
        }
    }
    return expanded;
}

Colours ResolveColours(const CMFCToolTipInfo& info, std::uint32_t systemBackground,
                       std::uint32_t systemText) {
    const auto orSystem = [](std::int32_t colour, std::uint32_t system) {
        return colour == CMFCToolTipInfo::kSystemColour ? system
                                                        : static_cast<std::uint32_t>(colour);
    };
    Colours colours{};
    colours.fillStart = orSystem(info.m_clrFill, systemBackground);
    // A gradient needs both of its colours; with either one missing the fill is solid.
    colours.fillEnd = info.m_clrFill == CMFCToolTipInfo::kSystemColour
                          ? colours.fillStart
                          : orSystem(info.m_clrFillGradient, colours.fillStart);
    colours.text = orSystem(info.m_clrText, systemText);
    colours.border = orSystem(info.m_clrBorder, systemText);
    return colours;
}

GradientDirection DirectionOfAngle(int angle) {
    if (angle == -1) angle = 90;
    const int normalised = ((angle % 360) + 360) % 360;
    // Each direction owns a quarter turn centred on it: 44 gives left to right, 45 top to bottom,
    // -90 (normalised to 270) bottom to top, and 350 left to right again.
    switch (((normalised + 45) / 90) % 4) {
        case 0:
            return GradientDirection::LeftToRight;
        case 1:
            return GradientDirection::TopToBottom;
        case 2:
            return GradientDirection::RightToLeft;
        default:
            return GradientDirection::BottomToTop;
    }
}

std::uint32_t GradientStep(std::uint32_t start, std::uint32_t end, int index, int steps) {
    // A single step or none gives the start colour, which also avoids a division by zero below.
    if (steps <= 1) return start;
    index = std::clamp(index, 0, steps - 1);
    std::uint32_t colour = 0;
    // Red, green and blue are the bytes at shifts 0, 8 and 16; the top byte stays zero.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = static_cast<int>((start >> shift) & 0xFF);
        const int to = static_cast<int>((end >> shift) & 0xFF);
        // d * i / n rounded to the nearest (n = steps - 1), with the sign kept.
        const int numerator = 2 * (to - from) * index;
        const int denominator = 2 * (steps - 1);
        // Adding steps - 1, half the denominator, rounds to nearest: from 0 to 255 over 3 steps,
        // index 1 gives (510 + 2) / 4 = 128.
        const int delta = numerator >= 0 ? (numerator + steps - 1) / denominator
                                         : -((-numerator + steps - 1) / denominator);
        colour |= static_cast<std::uint32_t>(from + delta) << shift;
    }
    return colour;
}

}  // namespace tooltip_layout
