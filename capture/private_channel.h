// The private channel between tessarin-grab and the panel of the Tessarin it
// drives: window messages registered under these names and posted or sent to
// the panel's window. Unlike command 1001, whose picture goes to the public
// clipboard, what goes through here is answered to its own caller alone.
// Both bitnesses speak it: whatever crosses it has a fixed layout.
#pragma once

// A picture asked for by one caller (see its request layout).
inline constexpr wchar_t kPictureRequestMessageName[] = L"Tessarin.PictureRequest.1";
// A recording of the frame's region starting, stopping or being asked to stop.
inline constexpr wchar_t kRecordingMessageName[] = L"Tessarin.Recording.1";
