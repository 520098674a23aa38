// What tessarin-grab's exit status tells a script or a hotkey tool. A number
// keeps its meaning for good; new ones are added at the end, with a row of
// kExitStatusMeanings, which the usage text lists.
#pragma once

enum GrabExitStatus : int {
    kGrabbed = 0,           // with --no-wait: the command was sent
    kBadUsage = 2,          // the command line is wrong
    kNoProgram = 3,         // no Tessarin is running
    kSeveralPrograms = 4,   // more than one runs and --pid chose none
    kNoProgramWithPid = 5,  // none runs under the process id of --pid
    kWaitRanOut = 6,        // the grab was not done in time
    kNotDelivered = 7,      // the command could not be posted to the panel
    kClipboardBusy = 8,  // another program held the clipboard open when the picture was to go there
    kNotSaved = 9,       // --output: the file could not be written
    kRectRefused = 10,   // --rect: the frame cannot take the rectangle, or has no inside
    kProgramEnded = 11,  // the Tessarin asked ended during the wait
    kNoSuchWindow = 12,  // --over-window: no visible top-level window has the title
    kSeveralWindows = 13,    // --over-window: more than one has it
    kWindowMinimised = 14,   // --over-window: the window is minimised
    kGrabFailed = 15,        // Tessarin could not grab the screen (or place the picture)
    kNoRecording = 16,       // --stop: no recording runs
    kAlreadyRecording = 17,  // --record: one runs already
};

// A step on the way to the grab (choosing the program or the window, moving
// the frame) that went as asked. It is no exit status of its own: a step that
// fails gives the grab's status, and success leaves it at kGrabbed's 0.
constexpr GrabExitStatus kStepDone = kGrabbed;

// What a status means, in the usage text's words; a meaning of several lines
// has them separated by line breaks.
struct ExitStatusMeaning {
    GrabExitStatus status;
    const wchar_t* meaning;
};

// Every exit status once, in the order of their numbers.
extern const ExitStatusMeaning kExitStatusMeanings[17];
