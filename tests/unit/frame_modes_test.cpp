// The capture frame's two display modes, on the real frame class in this
// process, over a backdrop of known pixels.
#include <gtest/gtest.h>

#include <vector>

#include "frame/rules/key_colour.h"
#include "frame/tessarin_dlg.h"
#include "tests/support/backdrop.h"
#include "tests/support/modal_script.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen.h"
#include "framework/dib_format.h"

namespace {

// Expected value for every client pixel outside the picture in image mode, in the same packed form
// that PicturePixel returns and the CountMismatches callbacks yield.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Each pixel gets a value from its own coordinates, so a shifted, scaled or clipped drawing shows
// up as mismatches; for x = 3, y = 2 it gives (33 << 16) | (26 << 8) | 0x40, and masking with 0xFF
// wraps each part within its byte.
std::uint32_t PicturePixel(int x, int y) {
    return ((x * 11) & 0xFF) << 16 | ((y * 13) & 0xFF) << 8 | 0x40;
}

// A screen-compatible bitmap, as a capture makes them, filled with PicturePixel.
HBITMAP MakePicture(int width, int height) {
    // Row-major buffer with row y starting at y * width; widening to size_t before multiplying
    // keeps width * height from overflowing int.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = PicturePixel(x, y);
    }
    // The screen DC makes the bitmap match the display's format, as a captured bitmap does, and it
    // is released once the pixels are in.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    // SetDIBits converts the 32-bit pixels described here into whatever format the compatible
    // bitmap has.
    BITMAPINFO info = TopDownDib32(width, height);
    ::SetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    // The caller owns the returned bitmap and must delete it with DeleteObject.
    return bitmap;
}

// Sizes the outer window so its client area becomes width by height, working out the borders from
// the window's current style and extended style; position and z-order stay as they are.
void SetClientSize(HWND window, int width, int height) {
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Lets the resize reach the screen before the caller grabs pixels.
    WaitForScreenToSettle();
}

// Counts extended-style writes to one window, seen as WM_STYLECHANGING.
class ExStyleWrites {
public:
    // The target window and the count are static because the hook procedure gets no instance
    // pointer; constructing resets both, so one counter covers one window at a time.
    explicit ExStyleWrites(HWND window) {
        s_window = window;
        s_count = 0;
        // A thread hook sees messages sent to this thread's windows before their window procedures
        // handle them.
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId());
    }
    // Unhooks on scope exit, so messages after the test body are not counted.
    ~ExStyleWrites() { ::UnhookWindowsHookEx(m_hook); }
    int Count() const { return s_count; }

private:
    // Counts only HC_ACTION calls for WM_STYLECHANGING on the watched window whose wParam names
    // the extended style; every call, matched or not, is passed on down the chain.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->hwnd == s_window && call->message == WM_STYLECHANGING &&
            call->wParam == static_cast<WPARAM>(GWL_EXSTYLE)) {
            ++s_count;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_window = nullptr;
    static inline int s_count = 0;
    HHOOK m_hook;
};

// Walks see-through, image mode at full size, image mode in a smaller frame, and see-through
// again, checking layering and every client pixel at each step.
TEST(FrameModes, ImageModeShowsThePictureUnscaledAtTopLeftAndSeeThroughComesBack) {
    Backdrop backdrop(7);
    CTessarinDlg frame;
    HBITMAP picture = MakePicture(120, 80);
    RunModalScript(frame, [&] {
        HWND window = frame.m_hWnd;
        WaitForScreenToSettle();
        RECT client = ClientRectOnScreen(window);
        // The client must be larger than the 120 by 80 picture, so the white area beyond it is
        // checked as well.
        ASSERT_GT(client.right - client.left, 120);
        ASSERT_GT(client.bottom - client.top, 80);
        // In see-through mode each client pixel should equal the backdrop pixel at the same screen
        // point.
        auto seeThrough = [&](int x, int y) { return backdrop.PixelAt(x, y); };
        EXPECT_TRUE(IsLayered(window));
        EXPECT_EQ(CountMismatches(GrabScreen(client), client, seeThrough), 0);

        // The frame only borrows the bitmap; after the modal loop the test checks that it still
        // exists, and then deletes it.
        frame.SetImageMode(BorrowedBitmap(picture));
        WaitForScreenToSettle();
        EXPECT_FALSE(IsLayered(window));
        auto pictureThenWhite = [&](int x, int y) {
            // Screen points become client offsets: with the client at (200,100), point (205,103)
            // expects PicturePixel(5,3), while (330,100) expects white because offset 130 is past
            // the picture's width.
            const int cx = x - client.left, cy = y - client.top;
            return cx < 120 && cy < 80 ? PicturePixel(cx, cy) : kWhite;
        };
        EXPECT_EQ(CountMismatches(GrabScreen(client), client, pictureThenWhite), 0);

        // Smaller than the picture: clipped at the right and bottom, not scaled.
        // (The image mode keeps the frame's size, so it is made smaller first.)
        frame.SetSeeThroughMode();
        SetClientSize(window, 70, 50);
        frame.SetImageMode(BorrowedBitmap(picture));
        WaitForScreenToSettle();
        // The rectangle is read again after the resize, and pictureThenWhite captures client by
        // reference, so it uses the new origin; with a 70 by 50 client every pixel lies inside the
        // picture and none is expected to be white.
        client = ClientRectOnScreen(window);
        ASSERT_LT(client.right - client.left, 120);
        ASSERT_LT(client.bottom - client.top, 80);
        EXPECT_EQ(CountMismatches(GrabScreen(client), client, pictureThenWhite), 0);

        // Back to see-through: the layering returns and the backdrop shows through the smaller
        // client.
        frame.SetSeeThroughMode();
        WaitForScreenToSettle();
        EXPECT_TRUE(IsLayered(window));
        EXPECT_EQ(CountMismatches(GrabScreen(client), client, seeThrough), 0);
    });
    // GetObjectW fails on a deleted handle, so a non-zero result shows that the bitmap outlived
    // the frame.
    BITMAP info{};
    EXPECT_NE(::GetObjectW(picture, sizeof info, &info), 0)
        << "the frame must not delete the picture";
    ::DeleteObject(picture);
}

// An empty borrowed bitmap still switches the frame to image mode, and the whole client is then
// the white fill.
TEST(FrameModes, ImageModeWithoutAPictureIsAllWhite) {
    Backdrop backdrop(8);
    CTessarinDlg frame;
    RunModalScript(frame, [&] {
        frame.SetImageMode(BorrowedBitmap());
        WaitForScreenToSettle();
        const RECT client = ClientRectOnScreen(frame.m_hWnd);
        EXPECT_FALSE(IsLayered(frame.m_hWnd));
        EXPECT_EQ(CountMismatches(GrabScreen(client), client, [](int, int) { return kWhite; }), 0);
    });
}

TEST(FrameModes, SeeThroughAgainWritesNoStyleAndStaysSeeThrough) {
    Backdrop backdrop(9);
    CTessarinDlg frame;
    RunModalScript(frame, [&] {
        ExStyleWrites writes(frame.m_hWnd);
        frame.SetSeeThroughMode();
        // The frame is already see-through at the start, so this call must write no extended
        // style.
        EXPECT_EQ(writes.Count(), 0);
        frame.SetImageMode(BorrowedBitmap());
        // Leaving see-through costs exactly one extended-style write, and coming back costs one
        // more.
        EXPECT_EQ(writes.Count(), 1);
        frame.SetSeeThroughMode();
        EXPECT_EQ(writes.Count(), 2);
        WaitForScreenToSettle();
        const RECT client = ClientRectOnScreen(frame.m_hWnd);
        EXPECT_EQ(CountMismatches(GrabScreen(client), client,
                                  [&](int x, int y) { return backdrop.PixelAt(x, y); }),
                  0);
    });
}

// Returns the colour key of a layered window, or CLR_INVALID when the window has no layered
// attributes or they set no colour key.
COLORREF ColourKeyOf(HWND window) {
    COLORREF key = 0;
    DWORD flags = 0;
    if (!::GetLayeredWindowAttributes(window, &key, nullptr, &flags) ||
        (flags & LWA_COLORKEY) == 0) {
        return CLR_INVALID;
    }
    return key;
}

// WM_DISPLAYCHANGE as the system sends it when the depth changes.
void AnnounceDepth(HWND window, int bitsPerPixel) {
    ::SendMessageW(window, WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel),
                   MAKELPARAM(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
    WaitForScreenToSettle();
}

TEST(FrameModes, TheKeyColourFollowsTheDepthTheSystemAnnounces) {
    Backdrop backdrop(10);
    CTessarinDlg frame;
    RunModalScript(frame, [&] {
        HWND window = frame.m_hWnd;
        const RECT client = ClientRectOnScreen(window);
        auto seeThrough = [&](int x, int y) { return backdrop.PixelAt(x, y); };
        // At the start the key is the true-colour one.
        EXPECT_EQ(ColourKeyOf(window), kTrueColourKey);

        // After 16 bits per pixel is announced the key switches, and the backdrop must still show
        // through with the new key.
        AnnounceDepth(window, 16);
        EXPECT_EQ(ColourKeyOf(window), kReducedColourKey);
        EXPECT_EQ(CountMismatches(GrabScreen(client), client, seeThrough), 0);

        // In image mode nothing is keyed; the next see-through mode takes the key.
        frame.SetImageMode(BorrowedBitmap());
        // 32 bits is announced while the window is unlayered; the check after SetSeeThroughMode
        // shows that the depth was remembered anyway.
        AnnounceDepth(window, 32);
        EXPECT_FALSE(IsLayered(window));
        frame.SetSeeThroughMode();
        WaitForScreenToSettle();
        EXPECT_EQ(ColourKeyOf(window), kTrueColourKey);
        EXPECT_EQ(CountMismatches(GrabScreen(client), client, seeThrough), 0);
    });
}

// Sends the panel the WM_DPICHANGED a move to a 144 DPI monitor would bring, with a suggested
// rectangle 1.5 times the size and offset by (40,30).
TEST(FrameModes, ThePanelTakesTheSizeOfADpiChangeAndDocksAgain) {
    CTessarinDlg frame;
    RunModalScript(frame, [&] {
        HWND panel = frame.m_operationDlg.m_hWnd;
        RECT before{};
        ::GetWindowRect(panel, &before);
        // What the system suggests when the panel reaches a monitor at 150 %.
        RECT suggested{before.left + 40, before.top + 30,
                       before.left + 40 + (before.right - before.left) * 3 / 2,
                       before.top + 30 + (before.bottom - before.top) * 3 / 2};
        ::SendMessageW(panel, WM_DPICHANGED, MAKEWPARAM(144, 144),
                       reinterpret_cast<LPARAM>(&suggested));
        // For a 200 by 100 panel the suggestion is 300 by 150; the panel must take that size but
        // not the suggested position, keeping its left edge on the frame's right edge and its top
        // level with the frame's top.
        RECT after{};
        ::GetWindowRect(panel, &after);
        RECT frameRect{};
        ::GetWindowRect(frame.m_hWnd, &frameRect);
        EXPECT_EQ(after.right - after.left, suggested.right - suggested.left);
        EXPECT_EQ(after.bottom - after.top, suggested.bottom - suggested.top);
        EXPECT_EQ(after.left, frameRect.right) << "not docked beside the frame";
        EXPECT_EQ(after.top, frameRect.top);
    });
}

}  // namespace
