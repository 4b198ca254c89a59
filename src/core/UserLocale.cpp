#include "core/UserLocale.h"

#include <charconv>
#include <cmath>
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

} // namespace vardell
