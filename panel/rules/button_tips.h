// What the panel's button tooltips say and show: pure tables, free of Windows
// headers.
#pragma once

#include <array>

// The side of the tips' square pictures, in pixels at 96 DPI.
inline constexpr int kTipIconSide = 32;

struct ButtonTip {
    int controlId;
    const wchar_t* label;        // the tool's text, shown in bold
    const wchar_t* description;  // shown under the label
    int iconBitmap;              // bitmap resource of the 32 x 32 icon
};

// The buttons with tips, in the order they are registered.
extern const std::array<ButtonTip, 4> kButtonTips;

// The description of a control's tip; empty for controls without one.
const wchar_t* TipDescriptionFor(int controlId);

// The icon bitmap of a control's tip; 0 for controls without one.
int TipIconBitmapFor(int controlId);
