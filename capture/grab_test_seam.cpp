/*
 * Gives the width a grab should request: in the test build, unchanged until the count from the
 * environment variable runs out, then too wide to create.
 */
#include "capture/grab_test_seam.h"

#ifdef TESSARIN_TEST_SEAMS

#include <windows.h>

#include <cwchar>

namespace {

// Beyond the widest bitmap GDI makes anywhere (2^27 pixels a row).
constexpr int kImpossibleWidth = 0x7FFFFFFF;

}  // namespace

int GrabWidthToAskFor(int width) {
    // Read once; a variable that is unset or 16 or more characters long gives -1, which never
    // fails a grab.
    static int grabsLeft = [] {
        wchar_t value[16] = {};
        const DWORD length = ::GetEnvironmentVariableW(kFailGrabAfterVariable, value, 16);
        return length > 0 && length < 16 ? static_cast<int>(std::wcstol(value, nullptr, 10)) : -1;
    }();
    if (grabsLeft < 0) return width;
    if (grabsLeft == 0) return kImpossibleWidth;
    --grabsLeft;
    return width;
}

#else

int GrabWidthToAskFor(int width) {
    return width;
}

#endif
