#pragma once
// What a design's part series needs of the design that owns it, and of the slider kit the
// user picks.

#include "models/ShowerDefaultsIntf.h"

#include <memory>
#include <optional>

namespace vardell {

class ISeriesShower {
public:
    virtual ~ISeriesShower() = default;

    // The design is a sliding design.
    virtual bool IsSlider() const = 0;
    // The design's own copy of the shower defaults.
    virtual std::shared_ptr<IShowerDefaults> GetShowerDefaults() const = 0;
    // Runs before the head support's type, part or selection changes.
    virtual void HeadSupportBeforeChanged() = 0;
};

// The catalogue part of a slider kit with the values of its kit properties that choose the
// design's hardware.
class ISeriesSliderKit {
public:
    virtual ~ISeriesSliderKit() = default;

    virtual int GetId() const = 0;
    virtual int GetWallClampDefaultQuantity() const = 0;
    virtual int GetFloorClampDefaultQuantity() const = 0;
    virtual std::optional<int> GetWallClampDefaultId() const = 0;
    virtual std::optional<int> GetFloorClampDefaultId() const = 0;
    virtual std::optional<int> GetDoorHandleId() const = 0;
    virtual std::optional<int> GetDoorSweepId() const = 0;
    virtual std::optional<int> GetChannelId() const = 0;
    virtual std::optional<int> GetDoorJambId() const = 0;
};

} // namespace vardell
