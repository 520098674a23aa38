/*
 * Lists the windows bottom first, quietly, and the foreground one last, activating.
 */
#include "panel/rules/grab_showing.h"

std::vector<ShowStep> ShowingAfterGrab(const std::vector<bool>& hadForeground) {
    std::size_t active = hadForeground.size();
    // The loop stops at the first true, so the topmost wins. With none, no step activates.
    for (std::size_t i = 0; i < hadForeground.size() && active == hadForeground.size(); ++i) {
        if (hadForeground[i]) active = i;
    }
    std::vector<ShowStep> steps;
    for (std::size_t i = hadForeground.size(); i-- > 0;) {
        if (i != active) steps.push_back({i, ShowAgain::Quietly});
    }
    if (active != hadForeground.size()) steps.push_back({active, ShowAgain::Activating});
    return steps;
}
