/*
 * Reads the program's resource figures from outside it. ResourceCounter opens the program's
 * process, creates a named shared block for a Report, loads the probe library and hooks its
 * procedure into the window's thread. Read clears the block, posts the registered probe message to
 * the window, and waits until the probe inside the program has written the report and set done to
 * 1; it then adds private memory read through the process handle. ReadProbeOnce makes one such
 * reading with its own counter, and DescribeFigures turns the figures into one line of text.
 */
#include "tests/soak/resource_figures.h"

#include <psapi.h>

#include <cstdio>

#include "framework/system_library.h"
#include "tests/support/paths.h"
#include "tests/support/screen.h"

namespace {

// Any source other than the system or the handle walk, kNoCount included, is printed as no honest
// count.
const char* SourceName(int source) {
    switch (source) {
        case resource_probe::kFromSystem:
            return "GetGuiResources";
        case resource_probe::kFromHandles:
            return "handle walk";
        default:
            return "no honest count";
    }
}

}  // namespace

std::wstring ResourceProbePath() {
    return ToWindowsPath(TESSARIN_RESOURCE_PROBE);
}

// A line longer than the 512-byte buffer is cut short by snprintf rather than overrunning it;
// gdiByType is indexed by the OBJ_* type constants.
std::string DescribeFigures(const ResourceFigures& figures) {
    const resource_probe::Report& o = figures.objects;
    char line[512];
    std::snprintf(line, sizeof line,
                  "GDI %d (%s: DC %d, bitmap %d, brush %d, pen %d, font %d, region %d, memory DC "
                  "%d), USER %d (%s: windows %d, menus %d, icons/cursors %d, accelerators %d), "
                  "private memory %.1f KiB (%s)",
                  o.gdiObjects, SourceName(o.gdiSource), o.gdiByType[OBJ_DC],
                  o.gdiByType[OBJ_BITMAP], o.gdiByType[OBJ_BRUSH], o.gdiByType[OBJ_PEN],
                  o.gdiByType[OBJ_FONT], o.gdiByType[OBJ_REGION], o.gdiByType[OBJ_MEMDC],
                  o.userObjects, SourceName(o.userSource), o.windows, o.menus, o.iconsAndCursors,
                  o.acceleratorTables, static_cast<double>(figures.privateBytes) / 1024.0,
                  figures.memorySource);
    return line;
}

// No step stops the ones after it. The problem checks at the end run in order, so the last failing
// check wins: with neither the process nor the probe library, the message names the library.
ResourceCounter::ResourceCounter(HWND window) : m_window(window) {
    DWORD processId = 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, &processId);
    m_process.Reset(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    // The name ends in the process id because the probe builds the same name from its own
    // GetCurrentProcessId to open this block.
    const std::wstring blockName = resource_probe::kBlockPrefix + std::to_wstring(processId);
    m_block.Reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                       sizeof(resource_probe::Report), blockName.c_str()));
    if (m_block) {
        m_view.Reset(
            ::MapViewOfFile(m_block.Get(), FILE_MAP_WRITE, 0, 0, sizeof(resource_probe::Report)));
    }
    m_probe.Reset(::LoadLibraryW(ResourceProbePath().c_str()));
    const auto hookProcedure = LookUpFunction<HOOKPROC>(m_probe.Get(), "ResourceProbeHook");
    if (hookProcedure != nullptr) {
        // Hooking only the window's thread loads the probe into the program, and the probe message
        // must be handled on that thread.
        m_hook.Reset(::SetWindowsHookExW(WH_GETMESSAGE, hookProcedure, m_probe.Get(), thread));
    }
    if (!m_process) m_problem = "the program's process cannot be opened";
    if (!m_view) m_problem = "no shared block for the report";
    if (hookProcedure == nullptr) m_problem = "the probe library was not found or has no hook";
    if (hookProcedure != nullptr && !m_hook) m_problem = "the probe could not be hooked in";
}

// The counter lives only for this call, so the hook is removed again when it returns.
std::string ReadProbeOnce(HWND window, ResourceFigures& figures) {
    ResourceCounter counter(window);
    if (!counter.Problem().empty()) return counter.Problem();
    return counter.Read(figures) ? "" : "no report from inside the program";
}

bool ResourceCounter::Read(ResourceFigures& figures, DWORD timeoutMs) {
    // Cleared first, so a false return leaves the figures empty.
    figures = ResourceFigures{};
    if (!m_problem.empty()) return false;
    // Zeroing the block also resets done, so a report left from an earlier reading is not taken as
    // a new one.
    auto* report = static_cast<resource_probe::Report*>(m_view.Get());
    *report = resource_probe::Report{};
    ::PostMessageW(m_window, ::RegisterWindowMessageW(resource_probe::kMessageName), 0, 0);
    // A compare-exchange of 0 with 0 reads done atomically without changing it.
    if (!WaitUntil([&] { return ::InterlockedCompareExchange(&report->done, 0, 0) == 1; },
                   timeoutMs)) {
        return false;
    }
    figures.objects = *report;

    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (::GetProcessMemoryInfo(m_process.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                               sizeof memory)) {
        // Windows fills PrivateUsage. Wine leaves it 0 and fills PagefileUsage
        // with the process's private (anonymous) memory, resident or swapped.
        if (memory.PrivateUsage != 0) {
            figures.privateBytes = memory.PrivateUsage;
            figures.memorySource = "PrivateUsage";
        } else {
            figures.privateBytes = memory.PagefileUsage;
            figures.memorySource = "PagefileUsage, as PrivateUsage is 0";
        }
    } else {
        // privateBytes stays 0 here.
        figures.memorySource = "GetProcessMemoryInfo failed";
    }
    return true;
}
