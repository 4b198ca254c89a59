#include "business/AutoHardware.h"

#include <utility>

namespace vardell {

TAutoHardware::TAutoHardware(TShower* AShower, std::shared_ptr<IShowerDefaults> AShowerDefaults) noexcept
    : FShower(AShower)
    , FShowerDefaults(std::move(AShowerDefaults)) {}

// The placement steps come with the automatic hardware; until then a design keeps exactly the
// parts it has.

void TAutoHardware::ApplySeries(TShower& /*AShower*/) {}

void TAutoHardware::ApplyHeadSupport(TShower& /*AShower*/) {}

void TAutoHardware::ClearHeadSupport(TShower& /*AShower*/) {}

void TAutoHardware::AutoPosition() {}

} // namespace vardell
