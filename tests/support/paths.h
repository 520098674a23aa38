// Where the program under test is, as a Windows path.
#pragma once

#include <string>

// The program built next to the tests: the environment variable TESSARIN_EXE
// (set by CTest for every test) as a Windows path. When the variable is not
// set (a test program started by hand), the nearest Tessarin.exe in the test
// program's folder or one of its parents. Empty when neither is found.
std::wstring ProgramPath();

// True when the program under test is built for the same processor as this
// test program. Wine 8 hands a clipboard bitmap of a program of the other
// bitness to its reader as a different picture (measured both ways for the
// panel's 32-bpp bitmaps), so only a test of the same bitness can compare the
// pixels; on Windows both ways work.
bool ProgramHasThisBitness();

// False in the 32-bit run, whose programs are the release's: it has no test
// seams (capture/grab_test_seam.h), so a test that needs one skips there.
bool ProgramHasTestSeams();

// A program built beside the program under test (tessarin-grab.exe,
// test_window.exe): the name in ProgramPath()'s folder.
std::wstring BesideProgram(const std::wstring& name);

// A path as Windows sees it: forward slashes become backslashes, and an
// absolute Unix path (/a/b) is put on drive Z:, where Wine maps the Unix root.
std::wstring ToWindowsPath(const std::wstring& path);

// The environment variable's value; empty when it is not set.
std::wstring EnvironmentValue(const wchar_t* name);
