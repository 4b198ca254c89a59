#pragma once
// The account's quote defaults; a design holds its own copy.

#include "core/Currency.h"
#include "core/Types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

class IPriceMethodSettings {
public:
    virtual ~IPriceMethodSettings() = default;

    // The percent or amount of the method.
    virtual double GetPriceMethodValue() const = 0;
    // The pricing method, 1 to 6.
    virtual std::uint8_t GetPricingMethod() const = 0;
    // Items of this category are taxed.
    virtual bool GetTaxable() const = 0;
};

class ITaxSettings {
public:
    virtual ~ITaxSettings() = default;

    virtual std::string GetTaxName() const = 0;
    // Percent.
    virtual double GetTaxRate() const = 0;
    virtual TTaxType GetTaxType() const = 0;
};

class IExtraChargeSettings {
public:
    virtual ~IExtraChargeSettings() = default;

    virtual bool GetAddChargeFlatRate() const = 0;
    virtual bool GetAddChargePerPanel() const = 0;
    virtual bool GetAddPanelChargesToPanel() const = 0;
    virtual Currency GetExtraHourlyRate() const = 0;
    virtual Currency GetExtraPanelsRate() const = 0;
    virtual Currency GetFirstPanelRate() const = 0;
    virtual Currency GetFlatRate() const = 0;
    virtual Currency GetRemovalFee() const = 0;
    virtual Currency GetShippingFee() const = 0;
};

// Each getter returns the held part, which callers change in place.
class IQuoteDefaults {
public:
    virtual ~IQuoteDefaults() = default;

    virtual std::shared_ptr<IExtraChargeSettings> GetExtraChargeSettings() const = 0;
    virtual std::shared_ptr<IPriceMethodSettings> GetGlassPriceMethod() const = 0;
    virtual std::shared_ptr<IPriceMethodSettings> GetHardwarePriceMethod() const = 0;
    virtual std::shared_ptr<IPriceMethodSettings> GetLabourPriceMethod() const = 0;
    virtual std::shared_ptr<IPriceMethodSettings> GetShippingPriceMethod() const = 0;
    virtual std::shared_ptr<IPriceMethodSettings> GetShowerPriceMethod() const = 0;
    virtual std::shared_ptr<ITaxSettings> GetTaxSettings() const = 0;
};

} // namespace vardell
