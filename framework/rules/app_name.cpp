/*
 * Takes a path's last component without its final extension.
 */
#include "framework/rules/app_name.h"

std::wstring AppNameFromPath(std::wstring_view path) {
    // A colon also separates, so "C:Tool.exe" gives "Tool".
    const size_t slash = path.find_last_of(L"\\/:");
    std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    // dot > 0 keeps a name such as ".cfg" whole.
    if (dot != std::wstring_view::npos && dot > 0) name = name.substr(0, dot);
    return std::wstring(name);
}
