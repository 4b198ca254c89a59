#pragma once
// The per-user settings store of the desktop program: an INI file kept by QSettings under the
// user's configuration folder ("Vardell/Vardell.ini"). It will hold enciphered passwords, so
// its folder is made 0700 before the first write and the file is set to 0600 after each one.
//
// Key paths take "\" (or "/") between their parts. A value name is one name: a "/" or "\" in it
// is escaped in the file, never a separator, and deleting a value leaves a key of the same name
// alone. The file holds text: an integer reads only when its whole text is one (an optional "-"
// and digits, within 32 bits); a Boolean is written "0" or "1" and reads true for any integer
// but 0; any other text reads as false or 0. Every call opens and closes its own QSettings.
// A write that cannot reach the file is logged and otherwise does nothing.

#include "core/SettingsStoreIntf.h"

#include <cstdint>
#include <string>

namespace vardell {

class TQtSettingsStore : public ISettingsStore {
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

    // The QSettings key of a value: the key path with "/" between its parts, a "/" and the
    // escaped name ("%" as "%25", "/" as "%2F", "\" as "%5C"; the empty name as "%").
    static std::string SettingsKey(const std::string& AKey, const std::string& AName);
    // The file the store reads and writes.
    static std::string FileName();
};

} // namespace vardell
