// tessarin-grab --record and --stop: recording the screen beneath a running
// Tessarin's frame into an animated GIF, and ending such a recording.
#pragma once

#include "grab/rules/grab_options.h"

// Records until stopped and writes the --output GIF; the exit status.
int Record(const GrabOptions& options);

// Asks the Tessarin's running recording to end; the exit status.
int StopRecording(const GrabOptions& options);
