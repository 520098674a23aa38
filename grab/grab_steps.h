// The steps that every tessarin-grab command takes on its way to a picture or
// a recording: choose the Tessarin, take the turn, place the frame, check that
// it has an inside. Each returns a StepResult; RunSteps goes through a list
// of them and ends the command at the first that does not go on.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "framework/handles.h"
#include "grab/deadline.h"
#include "grab/grab_turn.h"
#include "grab/picture_asking.h"
#include "grab/rules/grab_options.h"
#include "grab/step_result.h"

// One run of a command: what each step finds, for the steps after it.
struct GrabRun {
    explicit GrabRun(const GrabOptions& given) : options(given), deadline(given.timeoutMs) {}

    const GrabOptions& options;
    Deadline deadline;  // every wait inside --timeout counts from here
    HWND panel = nullptr;
    std::wstring who;                // "Tessarin (process 123)"
    UniqueKernelHandle program;      // watched, so that a program that ends is not waited for
    std::unique_ptr<GrabTurn> turn;  // held until the picture is written
    PictureReply reply;              // a still's picture, once asked for
};

using GrabStep = StepResult (*)(GrabRun&);

// Writes "tessarin-grab: <text>" to the standard error stream.
void Complain(const std::wstring& text);
// Writes the line to the standard output unless --quiet.
void Tell(const GrabOptions& options, const std::wstring& line);
// The path as the system completes it against the current folder, for the
// line that names the file written.
std::wstring FullPath(const std::wstring& path);

StepResult ChoosePanelStep(GrabRun& run);
// From the move of the frame on, another command's move or grab would take
// this one's place.
StepResult TakeTurnStep(GrabRun& run);
StepResult PlaceFrameStep(GrabRun& run);
// Refused before anything is hidden or asked for.
StepResult CheckInsideStep(GrabRun& run);

// Runs the steps in order; the first that does not go on is told on the
// standard error stream and gives the exit status. kGrabbed when all went on.
int RunSteps(GrabRun& run, std::initializer_list<GrabStep> steps);
