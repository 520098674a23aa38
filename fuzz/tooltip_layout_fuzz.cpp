// The owner-drawn tooltip's arithmetic. Input: a mode byte, then
//   mode 0: icon, label and description sizes (16-bit each, as measured text
//           and pictures are), the separator and rounded-corner flags;
//   mode 1: pointer, pointer height, tip size and work area (32-bit each,
//           kept within the virtual screen's reach, see kReach);
//   mode 2: the text (the rest) whose tabs are expanded;
//   mode 3: a gradient angle (32-bit), two colours, a step index and a count;
//   mode 4: the four colour settings and two system colours;
//   mode 5: a 32-bit BGRA pixel to premultiply by its alpha.
#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/rules/alpha_pixels.h"
#include "framework/rules/tooltip_layout.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

using namespace tooltip_layout;

namespace {

// Screen coordinates and sizes: Windows keeps the virtual screen and windows
// within 16-bit coordinates; a margin of 2^24 either way is far beyond that.
constexpr std::int32_t kReach = 1 << 24;

std::int32_t Within(std::int32_t value) {
    return value % kReach;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void CheckLayout(FuzzInput& input) {
    Content content;
    content.icon = {input.Uint16(), input.Uint16()};
    content.label = {input.Uint16(), input.Uint16()};
    content.description = {input.Uint16(), input.Uint16()};
    content.separator = input.Flag();
    content.roundedCorners = input.Flag();
    const Layout layout = LayOut(content);
    const Size margin = Margins(content.roundedCorners);
    const Rect inner{margin.cx, margin.cy, layout.window.cx - margin.cx,
                     layout.window.cy - margin.cy};

    // Parts keep their measured sizes and lie inside the margins.
    FUZZ_PROPERTY(layout.label.right - layout.label.left == content.label.cx);
    FUZZ_PROPERTY(layout.label.bottom - layout.label.top == content.label.cy);
    FUZZ_PROPERTY(Inside(layout.label, inner));
    const bool hasIcon = content.icon.cx > 0 && content.icon.cy > 0;
    FUZZ_PROPERTY(IsEmpty(layout.icon) == !hasIcon);
    if (hasIcon) {
        FUZZ_PROPERTY(layout.icon.right - layout.icon.left == content.icon.cx);
        FUZZ_PROPERTY(layout.icon.bottom - layout.icon.top == content.icon.cy);
        FUZZ_PROPERTY(Inside(layout.icon, inner));
        // The text starts a margin right of the icon.
        FUZZ_PROPERTY(layout.label.left == layout.icon.right + margin.cx);
    } else {
        FUZZ_PROPERTY(layout.label.left == margin.cx);
    }
    const bool hasDescription = content.description.cy > 0;
    if (hasDescription) {
        FUZZ_PROPERTY(layout.description.right - layout.description.left == content.description.cx);
        FUZZ_PROPERTY(layout.description.bottom - layout.description.top == content.description.cy);
        FUZZ_PROPERTY(Inside(layout.description, inner));
        FUZZ_PROPERTY(layout.description.left == layout.label.left);
        FUZZ_PROPERTY(layout.description.top >= layout.label.bottom + margin.cy);
    } else {
        FUZZ_PROPERTY(IsEmpty(layout.description));
    }
    // A separator only between a label and a description, a margin from each.
    if (hasDescription && content.separator) {
        FUZZ_PROPERTY(layout.separatorY == layout.label.bottom + margin.cy);
        FUZZ_PROPERTY(layout.description.top == layout.separatorY + 1 + margin.cy);
    } else {
        FUZZ_PROPERTY(layout.separatorY == -1);
    }
    // The window is no larger than its parts and margins need.
    const int right = std::max({layout.label.right, hasIcon ? layout.icon.right : 0,
                                hasDescription ? layout.description.right : 0});
    const int bottom = std::max({layout.label.bottom, hasIcon ? layout.icon.bottom : 0,
                                 hasDescription ? layout.description.bottom : 0});
    FUZZ_PROPERTY(layout.window.cx == right + margin.cx);
    FUZZ_PROPERTY(layout.window.cy == bottom + margin.cy);
}

void CheckPlacement(FuzzInput& input) {
    const Point pointer{Within(input.Int32()), Within(input.Int32())};
    const int pointerHeight = input.Uint16();
    const Size tip{input.Uint16(), input.Uint16()};
    Rect work{Within(input.Int32()), Within(input.Int32()), 0, 0};
    work.right = work.left + input.Uint16();
    work.bottom = work.top + input.Uint16();

    const Point place = PlaceTip(pointer, pointerHeight, tip, work);
    // Never past the top or left edge.
    FUZZ_PROPERTY(place.x >= work.left && place.y >= work.top);
    const bool pointerInside = pointer.x >= work.left && pointer.x < work.right &&
                               pointer.y >= work.top && pointer.y < work.bottom;
    const bool tipFits = tip.cx <= work.right - work.left && tip.cy <= work.bottom - work.top;
    if (pointerInside && tipFits) {
        // A tip that fits stays wholly inside, below or above the pointer.
        FUZZ_PROPERTY(place.x + tip.cx <= work.right);
        FUZZ_PROPERTY(place.y + tip.cy <= work.bottom);
        const bool below = place.y == pointer.y + pointerHeight;
        const bool above = place.y + tip.cy == pointer.y;
        FUZZ_PROPERTY(below || above || place.y == work.top);
    }
    // Room below the pointer: it goes there; room to its right: it starts there.
    if (pointer.y + pointerHeight + tip.cy <= work.bottom &&
        pointer.y + pointerHeight >= work.top) {
        FUZZ_PROPERTY(place.y == pointer.y + pointerHeight);
    }
    if (pointer.x + tip.cx <= work.right && pointer.x >= work.left) {
        FUZZ_PROPERTY(place.x == pointer.x);
    }
}

void CheckTabs(FuzzInput& input) {
    const std::wstring text = input.RestText();
    const std::wstring expanded = ExpandTabs(text);
    const auto tabs = static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\t'));
    FUZZ_PROPERTY(expanded.size() == text.size() + 3 * tabs);
    FUZZ_PROPERTY(expanded.find(L'\t') == std::wstring::npos);
    std::size_t at = 0;
    for (wchar_t unit : text) {
        if (unit == L'\t') {
            FUZZ_PROPERTY(expanded.compare(at, 4, L"    ") == 0);
            at += 4;
        } else {
            FUZZ_PROPERTY(expanded[at++] == unit);
        }
    }
}

int ChannelOf(std::uint32_t colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

void CheckGradient(FuzzInput& input) {
    const int angle = input.Int32();
    const GradientDirection direction = DirectionOfAngle(angle);
    if (angle == -1) FUZZ_PROPERTY(direction == GradientDirection::TopToBottom);
    if (angle != -1 && angle >= INT32_MIN + 360 && angle - 360 != -1) {
        FUZZ_PROPERTY(DirectionOfAngle(angle - 360) == direction);
    }
    if (angle != -1) {
        // The nearest of the four directions: at most 45 degrees away.
        const int normalised = static_cast<int>(((std::int64_t{angle} % 360) + 360) % 360);
        const int target = direction == GradientDirection::LeftToRight   ? 0
                           : direction == GradientDirection::TopToBottom ? 90
                           : direction == GradientDirection::RightToLeft ? 180
                                                                         : 270;
        const int away =
            std::min((normalised - target + 360) % 360, (target - normalised + 360) % 360);
        FUZZ_PROPERTY(away <= 45);
    }

    // Gradients run over a tip's width or height: 16-bit step counts.
    const std::uint32_t start = input.Uint32() & 0xFFFFFF;
    const std::uint32_t end = input.Uint32() & 0xFFFFFF;
    const int steps = input.Uint16();
    const int index = static_cast<std::int16_t>(input.Uint16());
    const std::uint32_t colour = GradientStep(start, end, index, steps);
    FUZZ_PROPERTY(GradientStep(start, end, 0, steps) == start);
    if (steps >= 2) FUZZ_PROPERTY(GradientStep(start, end, steps - 1, steps) == end);
    FUZZ_PROPERTY((colour & 0xFF000000u) == 0);
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = ChannelOf(start, shift);
        const int to = ChannelOf(end, shift);
        const int got = ChannelOf(colour, shift);
        FUZZ_PROPERTY(got >= std::min(from, to) && got <= std::max(from, to));
        if (steps >= 2 && index >= 0 && index < steps - 1) {
            // One step on never moves backwards, nor further than it must.
            const int next = ChannelOf(GradientStep(start, end, index + 1, steps), shift);
            FUZZ_PROPERTY(to >= from ? next >= got : next <= got);
            FUZZ_PROPERTY(std::abs(next - got) <= std::abs(to - from) / (steps - 1) + 1);
        }
    }
}

void CheckColours(FuzzInput& input) {
    CMFCToolTipInfo info;
    // Each setting is the system's (-1) or a COLORREF.
    const auto setting = [&input]() -> std::int32_t {
        const std::uint32_t raw = input.Uint32();
        return (raw & 0x80000000u) != 0 ? CMFCToolTipInfo::kSystemColour
                                        : static_cast<std::int32_t>(raw & 0xFFFFFF);
    };
    info.m_clrFill = setting();
    info.m_clrFillGradient = setting();
    info.m_clrText = setting();
    info.m_clrBorder = setting();
    const std::uint32_t systemBackground = input.Uint32() & 0xFFFFFF;
    const std::uint32_t systemText = input.Uint32() & 0xFFFFFF;
    const Colours colours = ResolveColours(info, systemBackground, systemText);

    const auto own = [](std::int32_t setting, std::uint32_t system) {
        return setting == CMFCToolTipInfo::kSystemColour ? system
                                                         : static_cast<std::uint32_t>(setting);
    };
    FUZZ_PROPERTY(colours.fillStart == own(info.m_clrFill, systemBackground));
    FUZZ_PROPERTY(colours.text == own(info.m_clrText, systemText));
    FUZZ_PROPERTY(colours.border == own(info.m_clrBorder, systemText));
    // A gradient only between two colours of the settings; else a solid fill.
    const bool gradient = info.m_clrFill != CMFCToolTipInfo::kSystemColour &&
                          info.m_clrFillGradient != CMFCToolTipInfo::kSystemColour;
    FUZZ_PROPERTY(colours.fillEnd == (gradient ? static_cast<std::uint32_t>(info.m_clrFillGradient)
                                               : colours.fillStart));
}

void CheckPremultiply(FuzzInput& input) {
    const std::uint32_t pixel = input.Uint32();
    const std::uint32_t alpha = pixel >> 24;
    const std::uint32_t premultiplied = PremultiplyByAlpha(pixel);
    FUZZ_PROPERTY(premultiplied >> 24 == alpha);
    if (alpha == 255) FUZZ_PROPERTY(premultiplied == pixel);
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto channel = static_cast<std::int64_t>(pixel >> shift & 0xFF);
        const auto scaled = static_cast<std::int64_t>(premultiplied >> shift & 0xFF);
        // The nearest value: 255 is odd, so there is never a tie.
        FUZZ_PROPERTY(std::abs(scaled * 255 - channel * alpha) <= 127);
        FUZZ_PROPERTY(scaled <= static_cast<std::int64_t>(alpha));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    switch (input.Byte() % 6) {
        case 0:
            CheckLayout(input);
            break;
        case 1:
            CheckPlacement(input);
            break;
        case 2:
            CheckTabs(input);
            break;
        case 3:
            CheckGradient(input);
            break;
        case 4:
            CheckColours(input);
            break;
        default:
            CheckPremultiply(input);
            break;
    }
    return 0;
}
