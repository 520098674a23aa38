// The look settings of an owner-drawn tooltip: pure data, free of Windows
// headers (colours are COLORREF values, 0x00BBGGRR, or -1 for "the system's").
#pragma once

#include <cstdint>

class CMFCToolTipInfo {
public:
    static constexpr std::int32_t kSystemColour = -1;
    static constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return r | (g << 8) | (b << 16);
    }

    bool m_bBalloonTooltip = false;  // a system balloon tip instead of the owner-drawn layout
    bool m_bDrawIcon = true;
    bool m_bDrawDescription = true;
    bool m_bRoundedCorners = false;  // 4x4 rounded outline, margins 6 and 4 instead of 4 and 2
    bool m_bBoldLabel = true;
    bool m_bDrawSeparator = true;
    bool m_bVislManagerTheme = false;  // take the visual manager's settings at each showing
    int m_nMaxDescrWidth = 200;
    int m_nGradientAngle = -1;  // -1: vertical
    std::int32_t m_clrFill = kSystemColour;
    std::int32_t m_clrFillGradient = kSystemColour;
    std::int32_t m_clrText = kSystemColour;
    std::int32_t m_clrBorder = kSystemColour;
};
