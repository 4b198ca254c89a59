#pragma once
// The remote application configuration: GET "getconfig" below the private API, without a bearer.

#include "rest/AppConfigServiceIntf.h"
#include "rest/HttpIntf.h"

#include <memory>

namespace vardell {

class TAppConfigService : public IAppConfigService {
public:
    explicit TAppConfigService(std::shared_ptr<IHttp> AHttp);

    // The answer's four members replace the four values; one the answer lacks leaves its value
    // empty.
    void ReadRemoteAppConfig(IAppConfig& AAppConfig) override;

private:
    std::shared_ptr<IHttp> FHttp;
};

} // namespace vardell
