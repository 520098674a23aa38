// Which window --over-window puts the frame over, from the visible top-level
// windows found with its title (or its handle). No Windows headers here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grab/rules/exit_status.h"

struct FoundWindow {
    std::uint64_t handle = 0;
    std::uint32_t processId = 0;
    bool minimised = false;
};

struct WindowChoice {
    int index = -1;                     // into the windows given; -1 when none fits
    GrabExitStatus status = kStepDone;  // why none fits
    std::wstring message;               // for the user, when none fits
};

// How the user named the window, as messages quote it: 'titled "Report"',
// 'with the handle 0x1a2b'.
std::wstring WindowTitled(const std::wstring& title);
std::wstring WindowWithHandle(std::uint64_t handle);

// Exactly one window, not minimised, fits; several are listed in the order
// given, with their handles and processes.
WindowChoice ChooseWindow(const std::vector<FoundWindow>& found, const std::wstring& named);
