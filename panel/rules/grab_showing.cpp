#include "panel/rules/grab_showing.h"

ShowingAfterGrab ShowingAfterGrabFor(const WindowsBeforeGrab& before) {
    auto showing = [&](bool visible, bool takesActivation) {
        if (!visible) return ShowAgain::Stay;
        return before.ownWindowActive && takesActivation ? ShowAgain::Activating
                                                         : ShowAgain::Quietly;
    };
    return {showing(before.frameVisible, !before.panelVisible), showing(before.panelVisible, true)};
}
