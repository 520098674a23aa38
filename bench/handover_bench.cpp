// The hand-over of a grabbed picture from Tessarin to tessarin-grab: through
// the picture request's section (the panel copies the bitmap's pixels into
// the caller's named section, the caller makes a bitmap of them) against
// the clipboard route the previous version took (SetClipboardData of the
// bitmap, then OpenClipboard, GetClipboardData and a copy of it, as the
// caller read it back). Both sides run in this process, so the figures are
// the work of the hand-over itself, without a process switch. Printed as
// rows of the Markdown table of tools/bench.sh.
//
//   handover_bench.exe [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "bench/timing.h"
#include "capture/picture_pixels.h"
#include "capture/picture_section.h"
#include "capture/screen_grab.h"
#include "framework/handles.h"

namespace {

// A screen-compatible bitmap of the size with every pixel set, as a grab makes.
CBitmap PictureOf(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
    return BitmapFromPixels(pixels.data(), width, height);
}

double ThroughTheSection(HBITMAP picture, int width, int height, std::uint32_t nonce) {
    const double start = Now();
    const std::uint64_t bytes = PictureSectionBytes(width, height);
    const PictureSection caller =
        PictureSection::Create(nonce, NewPictureRequest(kWantsPixels, width, height, 0), bytes);
    const PictureSection panel = PictureSection::Open(::GetCurrentProcessId(), nonce);
    if (!caller || !panel || !panel.Move(kRequestPending, kRequestTaken) ||
        !CopyPixelsOut(picture, panel.Pixels(), width, height)) {
        return -1;
    }
    ::SetEvent(panel.AnsweredEvent());
    const CBitmap taken = BitmapFromPixels(caller.Pixels(), width, height);
    return taken.GetSafeHandle() != nullptr ? (Now() - start) * 1000.0 : -1;
}

double ThroughTheClipboard(HWND owner, HBITMAP picture) {
    CBitmap handed = DuplicateBitmap(picture);
    const double start = Now();
    {
        ClipboardSession clipboard(owner, 1000);
        if (!clipboard.IsOpen()) return -1;
        ::EmptyClipboard();
        if (::SetClipboardData(CF_BITMAP, handed.GetSafeHandle()) == nullptr) return -1;
        handed.Detach();
    }
    ClipboardSession clipboard(nullptr, 1000);
    if (!clipboard.IsOpen()) return -1;
    const CBitmap taken = DuplicateBitmap(static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP)));
    return taken.GetSafeHandle() != nullptr ? (Now() - start) * 1000.0 : -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs =
        argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 9;
    const UniqueWindow owner(::CreateWindowExW(0, L"STATIC", L"handover bench", 0, 0, 0, 0, 0,
                                               HWND_MESSAGE, nullptr, nullptr, nullptr));
    const struct {
        const char* name;
        int width;
        int height;
    } sizes[] = {{"1080p", 1920, 1080}, {"4K", 3840, 2160}};
    std::uint32_t nonce = ::GetTickCount();
    for (const auto& size : sizes) {
        const CBitmap picture = PictureOf(size.width, size.height);
        std::vector<double> section;
        std::vector<double> clipboard;
        for (int i = 0; i < runs; ++i) {
            section.push_back(
                ThroughTheSection(picture.GetSafeHandle(), size.width, size.height, ++nonce));
            clipboard.push_back(ThroughTheClipboard(owner.Get(), picture.GetSafeHandle()));
        }
        const double ours = Median(section);
        const double theirs = Median(clipboard);
        std::printf(
            "| picture hand-over to tessarin-grab (request section) | %s %dx%d | %.1f | "
            "the clipboard (set, then read back) | %.1f | %.2f |\n",
            size.name, size.width, size.height, ours, theirs, ours / theirs);
    }
    return 0;
}
