// How a file write ended: the step that failed and the system's code for it,
// so that a caller can tell the user why, in the system's own words.
#pragma once

#include <windows.h>

#include <string>

enum class FileWriteStep {
    kDone,          // nothing failed
    kImaging,       // the imaging library could not be started or asked
    kNoEncoder,     // no encoder declares the path's extension (or the format asked for)
    kEncoding,      // the picture could not be read or encoded
    kCreatingFile,  // the new file beside the target could not be made
    kWritingFile,   // writing the new file failed (a full disk)
    kReplacing,     // the new file could not take the target's place (a locked target)
};

struct FileWriteResult {
    FileWriteStep step = FileWriteStep::kDone;
    // S_OK when done; HRESULT_FROM_WIN32 of the system's error where it gave
    // one, otherwise another failure code (E_FAIL, E_OUTOFMEMORY, ...).
    HRESULT code = S_OK;
    // Where the file was put, when done (a free name the writer chose).
    std::wstring placedAt;

    bool Succeeded() const { return step == FileWriteStep::kDone; }

    static FileWriteResult Failed(FileWriteStep step, HRESULT code) { return {step, code, {}}; }
    // The calling thread's last Win32 error, E_FAIL when it left none.
    static FileWriteResult FailedWithLastError(FileWriteStep step) {
        const DWORD error = ::GetLastError();
        return {step, error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL, {}};
    }
};
