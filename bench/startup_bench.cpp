// Start-up to visible window: starts a program again and again, times each
// start until its first visible top-level window appears, closes it, and
// prints the median next to the same figure for a minimal dialog program.
//
//   startup_bench.exe <program.exe> <reference.exe> [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "res/window_names.h"
#include "tests/support/child_process.h"
#include "tests/support/process_windows.h"

namespace {

// Milliseconds from the start to a visible dialog, or a negative value when
// none showed. A start that fails throws with the system's reason.
double TimeOneStart(const std::wstring& program) {
    const double start = Now();
    const ChildProcess process = StartChildProcess(program, L"", 0);
    const WindowMatch visibleDialog{kDialogClass, nullptr, true};
    HWND found = nullptr;
    double elapsed = -1;
    while (Now() - start < 20.0) {
        found = FindWindowOfProcess(process.processId, visibleDialog);
        if (found != nullptr) {
            elapsed = (Now() - start) * 1000.0;
            break;
        }
        ::Sleep(1);
    }
    if (found != nullptr) ::PostMessageW(found, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.process.Get(), 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.process.Get(), 1);
    }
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
    try {
        TimeOneStart(argv[1]);  // warms the file cache and Wine's services
        TimeOneStart(argv[2]);
        for (int i = 0; i < runs; ++i) {  // alternated, so drift hits both alike
            program.push_back(TimeOneStart(argv[1]));
            reference.push_back(TimeOneStart(argv[2]));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "startup_bench: %s\n", failure.what());
        return 1;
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
