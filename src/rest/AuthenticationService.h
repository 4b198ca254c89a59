#pragma once
// The login against the REST API, by password or by pre-authorisation token.

#include "configuration/AppConfigIntf.h"
#include "models/AuthenticateResultIntf.h"
#include "rest/AuthenticationServiceIntf.h"
#include "rest/HttpIntf.h"

#include <memory>
#include <string>

namespace vardell {

class TAuthenticationService : public IAuthenticationService {
public:
    TAuthenticationService(std::shared_ptr<IHttp> AHttp, std::shared_ptr<IAppConfig> AAppConfig);

    std::string GetAccessToken() override;
    std::string GetRedirectURL(const std::string& ATargetURL) override;
    void Authenticate(const std::string& AUserName, const std::string& APassword) override;
    void Authenticate(const std::string& APreAuthToken, bool AOpenTemplateAccount) override;
    void Authenticate(const std::string& AUserName, const char* APassword) = delete;
    void SetAccessToken(const std::string& AValue) override;
    TVerifiedUser VerifyCredentials(const std::string& AUserName, const std::string& APassword) override;
    TVerifiedUser VerifyCredentials(const std::string& AUserName, const char* APassword) = delete;

    // The answer of the last successful login (null before any).
    std::shared_ptr<const IAuthenticateResultModel> AuthResult() const { return FAuthResult; }

private:
    void SetHeaders(const std::string& AToken);
    // Reads the login answer now in the transport; the session changes only when it holds an
    // access token.
    void TakeLoginAnswer();
    void CheckLoggedIn() const;

    std::shared_ptr<IHttp> FHttp;
    std::shared_ptr<IAppConfig> FAppConfig;
    std::shared_ptr<IAuthenticateResultModel> FAuthResult;
    bool FLoggedIn = false;
};

} // namespace vardell
