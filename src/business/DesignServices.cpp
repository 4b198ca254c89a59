#include "business/DesignServices.h"

#include "core/Logging.h"

#include <utility>

namespace vardell {

namespace {

TDesignServices& Services() {
    static TDesignServices services;
    return services;
}

} // namespace

void SetDesignServices(TDesignServices AServices) {
    Services() = std::move(AServices);
}

IDesignCatalogue* DesignCatalogue() {
    return Services().Catalogue.get();
}

IDesignPrices* DesignPrices() {
    return Services().Prices.get();
}

void DesignWarning(const std::string& AMessage) {
    if (const auto& notifier = Services().Notifier) {
        notifier->Warning(AMessage);
        return;
    }
    Log().Warning(AMessage);
}

} // namespace vardell
