#pragma once
// The settings a glass catalogue carries: how a panel's glass block (the rectangle it is cut
// from) is sized and rounded for pricing, and which glass pricing options apply.

#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>

namespace vardell {

class IGlassBlockSettings {
public:
    virtual ~IGlassBlockSettings() = default;

    // The rounding of imperial block sizes. The stored ordinal is kept as read, so it may lie
    // outside the enumeration; check it with IsValidValue before relying on it.
    virtual TImperialRoundingType GetImperialRoundingType() const = 0;
    // The held measurements themselves; callers change them in place.
    virtual TZRValue& GetMinLength() = 0;
    // An area.
    virtual TZRValue& GetMinSquareSize() = 0;
    virtual TZRValue& GetMinWidth() = 0;
    // The decimal places block sizes are rounded to.
    virtual int GetRoundToDP() const = 0;
    virtual bool GetUseBlockSizeForEdgeFinishes() const = 0;
    virtual void SetImperialRoundingType(TImperialRoundingType AValue) = 0;
    virtual void SetRoundToDP(int AValue) = 0;
    virtual void SetUseBlockSizeForEdgeFinishes(bool AValue) = 0;
};

class IGlassPriceSettings {
public:
    virtual ~IGlassPriceSettings() = default;

    // A complex panel has no square corner.
    virtual bool GetAddComplexCharge() const = 0;
    // A simple panel has at least one square corner and one out of square.
    virtual bool GetAddSimpleCharge() const = 0;
    // The held measurements themselves; callers change them in place.
    virtual TZRValue& GetLargeHoleDiameter() = 0;
    virtual TZRValue& GetLargeNotchWidth() = 0;
    // Panels with a radius corner are priced specially: no quote price is generated for them.
    virtual bool GetSpecialPricingRadius() const = 0;
    virtual void SetAddComplexCharge(bool AValue) = 0;
    virtual void SetAddSimpleCharge(bool AValue) = 0;
    virtual void SetSpecialPricingRadius(bool AValue) = 0;
};

class IGlassCatalogueSettings {
public:
    virtual ~IGlassCatalogueSettings() = default;

    // The held groups themselves.
    virtual std::shared_ptr<IGlassBlockSettings> GetGlassBlockSettings() const = 0;
    virtual std::shared_ptr<IGlassPriceSettings> GetGlassPriceSettings() const = 0;
};

} // namespace vardell
