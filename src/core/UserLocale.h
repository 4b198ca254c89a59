#pragma once
// Numbers as the user reads and types them: the decimal separator of the program's global
// locale (set from the user's environment at start-up). Stored text never goes through
// these functions; it uses the fixed format of the XML layer and of FloatToFixedStr.

#include "core/Currency.h"

#include <optional>
#include <string>

namespace vardell {

// The decimal separator of the user's locale ("." or ",", for example).
char UserDecimalSeparator();

// The general float text: up to 15 significant digits, the user's decimal separator, no
// thousands separator, no trailing zeros (1200 gives "1200", 12.5 gives "12.5" or "12,5").
std::string UserFloatToStr(double AValue);

// The number in AText read with the user's decimal separator (blanks around it allowed, no
// thousands separators); nullopt when AText is not a finite number.
std::optional<double> TryUserStrToFloat(const std::string& AText);

// An amount in the money format of the user's locale with exactly 2 decimals: the locale's
// monetary decimal point, thousands separator and grouping, currency symbol and the places of
// symbol, sign and blanks (de_DE: "1.234,50 €", "-1.234,50 €"; the C locale, which has no
// symbol and no grouping: "1234.50", "-1234.50"). The amount is rounded to whole cents, halves
// away from zero; a locale without a negative sign of its own shows negative amounts with "-".
std::string UserCurrencyToStr(Currency AValue);

} // namespace vardell
