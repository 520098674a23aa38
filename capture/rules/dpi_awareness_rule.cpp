/*
 * Turns the system's offered DPI functions into the ordered calls to try: the per-monitor v2
 * process context first, then the thread context, shcore's per-monitor awareness, and plain system
 * awareness.
 */
#include "capture/rules/dpi_awareness_rule.h"

std::vector<DpiAwarenessCall> DpiAwarenessCalls(const DpiAwarenessOffer& offer) {
    std::vector<DpiAwarenessCall> calls;
    if (offer.processContext) calls.push_back(DpiAwarenessCall::PerMonitorV2Process);
    if (offer.threadContext) calls.push_back(DpiAwarenessCall::PerMonitorV2Thread);
    if (offer.shcoreAwareness) calls.push_back(DpiAwarenessCall::PerMonitorProcess);
    if (offer.processDpiAware) calls.push_back(DpiAwarenessCall::SystemProcess);
    return calls;
}
