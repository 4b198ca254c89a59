#pragma once
// The user configuration: GET "getuserconfig" below the private API, with the session's bearer.

#include "configuration/AppConfigIntf.h"
#include "rest/AuthenticationServiceIntf.h"
#include "rest/HttpIntf.h"
#include "rest/UserConfigServiceIntf.h"

#include <memory>

namespace vardell {

class TUserConfigService : public IUserConfigService {
public:
    TUserConfigService(std::shared_ptr<IAuthenticationService> AAuthService, std::shared_ptr<IHttp> AHttp,
                       std::shared_ptr<IAppConfig> AAppConfig, std::shared_ptr<IUserConfig> AUserConfig);

    std::shared_ptr<IUserConfig> Get() override;

private:
    std::shared_ptr<IAuthenticationService> FAuthService;
    std::shared_ptr<IHttp> FHttp;
    std::shared_ptr<IAppConfig> FAppConfig;
    std::shared_ptr<IUserConfig> FUserConfig;
};

} // namespace vardell
