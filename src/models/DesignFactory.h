#pragma once
// The program's design factory: every new shower starts from its own copies of the logged-in
// account's shower and quote defaults, taken when it is made, so that a design may change its
// copies without touching the account and later changes to the account reach no design that
// already exists.

#include "core/Container.h"
#include "models/DesignFactoryIntf.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vardell {

class IDataCache;
class TShower;

// Makers of showers by key. Registering a key twice, and unregistering or asking for a key
// that is not registered, raise EkwDeveloperException.
class TShowerFactory {
public:
    using TMaker = std::function<std::unique_ptr<TShower>()>;

    void Register(const std::string& AKey, TMaker AMaker);
    void Unregister(const std::string& AKey);
    bool IsRegistered(const std::string& AKey) const;
    std::size_t Count() const noexcept { return FMakers.size(); }
    // A new shower from the maker of AKey; the caller owns it.
    std::unique_ptr<TShower> GetInstance(const std::string& AKey) const;

private:
    std::map<std::string, TMaker> FMakers;
};

class TDesignFactory : public IDesignFactory {
public:
    // The key of the one maker, registered at construction.
    static constexpr const char* cShowerKey = "shower";

    // The account comes from ADataCache when a design is made; the fresh defaults objects come
    // from AContainer, which must outlive the factory and hold IShowerDefaults and
    // IQuoteDefaults.
    explicit TDesignFactory(std::shared_ptr<IDataCache> ADataCache,
                            TContainer& AContainer = GlobalContainer());

    // A new shower with copies of the account's defaults, read from their JSON text so that
    // they pass through the settings document form. Raises EkwDataCacheNotInitialised when the
    // data cache holds no account; an error while copying reaches the caller and no design is
    // made.
    std::unique_ptr<TShower> GetShower() override;

    // The keyed makers, for those who look at the registration.
    const TShowerFactory& Factory() const noexcept { return FFactory; }

private:
    std::unique_ptr<TShower> NewShower();

    std::shared_ptr<IDataCache> FDataCache;
    TContainer* FContainer;
    TShowerFactory FFactory;
};

// Registers the design factory as the singleton IDesignFactory of AContainer; it takes the
// data cache, the shower defaults and the quote defaults from AContainer.
void RegisterDesignFactory(TContainer& AContainer);

} // namespace vardell
