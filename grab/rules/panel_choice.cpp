/*
 * Picks which running Tessarin gets the grab command from the list of process ids, or gives the
 * exit status and message that end the command when none fits.
 */
#include "grab/rules/panel_choice.h"

namespace {

// The ids joined with ", " in the order given; no ids give an empty string.
std::wstring ListOf(const std::vector<std::uint32_t>& processIds) {
    std::wstring list;
    for (std::uint32_t id : processIds) {
        if (!list.empty()) list += L", ";
        list += std::to_wstring(id);
    }
    return list;
}

}  // namespace

PanelChoice ChoosePanel(const std::vector<std::uint32_t>& runningProcessIds,
                        std::uint32_t wantedProcessId) {
    PanelChoice choice;
    // An asked-for pid must be among those running, and the first match wins. When it is missing,
    // the message lists what is running so the user can choose.
    if (wantedProcessId != 0) {
        for (size_t i = 0; i < runningProcessIds.size(); ++i) {
            if (runningProcessIds[i] == wantedProcessId) {
                choice.index = static_cast<int>(i);
                return choice;
            }
        }
        choice.status = kNoProgramWithPid;
        choice.message = L"no Tessarin is running as process " + std::to_wstring(wantedProcessId);
        choice.message += runningProcessIds.empty()
                              ? L" (none is running)"
                              : L" (running: " + ListOf(runningProcessIds) + L")";
        return choice;
    }
    // With no pid asked for, only a single running program is chosen. None gives kNoProgram and
    // several give kSeveralPrograms.
    if (runningProcessIds.empty()) {
        choice.status = kNoProgram;
        choice.message = L"no Tessarin is running";
    } else if (runningProcessIds.size() > 1) {
        choice.status = kSeveralPrograms;
        choice.message = L"more than one Tessarin is running (process ids " +
                         ListOf(runningProcessIds) + L"); choose one with --pid <n>";
    } else {
        choice.index = 0;
    }
    return choice;
}
