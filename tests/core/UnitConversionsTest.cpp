/*
 * Checks the conversions between metric and imperial units, the reading and writing of such values
 * as text, and the helpers that round them. Many tests walk a table of rows through a function and
 * add the input to the failure message, so that a failing row can be told from its neighbours. The
 * hyphenation setting for inch texts and the locale are state shared beyond a single test. Tests
 * that change them do so through scoped objects, so that later checks start from what was there
 * before.
 */
#include "core/UnitConversions.h"
#include "core/Exceptions.h"

#include "TestLocale.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <optional>
#include <string>

using namespace vardell;

namespace {

// The name travels beside the function pointer because the pointer alone could not tell in a
// failure message which conversion went wrong.
struct ConversionCase {
    const char* Name;
    TConvertUnitsFunction Function;
    double Input;
    double Expected;
};

// Remembers the hyphenation setting when constructed and puts it back when destroyed, which also
// happens when a test leaves early.
class HyphenGuard {
public:
    HyphenGuard()
        : FSaved(HyphenateInches()) {}
    ~HyphenGuard() { SetHyphenateInches(FSaved); }

private:
    bool FSaved;
};

} // namespace

// Millimetres, kilograms and pounds land on whole numbers, inches on sixteenths and areas on three
// decimals. 0.0625 inch is 1.5875 mm and becomes 2; 1200 mm is about 755.9 sixteenths, becomes 756
// and so 47.25 inches; 1 lb is about 0.45 kg and becomes 0, so converting there and back need not
// return the input.
TEST(UnitConversions, ConversionsRoundToTheirGrids) {
    const ConversionCase cases[] = {
        {"InchesToMm", InchesToMm, 1, 25},
        {"InchesToMm", InchesToMm, 0.5, 13},
        {"InchesToMm", InchesToMm, 0.0625, 2},
        {"InchesToMm", InchesToMm, -0.5, -13},
        {"MmToInches", MmToInches, 25, 1},
        {"MmToInches", MmToInches, 12, 0.5},
        {"MmToInches", MmToInches, 1, 0.0625},
        {"MmToInches", MmToInches, 1200, 47.25},
        {"SqMToSqFt", SqMToSqFt, 1, 10.764},
        {"SqFtToSqM", SqFtToSqM, 10, 0.929},
        {"LbToKg", LbToKg, 100, 45},
        {"KgToLb", KgToLb, 50, 110},
        {"LbToKg", LbToKg, 1, 0},
        {"KgToLb", KgToLb, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.Function(c.Input), c.Expected) << c.Name << "(" << c.Input << ")";
    }
}

// 2.5 going to 2 rules out rounding halves away from zero, and 3.5 going to 4 rules out rounding
// them towards zero. These halves have exact binary forms, so they are true ties.
TEST(UnitConversions, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(2.5L), 2.0L);
    EXPECT_EQ(RoundHalfEven(3.5L), 4.0L);
    EXPECT_EQ(RoundHalfEven(-2.5L), -2.0L);
    // 2 mm is 1.259... sixteenths short of 0.08 inch; 0.5 sixteenth exactly rounds to even.
    EXPECT_DOUBLE_EQ(MmToNearestSixteenth(25.4 / 32), 0.0); // 0.5 sixteenth -> 0
}

TEST(UnitConversions, InchFractionText) {
    // Has to stand before the first SetHyphenateInches, since it saves whatever setting it finds.
    HyphenGuard guard;
    SetHyphenateInches(false);
    struct Case {
        double Value;
        const char* Text;
    };
    // With a whole part present the sign is repeated on the fraction, so -2.5 gives -2 -1/2. 12.03
    // lies 0.48 sixteenths above 12, which rounds to none, yet the fraction is still shown as
    // 0/16; an exact 12 shows no fraction.
    const Case cases[] = {{36.5, "36 1/2"},     {0.75, "3/4"},     {12, "12"},
                          {12.0625, "12 1/16"}, {-2.5, "-2 -1/2"}, {-0.5, "-1/2"},
                          {12.03, "12 0/16"},   {0, "0"},          {47.125, "47 1/8"}};
    for (const auto& c : cases) {
        EXPECT_EQ(InchesToStr(true, c.Value), c.Text) << c.Value;
    }
    // The hyphen takes the place of the blank between whole and fraction. The decimal form, chosen
    // by false, is not affected.
    SetHyphenateInches(true);
    EXPECT_EQ(InchesToStr(true, 36.5), "36-1/2");
    EXPECT_EQ(InchesToFractionStr(36.5), "36-1/2");
    EXPECT_EQ(InchesToStr(false, 36.5), "36.5");
}

TEST(UnitConversions, StrToInchesAcceptsWholesFractionsAndDecimals) {
    struct Case {
        const char* Text;
        double Expected;
    };
    // Blank text counts as zero, a closing inch mark is dropped, and text after the whole number
    // is ignored when it holds no fraction. The whole part may have decimals of its own and the
    // fraction is added to it: 12.5 and 1/2 make 13. A hyphen between numbers separates them,
    // while a leading one is a sign.
    const Case cases[] = {
        {"36", 36},         {"36.5", 36.5},       {"36 1/2", 36.5}, {"36-1/2", 36.5}, {"1/2", 0.5},
        {"36 1/2\"", 36.5}, {"   ", 0},           {"", 0},          {"-12", -12},     {"36 abc", 36},
        {"12.5 1/2", 13},   {" 12 3/8 ", 12.375}, {"47\"", 47},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(StrToInches(c.Text), c.Expected) << c.Text;
    }
}

TEST(UnitConversions, StrToInchesRejectsWithTheTextAsPassedIn) {
    // The rows cover a decimal numerator, a zero denominator, a signed fraction without a whole
    // part, a missing numerator, plain words and a number too large for a double. The leading
    // blank of " 36 /2" must come back in the message, so the text may not be trimmed before it is
    // reported.
    for (const std::string bad : {"12 1.5/2", "1/0", "-1/2", " 36 /2", "abc", "1/x", "1e400"}) {
        try {
            (void)StrToInches(bad);
            FAIL() << "accepted: " << bad;
        } catch (const EkwException& e) {
            EXPECT_EQ(e.Message(), bad + " is not valid in inches");
        }
    }
}

TEST(UnitConversions, IsValidInchesStr) {
    // "36 abc" counts as valid here just as StrToInches accepts it, so the check and the parser
    // agree on that text.
    for (const char* good : {"36", "36.5", "36 1/2", "1/2", "36 abc"}) {
        EXPECT_TRUE(IsValidInchesStr(good)) << good;
    }
    for (const char* bad : {"36 1/", "36 /2", "/2"}) {
        EXPECT_FALSE(IsValidInchesStr(bad)) << bad;
    }
}

TEST(UnitConversions, UserTextFollowsTheUserLocale) {
    try {
        // Constructed inside the try block for two reasons: a missing locale arrives as a
        // runtime_error and skips the test, and the block's end restores the previous locale for
        // the checks below it.
        TScopedLocale locale(CommaLocale);
        EXPECT_EQ(MmToStr(12.5), "12,5");
        EXPECT_EQ(SqMToStr(1200), "1200");
        EXPECT_DOUBLE_EQ(StrToMm("12,5"), 12.5);
        EXPECT_TRUE(IsValidMmStr("12,5"));
        EXPECT_FALSE(IsValidMmStr("12.5"));
        EXPECT_DOUBLE_EQ(StrToInches("36,5"), 36.5);
        // With a comma as decimal separator "36.5" is no number, although the same form with a
        // point is accepted under the default locale.
        EXPECT_THROW((void)StrToInches("36.5 1/2"), EkwException);
        EXPECT_EQ(InchesToStr(false, 36.5), "36,5");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
    // Reached only when the locale was installed, as the skip returns from the test; shows that
    // the point is back as separator.
    EXPECT_EQ(MmToStr(12.5), "12.5");
    EXPECT_EQ(KgToStr(45), "45");
}

TEST(UnitConversions, PlainParsersAndValidity) {
    EXPECT_DOUBLE_EQ(StrToKg(" 45.5 "), 45.5);
    // Parsing takes empty text as zero, while the validity check for the same unit refuses it.
    EXPECT_DOUBLE_EQ(StrToSqFt(""), 0);
    EXPECT_FALSE(IsValidLbStr("12kg"));
    EXPECT_FALSE(IsValidSqFtStr(""));
    EXPECT_FALSE(IsValidKgStr("nan"));
    EXPECT_TRUE(IsValidSqMStr("2.537"));
}

// RoundUpToEvenInch first goes up to a whole inch and then on to the next even one: 36.2 becomes
// 37 and then 38. A negative odd value such as -3 stays. RoundToDecimals sends halves away from
// zero, unlike RoundHalfEven.
TEST(UnitConversions, RoundingHelpers) {
    EXPECT_EQ(RoundUpToEvenInch(36.2), 38);
    EXPECT_EQ(RoundUpToEvenInch(36), 36);
    EXPECT_EQ(RoundUpToEvenInch(35), 36);
    EXPECT_EQ(RoundUpToEvenInch(-3), -3);
    EXPECT_EQ(RoundUpToInch(35.01), 36);
    EXPECT_EQ(RoundUpToInch(-0.5), 0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0, 2.5), 3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0, -2.5), -3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(2, 1.234), 1.23);
    EXPECT_DOUBLE_EQ(RoundUpToDecimals(2, 1.24), 1.24);
    // The largest double below one half. Adding 0.5 to it gives exactly 1 in double arithmetic, so
    // rounding by adding a half and cutting off would answer 1.
    EXPECT_EQ(RoundToDecimals(0, 0.49999999999999994), 0);
}

// Values on the rounding grid stay there, though their binary form lies a little above it;
// anything measurably above the grid still goes up a step.
TEST(UnitConversions, RoundingUpKeepsValuesThatLieOnTheGrid) {
    struct Case {
        int Digits;
        double Value;
        double Expected;
    };
    // The allowance for binary noise has to scale with the value: 1e-300 must still go up to 1,
    // which a fixed allowance would swallow. Up means towards positive infinity, so -1.239 becomes
    // -1.23.
    const Case cases[] = {
        {2, 1.8, 1.8},      {2, 1.6, 1.6},     {2, 0.9 * 2.0, 1.8},  {2, 2.3 * 1.1, 2.53},
        {2, 1.231, 1.24},   {2, 1.2301, 1.24}, {2, 1.2400001, 1.25}, {0, 1.0001, 2},
        {2, -1.239, -1.23}, {1, 2.5, 2.5},     {3, 0.8 * 2.0, 1.6},  {0, 1e-300, 1},
    };
    for (const Case& c : cases) {
        // Exactly the double nearest the grid point, not merely close to it.
        EXPECT_EQ(RoundUpToDecimals(c.Digits, c.Value), c.Expected)
            << c.Digits << " digits of " << std::setprecision(20) << c.Value;
    }
    EXPECT_EQ(RoundUpToInch(36.000000000000007), 36);
    EXPECT_EQ(RoundUpToInch(35.0000001), 36);
    EXPECT_EQ(RoundUpToInch(1e-300), 1);
    // This is the next double above 36. Without the allowance it would go up to 37 and from there
    // to 38.
    EXPECT_EQ(RoundUpToEvenInch(36.000000000000007), 36);
    EXPECT_EQ(RoundUpToEvenInch(35.000000000000007), 36);
}

TEST(UnitConversions, RoundingUpToInchesRaisesForACeilingBeyondTheWholeNumbers) {
    using TRound = int (*)(double);
    struct Case {
        const char* Name;
        TRound Function;
        double Value;
        std::optional<int> Expected; // empty: EConvertError naming the value
        const char* ValueText;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The ceiling decides, not the value: -2147483648.5 goes up to the smallest int and is
    // accepted, while 2147483647.5 goes up to one past the largest and raises. Converting such a
    // double to int without a check would be undefined behaviour. ValueText is null where a result
    // is expected, as it is read only for rows that raise.
    const Case cases[] = {
        {"RoundUpToInch", RoundUpToInch, 3e9, {}, "3000000000.0"},
        {"RoundUpToInch", RoundUpToInch, -3e9, {}, "-3000000000.0"},
        {"RoundUpToInch", RoundUpToInch, 2147483647.5, {}, "2147483647.5"},
        {"RoundUpToInch", RoundUpToInch, -2147483649.0, {}, "-2147483649.0"},
        {"RoundUpToInch", RoundUpToInch, nan, {}, "NAN"},
        {"RoundUpToInch", RoundUpToInch, inf, {}, "INF"},
        {"RoundUpToInch", RoundUpToInch, -inf, {}, "-INF"},
        {"RoundUpToInch", RoundUpToInch, 2147483647.0, 2147483647, nullptr},
        {"RoundUpToInch", RoundUpToInch, 2147483646.5, 2147483647, nullptr},
        {"RoundUpToInch", RoundUpToInch, -2147483648.5, -2147483647 - 1, nullptr},
        {"RoundUpToEvenInch", RoundUpToEvenInch, 3e9, {}, "3000000000.0"},
        {"RoundUpToEvenInch", RoundUpToEvenInch, nan, {}, "NAN"},
        {"RoundUpToEvenInch", RoundUpToEvenInch, -inf, {}, "-INF"},
        // The next even number above the largest odd whole number is out of range too.
        {"RoundUpToEvenInch", RoundUpToEvenInch, 2147483646.5, {}, "2147483646.5"},
        {"RoundUpToEvenInch", RoundUpToEvenInch, 2147483645.5, 2147483646, nullptr},
        {"RoundUpToEvenInch", RoundUpToEvenInch, -2147483648.5, -2147483647 - 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "(" + std::to_string(c.Value) + ")");
        if (c.Expected) {
            EXPECT_EQ(c.Function(c.Value), *c.Expected);
            continue;
        }
        try {
            const int result = c.Function(c.Value);
            ADD_FAILURE() << "gave " << result;
        } catch (const EConvertError& e) {
            // The quotes make the match cover the whole value, so that '3000000000.0' is not found
            // inside '-3000000000.0'.
            EXPECT_NE(e.Message().find(std::string("'") + c.ValueText + "'"), std::string::npos)
                << e.Message();
        }
    }
}

TEST(UnitConversions, ReduceFractionHalvesOnlyWhileBothAreEven) {
    struct Case {
        long long Numerator, Denominator;
        long long ReducedNumerator, ReducedDenominator;
    };
    // 32/16 is halved four times down to 2/1, while 6/3 stays because 3 is odd, though it has a
    // common factor. Rows with a zero stay as they are: zero remains even however often it is
    // halved.
    const Case cases[] = {
        {32, 16, 2, 1}, {16, 16, 1, 1}, {8, 16, 1, 2},  {2, 16, 1, 8},  {-8, 16, -1, 2},
        {6, 3, 6, 3},   {4, 6, 2, 3},   {5, 16, 5, 16}, {0, 16, 0, 16}, {8, 0, 8, 0},
    };
    for (const auto& c : cases) {
        // ReduceFraction changes its arguments in place, so the row's constants are copied first.
        long long n = c.Numerator;
        long long d = c.Denominator;
        ReduceFraction(n, d);
        EXPECT_EQ(n, c.ReducedNumerator) << c.Numerator << "/" << c.Denominator;
        EXPECT_EQ(d, c.ReducedDenominator) << c.Numerator << "/" << c.Denominator;
    }
}

TEST(UnitConversions, ReduceAndSplit) {
    long long n = 12;
    long long d = 16;
    ReduceFraction(n, d);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(d, 4);
    n = 0;
    d = 16;
    ReduceFraction(n, d);
    EXPECT_EQ(d, 16);

    std::string whole, numerator, denominator;
    SplitInchesText("36 5/8", whole, numerator, denominator);
    EXPECT_EQ(whole, "36");
    EXPECT_EQ(numerator, "5");
    EXPECT_EQ(denominator, "8");
    // The strings still hold the parts of "36 5/8"; a text without a whole part has to clear the
    // old "36".
    SplitInchesText("5/8", whole, numerator, denominator);
    EXPECT_EQ(whole, "");
    EXPECT_EQ(numerator, "5");
}
