// A stream over an open file, for encoders that write into an IStream: every
// write goes straight to the file, so saving takes time in proportion to the
// file's size (a stream in memory that grows by reallocation does not), and a
// failed write keeps the system's own error for the caller.
#pragma once

#include <objidl.h>
#include <windows.h>

#include "framework/com_handles.h"

// Writes all the bytes, going on after a short write (a disk that fills up
// writes what fits and fails only on the next call, with the system's error).
// On failure the thread's last error says why; `written` counts what went.
bool WriteWhole(HANDLE file, const void* bytes, DWORD size, DWORD* written = nullptr);

// A COM object is deleted only by its own Release, never through IStream, whose
// destructor is not virtual.
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
class FileStream final : public IStream {
public:
    // Over a file opened for reading and writing; the handle is borrowed and
    // must outlive every reference to the stream. Empty when out of memory.
    static ComRef<FileStream> Over(HANDLE file);

    // The system's error of the first read, write or seek that failed;
    // ERROR_SUCCESS when none did.
    DWORD FirstError() const { return m_firstError; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // ISequentialStream
    HRESULT STDMETHODCALLTYPE Read(void* bytes, ULONG size, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* bytes, ULONG size, ULONG* written) override;

    // IStream
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size,
                                         DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size,
                                           DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override;

private:
    explicit FileStream(HANDLE file) : m_file(file) {}
    ~FileStream() = default;

    // Records the thread's last error (the first one only) and gives it as an HRESULT.
    HRESULT Failed();

    HANDLE m_file;
    LONG m_references = 1;
    DWORD m_firstError = ERROR_SUCCESS;
};
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif
