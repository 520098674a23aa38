/* A DLL planted under the name of a system DLL: when any process loads it,
   it leaves a marker beside itself, "<its path>.loaded-by-<program>". */
#include <windows.h>

#include <wchar.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t self[MAX_PATH] = {0};
    wchar_t program[MAX_PATH] = {0};
    if (GetModuleFileNameW(instance, self, MAX_PATH) >= MAX_PATH ||
        GetModuleFileNameW(NULL, program, MAX_PATH) >= MAX_PATH) {
        return TRUE;
    }
    const wchar_t* programName = wcsrchr(program, L'\\');
    programName = programName != NULL ? programName + 1 : program;
    wchar_t marker[2 * MAX_PATH + 16] = {0};
    _snwprintf(marker, 2 * MAX_PATH + 15, L"%ls.loaded-by-%ls", self, programName);
    HANDLE file = CreateFileW(marker, GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return TRUE;
}
