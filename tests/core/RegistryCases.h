#pragma once
// The behaviour every settings store shows through the registry helpers, as a table: each case
// makes a few changes through the helpers and then reads one value. The core's tests run it on
// the memory store, the Qt side's on the QSettings store; the caller installs a fresh, empty
// store before each case.

#include "core/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

enum class TRegChangeKind { WriteBool, WriteInteger, WriteString, Delete };
enum class TRegReadKind { Bool, Integer, String, Exists };

struct TRegChange {
    TRegChangeKind Kind;
    std::string Key;
    std::string Name;
    std::int32_t Number = 0; // the integer written, or the Boolean as 0 or 1
    std::string Text;
};

struct TRegRead {
    TRegReadKind Kind;
    std::string Key;
    std::string Name;
    std::int32_t DefaultNumber = 0; // the default of an integer or Boolean read (0 or 1)
    std::string DefaultText;
    std::int32_t ExpectedNumber = 0; // the integer, or the Boolean as 0 or 1
    std::string ExpectedText;
};

struct TRegistryCase {
    std::string Title;
    std::vector<TRegChange> Changes;
    TRegRead Read;
};

inline void PrintTo(const TRegistryCase& ACase, std::ostream* AOut) {
    *AOut << '"' << ACase.Title << '"';
}

// The table and the running of one case.
struct TRegistryCases {
    static TRegChange WriteBool(std::string AKey, std::string AName, bool AValue) {
        return {TRegChangeKind::WriteBool, std::move(AKey), std::move(AName), AValue ? 1 : 0, {}};
    }
    static TRegChange WriteInteger(std::string AKey, std::string AName, std::int32_t AValue) {
        return {TRegChangeKind::WriteInteger, std::move(AKey), std::move(AName), AValue, {}};
    }
    static TRegChange WriteString(std::string AKey, std::string AName, std::string AValue) {
        return {TRegChangeKind::WriteString, std::move(AKey), std::move(AName), 0, std::move(AValue)};
    }
    static TRegChange Delete(std::string AKey, std::string AName) {
        return {TRegChangeKind::Delete, std::move(AKey), std::move(AName), 0, {}};
    }

    static TRegRead ReadBool(std::string AKey, std::string AName, bool ADefault, bool AExpected) {
        return {TRegReadKind::Bool,
                std::move(AKey),
                std::move(AName),
                ADefault ? 1 : 0,
                {},
                AExpected ? 1 : 0,
                {}};
    }
    static TRegRead ReadInteger(std::string AKey, std::string AName, std::int32_t ADefault,
                                std::int32_t AExpected) {
        return {TRegReadKind::Integer, std::move(AKey), std::move(AName), ADefault, {}, AExpected, {}};
    }
    static TRegRead ReadString(std::string AKey, std::string AName, std::string ADefault,
                               std::string AExpected) {
        return {TRegReadKind::String, std::move(AKey), std::move(AName), 0, std::move(ADefault), 0,
                std::move(AExpected)};
    }
    static TRegRead Exists(std::string AKey, std::string AName, bool AExpected) {
        return {TRegReadKind::Exists, std::move(AKey), std::move(AName), 0, {}, AExpected ? 1 : 0, {}};
    }

    static inline const std::string cKey = "Software\\Vardell\\Forms\\TfrmCases";
    static inline const std::string cSubKey = cKey + "\\Sub";
    static inline const std::string cMissingKey = "Software\\Vardell\\Forms\\TfrmNeverWritten";

    static std::vector<TRegistryCase> All() {
        constexpr std::int32_t cMin = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t cMax = std::numeric_limits<std::int32_t>::max();
        return {
            // Nothing there: the caller's default, whatever the default is.
            {"an integer never written gives the default", {}, ReadInteger(cKey, "Top", 17, 17)},
            {"a Boolean never written gives a true default", {}, ReadBool(cKey, "Checked", true, true)},
            {"a Boolean never written gives a false default", {}, ReadBool(cKey, "Checked", false, false)},
            {"a string never written gives the default", {}, ReadString(cKey, "Folder", "/home", "/home")},
            {"a value under a key never written does not exist", {}, Exists(cMissingKey, "Top", false)},
            {"a key never written reads as absent",
             {WriteInteger(cKey, "Top", 5)},
             ReadInteger(cMissingKey, "Top", 9, 9)},

            // Round trips, and the key created by the first write.
            {"an integer written under a new key is read back",
             {WriteInteger(cKey + "\\New\\Deep", "Top", 42)},
             ReadInteger(cKey + "\\New\\Deep", "Top", 0, 42)},
            {"the smallest integer round-trips",
             {WriteInteger(cKey, "Left", cMin)},
             ReadInteger(cKey, "Left", 0, cMin)},
            {"the largest integer round-trips",
             {WriteInteger(cKey, "Left", cMax)},
             ReadInteger(cKey, "Left", 0, cMax)},
            {"a negative integer round-trips",
             {WriteInteger(cKey, "Left", -1280)},
             ReadInteger(cKey, "Left", 0, -1280)},
            {"a true Boolean round-trips",
             {WriteBool(cKey, "Checked", true)},
             ReadBool(cKey, "Checked", false, true)},
            {"a false Boolean beats a true default",
             {WriteBool(cKey, "Checked", false)},
             ReadBool(cKey, "Checked", true, false)},
            {"a Boolean is kept as the integer 1",
             {WriteBool(cKey, "Checked", true)},
             ReadInteger(cKey, "Checked", 7, 1)},
            {"a Boolean is kept as the integer 0",
             {WriteBool(cKey, "Checked", false)},
             ReadInteger(cKey, "Checked", 7, 0)},
            {"an integer but 0 reads as true",
             {WriteInteger(cKey, "Checked", -3)},
             ReadBool(cKey, "Checked", false, true)},
            {"the integer 0 reads as false",
             {WriteInteger(cKey, "Checked", 0)},
             ReadBool(cKey, "Checked", true, false)},
            {"a string round-trips",
             {WriteString(cKey, "Folder", "C:\\Jobs\\2024")},
             ReadString(cKey, "Folder", "", "C:\\Jobs\\2024")},
            {"an empty string is a value, not a missing one",
             {WriteString(cKey, "Prefix", "")},
             ReadString(cKey, "Prefix", "default", "")},
            {"an empty string exists", {WriteString(cKey, "Prefix", "")}, Exists(cKey, "Prefix", true)},
            {"text with separators, quotes and accents round-trips",
             {WriteString(cKey, "Folder", " a, b; c = \"d\" \xC3\xA9 @Variant(x) #1 ")},
             ReadString(cKey, "Folder", "", " a, b; c = \"d\" \xC3\xA9 @Variant(x) #1 ")},
            {"text that looks like a typed value round-trips",
             {WriteString(cKey, "Folder", "@Variant(x)")},
             ReadString(cKey, "Folder", "", "@Variant(x)")},
            {"text over several lines round-trips",
             {WriteString(cKey, "Folder", "one\ntwo\r\nthree\tfour")},
             ReadString(cKey, "Folder", "", "one\ntwo\r\nthree\tfour")},
            {"a later write replaces the value",
             {WriteInteger(cKey, "Top", 1), WriteInteger(cKey, "Top", 2)},
             ReadInteger(cKey, "Top", 0, 2)},

            // The wrong kind gives false, 0 or the empty text, never the default.
            {"a string read as an integer gives 0",
             {WriteString(cKey, "Top", "abc")},
             ReadInteger(cKey, "Top", 17, 0)},
            {"an empty string read as an integer gives 0",
             {WriteString(cKey, "Top", "")},
             ReadInteger(cKey, "Top", 17, 0)},
            {"a string read as a Boolean gives false",
             {WriteString(cKey, "Checked", "abc")},
             ReadBool(cKey, "Checked", true, false)},
            {"an integer replaced by a string reads as 0",
             {WriteInteger(cKey, "Top", 3), WriteString(cKey, "Top", "abc")},
             ReadInteger(cKey, "Top", 17, 0)},

            // Each value is one name under one key.
            {"the same name under another key is another value",
             {WriteInteger(cSubKey, "Top", 5)},
             ReadInteger(cKey, "Top", 9, 9)},
            {"the same name under the parent key is another value",
             {WriteInteger(cKey, "Top", 5)},
             ReadInteger(cSubKey, "Top", 9, 9)},
            {"a value named with a slash is no key",
             {WriteInteger(cKey, "a/b", 1)},
             ReadInteger(cKey + "\\a", "b", 9, 9)},
            {"a value named with a backslash is no key",
             {WriteInteger(cKey, "a\\b", 1)},
             ReadInteger(cKey + "\\a", "b", 9, 9)},
            {"a value named with a slash round-trips",
             {WriteInteger(cKey, "a/b", 1)},
             ReadInteger(cKey, "a/b", 9, 1)},
            {"a value named with a backslash round-trips",
             {WriteInteger(cKey, "a\\b", 2)},
             ReadInteger(cKey, "a\\b", 9, 2)},
            {"a slash and a backslash name different values",
             {WriteInteger(cKey, "a/b", 1), WriteInteger(cKey, "a\\b", 2)},
             ReadInteger(cKey, "a/b", 9, 1)},
            {"a key and a value of the same name are apart",
             {WriteInteger(cKey + "\\Top", "Width", 5), WriteInteger(cKey, "Top", 6)},
             ReadInteger(cKey + "\\Top", "Width", 0, 5)},
            {"the empty name is a value of its own key",
             {WriteInteger(cSubKey, "", 2)},
             ReadInteger(cSubKey, "", 9, 2)},
            {"the empty name is no value of the parent key",
             {WriteInteger(cSubKey, "", 2)},
             Exists(cKey, "Sub", false)},
            {"the empty name leaves the parent's value of the key's name",
             {WriteInteger(cKey, "Sub", 1), WriteInteger(cSubKey, "", 2)},
             ReadInteger(cKey, "Sub", 9, 1)},

            // Deleting.
            {"a deleted value reads as the default",
             {WriteInteger(cKey, "Top", 5), Delete(cKey, "Top")},
             ReadInteger(cKey, "Top", 9, 9)},
            {"a deleted value no longer exists",
             {WriteString(cKey, "Folder", "x"), Delete(cKey, "Folder")},
             Exists(cKey, "Folder", false)},
            {"deleting one value keeps its neighbour",
             {WriteInteger(cKey, "Top", 5), WriteInteger(cKey, "Left", 6), Delete(cKey, "Top")},
             ReadInteger(cKey, "Left", 0, 6)},
            {"deleting from a key that does not exist changes nothing",
             {WriteInteger(cKey, "Top", 5), Delete(cMissingKey, "Top")},
             ReadInteger(cKey, "Top", 0, 5)},
            {"deleting from a key that does not exist creates no value",
             {Delete(cMissingKey, "Top")},
             Exists(cMissingKey, "Top", false)},
            {"deleting a value keeps the key of the same name",
             {WriteInteger(cKey + "\\Top", "Width", 5), WriteInteger(cKey, "Top", 6), Delete(cKey, "Top")},
             ReadInteger(cKey + "\\Top", "Width", 0, 5)},
            {"deleting a value with a key of the same name deletes the value",
             {WriteInteger(cKey + "\\Top", "Width", 5), WriteInteger(cKey, "Top", 6), Delete(cKey, "Top")},
             Exists(cKey, "Top", false)},
            {"deleting a name that is only a key keeps the key",
             {WriteInteger(cKey + "\\Top", "Width", 5), Delete(cKey, "Top")},
             ReadInteger(cKey + "\\Top", "Width", 0, 5)},
            {"deleting a value named with a slash keeps the value of the key path",
             {WriteInteger(cKey + "\\a", "b", 5), WriteInteger(cKey, "a/b", 6), Delete(cKey, "a/b")},
             ReadInteger(cKey + "\\a", "b", 0, 5)},
            {"deleting in a sub key keeps the parent's value",
             {WriteInteger(cKey, "Top", 5), WriteInteger(cSubKey, "Top", 6), Delete(cSubKey, "Top")},
             ReadInteger(cKey, "Top", 0, 5)},
        };
    }

    // Makes the case's changes through the helpers, then reads and checks.
    static void Run(const TRegistryCase& ACase) {
        SCOPED_TRACE(ACase.Title);
        for (const TRegChange& change : ACase.Changes) {
            switch (change.Kind) {
            case TRegChangeKind::WriteBool:
                RegWriteBool(HKEY_CURRENT_USER, change.Key, change.Name, change.Number != 0);
                break;
            case TRegChangeKind::WriteInteger:
                RegWriteInteger(HKEY_CURRENT_USER, change.Key, change.Name, change.Number);
                break;
            case TRegChangeKind::WriteString:
                RegWriteString(HKEY_CURRENT_USER, change.Key, change.Name, change.Text);
                break;
            case TRegChangeKind::Delete:
                RegDeleteValue(HKEY_CURRENT_USER, change.Key, change.Name);
                break;
            }
        }
        const TRegRead& read = ACase.Read;
        switch (read.Kind) {
        case TRegReadKind::Bool:
            EXPECT_EQ(RegReadBool(HKEY_CURRENT_USER, read.Key, read.Name, read.DefaultNumber != 0),
                      read.ExpectedNumber != 0);
            break;
        case TRegReadKind::Integer:
            EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, read.Key, read.Name, read.DefaultNumber),
                      read.ExpectedNumber);
            break;
        case TRegReadKind::String:
            EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, read.Key, read.Name, read.DefaultText),
                      read.ExpectedText);
            break;
        case TRegReadKind::Exists:
            EXPECT_EQ(RegValueExists(HKEY_CURRENT_USER, read.Key, read.Name), read.ExpectedNumber != 0);
            break;
        }
    }
};

} // namespace vardell
