// The save dialog of the framework in this process, in both of its styles:
// the common item dialog and the classic Explorer-style dialog (the one
// Windows XP has). Each runs on a thread of its own and is driven from here.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/handles.h"
#include "framework/save_bitmap.h"
#include "tests/save/dialog_driving.h"
#include "tests/save/dialog_thread.h"
#include "tests/save/image_files.h"
#include "tests/support/file_dialog_ids.h"
#include "tests/support/program.h"
#include "res/window_names.h"

namespace {

// The same name Run gives the dialog; the name field must show it on opening.
constexpr wchar_t kInitialName[] = L"\u7121\u984c";

// The caption and the id of the name control differ by style; the classic id is a combo box, whose
// inner edit FileNameEdit finds.
struct DialogStyle {
    const char* name;
    bool vistaStyle;
    const wchar_t* caption;
    int fileNameId;
};

const DialogStyle kItemDialog{"item_dialog", true, L"Save", kFileNameEdit};
const DialogStyle kClassicDialog{"classic_dialog", false, L"Save As", kClassicFileNameBox};

// The buffer is zeroed, so an index CB_GETLBTEXT refuses gives an empty string.
std::wstring ComboItem(HWND combo, int index) {
    wchar_t text[256] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// folder is declared before run, so run is destroyed first: the dialog thread is closed before its
// folder is removed.
class SaveDialog : public ::testing::TestWithParam<DialogStyle> {
protected:
    // Opens the dialog and finds its file-name edit.
    void Open() {
        run = std::make_unique<SaveDialogThread>(GetParam().vistaStyle);
        dialog = run->WaitForDialog(GetParam().caption);
        ASSERT_NE(dialog, nullptr) << "no \"#32770\" captioned "
                                   << ::testing::PrintToString(std::wstring(GetParam().caption));
        fileName = FileNameEdit(dialog, GetParam().fileNameId);
        ASSERT_NE(fileName, nullptr) << ::testing::PrintToString(DescribeControls(dialog));
    }

    // Types a name and presses the dialog's OK button.
    void Confirm(const std::wstring& name) {
        SetText(fileName, name);
        PressButton(dialog, IDOK);
    }

    TempFolder folder;
    std::unique_ptr<SaveDialogThread> run;
    HWND dialog = nullptr;
    HWND fileName = nullptr;
};

TEST_P(SaveDialog, OffersTheInitialNameAndTheFourTypesWithBmpSelected) {
    Open();
    EXPECT_EQ(WindowText(fileName), kInitialName);
    HWND types = FindControl(dialog, kTypeList, L"ComboBox");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(::SendMessageW(types, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(ComboItem(types, 0), L"BMP(*.bmp)");
    EXPECT_EQ(ComboItem(types, 1), L"GIF(*.gif)");
    EXPECT_EQ(ComboItem(types, 2), L"JPG(*.jpg)");
    EXPECT_EQ(ComboItem(types, 3), L"PNG(*.png)");
    EXPECT_EQ(::SendMessageW(types, CB_GETCURSEL, 0, 0), 0);
}

TEST_P(SaveDialog, ANameWithoutExtensionGetsBmp) {
    Open();
    // A full path is typed so the dialog's current folder does not matter; the default extension
    // "bmp" is appended to the bare name.
    Confirm(folder / kInitialName);
    ASSERT_TRUE(run->WaitForResult());
    EXPECT_EQ(run->Result(), IDOK);
    EXPECT_EQ(run->PathName(), folder / (std::wstring(kInitialName) + L".bmp"));
}

TEST_P(SaveDialog, CancelReturnsCancel) {
    Open();
    SetText(fileName, folder / L"shot.png");
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(run->WaitForResult());
    EXPECT_EQ(run->Result(), IDCANCEL);
    // Cancel ends the dialog without any file at the typed path.
    EXPECT_FALSE(FileExists(folder / L"shot.png"));
}

TEST_P(SaveDialog, AnExistingFileIsTakenOnlyAfterYes) {
    const std::wstring existing = folder / L"old.bmp";
    WriteFileBytes(existing, "old");
    Open();

    Confirm(existing);
    // OFN_OVERWRITEPROMPT makes the dialog ask in a window it owns before taking an existing name.
    HWND question = WaitForWindowOwnedBy(::GetCurrentProcessId(), kDialogClass, dialog);
    ASSERT_NE(question, nullptr) << "overwriting must be asked first";
    ASSERT_NE(::GetDlgItem(question, IDYES), nullptr);
    ASSERT_NE(::GetDlgItem(question, IDNO), nullptr);
    PressButton(question, IDNO);
    ASSERT_TRUE(WaitForClose(question));
    // No returns to the dialog; 500 ms is how long it is watched for staying open.
    EXPECT_FALSE(run->WaitForResult(500)) << "No keeps the dialog open";
    EXPECT_TRUE(::IsWindowVisible(dialog));

    // The typed name is still in the field, so OK asks again.
    PressButton(dialog, IDOK);
    question = WaitForWindowOwnedBy(::GetCurrentProcessId(), kDialogClass, dialog);
    ASSERT_NE(question, nullptr);
    PressButton(question, IDYES);
    ASSERT_TRUE(run->WaitForResult());
    EXPECT_EQ(run->Result(), IDOK);
    EXPECT_EQ(run->PathName(), existing);
    // Yes only ends the dialog with IDOK; the file keeps its bytes because only the writer would
    // replace them.
    EXPECT_EQ(FileBytes(existing), "old") << "the dialog itself writes nothing";
}

// Each parameter's name completes the test name, as in
// Save/SaveDialog.CancelReturnsCancel/item_dialog.
INSTANTIATE_TEST_SUITE_P(Save, SaveDialog, ::testing::Values(kItemDialog, kClassicDialog),
                         [](const ::testing::TestParamInfo<DialogStyle>& info) {
                             return std::string(info.param.name);
                         });

// The classic dialog keeps whatever extension is typed; the writer then picks
// the format by it, in any case, or writes nothing for one it does not know.
// (The common item dialog would append ".bmp" to these names.)
struct TypedNameCase {
    const char* name;
    const wchar_t* typed;
    const char* signature;  // "": no file
};

class SaveClassicDialogThenWrite : public ::testing::TestWithParam<TypedNameCase> {};

// The classic dialog returns the typed path unchanged, then the writer is run on it; only the
// resulting file's kind is checked.
TEST_P(SaveClassicDialogThenWrite, WritesTheFormatOfTheTypedExtension) {
    const TypedNameCase& given = GetParam();
    TempFolder folder;
    const std::wstring path = folder / given.typed;
    SaveDialogThread run(false);
    HWND dialog = run.WaitForDialog(kClassicDialog.caption);
    ASSERT_NE(dialog, nullptr);
    SetText(FileNameEdit(dialog, kClassicDialog.fileNameId), path);
    PressButton(dialog, IDOK);
    ASSERT_TRUE(run.WaitForResult());
    ASSERT_EQ(run.Result(), IDOK);
    ASSERT_EQ(run.PathName(), path);

    WindowDc screen(nullptr);
    // The bitmap's pixels are left as created, since only the signature matters.
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 40, 30));
    SaveBitmapToFile(BorrowedBitmap(bitmap.Get()), run.PathName().c_str());
    // An empty signature means no file may be written.
    if (*given.signature != '\0') {
        EXPECT_EQ(SignatureOf(path), given.signature);
    } else {
        EXPECT_FALSE(FileExists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Save, SaveClassicDialogThenWrite,
                         ::testing::Values(TypedNameCase{"capital_png", L"shot.PNG", "PNG"},
                                           TypedNameCase{"jpg", L"shot.jpg", "JPEG"},
                                           TypedNameCase{"gif", L"shot.gif", "GIF"},
                                           TypedNameCase{"text_file", L"notes.txt", ""}),
                         [](const ::testing::TestParamInfo<TypedNameCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
