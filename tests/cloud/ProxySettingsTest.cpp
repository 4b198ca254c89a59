// The proxy settings in the settings store: the values a new object has, the read rule of the
// store, the round trip, the enciphered password and the move away from the plain one.

#include "rest/ProxySettings.h"
#include "cloud/CapturedLog.h"
#include "cloud/TestStringCipher.h"
#include "configuration/AppConfig.h"

#include "core/Exceptions.h"
#include "core/MemorySettingsStore.h"
#include "core/Types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string cKey = "Software\\GlassCo\\ProxySettings";
const std::string cPassPhrase = "fifteen-letters";

// Records the store's writes and deletes, in order, as "write NAME" and "delete NAME".
class TRecordingStore : public TMemorySettingsStore {
public:
    std::vector<std::string> Changes;

    void WriteBool(const std::string& AKey, const std::string& AName, bool AValue) override {
        Changes.push_back("write " + AName);
        TMemorySettingsStore::WriteBool(AKey, AName, AValue);
    }
    void WriteInteger(const std::string& AKey, const std::string& AName, std::int32_t AValue) override {
        Changes.push_back("write " + AName);
        TMemorySettingsStore::WriteInteger(AKey, AName, AValue);
    }
    void WriteString(const std::string& AKey, const std::string& AName, const std::string& AValue) override {
        Changes.push_back("write " + AName);
        TMemorySettingsStore::WriteString(AKey, AName, AValue);
    }
    void DeleteValue(const std::string& AKey, const std::string& AName) override {
        Changes.push_back("delete " + AName);
        TMemorySettingsStore::DeleteValue(AKey, AName);
    }
};

// A cipher that cannot encipher (its source of randomness failed, say).
class TBrokenCipher : public TTestStringCipher {
public:
    std::string EncryptString(const std::string&, const std::string&) const override {
        throw EkwException("The cipher failed.");
    }
};

struct TSetUp {
    std::shared_ptr<TAppConfig> Config = [] {
        auto config = std::make_shared<TAppConfig>(TAppConfigValues{.NameSpace = "GlassCo"});
        config->SetProxyPasswordKey(cPassPhrase);
        return config;
    }();
    std::shared_ptr<TRecordingStore> Store = std::make_shared<TRecordingStore>();
    std::shared_ptr<TTestStringCipher> Cipher = std::make_shared<TTestStringCipher>();

    TProxySettings Make() const { return TProxySettings(Config, Store, Cipher); }
};

void ExpectInitialValues(const IProxySettings& ASettings) {
    EXPECT_FALSE(ASettings.GetEnabled());
    EXPECT_EQ(ASettings.GetAuthScheme(), TProxyAuthScheme::pasNone);
    EXPECT_EQ(ASettings.GetPort(), 80);
    EXPECT_EQ(ASettings.GetSSL(), TProxySSLType::pstAutomatic);
    EXPECT_FALSE(ASettings.GetAutoDetect());
    EXPECT_EQ(ASettings.GetServer(), "");
    EXPECT_EQ(ASettings.GetUser(), "");
    EXPECT_EQ(ASettings.GetPassword(), "");
}

} // namespace

TEST(MemorySettingsStore, AMissingValueGivesTheDefaultAndOneOfTheOtherKindGivesFalseZeroOrEmpty) {
    TMemorySettingsStore store;
    EXPECT_TRUE(store.ReadBool("A\\B", "Flag", true));
    EXPECT_EQ(store.ReadInteger("A\\B", "Number", 42), 42);
    EXPECT_EQ(store.ReadString("A\\B", "Text", "default"), "default");

    store.WriteString("A\\B", "Flag", "1");
    store.WriteString("A\\B", "Number", "8080");
    store.WriteInteger("A\\B", "Text", 7);
    EXPECT_FALSE(store.ReadBool("A\\B", "Flag", true));
    EXPECT_EQ(store.ReadInteger("A\\B", "Number", 42), 0);
    EXPECT_EQ(store.ReadString("A\\B", "Text", "default"), "");

    // A Boolean is the integer 0 or 1, and any other integer reads as true.
    store.WriteBool("A\\B", "Flag", true);
    EXPECT_EQ(store.ReadInteger("A\\B", "Flag", 5), 1);
    store.WriteInteger("A\\B", "Flag", -3);
    EXPECT_TRUE(store.ReadBool("A\\B", "Flag", false));
    store.WriteBool("A\\B", "Flag", false);
    EXPECT_FALSE(store.ReadBool("A\\B", "Flag", true));

    // A value belongs to its own key only.
    EXPECT_FALSE(store.ValueExists("A", "Flag"));
    EXPECT_FALSE(store.ValueExists("A\\B\\C", "Flag"));
    EXPECT_EQ(store.ReadInteger("A\\C", "Number", 9), 9);
}

TEST(MemorySettingsStore, DeletingRemovesOnlyTheNamedValueAndAMissingOneChangesNothing) {
    TMemorySettingsStore store;
    store.DeleteValue("No\\Such\\Key", "Value");
    EXPECT_FALSE(store.ValueExists("No\\Such\\Key", "Value"));
    store.WriteString("K", "One", "1");
    store.WriteInteger("K", "Two", 2);
    store.DeleteValue("K", "One");
    store.DeleteValue("K", "Three");
    EXPECT_FALSE(store.ValueExists("K", "One"));
    EXPECT_EQ(store.ReadString("K", "One", "gone"), "gone");
    EXPECT_TRUE(store.ValueExists("K", "Two"));
    EXPECT_EQ(store.ReadInteger("K", "Two", 0), 2);
}

TEST(ProxySettings, WithoutAnyStoredValueLoadingKeepsTheInitialValuesAndWritesNothing) {
    TSetUp setUp;
    TProxySettings settings = setUp.Make();
    ExpectInitialValues(settings);
    settings.LoadFromReg();
    ExpectInitialValues(settings);
    EXPECT_TRUE(setUp.Store->Changes.empty());
    EXPECT_EQ(setUp.Cipher->Decryptions, 0);
}

TEST(ProxySettings, TheValuesLiveUnderTheConfigurationsRootAsItIsWhenTheyAreRead) {
    TSetUp setUp;
    TProxySettings settings = setUp.Make();
    EXPECT_EQ(settings.RegistryKey(), cKey);
    settings.SetServer("proxy.glassco.example");
    settings.SaveToReg();
    EXPECT_EQ(setUp.Store->ReadString(cKey, "Server", ""), "proxy.glassco.example");

    setUp.Config->SetValues(TAppConfigValues{.NameSpace = "Other"});
    EXPECT_EQ(settings.RegistryKey(), "Software\\Other\\ProxySettings");
    settings.SaveToReg();
    EXPECT_EQ(setUp.Store->ReadString("Software\\Other\\ProxySettings", "Server", ""),
              "proxy.glassco.example");
}

TEST(ProxySettings, SavingWritesEveryValueInOrderWithThePasswordEncipheredOnly) {
    TSetUp setUp;
    TProxySettings settings = setUp.Make();
    settings.SetEnabled(true);
    settings.SetServer("proxy.glassco.example");
    settings.SetPort(3128);
    settings.SetUser("anna");
    settings.SetPassword("proxy-secret-1");
    settings.SetAuthScheme(TProxyAuthScheme::pasDigest);
    settings.SetSSL(TProxySSLType::pstTunnel);
    settings.SetAutoDetect(true);
    settings.SaveToReg();

    EXPECT_THAT(setUp.Store->Changes,
                ElementsAre("write Enabled", "write AuthScheme", "write AutoDetect", "write PasswordEnc",
                            "write Port", "write Server", "write SSL", "write User", "delete Password"));
    const TRecordingStore& store = *setUp.Store;
    EXPECT_TRUE(store.ReadBool(cKey, "Enabled", false));
    EXPECT_EQ(store.ReadInteger(cKey, "Enabled", 0), 1);
    EXPECT_EQ(store.ReadInteger(cKey, "AuthScheme", -1), 1);
    EXPECT_TRUE(store.ReadBool(cKey, "AutoDetect", false));
    EXPECT_EQ(store.ReadInteger(cKey, "Port", 0), 3128);
    EXPECT_EQ(store.ReadString(cKey, "Server", ""), "proxy.glassco.example");
    EXPECT_EQ(store.ReadInteger(cKey, "SSL", -1), 3);
    EXPECT_EQ(store.ReadString(cKey, "User", ""), "anna");
    EXPECT_FALSE(store.ValueExists(cKey, "Password"));
    const std::string enciphered = store.ReadString(cKey, "PasswordEnc", "");
    EXPECT_THAT(enciphered, Not(HasSubstr("proxy-secret-1")));
    EXPECT_EQ(setUp.Cipher->DecryptString(enciphered, cPassPhrase), "proxy-secret-1");

    // A new encipherment at every save.
    settings.SaveToReg();
    EXPECT_NE(store.ReadString(cKey, "PasswordEnc", ""), enciphered);
}

TEST(ProxySettings, SavingAndLoadingGiveBackEveryValueAndThePasswordEvenWhenEmpty) {
    const std::string passwords[] = {"", "s3cret", "pässwörd mit Leerzeichen", std::string(300, 'x')};
    for (const std::string& password : passwords) {
        SCOPED_TRACE(password);
        TSetUp setUp;
        TProxySettings saved = setUp.Make();
        saved.SetEnabled(true);
        saved.SetServer("10.1.2.3");
        saved.SetPort(8080);
        saved.SetUser("DOMAIN\\anna");
        saved.SetPassword(password);
        saved.SetAuthScheme(TProxyAuthScheme::pasNtlm);
        saved.SetSSL(TProxySSLType::pstNever);
        saved.SetAutoDetect(true);
        saved.SaveToReg();
        // Even the empty password leaves an enciphered text behind.
        EXPECT_NE(setUp.Store->ReadString(cKey, "PasswordEnc", ""), "");

        TProxySettings loaded = setUp.Make();
        loaded.SetPassword("before");
        loaded.LoadFromReg();
        EXPECT_TRUE(loaded.GetEnabled());
        EXPECT_EQ(loaded.GetServer(), "10.1.2.3");
        EXPECT_EQ(loaded.GetPort(), 8080);
        EXPECT_EQ(loaded.GetUser(), "DOMAIN\\anna");
        EXPECT_EQ(loaded.GetPassword(), password);
        EXPECT_EQ(loaded.GetAuthScheme(), TProxyAuthScheme::pasNtlm);
        EXPECT_EQ(loaded.GetSSL(), TProxySSLType::pstNever);
        EXPECT_TRUE(loaded.GetAutoDetect());
    }
}

TEST(ProxySettings, AMissingValueKeepsTheCurrentOneAndAValueOfTheWrongKindGivesFalseZeroOrEmpty) {
    TSetUp setUp;
    setUp.Store->WriteString(cKey, "Port", "8080");
    setUp.Store->WriteString(cKey, "Enabled", "yes");
    setUp.Store->WriteInteger(cKey, "Server", 5);
    setUp.Store->WriteString(cKey, "AuthScheme", "Basic");
    setUp.Store->Changes.clear();
    TProxySettings settings = setUp.Make();
    settings.SetEnabled(true);
    settings.SetServer("kept.example");
    settings.SetUser("kept-user");
    settings.SetSSL(TProxySSLType::pstAlways);
    settings.SetAuthScheme(TProxyAuthScheme::pasDigest);
    settings.LoadFromReg();
    EXPECT_EQ(settings.GetPort(), 0);
    EXPECT_FALSE(settings.GetEnabled());
    EXPECT_EQ(settings.GetServer(), "");
    EXPECT_EQ(settings.GetAuthScheme(), TProxyAuthScheme::pasBasic); // ordinal 0
    EXPECT_EQ(settings.GetUser(), "kept-user");
    EXPECT_EQ(settings.GetSSL(), TProxySSLType::pstAlways);
    EXPECT_TRUE(setUp.Store->Changes.empty());
}

TEST(ProxySettings, OrdinalsOutsideTheEnumerationsAreKeptAsReadAndSavedBackSo) {
    TSetUp setUp;
    setUp.Store->WriteInteger(cKey, "AuthScheme", 9);
    setUp.Store->WriteInteger(cKey, "SSL", 300);
    TProxySettings settings = setUp.Make();
    settings.LoadFromReg();
    EXPECT_EQ(Ord(settings.GetAuthScheme()), 9);
    EXPECT_EQ(Ord(settings.GetSSL()), 300);
    settings.SaveToReg();
    EXPECT_EQ(setUp.Store->ReadInteger(cKey, "AuthScheme", 0), 9);
    EXPECT_EQ(setUp.Store->ReadInteger(cKey, "SSL", 0), 300);
}

TEST(ProxySettings, APlainPasswordAloneIsEncipheredFirstAndThenDeleted) {
    TSetUp setUp;
    setUp.Store->WriteString(cKey, "Password", "legacy-secret");
    setUp.Store->WriteString(cKey, "User", "anna");
    setUp.Store->Changes.clear();
    TProxySettings settings = setUp.Make();
    settings.LoadFromReg();
    EXPECT_EQ(settings.GetPassword(), "legacy-secret");
    EXPECT_EQ(settings.GetUser(), "anna");
    EXPECT_THAT(setUp.Store->Changes, ElementsAre("write PasswordEnc", "delete Password"));
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "Password"));
    EXPECT_EQ(setUp.Cipher->DecryptString(setUp.Store->ReadString(cKey, "PasswordEnc", ""), cPassPhrase),
              "legacy-secret");

    // The next start reads the enciphered value, and the next save writes it anew.
    TProxySettings next = setUp.Make();
    next.LoadFromReg();
    EXPECT_EQ(next.GetPassword(), "legacy-secret");
    next.SaveToReg();
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "Password"));
    EXPECT_EQ(setUp.Cipher->DecryptString(setUp.Store->ReadString(cKey, "PasswordEnc", ""), cPassPhrase),
              "legacy-secret");
}

TEST(ProxySettings, APlainPasswordStaysWhenItCannotBeEnciphered) {
    TSetUp setUp;
    setUp.Store->WriteString(cKey, "Password", "legacy-secret");
    setUp.Store->Changes.clear();
    TProxySettings settings(setUp.Config, setUp.Store, std::make_shared<TBrokenCipher>());
    EXPECT_THROW(settings.LoadFromReg(), EkwException);
    EXPECT_EQ(setUp.Store->ReadString(cKey, "Password", ""), "legacy-secret");
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "PasswordEnc"));
    EXPECT_TRUE(setUp.Store->Changes.empty());
}

TEST(ProxySettings, BesideAnEncipheredPasswordThePlainOneIsDeletedUnread) {
    TSetUp setUp;
    setUp.Store->WriteString(cKey, "Password", "old-plain");
    setUp.Store->WriteString(cKey, "PasswordEnc", setUp.Cipher->EncryptString("newer-secret", cPassPhrase));
    setUp.Store->Changes.clear();
    TProxySettings settings = setUp.Make();
    settings.LoadFromReg();
    EXPECT_EQ(settings.GetPassword(), "newer-secret");
    EXPECT_THAT(setUp.Store->Changes, ElementsAre("delete Password"));
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "Password"));
}

TEST(ProxySettings, AnEncipheredPasswordThatDoesNotDecipherIsClearedWithAWarningThatHoldsNoSecret) {
    struct TCase {
        const char* Name;
        bool WithPlain;
    };
    for (const TCase c : {TCase{"alone", false}, TCase{"beside a plain password", true}}) {
        SCOPED_TRACE(c.Name);
        TSetUp setUp;
        TTestStringCipher other;
        // Written under another pass phrase.
        setUp.Store->WriteString(cKey, "PasswordEnc",
                                 other.EncryptString("stored-secret", "another-phrase!"));
        if (c.WithPlain)
            setUp.Store->WriteString(cKey, "Password", "plain-secret");
        setUp.Store->WriteString(cKey, "Server", "proxy.glassco.example");
        setUp.Store->WriteString(cKey, "User", "anna");
        TProxySettings settings = setUp.Make();
        settings.SetPassword("typed-before");
        {
            TCapturedLog log;
            settings.LoadFromReg();
            EXPECT_THAT(log.Text(), HasSubstr("proxy password could not be deciphered"));
            EXPECT_THAT(log.Text(), Not(HasSubstr("secret")));
            EXPECT_THAT(log.Text(), Not(HasSubstr(cPassPhrase)));
            EXPECT_THAT(log.Text(), Not(HasSubstr("another-phrase")));
        }
        EXPECT_EQ(settings.GetPassword(), "");
        EXPECT_EQ(settings.GetServer(), "proxy.glassco.example");
        EXPECT_EQ(settings.GetUser(), "anna");
        EXPECT_FALSE(setUp.Store->ValueExists(cKey, "PasswordEnc"));
        EXPECT_FALSE(setUp.Store->ValueExists(cKey, "Password"));

        // The next start finds nothing to decipher and says nothing.
        TCapturedLog log;
        TProxySettings next = setUp.Make();
        next.LoadFromReg();
        EXPECT_EQ(next.GetPassword(), "");
        EXPECT_THAT(log.Text(), Not(HasSubstr("deciphered")));
    }
}

TEST(ProxySettings, ADamagedEncipheredTextIsClearedLikeOneUnderAnotherPassPhrase) {
    TSetUp setUp;
    std::string enciphered = setUp.Cipher->EncryptString("stored-secret", cPassPhrase);
    enciphered[enciphered.size() / 2] = enciphered[enciphered.size() / 2] == '0' ? '1' : '0';
    setUp.Store->WriteString(cKey, "PasswordEnc", enciphered);
    TProxySettings settings = setUp.Make();
    settings.LoadFromReg();
    EXPECT_EQ(settings.GetPassword(), "");
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "PasswordEnc"));
}

TEST(ProxySettings, ThePasswordAndThePassPhraseNeverReachTheLog) {
    TSetUp setUp;
    TCapturedLog log;
    TProxySettings settings = setUp.Make();
    settings.SetUser("anna");
    settings.SetPassword("logged-never-4721");
    settings.SaveToReg();
    setUp.Store->WriteString(cKey, "Password", "legacy-never-4722");
    setUp.Store->DeleteValue(cKey, "PasswordEnc");
    TProxySettings loaded = setUp.Make();
    loaded.LoadFromReg();
    EXPECT_EQ(loaded.GetPassword(), "legacy-never-4722");
    EXPECT_THAT(log.Text(), Not(HasSubstr("never-472")));
    EXPECT_THAT(log.Text(), Not(HasSubstr(cPassPhrase)));
}

TEST(ProxySettings, TheSettingsNeedTheirServices) {
    TSetUp setUp;
    EXPECT_THROW(TProxySettings(nullptr, setUp.Store, setUp.Cipher), EkwDeveloperException);
    EXPECT_THROW(TProxySettings(setUp.Config, nullptr, setUp.Cipher), EkwDeveloperException);
    EXPECT_THROW(TProxySettings(setUp.Config, setUp.Store, nullptr), EkwDeveloperException);
}

} // namespace vardell

namespace vardell {

TEST(ProxySettings, WithoutAPassPhraseNoPasswordIsKeptAndAWarningSaysSo) {
    TSetUp setUp;
    setUp.Config->SetProxyPasswordKey("");
    TProxySettings settings = setUp.Make();
    settings.SetServer("proxy.glassco.example");
    settings.SetPassword("proxy-secret-1");
    {
        TCapturedLog log;
        settings.SaveToReg();
        EXPECT_THAT(log.Text(), HasSubstr("No ProxyPasswordKey is configured"));
        EXPECT_THAT(log.Text(), Not(HasSubstr("proxy-secret-1")));
    }
    EXPECT_EQ(setUp.Store->ReadString(cKey, "Server", ""), "proxy.glassco.example");
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "PasswordEnc"));
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "Password"));

    // A password enciphered by an installation with a phrase is left unread; a plain one is used
    // for the run and removed from the store.
    setUp.Store->WriteString(cKey, "PasswordEnc", setUp.Cipher->EncryptString("stored-secret", cPassPhrase));
    setUp.Store->WriteString(cKey, "Password", "plain-secret");
    TProxySettings next = setUp.Make();
    TCapturedLog log;
    next.LoadFromReg();
    EXPECT_EQ(next.GetPassword(), "plain-secret");
    EXPECT_FALSE(setUp.Store->ValueExists(cKey, "Password"));
    EXPECT_TRUE(setUp.Store->ValueExists(cKey, "PasswordEnc"));
    EXPECT_THAT(log.Text(), HasSubstr("No ProxyPasswordKey is configured"));
}

} // namespace vardell
