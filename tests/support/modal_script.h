// Runs a dialog of ours modally, as the program does, and a test script inside
// its modal loop once the window is up; the dialog is closed afterwards.
#pragma once

#include <functional>

#include "framework/dialog.h"

// Returns DoModal's result.
INT_PTR RunModalScript(CDialog& dialog, std::function<void()> script);
