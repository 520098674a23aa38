// Finds the operation panels of running Tessarin programs among the
// top-level windows: each is a "#32770" captioned "Operation", owned by its
// own process's "#32770" captioned "Tessarin", with the panel's controls.
#pragma once

#include <windows.h>

#include <vector>

struct FoundPanel {
    DWORD processId;
    HWND panel;
};

// Sorted by process id; one entry per panel found.
std::vector<FoundPanel> FindTessarinPanels();
