// For tests only: a way to make a grab fail for real in the test build.
//
// In builds with TESSARIN_TEST_SEAMS (the 64-bit build with the tests, never
// the release) the environment variable TESSARIN_TEST_FAIL_GRAB_AFTER=<n>
// lets the first n grabs of the process through and has every later one ask
// for a bitmap wider than GDI can make, so CreateCompatibleBitmap really
// fails. Everywhere else the width is passed through untouched.
#pragma once

inline constexpr wchar_t kFailGrabAfterVariable[] = L"TESSARIN_TEST_FAIL_GRAB_AFTER";

int GrabWidthToAskFor(int width);
