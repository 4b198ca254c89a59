#pragma once
// The account's shower defaults and their glass, glass stamp, junction and alert groups. The
// model travels as a settings document ("TShowerDefaults") and, in JSON, with the glass
// group's five identifiers under "glass"; the document does not carry those identifiers.

#include "core/Container.h"
#include "core/Json.h"
#include "core/SettingsDocument.h"
#include "core/Types.h"
#include "core/Xml.h"
#include "core/ZRValue.h"
#include "models/HardwareDefaults.h"
#include "models/ShowerDefaultsIntf.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

// Texts of the construction defaults of the glass stamps.
inline constexpr const char* cGlassStampTempered = "Tempered";
inline constexpr const char* cGlassStampTFA = "TFA";
inline constexpr const char* cGlassStampLogo = "logo";

// Whether AText is an XML Name (a letter, "_" or ":" first, then letters, digits, "-", "." and
// the other name characters of XML) and so can name the element a glass stamp is written as.
bool IsXmlName(const std::string& AText);

// Written as "DefaultGlassStamp" and "GlassStampLogo" elements with text and a "StampTypes"
// element holding one empty element per stamp, named by the stamp. A stamp that is not a
// valid XML name makes writing raise EkwValidationException.
class TGlassStampDefaults final : public IGlassStampDefaults, public IXmlSerialisable {
public:
    TGlassStampDefaults();

    std::optional<std::string> GetDefaultGlassStamp() const override { return FDefaultGlassStamp; }
    std::vector<std::string>& GetGlassStampList() override { return FGlassStampList; }
    std::string GetGlassStampLogo() const override { return FGlassStampLogo; }
    void SetDefaultGlassStamp(const std::optional<std::string>& AValue) override {
        FDefaultGlassStamp = AValue;
    }
    void SetGlassStampLogo(const std::string& AValue) override { FGlassStampLogo = AValue; }

    // An empty or missing default stamp reads as none; the stamp list is replaced by the
    // elements of "StampTypes" (empty without it).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::optional<std::string> FDefaultGlassStamp;
    std::vector<std::string> FGlassStampList;
    std::string FGlassStampLogo;
};

class TGlassDefaults final : public IGlassDefaults, public IXmlSerialisable, public IJsonProperties {
public:
    TGlassDefaults();

    bool GetAutoSelectStockPanel() const override { return FAutoSelectStockPanel; }
    int GetDefaultEdgeFinishId() const override { return FDefaultEdgeFinishId; }
    int GetEdgeFinishIdChannel() const override { return FEdgeFinishIdChannel; }
    int GetEdgeFinishIdMitres() const override { return FEdgeFinishIdMitres; }
    TZRValue& GetGlassHeaderDoorClearance() override { return FGlassHeaderDoorClearance; }
    int GetGlassHeaderGlassTypeId() const override { return FGlassHeaderGlassTypeId; }
    TZRValue& GetGlassHeaderThickness() override { return FGlassHeaderThickness; }
    TZRValue& GetGlassHeaderWallClearance() override { return FGlassHeaderWallClearance; }
    TZRValue& GetGlassHeaderWidth() override { return FGlassHeaderWidth; }
    int GetProductId() const override { return FProductId; }
    bool GetShowStockPanelOnOrderForm() const override { return FShowStockPanelOnOrderForm; }
    std::shared_ptr<IGlassStampDefaults> GetStampDefaults() const override { return FStampDefaults; }
    std::string GetStockPanelOrderFormText() const override { return FStockPanelOrderFormText; }
    void SetAutoSelectStockPanel(bool AValue) override { FAutoSelectStockPanel = AValue; }
    void SetDefaultEdgeFinishId(int AValue) override { FDefaultEdgeFinishId = AValue; }
    void SetEdgeFinishIdChannel(int AValue) override { FEdgeFinishIdChannel = AValue; }
    void SetEdgeFinishIdMitres(int AValue) override { FEdgeFinishIdMitres = AValue; }
    void SetGlassHeaderGlassTypeId(int AValue) override { FGlassHeaderGlassTypeId = AValue; }
    void SetProductId(int AValue) override { FProductId = AValue; }
    void SetShowStockPanelOnOrderForm(bool AValue) override { FShowStockPanelOnOrderForm = AValue; }
    void SetStockPanelOrderFormText(const std::string& AValue) override { FStockPanelOrderFormText = AValue; }
    bool GetCutoutsPerpendicular() const override { return FCutoutsPerpendicular; }
    void SetCutoutsPerpendicular(bool AValue) override { FCutoutsPerpendicular = AValue; }

    // Everything but the five identifiers, which travel only in JSON.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

    // The five identifiers.
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    const std::shared_ptr<IGlassStampDefaults> FStampDefaults;
    int FProductId = -1;
    int FDefaultEdgeFinishId = -1;
    int FEdgeFinishIdChannel = -1;
    int FEdgeFinishIdMitres = -1;
    bool FAutoSelectStockPanel = false;
    bool FShowStockPanelOnOrderForm = false;
    std::string FStockPanelOrderFormText;
    TZRValue FGlassHeaderThickness;
    TZRValue FGlassHeaderWidth;
    int FGlassHeaderGlassTypeId = -1;
    TZRValue FGlassHeaderDoorClearance;
    TZRValue FGlassHeaderWallClearance;
    bool FCutoutsPerpendicular = false;
};

// "JunctionAngled", "JunctionSquare", "JunctionStraight"; a document without
// "JunctionAngled" keeps all three.
class TJunctionDefaults final : public IJunctionDefaults, public IXmlSerialisable {
public:
    TJunctionDefaults() = default;

    std::uint8_t GetAngled() const override { return FAngled; }
    std::uint8_t GetSquare() const override { return FSquare; }
    std::uint8_t GetStraight() const override { return FStraight; }
    void SetAngled(std::uint8_t AValue) override { FAngled = AValue; }
    void SetSquare(std::uint8_t AValue) override { FSquare = AValue; }
    void SetStraight(std::uint8_t AValue) override { FStraight = AValue; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::uint8_t FAngled = static_cast<std::uint8_t>(TJunctionIntersection::NoOverlapMiter);
    std::uint8_t FSquare = static_cast<std::uint8_t>(TJunctionIntersection::LeftPanelOverlaps);
    std::uint8_t FStraight = static_cast<std::uint8_t>(TJunctionIntersection::NoOverlapMiter);
};

class TAlertDefaults final : public IAlertDefaults, public IXmlSerialisable {
public:
    TAlertDefaults() = default;

    TAlertDefaultSeverity GetIndividualPartFinishNotAssignedSeverity() const override {
        return FIndividualPartFinishNotAssignedSeverity;
    }
    TAlertDefaultSeverity GetShowerPartFinishNotAssignedSeverity() const override {
        return FShowerPartFinishNotAssignedSeverity;
    }
    void SetIndividualPartFinishNotAssignedSeverity(TAlertDefaultSeverity AValue) override {
        FIndividualPartFinishNotAssignedSeverity = AValue;
    }
    void SetShowerPartFinishNotAssignedSeverity(TAlertDefaultSeverity AValue) override {
        FShowerPartFinishNotAssignedSeverity = AValue;
    }

    // Both severities are required; the numbers are kept as read.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TAlertDefaultSeverity FIndividualPartFinishNotAssignedSeverity = TAlertDefaultSeverity::adsOff;
    TAlertDefaultSeverity FShowerPartFinishNotAssignedSeverity = TAlertDefaultSeverity::adsHint;
};

// The groups are made with the model and never replaced; reading a document or JSON fills
// them in place. Reading JSON is all or nothing: "clientXml" is declared before "glass", and a
// document that cannot be read raises before anything (the glass identifiers included) changes.
class TShowerDefaults final : public TSettingsDocument, public IShowerDefaults {
public:
    TShowerDefaults();

    std::string ClassName() const override { return "TShowerDefaults"; }

    std::shared_ptr<IAlertDefaults> GetAlerts() const override { return FAlerts; }
    std::shared_ptr<IClearanceDefaults> GetClearances() const override { return FClearances; }
    std::optional<int> GetDefaultSeriesId() const override { return FDefaultSeriesId; }
    TDoorIndicator GetDoorIndicator() const override { return FDoorIndicator; }
    TZRValue& GetDoorWidth() override { return FDoorWidth; }
    std::shared_ptr<IGlassDefaults> GetGlass() const override { return FGlass; }
    std::shared_ptr<IHardwareDefaults> GetHardware() const override { return FHardware; }
    std::shared_ptr<IJunctionDefaults> GetJunctions() const override { return FJunctions; }
    bool GetShowDebugTab() const override { return FShowDebugTab; }
    TVoidMeasureSystem GetVoidMeasureSystem() const override { return FVoidMeasureSystem; }
    bool GetVoidMeasureSystemPrecise() const override { return FVoidMeasureSystemPrecise; }
    void SetDefaultSeriesId(std::optional<int> AValue) override { FDefaultSeriesId = AValue; }
    void SetDoorIndicator(TDoorIndicator AValue) override { FDoorIndicator = AValue; }
    void SetShowDebugTab(bool AValue) override { FShowDebugTab = AValue; }
    void SetVoidMeasureSystem(TVoidMeasureSystem AValue) override { FVoidMeasureSystem = AValue; }
    void SetVoidMeasureSystemPrecise(bool AValue) override { FVoidMeasureSystemPrecise = AValue; }

    // Reads the groups from "Alerts", "Glass", "Hardware", "Junctions" and "Clearances", or,
    // in the older layout (recognised by a "SpaceCushions" child), from "GlassSettings",
    // "HardwareSettings", "JunctionSettings" and "SpaceCushions", keeping the alerts.
    void FromXml(TXmlNode ANode) override;
    // Raises EkwValidationException for a glass stamp that is not a valid XML name.
    void ToXml(TXmlNode ANode) const override;

    // "clientXml", then "glass".
    void DeclareJsonProperties(TJsonProperties& AProps) override;

protected:
    std::shared_ptr<TSettingsDocument> NewInstance() const override;

private:
    TZRValue FDoorWidth;
    const std::shared_ptr<IAlertDefaults> FAlerts;
    const std::shared_ptr<IGlassDefaults> FGlass;
    const std::shared_ptr<IHardwareDefaults> FHardware;
    const std::shared_ptr<IJunctionDefaults> FJunctions;
    const std::shared_ptr<IClearanceDefaults> FClearances;
    std::optional<int> FDefaultSeriesId;
    TDoorIndicator FDoorIndicator = TDoorIndicator::diDummy;
    bool FShowDebugTab = false;
    TVoidMeasureSystem FVoidMeasureSystem = TVoidMeasureSystem::vmDummy;
    bool FVoidMeasureSystemPrecise = false;
};

// Registers TShowerDefaults and its groups transient under their interfaces, the hardware,
// threshold and clearance groups included (RegisterHardwareDefaults).
void RegisterShowerDefaults(TContainer& AContainer);

} // namespace vardell
