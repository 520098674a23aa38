// For tests only: a way to end a writer for real between making its new file
// and moving it into the target's place, as a process killed there would be.
//
// In builds with TESSARIN_TEST_SEAMS (the 64-bit build with the tests, never
// the release) the environment variable TESSARIN_TEST_END_BEFORE_REPLACING=1
// makes EndBeforeReplacingIfAsked terminate the process at once with exit code
// kEndedBeforeReplacing, leaving the new file behind. Everywhere else it
// returns at once.
#pragma once

inline constexpr wchar_t kEndBeforeReplacingVariable[] = L"TESSARIN_TEST_END_BEFORE_REPLACING";
inline constexpr unsigned kEndedBeforeReplacing = 86;

void EndBeforeReplacingIfAsked();
