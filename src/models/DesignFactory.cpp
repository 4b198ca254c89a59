#include "models/DesignFactory.h"

#include "business/Shower.h"
#include "core/Json.h"
#include "core/Raise.h"
#include "models/CacheIntf.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ShowerDefaultsIntf.h"

#include <utility>

namespace vardell {

void TShowerFactory::Register(const std::string& AKey, TMaker AMaker) {
    if (!AMaker) {
        RaiseDeveloperError("No maker given for the design key \"" + AKey + "\".");
    }
    if (!FMakers.emplace(AKey, std::move(AMaker)).second) {
        RaiseDeveloperError("The design key \"" + AKey + "\" is already registered.");
    }
}

void TShowerFactory::Unregister(const std::string& AKey) {
    if (FMakers.erase(AKey) == 0) {
        RaiseDeveloperError("The design key \"" + AKey + "\" is not registered.");
    }
}

bool TShowerFactory::IsRegistered(const std::string& AKey) const {
    return FMakers.contains(AKey);
}

std::unique_ptr<TShower> TShowerFactory::GetInstance(const std::string& AKey) const {
    const auto found = FMakers.find(AKey);
    if (found == FMakers.end()) {
        RaiseDeveloperError("The design key \"" + AKey + "\" is not registered.");
    }
    return found->second();
}

TDesignFactory::TDesignFactory(std::shared_ptr<IDataCache> ADataCache, TContainer& AContainer)
    : FDataCache(std::move(ADataCache))
    , FContainer(&AContainer) {
    if (!FDataCache) {
        RaiseDeveloperError("The design factory needs a data cache.");
    }
    FFactory.Register(cShowerKey, [this] { return NewShower(); });
}

std::unique_ptr<TShower> TDesignFactory::GetShower() {
    return FFactory.GetInstance(cShowerKey);
}

std::unique_ptr<TShower> TDesignFactory::NewShower() {
    const std::shared_ptr<IMyAccount> account = FDataCache->GetMyAccount();
    if (!account) {
        RaiseDataCacheNotInitialised();
    }

    // The copies go through the JSON text, which carries the settings documents, so each
    // copy is read the way the account's own models were.
    const auto showerDefaults = FContainer->Resolve<IShowerDefaults>();
    TJsonSerialiser<IShowerDefaults>::DeserialiseObject(
        showerDefaults, TJsonSerialiser<IShowerDefaults>::SerialiseObject(account->GetShowerDefaults()),
        *FContainer);

    const auto quoteDefaults = FContainer->Resolve<IQuoteDefaults>();
    TJsonSerialiser<IQuoteDefaults>::DeserialiseObject(
        quoteDefaults, TJsonSerialiser<IQuoteDefaults>::SerialiseObject(account->GetQuoteDefaults()),
        *FContainer);

    return std::make_unique<TShower>(showerDefaults, quoteDefaults);
}

void RegisterDesignFactory(TContainer& AContainer) {
    TContainer* container = &AContainer;
    AContainer.Register<IDesignFactory>(std::function<std::shared_ptr<IDesignFactory>()>([container] {
                                            return std::make_shared<TDesignFactory>(
                                                container->Resolve<IDataCache>(), *container);
                                        }),
                                        TLifetime::Singleton);
}

} // namespace vardell
