#pragma once
// The per-user settings store: named values under key paths below the user's root (key paths
// are written with "\" between their parts, as "Software\<name space>\ProxySettings"). A value
// is an integer or a text; a Boolean is kept as the integer 0 or 1.

#include <cstdint>
#include <string>

namespace vardell {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    // The reads give ADefault when the value does not exist (nor its key), and False, 0 or the
    // empty text when it exists but holds the other kind. They never raise.
    virtual bool ReadBool(const std::string& AKey, const std::string& AName, bool ADefault) const = 0;
    virtual std::int32_t ReadInteger(const std::string& AKey, const std::string& AName,
                                     std::int32_t ADefault) const = 0;
    virtual std::string ReadString(const std::string& AKey, const std::string& AName,
                                   const std::string& ADefault) const = 0;

    // The writes create the key when it is missing and replace a value of either kind.
    virtual void WriteBool(const std::string& AKey, const std::string& AName, bool AValue) = 0;
    virtual void WriteInteger(const std::string& AKey, const std::string& AName, std::int32_t AValue) = 0;
    virtual void WriteString(const std::string& AKey, const std::string& AName,
                             const std::string& AValue) = 0;

    // Removes the value; a missing value or key changes nothing.
    virtual void DeleteValue(const std::string& AKey, const std::string& AName) = 0;
    // Whether the value exists, of either kind.
    virtual bool ValueExists(const std::string& AKey, const std::string& AName) const = 0;
};

} // namespace vardell
