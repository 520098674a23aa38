// In which order the program's windows hidden for a grab are shown again,
// and which of them is activated: pure, free of Windows headers. A grab hides
// every visible top-level window of the program (frame, panel, message
// boxes, the About box, the save dialog, tooltips) and must leave them as it
// found them: the window of ours that had the foreground gets it back, and a
// grab sent from another program while the user works there does not take
// the keyboard from that program.
#pragma once

#include <cstddef>
#include <vector>

enum class ShowAgain {
    Quietly,     // shown without being activated (SW_SHOWNA)
    Activating,  // shown and activated (SW_SHOW)
};

struct ShowStep {
    std::size_t window;  // its index among the hidden windows
    ShowAgain how;
};

// The hidden windows in the z order they had, top first, each with whether
// it was the foreground window. They are shown from the bottom up, so each
// comes back above the ones that were beneath it; the one that had the
// foreground (the topmost such, should several claim it) last, activated.
std::vector<ShowStep> ShowingAfterGrab(const std::vector<bool>& hadForeground);
