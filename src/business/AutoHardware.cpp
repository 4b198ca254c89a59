#include "business/AutoHardware.h"

#include <utility>

namespace vardell {

TAutoHardware::TAutoHardware(TShower* AShower, std::shared_ptr<IShowerDefaults> AShowerDefaults) noexcept
    : FShower(AShower)
    , FShowerDefaults(std::move(AShowerDefaults)) {}

} // namespace vardell
