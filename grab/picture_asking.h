// tessarin-grab's side of a picture request: a section of its own for the
// answer, the registered message to the panel, and the wait for that answer
// alone within the deadline.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/bitmap.h"
#include "grab/deadline.h"
#include "grab/step_result.h"

struct PictureAsk {
    HWND panel = nullptr;
    HANDLE program = nullptr;     // its process (SYNCHRONIZE), or null when it could not be had
    std::wstring who;             // "Tessarin (process 123)", for messages
    std::uint32_t flags = 0;      // PictureRequestFlag bits
    std::uint32_t timeoutMs = 0;  // --timeout, for messages
};

struct PictureReply {
    StepResult outcome;  // goes on when the panel delivered the picture
    int width = 0;
    int height = 0;
    CBitmap picture;           // with kWantsPixels
    bool sizeChanged = false;  // the frame's size changed before the grab: ask again
};

// Asks for a picture of the frame's size now, again while the frame's size
// changes between the measure and the grab, until the deadline. When the
// time runs out the request is withdrawn, so that a grab made later is
// written nowhere; a request the panel is already delivering is waited for a
// moment more.
PictureReply AskForPicture(const PictureAsk& ask, const Deadline& deadline);
