#pragma once
// The proxy settings kept under the key "ProxySettings" below the configuration's settings root.

#include "rest/ProxySettingsIntf.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

class IAppConfig;
class ISettingsStore;
class IStringCipher;

// Stored values: "Enabled", "AuthScheme", "AutoDetect", "Port", "Server", "SSL", "User" and
// "PasswordEnc", the password enciphered under the configuration's ProxyPasswordKey. A plain
// "Password" written by older versions is read once: when it stands alone it is enciphered into
// "PasswordEnc" (written before the plain value is deleted); beside a "PasswordEnc" it is
// deleted unread. A "PasswordEnc" that does not decipher is deleted with a warning in the log and
// the password left empty, so the proxy goes without credentials until they are entered again.
// Without a ProxyPasswordKey nothing is enciphered or deciphered: the password is not saved, a
// stored one is left unread, a plain one is used for the run and deleted, with a warning.
class TProxySettings : public IProxySettings {
public:
    TProxySettings(std::shared_ptr<IAppConfig> AAppConfig, std::shared_ptr<ISettingsStore> AStore,
                   std::shared_ptr<IStringCipher> ACipher);

    // The key of the values: the configuration's RegKeyBase followed by "\ProxySettings".
    std::string RegistryKey() const;

    TProxyAuthScheme GetAuthScheme() const override { return FAuthScheme; }
    bool GetAutoDetect() const override { return FAutoDetect; }
    bool GetEnabled() const override { return FEnabled; }
    std::string GetPassword() const override { return FPassword; }
    std::int32_t GetPort() const override { return FPort; }
    std::string GetServer() const override { return FServer; }
    TProxySSLType GetSSL() const override { return FSSL; }
    std::string GetUser() const override { return FUser; }

    void SetAuthScheme(TProxyAuthScheme AValue) override { FAuthScheme = AValue; }
    void SetAutoDetect(bool AValue) override { FAutoDetect = AValue; }
    void SetEnabled(bool AValue) override { FEnabled = AValue; }
    void SetPassword(const std::string& AValue) override { FPassword = AValue; }
    void SetPort(std::int32_t AValue) override { FPort = AValue; }
    void SetServer(const std::string& AValue) override { FServer = AValue; }
    void SetSSL(TProxySSLType AValue) override { FSSL = AValue; }
    void SetUser(const std::string& AValue) override { FUser = AValue; }

    void LoadFromReg() override;
    void SaveToReg() override;

private:
    std::shared_ptr<IAppConfig> FAppConfig;
    std::shared_ptr<ISettingsStore> FStore;
    std::shared_ptr<IStringCipher> FCipher;

    bool FEnabled = false;
    TProxyAuthScheme FAuthScheme = TProxyAuthScheme::pasNone;
    bool FAutoDetect = false;
    std::string FPassword;
    std::int32_t FPort = 80;
    std::string FServer;
    TProxySSLType FSSL = TProxySSLType::pstAutomatic;
    std::string FUser;
};

} // namespace vardell
