// Which of the program's windows a grab shows again, and which of them is
// activated: pure, free of Windows headers. A grab hides what is visible and
// must leave the user's windows as it found them: a minimised frame stays
// minimised with its panel hidden, and a grab sent from another program while
// the user works there does not take the keyboard from that program.
#pragma once

enum class ShowAgain {
    Stay,        // was not visible: left hidden
    Quietly,     // shown without being activated (SW_SHOWNA)
    Activating,  // shown and activated (SW_SHOW)
};

struct WindowsBeforeGrab {
    bool frameVisible = false;
    bool panelVisible = false;
    bool ownWindowActive = false;  // the foreground window was one of the program's
};

struct ShowingAfterGrab {
    ShowAgain frame = ShowAgain::Stay;  // shown first
    ShowAgain panel = ShowAgain::Stay;  // shown last
};

// Only what was visible is shown again; the activation goes to the panel (or,
// with the panel hidden, the frame), and only when the program was active.
ShowingAfterGrab ShowingAfterGrabFor(const WindowsBeforeGrab& before);
