#include "startup/AppInitialise.h"

#include <utility>

namespace vardell {

TAppInitialise::TAppInitialise(std::shared_ptr<IAppConfig> AAppConfig, std::shared_ptr<IDataCache> ADataCache,
                               std::shared_ptr<IAppConfigService> AAppConfigService,
                               std::shared_ptr<IAuthenticationService> AAuthService)
    : FAppConfig(std::move(AAppConfig))
    , FAuthService(std::move(AAuthService))
    , FAppConfigService(std::move(AAppConfigService))
    , FDataCache(std::move(ADataCache)) {}

} // namespace vardell
