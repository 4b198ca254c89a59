#pragma once
// The program's start-up sequence and its shutdown.

#include <memory>

namespace vardell {

class IAppConfig;
class IAppConfigService;
class IAuthenticationService;
class IDataCache;

class TAppInitialise {
public:
    TAppInitialise(std::shared_ptr<IAppConfig> AAppConfig, std::shared_ptr<IDataCache> ADataCache,
                   std::shared_ptr<IAppConfigService> AAppConfigService,
                   std::shared_ptr<IAuthenticationService> AAuthService);

private:
    std::shared_ptr<IAppConfig> FAppConfig;
    std::shared_ptr<IAuthenticationService> FAuthService;
    std::shared_ptr<IAppConfigService> FAppConfigService;
    std::shared_ptr<IDataCache> FDataCache;
};

} // namespace vardell
