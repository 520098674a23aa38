#include "app/console_streams.h"

#include <windows.h>

#include <cstdio>

namespace {

// Every console event counts as handled, so Ctrl+C and Ctrl+Break typed into
// the debug console do not end the program.
BOOL WINAPI OnConsoleEvent(DWORD) {
    return TRUE;
}

// freopen rather than freopen_s: the msvcrt.dll of Windows XP has no secure
// variants, and the program must start there. A failed reopening leaves the
// stream closed, so what is written to it is lost, as intended.
void Reopen(const char* path, const char* mode, FILE* stream) {
    static_cast<void>(std::freopen(path, mode, stream));
}

}  // namespace

void OpenDebugConsole() {
    ::AllocConsole();  // fails when the process has a console already; that one serves
    Reopen("CONOUT$", "w", stdout);
    Reopen("CONIN$", "r", stdin);
    ::SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

void DiscardStandardStreams() {
    // "nul" in any folder is the null device.
    Reopen("/dev/nul", "w", stdout);
    Reopen("/dev/nul", "r", stdin);
}

void CloseDebugConsole() {
    ::FreeConsole();
}
