// A stand-in for dwmapi.dll, put into the test prefixes (tools/wine-env.sh):
// Wine's own answers E_NOTIMPL, so the placement's window-manager branch
// could not otherwise run. It answers DWMWA_EXTENDED_FRAME_BOUNDS as a
// composited Windows 10 desktop does, but only while the test that started
// the program asks for it (tests/placement/standin_bounds.h); otherwise every
// program of the prefix gets Wine's answer.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/placement/standin_bounds.h"

namespace {

constexpr DWORD kExtendedFrameBounds = 9;

std::wstring Setting() {
    const DWORD size = ::GetEnvironmentVariableW(kStandInVariable, nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> buffer(size);
    const DWORD length = ::GetEnvironmentVariableW(kStandInVariable, buffer.data(), size);
    return length > 0 && length < size ? std::wstring(buffer.data(), length) : std::wstring();
}

std::wstring Caption(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, ARRAYSIZE(text));
    return text;
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmGetWindowAttribute(HWND window, DWORD attribute, PVOID value, DWORD size) {
    const std::wstring setting = Setting();
    const std::wstring failPrefix = kStandInFailPrefix;
    const bool failing = setting.compare(0, failPrefix.size(), failPrefix) == 0;
    if (setting != kStandInOn && !failing) return E_NOTIMPL;
    if (attribute != kExtendedFrameBounds) return E_NOTIMPL;
    if (value == nullptr || size != sizeof(RECT)) return E_INVALIDARG;
    RECT bounds{};
    if (!::GetWindowRect(window, &bounds)) return E_HANDLE;
    const std::wstring caption = Caption(window);
    if (failing && caption == setting.substr(failPrefix.size())) return E_FAIL;
    const Insets insets = InsetsForCaption(caption);
    bounds.left += insets.left;
    bounds.top += insets.top;
    bounds.right -= insets.right;
    bounds.bottom -= insets.bottom;
    *static_cast<RECT*>(value) = bounds;
    return S_OK;
}
