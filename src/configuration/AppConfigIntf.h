#pragma once
// The program's configuration for one run: the installation's settings from its configuration
// file, the values the server sends at start-up and what is derived from them (the REST base
// addresses, the registry root); and the holder of the logged-in user.

#include <memory>
#include <string>

namespace vardell {

class IUser;

class IAppConfig {
public:
    virtual ~IAppConfig() = default;

    // Reads a command-line link "namespace:accessToken=TOKEN&openTemplateAccount=FLAG" (the
    // scheme is the name space in lower case): its token replaces the configured one and its flag
    // sets OpenTemplateAccount. A link that does not match, or is malformed, never raises: what
    // was taken before the problem stays.
    virtual void ReadAuthenticationParams(const std::string& AParam) = 0;
    // Reads the configuration file, section "AppConfig". Raises ELocalConfigFileNotFound when the
    // file is missing.
    virtual void ReadLocalConfigFile() = 0;

    // The configuration file: the executable's path with ".ini".
    virtual std::string IniFilename() const = 0;
    // The version the client reports to the server ("ClientVersion"): the program's own four-part
    // version unless the configuration file names another.
    virtual std::string ProgramVersion() const = 0;
    // The REST base address (the configured one, else the built-in default) joined with "/api":
    // the authentication routes.
    virtual std::string APIURL() const = 0;
    // The REST base address joined with "/privateapi": every other route.
    virtual std::string PrivateAPIURL() const = 0;
    // The address of the remote data service: the configured one, else the built-in default.
    // Reading it has no side effect and cannot fail.
    virtual std::string DataAbstractURL() const = 0;
    // The installation's name space: the registry root and the scheme of command-line links.
    virtual std::string NameSpace() const = 0;
    // The tenant sent with every REST request: the configured one when above 0, else 1.
    virtual int TenantId() const = 0;
    // "Software\" and the name space: every settings path of the program lies below it.
    virtual std::string RegKeyBase() const = 0;
    // The access token to log in with, from the configuration file or a command-line link.
    virtual std::string AccessTokenParam() const = 0;
    virtual bool OpenTemplateAccount() const = 0;

    // The values the server sends at start-up; empty until then.
    virtual std::string GetDownloadURL() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetOnlineHelpURL() const = 0;
    virtual std::string GetAppURL() const = 0;
    virtual void SetDownloadURL(const std::string& AValue) = 0;
    virtual void SetName(const std::string& AValue) = 0;
    virtual void SetOnlineHelpURL(const std::string& AValue) = 0;
    virtual void SetAppURL(const std::string& AValue) = 0;

    // The web portal's pages, below the server's portal address.
    virtual std::string ForgotPasswordURL() const = 0;
    virtual std::string ManageUsersURL() const = 0;
    virtual std::string MyAccountURL() const = 0;

    // The pass phrases of the string cipher, supplied by the installation in the configuration
    // file (never built in, never logged): the remembered login password's and the proxy
    // password's.
    virtual std::string LoginPasswordKey() const = 0;
    virtual std::string ProxyPasswordKey() const = 0;
};

// The logged-in user for the run: one user object, filled in place after the login.
class IUserConfig {
public:
    virtual ~IUserConfig() = default;
    virtual std::shared_ptr<IUser> GetUser() const = 0;
};

} // namespace vardell
