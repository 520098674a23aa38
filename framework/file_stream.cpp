/*
 * Implements an IStream over a borrowed file handle, plus WriteWhole, which keeps calling
 * WriteFile until every byte is written. Read, Write, Seek, SetSize and Stat call the system
 * directly, and each failure goes through Failed. Failed turns the thread's last error into an
 * HRESULT and keeps the first such error for FirstError. The reference count starts at one, and
 * Release deletes the object when the count reaches zero.
 */
#include "framework/file_stream.h"

#include <new>

bool WriteWhole(HANDLE file, const void* bytes, DWORD size, DWORD* written) {
    const auto* next = static_cast<const BYTE*>(bytes);
    DWORD total = 0;
    bool whole = true;
    while (total < size) {
        DWORD done = 0;
        if (!::WriteFile(file, next + total, size - total, &done, nullptr)) {
            whole = false;
            break;
        }
        // A call that succeeds but writes nothing would loop forever. It is treated as a failure
        // with ERROR_WRITE_FAULT, so the caller still reads a reason. For example, with a size of
        // 10, writes of 6 and then 4 end with a total of 10.
        if (done == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            whole = false;
            break;
        }
        total += done;
    }
    if (written != nullptr) *written = total;
    return whole;
}

ComRef<FileStream> FileStream::Over(HANDLE file) {
    return ComRef<FileStream>(new (std::nothrow) FileStream(file));
}

HRESULT FileStream::Failed() {
    DWORD error = ::GetLastError();
    // HRESULT_FROM_WIN32(ERROR_SUCCESS) is S_OK, so a failure that left no error code must still
    // be given a failing code.
    if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    if (m_firstError == ERROR_SUCCESS) m_firstError = error;
    return HRESULT_FROM_WIN32(error);
}

HRESULT FileStream::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) return E_POINTER;
    if (::IsEqualIID(id, IID_IUnknown) || ::IsEqualIID(id, IID_ISequentialStream) ||
        ::IsEqualIID(id, IID_IStream)) {
        *object = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG FileStream::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_references));
}

ULONG FileStream::Release() {
    const LONG left = ::InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT FileStream::Read(void* bytes, ULONG size, ULONG* read) {
    DWORD done = 0;
    const BOOL ok = ::ReadFile(m_file, bytes, size, &done, nullptr);
    if (read != nullptr) *read = done;
    if (!ok) return Failed();
    // A short read, such as at the end of the file, is no error. Asking for 100 bytes with 40 left
    // returns S_FALSE with 40 in *read.
    return done == size ? S_OK : S_FALSE;
}

HRESULT FileStream::Write(const void* bytes, ULONG size, ULONG* written) {
    DWORD done = 0;
    const bool whole = WriteWhole(m_file, bytes, size, &done);
    if (written != nullptr) *written = done;
    return whole ? S_OK : Failed();
}

HRESULT FileStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    static_assert(STREAM_SEEK_SET == FILE_BEGIN && STREAM_SEEK_CUR == FILE_CURRENT &&
                  STREAM_SEEK_END == FILE_END);
    // The static_assert lets origin pass unchanged as the move method, so only the three known
    // values may reach the call.
    if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
    LARGE_INTEGER at{};
    if (!::SetFilePointerEx(m_file, move, &at, origin)) return Failed();
    if (position != nullptr) position->QuadPart = static_cast<ULONGLONG>(at.QuadPart);
    return S_OK;
}

HRESULT FileStream::SetSize(ULARGE_INTEGER size) {
    LARGE_INTEGER here{};
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size.QuadPart);
    // Remembers the position, moves to the new size, sets the end of the file there, and then
    // returns to the remembered position.
    if (!::SetFilePointerEx(m_file, LARGE_INTEGER{}, &here, FILE_CURRENT) ||
        !::SetFilePointerEx(m_file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_file) ||
        !::SetFilePointerEx(m_file, here, nullptr, FILE_BEGIN)) {
        return Failed();
    }
    return S_OK;
}

HRESULT FileStream::Stat(STATSTG* stat, DWORD) {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(m_file, &size)) return Failed();
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
    stat->grfMode = STGM_READWRITE;
    return S_OK;
}

// The file is written through at once: nothing to commit or revert.
HRESULT FileStream::Commit(DWORD) {
    return S_OK;
}

HRESULT FileStream::Revert() {
    return S_OK;
}

// No encoder needs these.
HRESULT FileStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
    return E_NOTIMPL;
}

HRESULT FileStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT FileStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT FileStream::Clone(IStream**) {
    return E_NOTIMPL;
}
