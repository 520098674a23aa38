/*
 * Compares an argument with kDebugSwitch exactly, with no case folding.
 */
#include "app/rules/debug_switch.h"

bool IsDebugSwitch(std::wstring_view argument) {
    return argument == kDebugSwitch;
}
