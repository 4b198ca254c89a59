#pragma once
// Money as a fixed-point value: a signed 64-bit count of ten-thousandths, so every amount has
// exactly four decimals. Whenever a result would need more decimals (a conversion from a double,
// a product, a quotient) it is rounded to the nearest ten-thousandth with halves going to the
// even neighbour. A value that does not fit in the 64-bit count raises instead of wrapping:
// conversions from a double raise EConvertError, arithmetic overflow and division by zero raise
// EkwException.

#include <compare>
#include <cstdint>
#include <string>

namespace vardell {

class Currency {
public:
    // Ten-thousandths in one unit.
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() noexcept = default;
    // AValue rounded to four decimals, halves to even. Not-a-number, an infinity or a value
    // beyond the range (about +/-922337203685477.5807) raises EConvertError.
    explicit Currency(double AValue);

    // The value whose raw count of ten-thousandths is ARaw.
    static constexpr Currency FromRaw(std::int64_t ARaw) noexcept {
        Currency Result;
        Result.FRaw = ARaw;
        return Result;
    }

    constexpr std::int64_t Raw() const noexcept { return FRaw; }
    double ToDouble() const noexcept;

    // The value rounded to whole cents, halves to even (0.125 gives 0.12, 0.135 gives 0.14).
    Currency RoundToCents() const;

    // Locale-independent text: "." as decimal separator, no thousands separators, trailing zero
    // decimals dropped and no point for whole amounts ("12.5", "12", "-0.0001").
    std::string ToString() const;

    Currency operator-() const;
    Currency& operator+=(Currency AOther);
    Currency& operator-=(Currency AOther);
    Currency& operator*=(double AFactor);
    Currency& operator*=(Currency AFactor);
    Currency& operator/=(double ADivisor);
    Currency& operator/=(Currency ADivisor);

    friend constexpr bool operator==(Currency, Currency) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) noexcept = default;

private:
    std::int64_t FRaw = 0;
};

Currency operator+(Currency ALeft, Currency ARight);
Currency operator-(Currency ALeft, Currency ARight);
Currency operator*(Currency ALeft, Currency ARight);
Currency operator*(Currency ALeft, double ARight);
Currency operator*(double ALeft, Currency ARight);
Currency operator/(Currency ALeft, Currency ARight);
Currency operator/(Currency ALeft, double ARight);

} // namespace vardell
