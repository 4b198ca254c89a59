/*
 * Converts lengths, areas and weights between imperial and metric units, and turns them to and
 * from the text a user reads and types. Conversions work in long double and round before narrowing
 * to double: lengths to whole millimetres or sixteenths of an inch, areas to three decimals,
 * weights to whole units. Inches have their own fraction formatter and parser, while the other
 * units go straight through the user-locale number helpers. The one piece of shared state is the
 * hyphen switch, which affects formatted inches.
 */
#include "core/UnitConversions.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/ResourceStrings.h"
#include "core/UserLocale.h"

#include <cmath>
#include <limits>

namespace vardell {

namespace {

// Read when formatting; StrToInches takes both "5 3/4" and "5-3/4" whatever the setting.
bool GHyphenateInches = false;

constexpr long double MmPerInch = 25.4L;
// The area and weight pairs are separately rounded factors, not exact reciprocals, so a round trip
// relies on the rounding in the conversions.
constexpr long double SqMPerSqFt = 0.09290304L;
constexpr long double SqFtPerSqM = 10.76391041L;
constexpr long double KgPerLb = 0.45359237L;
constexpr long double LbPerKg = 2.20462262L;

long double RoundTo3(long double AValue) {
    return RoundHalfEven(AValue * 1000.0L) * 0.001L;
}

// Blank and unreadable text both give 0, so a caller that must tell them from a typed zero has to
// validate the text first.
double UserNumberOrZero(const std::string& AValue) {
    const std::string text = std::string(Trim(AValue));
    if (text.empty()) {
        return 0;
    }
    const auto value = TryUserStrToFloat(text);
    return value ? *value : 0;
}

bool IsUserNumber(const std::string& AValue) {
    return TryUserStrToFloat(AValue).has_value();
}

// The resource text must contain "%s": without it find returns npos and replace throws
// std::out_of_range instead.
[[noreturn]] void RaiseNotValidInInches(const std::string& AValue) {
    std::string message = rsNotValidInInches;
    message.replace(message.find("%s"), 2, AValue);
    RaiseException(message);
}

[[noreturn]] void RaiseNoWholeInches(double AValue) {
    RaiseConvertError("'" + FloatToFixedStr(AValue) + "' cannot be rounded up to a whole number of inches");
}

} // namespace

bool HyphenateInches() {
    return GHyphenateInches;
}

void SetHyphenateInches(bool AValue) {
    GHyphenateInches = AValue;
}

long double RoundHalfEven(long double AValue) {
    // rintl follows the current rounding mode, which the program leaves at its default of
    // round-to-nearest-even. It rounds as nearbyintl does, without saving and restoring the
    // floating-point environment on every call (it may raise the inexact flag, which nothing
    // reads), which made it the costliest step of a recalculation.
    return std::rintl(AValue);
}

// Multiplying can leave a hair above a whole number, which a plain ceil would push up a full step.
// 1.1 is stored slightly high, so 1.1 * 100 comes out near 110.00000000000001; that is within the
// relative tolerance and gives 110, not 111. Infinity and not-a-number fail the comparison and
// pass through ceil unchanged.
long double CeilingOfNearWhole(long double AValue) {
    constexpr long double Tolerance = 1e-15L;
    const long double nearest = std::rintl(AValue);
    if (std::fabs(AValue - nearest) <= Tolerance * std::fabs(AValue)) {
        return nearest;
    }
    return std::ceil(AValue);
}

double InchesToMm(double AValue) {
    return static_cast<double>(RoundHalfEven(AValue * MmPerInch));
}

// Scales to sixteenths, rounds, then scales back: 100 mm is 3.937 in, or 62.99 sixteenths, which
// becomes 63/16 = 3.9375.
double MmToNearestSixteenth(double AValue) {
    return static_cast<double>(RoundHalfEven(AValue / MmPerInch * 16.0L) / 16.0L);
}

double MmToInches(double AValue) {
    return MmToNearestSixteenth(AValue);
}

double SqFtToSqM(double AValue) {
    return static_cast<double>(RoundTo3(AValue * SqMPerSqFt));
}

double SqMToSqFt(double AValue) {
    return static_cast<double>(RoundTo3(AValue * SqFtPerSqM));
}

// Whole-unit rounding means a round trip can drift: 10 lb gives 5 kg, which gives 11 lb.
double LbToKg(double AValue) {
    return static_cast<double>(RoundHalfEven(AValue * KgPerLb));
}

double KgToLb(double AValue) {
    return static_cast<double>(RoundHalfEven(AValue * LbPerKg));
}

// Halving is enough because InchesToStr passes a denominator of 16, whose only prime factor is 2:
// 12/16 becomes 6/8, then 3/4.
void ReduceFraction(long long& ANumerator, long long& ADenominator) {
    // A zero stays as it is: 0/16 keeps its sixteenths.
    while (ANumerator != 0 && ADenominator != 0 && ANumerator % 2 == 0 && ADenominator % 2 == 0) {
        ANumerator /= 2;
        ADenominator /= 2;
    }
}

std::string InchesToStr(bool AFraction, double AValue) {
    // Values beyond the range of whole numbers have no fraction text; they keep the plain one.
    if (!AFraction || !std::isfinite(AValue) || std::fabs(AValue) >= 9.0e15) {
        return UserFloatToStr(AValue);
    }
    const long double value = AValue;
    const long double whole = std::truncl(value);
    const long double fraction = value - whole;
    const long long w = static_cast<long long>(whole);
    if (std::fabs(fraction) < 1e-19L) {
        return std::to_string(w);
    }
    // Truncates instead of rounding, so 5.8 has 12.8 sixteenths, keeps 12 and prints as "5 3/4".
    // Values from MmToNearestSixteenth are already exact sixteenths and lose nothing.
    long long n = static_cast<long long>(std::truncl(fraction * 16.0L));
    long long d = 16;
    ReduceFraction(n, d);
    std::string fractionText = std::to_string(n) + "/" + std::to_string(d);
    // A zero whole part is left out, so 0.75 prints as "3/4".
    if (w != 0) {
        return std::to_string(w) + (GHyphenateInches ? "-" : " ") + fractionText;
    }
    return fractionText;
}

std::string InchesToFractionStr(double AValue) {
    return InchesToStr(true, AValue);
}

std::string MmToStr(double AValue) {
    return UserFloatToStr(AValue);
}
std::string SqFtToStr(double AValue) {
    return UserFloatToStr(AValue);
}
std::string SqMToStr(double AValue) {
    return UserFloatToStr(AValue);
}
std::string LbToStr(double AValue) {
    return UserFloatToStr(AValue);
}
std::string KgToStr(double AValue) {
    return UserFloatToStr(AValue);
}

// Without a slash both outputs keep what the caller put in them; StrToInches relies on this for
// its 0/1 default.
void SplitFraction(const std::string& AText, std::string& ANumerator, std::string& ADenominator) {
    const auto slash = AText.find('/');
    if (slash == std::string::npos) {
        return;
    }
    ANumerator = AText.substr(0, slash);
    ADenominator = AText.substr(slash + 1);
}

double StrToInches(const std::string& AValue) {
    std::string s = std::string(Trim(AValue));
    if (s.empty()) {
        return 0;
    }
    // Drops the inch sign and everything after it.
    if (const auto inchSign = s.find('"'); inchSign != std::string::npos) {
        s.erase(inchSign);
    }
    // Plain numbers must be tried before the separator search, or the minus sign of "-5" would be
    // taken for the hyphen between whole and fraction.
    if (const auto number = TryUserStrToFloat(s)) {
        return *number;
    }
    std::string numerator = "0";
    std::string denominator = "1";
    std::string whole;
    auto separator = s.find(' ');
    if (separator == std::string::npos) {
        separator = s.find('-');
    }
    if (separator != std::string::npos) {
        whole = s.substr(0, separator);
        const std::string rest = std::string(Trim(s.substr(separator + 1)));
        if (rest.find('.') != std::string::npos) {
            RaiseNotValidInInches(AValue);
        }
        SplitFraction(rest, numerator, denominator);
    } else if (s.find('/') != std::string::npos) {
        whole = "0";
        SplitFraction(s, numerator, denominator);
    } else {
        whole = s;
    }
    const auto n = TryUserStrToFloat(numerator);
    const auto d = TryUserStrToFloat(denominator);
    const auto w = TryUserStrToFloat(whole);
    // The zero test has to come before the division below. For "5 3/4" the parts are 3, 4 and 5,
    // giving 5.75.
    if (!n || !d || !w || *d == 0) {
        RaiseNotValidInInches(AValue);
    }
    const double result = *n / *d + *w;
    if (!std::isfinite(result)) {
        RaiseNotValidInInches(AValue);
    }
    return result;
}

double StrToMm(const std::string& AValue) {
    return UserNumberOrZero(AValue);
}
double StrToSqFt(const std::string& AValue) {
    return UserNumberOrZero(AValue);
}
double StrToSqM(const std::string& AValue) {
    return UserNumberOrZero(AValue);
}
double StrToLb(const std::string& AValue) {
    return UserNumberOrZero(AValue);
}
double StrToKg(const std::string& AValue) {
    return UserNumberOrZero(AValue);
}

void SplitInchesText(const std::string& AText, std::string& AWhole, std::string& ANumerator,
                     std::string& ADenominator) {
    // Copied before the outputs are cleared, so AText may be the same string as one of them.
    const std::string text = std::string(Trim(AText));
    AWhole.clear();
    ANumerator.clear();
    ADenominator.clear();
    std::string rest = text;
    if (const auto space = text.find(' '); space != std::string::npos) {
        AWhole = text.substr(0, space);
        rest = text.substr(space + 1);
    }
    SplitFraction(rest, ANumerator, ADenominator);
}

bool IsValidInchesStr(const std::string& AValue) {
    if (IsUserNumber(AValue)) {
        return true;
    }
    std::string whole;
    std::string numerator;
    std::string denominator;
    SplitInchesText(AValue, whole, numerator, denominator);
    // A fraction needs both halves or neither: "5 3/" is rejected because its denominator is
    // empty.
    return numerator.empty() == denominator.empty();
}

bool IsValidMmStr(const std::string& AValue) {
    return IsUserNumber(AValue);
}
bool IsValidSqFtStr(const std::string& AValue) {
    return IsUserNumber(AValue);
}
bool IsValidSqMStr(const std::string& AValue) {
    return IsUserNumber(AValue);
}
bool IsValidLbStr(const std::string& AValue) {
    return IsUserNumber(AValue);
}
bool IsValidKgStr(const std::string& AValue) {
    return IsUserNumber(AValue);
}

// Raises when the result does not fit an int; the test must precede the cast, which is undefined
// for such values.
int RoundUpToInch(double AValue) {
    const double ceiling = static_cast<double>(CeilingOfNearWhole(AValue));
    // Written so that not-a-number fails the test too.
    if (!(ceiling >= std::numeric_limits<int>::min() && ceiling <= std::numeric_limits<int>::max())) {
        RaiseNoWholeInches(AValue);
    }
    return static_cast<int>(ceiling);
}

int RoundUpToEvenInch(double AValue) {
    const int inches = RoundUpToInch(AValue);
    if (inches % 2 != 1) {
        return inches;
    }
    // The largest int is odd, so adding 1 to it would overflow. Otherwise 12.25 goes to 13 and
    // then 14.
    if (inches == std::numeric_limits<int>::max()) {
        RaiseNoWholeInches(AValue);
    }
    return inches + 1;
}

// Ties go away from zero here, unlike RoundHalfEven: 0.25 to one decimal scales to 2.5, rounds to
// 3 and gives 0.3.
double RoundToDecimals(int ADigits, double AValue) {
    const long double scale = std::pow(10.0L, ADigits);
    return static_cast<double>(std::roundl(AValue * scale) / scale);
}

// Rounds toward positive infinity at the given decimal: 1.231 to two decimals scales to 123.1,
// goes up to 124 and gives 1.24.
double RoundUpToDecimals(int ADigits, double AValue) {
    const long double scale = std::pow(10.0L, ADigits);
    return static_cast<double>(CeilingOfNearWhole(static_cast<long double>(AValue) * scale) / scale);
}

} // namespace vardell
