// Drives the running Tessarin for tools/screenshots.sh: places the frame,
// clicks panel buttons by message, opens the About box, and prints where
// things are on the screen, so the script can point the mouse and crop.
//
//   screenshot_driver place <x> <y> <width> <height>
//   screenshot_driver click <control id>      a panel button; waits until done
//   screenshot_driver about                   opens the About box, waits for it
//   screenshot_driver close-about
//   screenshot_driver button-centre <id>      prints "x y" of a panel control
//   screenshot_driver bounds                  prints "left top right bottom" of
//                                             all visible windows of Tessarin
//   screenshot_driver wait-tooltip            waits for a visible tooltip
//   screenshot_driver close
//
// Every wait is bounded; exit status 1 with a message when something did not
// happen in time.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "about/about_command.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

constexpr DWORD kWaitMs = 15000;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring CaptionOf(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

DWORD ProcessOf(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId;
}

template <class Condition>
bool WaitFor(Condition condition) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start >= kWaitMs) return false;
        ::Sleep(50);
    }
    return true;
}

struct Search {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;  // null: any
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if ((search->processId != 0 && ProcessOf(window) != search->processId) ||
        ClassOf(window) != search->className ||
        (search->caption != nullptr && CaptionOf(window) != search->caption) ||
        !::IsWindowVisible(window)) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

HWND FindVisible(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    Search search{processId, className, caption, nullptr};
    ::EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Frame() {
    HWND frame = nullptr;
    WaitFor([&] { return (frame = FindVisible(0, kDialogClass, kFrameCaption)) != nullptr; });
    return frame;
}

HWND PanelOf(HWND frame) {
    HWND panel = FindVisible(ProcessOf(frame), kDialogClass, kPanelCaption);
    return panel != nullptr && ::GetWindow(panel, GW_OWNER) == frame ? panel : nullptr;
}

// The About box, by its caption.
HWND AboutBox(HWND frame) {
    Search search{ProcessOf(frame), kDialogClass, kAboutCaption, nullptr};
    ::EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Bounds {
    DWORD processId;
    RECT rect;
    bool any;
};

BOOL CALLBACK Extend(HWND window, LPARAM lParam) {
    auto* bounds = reinterpret_cast<Bounds*>(lParam);
    if (ProcessOf(window) != bounds->processId || !::IsWindowVisible(window)) return TRUE;
    RECT rect{};
    ::GetWindowRect(window, &rect);
    if (::IsRectEmpty(&rect)) return TRUE;
    if (bounds->any) {
        ::UnionRect(&bounds->rect, &bounds->rect, &rect);
    } else {
        bounds->rect = rect;
        bounds->any = true;
    }
    return TRUE;
}

int Fail(const char* what) {
    std::fprintf(stderr, "screenshot_driver: %s\n", what);
    return 1;
}

bool IsLayered(HWND window) {
    return (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

int Click(HWND frame, HWND panel, int id) {
    ::PostMessageW(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(panel, id)));
    const bool wantLayered = id == IDC_CLEAR;
    if (id == IDC_CAPTURE || id == IDC_CLEAR) {
        if (!WaitFor([&] {
                return IsLayered(frame) == wantLayered && ::IsWindowVisible(frame) &&
                       ::IsWindowVisible(panel);
            })) {
            return Fail("the frame did not change mode");
        }
    }
    ::Sleep(500);  // lets the windows repaint
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return Fail("no command; see the comment at the top of the source");
    const std::wstring command = argv[1];
    HWND frame = Frame();
    if (frame == nullptr) return Fail("no Tessarin frame is showing");
    HWND panel = PanelOf(frame);
    if (panel == nullptr) return Fail("the frame has no panel");

    if (command == L"place" && argc == 6) {
        ::SetWindowPos(frame, nullptr, _wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]),
                       _wtoi(argv[5]), SWP_NOZORDER | SWP_NOACTIVATE);
        ::Sleep(500);
        return 0;
    }
    if (command == L"click" && argc == 3) return Click(frame, panel, _wtoi(argv[2]));
    if (command == L"about") {
        ::PostMessageW(frame, WM_SYSCOMMAND, kAboutCommandId, 0);
        if (!WaitFor([&] { return AboutBox(frame) != nullptr; })) {
            return Fail("no About box showed");
        }
        ::Sleep(500);
        return 0;
    }
    if (command == L"close-about") {
        HWND box = AboutBox(frame);
        if (box == nullptr) return Fail("no About box is open");
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
        return WaitFor([&] { return AboutBox(frame) == nullptr; }) ? 0
                                                                   : Fail("the About box stayed");
    }
    if (command == L"button-centre" && argc == 3) {
        RECT rect{};
        if (!::GetWindowRect(::GetDlgItem(panel, _wtoi(argv[2])), &rect)) {
            return Fail("no such control");
        }
        std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        return 0;
    }
    if (command == L"bounds") {
        Bounds bounds{ProcessOf(frame), {}, false};
        ::EnumWindows(&Extend, reinterpret_cast<LPARAM>(&bounds));
        std::printf("%ld %ld %ld %ld\n", bounds.rect.left, bounds.rect.top, bounds.rect.right,
                    bounds.rect.bottom);
        return 0;
    }
    if (command == L"wait-tooltip") {
        return WaitFor([&] {
            return FindVisible(ProcessOf(frame), L"tooltips_class32", nullptr) != nullptr;
        })
                   ? 0
                   : Fail("no tooltip showed");
    }
    if (command == L"close") {
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
        return 0;
    }
    return Fail("unknown command or wrong number of arguments");
}
