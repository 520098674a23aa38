// Reading a whole file, as the tests compare what programs wrote.
#pragma once

#include <string>

// What a file holds, as bytes; empty when it cannot be read. The file may be
// open for writing or deleting elsewhere meanwhile.
std::string FileBytes(const std::wstring& path);
