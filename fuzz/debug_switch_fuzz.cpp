// The debug switch is the one argument "-K582", whole, exact and in that case.
// Input: the argument's units.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/rules/debug_switch.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

// Spelled out unit by unit rather than compared with kDebugSwitch, so a wrong
// constant fails here too.
bool IsExactlyTheSwitch(const std::wstring& argument) {
    const wchar_t expected[] = {L'-', L'K', L'5', L'8', L'2'};
    if (argument.size() != 5) return false;
    for (std::size_t i = 0; i < 5; ++i) {
        if (argument[i] != expected[i]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::wstring argument = input.RestText();

    FUZZ_PROPERTY(IsDebugSwitch(argument) == IsExactlyTheSwitch(argument));
    // Nothing around the switch is ignored: not a prefix, a suffix or quotes.
    FUZZ_PROPERTY(!IsDebugSwitch(argument + L"-K582") || argument.empty());
    FUZZ_PROPERTY(!IsDebugSwitch(L"-K582" + argument) || argument.empty());
    // A view of the argument inside a longer buffer is read only as far as it goes.
    const std::wstring buffer = argument + L"-K582";
    FUZZ_PROPERTY(IsDebugSwitch(std::wstring_view(buffer).substr(0, argument.size())) ==
                  IsExactlyTheSwitch(argument));
    return 0;
}
