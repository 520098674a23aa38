// The process entry: runs the global application object's start-up.
#include <windows.h>

#include "framework/dll_search_defence.h"
#include "framework/win_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    RestrictDllSearchToSystem();
    CWinApp* application = AfxGetApp();
    if (application == nullptr) return -1;
    application->InitApplication(instance);
    if (!application->InitInstance()) return application->ExitInstance();
    return application->Run();
}
