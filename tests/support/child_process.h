// Starting a program for a test or a benchmark. A start that fails throws at
// once with the system's reason, so a test fails on it instead of waiting for
// windows that cannot come.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"

struct ChildProcess {
    UniqueKernelHandle process;
    UniqueKernelHandle thread;
    DWORD processId = 0;
};

// Starts the program with the arguments after its quoted path. Standard output
// and error go to the handles when given (they are then inherited).
// Throws std::runtime_error naming the program, the error's number and the
// system's text for it (SystemErrorText, framework/system_error.h).
ChildProcess StartChildProcess(const std::wstring& program, const std::wstring& arguments,
                               DWORD creationFlags, HANDLE output = nullptr,
                               HANDLE errors = nullptr);
