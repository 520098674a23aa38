/*
 * Builds the path of fixtures\<name>.dll in the folder of the running test program.
 */
#include "tests/about/fixture_paths.h"

#include <windows.h>

std::wstring FixturePath(const wchar_t* name) {
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder(program);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"fixtures\\" + name + L".dll";
}
