#include "configuration/IniFile.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <fstream>
#include <sstream>

namespace vardell {

namespace {

std::string_view Unquoted(std::string_view AValue) {
    if (AValue.size() >= 2 && (AValue.front() == '"' || AValue.front() == '\'') &&
        AValue.back() == AValue.front()) {
        return AValue.substr(1, AValue.size() - 2);
    }
    return AValue;
}

} // namespace

TIniFile TIniFile::Parse(std::string_view AText) {
    constexpr std::string_view cByteOrderMark = "\xEF\xBB\xBF";
    if (AText.starts_with(cByteOrderMark)) {
        AText.remove_prefix(cByteOrderMark.size());
    }
    TIniFile result;
    std::string section;
    while (!AText.empty()) {
        const std::size_t end = AText.find('\n');
        const std::string_view line = Trim(AText.substr(0, end));
        AText.remove_prefix(end == std::string_view::npos ? AText.size() : end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos) {
                section = LowerCase(Trim(line.substr(1, close - 1)));
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        if (key.empty()) {
            continue;
        }
        // emplace keeps the first value of a repeated key.
        result.FValues.emplace(std::make_pair(section, LowerCase(key)),
                               std::string(Unquoted(Trim(line.substr(equals + 1)))));
    }
    return result;
}

TIniFile TIniFile::Load(const std::string& APath) {
    std::ifstream file(APath, std::ios::binary);
    if (!file) {
        throw EkwException("Cannot open the file \"" + APath + "\".");
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        throw EkwException("Cannot read the file \"" + APath + "\".");
    }
    return Parse(text.str());
}

bool TIniFile::ValueExists(std::string_view ASection, std::string_view AKey) const {
    return Find(ASection, AKey).has_value();
}

std::optional<std::string> TIniFile::Find(std::string_view ASection, std::string_view AKey) const {
    const auto found = FValues.find(std::make_pair(LowerCase(Trim(ASection)), LowerCase(Trim(AKey))));
    if (found == FValues.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string TIniFile::ReadString(std::string_view ASection, std::string_view AKey,
                                 const std::string& ADefault) const {
    return Find(ASection, AKey).value_or(ADefault);
}

int TIniFile::ReadInteger(std::string_view ASection, std::string_view AKey, int ADefault) const {
    const std::optional<std::string> text = Find(ASection, AKey);
    if (!text) {
        return ADefault;
    }
    return TryStrToInt(*text).value_or(ADefault);
}

} // namespace vardell
