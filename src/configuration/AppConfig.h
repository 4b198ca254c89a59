#pragma once
// The configuration's values for one run and the holder of the logged-in user.

#include "configuration/AppConfigIntf.h"

#include <memory>
#include <string>
#include <utility>

namespace vardell {

// What the installation configures; an empty address means the built-in default of the build.
struct TAppConfigValues {
    std::string NameSpace{};
    std::string BaseAPIURL{};
    std::string DataAbstractURL{};
    int TenantId = 0;
    std::string AccessToken{};
    // Empty: the program's own version.
    std::string ProgramVersion{};
};

// The built-in defaults of this build, over https to the maker's servers (the hosts are the build
// settings VARDELL_API_SERVER_HOST and VARDELL_DATA_SERVER_HOST): the REST API's base address
// (scheme and host) and the remote data service's address, with the path "/bin".
std::string DefaultBaseAPIURL();
std::string DefaultDataAbstractURL();

class TAppConfig : public IAppConfig {
public:
    TAppConfig();
    explicit TAppConfig(TAppConfigValues AValues);

    void ReadAuthenticationParams(const std::string& AParam) override;
    void ReadLocalConfigFile() override;
    // The configuration file read by ReadLocalConfigFile; the executable's path with ".ini"
    // unless set otherwise.
    void SetIniFilename(const std::string& AValue) { FIniFilename = AValue; }

    // The values the configuration file and a command-line link give; the server's values and
    // the file name stay.
    void SetValues(TAppConfigValues AValues);
    void SetOpenTemplateAccount(bool AValue) noexcept { FOpenTemplateAccount = AValue; }

    std::string IniFilename() const override { return FIniFilename; }
    std::string ProgramVersion() const override { return FProgramVersion; }
    std::string APIURL() const override;
    std::string PrivateAPIURL() const override;
    std::string DataAbstractURL() const override;
    std::string NameSpace() const override { return FValues.NameSpace; }
    int TenantId() const override { return FValues.TenantId > 0 ? FValues.TenantId : 1; }
    std::string RegKeyBase() const override { return "Software\\" + FValues.NameSpace; }
    std::string AccessTokenParam() const override { return FValues.AccessToken; }
    bool OpenTemplateAccount() const override { return FOpenTemplateAccount; }

    std::string GetDownloadURL() const override { return FDownloadURL; }
    std::string GetName() const override { return FName; }
    std::string GetOnlineHelpURL() const override { return FOnlineHelpURL; }
    std::string GetAppURL() const override { return FAppURL; }
    void SetDownloadURL(const std::string& AValue) override { FDownloadURL = AValue; }
    void SetName(const std::string& AValue) override { FName = AValue; }
    void SetOnlineHelpURL(const std::string& AValue) override { FOnlineHelpURL = AValue; }
    void SetAppURL(const std::string& AValue) override { FAppURL = AValue; }

    std::string ForgotPasswordURL() const override;
    std::string ManageUsersURL() const override;
    std::string MyAccountURL() const override;

    // The cipher's pass phrases: ReadLocalConfigFile takes them from the file's keys
    // "LoginPasswordKey" and "ProxyPasswordKey" when these exist; they stay as they are when
    // SetValues gives new configured values.
    std::string LoginPasswordKey() const override { return FLoginPasswordKey; }
    std::string ProxyPasswordKey() const override { return FProxyPasswordKey; }
    void SetLoginPasswordKey(const std::string& AValue) { FLoginPasswordKey = AValue; }
    void SetProxyPasswordKey(const std::string& AValue) { FProxyPasswordKey = AValue; }

private:
    std::string BaseAPIURL() const;

    std::string FIniFilename;
    std::string FProgramVersion;
    TAppConfigValues FValues;
    bool FOpenTemplateAccount = false;
    std::string FDownloadURL;
    std::string FName;
    std::string FOnlineHelpURL;
    std::string FAppURL;
    std::string FLoginPasswordKey;
    std::string FProxyPasswordKey;
};

class TUserConfig : public IUserConfig {
public:
    explicit TUserConfig(std::shared_ptr<IUser> AUser) noexcept
        : FUser(std::move(AUser)) {}
    std::shared_ptr<IUser> GetUser() const override { return FUser; }

private:
    std::shared_ptr<IUser> FUser;
};

} // namespace vardell
