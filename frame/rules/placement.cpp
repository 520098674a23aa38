/*
 * Docking and placement arithmetic for the operation panel, done in 64-bit integers and wrapped
 * back to 32 bits only at the end. ReachablePanelMove tries several candidates in order. First it
 * tries the plain docking from DockedPanelMove. Next it tries the other side's docking, clamped
 * onto a monitor. After that it uses NearestClear, which tries five candidate spots, clamps each
 * with ClampInto and rejects those that still overlap. The last resort is a spot at the monitor's
 * edge. NearestClearSpot exposes the same search in 32-bit terms for other placement rules.
 */
#include "frame/rules/placement.h"

#include <algorithm>
#include <array>

namespace {

// Keeps the low 32 bits as a signed value, so 2147483648 comes out as -2147483648.
std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Inverted rectangles count as empty, which lets an Intersection of two disjoint rectangles report
// no overlap.
std::int64_t Area(const ScreenRect& r) {
    if (r.right <= r.left || r.bottom <= r.top) return 0;
    return (std::int64_t{r.right} - r.left) * (std::int64_t{r.bottom} - r.top);
}

// Disjoint inputs give an inverted rectangle, for example left 200 and right 100 for x-ranges
// 0..100 and 200..300; callers pass it through Area.
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// A box's top-left corner, counted wide so no sum overflows.
struct Spot {
    std::int64_t x;
    std::int64_t y;
};

bool Overlaps(Spot spot, std::int64_t width, std::int64_t height, const ScreenRect& r) {
    return spot.x < r.right && spot.x + width > r.left && spot.y < r.bottom &&
           spot.y + height > r.top;
}

// The spot pulled onto the monitor; none when the box is larger than it.
std::optional<Spot> ClampInto(Spot spot, std::int64_t width, std::int64_t height,
                              const ScreenRect& monitor) {
    // These are the last left and top corners at which the box still fits; a 1920-wide monitor
    // from 0 and width 300 give 1620.
    const std::int64_t right = std::int64_t{monitor.right} - width;
    const std::int64_t bottom = std::int64_t{monitor.bottom} - height;
    if (right < monitor.left || bottom < monitor.top) return std::nullopt;
    return Spot{std::clamp<std::int64_t>(spot.x, monitor.left, right),
                std::clamp<std::int64_t>(spot.y, monitor.top, bottom)};
}

// Comparing squared distances orders spots just as true distances would, without a square root.
std::int64_t DistanceSquared(Spot a, Spot b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A box overlaps nothing of `avoid` only when it lies wholly beside one of
// its sides: the nearest such spot on the monitor is the wanted one pulled
// onto the monitor, or pushed past one side and then pulled onto it.
std::optional<Spot> NearestClear(Spot wanted, std::int64_t width, std::int64_t height,
                                 const ScreenRect& monitor, const ScreenRect& avoid) {
    // Clamping can pull a pushed spot back over `avoid`, so every candidate is checked for overlap
    // again after clamping.
    const std::array<Spot, 5> tries = {{
        wanted,
        {std::max<std::int64_t>(wanted.x, avoid.right), wanted.y},
        {std::min<std::int64_t>(wanted.x, std::int64_t{avoid.left} - width), wanted.y},
        {wanted.x, std::max<std::int64_t>(wanted.y, avoid.bottom)},
        {wanted.x, std::min<std::int64_t>(wanted.y, std::int64_t{avoid.top} - height)},
    }};
    std::optional<Spot> best;
    for (const Spot& tried : tries) {
        const std::optional<Spot> spot = ClampInto(tried, width, height, monitor);
        if (!spot || Overlaps(*spot, width, height, avoid)) continue;
        // The comparison is strict, so on a tie the earlier try wins, in the order wanted, right,
        // left, below, above. For example, with avoid spanning x 100..500, wanted x 300 and width
        // 100, right gives 500 at distance 200 and left gives 0 at distance 300, so right wins.
        if (!best || DistanceSquared(*spot, wanted) < DistanceSquared(*best, wanted)) best = spot;
    }
    return best;
}

}  // namespace

// The inset between window and visible edge is added back so that the visible edges meet. On the
// right side, frame right 800 and insets of -7 put the window at 793 and the visible left at 800.
// On the left side, frame left 200 and a window-left to visible-right span of 300 put the window
// at -100.
PanelMove DockedPanelMove(const ScreenRect& frameVisible, const ScreenRect& panelVisible,
                          const ScreenRect& panelWindow, bool rightSide) {
    const std::int64_t width = std::int64_t{panelWindow.right} - panelWindow.left;
    const std::int64_t height = std::int64_t{panelWindow.bottom} - panelWindow.top;
    const std::int64_t y =
        std::int64_t{frameVisible.top} + (std::int64_t{panelWindow.top} - panelVisible.top);
    const std::int64_t x = rightSide ? std::int64_t{frameVisible.right} +
                                           (std::int64_t{panelWindow.left} - panelVisible.left)
                                     : std::int64_t{frameVisible.left} -
                                           (std::int64_t{panelVisible.right} - panelWindow.left);
    return {Wrap(x), Wrap(y), Wrap(width), Wrap(height)};
}

// An empty monitor list gives false.
bool MeetsAMonitor(const ScreenRect& area, const std::vector<ScreenRect>& monitors) {
    for (const ScreenRect& monitor : monitors) {
        if (Area(Intersection(area, monitor)) > 0) return true;
    }
    return false;
}

// Coordinates are widened before the search so that pushing past `avoid` cannot overflow.
std::optional<ScreenPoint> NearestClearSpot(ScreenPoint wanted, std::int32_t width,
                                            std::int32_t height, const ScreenRect& monitor,
                                            const ScreenRect& avoid) {
    const std::optional<Spot> spot =
        NearestClear({wanted.x, wanted.y}, width, height, monitor, avoid);
    if (!spot) return std::nullopt;
    // On the monitor, so within the 32-bit range.
    return ScreenPoint{static_cast<std::int32_t>(spot->x), static_cast<std::int32_t>(spot->y)};
}

// Fitting uses the visible bounds' size, while the returned move keeps the whole window's size,
// shadows included.
PanelMove ReachablePanelMove(const PanelSurroundings& around, const ScreenRect& panelVisible,
                             const ScreenRect& panelWindow, bool rightSide) {
    // From the visible bounds' top-left corner to the window's.
    const std::int64_t insetX = std::int64_t{panelWindow.left} - panelVisible.left;
    const std::int64_t insetY = std::int64_t{panelWindow.top} - panelVisible.top;
    const std::int64_t width = std::int64_t{panelVisible.right} - panelVisible.left;
    const std::int64_t height = std::int64_t{panelVisible.bottom} - panelVisible.top;
    // This turns a window corner into the visible corner; moveTo below undoes it.
    auto visibleAt = [&](const PanelMove& move) { return Spot{move.x - insetX, move.y - insetY}; };
    auto onMonitors = [&](const PanelMove& move) {
        const Spot spot = visibleAt(move);
        const ScreenRect area{Wrap(spot.x), Wrap(spot.y), Wrap(spot.x + width),
                              Wrap(spot.y + height)};
        return MeetsAMonitor(area, around.monitors);
    };
    auto moveTo = [&](Spot spot) {
        return PanelMove{Wrap(spot.x + insetX), Wrap(spot.y + insetY),
                         Wrap(std::int64_t{panelWindow.right} - panelWindow.left),
                         Wrap(std::int64_t{panelWindow.bottom} - panelWindow.top)};
    };

    const PanelMove chosen =
        DockedPanelMove(around.frameVisible, panelVisible, panelWindow, rightSide);
    // If any part of the chosen docking lies on a monitor, it is kept unchanged.
    if (onMonitors(chosen)) return chosen;
    // The other side, pulled wholly onto the monitor it lies most on (a
    // maximised frame's borders reach past its monitor's edges).
    const PanelMove other =
        DockedPanelMove(around.frameVisible, panelVisible, panelWindow, !rightSide);
    if (onMonitors(other)) {
        const Spot docked = visibleAt(other);
        const ScreenRect area{Wrap(docked.x), Wrap(docked.y), Wrap(docked.x + width),
                              Wrap(docked.y + height)};
        // Ties keep the earlier monitor. The list is not empty here because onMonitors(other)
        // found a monitor, so most ends non-null.
        const ScreenRect* most = nullptr;
        for (const ScreenRect& monitor : around.monitors) {
            if (most == nullptr ||
                Area(Intersection(area, monitor)) > Area(Intersection(area, *most))) {
                most = &monitor;
            }
        }
        const std::optional<Spot> spot = ClampInto(docked, width, height, *most);
        // Clamping may slide the panel over the client area; then this candidate is dropped and
        // the search goes on.
        if (spot && !Overlaps(*spot, width, height, around.frameClient)) return moveTo(*spot);
    }

    const ScreenRect& monitor = around.frameMonitor;
    // Clearing the whole visible frame is preferred; only when no spot on the monitor clears it is
    // the client area alone avoided.
    for (const ScreenRect& avoid : {around.frameVisible, around.frameClient}) {
        if (auto spot = NearestClear(visibleAt(chosen), width, height, monitor, avoid)) {
            return moveTo(*spot);
        }
    }
    // Nothing fits beside the client area: at the monitor's edge on the
    // chosen side, level with the client area's top where the monitor allows.
    const Spot edge{rightSide ? std::int64_t{monitor.right} - width : std::int64_t{monitor.left},
                    around.frameClient.top};
    // A panel larger than the monitor cannot be clamped and goes to the monitor's top-left corner.
    const std::optional<Spot> spot = ClampInto(edge, width, height, monitor);
    return moveTo(spot ? *spot : Spot{monitor.left, monitor.top});
}
