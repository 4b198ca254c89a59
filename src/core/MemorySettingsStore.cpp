#include "core/MemorySettingsStore.h"

namespace vardell {

const TMemorySettingsStore::TValue* TMemorySettingsStore::Find(const std::string& AKey,
                                                               const std::string& AName) const {
    const auto found = FValues.find({AKey, AName});
    return found == FValues.end() ? nullptr : &found->second;
}

bool TMemorySettingsStore::ReadBool(const std::string& AKey, const std::string& AName, bool ADefault) const {
    const TValue* value = Find(AKey, AName);
    if (!value)
        return ADefault;
    const auto* number = std::get_if<std::int32_t>(value);
    return number && *number != 0;
}

std::int32_t TMemorySettingsStore::ReadInteger(const std::string& AKey, const std::string& AName,
                                               std::int32_t ADefault) const {
    const TValue* value = Find(AKey, AName);
    if (!value)
        return ADefault;
    const auto* number = std::get_if<std::int32_t>(value);
    return number ? *number : 0;
}

std::string TMemorySettingsStore::ReadString(const std::string& AKey, const std::string& AName,
                                             const std::string& ADefault) const {
    const TValue* value = Find(AKey, AName);
    if (!value)
        return ADefault;
    const auto* text = std::get_if<std::string>(value);
    return text ? *text : std::string();
}

void TMemorySettingsStore::WriteBool(const std::string& AKey, const std::string& AName, bool AValue) {
    FValues[{AKey, AName}] = std::int32_t{AValue ? 1 : 0};
}

void TMemorySettingsStore::WriteInteger(const std::string& AKey, const std::string& AName,
                                        std::int32_t AValue) {
    FValues[{AKey, AName}] = AValue;
}

void TMemorySettingsStore::WriteString(const std::string& AKey, const std::string& AName,
                                       const std::string& AValue) {
    FValues[{AKey, AName}] = AValue;
}

void TMemorySettingsStore::DeleteValue(const std::string& AKey, const std::string& AName) {
    FValues.erase({AKey, AName});
}

bool TMemorySettingsStore::ValueExists(const std::string& AKey, const std::string& AName) const {
    return Find(AKey, AName) != nullptr;
}

} // namespace vardell
