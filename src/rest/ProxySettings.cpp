/*
 * Moves the proxy settings between memory and the settings store. LoadFromReg fills the fields
 * from the store and SaveToReg writes them back, both under the key that RegistryKey builds. The
 * password takes its own path through the cipher, and the configured pass phrase decides whether
 * it can be kept. Loading can also change the store, because it converts or removes password
 * values as it goes.
 */
#include "rest/ProxySettings.h"

#include "configuration/AppConfigIntf.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "core/SettingsStoreIntf.h"
#include "core/StringCipherIntf.h"

#include <utility>

namespace vardell {

namespace {

constexpr const char* cEnabled = "Enabled";
constexpr const char* cAuthScheme = "AuthScheme";
constexpr const char* cAutoDetect = "AutoDetect";
// Read and deleted here but never written; the password is stored under cPasswordEnc instead.
constexpr const char* cPlainPassword = "Password";
constexpr const char* cPort = "Port";
constexpr const char* cServer = "Server";
constexpr const char* cSSL = "SSL";
constexpr const char* cUser = "User";
constexpr const char* cPasswordEnc = "PasswordEnc";

} // namespace

// The check looks at the members because the parameters are already moved from and empty by then.
// Passing it lets the other methods use all three without testing for null.
TProxySettings::TProxySettings(std::shared_ptr<IAppConfig> AAppConfig, std::shared_ptr<ISettingsStore> AStore,
                               std::shared_ptr<IStringCipher> ACipher)
    : FAppConfig(std::move(AAppConfig))
    , FStore(std::move(AStore))
    , FCipher(std::move(ACipher)) {
    if (!FAppConfig || !FStore || !FCipher)
        throw EkwDeveloperException(
            "The proxy settings need the configuration, a settings store and the cipher.");
}

// A base of "Software\Demo" gives "Software\Demo\ProxySettings". The base is asked for on each
// call, so it is not cached here.
std::string TProxySettings::RegistryKey() const {
    return FAppConfig->RegKeyBase() + "\\ProxySettings";
}

void TProxySettings::LoadFromReg() {
    const std::string key = RegistryKey();
    // The current field is passed as the fallback. With FPort at 80, a missing "Port" leaves 80,
    // while a stored 8080 replaces it.
    FEnabled = FStore->ReadBool(key, cEnabled, FEnabled);
    FAuthScheme = static_cast<TProxyAuthScheme>(FStore->ReadInteger(key, cAuthScheme, Ord(FAuthScheme)));
    FAutoDetect = FStore->ReadBool(key, cAutoDetect, FAutoDetect);
    // Presence is noted separately because the text alone cannot tell a missing value from a
    // stored one: the read falls back to FPassword.
    const bool hasPlainPassword = FStore->ValueExists(key, cPlainPassword);
    const std::string plainPassword = FStore->ReadString(key, cPlainPassword, FPassword);
    FPort = FStore->ReadInteger(key, cPort, FPort);
    FServer = FStore->ReadString(key, cServer, FServer);
    FSSL = static_cast<TProxySSLType>(FStore->ReadInteger(key, cSSL, Ord(FSSL)));
    FUser = FStore->ReadString(key, cUser, FUser);

    const std::string enciphered = FStore->ReadString(key, cPasswordEnc, {});
    if (FAppConfig->ProxyPasswordKey().empty()) {
        // Without a pass phrase nothing is deciphered or kept: a stored password stays where it
        // is for an installation that has its phrase, and a plain one is used once and removed.
        if (hasPlainPassword) {
            FPassword = plainPassword;
            FStore->DeleteValue(key, cPlainPassword);
        }
        if (!enciphered.empty() || hasPlainPassword)
            Log().Warning("No ProxyPasswordKey is configured: the proxy password is not kept.");
        return;
    }
    // A missing and an empty enciphered value are treated alike, so either one lets a plain
    // password be taken over below.
    if (!enciphered.empty()) {
        try {
            FPassword = FCipher->DecryptString(enciphered, FAppConfig->ProxyPasswordKey());
        } catch (const EkwException&) {
            // Removed, so that the next start does not stumble over it again.
            FPassword.clear();
            FStore->DeleteValue(key, cPasswordEnc);
            Log().Warning(
                "The stored proxy password could not be deciphered (the pass phrase may have changed) "
                "and has been removed; the proxy is used without credentials until the password is "
                "entered again.");
        }
        if (hasPlainPassword)
            FStore->DeleteValue(key, cPlainPassword);
    } else if (hasPlainPassword) {
        // The enciphered value is written before the plain one goes, so a failure in between
        // loses nothing.
        FPassword = plainPassword;
        FStore->WriteString(key, cPasswordEnc,
                            FCipher->EncryptString(FPassword, FAppConfig->ProxyPasswordKey()));
        FStore->DeleteValue(key, cPlainPassword);
    }
}

void TProxySettings::SaveToReg() {
    const std::string key = RegistryKey();
    FStore->WriteBool(key, cEnabled, FEnabled);
    FStore->WriteInteger(key, cAuthScheme, Ord(FAuthScheme));
    FStore->WriteBool(key, cAutoDetect, FAutoDetect);
    // One copy of the phrase serves both the test and the enciphering, so the two cannot disagree.
    const std::string phrase = FAppConfig->ProxyPasswordKey();
    if (!phrase.empty()) {
        FStore->WriteString(key, cPasswordEnc, FCipher->EncryptString(FPassword, phrase));
    } else {
        FStore->DeleteValue(key, cPasswordEnc);
        if (!FPassword.empty())
            Log().Warning("No ProxyPasswordKey is configured: the proxy password is not kept.");
    }
    FStore->WriteInteger(key, cPort, FPort);
    FStore->WriteString(key, cServer, FServer);
    // Written as its number, so a value outside the enumeration survives a load and save
    // unchanged.
    FStore->WriteInteger(key, cSSL, Ord(FSSL));
    FStore->WriteString(key, cUser, FUser);
    // No plain password stays beside the enciphered one.
    FStore->DeleteValue(key, cPlainPassword);
}

} // namespace vardell
