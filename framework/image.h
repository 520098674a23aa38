// A bitmap borrowed to be written to an image file through GDI+: the object
// never deletes or changes the bitmap, and it is detached before it goes.
#pragma once

#include <windows.h>

#include <cguid.h>

#include "framework/file_write_result.h"
#include "framework/gdiplus_session.h"
#include "framework/handles.h"
#include "framework/replace_file.h"

class CImage {
public:
    CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Records the bitmap's size and depth; a bitmap attached before is let go.
    void Attach(BorrowedBitmap bitmap);
    // Gives the handle back; the object is empty afterwards.
    HBITMAP Detach();

    bool IsNull() const { return !m_bitmap; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBPP() const { return m_bitsPerPixel; }
    // A device-dependent bitmap has no pixels that can be addressed directly,
    // and neither kind is taken to have an alpha channel.
    bool IsDIBSection() const { return m_dibSection; }

    // Writes the picture to a file. With GUID_NULL the format is that of the
    // first GDI+ encoder that declares the path's extension; otherwise the
    // encoder of that image format (ImageFormatPNG, ...). When no encoder fits,
    // nothing is written and the result is HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED). Each encoder
    // keeps its default settings; a GIF is written by our own writer (framework/gif_file.h),
    // exact up to 256 colours, reduced beyond. The file claims
    // 96 DPI, whatever the display's. A failed write leaves what was at the path as it was; its
    // result is the system's error (HRESULT_FROM_WIN32) where the system gave one. The bytes go
    // to a hidden temporary file beside the path (see framework/replace_file.h).
    HRESULT Save(const wchar_t* path, const GUID& fileType = GUID_NULL) const;
    // The same write, telling which step failed and the system's error for it.
    FileWriteResult SaveToFile(const wchar_t* path, const GUID& fileType = GUID_NULL) const;
    // The same write in the format of the path's extension, but the file never
    // replaces another: it takes the first name the chooser offers that no
    // file has yet, and placedAt receives that name.
    FileWriteResult SaveToFreeName(const wchar_t* path, const FreeNameChooser& freeName,
                                   std::wstring& placedAt) const;

    // Whether Save with GUID_NULL would find an encoder for the path's
    // extension; no bitmap needs to be attached.
    bool HasEncoderFor(const wchar_t* path) const;

private:
    FileWriteResult SaveAs(const wchar_t* path, const GUID& fileType,
                           const FilePlacement& placement) const;

    GdiplusUser m_gdiplus;
    BorrowedBitmap m_bitmap;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    bool m_dibSection = false;
};
