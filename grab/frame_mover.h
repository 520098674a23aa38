// Moves and sizes a running Tessarin's capture frame from this process, so
// that its client area is a given rectangle of the screen. The frame re-docks
// its panel after every move, as for a move by the user.
#pragma once

#include <windows.h>

#include <string>

#include "grab/deadline.h"
#include "grab/rules/grab_options.h"
#include "grab/step_result.h"

// The frame is the panel's owner. A rectangle the frame cannot take is refused
// before anything moves; should the frame still end up elsewhere, it is put
// back where it was. The frame is asked and moved without waiting past the
// deadline for its thread (kWaitRanOut when it does not answer in time; a
// move asked for in time is then still made by that thread once it runs).
StepResult MoveFrameClientTo(HWND panel, const GrabRect& wanted, const Deadline& deadline);

// The size of the frame's client area now, as the grab measures it (a
// minimised frame's is the one it has when restored).
SIZE FrameClientSize(HWND panel);
