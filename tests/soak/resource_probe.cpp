// A hook library that the soak and bad-input tests load into the program
// under test (SetWindowsHookExW with WH_GETMESSAGE on the program's thread),
// to count the program's GDI and USER objects from inside it.
//
// Windows counts them itself (GetGuiResources). Wine does not (it returns 0),
// so here the probe walks the handle tables: a GDI handle's low word is its
// index in the process's GDI table, a USER handle's low word an even index
// from 0x20 on, and both systems take a handle whose high word (the
// generation) is zero as naming whatever lives at that index. Each walk is
// checked against an object the probe makes and destroys itself; a walk that
// does not see it is reported as no count at all, never as a figure.
#include "tests/soak/resource_probe.h"

#include <cwchar>

#include "framework/system_library.h"

namespace {

constexpr UINT kGdiHandleLimit = 0x10000;
constexpr UINT kFirstUserHandle = 0x0020;
constexpr UINT kLastUserHandle = 0xFFEF;

template <class Handle>
Handle FromIndex(UINT index) {
    return reinterpret_cast<Handle>(static_cast<UINT_PTR>(index));
}

int WalkGdiHandles(int* byType) {
    int count = 0;
    for (UINT index = 1; index < kGdiHandleLimit; ++index) {
        const DWORD type = ::GetObjectType(FromIndex<HGDIOBJ>(index));
        if (type == 0) continue;
        ++count;
        if (byType != nullptr && type < 16) ++byType[type];
    }
    return count;
}

void CountGdi(resource_probe::Report& report) {
    const DWORD system = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (system != 0) {
        report.gdiObjects = static_cast<int>(system);
        report.gdiSource = resource_probe::kFromSystem;
        return;
    }
    const int before = WalkGdiHandles(nullptr);
    HBITMAP check = ::CreateBitmap(1, 1, 1, 32, nullptr);
    const int withCheck = WalkGdiHandles(nullptr);
    ::DeleteObject(check);
    const int count = WalkGdiHandles(report.gdiByType);
    if (check == nullptr || withCheck != before + 1 || count != before) {
        report.gdiObjects = -1;
        report.gdiSource = resource_probe::kNoCount;
        return;
    }
    report.gdiObjects = count;
    report.gdiSource = resource_probe::kFromHandles;
}

struct WindowCount {
    DWORD processId;
    int count;
};

BOOL CALLBACK CountChildWindow(HWND window, LPARAM lParam) {
    auto* windows = reinterpret_cast<WindowCount*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == windows->processId) ++windows->count;
    return TRUE;
}

// Top-level and message-only windows of this process with all their
// descendants (EnumChildWindows walks the whole tree).
BOOL CALLBACK CountWindowTree(HWND window, LPARAM lParam) {
    auto* windows = reinterpret_cast<WindowCount*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != windows->processId) return TRUE;
    ++windows->count;
    ::EnumChildWindows(window, &CountChildWindow, lParam);
    return TRUE;
}

int CountWindows() {
    WindowCount windows{::GetCurrentProcessId(), 0};
    ::EnumWindows(&CountWindowTree, reinterpret_cast<LPARAM>(&windows));
    for (HWND window = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        CountWindowTree(window, reinterpret_cast<LPARAM>(&windows));
    }
    return windows.count;
}

int WalkMenus() {
    int count = 0;
    for (UINT index = kFirstUserHandle; index <= kLastUserHandle; index += 2)
        count += ::IsMenu(FromIndex<HMENU>(index)) ? 1 : 0;
    return count;
}

// Icons and cursors draw; anything else at the index does not.
int WalkIconsAndCursors() {
    HDC target = ::CreateCompatibleDC(nullptr);
    if (target == nullptr) return -1;
    HBITMAP pixel = ::CreateCompatibleBitmap(target, 1, 1);
    HGDIOBJ previous = ::SelectObject(target, pixel);
    int count = 0;
    for (UINT index = kFirstUserHandle; index <= kLastUserHandle; index += 2) {
        count += ::DrawIconEx(target, 0, 0, FromIndex<HICON>(index), 1, 1, 0, nullptr, DI_NORMAL)
                     ? 1
                     : 0;
    }
    ::SelectObject(target, previous);
    ::DeleteObject(pixel);
    ::DeleteDC(target);
    return count;
}

int WalkAcceleratorTables() {
    int count = 0;
    for (UINT index = kFirstUserHandle; index <= kLastUserHandle; index += 2)
        count += ::CopyAcceleratorTableW(FromIndex<HACCEL>(index), nullptr, 0) > 0 ? 1 : 0;
    return count;
}

// Windows, menus, icons and cursors, and accelerator tables: the USER objects
// a program makes itself. Hooks and other system-held objects are not counted.
void CountUser(resource_probe::Report& report) {
    const DWORD system = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    if (system != 0) {
        report.userObjects = static_cast<int>(system);
        report.userSource = resource_probe::kFromSystem;
        return;
    }
    const int menusBefore = WalkMenus();
    HMENU check = ::CreatePopupMenu();
    const int menusWithCheck = WalkMenus();
    ::DestroyMenu(check);
    report.menus = WalkMenus();
    report.windows = CountWindows();
    report.iconsAndCursors = WalkIconsAndCursors();
    report.acceleratorTables = WalkAcceleratorTables();
    if (check == nullptr || menusWithCheck != menusBefore + 1 || report.menus != menusBefore ||
        report.iconsAndCursors < 0) {
        report.userObjects = -1;
        report.userSource = resource_probe::kNoCount;
        return;
    }
    report.userObjects =
        report.windows + report.menus + report.iconsAndCursors + report.acceleratorTables;
    report.userSource = resource_probe::kFromHandles;
}

// Looked up at run time: Windows 10 and Wine have them, older systems not.
void ReadDisplayView(resource_probe::Report& report, HWND window) {
    using AwarenessContext = HANDLE;
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const auto threadContext =
        LookUpFunction<AwarenessContext(WINAPI*)()>(user32, "GetThreadDpiAwarenessContext");
    const auto windowContext =
        LookUpFunction<AwarenessContext(WINAPI*)(HWND)>(user32, "GetWindowDpiAwarenessContext");
    const auto awareness = LookUpFunction<int(WINAPI*)(AwarenessContext)>(
        user32, "GetAwarenessFromDpiAwarenessContext");
    report.threadDpiAwareness = -1;
    report.windowDpiAwareness = -1;
    if (awareness != nullptr && threadContext != nullptr) {
        report.threadDpiAwareness = awareness(threadContext());
    }
    if (awareness != nullptr && windowContext != nullptr) {
        report.windowDpiAwareness = awareness(windowContext(window));
    }
    report.processDpiAwareness = -1;
    if (HMODULE shcore = ::LoadLibraryW(L"shcore.dll")) {
        const auto processAwareness =
            LookUpFunction<HRESULT(WINAPI*)(HANDLE, int*)>(shcore, "GetProcessDpiAwareness");
        int value = -1;
        if (processAwareness != nullptr && SUCCEEDED(processAwareness(nullptr, &value))) {
            report.processDpiAwareness = value;
        }
        ::FreeLibrary(shcore);
    }
    COLORREF key = 0;
    DWORD flags = 0;
    report.windowColourKey =
        ::GetLayeredWindowAttributes(window, &key, nullptr, &flags) && (flags & LWA_COLORKEY)
            ? static_cast<int>(key)
            : -1;
    const UINT sizeState = ::GetMenuState(::GetSystemMenu(window, FALSE), SC_SIZE, MF_BYCOMMAND);
    report.sizeItemEnabled =
        sizeState != static_cast<UINT>(-1) && (sizeState & (MF_GRAYED | MF_DISABLED)) == 0;
}

void WriteReport(resource_probe::Report& report, HWND window) {
    CountGdi(report);
    CountUser(report);
    ReadDisplayView(report, window);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ResourceProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probeMessage = ::RegisterWindowMessageW(resource_probe::kMessageName);
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == probeMessage) {
        wchar_t name[64] = {};
        std::swprintf(name, 64, L"%ls%lu", resource_probe::kBlockPrefix, ::GetCurrentProcessId());
        if (HANDLE block = ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, name)) {
            if (void* view =
                    ::MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(resource_probe::Report))) {
                auto* report = static_cast<resource_probe::Report*>(view);
                WriteReport(*report, message->hwnd);
                ::InterlockedExchange(&report->done, 1);
                ::UnmapViewOfFile(view);
            }
            ::CloseHandle(block);
        }
        message->message = WM_NULL;  // nothing for the window itself
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
