#pragma once
// A settings store held in memory, for tests and for a run that keeps nothing.

#include "core/SettingsStoreIntf.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace vardell {

class TMemorySettingsStore : public ISettingsStore {
public:
    bool ReadBool(const std::string& AKey, const std::string& AName, bool ADefault) const override;
    std::int32_t ReadInteger(const std::string& AKey, const std::string& AName,
                             std::int32_t ADefault) const override;
    std::string ReadString(const std::string& AKey, const std::string& AName,
                           const std::string& ADefault) const override;
    void WriteBool(const std::string& AKey, const std::string& AName, bool AValue) override;
    void WriteInteger(const std::string& AKey, const std::string& AName, std::int32_t AValue) override;
    void WriteString(const std::string& AKey, const std::string& AName, const std::string& AValue) override;
    void DeleteValue(const std::string& AKey, const std::string& AName) override;
    bool ValueExists(const std::string& AKey, const std::string& AName) const override;

private:
    using TValue = std::variant<std::int32_t, std::string>;
    const TValue* Find(const std::string& AKey, const std::string& AName) const;

    // Key path and value name.
    std::map<std::pair<std::string, std::string>, TValue> FValues;
};

} // namespace vardell
