/*
 * Ends the process on request between writing a new file and replacing the target; other builds do
 * nothing.
 */
#include "framework/replace_test_seam.h"

#ifdef TESSARIN_TEST_SEAMS

#include <windows.h>

void EndBeforeReplacingIfAsked() {
    wchar_t value[4] = {};
    // A result of 1 means one character was read, so only the exact value "1" ends the process.
    if (::GetEnvironmentVariableW(kEndBeforeReplacingVariable, value, 4) == 1 && value[0] == L'1') {
        ::TerminateProcess(::GetCurrentProcess(), kEndedBeforeReplacing);
    }
}

#else

void EndBeforeReplacingIfAsked() {}

#endif
