// The About box on the real program under Wine: the item at the end of the
// frame's system menu, every way to open and to close the box, what the box
// shows, and that the frame keeps its mode and its held image.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "framework/system_library.h"
#include "about/about_command.h"
#include "tests/about/menu_probe.h"
#include "tests/support/backdrop.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/input.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

constexpr wchar_t kMenuText[] = L"\u30d0\u30fc\u30b8\u30e7\u30f3\u60c5\u5831 Tessarin(&A)...";
constexpr wchar_t kVersionLine[] = L"Tessarin Ver.:1-0-1-102";

// Every About box the process has open.
std::vector<HWND> AboutBoxes(DWORD processId) {
    return WindowsOfProcess(processId, WindowMatch{kDialogClass, kAboutCaption, false});
}

HWND WaitForAboutBox(DWORD processId) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> boxes = AboutBoxes(processId);
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr && ::IsWindowVisible(box);
        },
        5000);
    return box;
}

std::wstring VersionLineOf(HWND box) {
    return WindowText(::GetDlgItem(box, IDC_VERSION_LINE));
}

// Presses and releases the keys, one after the other.
void PressKeys(std::initializer_list<WORD> keys) {
    for (WORD key : keys) {
        PressKey(key);
        PumpFor(150);
    }
}

void PressAltSpace() {
    INPUT input[4] = {};
    for (INPUT& one : input) one.type = INPUT_KEYBOARD;
    input[0].ki.wVk = VK_MENU;
    input[1].ki.wVk = VK_SPACE;
    input[2].ki.wVk = VK_SPACE;
    input[2].ki.dwFlags = KEYEVENTF_KEYUP;
    input[3].ki.wVk = VK_MENU;
    input[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(4, input, sizeof(INPUT));
}

// The system menu of a window of another process, read inside that process by
// the menu probe: under Wine a menu handle means nothing to another process,
// so GetSystemMenu and MN_GETHMENU give this test nothing it can read.
class SystemMenuReader {
public:
    explicit SystemMenuReader(HWND window) : m_window(window) {}

    // The items, or nothing when no report came within the time.
    std::vector<menu_probe::Item> Items() const {
        DWORD processId = 0;
        const DWORD thread = ::GetWindowThreadProcessId(m_window, &processId);
        const std::wstring blockName = menu_probe::kBlockPrefix + std::to_wstring(processId);
        UniqueKernelHandle block(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                                      0, sizeof(menu_probe::Report),
                                                      blockName.c_str()));
        if (!block) return {};
        UniqueMappedView view(
            ::MapViewOfFile(block.Get(), FILE_MAP_WRITE, 0, 0, sizeof(menu_probe::Report)));
        if (!view) return {};
        auto* report = static_cast<menu_probe::Report*>(view.Get());

        UniqueModule probe(::LoadLibraryW(ProbePath().c_str()));
        const auto hookProcedure = LookUpFunction<HOOKPROC>(probe.Get(), "MenuProbeHook");
        if (hookProcedure == nullptr) return {};
        UniqueHook hook(::SetWindowsHookExW(WH_GETMESSAGE, hookProcedure, probe.Get(), thread));
        if (!hook) return {};
        ::PostMessageW(m_window, ::RegisterWindowMessageW(menu_probe::kMessageName), 0, 0);
        if (!WaitUntil([&] { return ::InterlockedCompareExchange(&report->done, 0, 0) == 1; },
                       5000)) {
            return {};
        }
        const int count = report->itemCount < 32 ? report->itemCount : 32;
        return count > 0 ? std::vector<menu_probe::Item>(report->items, report->items + count)
                         : std::vector<menu_probe::Item>();
    }

private:
    // Built beside this test program.
    static std::wstring ProbePath() {
        wchar_t program[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, program, MAX_PATH);
        std::wstring path(program);
        path.resize(path.find_last_of(L"\\/") + 1);
        return path + L"about_menu_probe.dll";
    }

    HWND m_window;
};

class AboutE2E : public ::testing::Test {
protected:
    void SetUp() override {
        frame = program.WaitForFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(WaitUntil(
            [&] {
                panel = FindProcessWindow(program.ProcessId(), kDialogClass, kPanelCaption);
                return panel != nullptr && ::IsWindowVisible(panel);
            },
            5000));
    }

    // As a user does: the frame is active when its system menu is used.
    HWND OpenWithCommand(UINT command) {
        ::SetForegroundWindow(frame);
        PumpFor(100);
        ::PostMessageW(frame, WM_SYSCOMMAND, command, 0);
        return WaitForAboutBox(program.ProcessId());
    }

    // What must hold while a box is open.
    void ExpectOpenBox(HWND box) {
        EXPECT_TRUE(::IsWindowVisible(box));
        EXPECT_EQ(::GetWindow(box, GW_OWNER), frame);
        EXPECT_EQ(VersionLineOf(box), kVersionLine);
        EXPECT_FALSE(::IsWindowEnabled(frame)) << "the frame takes no input while the box is open";
        EXPECT_TRUE(::IsWindowEnabled(panel)) << "the panel is not disabled";
    }

    // The box went, and the frame is as it was: enabled, visible, running.
    bool WaitForBoxToGo(HWND box) {
        return WaitUntil([&] { return !::IsWindow(box) && ::IsWindowEnabled(frame); }, 5000);
    }

    void CloseWithOk(HWND box) {
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
        ASSERT_TRUE(WaitForBoxToGo(box));
    }

    RunningProgram program;
    HWND frame = nullptr;
    HWND panel = nullptr;
};

TEST_F(AboutE2E, SystemMenuEndsWithASeparatorAndTheAboutItem) {
    const std::vector<menu_probe::Item> items = SystemMenuReader(frame).Items();
    ASSERT_GE(items.size(), 3u) << "no report from inside the program";

    const menu_probe::Item& separator = items[items.size() - 2];
    EXPECT_NE(separator.type & MFT_SEPARATOR, 0u);
    const menu_probe::Item& about = items.back();
    EXPECT_EQ(about.id, kAboutCommandId);
    EXPECT_EQ(about.type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW), 0u);
    EXPECT_EQ(std::wstring(about.text), kMenuText);

    int aboutItems = 0;
    bool hasClose = false;
    for (const menu_probe::Item& item : items) {
        if (item.id == kAboutCommandId) ++aboutItems;
        if (item.id == SC_CLOSE) hasClose = true;
    }
    EXPECT_EQ(aboutItems, 1);
    EXPECT_TRUE(hasClose) << "the system's own items stay";
}

TEST_F(AboutE2E, ChoosingTheItemFromTheOpenSystemMenuOpensTheBox) {
    ::SetForegroundWindow(frame);
    PumpFor(150);
    PressAltSpace();
    ASSERT_TRUE(WaitUntil(
        [&] {
            HWND menu = FindProcessWindow(program.ProcessId(), L"#32768", L"");
            return menu != nullptr && ::IsWindowVisible(menu);
        },
        5000))
        << "the system menu did not open";
    // From the first item, Up wraps round to the last one: ours.
    PressKeys({VK_UP, VK_RETURN});

    HWND box = WaitForAboutBox(program.ProcessId());
    ASSERT_NE(box, nullptr);
    ExpectOpenBox(box);
    CloseWithOk(box);
}

void SendOkClick(HWND box) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000,
                          &ignored);
}
void PostOkCommand(HWND box) {
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
}
void PressOnBox(HWND box, WORD key) {
    ::SetForegroundWindow(box);
    PumpFor(150);
    PressKeys({key});
}
void PressEscape(HWND box) {
    PressOnBox(box, VK_ESCAPE);
}
void PressEnter(HWND box) {
    PressOnBox(box, VK_RETURN);
}
void PostCloseMessage(HWND box) {
    ::PostMessageW(box, WM_CLOSE, 0, 0);
}
void PostSystemClose(HWND box) {
    ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The caption's close button, found where the box itself says it is.
void ClickCloseButton(HWND box) {
    RECT window{};
    ::GetWindowRect(box, &window);
    for (int y = window.top + 1; y < window.top + 40; ++y) {
        for (int x = window.right - 2; x > window.right - 80; --x) {
            DWORD_PTR hit = HTNOWHERE;
            ::SendMessageTimeoutW(box, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000,
                                  &hit);
            if (hit == HTCLOSE) {
                ::SetForegroundWindow(box);
                PumpFor(150);
                ClickAt(POINT{x - 3, y + 3});
                return;
            }
        }
    }
    ADD_FAILURE() << "the box has no close button on its caption";
}

struct OpenClose {
    const char* name;
    UINT command;  // the About command, with or without low bits
    void (*close)(HWND box);
};

class AboutE2EOpenClose : public AboutE2E, public ::testing::WithParamInterface<OpenClose> {};

TEST_P(AboutE2EOpenClose, OpensOwnedByTheFrameAndClosesLeavingTheFrameAsItWas) {
    const OpenClose& given = GetParam();
    HWND box = OpenWithCommand(given.command);
    ASSERT_NE(box, nullptr);
    ExpectOpenBox(box);

    given.close(box);
    ASSERT_TRUE(WaitForBoxToGo(box)) << given.name;
    EXPECT_TRUE(AboutBoxes(program.ProcessId()).empty());
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_TRUE(IsLayered(frame)) << "still see-through";
    EXPECT_FALSE(program.WaitForExit(0)) << "closing the box must not end the program";
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutE2EOpenClose,
                         ::testing::Values(OpenClose{"ok_button", 0x0010, &SendOkClick},
                                           OpenClose{"ok_command", 0x0015, &PostOkCommand},
                                           OpenClose{"escape", 0x001F, &PressEscape},
                                           OpenClose{"enter", 0x0010, &PressEnter},
                                           OpenClose{"close_message", 0x0010, &PostCloseMessage},
                                           OpenClose{"system_close", 0x0015, &PostSystemClose},
                                           OpenClose{"close_button", 0x0010, &ClickCloseButton}),
                         [](const ::testing::TestParamInfo<OpenClose>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AboutE2E, OtherSystemCommandsOpenNothing) {
    ::SetForegroundWindow(frame);
    PumpFor(100);
    // Handled in order: a box opened by either of the first two would still be
    // open, or would hold a second one, when the About command's box shows.
    ::PostMessageW(frame, WM_SYSCOMMAND, 0x0020, 0);
    ::PostMessageW(frame, WM_SYSCOMMAND, 0x000F, 0);
    ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
    HWND box = WaitForAboutBox(program.ProcessId());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(AboutBoxes(program.ProcessId()).size(), 1u);
    CloseWithOk(box);
    EXPECT_TRUE(AboutBoxes(program.ProcessId()).empty());
    EXPECT_TRUE(::IsWindowVisible(frame));
}

TEST_F(AboutE2E, ASecondOpeningShowsTheSameText) {
    HWND first = OpenWithCommand(kAboutCommandId);
    ASSERT_NE(first, nullptr);
    const std::wstring firstLine = VersionLineOf(first);
    CloseWithOk(first);

    HWND second = OpenWithCommand(kAboutCommandId);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(VersionLineOf(second), firstLine);
    EXPECT_EQ(VersionLineOf(second), kVersionLine);
    CloseWithOk(second);
}

// Pixels of the client area that differ from the backdrop of that seed.
int ScreenMismatchesWithBackdrop(const RECT& client, std::uint32_t seed) {
    return MismatchesWithBackdrop(GrabScreen(client), client, seed);
}

class AboutE2EOverBackdrop : public AboutE2E {
protected:
    Backdrop backdrop{31};
};

TEST_F(AboutE2EOverBackdrop, FrameKeepsItsModeAndItsHeldImage) {
    // The box is centred over the frame, so it covers part of the client area.
    ::SetWindowPos(frame, nullptr, 200, 150, 420, 300, SWP_NOZORDER);
    WaitForScreenToSettle();
    const RECT client = ClientRectOnScreen(frame);

    HWND box = OpenWithCommand(kAboutCommandId);
    ASSERT_NE(box, nullptr);
    CloseWithOk(box);
    WaitForScreenToSettle();
    EXPECT_TRUE(IsLayered(frame));
    EXPECT_EQ(ScreenMismatchesWithBackdrop(client, 31), 0) << "see-through as before";

    ::PostMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(panel, IDC_CAPTURE)));
    ASSERT_TRUE(WaitUntil(
        [&] { return !IsLayered(frame) && ::IsWindowVisible(frame) && ::IsWindowVisible(panel); },
        5000));
    WaitForScreenToSettle();
    backdrop.ChangePattern(32);  // see-through would now show another picture
    ASSERT_EQ(ScreenMismatchesWithBackdrop(client, 31), 0) << "the held image shows";

    box = OpenWithCommand(kAboutCommandId);
    ASSERT_NE(box, nullptr);
    ExpectOpenBox(box);
    CloseWithOk(box);
    WaitForScreenToSettle();
    EXPECT_FALSE(IsLayered(frame)) << "still showing the image";
    EXPECT_EQ(ScreenMismatchesWithBackdrop(client, 31), 0) << "the same image";
}

}  // namespace
