// A recording of a changing desktop, measured from outside as a user runs it:
//   record_bench.exe <tessarin-grab.exe> <output.gif> [seconds]
// Shows a scene over the primary monitor (a window of text scrolling up and a
// square moving across), has the running Tessarin record its top-left
// 1280x720 at 10 frames a second for the time (default 30 s), and prints the
// figures: frames written, frames missed and the largest gap (from the GIF's
// delays, as every frame of this scene differs), the recorder's CPU time a
// frame, its peak memory, and the file's size. With "scene" in place of the
// program it only shows the scene for the time, for a recording by another
// tool. Nothing passes or fails on a figure.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "framework/handles.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/gif_decoder.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerSecond = 10;

class Scene {
public:
    Scene() {
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] { Run(ready); });
        ::WaitForSingleObject(ready, 10000);
        ::CloseHandle(ready);
    }
    ~Scene() {
        m_quit = true;
        m_thread.join();
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(window, &paint);
            Paint(dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    // Text lines scrolling up 40 pixels a second, and a square crossing the
    // width every 4 seconds, drawn off screen and copied in one go.
    static void Paint(HDC target) {
        const DWORD now = ::GetTickCount();
        UniqueMemoryDc dc(::CreateCompatibleDC(target));
        UniqueBitmap bitmap(::CreateCompatibleBitmap(target, kWidth, kHeight));
        const HGDIOBJ before = ::SelectObject(dc.Get(), bitmap.Get());
        RECT all{0, 0, kWidth, kHeight};
        ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        const int scrolled = static_cast<int>(now / 25 % 2000);
        for (int line = 0; line < 60; ++line) {
            const int y = line * 20 - scrolled % 20;
            const int number = line + scrolled / 20;
            const std::wstring text = L"Line " + std::to_wstring(number) +
                                      L": the quick brown fox jumps over the lazy dog, " +
                                      std::to_wstring(number * 7919 % 100000);
            ::SetTextColor(dc.Get(), RGB(number * 37 % 128, number * 53 % 128, 0));
            ::TextOutW(dc.Get(), 10, y, text.c_str(), static_cast<int>(text.size()));
        }
        const int x = static_cast<int>(now % 4000 * (kWidth - 120) / 4000);
        RECT square{x, 500, x + 120, 620};
        UniqueBrush red(::CreateSolidBrush(RGB(200, 30, 30)));
        ::FillRect(dc.Get(), &square, red.Get());
        ::BitBlt(target, 0, 0, kWidth, kHeight, dc.Get(), 0, 0, SRCCOPY);
        ::SelectObject(dc.Get(), before);
    }

    void Run(HANDLE ready) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TessarinRecordBenchScene";
        ::RegisterClassW(&windowClass);
        HWND window =
            ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName,
                              L"scene", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
        ::SetEvent(ready);
        while (!m_quit) {
            ::InvalidateRect(window, nullptr, FALSE);
            ::UpdateWindow(window);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT);
            MSG message{};
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        }
        ::DestroyWindow(window);
    }

    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

double Seconds(const FILETIME& time) {
    ULARGE_INTEGER value{};
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 1e7;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: record_bench.exe <tessarin-grab.exe|scene> <output.gif> [s]\n");
        return 2;
    }
    const std::wstring program = argv[1];
    const std::wstring output = argv[2];
    const int seconds = argc > 3 ? _wtoi(argv[3]) : 30;
    Scene scene;
    ::Sleep(500);
    if (program == L"scene") {
        ::Sleep(static_cast<DWORD>(seconds) * 1000 + 1000);
        return 0;
    }
    const ChildProcess recorder = StartChildProcess(
        program,
        L"--record --rect 0,0," + std::to_wstring(kWidth) + L"," + std::to_wstring(kHeight) +
            L" --fps " + std::to_wstring(kFramesPerSecond) + L" --for " + std::to_wstring(seconds) +
            L" --output \"" + output + L"\"",
        0);
    // Wine keeps no peak and reads nothing of an ended process: the private
    // memory (PagefileUsage) is sampled while it runs.
    SIZE_T peak = 0;
    do {
        PROCESS_MEMORY_COUNTERS memory{};
        if (::GetProcessMemoryInfo(recorder.process.Get(), &memory, sizeof memory)) {
            peak = std::max({peak, memory.PeakPagefileUsage, memory.PagefileUsage});
        }
    } while (::WaitForSingleObject(recorder.process.Get(), 100) == WAIT_TIMEOUT);
    DWORD status = 0;
    ::GetExitCodeProcess(recorder.process.Get(), &status);
    FILETIME created{}, ended{}, kernel{}, user{};
    ::GetProcessTimes(recorder.process.Get(), &created, &ended, &kernel, &user);

    const std::string bytes = FileBytes(output);
    const std::vector<std::uint32_t> delays =
        GifDelays(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::uint32_t period = 100 / kFramesPerSecond;  // hundredths
    std::uint64_t missed = 0;
    std::uint32_t largest = 0;
    std::uint64_t total = 0;
    for (std::uint32_t delay : delays) {
        total += delay;
        largest = std::max(largest, delay);
        if (delay > period * 3 / 2) missed += (delay + period / 2) / period - 1;
    }
    const double cpu = Seconds(kernel) + Seconds(user);
    std::printf(
        "| status | frames | missed | largest gap, ms | length, s | CPU ms a frame | "
        "peak memory, MB | file, KB |\n|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| %lu | %zu | %llu | %u | %.2f | %.1f | %.1f | %.0f |\n", status, delays.size(),
                static_cast<unsigned long long>(missed), largest * 10, total / 100.0,
                delays.empty() ? 0.0 : cpu * 1000.0 / static_cast<double>(delays.size()),
                peak / 1048576.0, bytes.size() / 1024.0);
    return status == 0 ? 0 : 1;
}
