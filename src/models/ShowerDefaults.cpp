#include "models/ShowerDefaults.h"

#include "core/Raise.h"

#include <cstddef>

namespace vardell {

namespace {

// The code point of the UTF-8 sequence at APos, advancing APos; nullopt for bytes that are not
// well-formed UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> NextCodePoint(const std::string& AText, std::size_t& APos) {
    const auto lead = static_cast<unsigned char>(AText[APos]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        ++APos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (APos + length > AText.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(AText[APos + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt;
    }
    APos += length;
    return codePoint;
}

bool IsNameStartChar(char32_t C) {
    return C == ':' || (C >= 'A' && C <= 'Z') || C == '_' || (C >= 'a' && C <= 'z') ||
           (C >= 0xC0 && C <= 0xD6) || (C >= 0xD8 && C <= 0xF6) || (C >= 0xF8 && C <= 0x2FF) ||
           (C >= 0x370 && C <= 0x37D) || (C >= 0x37F && C <= 0x1FFF) || (C >= 0x200C && C <= 0x200D) ||
           (C >= 0x2070 && C <= 0x218F) || (C >= 0x2C00 && C <= 0x2FEF) || (C >= 0x3001 && C <= 0xD7FF) ||
           (C >= 0xF900 && C <= 0xFDCF) || (C >= 0xFDF0 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0xEFFFF);
}

bool IsNameChar(char32_t C) {
    return IsNameStartChar(C) || C == '-' || C == '.' || (C >= '0' && C <= '9') || C == 0xB7 ||
           (C >= 0x300 && C <= 0x36F) || (C >= 0x203F && C <= 0x2040);
}

} // namespace

bool IsXmlName(const std::string& AText) {
    std::size_t pos = 0;
    bool first = true;
    while (pos < AText.size()) {
        const auto codePoint = NextCodePoint(AText, pos);
        if (!codePoint || !(first ? IsNameStartChar(*codePoint) : IsNameChar(*codePoint))) {
            return false;
        }
        first = false;
    }
    return !first;
}

// TGlassStampDefaults

TGlassStampDefaults::TGlassStampDefaults()
    : FDefaultGlassStamp(cGlassStampTempered)
    , FGlassStampList{cGlassStampTempered, cGlassStampTFA}
    , FGlassStampLogo(cGlassStampLogo) {}

void TGlassStampDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    const TXmlNode defaultStamp = SettingsChild(ANode, "DefaultGlassStamp");
    const std::string defaultText = defaultStamp.IsNil() ? std::string() : defaultStamp.Text();
    FDefaultGlassStamp = defaultText.empty() ? std::nullopt : std::optional<std::string>(defaultText);
    const TXmlNode logo = SettingsChild(ANode, "GlassStampLogo");
    FGlassStampLogo = logo.IsNil() ? std::string() : logo.Text();
    FGlassStampList.clear();
    const TXmlNode stampTypes = SettingsChild(ANode, "StampTypes");
    if (!stampTypes.IsNil()) {
        for (const TXmlNode& stamp : stampTypes.ChildNodes()) {
            FGlassStampList.push_back(stamp.NodeName());
        }
    }
}

void TGlassStampDefaults::ToXml(TXmlNode ANode) const {
    // Checked before anything is written: an element name that is not a name would make a
    // document that no reader accepts.
    for (const std::string& stamp : FGlassStampList) {
        if (!IsXmlName(stamp)) {
            RaiseValidationError("The glass stamp \"" + stamp +
                                 "\" cannot be stored: a stamp must start with a letter, \"_\" or "
                                 "\":\" and hold only letters, digits, \".\", \"-\", \"_\" and \":\".");
        }
    }
    ANode.AddChild("DefaultGlassStamp").SetText(FDefaultGlassStamp.value_or(std::string()));
    ANode.AddChild("GlassStampLogo").SetText(FGlassStampLogo);
    TXmlNode stampTypes = ANode.AddChild("StampTypes");
    for (const std::string& stamp : FGlassStampList) {
        stampTypes.AddChild(stamp);
    }
}

// TGlassDefaults

TGlassDefaults::TGlassDefaults()
    : FStampDefaults(std::make_shared<TGlassStampDefaults>())
    , FGlassHeaderThickness(TUnitType::utLinear, 0.375, 4)
    , FGlassHeaderWidth(TUnitType::utLinear, 4, 120)
    , FGlassHeaderDoorClearance(TUnitType::utLinear, 0.1875, 3)
    , FGlassHeaderWallClearance(TUnitType::utLinear, 0.125, 2) {}

void TGlassDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    if (ANode.HasAttribute("GlassLogoType")) {
        // The older form: one stamp type, with a custom text for type 3.
        const int logoType = ANode.AttributeAsInteger("GlassLogoType");
        FStampDefaults->SetGlassStampLogo(cGlassStampLogo);
        switch (logoType) {
        case 1:
            FStampDefaults->SetDefaultGlassStamp(std::string(cGlassStampTempered));
            break;
        case 2:
            FStampDefaults->SetDefaultGlassStamp(std::string(cGlassStampTFA));
            break;
        case 3: {
            const std::string custom = ANode.FindAttribute("GlassLogoTypeCustomText").value_or(std::string());
            // An empty text is no stamp: it could be neither chosen nor stored.
            if (custom.empty()) {
                FStampDefaults->SetDefaultGlassStamp(std::nullopt);
            } else {
                FStampDefaults->SetDefaultGlassStamp(custom);
                FStampDefaults->GetGlassStampList().push_back(custom);
            }
            break;
        }
        default:
            FStampDefaults->SetDefaultGlassStamp(std::nullopt);
            break;
        }
    } else {
        ReadSettingsGroup(ANode, "Logo", XmlGroupOf(FStampDefaults));
    }
    if (ANode.HasAttribute("AutoSelectStockPanel")) {
        FAutoSelectStockPanel = ANode.AttributeAsBoolean("AutoSelectStockPanel");
        FShowStockPanelOnOrderForm = ANode.AttributeAsBoolean("ShowStockPanelOnOrderForm");
        FStockPanelOrderFormText = ANode.AttributeText("StockPanelOrderFormText");
    } else {
        FAutoSelectStockPanel = false;
        FShowStockPanelOnOrderForm = false;
        FStockPanelOrderFormText.clear();
    }
    ReadSettingsMeasurement(ANode, "GlassHeaderThickness", FGlassHeaderThickness);
    ReadSettingsMeasurement(ANode, "GlassHeaderWidth", FGlassHeaderWidth);
    ReadSettingsMeasurement(ANode, "GlassHeaderDoorClearance", FGlassHeaderDoorClearance);
    ReadSettingsMeasurement(ANode, "GlassHeaderWallClearance", FGlassHeaderWallClearance);
    FCutoutsPerpendicular =
        ANode.HasAttribute("CutoutsPerpendicular") && ANode.AttributeAsBoolean("CutoutsPerpendicular");
}

void TGlassDefaults::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("AutoSelectStockPanel", FAutoSelectStockPanel);
    ANode.SetAttribute("ShowStockPanelOnOrderForm", FShowStockPanelOnOrderForm);
    ANode.SetAttribute("StockPanelOrderFormText", FStockPanelOrderFormText);
    WriteSettingsGroup(ANode, "Logo", XmlGroupOf(FStampDefaults));
    WriteSettingsMeasurement(ANode, "GlassHeaderThickness", FGlassHeaderThickness);
    WriteSettingsMeasurement(ANode, "GlassHeaderWidth", FGlassHeaderWidth);
    WriteSettingsMeasurement(ANode, "GlassHeaderDoorClearance", FGlassHeaderDoorClearance);
    WriteSettingsMeasurement(ANode, "GlassHeaderWallClearance", FGlassHeaderWallClearance);
    ANode.SetAttribute("CutoutsPerpendicular", FCutoutsPerpendicular);
}

void TGlassDefaults::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add("defaultEdgeFinishId", this, &TGlassDefaults::GetDefaultEdgeFinishId,
               &TGlassDefaults::SetDefaultEdgeFinishId);
    AProps.Add("edgeFinishIdChannel", this, &TGlassDefaults::GetEdgeFinishIdChannel,
               &TGlassDefaults::SetEdgeFinishIdChannel);
    AProps.Add("edgeFinishIdMitres", this, &TGlassDefaults::GetEdgeFinishIdMitres,
               &TGlassDefaults::SetEdgeFinishIdMitres);
    AProps.Add("glassHeaderGlassTypeId", this, &TGlassDefaults::GetGlassHeaderGlassTypeId,
               &TGlassDefaults::SetGlassHeaderGlassTypeId);
    AProps.Add("productId", this, &TGlassDefaults::GetProductId, &TGlassDefaults::SetProductId);
}

// TJunctionDefaults

void TJunctionDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil() || !ANode.HasAttribute("JunctionAngled")) {
        return;
    }
    FAngled = ReadXmlByte(ANode, "JunctionAngled");
    FSquare = ReadXmlByte(ANode, "JunctionSquare");
    FStraight = ReadXmlByte(ANode, "JunctionStraight");
}

void TJunctionDefaults::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("JunctionAngled", static_cast<int>(FAngled));
    ANode.SetAttribute("JunctionSquare", static_cast<int>(FSquare));
    ANode.SetAttribute("JunctionStraight", static_cast<int>(FStraight));
}

// TAlertDefaults

void TAlertDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    FIndividualPartFinishNotAssignedSeverity = static_cast<TAlertDefaultSeverity>(
        ANode.AttributeAsInteger("IndividualPartFinishNotAssignedSeverity"));
    FShowerPartFinishNotAssignedSeverity =
        static_cast<TAlertDefaultSeverity>(ANode.AttributeAsInteger("ShowerPartFinishNotAssignedSeverity"));
}

void TAlertDefaults::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("IndividualPartFinishNotAssignedSeverity",
                       static_cast<int>(FIndividualPartFinishNotAssignedSeverity));
    ANode.SetAttribute("ShowerPartFinishNotAssignedSeverity",
                       static_cast<int>(FShowerPartFinishNotAssignedSeverity));
}

// TShowerDefaults

TShowerDefaults::TShowerDefaults()
    : FDoorWidth(TUnitType::utLinear)
    , FAlerts(std::make_shared<TAlertDefaults>())
    , FGlass(std::make_shared<TGlassDefaults>())
    , FHardware(std::make_shared<THardwareDefaults>())
    , FJunctions(std::make_shared<TJunctionDefaults>())
    , FClearances(std::make_shared<TClearanceDefaults>()) {}

std::shared_ptr<TSettingsDocument> TShowerDefaults::NewInstance() const {
    return std::make_shared<TShowerDefaults>();
}

void TShowerDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    FVoidMeasureSystem = static_cast<TVoidMeasureSystem>(ReadXmlByte(ANode, "VoidMeasureSystem"));
    FVoidMeasureSystemPrecise = ANode.AttributeAsBoolean("VoidMeasureSystemPrecise");
    FDefaultSeriesId = ReadXmlOptionalInteger(ANode, "DefaultSeries");
    ReadSettingsMeasurement(ANode, "DoorWidth", FDoorWidth);
    FDoorIndicator = static_cast<TDoorIndicator>(ReadXmlByte(ANode, "DoorIndicator"));
    if (ANode.HasAttribute("ShowDebugTab")) {
        FShowDebugTab = ANode.AttributeAsBoolean("ShowDebugTab");
    }
    if (!SettingsChild(ANode, "SpaceCushions").IsNil()) {
        ReadSettingsGroup(ANode, "GlassSettings", XmlGroupOf(FGlass));
        ReadSettingsGroup(ANode, "HardwareSettings", XmlGroupOf(FHardware));
        ReadSettingsGroup(ANode, "JunctionSettings", XmlGroupOf(FJunctions));
        ReadSettingsGroup(ANode, "SpaceCushions", XmlGroupOf(FClearances));
        return;
    }
    ReadSettingsGroup(ANode, "Alerts", XmlGroupOf(FAlerts));
    ReadSettingsGroup(ANode, "Glass", XmlGroupOf(FGlass));
    ReadSettingsGroup(ANode, "Hardware", XmlGroupOf(FHardware));
    ReadSettingsGroup(ANode, "Junctions", XmlGroupOf(FJunctions));
    ReadSettingsGroup(ANode, "Clearances", XmlGroupOf(FClearances));
}

void TShowerDefaults::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("VoidMeasureSystem", static_cast<int>(FVoidMeasureSystem));
    ANode.SetAttribute("VoidMeasureSystemPrecise", FVoidMeasureSystemPrecise);
    WriteXmlOptionalInteger(ANode, "DefaultSeries", FDefaultSeriesId);
    ANode.SetAttribute("DoorIndicator", static_cast<int>(FDoorIndicator));
    ANode.SetAttribute("ShowDebugTab", FShowDebugTab);
    WriteSettingsMeasurement(ANode, "DoorWidth", FDoorWidth);
    WriteSettingsGroup(ANode, "Alerts", XmlGroupOf(FAlerts));
    WriteSettingsGroup(ANode, "Glass", XmlGroupOf(FGlass));
    WriteSettingsGroup(ANode, "Hardware", XmlGroupOf(FHardware));
    WriteSettingsGroup(ANode, "Junctions", XmlGroupOf(FJunctions));
    WriteSettingsGroup(ANode, "Clearances", XmlGroupOf(FClearances));
}

void TShowerDefaults::DeclareJsonProperties(TJsonProperties& AProps) {
    // "clientXml" first: the reader takes the properties in this order, and the document is
    // checked before it is applied, so a document that fails leaves the glass identifiers too.
    TSettingsDocument::DeclareJsonProperties(AProps);
    AProps.Add("glass", [this]() -> IGlassDefaults& { return *FGlass; });
}

void RegisterShowerDefaults(TContainer& AContainer) {
    AContainer.Register<IShowerDefaults, TShowerDefaults>(TLifetime::Transient);
    AContainer.Register<IGlassDefaults, TGlassDefaults>(TLifetime::Transient);
    AContainer.Register<IGlassStampDefaults, TGlassStampDefaults>(TLifetime::Transient);
    AContainer.Register<IJunctionDefaults, TJunctionDefaults>(TLifetime::Transient);
    AContainer.Register<IAlertDefaults, TAlertDefaults>(TLifetime::Transient);
    RegisterHardwareDefaults(AContainer);
}

} // namespace vardell
