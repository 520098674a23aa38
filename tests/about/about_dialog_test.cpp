// The About box and the About item on the real classes in this process. The
// test program carries the program's own resources, so its version block is
// the program's: the box must read it from this file, once.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "about/about_command.h"
#include "about/about_dlg.h"
#include "about/about_menu.h"
#include "about/version_text.h"
#include "res/resource.h"
#include "tests/about/fixture_paths.h"
#include "tests/support/modal_script.h"

namespace {

constexpr wchar_t kCaption[] = L"\u30d0\u30fc\u30b8\u30e7\u30f3\u60c5\u5831 Tessarin";
// The menu item's text as AppendAboutItem must set it, with its access key and a trailing
// ellipsis.
constexpr wchar_t kMenuText[] = L"\u30d0\u30fc\u30b8\u30e7\u30f3\u60c5\u5831 Tessarin(&A)...";

// Reads at most 511 characters, so a longer text comes back cut; the buffer starts zeroed, so a
// window that gives no text yields an empty string.
std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

// What the script saw while the box was up, and the value the modal run returned once OK ended it.
struct Shown {
    std::wstring caption;
    std::wstring line;
    HWND owner = nullptr;
    bool visible = false;
    INT_PTR result = 0;
};

// Opens a new box, reads it, and ends it with its OK button.
Shown OpenAndReadAboutBox() {
    Shown shown;
    CAboutDlg about;
    // The script runs while the box is up: it must read every field before its click, because the
    // click ends the box and with it the handles read here.
    shown.result = RunModalScript(about, [&] {
        shown.caption = TextOf(about.m_hWnd);
        shown.line = TextOf(::GetDlgItem(about.m_hWnd, IDC_VERSION_LINE));
        shown.owner = ::GetWindow(about.m_hWnd, GW_OWNER);
        shown.visible = ::IsWindowVisible(about.m_hWnd) != FALSE;
        ::SendMessageW(::GetDlgItem(about.m_hWnd, IDOK), BM_CLICK, 0, 0);
    });
    return shown;
}

TEST(AboutDialog, ShowsTheVersionOfTheProgramsOwnBlockAndEndsWithOk) {
    // An earlier test in this process may already have read the file, so the checks below allow at
    // most one more read here and require at least one in all.
    const int readsBefore = VersionTextFileReads();
    const Shown shown = OpenAndReadAboutBox();
    EXPECT_EQ(shown.caption, kCaption);
    EXPECT_TRUE(shown.visible) << "shown by the modal run, though its template is hidden";
    EXPECT_EQ(shown.line, L"Tessarin Ver.:1-0-1-102");
    EXPECT_EQ(shown.owner, nullptr) << "no parent, and no main window here to own it";
    EXPECT_EQ(shown.result, IDOK);
    EXPECT_LE(VersionTextFileReads(), readsBefore + 1);
    EXPECT_GE(VersionTextFileReads(), 1);
}

TEST(AboutDialog, ASecondOpeningShowsTheSameTextWithoutReadingTheFileAgain) {
    // Both openings run in one process, so the second must reuse the text the first left stored,
    // without another file read.
    const Shown first = OpenAndReadAboutBox();
    const int readsAfterFirst = VersionTextFileReads();
    ASSERT_GE(readsAfterFirst, 1);
    const Shown second = OpenAndReadAboutBox();
    EXPECT_EQ(second.line, first.line);
    EXPECT_EQ(second.line, L"Tessarin Ver.:1-0-1-102");
    EXPECT_EQ(VersionTextFileReads(), readsAfterFirst);
}

// A captioned popup with a system menu, as the frame is.
class PopupWindow {
public:
    // Creation can fail and leave a null handle, which each test checks before using the menu.
    PopupWindow()
        : m_window(::CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                     0, 200, 100, nullptr, nullptr, nullptr, nullptr)) {}
    ~PopupWindow() { ::DestroyWindow(m_window); }
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;
    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

// Reads by position rather than by command id, at most 255 characters.
std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return text;
}

TEST(AboutMenuItem, IsASeparatorAndTheItemAtTheEndOfTheSystemMenu) {
    PopupWindow window;
    ASSERT_NE(window.Get(), nullptr);
    HMENU menu = ::GetSystemMenu(window.Get(), FALSE);
    ASSERT_NE(menu, nullptr);
    // Counted before appending, so the checks do not depend on how many items the system itself
    // puts in the menu.
    const int before = ::GetMenuItemCount(menu);
    ASSERT_GT(before, 0);

    AppendAboutItem(window.Get(), ::GetModuleHandleW(nullptr));
    ASSERT_EQ(::GetMenuItemCount(menu), before + 2);
    MENUITEMINFOW separator{};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE | MIIM_ID;
    // TRUE means by position: the separator must come right after the system's last item, and
    // carry id 0.
    ASSERT_TRUE(::GetMenuItemInfoW(menu, static_cast<UINT>(before), TRUE, &separator));
    EXPECT_NE(separator.fType & MFT_SEPARATOR, 0u);
    EXPECT_EQ(separator.wID, 0u);
    EXPECT_EQ(::GetMenuItemID(menu, before + 1), kAboutCommandId);
    EXPECT_EQ(ItemText(menu, before + 1), kMenuText);
}

TEST(AboutMenuItem, IsLeftOutWhenTheStringIsMissingOrEmpty) {
    for (const wchar_t* fixture : {L"version_none", L"strings_empty"}) {
        const std::wstring path = FixturePath(fixture);
        // Loaded as a data file: only its resources are mapped, and none of its code runs.
        HMODULE resources = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(resources, nullptr) << "fixture missing";
        PopupWindow window;
        HMENU menu = ::GetSystemMenu(window.Get(), FALSE);
        const int before = ::GetMenuItemCount(menu);
        AppendAboutItem(window.Get(), resources);
        EXPECT_EQ(::GetMenuItemCount(menu), before);
        // GetMenuState gives -1 when no item has that id, so the About item was not added anywhere
        // in the menu.
        EXPECT_EQ(::GetMenuState(menu, kAboutCommandId, MF_BYCOMMAND), UINT(-1));
        ::FreeLibrary(resources);
    }
}

}  // namespace
