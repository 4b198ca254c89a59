#include "core/Currency.h"

#include "core/Raise.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vardell {

namespace {

__extension__ typedef __int128 Int128;

constexpr const char* kOverflowMessage = "Currency value out of range";

constexpr Int128 kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr Int128 kInt64Max = std::numeric_limits<std::int64_t>::max();

// AValue rounded to the nearest whole number, halves to even; false when AValue is not finite or
// the rounded value does not fit in an int64. Works on the value itself, not on the floating-point
// environment's rounding mode.
bool TryRoundHalfEven(long double AValue, std::int64_t& AResult) {
    if (!std::isfinite(AValue))
        return false;
    long double Whole = std::floor(AValue);
    const long double Fraction = AValue - Whole;
    if (Fraction > 0.5L || (Fraction == 0.5L && std::fmod(Whole, 2.0L) != 0.0L))
        Whole += 1.0L;
    // -2^63 is exact in a long double; the upper limit is 2^63, itself out of range.
    constexpr long double kLow = -9223372036854775808.0L;
    constexpr long double kHigh = 9223372036854775808.0L;
    if (!(Whole >= kLow && Whole < kHigh))
        return false;
    AResult = static_cast<std::int64_t>(Whole);
    return true;
}

std::int64_t RoundHalfEvenOrThrow(long double AValue) {
    std::int64_t Result = 0;
    if (!TryRoundHalfEven(AValue, Result))
        RaiseException(kOverflowMessage);
    return Result;
}

std::int64_t CheckedNarrow(Int128 AValue) {
    if (AValue < kInt64Min || AValue > kInt64Max)
        RaiseException(kOverflowMessage);
    return static_cast<std::int64_t>(AValue);
}

// ANumerator / ADenominator rounded to the nearest whole number, halves to even, exactly.
Int128 DivideHalfEven(Int128 ANumerator, Int128 ADenominator) {
    if (ADenominator == 0)
        RaiseException("Division by zero");
    Int128 Quotient = ANumerator / ADenominator;
    const Int128 Remainder = ANumerator % ADenominator;
    if (Remainder != 0) {
        const Int128 TwiceRemainder = Remainder < 0 ? -2 * Remainder : 2 * Remainder;
        const Int128 AbsDenominator = ADenominator < 0 ? -ADenominator : ADenominator;
        if (TwiceRemainder > AbsDenominator || (TwiceRemainder == AbsDenominator && Quotient % 2 != 0))
            Quotient += ((ANumerator < 0) != (ADenominator < 0)) ? -1 : 1;
    }
    return Quotient;
}

} // namespace

Currency::Currency(double AValue) {
    // The product needs at most 67 significant bits; the 64 of a long double keep every exact
    // half of a ten-thousandth exact, and no value that is not a half becomes one.
    if (!TryRoundHalfEven(static_cast<long double>(AValue) * Scale, FRaw)) {
        char Buffer[64];
        const auto [End, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue);
        const std::string Text = Ec == std::errc() ? std::string(Buffer, End) : std::string("?");
        RaiseConvertError("'" + Text + "' is not a valid currency value");
    }
}

double Currency::ToDouble() const noexcept {
    // Exact for counts up to 2^53; the division is correctly rounded, so the result is the double
    // nearest to the decimal amount.
    return static_cast<double>(FRaw) / static_cast<double>(Scale);
}

Currency Currency::RoundToCents() const {
    return FromRaw(CheckedNarrow(DivideHalfEven(FRaw, 100) * 100));
}

std::string Currency::ToString() const {
    const std::uint64_t Magnitude =
        FRaw < 0 ? 0 - static_cast<std::uint64_t>(FRaw) : static_cast<std::uint64_t>(FRaw);
    std::string Result = FRaw < 0 ? "-" : "";
    Result += std::to_string(Magnitude / Scale);
    unsigned Fraction = static_cast<unsigned>(Magnitude % Scale);
    if (Fraction != 0) {
        char Digits[5] = {'0', '0', '0', '0', '\0'};
        for (int I = 3; I >= 0; --I) {
            Digits[I] = static_cast<char>('0' + Fraction % 10);
            Fraction /= 10;
        }
        std::string Decimals(Digits);
        Decimals.erase(Decimals.find_last_not_of('0') + 1);
        Result += '.';
        Result += Decimals;
    }
    return Result;
}

Currency Currency::operator-() const {
    return FromRaw(CheckedNarrow(-static_cast<Int128>(FRaw)));
}

Currency& Currency::operator+=(Currency AOther) {
    return *this = *this + AOther;
}
Currency& Currency::operator-=(Currency AOther) {
    return *this = *this - AOther;
}
Currency& Currency::operator*=(double AFactor) {
    return *this = *this * AFactor;
}
Currency& Currency::operator*=(Currency AFactor) {
    return *this = *this * AFactor;
}
Currency& Currency::operator/=(double ADivisor) {
    return *this = *this / ADivisor;
}
Currency& Currency::operator/=(Currency ADivisor) {
    return *this = *this / ADivisor;
}

Currency operator+(Currency ALeft, Currency ARight) {
    return Currency::FromRaw(CheckedNarrow(static_cast<Int128>(ALeft.Raw()) + ARight.Raw()));
}

Currency operator-(Currency ALeft, Currency ARight) {
    return Currency::FromRaw(CheckedNarrow(static_cast<Int128>(ALeft.Raw()) - ARight.Raw()));
}

Currency operator*(Currency ALeft, Currency ARight) {
    // Both counts are scaled by 10^4, so the exact product carries eight decimals.
    return Currency::FromRaw(
        CheckedNarrow(DivideHalfEven(static_cast<Int128>(ALeft.Raw()) * ARight.Raw(), Currency::Scale)));
}

Currency operator*(Currency ALeft, double ARight) {
    return Currency::FromRaw(RoundHalfEvenOrThrow(static_cast<long double>(ALeft.Raw()) * ARight));
}

Currency operator*(double ALeft, Currency ARight) {
    return ARight * ALeft;
}

Currency operator/(Currency ALeft, Currency ARight) {
    return Currency::FromRaw(
        CheckedNarrow(DivideHalfEven(static_cast<Int128>(ALeft.Raw()) * Currency::Scale, ARight.Raw())));
}

Currency operator/(Currency ALeft, double ARight) {
    if (ARight == 0.0)
        RaiseException("Division by zero");
    return Currency::FromRaw(RoundHalfEvenOrThrow(static_cast<long double>(ALeft.Raw()) / ARight));
}

} // namespace vardell
