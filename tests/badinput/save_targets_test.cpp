// Save to awkward targets through the real program's save dialog: a folder
// that takes no new file, a file another program holds open, paths at and
// past MAX_PATH, names with characters file names cannot have, a name with no
// extension, an extension no type of the dialog has, folders with dots in
// their names. For each: the program stays up and answers, leaves no broken
// file behind, and still holds its image, which can still be copied. A save
// the dialog accepted but that wrote no picture is told in a message that
// names the file; a save that wrote one says nothing. A failed save leaves
// the folder exactly as it was, and the file held open is saved over as soon
// as its holder lets go.
//
// The case "full_disk" runs only where TESSARIN_FULL_FOLDER names a folder on
// a file system with less room than a saved picture needs (a small tmpfs, for
// example): there the write fails half-way.
#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/gdiplus_api.h"
#include "framework/handles.h"
#include "panel/messages.h"
#include "tests/badinput/program_under_test.h"
#include "tests/save/dialog_driving.h"
#include "tests/save/image_files.h"
#include "tests/support/panel_driver.h"
#include "tests/support/paths.h"
#include "tests/support/text.h"
#include "tests/support/wine.h"
#include "tests/support/file_dialog_ids.h"
#include "res/resource.h"
#include "res/window_names.h"

namespace {

using namespace badinput;

constexpr wchar_t kSaveCaption[] = L"Save";
constexpr char kFormerContent[] = "the file as it was before";

enum class Outcome {
    kSaved,       // the expected file holds the picture
    kNotWritten,  // no file is made
    kUnchanged,   // the file that was there keeps its content
};

// What one case types and expects; it may hold something open while it lives.
struct Target {
    std::wstring typed;         // the file name typed into the dialog
    std::wstring expectedFile;  // what the program should write (or not)
    const GUID* format = nullptr;
    Outcome outcome = Outcome::kSaved;
    std::string note;                            // printed: what this system made of the case
    std::shared_ptr<UniqueFileHandle> heldOpen;  // released after the save
    std::shared_ptr<void> cleanUp;               // released with the case
    bool saveAgainWhenReleased = false;          // the same save once nothing holds the file
    // The dialog may close without handing the program a name at all (then
    // there is nothing to save and nothing to tell).
    bool dialogMayGiveNoName = false;
    std::string skipReason;  // non-empty: the case cannot be made here
};

bool CanCreateFileIn(const std::wstring& folder) {
    const std::wstring probe = folder + L"\\probe.tmp";
    UniqueFileHandle file(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    file.Reset();
    ::DeleteFileW(probe.c_str());
    return true;
}

std::wstring Repeat(wchar_t character, size_t count) {
    return std::wstring(count, character);
}

Target ReadOnlyFolder(const TempFolder& folder) {
    Target target;
    const std::wstring locked = folder / L"read-only";
    ::CreateDirectoryW(locked.c_str(), nullptr);
    // Read-only as Windows makes it: the attribute, and an access list that
    // lets nobody add a file.
    ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(D;;0x2;;;WD)(A;OICI;FA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr)) {
        ::SetFileSecurityW(locked.c_str(), DACL_SECURITY_INFORMATION, descriptor);
        ::LocalFree(descriptor);
    }
    std::wstring chosen = locked;
    if (CanCreateFileIn(locked)) {
        // The system ignores both (Wine run by root). Linux's /sys refuses any
        // new file, as a read-only folder does.
        chosen.clear();
        for (const wchar_t* refusing : {L"Z:\\sys", L"Z:\\proc"}) {
            if (::GetFileAttributesW(refusing) != INVALID_FILE_ATTRIBUTES &&
                !CanCreateFileIn(refusing)) {
                chosen = refusing;
                break;
            }
        }
        if (chosen.empty()) {
            target.skipReason = "no folder here refuses new files";
            return target;
        }
        target.note = "the read-only folder takes files here; using " +
                      std::string(chosen.begin(), chosen.end()) + " instead";
    }
    target.typed = chosen + L"\\shot.bmp";
    target.expectedFile = target.typed;
    target.outcome = Outcome::kNotWritten;
    // Put back, so that the folder can be removed.
    target.cleanUp = std::shared_ptr<void>(nullptr, [locked](void*) {
        PSECURITY_DESCRIPTOR open = nullptr;
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1, &open, nullptr)) {
            ::SetFileSecurityW(locked.c_str(), DACL_SECURITY_INFORMATION, open);
            ::LocalFree(open);
        }
        ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_DIRECTORY);
    });
    return target;
}

Target LockedFile(const TempFolder& folder) {
    Target target;
    target.typed = folder / L"locked.png";
    target.expectedFile = target.typed;
    target.format = &Gdiplus::ImageFormatPNG;
    target.outcome = Outcome::kUnchanged;
    target.saveAgainWhenReleased = true;
    WriteFileBytes(target.typed, kFormerContent);
    // Open with no sharing at all, as a program that locks its file does.
    target.heldOpen = std::make_shared<UniqueFileHandle>(
        ::CreateFileW(target.typed.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!*target.heldOpen) target.skipReason = "the file could not be locked";
    return target;
}

// A whole path of exactly `length` characters, in one folder made for it when
// it does not fit in one name.
std::wstring PathOfLength(const TempFolder& folder, size_t length, const std::wstring& extension) {
    std::wstring base = folder.Path() + L"\\";
    const size_t fixed = base.size() + extension.size();
    size_t rest = length - fixed;
    if (rest > 200) {
        const std::wstring sub = Repeat(L'd', rest - 120);
        base += sub;
        ::CreateDirectoryW(base.c_str(), nullptr);
        base += L"\\";
        rest = 119;
    }
    return base + Repeat(L'n', rest) + extension;
}

Target AtMaxPath(const TempFolder& folder) {
    Target target;
    target.typed = PathOfLength(folder, MAX_PATH - 1, L".bmp");
    target.expectedFile = target.typed;
    target.format = &Gdiplus::ImageFormatBMP;
    target.outcome = Outcome::kSaved;
    return target;
}

Target PastMaxPath(const TempFolder& folder) {
    Target target;
    if (RunsUnderWine()) {
        // Any program's save dialog ends the program on such a name under Wine 8.
        target.skipReason =
            "Wine 8's common item dialog (comdlg32) overruns a MAX_PATH buffer on its stack for "
            "a typed path this long and the process dies with an access violation";
        return target;
    }
    target.typed = PathOfLength(folder, MAX_PATH + 40, L".bmp");
    target.expectedFile = target.typed;
    target.format = &Gdiplus::ImageFormatBMP;
    // The writer takes such a path in the system's long form.
    target.outcome = Outcome::kSaved;
    return target;
}

Target WithName(const TempFolder& folder, const std::wstring& name, const std::wstring& expected,
                const GUID* format, Outcome outcome) {
    Target target;
    target.typed = folder / name;
    target.expectedFile = expected.empty() ? target.typed : folder / expected;
    target.format = format;
    target.outcome = outcome;
    return target;
}

Target NoExtension(const TempFolder& folder) {
    // The dialog adds the selected type's extension.
    return WithName(folder, L"shot", L"shot.bmp", &Gdiplus::ImageFormatBMP, Outcome::kSaved);
}

Target UnknownExtension(const TempFolder& folder) {
    // GDI+ could write TIFF, but the dialog offers no such type: it adds the
    // selected one's extension (see also tests/save for ".txt").
    return WithName(folder, L"shot.tif", L"shot.tif.bmp", &Gdiplus::ImageFormatBMP,
                    Outcome::kSaved);
}

Target DottedFolder(const TempFolder& folder) {
    ::CreateDirectoryW((folder / L"my.pics").c_str(), nullptr);
    return WithName(folder, L"my.pics\\shot", L"my.pics\\shot.bmp", &Gdiplus::ImageFormatBMP,
                    Outcome::kSaved);
}

// A folder named like an image file: the file's own extension decides.
Target FolderNamedLikeAnImage(const TempFolder& folder) {
    ::CreateDirectoryW((folder / L"pics.png").c_str(), nullptr);
    return WithName(folder, L"pics.png\\shot", L"pics.png\\shot.bmp", &Gdiplus::ImageFormatBMP,
                    Outcome::kSaved);
}

// No file can have such a name: the dialog refuses it or hands over none, or
// the write fails and the program says so; never is a file made.
Target ForbiddenCharacter(const TempFolder& folder, wchar_t character) {
    const std::wstring name = std::wstring(L"a") + character + L"b.bmp";
    return WithName(folder, name, name, &Gdiplus::ImageFormatBMP, Outcome::kNotWritten);
}

Target LessThan(const TempFolder& folder) {
    return ForbiddenCharacter(folder, L'<');
}
Target GreaterThan(const TempFolder& folder) {
    return ForbiddenCharacter(folder, L'>');
}
Target Bar(const TempFolder& folder) {
    return ForbiddenCharacter(folder, L'|');
}
Target Quote(const TempFolder& folder) {
    Target target = ForbiddenCharacter(folder, L'"');
    // Wine 8's item dialog takes a quote as the start of a quoted list of
    // names and closes with no result for such a name.
    target.dialogMayGiveNoName = RunsUnderWine();
    return target;
}
Target Colon(const TempFolder& folder) {
    return ForbiddenCharacter(folder, L':');
}
Target Question(const TempFolder& folder) {
    return ForbiddenCharacter(folder, L'?');
}
Target Star(const TempFolder& folder) {
    return ForbiddenCharacter(folder, L'*');
}
Target Control(const TempFolder& folder) {
    return ForbiddenCharacter(folder, L'\x01');
}

// Over a whole picture that was there, on a file system with no room for the
// new one: the old picture must not be lost to a broken file.
Target FullDisk(const TempFolder&) {
    Target target;
    const char* folder = std::getenv("TESSARIN_FULL_FOLDER");
    if (folder == nullptr || *folder == '\0') {
        target.skipReason = "TESSARIN_FULL_FOLDER is not set";
        return target;
    }
    const std::string narrow(folder);
    target.typed = ToWindowsPath(std::wstring(narrow.begin(), narrow.end())) + L"\\old.bmp";
    target.expectedFile = target.typed;
    target.format = &Gdiplus::ImageFormatBMP;
    target.outcome = Outcome::kUnchanged;
    WriteFileBytes(target.typed, kFormerContent);
    if (FileBytes(target.typed) != kFormerContent)
        target.skipReason = "no room even for the old file";
    target.cleanUp = std::shared_ptr<void>(
        nullptr, [path = target.typed](void*) { ::DeleteFileW(path.c_str()); });
    return target;
}

struct TargetCase {
    const char* name;
    Target (*make)(const TempFolder& folder);
    int typeIndex;  // in the dialog's list: BMP, GIF, JPG, PNG
};

const TargetCase kTargetCases[] = {
    {"read_only_folder", &ReadOnlyFolder, 0},
    {"locked_file", &LockedFile, 3},
    {"path_at_max_path", &AtMaxPath, 0},
    {"path_past_max_path", &PastMaxPath, 0},
    {"less_than", &LessThan, 0},
    {"greater_than", &GreaterThan, 0},
    {"bar", &Bar, 0},
    {"quote", &Quote, 0},
    {"colon", &Colon, 0},
    {"question_mark", &Question, 0},
    {"star", &Star, 0},
    {"control_character", &Control, 0},
    {"no_extension", &NoExtension, 0},
    {"unknown_extension", &UnknownExtension, 0},
    {"folder_with_dot", &DottedFolder, 0},
    {"folder_named_like_an_image", &FolderNamedLikeAnImage, 0},
    {"full_disk", &FullDisk, 0},
};

// Every file under a folder, with its size.
void ListFiles(const std::wstring& folder, std::vector<std::pair<std::wstring, ULONGLONG>>& files) {
    WIN32_FIND_DATAW found{};
    const UniqueFileSearch search(::FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ListFiles(path, files);
        } else {
            files.emplace_back(path, (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow);
        }
    } while (::FindNextFileW(search.Get(), &found));
}

// The folder part of a path.
std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L"\\"));
}

class BadInputSaveTarget : public ProgramUnderTest,
                           public ::testing::WithParamInterface<TargetCase> {
protected:
    // Drives the dialog: type, name, OK; answers Yes to the overwrite question.
    // Returns what the dialog itself said when it refused the name (empty when
    // it closed).
    std::wstring SaveThroughDialog(const Target& target, int typeIndex) {
        ClickPanelButton(panel, IDC_SAVE);
        HWND dialog = WaitForWindow(program.ProcessId(), kDialogClass, kSaveCaption);
        if (dialog == nullptr) {
            ADD_FAILURE() << "no save dialog";
            return L"";
        }
        HWND types = FindControl(dialog, kTypeList, L"ComboBox");
        Send(types, CB_SETCURSEL, static_cast<WPARAM>(typeIndex), 0);
        Send(dialog, WM_COMMAND, MAKEWPARAM(kTypeList, CBN_SELCHANGE),
             reinterpret_cast<LPARAM>(types));
        SetText(FileNameEdit(dialog, kFileNameEdit), target.typed);
        PressButton(dialog, IDOK);

        std::wstring refusal;
        const DWORD start = ::GetTickCount();
        while (::IsWindow(dialog) && ::GetTickCount() - start < 6000) {
            HWND box = WaitForWindowOwnedBy(program.ProcessId(), kDialogClass, dialog, 200);
            if (box == nullptr) continue;
            if (::GetDlgItem(box, IDYES) != nullptr) {
                PressButton(box, IDYES);  // replace the file that is there
            } else {
                refusal = MessageBoxText(box);
                PressButton(box, IDOK);
                WaitForClose(box);
                PressButton(dialog, IDCANCEL);
            }
            WaitForClose(box);
        }
        if (::IsWindow(dialog)) {
            // Neither closed nor said anything: the dialog kept the name (a
            // wildcard is taken as a filter). Given up as a user would.
            refusal = L"(the dialog stayed open)";
            PressButton(dialog, IDCANCEL);
        }
        EXPECT_TRUE(WaitForClose(dialog)) << "the dialog does not close";
        return refusal;
    }

    // What one save left, as seen right after it.
    struct SaveSeen {
        std::wstring refusal;       // what the dialog said when it refused the name
        bool exists = false;        // a file is at the expected name
        bool kept = false;          // and it holds what was there before
        DecodedImage image;         // and this is the picture it holds, if any
        bool toldExpected = false;  // a name was taken but no picture written
        bool boxShown = false;      // the program showed a message box after it
    };

    // The save through the dialog; the program must stay up and answer, and
    // keep no file open afterwards.
    void SaveAndLook(Target& target, int typeIndex, SaveSeen& seen) {
        seen.refusal = SaveThroughDialog(target, typeIndex);
        ASSERT_FALSE(program.WaitForExit(0))
            << "the program ended, exit code " << program.ExitCode();
        ASSERT_TRUE(FrameAnswers()) << "no answer after the save";
        target.heldOpen.reset();
        seen.exists = FileExists(target.expectedFile);
        if (seen.exists) {
            // Whatever happened, the program does not keep the file open afterwards.
            const UniqueFileHandle alone(::CreateFileW(target.expectedFile.c_str(), GENERIC_READ, 0,
                                                       nullptr, OPEN_EXISTING,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr));
            EXPECT_TRUE(alone) << "the file is still open somewhere, error " << ::GetLastError();
        }
        seen.image = seen.exists ? DecodeImageFile(target.expectedFile) : DecodedImage{};
        seen.kept = seen.exists && FileBytes(target.expectedFile) == kFormerContent;
        // A name the dialog took but no picture written: the program must say so.
        seen.toldExpected = seen.refusal.empty() && !seen.image.decoded;
    }

    // The program's message after the save, closed; printed with what this
    // system made of the case.
    std::wstring ToldAfterTheSave(const TargetCase& given, Target& target, SaveSeen& seen) {
        HWND box = WaitForMessageBox(program.ProcessId(), seen.toldExpected ? 5000 : 500);
        if (box == nullptr && target.dialogMayGiveNoName) {
            target.note = "the dialog gave no name";
            seen.toldExpected = false;
        }
        seen.boxShown = box != nullptr;
        const std::wstring told = box != nullptr ? MessageBoxText(box) : L"";
        if (box != nullptr) CloseMessageBox(box);
        std::printf(
            "[save target] %s: %zu characters typed; %s%ls%s%s\n", given.name, target.typed.size(),
            !seen.refusal.empty() ? "the dialog refused the name: " : "", seen.refusal.c_str(),
            !seen.refusal.empty() ? ""
            : seen.kept           ? "the file there kept its content"
            : !seen.exists        ? "no file written"
            : seen.image.decoded  ? "a whole picture written"
                                  : "a file that does not decode",
            (target.note.empty() ? "" : ("; " + target.note).c_str()));
        if (!told.empty()) {
            std::printf("[save target] %s: told: %s\n", given.name, Utf8(told).c_str());
        }
        return told;
    }

    static void ExpectAFailureToldAndNothingLeft(const Target& target, const std::wstring& told,
                                                 const std::wstring& targetFolder,
                                                 const std::vector<std::wstring>& namesBefore) {
        EXPECT_EQ(told.rfind(kSaveFailedMessage, 0), 0u) << ::testing::PrintToString(told);
        EXPECT_NE(told.find(target.expectedFile), std::wstring::npos)
            << "the message does not name the file: " << ::testing::PrintToString(told);
        EXPECT_GT(told.size(),
                  std::wstring(kSaveFailedMessage).size() + target.expectedFile.size() + 4)
            << "no reason given";
        EXPECT_EQ(FileNamesIn(targetFolder), namesBefore) << "the failed save left a file behind";
    }

    static void ExpectTheOutcome(const Target& target, const SaveSeen& seen) {
        switch (target.outcome) {
            case Outcome::kSaved:
                EXPECT_TRUE(seen.refusal.empty()) << ::testing::PrintToString(seen.refusal);
                ASSERT_TRUE(seen.image.decoded) << ::testing::PrintToString(target.expectedFile);
                break;
            case Outcome::kNotWritten:
                EXPECT_FALSE(seen.exists);
                break;
            case Outcome::kUnchanged:
                EXPECT_EQ(FileBytes(target.expectedFile), kFormerContent)
                    << "the file that was there is lost";
                break;
        }
    }

    // Nothing holds the file now: the same save at once replaces it.
    void SaveAgainNowThatNothingHoldsTheFile(const Target& target, int typeIndex, SaveSeen& seen) {
        EXPECT_EQ(SaveThroughDialog(target, typeIndex), L"");
        ASSERT_TRUE(FrameAnswers());
        EXPECT_EQ(WaitForMessageBox(program.ProcessId(), 500), nullptr);
        seen.image = DecodeImageFile(target.expectedFile);
        ASSERT_TRUE(seen.image.decoded) << "the save after the release wrote no picture";
    }

    void ExpectTheCapturedPicture(const Target& target, const DecodedImage& image) {
        EXPECT_TRUE(::IsEqualGUID(image.format, *target.format));
        EXPECT_EQ(image.width, captured.right - captured.left);
        EXPECT_EQ(image.height, captured.bottom - captured.top);
        EXPECT_EQ(CompareWithBackdrop(image, captured, kSeed).mismatches, 0);
    }

    // Nothing half-written anywhere: every file is a whole picture or was put
    // there by this test.
    static void ExpectNoBrokenFileUnder(const std::wstring& folder) {
        std::vector<std::pair<std::wstring, ULONGLONG>> files;
        ListFiles(folder, files);
        for (const auto& [path, size] : files) {
            if (FileBytes(path) == kFormerContent) continue;
            EXPECT_GT(size, 0u) << "zero-byte file " << ::testing::PrintToString(path);
            EXPECT_TRUE(DecodeImageFile(path).decoded)
                << "broken file " << ::testing::PrintToString(path);
        }
    }
};

TEST_P(BadInputSaveTarget, StaysUpTellsAFailureLeavesNoBrokenFileAndKeepsTheImage) {
    const TargetCase& given = GetParam();
    TempFolder folder;
    Target target = given.make(folder);
    if (!target.skipReason.empty()) GTEST_SKIP() << target.skipReason;
    ASSERT_NO_FATAL_FAILURE(CaptureNow());
    const std::wstring targetFolder = FolderOf(target.expectedFile);
    const std::vector<std::wstring> namesBefore = FileNamesIn(targetFolder);

    SaveSeen seen;
    ASSERT_NO_FATAL_FAILURE(SaveAndLook(target, given.typeIndex, seen));
    const std::wstring told = ToldAfterTheSave(given, target, seen);
    if (seen.toldExpected) {
        ExpectAFailureToldAndNothingLeft(target, told, targetFolder, namesBefore);
    } else {
        EXPECT_FALSE(seen.boxShown)
            << "the program said something: " << ::testing::PrintToString(told);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheOutcome(target, seen));
    if (target.saveAgainWhenReleased) {
        ASSERT_NO_FATAL_FAILURE(SaveAgainNowThatNothingHoldsTheFile(target, given.typeIndex, seen));
    }
    if (seen.image.decoded) ExpectTheCapturedPicture(target, seen.image);
    ExpectNoBrokenFileUnder(folder.Path());
    ASSERT_NO_FATAL_FAILURE(ExpectUpAndHolding(true));
}

INSTANTIATE_TEST_SUITE_P(Targets, BadInputSaveTarget, ::testing::ValuesIn(kTargetCases),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
