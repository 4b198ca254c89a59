#pragma once
// Small program-wide helpers: locale-independent number text for the XML forms, the date-time
// text of the REST server, URL encoding and joining, file paths, the money arithmetic of prices
// and quotes, and version comparison.
//
// Date-times are civil (calendar and clock) values to the second: std::chrono::local_seconds for
// a wall-clock time in the computer's zone, std::chrono::sys_seconds for a UTC time.

#include "core/Currency.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

// --- Number and date text -------------------------------------------------------------------

// AValue in the fixed format "0.0#####": "." as decimal separator, no thousands separators, at
// least one digit on each side of the point and at most six decimals; the sixth decimal is rounded
// half away from zero on the exact value of the double (1200 gives "1200.0", 1/3 "0.333333").
// A value that rounds to zero is written "0.0", never "-0.0". Not-a-number and the infinities are
// written "NAN", "INF" and "-INF". Never depends on the C or C++ locale.
std::string FloatToFixedStr(double AValue);

// The number in AText, "." being the only decimal separator: an optional sign, digits with an
// optional fraction and an optional exponent; blanks and control characters around it are
// ignored. Anything else, a value out of the range of a double, "NAN" and "INF" raise EConvertError
// ("'47,25' is not a valid floating point value"). Never depends on the C or C++ locale.
double FixedStrToFloat(const std::string& AText);

// AText without the blanks and control characters around it.
std::string_view Trim(std::string_view AText);

// AText with the ASCII letters A to Z lower-cased; other bytes are left as they are, whatever
// the locale.
std::string LowerCase(std::string_view AText);

// An optional sign and decimal digits after optional leading blanks, within the range of an int;
// nothing for any other text.
std::optional<int> TryStrToInt(std::string_view AText);

// ADateTime as yyyy-mm-ddThh:mm:ss inside double quotes, ready to be placed in a JSON text:
// "\"2021-03-04T09:05:00\"".
std::string DateTimeToJsonStr(std::chrono::local_seconds ADateTime);
std::string DateTimeToJsonStr(std::chrono::sys_seconds ADateTime);

// 0 for a null value, else the value.
int VarToInteger(std::optional<int> AValue);

// "name <address>" of the trimmed texts, or the trimmed address alone when the name is empty.
std::string FormatNameAndAddress(const std::string& AName, const std::string& AAddress);

// --- URLs and paths ---------------------------------------------------------------------------

// AText percent-encoded byte by byte: the unreserved characters A-Z a-z 0-9 - . _ ~ are copied,
// every other byte of the UTF-8 text becomes "%XX" in upper-case hexadecimal ("é" gives "%C3%A9").
std::string UrlEncode(const std::string& AText);

// The trimmed base with a trailing "/" followed by the trimmed path without its leading "/":
// JoinUrl(" base/api/ ", "/jobs") and JoinUrl("base/api", "jobs") both give "base/api/jobs".
std::string JoinUrl(const std::string& ABase, const std::string& APath);

// AText when it ends in "/", else AText + "/" (an empty text gives "/").
std::string IncludeTrailingSlash(const std::string& AText);

// AText without its first character when that is "/" (one "/" at most is removed).
std::string ExcludeLeadingSlash(const std::string& AText);

// True when the 1-based APosition lies within AText and the byte there is "/".
bool IsSlashAt(const std::string& AText, int APosition);

// ADirectory with a "/" added when it does not end in one, followed by AName.
std::string JoinPath(const std::string& ADirectory, const std::string& AName);

// --- Money ------------------------------------------------------------------------------------
// Each result is worked out in long double and rounded to whole cents, halves to even.

// 0 when ATaxRate is 0; when AInclusive the tax contained in AAmount,
// AAmount / ((ATaxRate + 100) / ATaxRate); otherwise the tax to add, ATaxRate x AAmount / 100.
Currency TaxAmount(bool AInclusive, Currency AAmount, double ATaxRate);

// AAmount + AAmount x APercent / 100.
Currency AddPercentage(Currency AAmount, double APercent);

// The sell price by markup: ACost + AMarkupPercent / 100 x ACost.
Currency AddMarkup(Currency ACost, double AMarkupPercent);

// The sell price that leaves the margin: ACost / ((100 - AMarginPercent) / 100) when
// AMarginPercent is below 100, else 0.
Currency AddMargin(Currency ACost, double AMarginPercent);

// The discounted price (100 - APercent) x AAmount / 100.
Currency LessPercentage(Currency AAmount, double APercent);

// --- Versions ---------------------------------------------------------------------------------

// Compares the first four dotted parts of the two texts as integers (0 when a part is empty,
// missing or not an integer): the first non-zero difference of a part of AVersion1 minus the part
// of AVersion2, or 0 when all four are equal. Only the sign is meant to be used.
int CompareVersions(const std::string& AVersion1, const std::string& AVersion2);

// A list of names as one comma text, as the design stores its treatment lists: the entries
// joined by commas, an entry holding a blank, a control character, a comma or a double quote
// in double quotes with its double quotes doubled; a list of one empty entry is two double
// quotes. FromCommaText reads it back: commas separate entries, and so do blanks and control
// characters outside double quotes; a comma at the very end adds an empty entry.
std::string ToCommaText(const std::vector<std::string>& AEntries);
std::vector<std::string> FromCommaText(const std::string& AText);

} // namespace vardell
