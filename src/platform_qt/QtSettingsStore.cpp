/*
 * Keeps settings as text in a per-user INI file, with a fresh QSettings object for each operation.
 * Reads fetch the text and, for numbers and flags, parse it strictly; writes prepare the folder,
 * set the value and then commit. A missing value gives the caller's default, but a present value
 * of the wrong kind gives false, 0 or the empty text. Failures to write or to restrict access are
 * logged and not reported to the caller.
 */
#include "platform_qt/QtSettingsStore.h"

#include "core/Logging.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace vardell {

namespace {

constexpr const char* cOrganisation = "Vardell";
constexpr const char* cApplication = "Vardell";

class TSettings {
public:
    TSettings()
        : FSettings(QSettings::IniFormat, QSettings::UserScope, cOrganisation, cApplication) {}

    QSettings& operator*() { return FSettings; }
    QSettings* operator->() { return &FSettings; }

    // Makes the folder, readable by the user alone, before anything is written into it.
    void PrepareWrite() {
        // This must come before the first write, so that the settings file is created inside a
        // folder already closed to other users. An existing folder is no error and has its
        // permissions set again. If a step fails, the warning is logged and the write still goes
        // ahead.
        const std::filesystem::path folder = File().parent_path();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!error)
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        if (error)
            Log().Warning("The settings folder " + folder.string() +
                          " could not be made private: " + error.message());
    }

    // Writes the changes out and makes the file readable by the user alone.
    void Commit() {
        // QSettings otherwise delays its writing; syncing now makes status() cover this change and
        // puts the file on disk before its permissions are set.
        FSettings.sync();
        if (FSettings.status() != QSettings::NoError) {
            Log().Warning("The settings could not be written to " + File().string() + ".");
            return;
        }
        std::error_code error;
        // A file that does not exist leaves the error clear, so no warning follows.
        if (std::filesystem::exists(File(), error))
            std::filesystem::permissions(
                File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                std::filesystem::perm_options::replace, error);
        if (error)
            Log().Warning("The settings file " + File().string() +
                          " could not be made private: " + error.message());
    }

    std::filesystem::path File() const { return std::filesystem::path(FSettings.fileName().toStdString()); }

private:
    QSettings FSettings;
};

QString SettingsKeyOf(const std::string& AKey, const std::string& AName) {
    return QString::fromStdString(TQtSettingsStore::SettingsKey(AKey, AName));
}

// The text of the value, or nothing when there is no such value. A value QSettings does not
// read as text (a list "a, b", a typed "@Variant(...)") is of the wrong kind: the empty text.
std::optional<QString> ReadText(const std::string& AKey, const std::string& AName) {
    TSettings settings;
    const QString key = SettingsKeyOf(AKey, AName);
    if (!settings->contains(key))
        return std::nullopt;
    const QVariant value = settings->value(key);
    // The empty text is not an integer, so a value of the wrong kind reads as false or 0 and not
    // as the default.
    if (value.typeId() != QMetaType::QString)
        return QString();
    return value.toString();
}

// The integer that the whole text is: an optional "-" and one digit or more.
struct TParsedInteger {
    bool IsInteger = false;
    bool IsZero = false;
    std::optional<std::int32_t> Value; // when it fits in 32 bits
};

// Accepts "-5" and "007", and rejects "", "-", "+5" and " 5". "5000000000" is an integer and not
// zero but has no Value, since it exceeds 32 bits.
TParsedInteger ParseInteger(const QString& AText) {
    const std::string text = AText.toStdString();
    TParsedInteger result;
    const std::size_t digitsFrom = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (text.size() == digitsFrom)
        return result;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return result;
    }
    result.IsInteger = true;
    // Tested on the digits, so it also holds for numbers too long to convert; "-00" counts as
    // zero.
    result.IsZero = text.find_first_not_of('0', digitsFrom) == std::string::npos;
    std::int32_t value = 0;
    // On overflow from_chars reports an error instead of throwing, and Value stays empty.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size())
        result.Value = value;
    return result;
}

void WriteText(const std::string& AKey, const std::string& AName, const QString& AText) {
    TSettings settings;
    settings.PrepareWrite();
    settings->setValue(SettingsKeyOf(AKey, AName), AText);
    settings.Commit();
}

} // namespace

// Backslashes in the key become group separators, while separators in the name are escaped so that
// it stays a single entry: key "A\B" with name "c/d" gives "A/B/c%2Fd".
std::string TQtSettingsStore::SettingsKey(const std::string& AKey, const std::string& AName) {
    std::string key = AKey;
    for (char& c : key) {
        if (c == '\\')
            c = '/';
    }
    std::string name;
    if (AName.empty())
        name = "%";
    for (const char c : AName) {
        switch (c) {
        // Escaping "%" itself keeps names apart: "a/b" becomes "a%2Fb", whereas a name that is
        // literally "a%2Fb" becomes "a%252Fb".
        case '%':
            name += "%25";
            break;
        case '/':
            name += "%2F";
            break;
        case '\\':
            name += "%5C";
            break;
        default:
            name += c;
        }
    }
    return key.empty() ? name : key + "/" + name;
}

std::string TQtSettingsStore::FileName() {
    return TSettings().File().string();
}

bool TQtSettingsStore::ReadBool(const std::string& AKey, const std::string& AName, bool ADefault) const {
    const std::optional<QString> text = ReadText(AKey, AName);
    if (!text)
        return ADefault;
    const TParsedInteger number = ParseInteger(*text);
    // Any nonzero integer is true, even one beyond 32 bits; the text "true" is not an integer and
    // gives false.
    return number.IsInteger && !number.IsZero;
}

std::int32_t TQtSettingsStore::ReadInteger(const std::string& AKey, const std::string& AName,
                                           std::int32_t ADefault) const {
    const std::optional<QString> text = ReadText(AKey, AName);
    if (!text)
        return ADefault;
    // A stored text that is no integer or does not fit gives 0; ADefault serves only a missing
    // value.
    return ParseInteger(*text).Value.value_or(0);
}

std::string TQtSettingsStore::ReadString(const std::string& AKey, const std::string& AName,
                                         const std::string& ADefault) const {
    const std::optional<QString> text = ReadText(AKey, AName);
    return text ? text->toStdString() : ADefault;
}

void TQtSettingsStore::WriteBool(const std::string& AKey, const std::string& AName, bool AValue) {
    // Stored as digits, so ReadInteger can read a flag as 1 or 0.
    WriteText(AKey, AName, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TQtSettingsStore::WriteInteger(const std::string& AKey, const std::string& AName, std::int32_t AValue) {
    WriteText(AKey, AName, QString::number(AValue));
}

void TQtSettingsStore::WriteString(const std::string& AKey, const std::string& AName,
                                   const std::string& AValue) {
    WriteText(AKey, AName, QString::fromStdString(AValue));
}

void TQtSettingsStore::DeleteValue(const std::string& AKey, const std::string& AName) {
    TSettings settings;
    const QString key = SettingsKeyOf(AKey, AName);
    // With nothing to delete, neither the folder nor the file is touched.
    if (!settings->contains(key))
        return;
    // QSettings removes the keys below the name as well; those of a key of the same name stay.
    std::vector<std::pair<QString, QVariant>> below;
    settings->beginGroup(key);
    const QStringList keys = settings->allKeys();
    // allKeys gives names relative to the open group, at every depth, so the full key is put in
    // front for writing them back. The values are read while the group is open, since value(child)
    // is resolved inside it.
    for (const QString& child : keys)
        below.emplace_back(key + QLatin1Char('/') + child, settings->value(child));
    settings->endGroup();
    settings.PrepareWrite();
    // Removing "A/B" also drops "A/B/C", which the loop then restores from the copy; committing
    // after the loop writes out the final state.
    settings->remove(key);
    for (const auto& [child, value] : below)
        settings->setValue(child, value);
    settings.Commit();
}

bool TQtSettingsStore::ValueExists(const std::string& AKey, const std::string& AName) const {
    // Tests presence alone, so a value of the wrong kind exists too.
    return TSettings()->contains(SettingsKeyOf(AKey, AName));
}

} // namespace vardell
