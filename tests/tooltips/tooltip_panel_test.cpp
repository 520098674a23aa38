// The tooltip as the operation panel sets it up and feeds it, on the real
// frame and panel classes in this process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/tessarin_dlg.h"
#include "tests/support/modal_script.h"

namespace {

// The tip must be a common-control tooltip owned by the panel and must be a plain popup, with none
// of WS_BORDER, TTS_ALWAYSTIP or TTS_BALLOON.
void ExpectAnOwnedPlainPopup(HWND tip, HWND panel) {
    wchar_t className[64] = {};
    ::GetClassNameW(tip, className, 64);
    EXPECT_STREQ(className, L"tooltips_class32");
    EXPECT_EQ(::GetWindow(tip, GW_OWNER), panel);
    const LONG_PTR style = ::GetWindowLongPtrW(tip, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    EXPECT_EQ(style & (WS_BORDER | TTS_ALWAYSTIP | TTS_BALLOON), 0);
}

// Only the visual-manager look differs from the defaults.
void ExpectTheDefaultsButTheVisualManagerLook(const CMFCToolTipInfo& given) {
    // A default-constructed info object with only the theme flag set is the reference for the
    // boolean flags.
    CMFCToolTipInfo expected;
    expected.m_bVislManagerTheme = true;
    EXPECT_EQ(given.m_bBalloonTooltip, expected.m_bBalloonTooltip);
    EXPECT_EQ(given.m_bDrawIcon, expected.m_bDrawIcon);
    EXPECT_EQ(given.m_bDrawDescription, expected.m_bDrawDescription);
    EXPECT_EQ(given.m_bRoundedCorners, expected.m_bRoundedCorners);
    EXPECT_EQ(given.m_bBoldLabel, expected.m_bBoldLabel);
    EXPECT_EQ(given.m_bDrawSeparator, expected.m_bDrawSeparator);
    EXPECT_TRUE(given.m_bVislManagerTheme);
    EXPECT_TRUE(given.m_bVislManagerTheme);
    // The remaining fields are checked against fixed values instead of the reference object.
    EXPECT_EQ(given.m_nMaxDescrWidth, 200);
    EXPECT_EQ(given.m_nGradientAngle, -1);
    EXPECT_EQ(given.m_clrFill, -1);
    EXPECT_EQ(given.m_clrFillGradient, -1);
    EXPECT_EQ(given.m_clrText, -1);
    EXPECT_EQ(given.m_clrBorder, -1);
}

// These are the expected tools, in the order the tip enumerates them: Clear, Capture, Copy, Save,
// each with its dialog control id and label.
void ExpectTheFourButtonsInOrder(HWND tip, HWND panel) {
    const struct {
        int id;
        std::wstring label;
    } tools[] = {{1003, L"CLEAR button"},
                 {1002, L"CAPTURE button"},
                 {1004, L"COPY button"},
                 {1005, L"SAVE button"}};
    // A fatal count check means the loop only enumerates when exactly four tools exist.
    ASSERT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 4);
    for (int index = 0; index < 4; ++index) {
        wchar_t text[1024] = {};
        TTTOOLINFOW info{};
        // TTM_ENUMTOOLSW copies the tool's text into the buffer that lpszText points at.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.lpszText = text;
        ASSERT_TRUE(::SendMessageW(tip, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&info)));
        // With TTF_IDISHWND the tool id is the button's window handle, not its control id.
        EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(::GetDlgItem(panel, tools[index].id)))
            << index;
        EXPECT_EQ(info.hwnd, panel) << index;
        // TTF_IDISHWND must be set and TTF_SUBCLASS clear; without subclassing, the tip sees mouse
        // input only when it is relayed to it, which the relay test below checks.
        EXPECT_EQ(info.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), static_cast<UINT>(TTF_IDISHWND))
            << index;
        EXPECT_EQ(std::wstring(text), tools[index].label) << index;
    }
}

// RunModalScript runs the lambda while the frame is up; ran proves the script executed, because a
// failed ASSERT inside only returns from the lambda.
TEST(TooltipPanel, SetUpRegistersTheFourButtonsInOrderOnAnOwnedTipWindow) {
    CTessarinDlg frame;
    bool ran = false;
    RunModalScript(frame, [&] {
        ran = true;
        COperationDlg& panel = frame.m_operationDlg;
        HWND tip = panel.m_toolTip.m_hWnd;
        ASSERT_NE(tip, nullptr);
        ExpectAnOwnedPlainPopup(tip, panel.m_hWnd);
        ExpectTheDefaultsButTheVisualManagerLook(panel.m_toolTip.GetParams());
        ASSERT_NO_FATAL_FAILURE(ExpectTheFourButtonsInOrder(tip, panel.m_hWnd));
        EXPECT_EQ(panel.m_toolTip.GetTipControlId(), 0) << "no tip shown yet";
    });
    EXPECT_TRUE(ran);
}

// Relays seen by the tooltip window: wParam and the message they carry.
class RelayRecorder {
public:
    // The hook is WH_CALLWNDPROC and limited to this thread, so it records only messages sent on
    // this thread; tip and list are static because the hook procedure gets no context, so only one
    // recorder may be alive at a time.
    explicit RelayRecorder(HWND tip) {
        s_tip = tip;
        // Clearing here drops relays left from an earlier recorder.
        s_relays.clear();
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~RelayRecorder() { ::UnhookWindowsHookEx(m_hook); }
    RelayRecorder(const RelayRecorder&) = delete;
    RelayRecorder& operator=(const RelayRecorder&) = delete;

    struct Relay {
        WPARAM wParam;
        LPARAM lParam;
    };
    // The list stays valid after the recorder is gone, but the next recorder clears it.
    static std::vector<Relay>& Relays() { return s_relays; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Negative codes are only passed on; just TTM_RELAYEVENT sent to the recorded tip is kept.
        if (code == HC_ACTION && call->hwnd == s_tip && call->message == TTM_RELAYEVENT) {
            s_relays.push_back({call->wParam, call->lParam});
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_tip = nullptr;
    static inline std::vector<Relay> s_relays;
    HHOOK m_hook;
};

// Each case is one message given to the panel's PreTranslateMessage, together with whether the tip
// must receive it as TTM_RELAYEVENT; name becomes the test's name suffix.
struct RelayCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool relayed;
};

class TooltipPanelRelay : public ::testing::TestWithParam<RelayCase> {};

TEST_P(TooltipPanelRelay, RelaysOnlyTheNineInputMessagesAndKeepsTheDialogsAnswer) {
    const RelayCase& given = GetParam();
    CTessarinDlg frame;
    bool ran = false;
    RunModalScript(frame, [&] {
        ran = true;
        COperationDlg& panel = frame.m_operationDlg;
        HWND button = ::GetDlgItem(panel.m_hWnd, 1002);
        // The message is aimed at the Capture button (1002), with client point (10, 8) packed into
        // lParam.
        MSG message{button, given.message, given.wParam, MAKELPARAM(10, 8), 0, {}};

        BOOL answer = FALSE;
        {
            // The recorder lives only across the panel's call, so it counts just the relays that
            // call causes and unhooks before the base-class call below.
            RelayRecorder recorder(panel.m_toolTip.m_hWnd);
            answer = panel.PreTranslateMessage(&message);
            const auto& relays = RelayRecorder::Relays();
            if (given.relayed) {
                ASSERT_EQ(relays.size(), 1u);
                // wParam 0 and lParam equal to the address of the MSG show the relay passes the
                // message by pointer.
                EXPECT_EQ(relays[0].wParam, 0u);
                EXPECT_EQ(relays[0].lParam, reinterpret_cast<LPARAM>(&message))
                    << "the message itself";
            } else {
                EXPECT_TRUE(relays.empty());
            }
        }
        // A fresh MSG with the same fields gives the base class the same input; the panel must
        // answer exactly as CDialogEx alone does, so relaying adds no handling of its own.
        MSG same{button, given.message, given.wParam, MAKELPARAM(10, 8), 0, {}};
        EXPECT_EQ(answer, panel.CDialogEx::PreTranslateMessage(&same));
    });
    EXPECT_TRUE(ran);
}

// The relayed messages are key and system-key down, mouse move, and left, right and middle button
// down and up; double clicks, key ups, characters, wheel, X buttons, non-client moves and timers
// are not relayed.
INSTANTIATE_TEST_SUITE_P(
    TooltipCases, TooltipPanelRelay,
    ::testing::Values(RelayCase{"key_down", WM_KEYDOWN, VK_SHIFT, true},
                      RelayCase{"system_key_down", WM_SYSKEYDOWN, VK_SHIFT, true},
                      RelayCase{"mouse_move", WM_MOUSEMOVE, 0, true},
                      RelayCase{"left_down", WM_LBUTTONDOWN, MK_LBUTTON, true},
                      RelayCase{"left_up", WM_LBUTTONUP, 0, true},
                      RelayCase{"right_down", WM_RBUTTONDOWN, MK_RBUTTON, true},
                      RelayCase{"right_up", WM_RBUTTONUP, 0, true},
                      RelayCase{"middle_down", WM_MBUTTONDOWN, MK_MBUTTON, true},
                      RelayCase{"middle_up", WM_MBUTTONUP, 0, true},
                      RelayCase{"left_double_click", WM_LBUTTONDBLCLK, MK_LBUTTON, false},
                      RelayCase{"right_double_click", WM_RBUTTONDBLCLK, MK_RBUTTON, false},
                      RelayCase{"middle_double_click", WM_MBUTTONDBLCLK, MK_MBUTTON, false},
                      RelayCase{"key_up", WM_KEYUP, VK_SHIFT, false},
                      RelayCase{"system_key_up", WM_SYSKEYUP, VK_SHIFT, false},
                      RelayCase{"character", WM_CHAR, L'a', false},
                      RelayCase{"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), false},
                      RelayCase{"side_button_down", WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), false},
                      RelayCase{"non_client_move", WM_NCMOUSEMOVE, HTCLIENT, false},
                      RelayCase{"timer", WM_TIMER, 0, false}),
    [](const ::testing::TestParamInfo<RelayCase>& info) { return std::string(info.param.name); });

}  // namespace
