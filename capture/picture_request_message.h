// The registered message that carries a picture request to the panel: its
// wParam is the caller's process id, its lParam the request's number, which
// together name the request's section (capture/picture_section.h).
#pragma once

#include <windows.h>

// The message's number in this session, the same in every process; 0 when
// the system could not register it.
UINT PictureRequestMessage();
