// A hook library that the about tests load into the program under test, to
// read its system menu from inside: menu handles of one process cannot be
// read from another under Wine.
#include "tests/about/menu_probe.h"

#include <cwchar>

namespace {

void WriteReport(HWND window, menu_probe::Report* report) {
    HMENU menu = ::GetSystemMenu(window, FALSE);
    const int count = menu != nullptr ? ::GetMenuItemCount(menu) : -1;
    const int kept = count < 32 ? count : 32;
    for (int i = 0; i < kept; ++i) {
        menu_probe::Item& item = report->items[i];
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = item.text;
        info.cch = 128;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        item.id = info.wID;
        item.type = info.fType;
    }
    report->itemCount = count;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    MenuProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probeMessage = ::RegisterWindowMessageW(menu_probe::kMessageName);
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == probeMessage) {
        wchar_t name[64] = {};
        std::swprintf(name, 64, L"%ls%lu", menu_probe::kBlockPrefix, ::GetCurrentProcessId());
        if (HANDLE block = ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, name)) {
            if (void* view =
                    ::MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(menu_probe::Report))) {
                auto* report = static_cast<menu_probe::Report*>(view);
                WriteReport(message->hwnd, report);
                ::InterlockedExchange(&report->done, 1);
                ::UnmapViewOfFile(view);
            }
            ::CloseHandle(block);
        }
        message->message = WM_NULL;  // nothing for the window itself
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
