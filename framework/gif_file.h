// Writing GIF files with our own streaming writer (framework/rules/gif/):
// its bytes go to the file as soon as they are ready.
#pragma once

#include <windows.h>

#include "framework/file_write_result.h"
#include "framework/rules/gif/gif_writer.h"

// Writes and clears what the writer has ready; on failure the thread's last
// error says why.
bool WriteReadyGifBytes(GifWriter& writer, HANDLE file);

// Writes the bitmap (width x height) as a one-image GIF, its colours exact
// when it has at most 256 of them, into the open file at its current position.
FileWriteResult WriteGifFile(HBITMAP source, int width, int height, HANDLE file);
