// Writing a bitmap its owner lends for the one write to an image file.
#pragma once

#include <windows.h>

#include <cguid.h>

#include "framework/file_write_result.h"
#include "framework/handles.h"
#include "framework/replace_file.h"

// Writes the bitmap by CImage::SaveToFile's rules (the format from the path's
// extension with GUID_NULL, the write beside the target); the bitmap stays
// its owner's, unchanged.
FileWriteResult SaveBitmapToFile(BorrowedBitmap bitmap, const wchar_t* path,
                                 const GUID& fileType = GUID_NULL);

// The same write, but the file never replaces another: see
// CImage::SaveToFreeName.
FileWriteResult SaveBitmapToFreeName(BorrowedBitmap bitmap, const wchar_t* path,
                                     const FreeNameChooser& freeName, std::wstring& placedAt);
