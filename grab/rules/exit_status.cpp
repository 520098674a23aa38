/*
 * Gives each exit status its lines of the usage text. GrabUsage prints the rows in array order,
 * right-aligning the number in three columns and indenting each line that follows a '\n' in a
 * meaning by five spaces, so that it sits under the first line.
 */
#include "grab/rules/exit_status.h"

// The bound 17 is written both here and in the header; the numbers run 0 and 2 to 17, one row
// each. Rows fewer than the bound would be zero-filled with a null meaning, which GrabUsage reads
// character by character, so a new status needs the bound raised and its row added together.
const ExitStatusMeaning kExitStatusMeanings[17] = {
    {kGrabbed, L"grabbed (with --no-wait: the command was sent)"},
    {kBadUsage, L"bad usage, also an --output extension that no image encoder takes"},
    {kNoProgram, L"no Tessarin is running"},
    {kSeveralPrograms,
     L"more than one Tessarin is running and --pid chose none (their\n"
     L"process ids are listed)"},
    {kNoProgramWithPid, L"no Tessarin is running as the process given with --pid"},
    {kWaitRanOut,
     L"the grab was not done within the timeout (nothing is written for it\n"
     L"afterwards), or other grab commands kept the turn that long"},
    {kNotDelivered,
     L"the command could not be sent (for example to a Tessarin that runs\n"
     L"with higher rights)"},
    {kClipboardBusy,
     L"another program held the clipboard open, so the picture could not\n"
     L"be put there (never with --output alone)"},
    {kNotSaved,
     L"the --output file could not be written (the system's reason is\n"
     L"given; a file that was there is unchanged)"},
    {kRectRefused,
     L"the frame cannot take the --rect rectangle (smaller than the\n"
     L"frame's least size, larger than its greatest, a change of size\n"
     L"while the frame holds a captured image, or on no monitor); nothing\n"
     L"was changed; the same for the window of --over-window, and for a\n"
     L"window or a frame with no inside (a client area with no width or\n"
     L"height)"},
    {kProgramEnded, L"the Tessarin asked ended before it answered"},
    {kNoSuchWindow,
     L"no visible top-level window has the --over-window title (or the\n"
     L"--over-window-handle handle)"},
    {kSeveralWindows,
     L"several visible windows have the --over-window title (their\n"
     L"handles and processes are listed; use --over-window-handle)"},
    {kWindowMinimised, L"the --over-window window is minimised; nothing was changed"},
    {kGrabFailed,
     L"Tessarin could not grab the screen (or the clipboard refused the\n"
     L"picture)"},
    {kNoRecording, L"--stop: no recording runs"},
    {kAlreadyRecording, L"--record: a recording runs already; nothing was changed"},
};
