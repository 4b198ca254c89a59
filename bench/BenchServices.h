#pragma once
// The program-wide services the benchmarks' tables and stores resolve, installed once for the
// whole benchmark program: the configuration (with the data service address a benchmark sets)
// and an empty session data cache.

#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "models/CacheIntf.h"

#include "core/TestDataCache.h"

#include <memory>
#include <string>

namespace vardell {

class TBenchAppConfig : public TAppConfig {
public:
    std::string Url;
    std::string DataAbstractURL() const override { return Url; }
};

// Installs the services on the first call; ADataServiceUrl, when not empty, becomes the
// configuration's data service address.
inline void InstallBenchServices(const std::string& ADataServiceUrl = {}) {
    static const std::shared_ptr<TBenchAppConfig> config = [] {
        auto made = std::make_shared<TBenchAppConfig>();
        auto cache = std::make_shared<TTestDataCache<>>();
        GlobalContainer().Register<IAppConfig>([made] { return made; }, TLifetime::Singleton);
        GlobalContainer().Register<IDataCache>([cache] { return std::static_pointer_cast<IDataCache>(cache); },
                                               TLifetime::Singleton);
        GlobalContainer().Build();
        return made;
    }();
    if (!ADataServiceUrl.empty())
        config->Url = ADataServiceUrl;
}

} // namespace vardell
