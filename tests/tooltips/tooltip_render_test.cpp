// The button tooltip as it paints itself: a tip is shown for one of our
// buttons (the control's TTN_SHOW, reflected by the owner as the panel does)
// and rendered into a bitmap, then read pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/toolbar_images.h"
#include "framework/visual_manager.h"
#include "panel/operation_tooltip.h"
#include "tests/tooltips/tip_pixels.h"

namespace {

// This is the background a render starts from; any pixel still equal to it was never painted.
constexpr std::uint32_t kUntouched = 0xFF00FF;  // never painted by a tip
// These are the expected colours of the Aqua visual-manager style as 0x00RRGGBB: gradient top and
// bottom, outline and text.
constexpr std::uint32_t kAquaTop = 0xFFFFFF;
constexpr std::uint32_t kAquaBottom = 0xCED4E1;  // RGB(206, 212, 225) as 0x00RRGGBB
constexpr std::uint32_t kAquaBorder = 0x767676;
constexpr std::uint32_t kAquaText = 0x4C4C4C;
// This id has no icon or description of its own; it is registered with the Capture label so the
// two label widths can be compared.
constexpr int kUnknownButton = 1099;

// 0x00BBGGRR (GDI) to 0x00RRGGBB (pixels).
std::uint32_t PixelOf(COLORREF colour) {
    // RGB(206, 212, 225) is 0x00E1D4CE as a COLORREF and 0xCED4E1 here, because red moves from the
    // low byte to bits 16 to 23 and blue the other way.
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

// A window of ours that owns the tips, so that it hands their notifications
// back to the tooltip object, as the panel does.
class OwnerWindow : public CWnd {
public:
    // The owner is a Static popup with no parent, created without WS_VISIBLE, so it stays hidden.
    OwnerWindow() {
        BindToWindow(::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 300, 200, nullptr,
                                       nullptr, nullptr, nullptr));
    }
};

// Pixels darker than the fill could be: text.
int InkIn(const ScreenPixels& tip, int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // A pixel counts as ink when its green byte is below 160; the gradient's ends have
            // green 255 and 212, and the text colour has 76.
            if (((tip.At(x, y) >> 8) & 0xFF) < 160) ++ink;
        }
    }
    return ink;
}

// The last column of an area with text in it.
int RightmostInk(const ScreenPixels& tip, int left, int top, int right, int bottom) {
    int rightmost = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The result is -1 when the area holds no ink.
            if (((tip.At(x, y) >> 8) & 0xFF) < 160) rightmost = std::max(rightmost, x);
        }
    }
    return rightmost;
}

// Each test gets the Aqua visual manager, a tip created on the hidden owner with the theme flag
// set, and five buttons registered as tools; TearDown destroys the manager instance.
class TooltipRender : public ::testing::Test {
protected:
    void SetUp() override {
        CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Aqua);
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
        ASSERT_NE(m_owner.m_hWnd, nullptr);
        ASSERT_TRUE(m_tip.Create(&m_owner));
        // An inactive tooltip control shows no tips; SetParams then replaces the default look with
        // the themed one.
        m_tip.Activate(TRUE);
        CMFCToolTipInfo look;
        look.m_bVislManagerTheme = true;
        m_tip.SetParams(&look);
        const struct {
            int id;
            const wchar_t* label;
        } tools[] = {{1003, L"CLEAR button"},
                     {1002, L"CAPTURE button"},
                     {1004, L"COPY button"},
                     {1005, L"SAVE button"},
                     {kUnknownButton, L"CAPTURE button"}};
        for (const auto& tool : tools) {
            // The buttons are real child windows, so GetDlgItem in Show finds them by id; the id
            // is passed in the hMenu argument.
            HWND button = ::CreateWindowExW(
                0, L"Button", tool.label, WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, m_owner.m_hWnd,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(tool.id)), nullptr, nullptr);
            ASSERT_TRUE(m_tip.AddTool(button, tool.label));
        }
    }
    void TearDown() override { CMFCVisualManager::DestroyInstance(); }

    // What the control sends just before it shows the tip of the button.
    LRESULT Show(int buttonId) {
        // This is a TTN_SHOW with idFrom set to the button's handle, as for TTF_IDISHWND tools;
        // the owner reflects it to the tip, and a nonzero result tells the control the tip has
        // already sized and placed itself.
        NMHDR header{m_tip.m_hWnd,
                     reinterpret_cast<UINT_PTR>(::GetDlgItem(m_owner.m_hWnd, buttonId)), TTN_SHOW};
        return ::SendMessageW(m_owner.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    }

    SIZE TipSize() const {
        RECT window{};
        ::GetWindowRect(m_tip.m_hWnd, &window);
        return SIZE{window.right - window.left, window.bottom - window.top};
    }

    ScreenPixels Render() {
        const SIZE size = TipSize();
        // The tip's whole window rectangle is drawn from (0, 0) over kUntouched, so any cut-away
        // corner keeps that colour.
        return RenderInto(size.cx, size.cy, kUntouched, [&](HDC dc) {
            m_tip.DrawTip(dc, RECT{0, 0, size.cx, size.cy});
        });
    }

    OwnerWindow m_owner;
    COperationToolTipCtr m_tip;  // goes before its owner
};

// Each case holds the description expected for the button and the bitmap resource id of its icon.
struct ButtonCase {
    const char* name;
    int id;
    const wchar_t* description;
    int bitmap;
};

class TooltipRenderButtons : public TooltipRender,
                             public ::testing::WithParamInterface<ButtonCase> {};

// Vertical gradient inside the one-pixel outline, the corners cut away.
void ExpectTheAquaFillInARoundedOutline(const ScreenPixels& tip) {
    const int w = tip.width;
    const int h = tip.height;
    EXPECT_EQ(tip.At(w / 2, 1), kAquaTop);
    EXPECT_FALSE(Differs(tip.At(w / 2, h - 2), kAquaBottom, 1)) << std::hex << tip.At(w / 2, h - 2);
    // The red byte of column 3 must never grow from one row to the next, from row 2 down to the
    // row above the bottom outline.
    for (int y = 2; y < h - 1; ++y) {
        EXPECT_LE(tip.At(3, y) >> 16, tip.At(3, y - 1) >> 16)
            << "the fill darkens downwards, row " << y;
    }
    for (const POINT edge :
         {POINT{w / 2, 0}, POINT{w / 2, h - 1}, POINT{0, h / 2}, POINT{w - 1, h / 2}}) {
        EXPECT_EQ(tip.At(edge.x, edge.y), kAquaBorder) << edge.x << ',' << edge.y;
    }
    // All four corners must stay kUntouched, meaning the rounded shape left them unpainted.
    for (const POINT corner :
         {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}}) {
        EXPECT_EQ(tip.At(corner.x, corner.y), kUntouched) << corner.x << ',' << corner.y;
    }
}

// The icon at 6, 4: the resource's picture blended over the fill.
void ExpectTheButtonsIcon(const ScreenPixels& tip, int bitmap) {
    // Icons are read from the test executable's own resources, so it must carry the same bitmap
    // ids.
    const std::vector<std::uint32_t> icon = ResourceIcon(::GetModuleHandleW(nullptr), bitmap);
    ASSERT_FALSE(icon.empty());
    // The fill is read at column 3, inside the margin left of the icon, with the default tolerance
    // of 2.
    EXPECT_EQ(IconMismatches(tip, 6, 4, icon, 3), 0);
    // Another button's picture would not pass.
    for (int other : {130, 131, 132, 133}) {
        if (other == bitmap) continue;
        // More than 50 of the 1024 pixels must mismatch every other picture, which shows the check
        // tells the icons apart.
        EXPECT_GT(IconMismatches(tip, 6, 4, ResourceIcon(::GetModuleHandleW(nullptr), other), 3),
                  50)
            << other;
    }
}

// Text in the text colour right of the icon, on two lines.
void ExpectTwoLinesOfTextWithNoSeparator(const ScreenPixels& tip) {
    const int w = tip.width;
    const int h = tip.height;
    bool textColourSeen = false;
    // The text area starts at x 44: a margin of 6, the 32-pixel icon and a gap of 6.
    for (int y = 4; y < h - 4; ++y) {
        for (int x = 44; x < w - 6; ++x) textColourSeen |= tip.At(x, y) == kAquaText;
    }
    EXPECT_TRUE(textColourSeen);
    // The upper half holds the label and the lower half the description; each needs more than 20
    // ink pixels.
    EXPECT_GT(InkIn(tip, 44, 4, w - 6, h / 2), 20) << "label";
    EXPECT_GT(InkIn(tip, 44, h / 2, w - 6, h - 4), 20) << "description";
    // No separator: no row between the lines is drawn across in the border colour.
    for (int y = 4; y < h - 4; ++y) {
        int border = 0;
        for (int x = 44; x < w - 6; ++x) border += tip.At(x, y) == kAquaBorder;
        // A separator would run across the text area; on every row fewer than half its width may
        // be border colour, so w 200 allows at most 74 of the 150 columns.
        EXPECT_LT(border, (w - 50) / 2) << "row " << y;
    }
}

TEST_P(TooltipRenderButtons, ShowsTheIconBoldLabelAndDescriptionOnTheAquaLook) {
    const ButtonCase& given = GetParam();
    EXPECT_EQ(Show(given.id), TRUE) << "the tip keeps the size and place it was given";
    EXPECT_EQ(m_tip.GetTipControlId(), given.id);
    EXPECT_EQ(m_tip.GetDescription(), given.description);

    const ScreenPixels tip = Render();
    // The height must be at least 4 + 32 + 4: top margin, icon and bottom margin.
    ASSERT_GE(tip.height, 4 + 32 + 4);
    ASSERT_GT(tip.width, 6 + 32 + 6 + 20);
    ExpectTheAquaFillInARoundedOutline(tip);
    ASSERT_NO_FATAL_FAILURE(ExpectTheButtonsIcon(tip, given.bitmap));
    ExpectTwoLinesOfTextWithNoSeparator(tip);
}

INSTANTIATE_TEST_SUITE_P(TooltipCases, TooltipRenderButtons,
                         ::testing::Values(ButtonCase{"capture", 1002, L"Capture Image", 130},
                                           ButtonCase{"clear", 1003, L"Clear Client Area", 132},
                                           ButtonCase{"copy", 1004, L"Copy Image to Clipbord", 131},
                                           ButtonCase{"save", 1005, L"Save Image ", 133}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TooltipRender, AnotherButtonGetsNoDescriptionNoIconAndANormalLabel) {
    ASSERT_EQ(Show(1002), TRUE);
    const ScreenPixels capture = Render();

    // This tool carries the Capture label, so any difference in label width comes from the font
    // weight alone.
    ASSERT_EQ(Show(kUnknownButton), TRUE);
    EXPECT_EQ(m_tip.GetTipControlId(), kUnknownButton);
    EXPECT_EQ(m_tip.GetDescription(), L"");
    const ScreenPixels unknown = Render();
    // A height of 40 means one text line fits beside the kept icon area.
    EXPECT_EQ(unknown.height, 4 + 32 + 4) << "one line of text beside the icon area";

    // The icon area is kept but shows only the fill.
    int painted = 0;
    for (int y = 4; y < 36; ++y) {
        // Every pixel of the 32 x 32 icon area must equal the fill read at column 3 of its row.
        for (int x = 6; x < 38; ++x) painted += unknown.At(x, y) != unknown.At(3, y);
    }
    EXPECT_EQ(painted, 0);

    // Same label text, bold (wider) only when a description comes with it.
    const int boldRight = RightmostInk(capture, 44, 4, capture.width, capture.height / 2);
    const int normalRight = RightmostInk(unknown, 44, 4, unknown.width, unknown.height - 4);
    EXPECT_GT(normalRight, 44 + 40);
    // The bold label must reach at least five columns further right.
    EXPECT_GT(boldRight, normalRight + 4);

    RECT iconArea{6, 4, 38, 36};
    const ScreenPixels direct = RenderInto(
        32 + 12, 40, kUntouched, [&](HDC dc) { EXPECT_FALSE(m_tip.OnDrawIcon(dc, iconArea)); });
    EXPECT_EQ(std::count(direct.pixels.begin(), direct.pixels.end(), kUntouched),
              static_cast<std::ptrdiff_t>(direct.pixels.size()))
        << "nothing drawn";
}

TEST_F(TooltipRender, TheTipWindowIsShapedAndSizedAsPainted) {
    ASSERT_EQ(Show(1004), TRUE);
    const SIZE size = TipSize();
    RECT client{};
    ::GetClientRect(m_tip.m_hWnd, &client);
    // Client size equal to window size means the control adds no frame.
    EXPECT_EQ(client.right, size.cx) << "no border of the control's own";
    EXPECT_EQ(client.bottom, size.cy);
    EXPECT_EQ(::GetWindowLongPtrW(m_tip.m_hWnd, GWL_STYLE) & WS_BORDER, 0);

    // The region starts empty; GetWindowRgn copies the window's region into it and returns ERROR
    // when the window has none.
    UniqueRegion shape(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(::GetWindowRgn(m_tip.m_hWnd, shape.Get()), ERROR);
    RECT box{};
    ::GetRgnBox(shape.Get(), &box);
    EXPECT_TRUE(::EqualRect(&box, &client));
    // The corner pixels lie outside the region while the middle of the top edge and a point two
    // pixels in lie inside, so the corners are cut.
    EXPECT_FALSE(::PtInRegion(shape.Get(), 0, 0));
    EXPECT_FALSE(::PtInRegion(shape.Get(), size.cx - 1, size.cy - 1));
    EXPECT_TRUE(::PtInRegion(shape.Get(), size.cx / 2, 0));
    EXPECT_TRUE(::PtInRegion(shape.Get(), 2, 2));

    // Placed inside the work area of the pointer's monitor.
    POINT pointer{};
    ::GetCursorPos(&pointer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT window{};
    ::GetWindowRect(m_tip.m_hWnd, &window);
    RECT inside{};
    ::IntersectRect(&inside, &window, &monitor.rcWork);
    // A window equal to its intersection with the work area lies wholly inside it.
    EXPECT_TRUE(::EqualRect(&inside, &window));
}

TEST_F(TooltipRender, WithoutTheThemeTheTipIsSquareSolidInSystemColoursWithASeparator) {
    m_tip.SetParams(nullptr);
    ASSERT_EQ(Show(1003), TRUE);
    const ScreenPixels tip = Render();
    const int w = tip.width;
    const int h = tip.height;
    // GetSysColor returns a COLORREF, so it is converted before comparing with rendered pixels.
    const std::uint32_t fill = PixelOf(::GetSysColor(COLOR_INFOBK));
    const std::uint32_t border = PixelOf(::GetSysColor(COLOR_INFOTEXT));
    // Fill and border must differ, or the border checks below could pass on plain fill.
    ASSERT_NE(fill, border);
    for (const POINT corner :
         {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}}) {
        EXPECT_EQ(tip.At(corner.x, corner.y), border)
            << "square corner " << corner.x << ',' << corner.y;
    }
    EXPECT_EQ(tip.At(w / 2, 1), fill);
    EXPECT_EQ(tip.At(w / 2, h - 2), fill);
    // The icon sits inside the smaller margins, 4 and 2.
    EXPECT_EQ(IconMismatches(tip, 4, 2, ResourceIcon(::GetModuleHandleW(nullptr), 132), 2), 0);
    // One row right of the icon is drawn across in the border colour.
    int separatorRows = 0;
    // A row counts only when all w - 44 columns from 40 to w - 5 are border colour; exactly one
    // such row must exist, and that row is the separator.
    for (int y = 2; y < h - 2; ++y) {
        int run = 0;
        for (int x = 40; x < w - 4; ++x) run += tip.At(x, y) == border;
        separatorRows += run == w - 44;
    }
    EXPECT_EQ(separatorRows, 1);
}

TEST_F(TooltipRender, ADescriptionsTabsBecomeFourBlanks) {
    m_tip.SetDescription(L"one\ttwo\t");
    EXPECT_EQ(m_tip.GetDescription(), L"one    two    ");
}

TEST_F(TooltipRender, BalloonLookIsLeftToTheControl) {
    CMFCToolTipInfo look;
    look.m_bBalloonTooltip = true;
    m_tip.SetParams(&look);
    // With the balloon look, the tip answers FALSE to TTN_SHOW and the control gets TTS_BALLOON;
    // clearing the flag removes the style and the answer is TRUE again.
    EXPECT_EQ(Show(1002), FALSE) << "the control sizes and places balloons itself";
    EXPECT_NE(::GetWindowLongPtrW(m_tip.m_hWnd, GWL_STYLE) & TTS_BALLOON, 0);
    look.m_bBalloonTooltip = false;
    m_tip.SetParams(&look);
    EXPECT_EQ(Show(1002), TRUE);
    EXPECT_EQ(::GetWindowLongPtrW(m_tip.m_hWnd, GWL_STYLE) & TTS_BALLOON, 0);
}

TEST(TooltipImages, AnImageIsDrawnAtItsAlignmentBlendedByItsAlpha) {
    CMFCToolBarImages images;
    // Before SetSingleImage the bitmap splits into two images; after it, it is one 32 x 32 image.
    ASSERT_TRUE(images.Load(130));
    EXPECT_EQ(images.GetCount(), 2) << "16-pixel images until made single";
    images.SetSingleImage();
    EXPECT_EQ(images.GetCount(), 1);
    EXPECT_EQ(images.GetImageSize().cx, 32);
    EXPECT_EQ(images.GetImageSize().cy, 32);
    const std::vector<std::uint32_t> icon = ResourceIcon(::GetModuleHandleW(nullptr), 130);

    const struct {
        CMFCToolBarImages::ImageAlignHorz horz;
        CMFCToolBarImages::ImageAlignVert vert;
        int x, y;
    } cases[] = {
        {CMFCToolBarImages::ImageAlignHorzLeft, CMFCToolBarImages::ImageAlignVertTop, 10, 5},
        {CMFCToolBarImages::ImageAlignHorzCenter, CMFCToolBarImages::ImageAlignVertCenter, 24, 19},
        {CMFCToolBarImages::ImageAlignHorzRight, CMFCToolBarImages::ImageAlignVertBottom, 38, 33}};
    // The drawing rect 10, 5 to 70, 65 is 60 x 60, so a 32-pixel image sits at 10, 5 for left/top,
    // at 10 + 14, 5 + 14 = 24, 19 when centred, and at 70 - 32, 65 - 32 = 38, 33 for right/bottom.
    for (const auto& c : cases) {
        const std::uint32_t grey = 0x808080;
        const ScreenPixels drawn = RenderInto(80, 70, grey, [&](HDC dc) {
            EXPECT_TRUE(images.DrawEx(dc, RECT{10, 5, 70, 65}, 0, c.horz, c.vert));
        });
        // Column 0 is plain grey on every row: the background of the blend.
        EXPECT_EQ(IconMismatches(drawn, c.x, c.y, icon, 0), 0) << c.x << ',' << c.y;
    }
    // Index 1 is past the single image, and DrawEx returns false for it.
    EXPECT_FALSE(images.DrawEx(nullptr, RECT{0, 0, 32, 32}, 1)) << "only one image";

    CMFCToolBarImages missing;
    // An id with no resource fails to load and leaves the image list empty.
    EXPECT_FALSE(missing.Load(4242));
    EXPECT_EQ(missing.GetCount(), 0);
}

}  // namespace
