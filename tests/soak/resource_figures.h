// The program's resource figures as a test reads them: GDI and USER objects
// counted inside the program by the resource probe, private memory from the
// program's process handle.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"
#include "tests/soak/resource_probe.h"

struct ResourceFigures {
    resource_probe::Report objects{};
    SIZE_T privateBytes = 0;
    const char* memorySource = "";  // which counter privateBytes is
};

// One line for the test's output: every figure with where it comes from.
std::string DescribeFigures(const ResourceFigures& figures);

// The probe hooked into the thread of one of the program's windows, for as
// long as the object lives, and the program's process opened for reading.
class ResourceCounter {
public:
    explicit ResourceCounter(HWND window);
    ResourceCounter(const ResourceCounter&) = delete;
    ResourceCounter& operator=(const ResourceCounter&) = delete;

    // Empty when the probe could not be hooked in; otherwise nothing.
    const std::string& Problem() const { return m_problem; }

    // False when no report came within the time.
    bool Read(ResourceFigures& figures, DWORD timeoutMs = 15000);

private:
    HWND m_window;
    std::string m_problem;
    UniqueKernelHandle m_process;
    UniqueKernelHandle m_block;
    UniqueMappedView m_view;
    UniqueModule m_probe;
    UniqueHook m_hook;  // last: unhooked first
};

// One reading through a probe hooked in for it alone: empty when the figures
// came, otherwise what went wrong.
std::string ReadProbeOnce(HWND window, ResourceFigures& figures);

// The probe library's path (built with the tests).
std::wstring ResourceProbePath();
