#include "models/QuoteDefaults.h"

#include "core/Exceptions.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace vardell {

namespace {

// The part resolved from the container, refused when it cannot be written as XML.
template <class I>
std::shared_ptr<I> ResolvePart(TContainer& AContainer, const char* AName) {
    std::shared_ptr<I> part = AContainer.Resolve<I>();
    if (dynamic_cast<IXmlSerialisable*>(part.get()) == nullptr) {
        throw EkwDeveloperException(std::string("The quote defaults part ") + AName +
                                    " cannot be written as XML");
    }
    return part;
}

template <class I>
IXmlSerialisable& XmlOf(const std::shared_ptr<I>& APart) {
    return dynamic_cast<IXmlSerialisable&>(*APart);
}

std::uint8_t ReadByte(TXmlNode ANode, const std::string& AName) {
    const int value = ANode.AttributeAsInteger(AName);
    if (value < 0 || value > std::numeric_limits<std::uint8_t>::max()) {
        throw EConvertError("The attribute \"" + AName + "\" of the element \"" + ANode.NodeName() +
                            "\" is not a number from 0 to 255: \"" + ANode.AttributeText(AName) + "\"");
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TTaxSettings

void TTaxSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    std::string name = ANode.AttributeText("TaxName");
    const double rate = ReadSettingsFloat(ANode, "TaxRate");
    const int type = ANode.AttributeAsInteger("TaxType");
    FTaxName = std::move(name);
    FTaxRate = rate;
    FTaxType = static_cast<TTaxType>(type);
}

void TTaxSettings::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("TaxName", FTaxName);
    WriteSettingsFloat(ANode, "TaxRate", FTaxRate);
    ANode.SetAttribute("TaxType", static_cast<int>(FTaxType));
}

// ---------------------------------------------------------------------------------------------
// TPriceMethodSettings

void TPriceMethodSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    const std::uint8_t method = ReadByte(ANode, "PricingMethod");
    const double value = ReadSettingsFloat(ANode, "PriceMethodValue");
    const bool taxable = ANode.AttributeAsBoolean("Taxable");
    FPricingMethod = method;
    FPriceMethodValue = value;
    FTaxable = taxable;
}

void TPriceMethodSettings::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("PricingMethod", static_cast<int>(FPricingMethod));
    WriteSettingsFloat(ANode, "PriceMethodValue", FPriceMethodValue);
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
    const Currency firstPanel = ReadSettingsMoney(ANode, "FirstPanelRate");
    const Currency extraPanels = ReadSettingsMoney(ANode, "ExtraPanelsRate");
    const Currency hourly = ReadSettingsMoney(ANode, "ExtraHourlyRate");
    const Currency flat = ReadSettingsMoney(ANode, "FlatRate");
    const Currency removal = ReadSettingsMoney(ANode, "RemovalFee");
    const Currency shipping =
        ANode.HasAttribute("ShippingFee") ? ReadSettingsMoney(ANode, "ShippingFee") : FShippingFee;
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
    WriteSettingsMoney(ANode, "FirstPanelRate", FFirstPanelRate);
    WriteSettingsMoney(ANode, "ExtraPanelsRate", FExtraPanelsRate);
    WriteSettingsMoney(ANode, "ExtraHourlyRate", FExtraHourlyRate);
    WriteSettingsMoney(ANode, "FlatRate", FFlatRate);
    WriteSettingsMoney(ANode, "RemovalFee", FRemovalFee);
    WriteSettingsMoney(ANode, "ShippingFee", FShippingFee);
}

// ---------------------------------------------------------------------------------------------
// TQuoteDefaults

TQuoteDefaults::TQuoteDefaults(TContainer& AContainer)
    : FContainer(&AContainer)
    , FExtraChargeSettings(ResolvePart<IExtraChargeSettings>(AContainer, "ExtraChargeSettings"))
    , FGlassPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "GlassPriceMethod"))
    , FHardwarePriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "HardwarePriceMethod"))
    , FLabourPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "LabourPriceMethod"))
    , FShippingPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "ShippingPriceMethod"))
    , FShowerPriceMethod(ResolvePart<IPriceMethodSettings>(AContainer, "ShowerPriceMethod"))
    , FTaxSettings(ResolvePart<ITaxSettings>(AContainer, "TaxSettings")) {}

void TQuoteDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsGroup(ANode, "TaxSettings", XmlOf(FTaxSettings));
    ReadSettingsGroup(ANode, "HardwarePriceMethod", XmlOf(FHardwarePriceMethod));
    ReadSettingsGroup(ANode, "GlassPriceMethod", XmlOf(FGlassPriceMethod));
    ReadSettingsGroup(ANode, "LabourPriceMethod", XmlOf(FLabourPriceMethod));
    ReadSettingsGroup(ANode, "ShippingPriceMethod", XmlOf(FShippingPriceMethod));
    ReadSettingsGroup(ANode, "ShowerPriceMethod", XmlOf(FShowerPriceMethod));
    ReadSettingsGroup(ANode, "ExtraChargeSettings", XmlOf(FExtraChargeSettings));
}

void TQuoteDefaults::ToXml(TXmlNode ANode) const {
    WriteSettingsGroup(ANode, "TaxSettings", XmlOf(FTaxSettings));
    WriteSettingsGroup(ANode, "HardwarePriceMethod", XmlOf(FHardwarePriceMethod));
    WriteSettingsGroup(ANode, "GlassPriceMethod", XmlOf(FGlassPriceMethod));
    WriteSettingsGroup(ANode, "LabourPriceMethod", XmlOf(FLabourPriceMethod));
    WriteSettingsGroup(ANode, "ShippingPriceMethod", XmlOf(FShippingPriceMethod));
    WriteSettingsGroup(ANode, "ShowerPriceMethod", XmlOf(FShowerPriceMethod));
    WriteSettingsGroup(ANode, "ExtraChargeSettings", XmlOf(FExtraChargeSettings));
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
