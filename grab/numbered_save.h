// Writes a picture under the next free numbered name of a --output pattern
// (grab/rules/numbered_name.h). Several callers at once each get a name of
// their own: a name is taken only if nothing has it yet, and a caller that
// finds it taken looks again past it.
#pragma once

#include <string>

#include "framework/file_write_result.h"
#include "framework/handles.h"
#include "framework/replace_file.h"
#include "grab/rules/numbered_name.h"

struct NumberedSave {
    FileWriteResult result;
    std::wstring path;  // the file written, when it succeeded
};

// Offers the pattern's next free names for ReplacingFile::TakeFreeName: asked
// again only when the name it gave was taken meanwhile, it looks past it.
FreeNameChooser NumberedNameChooser(const NumberedPattern& pattern);

// The pattern's folder should be a full path, so the line that names the file
// is one too. Nothing of this run is left behind when it fails.
NumberedSave SaveNumbered(BorrowedBitmap picture, const NumberedPattern& pattern);
