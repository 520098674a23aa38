// Start-up to visible window: starts a program again and again, times each
// start until its first visible top-level window appears, closes it, and
// prints the median next to the same figure for a minimal dialog program.
//
//   startup_bench.exe <program.exe> <reference.exe> [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/timing.h"

namespace {

struct VisibleWindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<VisibleWindowSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !::IsWindowVisible(window)) return TRUE;
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (std::wstring(className) != L"#32770") return TRUE;
    search->found = window;
    return FALSE;
}

// Milliseconds from CreateProcess to a visible dialog, or a negative value on failure.
double TimeOneStart(const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    const double start = Now();
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process)) {
        return -1;
    }
    VisibleWindowSearch search{process.dwProcessId, nullptr};
    double elapsed = -1;
    while (Now() - start < 20.0) {
        ::EnumWindows(&FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            elapsed = (Now() - start) * 1000.0;
            break;
        }
        ::Sleep(1);
    }
    if (search.found != nullptr) ::PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return elapsed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench <program.exe> <reference.exe> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 9;
    std::vector<double> program, reference;
    TimeOneStart(argv[1]);  // warms the file cache and Wine's services
    TimeOneStart(argv[2]);
    for (int i = 0; i < runs; ++i) {  // alternated, so drift hits both alike
        program.push_back(TimeOneStart(argv[1]));
        reference.push_back(TimeOneStart(argv[2]));
    }
    if (std::any_of(program.begin(), program.end(), [](double v) { return v < 0; }) ||
        std::any_of(reference.begin(), reference.end(), [](double v) { return v < 0; })) {
        std::fprintf(stderr, "a start did not show its window\n");
        return 1;
    }
    const double programMedian = Median(program);
    const double referenceMedian = Median(reference);
    std::printf("start-up to visible frame, median of %d runs\n", runs);
    std::printf("  Tessarin.exe        %8.1f ms\n", programMedian);
    std::printf("  minimal dialog      %8.1f ms\n", referenceMedian);
    std::printf("  ratio               %8.2f\n", programMedian / referenceMedian);
    return 0;
}
