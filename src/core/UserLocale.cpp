#include "core/UserLocale.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <locale>

namespace vardell {

char UserDecimalSeparator() {
    const std::locale locale;
    return std::use_facet<std::numpunct<char>>(locale).decimal_point();
}

std::string UserFloatToStr(double AValue) {
    if (std::isnan(AValue)) {
        return "NAN";
    }
    if (std::isinf(AValue)) {
        return AValue > 0 ? "INF" : "-INF";
    }
    if (AValue == 0) {
        return "0"; // also for -0
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    const char separator = UserDecimalSeparator();
    if (separator != '.') {
        for (char& c : text) {
            if (c == '.') {
                c = separator;
            }
        }
    }
    return text;
}

std::optional<double> TryUserStrToFloat(const std::string& AText) {
    const auto first = AText.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = AText.find_last_not_of(' ');
    std::string text = AText.substr(first, last - first + 1);
    const char separator = UserDecimalSeparator();
    if (separator != '.') {
        if (text.find('.') != std::string::npos) {
            return std::nullopt;
        }
        for (char& c : text) {
            if (c == separator) {
                c = '.';
            }
        }
    }
    if (!text.empty() && text[0] == '+') {
        text.erase(0, 1);
    }
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.')) {
        return std::nullopt; // also keeps "nan" and "inf" out
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

// ADigits (the whole part) with the thousands separator ASeparator placed as AGrouping says: each
// character the size of one group from the right, the last one repeating; none (or a size of 0 or
// CHAR_MAX) ends the grouping.
std::string GroupDigits(const std::string& ADigits, const std::string& AGrouping, char ASeparator) {
    std::string grouped;
    size_t rule = 0;
    size_t inGroup = 0;
    for (size_t i = ADigits.size(); i-- > 0;) {
        const char size =
            rule < AGrouping.size() ? AGrouping[rule] : (AGrouping.empty() ? 0 : AGrouping.back());
        if (size > 0 && size != CHAR_MAX && inGroup == static_cast<size_t>(size)) {
            grouped += ASeparator;
            inGroup = 0;
            ++rule;
        }
        grouped += ADigits[i];
        ++inGroup;
    }
    return {grouped.rbegin(), grouped.rend()};
}

} // namespace

std::string UserCurrencyToStr(Currency AValue) {
    const auto& punct = std::use_facet<std::moneypunct<char, false>>(std::locale());
    const std::int64_t raw = AValue.Raw();
    const bool negative = raw < 0;
    // Ten-thousandths to cents, halves away from zero (in unsigned arithmetic: the most negative
    // amount has no positive counterpart).
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    const std::uint64_t cents = (magnitude + 50) / 100;
    std::string fraction = std::to_string(cents % 100);
    if (fraction.size() < 2)
        fraction.insert(0, 1, '0');
    const std::string value =
        GroupDigits(std::to_string(cents / 100), punct.grouping(), punct.thousands_sep()) +
        punct.decimal_point() + fraction;

    // An amount that rounds to 0.00 shows no sign.
    const bool shownNegative = negative && cents != 0;
    std::string sign = shownNegative ? punct.negative_sign() : punct.positive_sign();
    if (shownNegative && sign.empty())
        sign = "-";
    const std::money_base::pattern format = shownNegative ? punct.neg_format() : punct.pos_format();
    std::string text;
    for (const char part : format.field) {
        switch (part) {
        case std::money_base::symbol:
            text += punct.curr_symbol();
            break;
        case std::money_base::sign:
            if (!sign.empty())
                text += sign.front();
            break;
        case std::money_base::value:
            text += value;
            break;
        case std::money_base::space:
            text += ' ';
            break;
        default: // none
            break;
        }
    }
    // A sign of several characters: the first stands where the format puts the sign, the rest
    // follows the whole text.
    if (sign.size() > 1)
        text += sign.substr(1);
    return text;
}

} // namespace vardell
