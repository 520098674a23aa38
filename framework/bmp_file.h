// Writing a bitmap as a BMP file strip by strip: a BMP is the pixels with two
// headers, so no encoder and no buffer of the whole picture is needed, and
// the time is that of reading the pixels and writing the file.
#pragma once

#include <windows.h>

#include "framework/file_write_result.h"

// Writes the bitmap (width x height) as an uncompressed 32-bit BMP, rows from
// the bottom, claiming `pixelsPerMetre` both ways, into the open file at its
// current position.
FileWriteResult WriteBmpFile(HBITMAP source, int width, int height, LONG pixelsPerMetre,
                             HANDLE file);
