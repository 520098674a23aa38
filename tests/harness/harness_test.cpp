// Proves the test environment itself: the program under test is found, a
// window shows on the X display and its pixels can be read back from the
// screen, and the Wine prefix carries the settings the other tests rely on
// (Wine draws captions itself; Japanese faces have glyphs).

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "framework/system_error.h"
#include "tests/support/child_process.h"
#include "tests/support/paths.h"
#include "tests/support/program.h"
#include "tests/support/text.h"
#include "tests/support/wine.h"

namespace {

// Dispatches messages for up to timeoutMs, or until done() holds.
template <typename Done>
bool PumpUntil(DWORD timeoutMs, Done done) {
    // Unsigned DWORD subtraction keeps the elapsed time right even if the tick count wraps during
    // the wait.
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG message;
        // Every queued message is dispatched before done() is asked, so a WM_PAINT that sets the
        // flag is handled first.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        // A condition that already holds returns true on the first pass, without any wait.
        if (done()) return true;
        const DWORD elapsed = ::GetTickCount() - start;
        // After the limit it gives up. Otherwise the wait below lasts at most 50 ms or the time
        // left, and ends early on input, so done() is polled about every 50 ms even with no
        // messages. With a timeout of 10000 and 9980 elapsed, it waits 20 ms.
        if (elapsed >= timeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(50, timeoutMs - elapsed),
                                    QS_ALLINPUT);
    }
}

COLORREF ScreenPixel(POINT point) {
    // One screen DC per pixel, released at once. GetPixel gives CLR_INVALID for a point it cannot
    // read, which never equals the client colour.
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, point.x, point.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

// The first call only measures the value in bytes. A missing value, or one too short for a single
// wide character, gives a marker text that no expected value equals, so a failure shows the cause.
std::wstring ReadString(HKEY root, const wchar_t* key, const wchar_t* name) {
    DWORD size = 0;
    if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS ||
        size < sizeof(wchar_t)) {
        return L"<missing>";
    }
    // The byte size over two is the count of wide characters. RRF_RT_REG_SZ makes the stored
    // string end in a terminator, so the wstring stops there.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t));
    if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, buffer.data(), &size) !=
        ERROR_SUCCESS) {
        return L"<unreadable>";
    }
    return std::wstring(buffer.data());
}

// A top-most window of one distinctive colour.
constexpr COLORREF kClientColour = RGB(0x12, 0x9A, 0x57);
constexpr wchar_t kClassName[] = L"TessarinHarnessWindow";
// Set only by the window procedure, and cleared by the test before its window exists, so a stale
// true from an earlier test cannot pass the wait.
bool g_painted = false;

// The whole client area is filled with one colour, so any client pixel read back from the screen
// should equal kClientColour.
LRESULT CALLBACK HarnessWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        RECT client;
        ::GetClientRect(window, &client);
        HBRUSH brush = ::CreateSolidBrush(kClientColour);
        ::FillRect(dc, &client, brush);
        ::DeleteObject(brush);
        ::EndPaint(window, &paint);
        // Set after EndPaint, once the fill has been handed to the system.
        g_painted = true;
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class HarnessWindow {
public:
    // The atom is kept so that the destructor unregisters the class only if registration worked.
    // The window is top-most at 200,150, so other windows do not cover its centre.
    HarnessWindow() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = HarnessWindowProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        m_atom = ::RegisterClassExW(&windowClass);
        m_window = ::CreateWindowExW(WS_EX_TOPMOST, kClassName, L"H",
                                     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 200, 150, 400, 300,
                                     nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    ~HarnessWindow() {
        // The window is destroyed before its class is unregistered, because a class with a live
        // window cannot be unregistered.
        if (m_window != nullptr) ::DestroyWindow(m_window);
        if (m_atom != 0) ::UnregisterClassW(kClassName, ::GetModuleHandleW(nullptr));
    }
    HarnessWindow(const HarnessWindow&) = delete;
    HarnessWindow& operator=(const HarnessWindow&) = delete;
    HWND handle() const { return m_window; }

private:
    ATOM m_atom = 0;
    HWND m_window = nullptr;
};

}  // namespace

TEST(PathsTest, UnixPathsLandOnDriveZ) {
    // A Unix absolute path goes onto drive Z with backslashes. A drive path has its slashes
    // turned, a Windows path is unchanged, and empty stays empty.
    EXPECT_EQ(ToWindowsPath(L"/work/main/build/x64/Tessarin.exe"),
              L"Z:\\work\\main\\build\\x64\\Tessarin.exe");
    EXPECT_EQ(ToWindowsPath(L"C:/projects/build/Tessarin.exe"),
              L"C:\\projects\\build\\Tessarin.exe");
    EXPECT_EQ(ToWindowsPath(L"C:\\already\\windows.exe"), L"C:\\already\\windows.exe");
    EXPECT_EQ(ToWindowsPath(L""), L"");
}

TEST(HarnessTest, ProgramPathNamesTheBuiltProgram) {
    const std::wstring path = ProgramPath();
    ASSERT_FALSE(path.empty()) << "TESSARIN_EXE is not set and no Tessarin.exe lies above the test";
    ASSERT_GE(path.size(), 3u);
    // Characters 1 and 2 must be ":\", as after a drive letter. The size check above keeps substr
    // in range.
    EXPECT_EQ(path.substr(1, 2), L":\\") << Utf8(path);
    // With no backslash, npos + 1 wraps to 0, so the whole path is compared with the name.
    const size_t slash = path.find_last_of(L'\\');
    EXPECT_EQ(::CompareStringOrdinal(path.c_str() + slash + 1, -1, L"Tessarin.exe", -1, TRUE),
              CSTR_EQUAL)
        << Utf8(path);

    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << Utf8(path) << " does not exist";
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << Utf8(path);

    // A Windows program built for the same machine as the tests.
    DWORD binaryType = 0;
    ASSERT_TRUE(::GetBinaryTypeW(path.c_str(), &binaryType)) << Utf8(path);
    // Eight-byte pointers mean the tests are 64-bit, so the program must be too.
    EXPECT_EQ(binaryType, sizeof(void*) == 8 ? DWORD{SCS_64BIT_BINARY} : DWORD{SCS_32BIT_BINARY});
    // What the clipboard tests rely on to compare pixels across processes.
    EXPECT_TRUE(ProgramHasThisBitness());
}

// A program that cannot be started fails the test at once with the system's
// reason, instead of a wait for windows that can never come.
TEST(HarnessTest, AFailedStartFailsAtOnceWithTheSystemsReason) {
    // The system names a missing folder or file in its own words.
    const std::string noFolder =
        "error 3: " + Utf8(SystemErrorText(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)));
    const std::string noFile =
        "error 2: " + Utf8(SystemErrorText(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)));
    // Guards the checks below: an empty system text would make both prefixes match too easily.
    EXPECT_GT(noFolder.size(), std::string("error 3: ").size()) << "no text from the system";

    const std::wstring missing = L"Z:\\no-such-folder\\no-such-program.exe";
    try {
        StartChildProcess(missing, L"", 0);
        ADD_FAILURE() << "a missing program was started";
    } catch (const std::runtime_error& failure) {
        const std::string text = failure.what();
        EXPECT_NE(text.find("no-such-program.exe"), std::string::npos) << text;
        // A missing folder may be reported as path not found or as file not found, so either text
        // passes.
        EXPECT_TRUE(text.find(noFolder) != std::string::npos ||
                    text.find(noFile) != std::string::npos)
            << text;
    }

    // The program fixture's start goes the same way.
    const std::wstring builtProgram = ProgramPath();
    ::SetEnvironmentVariableW(L"TESSARIN_EXE", missing.c_str());
    // EXPECT_THROW does not stop the test, so the variable is put back on the next line whatever
    // happens.
    EXPECT_THROW(RunningProgram program, std::runtime_error);
    ::SetEnvironmentVariableW(L"TESSARIN_EXE", builtProgram.c_str());
    // Later tests in the same process read the variable again and must find the built program.
    EXPECT_EQ(ProgramPath(), builtProgram);
}

TEST(HarnessTest, WindowIsShownAndItsPixelsReachTheScreen) {
    g_painted = false;
    HarnessWindow harness;
    HWND window = harness.handle();
    ASSERT_NE(window, nullptr) << "CreateWindowExW failed: " << ::GetLastError();
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::UpdateWindow(window);
    ASSERT_TRUE(PumpUntil(10000, [] { return g_painted; })) << "no WM_PAINT within 10 s";
    EXPECT_TRUE(::IsWindowVisible(window));

    RECT client;
    ::GetClientRect(window, &client);
    // The centre is taken in client coordinates and then moved to screen coordinates for the
    // screen read.
    POINT centre{client.right / 2, client.bottom / 2};
    ::ClientToScreen(window, &centre);
    // The X server shows what was painted; reading the screen gives it back.
    COLORREF seen = CLR_INVALID;
    // The assignment inside the lambda keeps the last reading for the failure message. Polling
    // allows up to 5 s for the server to show the paint.
    PumpUntil(5000, [&] { return (seen = ScreenPixel(centre)) == kClientColour; });
    EXPECT_EQ(seen, kClientColour)
        << "screen pixel at the client centre (" << centre.x << ", " << centre.y << ")";

    if (RunsUnderWine()) {
        // Without a window manager, a caption appears only when Wine draws
        // it itself (Decorated=N): the caption row is neither the client
        // colour nor the empty screen beside the window.
        RECT frame;
        ::GetWindowRect(window, &frame);
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        // The distance from the window's top to the client's top is the caption height; 4 px or
        // less counts as none.
        ASSERT_GT(origin.y - frame.top, 4) << "the window has no caption area";
        // Both points lie halfway down the caption row: one inside the caption right of centre,
        // one 20 px beyond the window's right edge.
        const POINT captionPoint{(frame.left + frame.right) / 2 + 40, (frame.top + origin.y) / 2};
        const POINT outside{frame.right + 20, (frame.top + origin.y) / 2};
        const COLORREF caption = ScreenPixel(captionPoint);
        const COLORREF empty = ScreenPixel(outside);
        EXPECT_NE(caption, kClientColour);
        EXPECT_NE(caption, empty) << "the caption is not drawn: is Decorated=N set in the prefix?";
    }
}

TEST(HarnessTest, PrefixHasTheProjectSettings) {
    // Elsewhere the keys are not expected, so the test is skipped rather than failed.
    if (!RunsUnderWine()) GTEST_SKIP() << "Wine prefix settings only";
    const wchar_t* x11 = L"Software\\Wine\\X11 Driver";
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, x11, L"Decorated"), L"N");
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, x11, L"Managed"), L"N");
    const wchar_t* substitutes =
        L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, substitutes, L"MS UI Gothic"), L"IPAPGothic");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, substitutes, L"MS Shell Dlg"), L"IPAPGothic");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, substitutes, L"MS Shell Dlg 2"), L"IPAPGothic");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, substitutes, L"MS PGothic"), L"IPAPGothic");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, substitutes, L"MS Gothic"), L"IPAGothic");
}

TEST(HarnessTest, JapaneseFacesHaveGlyphs) {
    // A memory DC needs no window; it is enough for selecting fonts and mapping glyphs.
    const UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    // HIRAGANA LETTER A, a kanji and a katakana: each must have a glyph.
    const wchar_t text[] = L"\u3042\u6F22\u30AB";
    for (const wchar_t* face :
         {L"MS UI Gothic", L"MS Shell Dlg", L"MS Shell Dlg 2", L"MS PGothic", L"MS Gothic"}) {
        LOGFONTW font{};
        // A negative height asks for a 12-unit character height rather than a cell height.
        font.lfHeight = -12;
        font.lfCharSet = DEFAULT_CHARSET;
        // At most LF_FACESIZE - 1 characters are copied, and the zeroed LOGFONTW keeps the
        // terminator.
        wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
        const UniqueFont handle(::CreateFontIndirectW(&font));
        ASSERT_TRUE(handle);
        WORD glyphs[3] = {};
        DWORD converted = 0;
        wchar_t chosen[LF_FACESIZE] = {};
        {
            // The guard's scope ends before the font handle is destroyed, so the font is no longer
            // selected when it is deleted.
            const SelectGuard selected(dc.Get(), handle.Get());
            // With GGI_MARK_NONEXISTING_GLYPHS a character the chosen font lacks maps to 0xFFFF,
            // which the loop below rejects. The face actually used is read so a failure can name
            // it.
            converted = ::GetGlyphIndicesW(dc.Get(), text, 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
            ::GetTextFaceW(dc.Get(), LF_FACESIZE, chosen);
        }
        EXPECT_EQ(converted, 3u) << Utf8(face);
        for (WORD glyph : glyphs) {
            EXPECT_NE(glyph, 0xFFFF)
                << Utf8(face) << " (drawn with " << Utf8(chosen) << ") has no Japanese glyphs";
        }
    }
}
