// Where the program under test is, as a Windows path.
#pragma once

#include <string>

// The program built next to the tests: the environment variable TESSARIN_EXE
// (set by CTest for every test) as a Windows path. When the variable is not
// set (a test program started by hand), the nearest Tessarin.exe in the test
// program's folder or one of its parents. Empty when neither is found.
std::wstring ProgramPath();

// A program built beside the program under test (tessarin-grab.exe,
// test_window.exe): the name in ProgramPath()'s folder.
std::wstring BesideProgram(const std::wstring& name);

// A path as Windows sees it: forward slashes become backslashes, and an
// absolute Unix path (/a/b) is put on drive Z:, where Wine maps the Unix root.
std::wstring ToWindowsPath(const std::wstring& path);
