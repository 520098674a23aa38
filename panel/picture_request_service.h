// The panel's side of a picture request from tessarin-grab: the grab made as
// every grab is made, and the answer written to that caller's section alone.
#pragma once

#include <windows.h>

#include <cstdint>

// Serves the request that the process `processId` made under `nonce`, unless
// it is gone or withdrawn (then nothing is grabbed). A frame with no inside
// or of another size than the caller's section is answered before anything
// is hidden. Grabs to the clipboard (command 1001) queued ahead of it are
// served by its picture too, with their usual boxes after the answer; the
// caller itself is never answered with a box.
void ServePictureRequest(HWND frame, HWND panel, std::uint32_t processId, std::uint32_t nonce);
