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
    // The pricing method, 1 to 6 ("Manual" .. "Override", PricingMethodText).
    virtual std::uint8_t GetPricingMethod() const = 0;
    // Items of this category are taxed.
    virtual bool GetTaxable() const = 0;
    virtual void SetPriceMethodValue(double AValue) = 0;
    virtual void SetPricingMethod(std::uint8_t AValue) = 0;
    virtual void SetTaxable(bool AValue) = 0;
};

class ITaxSettings {
public:
    virtual ~ITaxSettings() = default;

    // The tax's name as printed on quotes.
    virtual std::string GetTaxName() const = 0;
    // Percent.
    virtual double GetTaxRate() const = 0;
    virtual TTaxType GetTaxType() const = 0;
    virtual void SetTaxName(const std::string& AValue) = 0;
    virtual void SetTaxRate(double AValue) = 0;
    virtual void SetTaxType(TTaxType AValue) = 0;
};

class IExtraChargeSettings {
public:
    virtual ~IExtraChargeSettings() = default;

    // Add a flat-rate labour charge.
    virtual bool GetAddChargeFlatRate() const = 0;
    // Add a labour charge per panel.
    virtual bool GetAddChargePerPanel() const = 0;
    // The per-panel labour goes into each panel's price rather than among the extra charges.
    virtual bool GetAddPanelChargesToPanel() const = 0;
    virtual Currency GetExtraHourlyRate() const = 0;
    virtual Currency GetExtraPanelsRate() const = 0;
    virtual Currency GetFirstPanelRate() const = 0;
    virtual Currency GetFlatRate() const = 0;
    virtual Currency GetRemovalFee() const = 0;
    virtual Currency GetShippingFee() const = 0;
    virtual void SetAddChargeFlatRate(bool AValue) = 0;
    virtual void SetAddChargePerPanel(bool AValue) = 0;
    virtual void SetAddPanelChargesToPanel(bool AValue) = 0;
    virtual void SetExtraHourlyRate(Currency AValue) = 0;
    virtual void SetExtraPanelsRate(Currency AValue) = 0;
    virtual void SetFirstPanelRate(Currency AValue) = 0;
    virtual void SetFlatRate(Currency AValue) = 0;
    virtual void SetRemovalFee(Currency AValue) = 0;
    virtual void SetShippingFee(Currency AValue) = 0;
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
    // The pricing of the quote total.
    virtual std::shared_ptr<IPriceMethodSettings> GetShowerPriceMethod() const = 0;
    virtual std::shared_ptr<ITaxSettings> GetTaxSettings() const = 0;
};

} // namespace vardell
