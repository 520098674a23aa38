// The framework layer on real windows in this process: message maps and their
// chaining, command matching, the modal loop's PreTranslateMessage order,
// data exchange, and CDialogEx's background picture ownership.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "framework/bitmap.h"
#include "framework/data_exchange.h"
#include "framework/dialog_ex.h"
#include "framework/handles.h"
#include "framework/system_error.h"
#include "res/resource.h"
#include "tests/support/modal_script.h"
#include "tests/support/screen.h"

namespace {

// A dialog on the panel's template (four buttons and a check box) that
// records what reaches it.
class ProbeDialog : public CDialogEx {
public:
    // Uses the IDD_OPERATION template so that the controls the commands, data exchange and key
    // messages below refer to exist.
    ProbeDialog() : CDialogEx(IDD_OPERATION) {}

    // An ordered log that the tests compare whole, so both missing tags and extra tags fail.
    std::vector<std::string> events;
    // Starts at 1, so the exchange during initialisation checks IDC_RIGHT_POS, as the data
    // exchange test expects.
    int checked = 1;
    std::wstring caption;

    using CDialogEx::EndDialog;

protected:
    // Binds checked to the IDC_RIGHT_POS check box and caption to the text of IDC_CAPTURE;
    // UpdateData runs this in either direction.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Check(exchange, IDC_RIGHT_POS, checked);
        DDX_Text(exchange, IDC_CAPTURE, caption);
    }
    // Logs only WM_KEYDOWN, then defers to the base so the dialog's usual key handling still
    // happens.
    BOOL PreTranslateMessage(MSG* message) override {
        if (message->message == WM_KEYDOWN) events.push_back("pretranslate");
        return CDialogEx::PreTranslateMessage(message);
    }
    void OnCapture() { events.push_back("capture"); }
    // Throws before logging anything, so the test can show that the exception stops at the window
    // procedure and leaves no tag.
    void OnClear() { throw std::runtime_error("must not escape the window procedure"); }
    // Returns 42 so the test can see the handler's result come back through SendMessage.
    LRESULT OnProbe(WPARAM wParam, LPARAM) {
        events.push_back("probe " + std::to_string(wParam));
        return 42;
    }
    void OnCancel() override {
        events.push_back("cancel");
        CDialogEx::OnCancel();
    }

    DECLARE_MESSAGE_MAP()
};

// A message in the application range, routed through ON_MESSAGE.
constexpr UINT kProbe = WM_APP + 7;

// A command not found in this map is looked up next in CDialogEx's map.
BEGIN_MESSAGE_MAP(ProbeDialog, CDialogEx)
ON_BN_CLICKED(IDC_CAPTURE, OnCapture)
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_MESSAGE(kProbe, OnProbe)
END_MESSAGE_MAP()

TEST(MessageMap, RoutesCommandsByIdAndCodeAndChainsToTheBase) {
    ProbeDialog dialog;
    RunModalScript(dialog, [&] {
        HWND window = dialog.m_hWnd;
        HWND capture = ::GetDlgItem(window, IDC_CAPTURE);
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(capture));
        // Another notification of the same button is not a click.
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE, BN_SETFOCUS),
                       reinterpret_cast<LPARAM>(capture));
        // An accelerator (code 1, no control) counts as the command.
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE, 1), 0);
        EXPECT_EQ(::SendMessageW(window, kProbe, 5, 0), 42);
        // IDCANCEL is in the base dialog's map, and reaches the override.
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // A throwing handler is stopped at the window procedure.
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_CLEAR, BN_CLICKED), 0);
        // Of the six messages sent, only the click, the accelerator, the probe and the cancel
        // leave a tag; the BN_SETFOCUS and the throwing clear add nothing.
        EXPECT_EQ(dialog.events,
                  (std::vector<std::string>{"capture", "capture", "probe 5", "cancel"}));
        // While the window exists, its handle maps back to this C++ object.
        EXPECT_EQ(CWnd::FromHandle(window), &dialog);
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "unbound when the window went";
}

TEST(ModalLoop, OffersQueuedInputToPreTranslateMessageBeforeDispatch) {
    ProbeDialog dialog;
    // The key is posted rather than sent, because only queued messages pass through the modal
    // loop's PreTranslateMessage call.
    RunModalScript(dialog, [&] {
        // Queued for a child control; the dialog's own loop takes it after the script.
        ::PostMessageW(::GetDlgItem(dialog.m_hWnd, IDC_COPY), WM_KEYDOWN, 'B', 0);
    });
    // The key reached the dialog's PreTranslateMessage before the close that followed it.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"pretranslate", "cancel"}));
}

TEST(DataExchange, MovesCheckStateAndTextBothWays) {
    ProbeDialog dialog;
    RunModalScript(dialog, [&] {
        HWND window = dialog.m_hWnd;
        // OnInitDialog moved the members into the controls.
        EXPECT_EQ(::SendDlgItemMessageW(window, IDC_RIGHT_POS, BM_GETCHECK, 0, 0), BST_CHECKED);
        ::SendDlgItemMessageW(window, IDC_RIGHT_POS, BM_SETCHECK, BST_UNCHECKED, 0);
        ::SetDlgItemTextW(window, IDC_CAPTURE, L"テスト");
        // UpdateData(TRUE) reads the controls into the members: the unchecked box becomes 0, and
        // the Japanese text comes back whole through the wide-character exchange.
        dialog.UpdateData(TRUE);
        EXPECT_EQ(dialog.checked, 0);
        EXPECT_EQ(dialog.caption, L"テスト");
        dialog.checked = 1;
        dialog.caption = L"back";
        // UpdateData(FALSE) writes the members back into the controls.
        dialog.UpdateData(FALSE);
        EXPECT_EQ(::SendDlgItemMessageW(window, IDC_RIGHT_POS, BM_GETCHECK, 0, 0), BST_CHECKED);
        // Sixteen wide characters hold "back" and its terminator.
        wchar_t text[16] = {};
        ::GetDlgItemTextW(window, IDC_CAPTURE, text, 16);
        EXPECT_STREQ(text, L"back");
    });
}

// GetObjectW returns 0 for a handle that no longer names a GDI object.
bool IsAlive(HBITMAP bitmap) {
    BITMAP info{};
    return ::GetObjectW(bitmap, sizeof info, &info) != 0;
}

// An 8 by 8 bitmap that the caller owns and must delete.
HBITMAP SmallBitmap() {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST(BitmapObject, CreatesNothingWhileItHoldsABitmapAndReportsAFailedCreate) {
    const WindowDc screenDc(nullptr);
    const HDC screen = screenDc.Get();
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen, 8, 8));
    const HBITMAP first = bitmap.GetSafeHandle();
    // The process's GDI object count is taken after the first bitmap exists, so a second create
    // that made an object and kept it would raise the count.
    const DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    // A create while a bitmap is already held fails and keeps the first handle.
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(screen, 8, 8));
    EXPECT_EQ(bitmap.GetSafeHandle(), first);
    // GetGuiResources returns 0 on failure, and then the count check is skipped.
    if (before != 0) {
        EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), before);
    }

    CBitmap impossible;
    // A width of 0x7FFFFFFF cannot be allocated, so the create fails and no handle is left behind.
    EXPECT_FALSE(impossible.CreateCompatibleBitmap(screen, 0x7FFFFFFF, 16));
    EXPECT_EQ(impossible.GetSafeHandle(), nullptr);
}

TEST(SystemError, GivesTheSystemsTextForWin32ErrorsAndHresults) {
    // The same text whichever way the error comes, with no line break at the end.
    const std::wstring sharing = SystemErrorText(ERROR_SHARING_VIOLATION);
    ASSERT_FALSE(sharing.empty());
    // An HRESULT that wraps a Win32 code gives the same text as the plain code.
    EXPECT_EQ(SystemErrorText(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)), sharing);
    EXPECT_NE(sharing.back(), L'\n');
    EXPECT_NE(SystemErrorText(HRESULT_FROM_WIN32(ERROR_DISK_FULL)), sharing);
    EXPECT_FALSE(SystemErrorText(E_OUTOFMEMORY).empty());
    // A code the system has no text for gives an empty string.
    EXPECT_EQ(SystemErrorText(static_cast<HRESULT>(0x2000ABCD)), L"");
    // Never an empty reason: the code after the caller's label instead.
    EXPECT_EQ(SystemErrorTextOrCode(static_cast<HRESULT>(0x2000ABCD)), L"system error 0x2000ABCD");
    EXPECT_EQ(SystemErrorTextOrCode(static_cast<HRESULT>(0x2000ABCD), L"code "),
              L"code 0x2000ABCD");
    // When the system has text for the code, the label is not used.
    EXPECT_EQ(SystemErrorTextOrCode(HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), L"code "),
              sharing);
}

// Follows three bitmaps: the owned one is deleted when it is replaced, the borrowed one survives,
// and the last owned one is deleted when the window goes.
TEST(DialogBackground, DeletesOnlyPicturesItWasGivenToOwn) {
    HBITMAP owned = SmallBitmap();
    HBITMAP borrowed = SmallBitmap();
    HBITMAP ownedAtDestroy = SmallBitmap();
    ProbeDialog dialog;
    RunModalScript(dialog, [&] {
        dialog.SetBackgroundImage(UniqueBitmap(owned), BACKGR_TOPLEFT, TRUE);
        dialog.SetBackgroundImage(BorrowedBitmap(borrowed), BACKGR_TOPLEFT, TRUE);
        EXPECT_FALSE(IsAlive(owned)) << "given to own, then replaced: deleted";
        // Replacing the borrowed bitmap with an empty owned one drops it without deleting it.
        dialog.SetBackgroundImage(UniqueBitmap(), BACKGR_TILE, TRUE);
        EXPECT_TRUE(IsAlive(borrowed)) << "borrowed, then replaced: left alone";
        dialog.SetBackgroundImage(UniqueBitmap(ownedAtDestroy), BACKGR_TOPLEFT, TRUE);
    });
    EXPECT_FALSE(IsAlive(ownedAtDestroy)) << "deleted when the window is destroyed";
    EXPECT_TRUE(IsAlive(borrowed));
    ::DeleteObject(borrowed);
}

TEST(DialogBackground, DrawsColourThenPictureIntoAnyDc) {
    ProbeDialog dialog;  // no window needed to draw
    dialog.SetBackgroundColor(RGB(10, 20, 30), FALSE);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP target = ::CreateCompatibleBitmap(screen, 16, 16);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, 4, 4);
    {
        HDC pictureDc = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(pictureDc, picture);
        RECT all{0, 0, 4, 4};
        HBRUSH red = ::CreateSolidBrush(RGB(200, 0, 0));
        ::FillRect(pictureDc, &all, red);
        ::DeleteObject(red);
        ::SelectObject(pictureDc, old);
        ::DeleteDC(pictureDc);
    }
    // The 4 by 4 red picture is anchored at the bottom right of the 16 by 16 target, so it covers
    // 12 to 15 on each axis while the colour fills the rest; the four samples sit on both sides of
    // that edge.
    dialog.SetBackgroundImage(BorrowedBitmap(picture), BACKGR_BOTTOMRIGHT, FALSE);
    HGDIOBJ old = ::SelectObject(memory, target);
    EXPECT_TRUE(dialog.DrawBackground(memory, RECT{0, 0, 16, 16}));
    EXPECT_EQ(::GetPixel(memory, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(::GetPixel(memory, 11, 11), RGB(10, 20, 30));
    EXPECT_EQ(::GetPixel(memory, 12, 12), RGB(200, 0, 0));
    EXPECT_EQ(::GetPixel(memory, 15, 15), RGB(200, 0, 0));
    ::SelectObject(memory, old);
    ::DeleteObject(target);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // Detaches the borrowed picture before it is deleted, so the dialog holds no dead handle.
    dialog.SetBackgroundImage(UniqueBitmap(), BACKGR_TILE, FALSE);
    ::DeleteObject(picture);

    ProbeDialog plain;
    HDC dc = ::CreateCompatibleDC(nullptr);
    // With no colour or picture set, DrawBackground returns false.
    EXPECT_FALSE(plain.DrawBackground(dc, RECT{0, 0, 4, 4})) << "nothing of ours to draw";
    ::DeleteDC(dc);
}

}  // namespace
