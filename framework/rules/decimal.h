// Reading a decimal number the option and name rules share. No Windows headers here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of text made of the digits 0-9 alone (no sign, no space), when it
// is at most `largest`; nothing for anything else, the empty text included.
std::optional<std::uint64_t> ReadDecimal(std::wstring_view text, std::uint64_t largest);
