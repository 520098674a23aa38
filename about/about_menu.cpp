/*
 * Adds a separator and an About item, titled from the resource string table, to a window's system
 * menu.
 */
#include "about/about_menu.h"

#include <string>

#include "about/about_command.h"
#include "res/resource.h"

namespace {

// The string as stored in the resources (not terminated there); empty when missing.
std::wstring LoadResourceString(HINSTANCE resources, UINT id) {
    const wchar_t* stored = nullptr;
    // With a buffer size of 0, LoadStringW hands back a pointer to the stored text and its length
    // instead of copying it.
    const int length = ::LoadStringW(resources, id, reinterpret_cast<LPWSTR>(&stored), 0);
    if (length <= 0 || stored == nullptr) return std::wstring();
    return std::wstring(stored, static_cast<std::size_t>(length));
}

}  // namespace

void AppendAboutItem(HWND window, HINSTANCE resources) {
    HMENU systemMenu = ::GetSystemMenu(window, FALSE);
    if (systemMenu == nullptr) return;
    const std::wstring text = LoadResourceString(resources, IDS_ABOUTBOX);
    // Checked before anything is appended, so a missing string adds no lone separator either.
    if (text.empty()) return;
    ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(systemMenu, MF_STRING, UINT_PTR{kAboutCommandId}, text.c_str());
}
