#pragma once
// The engine that chooses a design's hardware from its part series. For now it only knows the
// design it works for and the design's shower defaults; its entry points are the ones the
// recalculation and the part series call, and they place no hardware yet.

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

    // Places every part the design's series asks for. Places nothing yet: the automatic
    // hardware is not built.
    void ApplySeries(TShower& AShower);
    // Places the head support of a design without automatic hardware. Places nothing yet.
    void ApplyHeadSupport(TShower& AShower);
    // Removes the head support hardware of a design without automatic hardware. Removes
    // nothing yet, as nothing places it.
    void ClearHeadSupport(TShower& AShower);
    // Aligns the placed clamps with the hinges, after the panel lengths are known. Moves
    // nothing yet.
    void AutoPosition();

private:
    TShower* FShower;
    std::shared_ptr<IShowerDefaults> FShowerDefaults;
};

} // namespace vardell
