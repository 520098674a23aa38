// Which running Tessarin gets the grab command, from the process ids of the
// panels found and the one asked for. No Windows headers here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grab/rules/exit_status.h"

struct PanelChoice {
    int index = -1;                     // into the process ids given; -1 when none fits
    GrabExitStatus status = kStepDone;  // why none fits
    std::wstring message;               // for the user, when none fits
};

// wantedProcessId 0: the only one running. The ids are listed in messages in
// the order given.
PanelChoice ChoosePanel(const std::vector<std::uint32_t>& runningProcessIds,
                        std::uint32_t wantedProcessId);
