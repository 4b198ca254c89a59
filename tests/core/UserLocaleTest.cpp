// Money as the user reads it: the locale's monetary separators, grouping, symbol and sign places,
// always two decimals, rounded halves away from zero.
#include "core/UserLocale.h"

#include "core/TestLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vardell {
namespace {

struct TMoneyCase {
    std::int64_t Raw; // ten-thousandths
    const char* Text;
};

void ExpectMoneyTexts(std::initializer_list<TMoneyCase> ACases) {
    for (const TMoneyCase& c : ACases)
        EXPECT_EQ(UserCurrencyToStr(Currency::FromRaw(c.Raw)), c.Text) << c.Raw;
}

TEST(UserCurrencyToStr, TheCLocaleShowsTwoDecimalsWithoutSymbolOrGrouping) {
    const TScopedLocale locale("C");
    ExpectMoneyTexts({
        {2000000, "200.00"},
        {181818, "18.18"},
        {0, "0.00"},
        {50, "0.01"},   // a half cent rounds away from zero
        {-50, "-0.01"}, // on both sides
        {49, "0.00"},
        {-49, "0.00"}, // nothing left to be negative
        {12345678912, "1234567.89"},
        {-200000, "-20.00"}, // the C locale has no negative sign of its own
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.58"},
    });
}

TEST(UserCurrencyToStr, ARegionalLocaleGivesItsSeparatorsGroupingSymbolAndSign) {
    try {
        const TScopedLocale locale(CommaLocale);
        ExpectMoneyTexts({
            {2000000, "200,00 \u20ac"},
            {12345675000, "1.234.567,50 \u20ac"},
            {-12345000, "-1.234,50 \u20ac"},
            {9999950, "1.000,00 \u20ac"},
            {1250, "0,13 \u20ac"},
        });
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
}

} // namespace
} // namespace vardell
