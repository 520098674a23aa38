// The panel docked by the window manager's drawn edges, on the real program:
// the stand-in dwmapi.dll reports invisible borders inside both windows'
// rectangles (a different inset for each), or fails for one window, whose
// rectangle then counts as drawn. After Right Pos, a move and a resize, the
// drawn edges of frame and panel meet and their drawn tops are level.
#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "tests/placement/standin_bounds.h"
#include "tests/support/environment_variable.h"
#include "tests/support/panel_driver.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

enum class Query { BothAnswer, PanelFails, FrameFails, StandInOff };
enum class Change { Move, Resize };

struct PlacementCase {
    const char* name;
    Query query;
    bool rightSide;
    Change change;
};

// The stand-in's setting for the case; null leaves it unset.
const wchar_t* StandInSetting(Query query) {
    static const std::wstring failPanel = std::wstring(kStandInFailPrefix) + kPanelCaption;
    static const std::wstring failFrame = std::wstring(kStandInFailPrefix) + kFrameCaption;
    switch (query) {
        case Query::BothAnswer:
            return kStandInOn;
        case Query::PanelFails:
            return failPanel.c_str();
        case Query::FrameFails:
            return failFrame.c_str();
        case Query::StandInOff:
            return nullptr;
    }
    return nullptr;
}

// The window as drawn: its rectangle less the insets the stand-in reports
// for it, or the whole rectangle where its query fails.
RECT Drawn(HWND window, const Insets& insets, bool answered) {
    RECT r = WindowRectOf(window);
    if (!answered) return r;
    return RECT{r.left + insets.left, r.top + insets.top, r.right - insets.right,
                r.bottom - insets.bottom};
}

bool RightPosChecked(HWND panel) {
    return ::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ClickRightPos(HWND panel) {
    ::SendMessageW(::GetDlgItem(panel, IDC_RIGHT_POS), BM_CLICK, 0, 0);
}

class Placement : public ::testing::TestWithParam<PlacementCase> {
protected:
    void ExpectDrawnEdgesMeet(const char* after) {
        const PlacementCase& c = GetParam();
        const bool standIn = c.query != Query::StandInOff;
        const RECT f = Drawn(frame, kFrameInsets, standIn && c.query != Query::FrameFails);
        const RECT p = Drawn(panel, kPanelInsets, standIn && c.query != Query::PanelFails);
        if (c.rightSide) {
            EXPECT_EQ(p.left, f.right) << "drawn edges apart " << after;
        } else {
            EXPECT_EQ(p.right, f.left) << "drawn edges apart " << after;
        }
        EXPECT_EQ(p.top, f.top) << "drawn tops not level " << after;
    }

    HWND frame = nullptr;
    HWND panel = nullptr;
};

TEST_P(Placement, DrawnEdgesMeetAndDrawnTopsAreLevel) {
    const PlacementCase& c = GetParam();
    // Inherited by the program only: taken away once it has started.
    ScopedEnvironmentVariable standIn(kStandInVariable, StandInSetting(c.query));
    RunningProgram program;
    frame = program.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    panel = FindPanel(frame);
    ASSERT_NE(panel, nullptr);
    standIn.Clear();
    const RECT panelStart = WindowRectOf(panel);

    // Right Pos away from the case's side and back again.
    if (RightPosChecked(panel) == c.rightSide) ClickRightPos(panel);
    ClickRightPos(panel);
    ASSERT_EQ(RightPosChecked(panel), c.rightSide);
    ExpectDrawnEdgesMeet("after Right Pos");

    ::SetWindowPos(frame, nullptr, 300, 220, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.change == Change::Move) {
        ::SetWindowPos(frame, nullptr, 360, 170, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    } else {
        // Wider to the left and lower at the top: both edges and the top change.
        ::SetWindowPos(frame, nullptr, 250, 250, 530, 330, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PumpFor(100);
    ExpectDrawnEdgesMeet(c.change == Change::Move ? "after a move" : "after a resize");

    const RECT panelNow = WindowRectOf(panel);
    EXPECT_EQ(panelNow.right - panelNow.left, panelStart.right - panelStart.left);
    EXPECT_EQ(panelNow.bottom - panelNow.top, panelStart.bottom - panelStart.top);
}

const PlacementCase kCases[] = {
    {"BothAnswer_Right_Move", Query::BothAnswer, true, Change::Move},
    {"BothAnswer_Right_Resize", Query::BothAnswer, true, Change::Resize},
    {"BothAnswer_Left_Move", Query::BothAnswer, false, Change::Move},
    {"BothAnswer_Left_Resize", Query::BothAnswer, false, Change::Resize},
    {"PanelFails_Right_Move", Query::PanelFails, true, Change::Move},
    {"PanelFails_Right_Resize", Query::PanelFails, true, Change::Resize},
    {"PanelFails_Left_Move", Query::PanelFails, false, Change::Move},
    {"PanelFails_Left_Resize", Query::PanelFails, false, Change::Resize},
    {"FrameFails_Right_Move", Query::FrameFails, true, Change::Move},
    {"FrameFails_Right_Resize", Query::FrameFails, true, Change::Resize},
    {"FrameFails_Left_Move", Query::FrameFails, false, Change::Move},
    {"FrameFails_Left_Resize", Query::FrameFails, false, Change::Resize},
    // Left in the prefix but not switched on, the stand-in changes nothing.
    {"StandInOff_Right_Move", Query::StandInOff, true, Change::Move},
    {"StandInOff_Left_Resize", Query::StandInOff, false, Change::Resize},
};

INSTANTIATE_TEST_SUITE_P(WindowManager, Placement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
