#pragma once
// The settings a glass catalogue carries: how glass is priced.

#include <memory>

namespace vardell {

class IGlassPriceSettings {
public:
    virtual ~IGlassPriceSettings() = default;

    // Panels with a radius corner are priced specially.
    virtual bool GetSpecialPricingRadius() const = 0;
};

class IGlassCatalogueSettings {
public:
    virtual ~IGlassCatalogueSettings() = default;

    // The held price settings themselves.
    virtual std::shared_ptr<IGlassPriceSettings> GetGlassPriceSettings() const = 0;
};

} // namespace vardell
