#pragma once
// The settings of the account's catalogues. A glass catalogue's settings travel as a settings
// document (the catalogue's "settings"); a part catalogue's settings travel as a plain JSON
// object with "itemCodeSeparator".

#include "core/Container.h"
#include "core/Json.h"
#include "core/SettingsDocument.h"
#include "core/Types.h"
#include "core/ZRValue.h"
#include "entities/PartCatalogueIntf.h"
#include "models/GlassCatalogueSettingsIntf.h"

#include <memory>
#include <string>

namespace vardell {

// The element "GlassBlockSettings". "ImperialRoundingType" and "RoundToDP" are required; a
// missing measurement reads as zero; a missing "UseBlockSizeForEdgeFinishes" clears the flag.
class TGlassBlockSettings : public IGlassBlockSettings, public IXmlSerialisable {
public:
    TGlassBlockSettings();

    TImperialRoundingType GetImperialRoundingType() const override { return FImperialRoundingType; }
    TZRValue& GetMinLength() override { return FMinLength; }
    TZRValue& GetMinSquareSize() override { return FMinSquareSize; }
    TZRValue& GetMinWidth() override { return FMinWidth; }
    int GetRoundToDP() const override { return FRoundToDP; }
    bool GetUseBlockSizeForEdgeFinishes() const override { return FUseBlockSizeForEdgeFinishes; }
    void SetImperialRoundingType(TImperialRoundingType AValue) override { FImperialRoundingType = AValue; }
    void SetRoundToDP(int AValue) override { FRoundToDP = AValue; }
    void SetUseBlockSizeForEdgeFinishes(bool AValue) override { FUseBlockSizeForEdgeFinishes = AValue; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TImperialRoundingType FImperialRoundingType = TImperialRoundingType::irtNearestEvenInch;
    TZRValue FMinSquareSize;
    TZRValue FMinWidth;
    TZRValue FMinLength;
    int FRoundToDP = 2;
    bool FUseBlockSizeForEdgeFinishes = false;
};

// The element "GlassPriceSettings". "AddComplexCharge" and "AddSimpleCharge" are required; a
// missing measurement reads as zero; a missing "SpecialPricingRadius" leaves the flag as it was.
class TGlassPriceSettings : public IGlassPriceSettings, public IXmlSerialisable {
public:
    TGlassPriceSettings();

    bool GetAddComplexCharge() const override { return FAddComplexCharge; }
    bool GetAddSimpleCharge() const override { return FAddSimpleCharge; }
    TZRValue& GetLargeHoleDiameter() override { return FLargeHoleDiameter; }
    TZRValue& GetLargeNotchWidth() override { return FLargeNotchWidth; }
    bool GetSpecialPricingRadius() const override { return FSpecialPricingRadius; }
    void SetAddComplexCharge(bool AValue) override { FAddComplexCharge = AValue; }
    void SetAddSimpleCharge(bool AValue) override { FAddSimpleCharge = AValue; }
    void SetSpecialPricingRadius(bool AValue) override { FSpecialPricingRadius = AValue; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FAddComplexCharge = false;
    bool FAddSimpleCharge = false;
    TZRValue FLargeHoleDiameter;
    TZRValue FLargeNotchWidth;
    bool FSpecialPricingRadius = false;
};

// The settings document "TGlassCatalogueSettings" with the groups "GlassBlockSettings" and
// "GlassPriceSettings"; a missing group element leaves that group as it was.
class TGlassCatalogueSettings : public TSettingsDocument, public IGlassCatalogueSettings {
public:
    TGlassCatalogueSettings();

    std::string ClassName() const override { return "TGlassCatalogueSettings"; }

    std::shared_ptr<IGlassBlockSettings> GetGlassBlockSettings() const override {
        return FGlassBlockSettings;
    }
    std::shared_ptr<IGlassPriceSettings> GetGlassPriceSettings() const override {
        return FGlassPriceSettings;
    }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::shared_ptr<TSettingsDocument> NewInstance() const override;

private:
    // Made with the settings and never replaced.
    const std::shared_ptr<IGlassBlockSettings> FGlassBlockSettings;
    const std::shared_ptr<IGlassPriceSettings> FGlassPriceSettings;
};

class TPartCatalogueSettings : public IPartCatalogueSettings, public IJsonProperties {
public:
    std::string GetItemCodeSeparator() const override { return FItemCodeSeparator; }
    void SetItemCodeSeparator(const std::string& AValue) override { FItemCodeSeparator = AValue; }

    // "itemCodeSeparator".
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    std::string FItemCodeSeparator;
};

// Register the settings and their groups, transient, under their interfaces.
void RegisterGlassCatalogueSettings(TContainer& AContainer);
void RegisterPartCatalogueSettings(TContainer& AContainer);

} // namespace vardell
