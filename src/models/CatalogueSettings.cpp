#include "models/CatalogueSettings.h"

namespace vardell {

// ---------------------------------------------------------------------------------------------
// TGlassBlockSettings

// The imperial and metric defaults are chosen separately, not converted from each other.
TGlassBlockSettings::TGlassBlockSettings()
    : FMinSquareSize(TUnitType::utArea, 3, 1)
    , FMinWidth(TUnitType::utLinear, 3, 100)
    , FMinLength(TUnitType::utLinear, 16, 300) {}

void TGlassBlockSettings::ToXml(TXmlNode ANode) const {
    WriteSettingsMeasurement(ANode, "MinSquareSize", FMinSquareSize);
    WriteSettingsMeasurement(ANode, "MinWidth", FMinWidth);
    WriteSettingsMeasurement(ANode, "MinLength", FMinLength);
    ANode.SetAttribute("ImperialRoundingType", static_cast<int>(FImperialRoundingType));
    ANode.SetAttribute("RoundToDP", FRoundToDP);
    ANode.SetAttribute("UseBlockSizeForEdgeFinishes", FUseBlockSizeForEdgeFinishes);
}

void TGlassBlockSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    // The ordinal is kept as read so that it is written back unchanged.
    FImperialRoundingType =
        static_cast<TImperialRoundingType>(ANode.AttributeAsInteger("ImperialRoundingType"));
    FRoundToDP = ANode.AttributeAsInteger("RoundToDP");
    ReadSettingsMeasurement(ANode, "MinSquareSize", FMinSquareSize);
    ReadSettingsMeasurement(ANode, "MinWidth", FMinWidth);
    ReadSettingsMeasurement(ANode, "MinLength", FMinLength);
    FUseBlockSizeForEdgeFinishes = ANode.HasAttribute("UseBlockSizeForEdgeFinishes") &&
                                   ANode.AttributeAsBoolean("UseBlockSizeForEdgeFinishes");
}

// ---------------------------------------------------------------------------------------------
// TGlassPriceSettings

TGlassPriceSettings::TGlassPriceSettings()
    : FLargeHoleDiameter(TUnitType::utLinear, 3, 85)
    , FLargeNotchWidth(TUnitType::utLinear, 4, 100) {}

void TGlassPriceSettings::ToXml(TXmlNode ANode) const {
    WriteSettingsMeasurement(ANode, "LargeHoleDiameter", FLargeHoleDiameter);
    WriteSettingsMeasurement(ANode, "LargeNotchWidth", FLargeNotchWidth);
    ANode.SetAttribute("AddComplexCharge", FAddComplexCharge);
    ANode.SetAttribute("AddSimpleCharge", FAddSimpleCharge);
    ANode.SetAttribute("SpecialPricingRadius", FSpecialPricingRadius);
}

void TGlassPriceSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsMeasurement(ANode, "LargeHoleDiameter", FLargeHoleDiameter);
    ReadSettingsMeasurement(ANode, "LargeNotchWidth", FLargeNotchWidth);
    FAddComplexCharge = ANode.AttributeAsBoolean("AddComplexCharge");
    FAddSimpleCharge = ANode.AttributeAsBoolean("AddSimpleCharge");
    if (ANode.HasAttribute("SpecialPricingRadius")) {
        FSpecialPricingRadius = ANode.AttributeAsBoolean("SpecialPricingRadius");
    }
}

// ---------------------------------------------------------------------------------------------
// TGlassCatalogueSettings

TGlassCatalogueSettings::TGlassCatalogueSettings()
    : FGlassBlockSettings(std::make_shared<TGlassBlockSettings>())
    , FGlassPriceSettings(std::make_shared<TGlassPriceSettings>()) {}

void TGlassCatalogueSettings::ToXml(TXmlNode ANode) const {
    WriteSettingsGroup(ANode, "GlassBlockSettings", XmlGroupOf(FGlassBlockSettings));
    WriteSettingsGroup(ANode, "GlassPriceSettings", XmlGroupOf(FGlassPriceSettings));
}

void TGlassCatalogueSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsGroup(ANode, "GlassBlockSettings", XmlGroupOf(FGlassBlockSettings));
    ReadSettingsGroup(ANode, "GlassPriceSettings", XmlGroupOf(FGlassPriceSettings));
}

std::shared_ptr<TSettingsDocument> TGlassCatalogueSettings::NewInstance() const {
    return std::make_shared<TGlassCatalogueSettings>();
}

// ---------------------------------------------------------------------------------------------
// TPartCatalogueSettings

void TPartCatalogueSettings::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add("itemCodeSeparator", this, &TPartCatalogueSettings::FItemCodeSeparator,
               &TPartCatalogueSettings::FItemCodeSeparator);
}

// ---------------------------------------------------------------------------------------------
// Registration

void RegisterGlassCatalogueSettings(TContainer& AContainer) {
    AContainer.Register<IGlassBlockSettings, TGlassBlockSettings>(TLifetime::Transient);
    AContainer.Register<IGlassPriceSettings, TGlassPriceSettings>(TLifetime::Transient);
    AContainer.Register<IGlassCatalogueSettings, TGlassCatalogueSettings>(TLifetime::Transient);
}

void RegisterPartCatalogueSettings(TContainer& AContainer) {
    AContainer.Register<IPartCatalogueSettings, TPartCatalogueSettings>(TLifetime::Transient);
}

} // namespace vardell
