// Where the about tests' fixture files are: built next to the test programs.
#pragma once

#include <string>

// The full path of fixtures\<name>.dll beside the running test program.
std::wstring FixturePath(const wchar_t* name);
