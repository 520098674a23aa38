// What the stand-in dwmapi.dll answers, written once for the stand-in and for
// the tests that check the program's placement against it.
#pragma once

#include <string>

#include "res/window_names.h"

// Read by the stand-in in the program under test: unset or empty, it fails
// as Wine's own dwmapi does; kStandInOn answers for every window;
// kStandInFailPrefix followed by a window's caption answers for every window
// but that one.
inline constexpr wchar_t kStandInVariable[] = L"TESSARIN_DWM_STANDIN";
inline constexpr wchar_t kStandInOn[] = L"on";
inline constexpr wchar_t kStandInFailPrefix[] = L"fail:";

// How far the drawn window lies inside its rectangle on each side: Windows 10
// draws no resize border, leaving it invisible on the left, right and bottom.
// Each window gets its own, so edges that meet by their rectangles do not
// meet as drawn, and drawn tops differ from rectangle tops.
struct Insets {
    int left;
    int top;
    int right;
    int bottom;
};

inline constexpr Insets kFrameInsets{7, 0, 7, 7};
inline constexpr Insets kPanelInsets{4, 3, 5, 2};
inline constexpr Insets kOtherInsets{1, 0, 1, 1};

inline Insets InsetsForCaption(const std::wstring& caption) {
    if (caption == kFrameCaption) return kFrameInsets;
    if (caption == kPanelCaption) return kPanelInsets;
    return kOtherInsets;
}
