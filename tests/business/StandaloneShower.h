#pragma once
// A new shower with the default shower and quote defaults, outside any test fixture: for the
// benchmarks and the fuzz targets. The quote defaults come from a container of its own.

#include "business/Shower.h"
#include "core/Container.h"
#include "models/QuoteDefaults.h"
#include "models/ShowerDefaults.h"

#include <memory>

namespace vardell {

inline std::unique_ptr<TShower> NewStandaloneShower() {
    static TContainer* container = [] {
        auto* made = new TContainer();
        RegisterQuoteDefaults(*made);
        made->Build();
        return made;
    }();
    return std::make_unique<TShower>(std::make_shared<TShowerDefaults>(),
                                     container->Resolve<IQuoteDefaults>());
}

} // namespace vardell
