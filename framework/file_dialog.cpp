#include "framework/file_dialog.h"

#include <objbase.h>
#include <shobjidl.h>

#include <memory>
#include <vector>

#include "framework/com_handles.h"
#include "framework/rules/file_filter.h"
#include "framework/modal_owner.h"

namespace {

constexpr INT_PTR kNoItemDialog = -1;

// Room for the longest path that the classic dialog can return.
constexpr DWORD kFileBufferLength = 32768;

// The dialog's own defaults, with the options that the OFN_* flags control set
// or cleared as asked, and always file-system paths only.
FILEOPENDIALOGOPTIONS ItemDialogOptions(FILEOPENDIALOGOPTIONS defaults, DWORD flags) {
    struct Mapping {
        DWORD flag;
        FILEOPENDIALOGOPTIONS option;
    };
    static const Mapping kMappings[] = {
        {OFN_OVERWRITEPROMPT, FOS_OVERWRITEPROMPT},
        {OFN_FILEMUSTEXIST, FOS_FILEMUSTEXIST},
        {OFN_CREATEPROMPT, FOS_CREATEPROMPT},
    };
    FILEOPENDIALOGOPTIONS options = defaults | FOS_FORCEFILESYSTEM;
    for (const Mapping& mapping : kMappings) {
        if (flags & mapping.flag) {
            options |= mapping.option;
        } else {
            options &= ~mapping.option;
        }
    }
    return options;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension,
                         const wchar_t* fileName, DWORD flags, const wchar_t* filter, CWnd* parent,
                         BOOL vistaStyle)
    : m_bVistaStyle(vistaStyle),
      m_open(openFileDialog != FALSE),
      m_defaultExtension(defaultExtension != nullptr ? defaultExtension : L""),
      m_fileName(fileName != nullptr ? fileName : L""),
      m_flags(flags),
      m_filter(filter != nullptr ? filter : L""),
      m_parent(parent) {}

INT_PTR CFileDialog::DoModal() {
    ModalOwner owner(m_parent != nullptr ? m_parent->m_hWnd : nullptr, ModalOwner::Box::Systems);
    HWND focus = ::GetFocus();
    m_pathName.clear();
    INT_PTR result = m_bVistaStyle ? RunItemDialog(owner.Get()) : kNoItemDialog;
    if (result == kNoItemDialog) result = RunClassicDialog(owner.Get());
    owner.Restore();
    if (focus != nullptr && ::IsWindow(focus)) ::SetFocus(focus);
    return result;
}

// Whether the system has the common item dialog is known only by trying to
// make one: Windows XP has no such class.
INT_PTR CFileDialog::RunItemDialog(HWND owner) {
    ComApartment apartment;
    ComRef<IFileDialog> dialog;
    if (FAILED(::CoCreateInstance(m_open ? CLSID_FileOpenDialog : CLSID_FileSaveDialog, nullptr,
                                  CLSCTX_INPROC_SERVER, IID_IFileDialog,
                                  dialog.ReceiveUntyped()))) {
        return kNoItemDialog;
    }
    const INT_PTR result = ShowItemDialog(*dialog.Get(), owner);
    // Wine's dialog leaves a pane of its own active when its window goes and
    // destroys that pane only with the object. Were the pane still active
    // then, the system would activate a window of another program, which
    // would rise above ours; so the owner takes activation back first.
    if (owner != nullptr) ::SetActiveWindow(owner);
    dialog.Reset();
    return result;
}

INT_PTR CFileDialog::ShowItemDialog(IFileDialog& dialog, HWND owner) {
    const std::vector<FileTypeEntry> types = ParseFileTypeFilter(m_filter);
    std::vector<COMDLG_FILTERSPEC> specs;
    for (const FileTypeEntry& type : types)
        specs.push_back({type.label.c_str(), type.pattern.c_str()});
    if (!specs.empty()) {
        dialog.SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
        dialog.SetFileTypeIndex(1);
    }
    if (!m_defaultExtension.empty()) dialog.SetDefaultExtension(m_defaultExtension.c_str());
    if (!m_fileName.empty()) dialog.SetFileName(m_fileName.c_str());
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.GetOptions(&options);
    dialog.SetOptions(ItemDialogOptions(options, m_flags));

    if (FAILED(dialog.Show(owner))) return IDCANCEL;
    ComRef<IShellItem> chosen;
    if (FAILED(dialog.GetResult(chosen.Receive()))) return IDCANCEL;
    wchar_t* path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) return IDCANCEL;
    const std::unique_ptr<wchar_t, CoTaskMemoryDeleter> ownedPath(path);
    m_pathName = ownedPath.get();
    return IDOK;
}

INT_PTR CFileDialog::RunClassicDialog(HWND owner) {
    const std::wstring filter = ClassicFilterText(ParseFileTypeFilter(m_filter));
    std::vector<wchar_t> file(kFileBufferLength, L'\0');
    m_fileName.copy(file.data(), kFileBufferLength - 1);

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = file.data();
    request.nMaxFile = kFileBufferLength;
    request.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
    request.Flags = m_flags | OFN_EXPLORER;
    const BOOL chosen = m_open ? ::GetOpenFileNameW(&request) : ::GetSaveFileNameW(&request);
    if (!chosen) return IDCANCEL;
    m_pathName = file.data();
    return IDOK;
}
