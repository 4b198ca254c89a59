#pragma once
// A small reader of ini files ("[Section]" lines and "Key=Value" lines), for the installation's
// configuration file.
//
// Section and key names are compared without regard to the case of A to Z. A value is trimmed
// and then loses one pair of matching double or single quotes around it; there are no escapes.
// When a key appears more than once in a section, the first one counts. Lines that are neither a
// section nor a key (blank lines, comments starting with ";" or "#", anything else) are skipped.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vardell {

class TIniFile {
public:
    // The sections and keys of AText (UTF-8, a byte order mark at the start is skipped).
    static TIniFile Parse(std::string_view AText);
    // The file at APath; raises EkwException when it cannot be read.
    static TIniFile Load(const std::string& APath);

    bool ValueExists(std::string_view ASection, std::string_view AKey) const;
    std::optional<std::string> Find(std::string_view ASection, std::string_view AKey) const;
    std::string ReadString(std::string_view ASection, std::string_view AKey,
                           const std::string& ADefault) const;
    // The value when it is a whole decimal integer within the range of an int, else ADefault.
    int ReadInteger(std::string_view ASection, std::string_view AKey, int ADefault) const;

private:
    // Keyed by the lower-cased section name and the lower-cased key name.
    std::map<std::pair<std::string, std::string>, std::string> FValues;
};

} // namespace vardell
