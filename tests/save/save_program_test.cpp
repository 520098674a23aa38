// Save on the real program: a capture over a backdrop of known pixels, the
// save dialog driven as a user would, and the written files decoded again.
#include <gtest/gtest.h>

#include <string>

#include "framework/gdiplus_api.h"
#include "panel/messages.h"
#include "tests/save/dialog_driving.h"
#include "tests/save/format_case.h"
#include "tests/save/image_files.h"
#include "tests/support/backdrop.h"
#include "tests/support/panel_driver.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/file_dialog_ids.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

constexpr std::uint32_t kSeed = 21;
constexpr std::uint32_t kLaterSeed = 22;

std::wstring ComboItem(HWND combo, int index) {
    wchar_t text[256] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

class SaveProgram : public ProgramFixture {
protected:
    SaveProgram() : ProgramFixture(kSeed) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ::SetWindowPos(frame, nullptr, 200, 150, 360, 260, SWP_NOZORDER);
        WaitForScreenToSettle();
    }

    // Captures, then paints the backdrop anew: what is saved afterwards must
    // come from the held image, not from the screen.
    void CaptureNow() {
        captured = ClientRectOnScreen(frame);
        // A click on the button activates the panel first; the grab gives
        // it the keyboard back.
        ::SetForegroundWindow(panel);
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == panel; }, 3000));
        ClickPanelButton(panel, IDC_CAPTURE);
        ASSERT_TRUE(WaitForImageMode(frame, panel));
        backdrop->ChangePattern(kLaterSeed);
    }

    int CapturedWidth() const { return captured.right - captured.left; }
    int CapturedHeight() const { return captured.bottom - captured.top; }

    // Presses Save and waits for the dialog it opens.
    HWND OpenDialog() {
        ClickPanelButton(panel, IDC_SAVE);
        return WaitForWindow(program.ProcessId(), kDialogClass, kSaveDialogCaption);
    }

    // The program has finished the command that was running: a message to the
    // panel is handled only after it.
    void WaitUntilIdle() {
        ::SendMessageTimeoutW(panel, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
    }

    // Saves through the dialog: the type entry, the name, OK.
    void SaveAs(int typeIndex, const std::wstring& path) {
        ASSERT_TRUE(SaveThroughTheDialog(program.ProcessId(), panel, typeIndex, path));
        WaitUntilIdle();
    }

    // The frame shows the held picture, wherever it is now. A dialog that
    // has just closed may still be on the screen until the frame repaints
    // under it, so the count is read again for a while until it is 0.
    int FrameMismatchesWithCapture() {
        int mismatches = 0;
        WaitUntil(
            [&] {
                const RECT client = ClientRectOnScreen(frame);
                const ScreenPixels shown =
                    GrabScreen(RECT{client.left, client.top, client.left + CapturedWidth(),
                                    client.top + CapturedHeight()});
                mismatches = MismatchesWithBackdrop(shown, captured, kSeed);
                return mismatches == 0;
            },
            3000);
        return mismatches;
    }

    TempFolder folder;
    RECT captured{};
};

TEST_F(SaveProgram, WithNothingHeldSaysSoAndOpensNoDialog) {
    // A click on the button activates the panel first.
    ::SetForegroundWindow(panel);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == panel; }, 3000));
    ClickPanelButton(panel, IDC_SAVE);
    HWND box = WaitForMessageBox(program.ProcessId());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), kNothingToSaveMessage);
    EXPECT_EQ(MessageBoxText(box).size(), 19u);
    EXPECT_EQ(WindowText(box), L"Tessarin");
    EXPECT_EQ(::GetWindow(box, GW_OWNER), panel);
    EXPECT_EQ(FindProcessWindow(program.ProcessId(), kDialogClass, kSaveDialogCaption), nullptr);
    CloseMessageBox(box);
    WaitUntilIdle();
    EXPECT_EQ(FindProcessWindow(program.ProcessId(), kDialogClass, kSaveDialogCaption), nullptr);
    EXPECT_EQ(FindProcessWindow(program.ProcessId(), kDialogClass, L"Save As"), nullptr);
}

TEST_F(SaveProgram, TheDialogOffersTheNameAndBmpAndIsModalForBothWindows) {
    CaptureNow();
    const HWND focusBefore = FocusOf(panel);
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), panel);
    EXPECT_FALSE(::IsWindowEnabled(panel));
    EXPECT_FALSE(::IsWindowEnabled(frame));
    EXPECT_EQ(WindowText(FileNameEdit(dialog, kFileNameEdit)), L"\u7121\u984c");
    HWND types = FindControl(dialog, kTypeList, L"ComboBox");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(::SendMessageW(types, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(ComboItem(types, 0), L"BMP(*.bmp)");
    EXPECT_EQ(ComboItem(types, 3), L"PNG(*.png)");
    EXPECT_EQ(::SendMessageW(types, CB_GETCURSEL, 0, 0), 0);

    // The offered name in our folder, confirmed as it is: "無題.bmp".
    TypeFileName(dialog, folder / L"\u7121\u984c");
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitForClose(dialog));
    WaitUntilIdle();
    EXPECT_TRUE(::IsWindowEnabled(panel));
    EXPECT_TRUE(::IsWindowEnabled(frame));
    EXPECT_EQ(FocusOf(panel), focusBefore) << "the focus returns where it was";
    const DecodedImage image = DecodeImageFile(folder / L"\u7121\u984c.bmp");
    ASSERT_TRUE(image.decoded);
    EXPECT_TRUE(::IsEqualGUID(image.format, Gdiplus::ImageFormatBMP));
}

class SaveProgramFormats : public SaveProgram, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SaveProgramFormats, FileHoldsTheScreenUnderTheFrameAtCapture) {
    const FormatCase& given = GetParam();
    CaptureNow();
    SaveAs(given.typeIndex, folder / given.fileName);

    const DecodedImage image = DecodeImageFile(folder / given.fileName);
    ASSERT_TRUE(image.decoded) << "no readable "
                               << ::testing::PrintToString(std::wstring(given.fileName));
    EXPECT_TRUE(::IsEqualGUID(image.format, *given.format));
    ASSERT_EQ(image.width, CapturedWidth());
    ASSERT_EQ(image.height, CapturedHeight());
    const PixelDifference difference = CompareWithBackdrop(image, captured, kSeed);
    EXPECT_TRUE(WithinLimits(difference, given));
}

// The backdrop changes by several levels from one pixel to the next in every
// channel, the hardest case for JPEG; for GIF it spans the whole colour cube.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveProgramFormats,
    ::testing::Values(FormatCase{"bmp", L"shot.bmp", &Gdiplus::ImageFormatBMP, 0, 0, 0},
                      FormatCase{"gif", L"shot.gif", &Gdiplus::ImageFormatGIF, 12.0, 0, 1},
                      FormatCase{"jpg", L"shot.jpg", &Gdiplus::ImageFormatJPEG, 16.0, 0, 2},
                      FormatCase{"png", L"shot.png", &Gdiplus::ImageFormatPNG, 0, 0, 3}),
    FormatCaseName);

TEST_F(SaveProgram, AnExtensionNoEncoderDeclaresGivesNoSuchFile) {
    CaptureNow();
    SaveAs(0, folder / L"notes.txt");
    EXPECT_FALSE(FileExists(folder / L"notes.txt"));
    // This dialog appends the selected type's extension to an extension it does
    // not know; what it returned is then written by that extension's rule.
    if (FileExists(folder / L"notes.txt.bmp")) {
        EXPECT_EQ(SignatureOf(folder / L"notes.txt.bmp"), "BMP");
    }
    EXPECT_EQ(WaitForMessageBox(program.ProcessId(), 300), nullptr) << "no message";
}

TEST_F(SaveProgram, CancelWritesNothingAndChangesNothing) {
    CaptureNow();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    TypeFileName(dialog, folder / L"shot.bmp");
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitForClose(dialog));
    WaitUntilIdle();
    EXPECT_FALSE(FileExists(folder / L"shot.bmp"));
    EXPECT_EQ(WaitForMessageBox(program.ProcessId(), 300), nullptr) << "no message";
    EXPECT_EQ(FrameMismatchesWithCapture(), 0) << "the frame still shows the held image";
}

TEST_F(SaveProgram, AnExistingFileIsReplacedOnlyAfterYes) {
    CaptureNow();
    const std::wstring path = folder / L"old.png";
    WriteFileBytes(path, "old");

    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ChooseFileType(dialog, 3);
    TypeFileName(dialog, path);
    PressButton(dialog, IDOK);
    HWND question = WaitForWindowOwnedBy(program.ProcessId(), kDialogClass, dialog);
    ASSERT_NE(question, nullptr) << "overwriting must be asked first";
    PressButton(question, IDNO);
    ASSERT_TRUE(WaitForClose(question));
    PumpFor(300);
    EXPECT_TRUE(::IsWindow(dialog)) << "No returns to the dialog";
    EXPECT_EQ(FileBytes(path), "old");

    PressButton(dialog, IDOK);
    question = WaitForWindowOwnedBy(program.ProcessId(), kDialogClass, dialog);
    ASSERT_NE(question, nullptr);
    PressButton(question, IDYES);
    ASSERT_TRUE(WaitForClose(dialog));
    WaitUntilIdle();
    const DecodedImage image = DecodeImageFile(path);
    ASSERT_TRUE(image.decoded);
    EXPECT_TRUE(::IsEqualGUID(image.format, Gdiplus::ImageFormatPNG));
    EXPECT_EQ(CompareWithBackdrop(image, captured, kSeed).mismatches, 0);
}

// Another program's resize of the held frame is refused, so the file and the
// frame keep the size of the client area at capture.
TEST_F(SaveProgram, TheFileHasTheSizeOfTheClientAreaAtCapture) {
    CaptureNow();
    ::SetWindowPos(frame, nullptr, 0, 0, 480, 330, SWP_NOMOVE | SWP_NOZORDER);
    WaitForScreenToSettle();
    const RECT resized = ClientRectOnScreen(frame);
    ASSERT_EQ(resized.right - resized.left, CapturedWidth());
    ASSERT_EQ(resized.bottom - resized.top, CapturedHeight());

    SaveAs(3, folder / L"shot.png");
    const DecodedImage image = DecodeImageFile(folder / L"shot.png");
    ASSERT_TRUE(image.decoded);
    EXPECT_EQ(image.width, CapturedWidth());
    EXPECT_EQ(image.height, CapturedHeight());
    EXPECT_EQ(CompareWithBackdrop(image, captured, kSeed).mismatches, 0);
}

TEST_F(SaveProgram, AfterSavingTheImageIsStillHeldShownCopiedAndSavedAgain) {
    CaptureNow();
    SaveAs(3, folder / L"first.png");
    ASSERT_TRUE(FileExists(folder / L"first.png"));

    EXPECT_EQ(FrameMismatchesWithCapture(), 0);
    const DWORD sequence = ::GetClipboardSequenceNumber();
    ClickPanelButton(panel, IDC_COPY);
    ASSERT_TRUE(WaitUntil([&] { return ::GetClipboardSequenceNumber() != sequence; }, 5000));
    PumpFor(200);
    const ScreenPixels copied = ClipboardBitmap();
    ASSERT_EQ(copied.width, CapturedWidth());
    ASSERT_EQ(copied.height, CapturedHeight());
    EXPECT_EQ(MismatchesWithBackdrop(copied, captured, kSeed), 0);

    SaveAs(0, folder / L"second.bmp");
    const DecodedImage second = DecodeImageFile(folder / L"second.bmp");
    ASSERT_TRUE(second.decoded);
    EXPECT_EQ(CompareWithBackdrop(second, captured, kSeed).mismatches, 0);
    EXPECT_EQ(FrameMismatchesWithCapture(), 0);
}

}  // namespace
