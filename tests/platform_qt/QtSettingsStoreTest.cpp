// The QSettings store: the registry helpers' table of cases run on it, the rules of its INI text,
// the form of keys and value names in the file, and the modes of its folder and file.

#include "platform_qt/QtSettingsStore.h"

#include "core/Registry.h"
#include "core/RegistryCases.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

using ::testing::UnorderedElementsAre;

// The store is called with this backslash form, while raw QSettings checks use cGroup, the same
// path with slashes. The two must name the same place, or the raw checks look at a group the store
// never wrote.
const std::string cKey = "Software\\Vardell\\Forms\\TfrmStore";
const QString cGroup = QStringLiteral("Software/Vardell/Forms/TfrmStore");

// Each test gets a settings folder of its own, and the store installed for the helpers; the
// folder the test executable chose comes back afterwards.
class TFreshSettings {
public:
    // Takes the file name before setPath changes it. The file sits at root/Vardell/Vardell.ini, so
    // going up two parents gives the root that setPath expects back later.
    TFreshSettings()
        : FSavedRoot(std::filesystem::path(TQtSettingsStore::FileName()).parent_path().parent_path()) {
        // QSettings applies a new path only to objects made after the call, so the path is set
        // before the store is made and installed.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FFolder.path());
        SetSettingsStore(std::make_shared<TQtSettingsStore>());
    }
    // The store is uninstalled and the path put back in the body, before FFolder is destroyed and
    // removes the temporary folder, so neither still points at a deleted place.
    ~TFreshSettings() {
        SetSettingsStore(nullptr);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(FSavedRoot.string()));
    }
    // The object stands for process-wide state that must be put back exactly once, so it cannot be
    // copied.
    TFreshSettings(const TFreshSettings&) = delete;
    TFreshSettings& operator=(const TFreshSettings&) = delete;

    std::filesystem::path Root() const { return FFolder.path().toStdString(); }

private:
    std::filesystem::path FSavedRoot;
    QTemporaryDir FFolder;
};

// QSettings over the same file, to put values in and look at it as the store leaves it.
std::unique_ptr<QSettings> Raw() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Vardell", "Vardell");
}

// Syncs so that the value is in the file on return, which lets a caller change the file's mode
// straight afterwards. A failed ASSERT leaves this helper only; the calling test runs on.
void PutRaw(const QString& AKey, const QVariant& AValue) {
    auto raw = Raw();
    raw->setValue(AKey, AValue);
    raw->sync();
    ASSERT_EQ(raw->status(), QSettings::NoError);
}

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type: a regular
// file's 0100600 becomes 0600. When stat fails, the result has bits outside the 07777 mask, so it
// equals no real mode and the caller's comparison fails.
unsigned ModeOf(const std::filesystem::path& APath) {
    struct stat status {};
    if (::stat(APath.c_str(), &status) != 0)
        return 0xFFFFFFFFU;
    return status.st_mode & 07777U;
}

// The cases never name FSettings; building it for each one is what installs the store and gives
// the case an empty folder.
class RegistryQtSettingsStore : public ::testing::TestWithParam<TRegistryCase> {
protected:
    TFreshSettings FSettings;
};

TEST_P(RegistryQtSettingsStore, Case) {
    TRegistryCases::Run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryQtSettingsStore, ::testing::ValuesIn(TRegistryCases::All()));

// Tests on this fixture call FStore directly, and use FSettings for the folder beneath it.
class QtSettingsStore : public ::testing::Test {
protected:
    TQtSettingsStore FStore;
    TFreshSettings FSettings;
};

// A text as it stands in the file, with what ReadInteger and ReadBool must make of it.
struct TTextCase {
    const char* Text;
    std::int32_t Integer;
    bool Boolean;
};

TEST_F(QtSettingsStore, ReadsAnIntegerOnlyWhenTheWholeTextIsOne) {
    constexpr std::int32_t cMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t cMax = std::numeric_limits<std::int32_t>::max();
    // The Boolean follows the integer's text, not the 32-bit result: "000" is zero and so false,
    // "007" is 7 and so true, and 2147483648, one above cMax, gives 0 yet true. Text that is not
    // wholly an integer, even "true" or " 42", gives 0 and false.
    const std::vector<TTextCase> cases = {
        {"42", 42, true},
        {"-7", -7, true},
        {"0", 0, false},
        {"-0", 0, false},
        {"000", 0, false},
        {"007", 7, true},
        {"2147483647", cMax, true},
        {"-2147483648", cMin, true},
        // An integer beyond 32 bits reads as 0, but is still an integer other than 0.
        {"2147483648", 0, true},
        {"-99999999999999999999", 0, true},
        {" 42", 0, false},
        {"42 ", 0, false},
        {"+5", 0, false},
        {"-", 0, false},
        {"", 0, false},
        {"4.5", 0, false},
        {"1e3", 0, false},
        {"0x10", 0, false},
        {"42abc", 0, false},
        {"true", 0, false},
        {"\xD9\xA4\xD9\xA2", 0, false}, // Arabic-Indic digits
    };
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        PutRaw(cGroup + "/Value", QString::fromUtf8(c.Text));
        // No case expects 17, so a store that fell back to the default for a malformed text would
        // fail here. The default is for a missing value only.
        EXPECT_EQ(FStore.ReadInteger(cKey, "Value", 17), c.Integer);
        // The default is the opposite of the expected answer, so the check cannot pass by
        // returning the default.
        EXPECT_EQ(FStore.ReadBool(cKey, "Value", !c.Boolean), c.Boolean);
        EXPECT_EQ(FStore.ReadString(cKey, "Value", "default"), c.Text);
        EXPECT_TRUE(FStore.ValueExists(cKey, "Value"));
    }
}

// A value of the wrong kind counts as present: the reads give "", 0 and false instead of the
// defaults passed in. The bytes "12" must not be taken for the integer 12 either.
TEST_F(QtSettingsStore, ReadsValuesThatAreNoTextAsTheWrongKind) {
    const std::vector<std::pair<const char*, QVariant>> cases = {
        {"a list", QVariant(QStringList{"a", "b"})},
        {"bytes", QVariant(QByteArray("12"))},
    };
    for (const auto& [title, value] : cases) {
        SCOPED_TRACE(title);
        PutRaw(cGroup + "/Value", value);
        EXPECT_TRUE(FStore.ValueExists(cKey, "Value"));
        EXPECT_EQ(FStore.ReadString(cKey, "Value", "default"), "");
        EXPECT_EQ(FStore.ReadInteger(cKey, "Value", 17), 0);
        EXPECT_FALSE(FStore.ReadBool(cKey, "Value", true));
    }
}

TEST_F(QtSettingsStore, WritesIntegersAndBooleansAsTheirText) {
    FStore.WriteBool(cKey, "On", true);
    FStore.WriteBool(cKey, "Off", false);
    FStore.WriteInteger(cKey, "Left", -1280);
    FStore.WriteString(cKey, "Count", "12");

    auto raw = Raw();
    // Booleans must be stored as 1 and 0: the word "true" would read back as false, being no
    // integer.
    EXPECT_EQ(raw->value(cGroup + "/On"), QVariant(QStringLiteral("1")));
    EXPECT_EQ(raw->value(cGroup + "/Off"), QVariant(QStringLiteral("0")));
    EXPECT_EQ(raw->value(cGroup + "/Left"), QVariant(QStringLiteral("-1280")));
    // The file holds text, so each kind reads as the other.
    EXPECT_EQ(FStore.ReadString(cKey, "On", ""), "1");
    EXPECT_EQ(FStore.ReadString(cKey, "Left", ""), "-1280");
    EXPECT_EQ(FStore.ReadInteger(cKey, "Count", 0), 12);
    EXPECT_TRUE(FStore.ReadBool(cKey, "Count", false));
}

TEST_F(QtSettingsStore, TurnsTheBackslashesOfAKeyPathIntoGroups) {
    FStore.WriteInteger("Software\\Vardell\\Forms", "Top", 12);

    auto raw = Raw();
    EXPECT_EQ(raw->value("Software/Vardell/Forms/Top"), QVariant(QStringLiteral("12")));
    // Seen from the parent group, the path must have become a nested group Forms, with no key left
    // at this level that still holds a backslash.
    raw->beginGroup("Software/Vardell");
    EXPECT_EQ(raw->childGroups(), QStringList{"Forms"});
    EXPECT_TRUE(raw->childKeys().isEmpty());
    raw->endGroup();
    // A slash is as good as a backslash between the parts of a key path.
    EXPECT_EQ(FStore.ReadInteger("Software/Vardell/Forms", "Top", 0), 12);
}

TEST_F(QtSettingsStore, KeepsEachValueNameOneKeyInTheFile) {
    // Names such as "a%2Fb" are what percent-encoding would make of "a/b", so a store that encodes
    // slashes must treat the percent sign too, or the two would share a key. The empty name needs
    // a key of its own as well.
    const std::vector<std::pair<std::string, std::int32_t>> names = {{"a/b", 1},   {"a\\b", 2}, {"a%2Fb", 3},
                                                                     {"a%5Cb", 4}, {"100%", 5}, {"/", 6},
                                                                     {"\\", 7},    {"", 8},     {"%", 9}};
    // All names are written before any is read, so two names sharing a key would show as the later
    // number in place of the earlier.
    for (const auto& [name, value] : names)
        FStore.WriteInteger(cKey, name, value);

    auto raw = Raw();
    raw->beginGroup(cGroup);
    // A slash left as it is in "a/b" would make a group "a" holding a key "b", so there must be no
    // child groups and exactly one key for each name.
    EXPECT_TRUE(raw->childGroups().isEmpty()) << raw->childGroups().join(", ").toStdString();
    EXPECT_EQ(raw->childKeys().size(), static_cast<qsizetype>(names.size()));
    raw->endGroup();
    for (const auto& [name, value] : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        EXPECT_EQ(FStore.ReadInteger(cKey, name, 0), value);
    }

    // Deleting "a/b" must leave its nearest lookalikes, still 2 and 3.
    FStore.DeleteValue(cKey, "a/b");
    EXPECT_FALSE(FStore.ValueExists(cKey, "a/b"));
    EXPECT_EQ(FStore.ReadInteger(cKey, "a\\b", 0), 2);
    EXPECT_EQ(FStore.ReadInteger(cKey, "a%2Fb", 0), 3);
}

TEST_F(QtSettingsStore, DeletesAValueButNotTheKeyOfTheSameName) {
    // Sets up Top both as a key holding Width and a deeper key, and as a value 6 beside it.
    FStore.WriteInteger(cKey + "\\Top", "Width", 5);
    FStore.WriteString(cKey + "\\Top\\Deeper", "Folder", "/jobs");
    FStore.WriteInteger(cKey, "Top", 6);

    // QSettings::remove on a name also removes the group of that name, so the store cannot simply
    // pass the delete on: Width and Deeper/Folder have to survive.
    FStore.DeleteValue(cKey, "Top");

    auto raw = Raw();
    raw->beginGroup(cGroup);
    EXPECT_TRUE(raw->childKeys().isEmpty());
    EXPECT_EQ(raw->childGroups(), QStringList{"Top"});
    raw->endGroup();
    raw->beginGroup(cGroup + "/Top");
    EXPECT_THAT(raw->allKeys(),
                UnorderedElementsAre(QStringLiteral("Width"), QStringLiteral("Deeper/Folder")));
    raw->endGroup();
    EXPECT_EQ(FStore.ReadString(cKey + "\\Top\\Deeper", "Folder", ""), "/jobs");
}

TEST_F(QtSettingsStore, ReadsAndDeletesOfNothingCreateNoFile) {
    EXPECT_EQ(FStore.ReadInteger(cKey, "Top", 3), 3);
    EXPECT_FALSE(FStore.ValueExists(cKey, "Top"));
    // Deleting a missing value must not count as a write; even the Vardell folder stays absent.
    FStore.DeleteValue(cKey, "Top");
    EXPECT_FALSE(std::filesystem::exists(FSettings.Root() / "Vardell"));
}

TEST_F(QtSettingsStore, MakesItsFolderAndFilePrivateOnTheFirstWrite) {
    const std::filesystem::path folder = FSettings.Root() / "Vardell";
    // The folder must not exist yet, so that the modes checked below are those the store itself
    // gave.
    ASSERT_FALSE(std::filesystem::exists(folder));

    FStore.WriteString(cKey, "PasswordEnc", "enciphered");

    EXPECT_EQ(std::filesystem::path(TQtSettingsStore::FileName()), folder / "Vardell.ini");
    EXPECT_EQ(ModeOf(folder), 0700U);
    EXPECT_EQ(ModeOf(folder / "Vardell.ini"), 0600U);
}

TEST_F(QtSettingsStore, MakesItsFolderAndFilePrivateAgainAfterEveryWrite) {
    const std::filesystem::path folder = FSettings.Root() / "Vardell";
    const std::filesystem::path file = folder / "Vardell.ini";
    // The delete stands last because each round puts Spare back; only then is it gone when the
    // loop ends.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"a Boolean", [&] { FStore.WriteBool(cKey, "Enabled", true); }},
        {"an integer", [&] { FStore.WriteInteger(cKey, "Port", 8080); }},
        {"a string", [&] { FStore.WriteString(cKey, "User", "fitter"); }},
        {"a delete", [&] { FStore.DeleteValue(cKey, "Spare"); }},
    };
    for (const auto& [title, write] : writes) {
        SCOPED_TRACE(title);
        // Left readable to others by someone else, with a value for the delete to remove.
        PutRaw(cGroup + "/Spare", QStringLiteral("x"));
        // Loosened after PutRaw, which creates the folder and file in the first round. Every write
        // thus starts from 0755 and 0644 and has to tighten both itself.
        std::filesystem::permissions(folder, std::filesystem::perms(0755),
                                     std::filesystem::perm_options::replace);
        std::filesystem::permissions(file, std::filesystem::perms(0644),
                                     std::filesystem::perm_options::replace);

        write();

        EXPECT_EQ(ModeOf(folder), 0700U);
        EXPECT_EQ(ModeOf(file), 0600U);
    }
    EXPECT_FALSE(FStore.ValueExists(cKey, "Spare"));
    // Port was written in the second round, so this shows that the later writes and the delete
    // kept the other values.
    EXPECT_EQ(FStore.ReadInteger(cKey, "Port", 0), 8080);
}

} // namespace

} // namespace vardell
