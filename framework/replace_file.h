// Writing a file so that a failed write cannot destroy what was there before,
// and so that nothing of the writer is left behind for good.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/file_write_result.h"
#include "framework/handles.h"

// A path of the system's long form when the short form would not fit, so a
// target right at the length limit still gets its neighbour.
std::wstring LongFormPath(std::wstring path);

// Offers names for a file that must not replace another: asked again after
// each name found taken; an empty name means there is none left to offer.
using FreeNameChooser = std::function<std::wstring()>;

// Where a finished file goes: over its target, or, with a chooser, under the
// first free name that it offers.
struct FilePlacement {
    std::optional<FreeNameChooser> freeName;
};

// A new file beside a target, written through Handle(), that takes the
// target's place only when whole. On any failure (disk full, file locked,
// folder not writable), and when the object goes without Replace, the new
// file is removed and the target is left exactly as it was.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // First removes the temporary files that writers which ended half-way
    // left in the target's folder (by their name's pattern, only those no
    // process holds open), then makes the new file there, hidden and marked
    // temporary, open for reading and writing.
    FileWriteResult Create(const std::wstring& target);

    HANDLE Handle() const { return m_file.Get(); }

    // Closes the new file (where a delayed write can still fail), clears its
    // marks and puts it in the target's place. It stays open until then, so
    // that no other writer's clean-up can take it.
    FileWriteResult Replace();
    // The same, but the file never replaces another: it takes the first name
    // the chooser offers that nothing has yet, which Target() then gives.
    FileWriteResult TakeFreeName(const FreeNameChooser& chooser);
    // Replace or TakeFreeName, as the placement says; a result that succeeded
    // tells where the file now is.
    FileWriteResult Place(const FilePlacement& placement);

    const std::wstring& Target() const { return m_target; }

private:
    // Closes and unmarks the new file, then moves it with `move`.
    FileWriteResult Finish(const std::function<FileWriteResult()>& move);
    FileWriteResult MoveToFreeName(const FreeNameChooser& chooser);
    void Discard();

    std::wstring m_target;
    std::wstring m_newFile;
    UniqueFileHandle m_file;
};
