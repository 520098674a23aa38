/*
 * Lends the caller's bitmap to a CImage for a single save, then detaches it before the CImage goes
 * out of scope, so the handle stays with its owner.
 */
#include "framework/save_bitmap.h"

#include "framework/image.h"

FileWriteResult SaveBitmapToFile(BorrowedBitmap bitmap, const wchar_t* path, const GUID& fileType) {
    CImage image;
    image.Attach(bitmap);
    const FileWriteResult result = image.SaveToFile(path, fileType);
    image.Detach();
    return result;
}

FileWriteResult SaveBitmapToFreeName(BorrowedBitmap bitmap, const wchar_t* path,
                                     const FreeNameChooser& freeName, std::wstring& placedAt) {
    CImage image;
    image.Attach(bitmap);
    const FileWriteResult result = image.SaveToFreeName(path, freeName, placedAt);
    image.Detach();
    return result;
}
