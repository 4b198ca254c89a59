#pragma once
// The quote defaults model: the tax, the price methods of the quote total and of glass,
// hardware, labour and shipping, and the extra charges. It travels as the settings document
// "TQuoteDefaults". Its seven parts come from the container that makes the model, so a
// fresh copy (and the model a document is first tried on) is made from the same container.

#include "core/Container.h"
#include "core/SettingsDocument.h"
#include "models/QuoteDefaultsIntf.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

class TTaxSettings : public ITaxSettings, public IXmlSerialisable {
public:
    std::string GetTaxName() const override { return FTaxName; }
    double GetTaxRate() const override { return FTaxRate; }
    // The type as stored; it may lie outside TTaxType when a document carried such a number.
    TTaxType GetTaxType() const override { return FTaxType; }
    void SetTaxName(const std::string& AValue) override { FTaxName = AValue; }
    void SetTaxRate(double AValue) override { FTaxRate = AValue; }
    void SetTaxType(TTaxType AValue) override { FTaxType = AValue; }

    // "TaxName", "TaxRate" and "TaxType", all required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::string FTaxName = "Tax";
    double FTaxRate = 0;
    TTaxType FTaxType = TTaxType::taxNone;
};

class TPriceMethodSettings : public IPriceMethodSettings, public IXmlSerialisable {
public:
    double GetPriceMethodValue() const override { return FPriceMethodValue; }
    std::uint8_t GetPricingMethod() const override { return FPricingMethod; }
    bool GetTaxable() const override { return FTaxable; }
    void SetPriceMethodValue(double AValue) override { FPriceMethodValue = AValue; }
    void SetPricingMethod(std::uint8_t AValue) override { FPricingMethod = AValue; }
    void SetTaxable(bool AValue) override { FTaxable = AValue; }

    // "PricingMethod", "PriceMethodValue" and "Taxable", all required. A pricing method that
    // does not fit in a byte is a conversion error.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::uint8_t FPricingMethod = 1; // "Manual"
    double FPriceMethodValue = 0;
    bool FTaxable = true;
};

class TExtraChargeSettings : public IExtraChargeSettings, public IXmlSerialisable {
public:
    bool GetAddChargeFlatRate() const override { return FAddChargeFlatRate; }
    bool GetAddChargePerPanel() const override { return FAddChargePerPanel; }
    bool GetAddPanelChargesToPanel() const override { return FAddPanelChargesToPanel; }
    Currency GetExtraHourlyRate() const override { return FExtraHourlyRate; }
    Currency GetExtraPanelsRate() const override { return FExtraPanelsRate; }
    Currency GetFirstPanelRate() const override { return FFirstPanelRate; }
    Currency GetFlatRate() const override { return FFlatRate; }
    Currency GetRemovalFee() const override { return FRemovalFee; }
    Currency GetShippingFee() const override { return FShippingFee; }
    void SetAddChargeFlatRate(bool AValue) override { FAddChargeFlatRate = AValue; }
    void SetAddChargePerPanel(bool AValue) override { FAddChargePerPanel = AValue; }
    void SetAddPanelChargesToPanel(bool AValue) override { FAddPanelChargesToPanel = AValue; }
    void SetExtraHourlyRate(Currency AValue) override { FExtraHourlyRate = AValue; }
    void SetExtraPanelsRate(Currency AValue) override { FExtraPanelsRate = AValue; }
    void SetFirstPanelRate(Currency AValue) override { FFirstPanelRate = AValue; }
    void SetFlatRate(Currency AValue) override { FFlatRate = AValue; }
    void SetRemovalFee(Currency AValue) override { FRemovalFee = AValue; }
    void SetShippingFee(Currency AValue) override { FShippingFee = AValue; }

    // Every attribute is required except "ShippingFee", which keeps its value when absent.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FAddChargePerPanel = false;
    bool FAddPanelChargesToPanel = true;
    bool FAddChargeFlatRate = false;
    Currency FFirstPanelRate;
    Currency FExtraPanelsRate;
    Currency FExtraHourlyRate;
    Currency FFlatRate;
    Currency FRemovalFee;
    Currency FShippingFee;
};

class TQuoteDefaults : public IQuoteDefaults, public TSettingsDocument {
public:
    // Takes its parts from AContainer, which must be built, must hold the three part
    // registrations (RegisterQuoteDefaults) and must outlive the model. A part whose class
    // cannot write itself as XML raises EkwDeveloperException.
    explicit TQuoteDefaults(TContainer& AContainer = GlobalContainer());

    std::string ClassName() const override { return "TQuoteDefaults"; }

    std::shared_ptr<IExtraChargeSettings> GetExtraChargeSettings() const override {
        return FExtraChargeSettings;
    }
    std::shared_ptr<IPriceMethodSettings> GetGlassPriceMethod() const override { return FGlassPriceMethod; }
    std::shared_ptr<IPriceMethodSettings> GetHardwarePriceMethod() const override {
        return FHardwarePriceMethod;
    }
    std::shared_ptr<IPriceMethodSettings> GetLabourPriceMethod() const override { return FLabourPriceMethod; }
    std::shared_ptr<IPriceMethodSettings> GetShippingPriceMethod() const override {
        return FShippingPriceMethod;
    }
    std::shared_ptr<IPriceMethodSettings> GetShowerPriceMethod() const override { return FShowerPriceMethod; }
    std::shared_ptr<ITaxSettings> GetTaxSettings() const override { return FTaxSettings; }

    // Each part is read from its element; a missing element leaves that part unchanged.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::shared_ptr<TSettingsDocument> NewInstance() const override;

private:
    TContainer* FContainer;
    // Each part's XML side beside the name of its element, in the document's order, kept as the
    // part is resolved.
    struct TXmlPart {
        const char* Name = nullptr;
        IXmlSerialisable* Xml = nullptr;
    };
    std::array<TXmlPart, 7> FXmlParts{};
    const std::shared_ptr<IExtraChargeSettings> FExtraChargeSettings;
    const std::shared_ptr<IPriceMethodSettings> FGlassPriceMethod;
    const std::shared_ptr<IPriceMethodSettings> FHardwarePriceMethod;
    const std::shared_ptr<IPriceMethodSettings> FLabourPriceMethod;
    const std::shared_ptr<IPriceMethodSettings> FShippingPriceMethod;
    const std::shared_ptr<IPriceMethodSettings> FShowerPriceMethod;
    const std::shared_ptr<ITaxSettings> FTaxSettings;
};

// Registers the quote defaults and their three part classes, transient, under their
// interfaces; the model takes its parts from AContainer.
void RegisterQuoteDefaults(TContainer& AContainer);

} // namespace vardell
