// The command-line switch that opens the debug console: pure text rule, free
// of Windows headers.
#pragma once

#include <string_view>

inline constexpr std::wstring_view kDebugSwitch = L"-K582";

// Only the whole argument counts, with case and length: "-k582", "/K582",
// "-K5821" and "K582" do not.
bool IsDebugSwitch(std::wstring_view argument);
