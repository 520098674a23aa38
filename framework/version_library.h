// The file version functions, looked up once at run time: version.dll is no
// KnownDLL since Windows Vista, so an import would be taken from the
// program's folder first.
#pragma once

#include <windows.h>

struct VersionFunctions {
    decltype(&::GetFileVersionInfoSizeW) GetFileVersionInfoSizeW;
    decltype(&::GetFileVersionInfoW) GetFileVersionInfoW;
    decltype(&::VerQueryValueW) VerQueryValueW;
};

// The functions of the system folder's version.dll, loaded on the first
// call; null when it or one of them is missing.
const VersionFunctions* LoadVersionFunctions();
