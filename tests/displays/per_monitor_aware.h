// The check the display tests make of the program's DPI awareness, read
// through the resource probe.
#pragma once

#include <gtest/gtest.h>

#include "tests/soak/resource_probe.h"

// Whether the thread that owns the probed window, that window and the process
// are all per-monitor aware (the system's DPI_AWARENESS_PER_MONITOR_AWARE).
inline ::testing::AssertionResult IsPerMonitorAware(const resource_probe::Report& objects) {
    constexpr int kPerMonitorAware = 2;
    if (objects.threadDpiAwareness == kPerMonitorAware &&
        objects.windowDpiAwareness == kPerMonitorAware &&
        objects.processDpiAwareness == kPerMonitorAware) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "awareness of thread " << objects.threadDpiAwareness << ", window "
           << objects.windowDpiAwareness << ", process " << objects.processDpiAwareness
           << " (per monitor is " << kPerMonitorAware << ")";
}
