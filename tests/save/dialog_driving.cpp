/*
 * Drives a running program's save dialog from a test by working its windows from outside.
 * Top-level windows are matched by process, visibility, class, and an optional caption and owner,
 * and the search is polled until a timeout. Controls are found by id anywhere under a root window.
 * SaveThroughTheDialog chains the steps in order: click the panel's save button, wait for the
 * dialog, pick the file type, type the path, post OK, and wait until the dialog is destroyed. A
 * null or false result means the window never appeared or the dialog never closed.
 */
#include "tests/save/dialog_driving.h"

#include "res/resource.h"
#include "res/window_names.h"
#include "tests/support/file_dialog_ids.h"
#include "tests/support/panel_driver.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

// Search state passed through EnumWindows' LPARAM; found holds the first match, or null.
struct OwnedSearch {
    DWORD processId;
    const wchar_t* className;
    const wchar_t* caption;  // null: any
    HWND owner;              // null: any
    HWND found;
};

// EnumWindows visits only top-level windows. Windows of other processes and invisible ones are
// skipped, and returning FALSE stops the enumeration at the first window that passes every check.
BOOL CALLBACK MatchOwnedWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<OwnedSearch*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || !::IsWindowVisible(window)) return TRUE;
    if (ClassName(window) != search->className) return TRUE;
    if (search->owner != nullptr && ::GetWindow(window, GW_OWNER) != search->owner) return TRUE;
    if (search->caption != nullptr && WindowText(window) != search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

// found is reset before every poll. After a timeout it therefore holds the last poll's result,
// which is null if nothing matched.
HWND WaitForMatch(OwnedSearch search, DWORD timeoutMs) {
    WaitUntil(
        [&] {
            search.found = nullptr;
            ::EnumWindows(&MatchOwnedWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

struct ControlSearch {
    int id;
    const wchar_t* className;
    HWND found;
};

// EnumChildWindows visits every descendant, not just direct children, so the first control in
// enumeration order with the id wins; a null className accepts any class.
BOOL CALLBACK MatchControl(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<ControlSearch*>(lParam);
    if (::GetDlgCtrlID(child) != search->id) return TRUE;
    if (search->className != nullptr && ClassName(child) != search->className) return TRUE;
    search->found = child;
    return FALSE;
}

// Appends one line per descendant as class, id and quoted text, for failure messages.
BOOL CALLBACK DescribeControl(HWND child, LPARAM lParam) {
    auto* text = reinterpret_cast<std::wstring*>(lParam);
    *text += ClassName(child) + L" " + std::to_wstring(::GetDlgCtrlID(child)) + L" \"" +
             WindowText(child) + L"\"\n";
    return TRUE;
}

}  // namespace

HWND WaitForOwnedWindow(DWORD processId, const wchar_t* className, const wchar_t* caption,
                        HWND owner, DWORD timeoutMs) {
    return WaitForMatch({processId, className, caption, owner, nullptr}, timeoutMs);
}

HWND WaitForWindowOwnedBy(DWORD processId, const wchar_t* className, HWND owner, DWORD timeoutMs) {
    return WaitForMatch({processId, className, nullptr, owner, nullptr}, timeoutMs);
}

HWND FindControl(HWND root, int id, const wchar_t* className) {
    ControlSearch search{id, className, nullptr};
    ::EnumChildWindows(root, &MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The id may name the Edit itself, a parent holding an Edit, or a parent holding a ComboBox with
// an Edit inside; each is tried in turn, one level at a time, and null means none was found.
HWND FileNameEdit(HWND dialog, int id) {
    HWND control = FindControl(dialog, id);
    if (control == nullptr || ClassName(control) == L"Edit") return control;
    HWND inner = ::FindWindowExW(control, nullptr, L"Edit", nullptr);
    if (inner != nullptr) return inner;
    HWND combo = ::FindWindowExW(control, nullptr, L"ComboBox", nullptr);
    return combo != nullptr ? ::FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
}

// Class names longer than 63 units come back cut, which makes comparisons with longer names fail.
std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// The send is synchronous, so the string stays alive while the dialog copies it. SMTO_ABORTIFHUNG
// with a 5 second limit keeps a hung dialog from blocking the test.
void SetText(HWND control, const std::wstring& text) {
    ::SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                          SMTO_ABORTIFHUNG, 5000, nullptr);
}

// Posted rather than sent, so the caller returns at once while the dialog runs its own handling of
// the click; GetDlgItem finds only a direct child with the id.
void PressButton(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool WaitForClose(HWND window, DWORD timeoutMs) {
    return WaitUntil([&] { return !::IsWindow(window); }, timeoutMs);
}

// CB_SETCURSEL raises no CBN_SELCHANGE by itself, so the notification is sent by hand to make the
// dialog react to the new type.
void ChooseFileType(HWND dialog, int index) {
    HWND types = FindControl(dialog, kTypeList, L"ComboBox");
    ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kTypeList, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(types));
}

void TypeFileName(HWND dialog, const std::wstring& path) {
    SetText(FileNameEdit(dialog, kFileNameEdit), path);
}

bool SaveThroughTheDialog(DWORD processId, HWND panel, int typeIndex, const std::wstring& path) {
    ClickPanelButton(panel, IDC_SAVE);
    HWND dialog = WaitForWindow(processId, kDialogClass, kSaveDialogCaption);
    if (dialog == nullptr) return false;
    ChooseFileType(dialog, typeIndex);
    TypeFileName(dialog, path);
    PressButton(dialog, IDOK);
    return WaitForClose(dialog);
}

std::wstring DescribeControls(HWND root) {
    std::wstring text;
    ::EnumChildWindows(root, &DescribeControl, reinterpret_cast<LPARAM>(&text));
    return text;
}
