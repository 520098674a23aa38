/*
 * Computes a tooltip's geometry and colours from measured sizes and settings, without drawing
 * anything. LayOut stacks the icon, label, separator and description inside DPI-scaled margins and
 * sizes the window around them. PlaceTip fits that window onto the work area. The colour helpers
 * resolve the system colours and step a gradient channel by channel.
 */
#include "framework/rules/tooltip_layout.h"

#include <algorithm>
#include <limits>

namespace tooltip_layout {

Size Margins(bool roundedCorners, int dpi) {
    const Size design = roundedCorners ? Size{6, 4} : Size{4, 2};
    return Size{ScaleToDpi(design.cx, dpi), ScaleToDpi(design.cy, dpi)};
}

int CornerDiameter(int dpi) {
    return ScaleToDpi(4, dpi);
}

Layout LayOut(const Content& content) {
    const Size margin = Margins(content.roundedCorners, content.dpi);
    Layout layout;

    int textLeft = margin.cx;
    if (content.icon.cx > 0 && content.icon.cy > 0) {
        layout.icon = {margin.cx, margin.cy, margin.cx + content.icon.cx,
                       margin.cy + content.icon.cy};
        textLeft = layout.icon.right + margin.cx;
    }

    layout.label = {textLeft, margin.cy, textLeft + content.label.cx, margin.cy + content.label.cy};
    int textBottom = layout.label.bottom;
    int textRight = layout.label.right;

    // Unscaled margins 4 and 2, no icon, a 50x16 label and an 80x30 description with a separator
    // give the label {4,2,54,18}, separator row 20, the description {4,23,84,53} and a window of
    // 88x55.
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

    // With no icon the icon rect stays all zero, so it never widens or deepens the window.
    layout.window = {std::max(textRight, layout.icon.right) + margin.cx,
                     std::max(textBottom, layout.icon.bottom) + margin.cy};
    return layout;
}

Point PlaceTip(Point pointer, int pointerHeight, Size tip, const Rect& workArea) {
    // Counted in 64 bits, so coordinates near the ends of int cannot wrap.
    using Wide = long long;
    Wide x = pointer.x;
    Wide y = Wide{pointer.y} + pointerHeight;
    // Flipping above uses the pointer's top, not its bottom. The left and top clamps run last, so
    // they win when the tip is larger than the work area.
    if (y + tip.cy > workArea.bottom) y = Wide{pointer.y} - tip.cy;
    // With a right edge of 1000, the pointer at x 950 and a tip 100 wide, x moves to 900.
    if (x + tip.cx > workArea.right) x = Wide{workArea.right} - tip.cx;
    x = std::max<Wide>(x, workArea.left);
    y = std::max<Wide>(y, workArea.top);
    const auto toInt = [](Wide value) {
        return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
    };
    return {toInt(x), toInt(y)};
}

std::wstring ExpandTabs(const std::wstring& text) {
    std::wstring expanded;
    expanded.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\t') {
            // Each tab becomes a fixed four blanks, not aligned to tab stops.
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
    // An unset border falls back to the system text colour, not the background.
    colours.border = orSystem(info.m_clrBorder, systemText);
    return colours;
}

GradientDirection DirectionOfAngle(int angle) {
    if (angle == -1) angle = 90;
    const int normalised = ((angle % 360) + 360) % 360;
    // Adding 45 before dividing picks the nearest quarter turn: 44 gives left-to-right, 45 gives
    // top-to-bottom, 350 wraps to left-to-right, and -90 becomes 270, bottom-to-top.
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
    if (steps <= 1) return start;
    // Out-of-range indices are clamped, so index 0 gives start and index steps - 1 gives end
    // exactly.
    index = std::clamp(index, 0, steps - 1);
    std::uint32_t colour = 0;
    // Only the three colour bytes are stepped; the top byte of the result stays zero.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = static_cast<int>((start >> shift) & 0xFF);
        const int to = static_cast<int>((end >> shift) & 0xFF);
        // d * i / n rounded to the nearest (n = steps - 1), with the sign kept.
        // In 64 bits: the product overflows an int beyond about 4 million steps.
        const long long numerator = 2LL * (to - from) * index;
        const long long denominator = 2LL * (steps - 1);
        const long long rounding = steps - 1;
        // Rounds half away from zero: from 0 to 255 in 3 steps, index 1 gives (510 + 2) / 4 = 128.
        const int delta =
            static_cast<int>(numerator >= 0 ? (numerator + rounding) / denominator
                                            : -((-numerator + rounding) / denominator));
        colour |= static_cast<std::uint32_t>(from + delta) << shift;
    }
    return colour;
}

}  // namespace tooltip_layout
