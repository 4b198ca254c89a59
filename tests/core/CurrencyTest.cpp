#include "core/Currency.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vardell {
namespace {

constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

TEST(CurrencyTest, FromDoubleRoundsToFourDecimalsHalvesToEven) {
    struct {
        double Value;
        std::int64_t Raw;
    } const Cases[] = {
        {0.0, 0},
        {12.5, 125000},
        {-12.5, -125000},
        {0.1, 1000},
        {1.23456, 12346},
        {-1.23456, -12346},
        {1.23454, 12345},
        // Odd multiples of 1/32 are exact halves of a ten-thousandth.
        {1.0 / 32, 312},   // 312.5
        {3.0 / 32, 938},   // 937.5
        {-1.0 / 32, -312}, // -312.5
        {5.0 / 32, 1562},  // 1562.5
        {922337203685477.0, 9223372036854770000},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Currency(Case.Value).Raw(), Case.Raw) << Case.Value;
}

TEST(CurrencyTest, FromDoubleOutOfRangeRaisesConvertError) {
    for (const double Value : {1e15, -1e15, 922337203685477.6, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(Currency{Value}, EConvertError) << Value;
}

TEST(CurrencyTest, RawAndDoubleViews) {
    EXPECT_EQ(Currency::FromRaw(125000).ToDouble(), 12.5);
    EXPECT_EQ(Currency(0.1).ToDouble(), 0.1);
    EXPECT_EQ(Currency::FromRaw(-1).ToDouble(), -0.0001);
    EXPECT_EQ(Currency().Raw(), 0);
}

TEST(CurrencyTest, ArithmeticRoundsHalvesToEven) {
    const auto C = [](std::int64_t ARaw) { return Currency::FromRaw(ARaw); };
    struct {
        const char* Name;
        Currency Result;
        std::int64_t Raw;
    } const Cases[] = {
        {"sum", C(15000) + C(2501), 17501},
        {"difference", C(15000) - C(20000), -5000},
        {"negation", -C(15000), -15000},
        {"0.0001 * 0.5 (Currency)", C(1) * C(5000), 0},
        {"0.0003 * 0.5 (Currency)", C(3) * C(5000), 2},
        {"-0.0003 * 0.5 (Currency)", C(-3) * C(5000), -2},
        {"12.5 * 1.5 (Currency)", C(125000) * C(15000), 187500},
        {"0.0001 * 0.5", C(1) * 0.5, 0},
        {"0.0003 * 0.5", C(3) * 0.5, 2},
        {"0.5 * 0.0005", 0.5 * C(5), 2},
        {"0.0001 / 2 (Currency)", C(1) / C(20000), 0},
        {"0.0003 / 2 (Currency)", C(3) / C(20000), 2},
        {"10 / 3 (Currency)", C(100000) / C(30000), 33333},
        {"-10 / 3 (Currency)", C(-100000) / C(30000), -33333},
        {"20 / 3 (Currency)", C(200000) / C(30000), 66667},
        {"0.0003 / 2", C(3) / 2.0, 2},
        {"20 / 3", C(200000) / 3.0, 66667},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Case.Result.Raw(), Case.Raw) << Case.Name;
}

TEST(CurrencyTest, CompoundAssignmentMatchesOperators) {
    Currency Value(10);
    Value += Currency(2.5);
    Value -= Currency(0.5);
    EXPECT_EQ(Value, Currency(12));
    Value *= 0.5;
    EXPECT_EQ(Value, Currency(6));
    Value /= Currency(4);
    EXPECT_EQ(Value, Currency(1.5));
    Value *= Currency(3);
    Value /= 9.0;
    EXPECT_EQ(Value, Currency(0.5));
}

TEST(CurrencyTest, OverflowAndDivisionByZeroRaise) {
    const Currency Max = Currency::FromRaw(kMaxRaw);
    const Currency Min = Currency::FromRaw(kMinRaw);
    EXPECT_THROW(Max + Currency::FromRaw(1), EkwException);
    EXPECT_THROW(Min - Currency::FromRaw(1), EkwException);
    EXPECT_THROW(-Min, EkwException);
    EXPECT_THROW(Max * 2.0, EkwException);
    EXPECT_THROW(Max * Currency(2), EkwException);
    EXPECT_THROW(Max / 0.5, EkwException);
    EXPECT_THROW(Currency(1) / 0.0, EkwException);
    EXPECT_THROW(Currency(1) / Currency(), EkwException);
    EXPECT_THROW(Currency(1) * std::nan(""), EkwException);
    // The limits themselves are fine.
    EXPECT_EQ((Max - Currency::FromRaw(1) + Currency::FromRaw(1)).Raw(), kMaxRaw);
    EXPECT_EQ((-Max).Raw(), -kMaxRaw);
}

TEST(CurrencyTest, ComparisonsFollowTheValue) {
    EXPECT_LT(Currency(-1), Currency(0.5));
    EXPECT_LT(Currency(0.5), Currency::FromRaw(5001));
    EXPECT_GT(Currency(2), Currency(1.9999));
    EXPECT_EQ(Currency(1.5), Currency::FromRaw(15000));
    EXPECT_NE(Currency(1.5), Currency(1.5001));
    EXPECT_LE(Currency(1.5), Currency(1.5));
}

TEST(CurrencyTest, RoundToCentsHalvesToEven) {
    struct {
        std::int64_t Raw;
        std::int64_t Expected;
    } const Cases[] = {
        {1250, 1200},   // 0.125 -> 0.12
        {1350, 1400},   // 0.135 -> 0.14
        {-1250, -1200}, // -0.125 -> -0.12
        {-1350, -1400}, // -0.135 -> -0.14
        {1251, 1300},   // 0.1251 -> 0.13
        {1249, 1200},   // 0.1249 -> 0.12
        {1200, 1200},   {kMaxRaw, kMaxRaw - 7}, {kMinRaw, kMinRaw + 8},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Currency::FromRaw(Case.Raw).RoundToCents().Raw(), Case.Expected) << Case.Raw;
}

TEST(CurrencyTest, ToStringDropsTrailingZeros) {
    struct {
        std::int64_t Raw;
        const char* Text;
    } const Cases[] = {
        {0, "0"},
        {125000, "12.5"},
        {120000, "12"},
        {-1, "-0.0001"},
        {12345678, "1234.5678"},
        {-125000, "-12.5"},
        {10, "0.001"},
        {kMinRaw, "-922337203685477.5808"},
        {kMaxRaw, "922337203685477.5807"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Currency::FromRaw(Case.Raw).ToString(), Case.Text);
}

} // namespace
} // namespace vardell
