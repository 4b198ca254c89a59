#include "models/QuoteDefaults.h"

#include "core/Raise.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace vardell {

namespace {

// The part resolved from the container, refused when it cannot be written as XML; its XML side
// goes to AXml.
template <class I, class TXmlPart>
std::shared_ptr<I> ResolvePart(TContainer& AContainer, const char* AName, TXmlPart& AXml) {
    std::shared_ptr<I> part = AContainer.Resolve<I>();
    auto* xml = dynamic_cast<IXmlSerialisable*>(part.get());
    if (xml == nullptr) {
        RaiseDeveloperError(std::string("The quote defaults part ") + AName + " cannot be written as XML");
    }
    AXml.Name = AName;
    AXml.Xml = xml;
    return part;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TTaxSettings

void TTaxSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    std::string name = ANode.AttributeText("TaxName");
    const double rate = ReadXmlFixedFloat(ANode, "TaxRate");
    const int type = ANode.AttributeAsInteger("TaxType");
    FTaxName = std::move(name);
    FTaxRate = rate;
    FTaxType = static_cast<TTaxType>(type);
}

void TTaxSettings::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("TaxName", FTaxName);
    WriteXmlFixedFloat(ANode, "TaxRate", FTaxRate);
    ANode.SetAttribute("TaxType", static_cast<int>(FTaxType));
}

// ---------------------------------------------------------------------------------------------
// TPriceMethodSettings

void TPriceMethodSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    const std::uint8_t method = ReadXmlByte(ANode, "PricingMethod");
    const double value = ReadXmlFixedFloat(ANode, "PriceMethodValue");
    const bool taxable = ANode.AttributeAsBoolean("Taxable");
    FPricingMethod = method;
    FPriceMethodValue = value;
    FTaxable = taxable;
}

void TPriceMethodSettings::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("PricingMethod", static_cast<int>(FPricingMethod));
    WriteXmlFixedFloat(ANode, "PriceMethodValue", FPriceMethodValue);
    ANode.SetAttribute("Taxable", FTaxable);
}

// ---------------------------------------------------------------------------------------------
// TExtraChargeSettings

void TExtraChargeSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    const bool perPanel = ANode.AttributeAsBoolean("AddChargePerPanel");
    const bool flatRate = ANode.AttributeAsBoolean("AddChargeFlatRate");
    const bool toPanel = ANode.AttributeAsBoolean("AddPanelChargesToPanel");
    const Currency firstPanel = ReadXmlMoney(ANode, "FirstPanelRate");
    const Currency extraPanels = ReadXmlMoney(ANode, "ExtraPanelsRate");
    const Currency hourly = ReadXmlMoney(ANode, "ExtraHourlyRate");
    const Currency flat = ReadXmlMoney(ANode, "FlatRate");
    const Currency removal = ReadXmlMoney(ANode, "RemovalFee");
    const Currency shipping =
        ANode.HasAttribute("ShippingFee") ? ReadXmlMoney(ANode, "ShippingFee") : FShippingFee;
    FAddChargePerPanel = perPanel;
    FAddChargeFlatRate = flatRate;
    FAddPanelChargesToPanel = toPanel;
    FFirstPanelRate = firstPanel;
    FExtraPanelsRate = extraPanels;
    FExtraHourlyRate = hourly;
    FFlatRate = flat;
    FRemovalFee = removal;
    FShippingFee = shipping;
}

void TExtraChargeSettings::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("AddChargePerPanel", FAddChargePerPanel);
    ANode.SetAttribute("AddChargeFlatRate", FAddChargeFlatRate);
    ANode.SetAttribute("AddPanelChargesToPanel", FAddPanelChargesToPanel);
    WriteXmlMoney(ANode, "FirstPanelRate", FFirstPanelRate);
    WriteXmlMoney(ANode, "ExtraPanelsRate", FExtraPanelsRate);
    WriteXmlMoney(ANode, "ExtraHourlyRate", FExtraHourlyRate);
    WriteXmlMoney(ANode, "FlatRate", FFlatRate);
    WriteXmlMoney(ANode, "RemovalFee", FRemovalFee);
    WriteXmlMoney(ANode, "ShippingFee", FShippingFee);
}

// ---------------------------------------------------------------------------------------------
// TQuoteDefaults

TQuoteDefaults::TQuoteDefaults(TContainer& AContainer)
    : FContainer(&AContainer)
    , FExtraChargeSettings(ResolvePart<IExtraChargeSettings>(AContainer, "ExtraChargeSettings", FXmlParts[6]))
    , FGlassPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "GlassPriceMethod", FXmlParts[2]))
    , FHardwarePriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "HardwarePriceMethod", FXmlParts[1]))
    , FLabourPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "LabourPriceMethod", FXmlParts[3]))
    , FShippingPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "ShippingPriceMethod", FXmlParts[4]))
    , FShowerPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "ShowerPriceMethod", FXmlParts[5]))
    , FTaxSettings(ResolvePart<ITaxSettings>(AContainer, "TaxSettings", FXmlParts[0])) {}

void TQuoteDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    for (const TXmlPart& part : FXmlParts) {
        ReadSettingsGroup(ANode, part.Name, *part.Xml);
    }
}

void TQuoteDefaults::ToXml(TXmlNode ANode) const {
    for (const TXmlPart& part : FXmlParts) {
        WriteSettingsGroup(ANode, part.Name, *part.Xml);
    }
}

std::shared_ptr<TSettingsDocument> TQuoteDefaults::NewInstance() const {
    return std::make_shared<TQuoteDefaults>(*FContainer);
}

void RegisterQuoteDefaults(TContainer& AContainer) {
    AContainer.Register<ITaxSettings, TTaxSettings>(TLifetime::Transient);
    AContainer.Register<IPriceMethodSettings, TPriceMethodSettings>(TLifetime::Transient);
    AContainer.Register<IExtraChargeSettings, TExtraChargeSettings>(TLifetime::Transient);
    TContainer* container = &AContainer;
    AContainer.Register<IQuoteDefaults>(std::function<std::shared_ptr<IQuoteDefaults>()>([container] {
                                            return std::make_shared<TQuoteDefaults>(*container);
                                        }),
                                        TLifetime::Transient);
}

} // namespace vardell
