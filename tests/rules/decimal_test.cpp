// The one decimal reader of the option and name rules: digits alone, within a
// bound, and nothing for anything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "framework/rules/decimal.h"

namespace {

// One row of the table; its name also names the test instance, so it must be unique and made only
// of letters, digits and underscores.
struct DecimalCase {
    const char* name;
    std::wstring text;
    // The greatest value accepted, inclusive: exactly_the_bound passes 3600000 while
    // one_above_the_bound refuses 3600001.
    std::uint64_t largest;
    std::optional<std::uint64_t> value;  // nothing: the text is refused
};

// gtest prints the parameter through PrintTo when a case fails, so the failure shows the row's
// name rather than its raw contents.
void PrintTo(const DecimalCase& c, std::ostream* out) {
    *out << c.name;
}

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, ReadsDigitsAloneWithinTheBound) {
    const DecimalCase& c = GetParam();
    // Optionals are equal only when both are empty or both hold the same value, so a refused text
    // must give nothing rather than zero.
    EXPECT_EQ(ReadDecimal(c.text, c.largest), c.value);
}

// As a bound UINT64_MAX limits nothing, so rows using it test only the digit rules and the 64-bit
// range: UINT64_MAX's own twenty digits pass, and one more must be refused rather than wrap to 0.
constexpr std::uint64_t kAll = UINT64_MAX;

INSTANTIATE_TEST_SUITE_P(
    Table, Decimal,
    ::testing::Values(DecimalCase{"one_digit", L"7", 9, 7}, DecimalCase{"zero", L"0", 0, 0},
                      DecimalCase{"leading_zeros", L"007", 10, 7},
                      DecimalCase{"exactly_the_bound", L"3600000", 3600000, 3600000},
                      DecimalCase{"one_above_the_bound", L"3600001", 3600000, std::nullopt},
                      DecimalCase{"a_digit_above_a_small_bound", L"5", 3, std::nullopt},
                      DecimalCase{"largest_of_64_bits", L"18446744073709551615", kAll, kAll},
                      DecimalCase{"wraps_past_64_bits", L"18446744073709551616", kAll,
                                  std::nullopt},
                      DecimalCase{"many_digits", std::wstring(40, L'9'), kAll, std::nullopt},
                      DecimalCase{"empty", L"", kAll, std::nullopt},
                      DecimalCase{"sign", L"-1", kAll, std::nullopt},
                      DecimalCase{"plus", L"+1", kAll, std::nullopt},
                      DecimalCase{"space", L" 1", kAll, std::nullopt},
                      DecimalCase{"trailing_letter", L"12a", kAll, std::nullopt},
                      DecimalCase{"point", L"1.5", kAll, std::nullopt},
                      DecimalCase{"fullwidth_digit", L"\xFF11", kAll, std::nullopt}),
    [](const ::testing::TestParamInfo<DecimalCase>& info) { return info.param.name; });

}  // namespace
