/*
 * Finds the version-information functions in the system folder's version.dll once, and hands them
 * out only when all three were found.
 */
#include "framework/version_library.h"

#include "framework/system_library.h"

namespace {

VersionFunctions LookUp(HMODULE module) {
    VersionFunctions f{};
    f.GetFileVersionInfoSizeW =
        LookUpFunction<decltype(f.GetFileVersionInfoSizeW)>(module, "GetFileVersionInfoSizeW");
    f.GetFileVersionInfoW =
        LookUpFunction<decltype(f.GetFileVersionInfoW)>(module, "GetFileVersionInfoW");
    f.VerQueryValueW = LookUpFunction<decltype(f.VerQueryValueW)>(module, "VerQueryValueW");
    return f;
}

}  // namespace

const VersionFunctions* LoadVersionFunctions() {
    // A function-local static, so the library is loaded and looked up only on the first call.
    static const VersionFunctions functions = LookUp(LoadSystemLibrary(L"version.dll"));
    const bool complete = functions.GetFileVersionInfoSizeW && functions.GetFileVersionInfoW &&
                          functions.VerQueryValueW;
    return complete ? &functions : nullptr;
}
