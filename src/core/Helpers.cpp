#include "core/Helpers.h"

#include "core/Raise.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <system_error>

namespace vardell {

namespace {

// Blanks and control characters, as trimmed around user and file text.
bool IsBlank(char AChar) {
    return static_cast<unsigned char>(AChar) <= ' ';
}

bool IsDigit(char AChar) {
    return AChar >= '0' && AChar <= '9';
}

// AText has the form [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
bool IsDecimalNumber(std::string_view AText) {
    std::size_t I = 0;
    const std::size_t N = AText.size();
    if (I < N && (AText[I] == '+' || AText[I] == '-'))
        ++I;
    std::size_t Digits = 0;
    while (I < N && IsDigit(AText[I])) {
        ++I;
        ++Digits;
    }
    if (I < N && AText[I] == '.') {
        ++I;
        while (I < N && IsDigit(AText[I])) {
            ++I;
            ++Digits;
        }
    }
    if (Digits == 0)
        return false;
    if (I < N && (AText[I] == 'e' || AText[I] == 'E')) {
        ++I;
        if (I < N && (AText[I] == '+' || AText[I] == '-'))
            ++I;
        std::size_t ExponentDigits = 0;
        while (I < N && IsDigit(AText[I])) {
            ++I;
            ++ExponentDigits;
        }
        if (ExponentDigits == 0)
            return false;
    }
    return I == N;
}

// AValue rounded to the nearest whole number, halves to even, whatever the floating-point
// environment's rounding mode.
long double RoundHalfEven(long double AValue) {
    long double Whole = std::floor(AValue);
    const long double Fraction = AValue - Whole;
    if (Fraction > 0.5L || (Fraction == 0.5L && std::fmod(Whole, 2.0L) != 0.0L))
        Whole += 1.0L;
    return Whole;
}

// A money result given as a count of ten-thousandths, rounded to whole cents.
Currency CentsFromRaw(long double ARaw) {
    const long double Cents = RoundHalfEven(ARaw / 100.0L);
    // Whole cents of an int64 count of ten-thousandths lie within +/-2^63 / 100.
    constexpr long double kLimit = 9223372036854775807.0L / 100.0L;
    if (!std::isfinite(Cents) || Cents > kLimit || Cents < -kLimit)
        RaiseException("Currency value out of range");
    return Currency::FromRaw(static_cast<std::int64_t>(Cents) * 100);
}

long double RawOf(Currency AValue) {
    return static_cast<long double>(AValue.Raw());
}

std::string TwoDigits(unsigned AValue) {
    return std::string{static_cast<char>('0' + AValue / 10 % 10), static_cast<char>('0' + AValue % 10)};
}

} // namespace

std::string_view Trim(std::string_view AText) {
    while (!AText.empty() && IsBlank(AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && IsBlank(AText.back()))
        AText.remove_suffix(1);
    return AText;
}

std::string LowerCase(std::string_view AText) {
    std::string lowered(AText);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

// An optional sign and one or more decimal digits, after optional leading spaces, within the
// range of an int.
std::optional<int> TryStrToInt(std::string_view AText) {
    while (!AText.empty() && AText.front() == ' ')
        AText.remove_prefix(1);
    if (AText.size() > 1 && AText.front() == '+' && AText[1] != '-')
        AText.remove_prefix(1);
    int Value = 0;
    const auto [End, Ec] = std::from_chars(AText.data(), AText.data() + AText.size(), Value);
    if (Ec != std::errc() || End != AText.data() + AText.size())
        return std::nullopt;
    return Value;
}

// --- Number and date text -------------------------------------------------------------------

std::string FloatToFixedStr(double AValue) {
    if (std::isnan(AValue))
        return "NAN";
    if (std::isinf(AValue))
        return AValue < 0 ? "-INF" : "INF";

    // Thirty decimals are enough to see on which side of a half the seventh decimal of a double
    // lies: a double of at least 5E-7 that is not exactly such a half is more than 1E-27 away
    // from it. The digits are therefore those of the exact value, as the rounding below needs.
    constexpr int kProbeDecimals = 30;
    std::array<char, 400> Buffer{};
    const auto [End, Ec] = std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), std::fabs(AValue),
                                         std::chars_format::fixed, kProbeDecimals);
    if (Ec != std::errc())
        RaiseDeveloperError("FloatToFixedStr: buffer too small");
    const std::string_view Text(Buffer.data(), static_cast<std::size_t>(End - Buffer.data()));
    const std::size_t Point = Text.find('.');

    // Integer digits followed by the first six decimals, then rounded half away from zero.
    std::string Digits(Text.substr(0, Point));
    Digits += Text.substr(Point + 1, 6);
    if (Text[Point + 7] >= '5') {
        std::size_t I = Digits.size();
        while (I > 0 && Digits[I - 1] == '9')
            Digits[--I] = '0';
        if (I == 0)
            Digits.insert(Digits.begin(), '1');
        else
            ++Digits[I - 1];
    }

    std::string Whole = Digits.substr(0, Digits.size() - 6);
    std::string Decimals = Digits.substr(Digits.size() - 6);
    const std::size_t LastNonZero = Decimals.find_last_not_of('0');
    Decimals.erase(LastNonZero == std::string::npos ? 1 : LastNonZero + 1);

    const bool IsZero = Whole.find_first_not_of('0') == std::string::npos && Decimals == "0";
    std::string Result = (AValue < 0 && !IsZero) ? "-" : "";
    Result += Whole;
    Result += '.';
    Result += Decimals;
    return Result;
}

double FixedStrToFloat(const std::string& AText) {
    std::string_view Text = Trim(AText);
    if (IsDecimalNumber(Text)) {
        // from_chars reads no leading "+" but is otherwise the grammar checked above.
        if (Text.front() == '+')
            Text.remove_prefix(1);
        double Value = 0.0;
        const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        if (Ec == std::errc() && End == Text.data() + Text.size() && std::isfinite(Value))
            return Value;
    }
    RaiseConvertError("'" + AText + "' is not a valid floating point value");
}

std::string DateTimeToJsonStr(std::chrono::local_seconds ADateTime) {
    return DateTimeToJsonStr(std::chrono::sys_seconds(ADateTime.time_since_epoch()));
}

std::string DateTimeToJsonStr(std::chrono::sys_seconds ADateTime) {
    using namespace std::chrono;
    const sys_days Day = floor<days>(ADateTime);
    const year_month_day Date(Day);
    const hh_mm_ss<seconds> Time(ADateTime - Day);
    char Year[16];
    std::snprintf(Year, sizeof Year, "%04d", static_cast<int>(Date.year()));
    std::string Result = "\"";
    Result += Year;
    Result += '-';
    Result += TwoDigits(static_cast<unsigned>(Date.month()));
    Result += '-';
    Result += TwoDigits(static_cast<unsigned>(Date.day()));
    Result += 'T';
    Result += TwoDigits(static_cast<unsigned>(Time.hours().count()));
    Result += ':';
    Result += TwoDigits(static_cast<unsigned>(Time.minutes().count()));
    Result += ':';
    Result += TwoDigits(static_cast<unsigned>(Time.seconds().count()));
    Result += '"';
    return Result;
}

int VarToInteger(std::optional<int> AValue) {
    return AValue.value_or(0);
}

std::string FormatNameAndAddress(const std::string& AName, const std::string& AAddress) {
    const std::string_view Name = Trim(AName);
    const std::string_view Address = Trim(AAddress);
    if (Name.empty())
        return std::string(Address);
    std::string Result(Name);
    Result += " <";
    Result += Address;
    Result += '>';
    return Result;
}

// --- URLs and paths ---------------------------------------------------------------------------

std::string UrlEncode(const std::string& AText) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string Result;
    Result.reserve(AText.size());
    for (const char Char : AText) {
        const auto Byte = static_cast<unsigned char>(Char);
        const bool Unreserved = (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') ||
                                (Byte >= '0' && Byte <= '9') || Byte == '-' || Byte == '.' || Byte == '_' ||
                                Byte == '~';
        if (Unreserved) {
            Result += Char;
        } else {
            Result += '%';
            Result += kHex[Byte >> 4];
            Result += kHex[Byte & 0x0F];
        }
    }
    return Result;
}

std::string JoinUrl(const std::string& ABase, const std::string& APath) {
    return IncludeTrailingSlash(std::string(Trim(ABase))) + ExcludeLeadingSlash(std::string(Trim(APath)));
}

std::string IncludeTrailingSlash(const std::string& AText) {
    if (!AText.empty() && AText.back() == '/')
        return AText;
    return AText + '/';
}

std::string ExcludeLeadingSlash(const std::string& AText) {
    if (!AText.empty() && AText.front() == '/')
        return AText.substr(1);
    return AText;
}

bool IsSlashAt(const std::string& AText, int APosition) {
    return APosition >= 1 && static_cast<std::size_t>(APosition) <= AText.size() &&
           AText[static_cast<std::size_t>(APosition) - 1] == '/';
}

std::string JoinPath(const std::string& ADirectory, const std::string& AName) {
    return IncludeTrailingSlash(ADirectory) + AName;
}

// --- Money ------------------------------------------------------------------------------------
// The amounts are taken as their counts of ten-thousandths (exact in a long double) and every
// formula divides last, so that a result that is exactly half a cent stays exactly half a cent
// and goes to the even neighbour.

Currency TaxAmount(bool AInclusive, Currency AAmount, double ATaxRate) {
    if (ATaxRate == 0.0)
        return Currency();
    const long double Rate = ATaxRate;
    if (AInclusive)
        return CentsFromRaw(RawOf(AAmount) * Rate / (Rate + 100.0L));
    return CentsFromRaw(Rate * RawOf(AAmount) / 100.0L);
}

Currency AddPercentage(Currency AAmount, double APercent) {
    return CentsFromRaw(RawOf(AAmount) + RawOf(AAmount) * APercent / 100.0L);
}

Currency AddMarkup(Currency ACost, double AMarkupPercent) {
    return CentsFromRaw(RawOf(ACost) + AMarkupPercent * RawOf(ACost) / 100.0L);
}

Currency AddMargin(Currency ACost, double AMarginPercent) {
    if (!(AMarginPercent < 100.0))
        return Currency();
    return CentsFromRaw(RawOf(ACost) * 100.0L / (100.0L - AMarginPercent));
}

Currency LessPercentage(Currency AAmount, double APercent) {
    return CentsFromRaw((100.0L - APercent) * RawOf(AAmount) / 100.0L);
}

// --- Versions ---------------------------------------------------------------------------------

int CompareVersions(const std::string& AVersion1, const std::string& AVersion2) {
    const auto Parts = [](std::string_view AVersion) {
        std::array<long long, 4> Result{};
        for (auto& Part : Result) {
            const std::size_t Dot = AVersion.find('.');
            Part = TryStrToInt(AVersion.substr(0, Dot)).value_or(0);
            AVersion = Dot == std::string_view::npos ? std::string_view() : AVersion.substr(Dot + 1);
        }
        return Result;
    };
    const auto Parts1 = Parts(AVersion1);
    const auto Parts2 = Parts(AVersion2);
    for (std::size_t I = 0; I < Parts1.size(); ++I) {
        // Parts are ints, so their difference fits a long long; it is clamped into an int so that
        // its sign survives.
        const long long Difference = Parts1[I] - Parts2[I];
        if (Difference != 0)
            return static_cast<int>(std::clamp<long long>(Difference, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    }
    return 0;
}

namespace {

bool NeedsQuotes(const std::string& AEntry) {
    return std::any_of(AEntry.begin(), AEntry.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || c == ',' || c == '"';
    });
}

} // namespace

// The entries joined by commas; an entry holding a blank, a control character, a comma or a
// double quote is written in double quotes with its double quotes doubled. A list of one empty
// entry is written as two double quotes.
std::string ToCommaText(const std::vector<std::string>& AEntries) {
    if (AEntries.size() == 1 && AEntries.front().empty()) {
        return "\"\"";
    }
    std::string text;
    for (size_t i = 0; i < AEntries.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        const std::string& entry = AEntries[i];
        if (!NeedsQuotes(entry)) {
            text += entry;
            continue;
        }
        text += '"';
        for (const char c : entry) {
            if (c == '"') {
                text += '"';
            }
            text += c;
        }
        text += '"';
    }
    return text;
}

namespace {

bool IsSeparatingBlank(char AChar) {
    const auto u = static_cast<unsigned char>(AChar);
    return u >= 1 && u <= ' ';
}

} // namespace

// The entries of a comma text: commas separate entries, and so do blanks and control characters
// outside double quotes; inside double quotes a doubled double quote stands for one. A comma at
// the very end adds an empty entry.
std::vector<std::string> FromCommaText(const std::string& AText) {
    std::vector<std::string> entries;
    size_t p = 0;
    const size_t n = AText.size();
    while (p < n && IsSeparatingBlank(AText[p])) {
        ++p;
    }
    while (p < n && AText[p] != '\0') {
        std::string entry;
        if (AText[p] == '"') {
            ++p;
            while (p < n) {
                if (AText[p] == '"') {
                    if (p + 1 < n && AText[p + 1] == '"') {
                        entry += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                entry += AText[p];
                ++p;
            }
        } else {
            const size_t start = p;
            while (p<n&& static_cast<unsigned char>(AText[p])> ' ' && AText[p] != ',') {
                ++p;
            }
            entry = AText.substr(start, p - start);
        }
        entries.push_back(entry);
        while (p < n && IsSeparatingBlank(AText[p])) {
            ++p;
        }
        if (p < n && AText[p] == ',') {
            if (p + 1 >= n) {
                entries.emplace_back();
            }
            do {
                ++p;
            } while (p < n && IsSeparatingBlank(AText[p]));
        }
    }
    return entries;
}

} // namespace vardell
