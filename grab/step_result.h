// What one step of a grab command comes to: on to the next step, or the exit
// status and the message that ends the command.
#pragma once

#include <string>
#include <utility>

#include "grab/rules/exit_status.h"

struct StepResult {
    GrabExitStatus status = kStepDone;
    std::wstring message;  // for the user, when the command ends here

    bool GoesOn() const { return status == kStepDone; }
};

inline StepResult Failed(GrabExitStatus status, std::wstring message) {
    return {status, std::move(message)};
}
