// Writes a picture under the next free numbered name of a --output pattern
// (grab/rules/numbered_name.h). Several callers at once each get a name of
// their own: a name is taken only if nothing has it yet, and a caller that
// finds it taken looks again past it.
#pragma once

#include <string>

#include "framework/file_write_result.h"
#include "framework/handles.h"
#include "grab/rules/numbered_name.h"

struct NumberedSave {
    FileWriteResult result;
    std::wstring path;  // the file written, when it succeeded
};

// The pattern's folder should be a full path, so the line that names the file
// is one too. Nothing of this run is left behind when it fails.
NumberedSave SaveNumbered(BorrowedBitmap picture, const NumberedPattern& pattern);
