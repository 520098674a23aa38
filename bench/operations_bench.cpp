// The program's operations measured in this process on its own code, each
// next to a reference doing the same work the plainest way, alternated run by
// run so that a change of load hits both alike:
//   operations_bench.exe [runs] [folder for the saved files]
// Prints a Markdown table of medians and ratios. Nothing passes or fails on a
// time; the exit status is 1 only when an operation did not do its work.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/gdiplus_reference.h"
#include "bench/screenshot_picture.h"
#include "bench/timing.h"
#include "capture/screen_grab.h"
#include "frame/tessarin_dlg.h"
#include "framework/image.h"
#include "framework/save_bitmap.h"
#include "res/resource.h"
#include "tests/support/modal_script.h"

namespace {

struct Size {
    int width;
    int height;
};

std::string Text(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class Table {
public:
    // While off, rows are measured but not kept (warm-up passes).
    void Record(bool on) { m_recording = on; }

    void Add(std::string operation, std::string size, const std::vector<double>& own,
             std::string reference, const std::vector<double>& bare) {
        if (!m_recording) return;
        m_rows.push_back({std::move(operation), std::move(size), Median(own), std::move(reference),
                          Median(bare), own.size()});
    }
    void Fail(const std::string& what) {
        std::fprintf(stderr, "operations_bench: %s\n", what.c_str());
        m_failed = true;
    }
    bool Failed() const { return m_failed; }

    void Print() const {
        std::printf(
            "| operation | size | ours, median ms | reference | reference, median ms | ratio | "
            "runs |\n");
        std::printf("|---|---|---:|---|---:|---:|---:|\n");
        for (const Row& row : m_rows) {
            std::printf("| %s | %s | %.3f | %s | %.3f | %.1f | %zu |\n", row.operation.c_str(),
                        row.size.c_str(), row.own, row.reference.c_str(), row.bare,
                        row.bare > 0 ? row.own / row.bare : 0.0, row.runs);
        }
    }

private:
    struct Row {
        std::string operation, size;
        double own;
        std::string reference;
        double bare;
        size_t runs;
    };
    std::vector<Row> m_rows;
    bool m_recording = true;
    bool m_failed = false;
};

// The reference for work on pixels: copying the same bytes in memory.
class MemoryCopy {
public:
    explicit MemoryCopy(Size size)
        : m_from(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4, 0x5A),
          m_to(m_from.size(), 0) {}
    double Time() {
        return MillisecondsOf([&] { std::memcpy(m_to.data(), m_from.data(), m_from.size()); });
    }

private:
    std::vector<unsigned char> m_from, m_to;
};

// A hidden borderless window whose client area is exactly the size to grab,
// at the screen's top-left corner.
class GrabArea {
public:
    explicit GrabArea(Size size)
        : m_window(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, size.width,
                                     size.height, nullptr, nullptr, nullptr, nullptr)) {}
    ~GrabArea() {
        if (m_window != nullptr) ::DestroyWindow(m_window);
    }
    GrabArea(const GrabArea&) = delete;
    GrabArea& operator=(const GrabArea&) = delete;

    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

// Not an operation of ours but what bounds several of them here: memory that
// is new to the process, mapped and written to once page by page.
void BenchFreshMemory(Size size, int runs, Table& table) {
    const size_t bytes = static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
    MemoryCopy memory(size);
    std::vector<double> own, bare;
    for (int i = 0; i < runs; ++i) {
        own.push_back(MillisecondsOf([&] {
            auto* block = static_cast<volatile char*>(
                ::VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
            if (block == nullptr) return;
            for (size_t at = 0; at < bytes; at += 4096) block[at] = 1;
            ::VirtualFree(const_cast<char*>(block), 0, MEM_RELEASE);
        }));
        bare.push_back(memory.Time());
    }
    table.Add("(environment) map fresh memory and touch each page", Text(size), own,
              "memcpy of the same bytes", bare);
}

Size ScreenSize() {
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void BenchPlacePanel(CTessarinDlg& frame, int calls, Table& table) {
    HWND panel = frame.m_operationDlg.m_hWnd;
    frame.PlacePanel();
    RECT placed{};
    ::GetWindowRect(panel, &placed);
    std::vector<double> own, bare;
    for (int i = 0; i < calls; ++i) {
        own.push_back(MillisecondsOf([&] { frame.PlacePanel(); }));
        bare.push_back(MillisecondsOf([&] {
            ::MoveWindow(panel, placed.left, placed.top, placed.right - placed.left,
                         placed.bottom - placed.top, TRUE);
        }));
    }
    RECT after{};
    ::GetWindowRect(panel, &after);
    if (!::EqualRect(&placed, &after)) table.Fail("PlacePanel moved a docked panel elsewhere");
    table.Add("PlacePanel: dock the panel", "-", own, "one bare MoveWindow to the same place",
              bare);
}

void BenchGrab(Size size, int runs, Table& table) {
    GrabArea area(size);
    RECT client{};
    ::GetClientRect(area.Get(), &client);
    if (client.right != size.width || client.bottom != size.height) {
        table.Fail("no window of " + Text(size) + " could be made to grab");
        return;
    }
    const Size screen = ScreenSize();
    std::string label = Text(size);
    if (screen.width < size.width || screen.height < size.height) {
        label += " (screen " + Text(screen) + ": only that part holds pixels)";
    }
    CBitmap held;
    MemoryCopy memory(size);
    std::vector<double> own, bare;
    for (int i = 0; i < runs; ++i) {
        own.push_back(MillisecondsOf([&] { GrabClientArea(area.Get(), held); }));
        bare.push_back(memory.Time());
    }
    BITMAP info{};
    if (held.GetBitmap(&info) == 0 || info.bmWidth != size.width) table.Fail("grab made no bitmap");
    table.Add("Capture grab: GrabClientArea", label, own, "memcpy of the same bytes", bare);
}

void BenchDuplicate(Size size, int runs, Table& table) {
    const UniqueBitmap source =
        ScreenBitmapOf(ScreenshotPixels(size.width, size.height), size.width, size.height);
    MemoryCopy memory(size);
    std::vector<double> own, bare;
    for (int i = 0; i < runs; ++i) {
        CBitmap copy;
        own.push_back(MillisecondsOf([&] { copy = DuplicateBitmap(source.Get()); }));
        bare.push_back(memory.Time());
        if (copy.GetSafeHandle() == nullptr) table.Fail("DuplicateBitmap made no copy");
    }
    table.Add("Copy: DuplicateBitmap", Text(size), own, "memcpy of the same bytes", bare);
}

void ClearClipboard() {
    ClipboardSession clipboard(nullptr);
    if (clipboard.IsOpen()) ::EmptyClipboard();
}

// The clipboard steps of Copy, as the panel takes them, for a duplicate made
// beforehand, onto an emptied clipboard (freeing what it held is not ours).
void BenchHandOver(HWND owner, Size size, int runs, Table& table) {
    const UniqueBitmap source =
        ScreenBitmapOf(ScreenshotPixels(size.width, size.height), size.width, size.height);
    MemoryCopy memory(size);
    std::vector<double> own, bare;
    for (int i = 0; i < runs; ++i) {
        CBitmap copy = DuplicateBitmap(source.Get());
        ClearClipboard();
        own.push_back(MillisecondsOf([&] {
            ClipboardSession clipboard(owner);
            if (!clipboard.IsOpen()) return;
            ::EmptyClipboard();
            if (::SetClipboardData(CF_BITMAP, copy.GetSafeHandle()) != nullptr) copy.Detach();
        }));
        bare.push_back(memory.Time());
        if (copy.GetSafeHandle() != nullptr) table.Fail("the clipboard refused the bitmap");
    }
    table.Add("Copy: clipboard hand-over (open, empty, SetClipboardData)", Text(size), own,
              "memcpy of the same bytes", bare);
}

// The whole Copy command, sent to the real panel holding an image.
void BenchCopyCommand(COperationDlg& panel, Size size, int runs, Table& table) {
    CBitmap held;
    held.Attach(ScreenBitmapOf(ScreenshotPixels(size.width, size.height), size.width, size.height)
                    .Release());
    panel.Hold(std::move(held));
    const WPARAM command = MAKEWPARAM(IDC_COPY, BN_CLICKED);
    const auto button = reinterpret_cast<LPARAM>(::GetDlgItem(panel.m_hWnd, IDC_COPY));
    MemoryCopy memory(size);
    std::vector<double> own, bare;
    for (int i = 0; i < runs; ++i) {
        ClearClipboard();
        own.push_back(
            MillisecondsOf([&] { ::SendMessageW(panel.m_hWnd, WM_COMMAND, command, button); }));
        bare.push_back(memory.Time());
        if (!::IsClipboardFormatAvailable(CF_BITMAP)) table.Fail("Copy left no bitmap");
    }
    panel.DropHeld();
    table.Add("Copy command (duplicate + hand-over)", Text(size), own, "memcpy of the same bytes",
              bare);
}

struct Format {
    const char* name;
    const wchar_t* extension;
    GUID id;
};

// A picture to save, made the same way at every size.
struct Picture {
    const char* name;
    std::vector<std::uint32_t> (*pixels)(int width, int height);
};

const Picture kScreenshot = {"screenshot", &ScreenshotPixels};
const Picture kBusyScreen = {"busy screen", &BusyScreenPixels};

std::string Megabytes(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return "?";
    const double bytes = static_cast<double>(
        (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

void BenchSave(const std::wstring& folder, Size size, int runs, Table& table,
               const Picture& picture) {
    const Format formats[] = {{"BMP", L".bmp", Gdiplus::ImageFormatBMP},
                              {"GIF", L".gif", Gdiplus::ImageFormatGIF},
                              {"JPEG", L".jpg", Gdiplus::ImageFormatJPEG},
                              {"PNG", L".png", Gdiplus::ImageFormatPNG}};
    const std::vector<std::uint32_t> pixels = picture.pixels(size.width, size.height);
    const UniqueBitmap held = ScreenBitmapOf(pixels, size.width, size.height);
    for (const Format& format : formats) {
        const std::wstring ownPath = folder + L"\\ours" + format.extension;
        const std::wstring barePath = folder + L"\\bare" + format.extension;
        std::vector<double> own, bare;
        for (int i = 0; i < runs; ++i) {
            // As Save does it: a CImage of its own (GDI+ started and shut down
            // with it), the held bitmap lent for one write.
            HRESULT result = E_FAIL;
            own.push_back(MillisecondsOf([&] {
                result = SaveBitmapToFile(BorrowedBitmap(held.Get()), ownPath.c_str()).code;
            }));
            if (result != S_OK) table.Fail(std::string("CImage::Save failed for ") + format.name);

            GdiplusUser gdiplus;
            gdiplus.Start();
            const BareGdiplusBitmap ready(pixels, size.width, size.height, format.id);
            bool saved = false;
            bare.push_back(MillisecondsOf([&] { saved = ready.SaveTo(barePath.c_str()); }));
            if (!saved) table.Fail(std::string("the bare GDI+ save failed for ") + format.name);
        }
        table.Add(std::string("Save ") + format.name + ", " + picture.name + " (" +
                      Megabytes(ownPath) + "): CImage::Save",
                  Text(size), own,
                  std::string("GDI+ writing a ready ") +
                      (format.id == Gdiplus::ImageFormatGIF ? "8-bpp" : "32-bpp") +
                      " bitmap straight to a file",
                  bare);
    }
}

std::wstring TempFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, path);
    std::wstring folder(path, length);
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(3, _wtoi(argv[1])) : 9;
    const std::wstring folder = argc > 2 ? argv[2] : TempFolder();
    const std::vector<Size> sizes = {{640, 480}, {1920, 1080}, {3840, 2160}};
    const Size screen = ScreenSize();
    const int placeCalls = std::max(101, runs * 20);

    Table table;
    CTessarinDlg frame;
    COperationDlg& panel = frame.m_operationDlg;
    // Each kind of work runs once untimed at every size, largest first: Wine
    // and GDI+ load code and grow buffers on first use (a clipboard hand-over
    // stays about three times slower until a bitmap as large as the largest
    // has gone through it once), and the figures are of the settled state.
    const auto measure = [&](const std::function<void(Size, int)>& bench) {
        table.Record(false);
        for (auto size = sizes.rbegin(); size != sizes.rend(); ++size) bench(*size, 1);
        table.Record(true);
        for (Size size : sizes) bench(size, runs);
    };
    const double start = Now();
    RunModalScript(frame, [&] {
        table.Record(false);
        BenchPlacePanel(frame, 20, table);
        table.Record(true);
        BenchPlacePanel(frame, placeCalls, table);
        measure([&](Size size, int n) { BenchFreshMemory(size, n, table); });
        measure([&](Size size, int n) { BenchGrab(size, n, table); });
        measure([&](Size size, int n) { BenchDuplicate(size, n, table); });
        measure([&](Size size, int n) { BenchHandOver(panel.m_hWnd, size, n, table); });
        measure([&](Size size, int n) { BenchCopyCommand(panel, size, n, table); });
        measure([&](Size size, int n) {
            if (size.width >= 1920) BenchSave(folder, size, n, table, kScreenshot);
        });
        // The largest files: where a save that is not linear in the file's size shows.
        measure([&](Size size, int n) {
            if (size.width >= 3840) BenchSave(folder, size, n, table, kBusyScreen);
        });
    });
    std::printf(
        "operations in process, screen %s, %d runs a row (PlacePanel: %d calls), %.0f s\n\n",
        Text(screen).c_str(), runs, placeCalls, Now() - start);
    table.Print();
    return table.Failed() ? 1 : 0;
}
