#pragma once
// The engine that chooses a design's hardware from its part series. For now it only knows the
// design it works for and the design's shower defaults; it places no hardware yet.

#include "models/ShowerDefaultsIntf.h"

#include <memory>

namespace vardell {

class TShower;

class TAutoHardware {
public:
    TAutoHardware(TShower* AShower, std::shared_ptr<IShowerDefaults> AShowerDefaults) noexcept;
    TAutoHardware(const TAutoHardware&) = delete;
    TAutoHardware& operator=(const TAutoHardware&) = delete;

    TShower* Shower() const noexcept { return FShower; }
    const std::shared_ptr<IShowerDefaults>& ShowerDefaults() const noexcept { return FShowerDefaults; }

private:
    TShower* FShower;
    std::shared_ptr<IShowerDefaults> FShowerDefaults;
};

} // namespace vardell
