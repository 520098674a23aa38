// Keeps Wine's desktop process alive for a whole test run. Without a GUI
// program running, Wine ends its desktop about a second after the last window
// of a test goes, and every next test pays to start it again.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND window = ::CreateWindowExW(0, L"STATIC", L"keep desktop alive", WS_POPUP, 0, 0, 1, 1,
                                    nullptr, nullptr, instance, nullptr);
    MSG message{};
    while (window != nullptr && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    return 0;
}
