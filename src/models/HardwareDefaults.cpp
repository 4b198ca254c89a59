#include "models/HardwareDefaults.h"

#include <limits>

namespace vardell {

namespace {

// The defaults that reading a clearance element also falls back to.
constexpr double cSliderOverlapImperial = 2;
constexpr double cSliderOverlapMetric = 50;
constexpr double cOperableTransomDoorImperial = 0.25;
constexpr double cOperableTransomDoorMetric = 8;

// The XML side of one of the hardware defaults' thresholds, which are made with them as
// TThreshold and never replaced: no cast through the interface at run time.
IXmlSerialisable& ThresholdXml(const std::shared_ptr<IThreshold>& AThreshold) {
    return static_cast<TThreshold&>(*AThreshold);
}

} // namespace

// TThreshold

void TThreshold::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsMeasurement(ANode, "Threshold", FThreshold);
    ReadSettingsMeasurement(ANode, "Value", FValue);
}

void TThreshold::ToXml(TXmlNode ANode) const {
    WriteSettingsMeasurement(ANode, "Threshold", FThreshold);
    WriteSettingsMeasurement(ANode, "Value", FValue);
}

// THardwareDefaults

THardwareDefaults::THardwareDefaults()
    : FAlignToTolerance(TUnitType::utLinear, 4, 100)
    , FHandleOffsetFromBottom(TUnitType::utLinear, 30, 1000)
    , FHandleInsetFromEdge(TUnitType::utLinear, 3, 80) {}

void THardwareDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsMeasurement(ANode, "AlignToTolerance", FAlignToTolerance);
    ReadSettingsGroup(ANode, "SetdownHinge1", ThresholdXml(FHingeSetDown1));
    ReadSettingsGroup(ANode, "SetdownHingeElse", ThresholdXml(FHingeSetDownElse));
    FHingeAdd3rd = ANode.AttributeAsBoolean("HingeLoadingAdd3rd");
    ReadSettingsGroup(ANode, "ThresholdClampInset1", ThresholdXml(FClampInset1));
    ReadSettingsGroup(ANode, "ThresholdClampInsetElse", ThresholdXml(FClampInsetElse));
    ReadSettingsGroup(ANode, "ThresholdClampRise1", ThresholdXml(FClampRise1));
    ReadSettingsGroup(ANode, "ThresholdClampRise2", ThresholdXml(FClampRise2));
    ReadSettingsGroup(ANode, "ThresholdClampRiseElse", ThresholdXml(FClampRiseElse));
    ReadSettingsGroup(ANode, "ThresholdClampRun1", ThresholdXml(FClampRun1));
    ReadSettingsGroup(ANode, "ThresholdClampRun2", ThresholdXml(FClampRun2));
    ReadSettingsGroup(ANode, "ThresholdClampRunElse", ThresholdXml(FClampRunElse));
    ReadSettingsGroup(ANode, "ThresholdNotchRise1", ThresholdXml(FNotchRise1));
    ReadSettingsGroup(ANode, "ThresholdNotchRiseElse", ThresholdXml(FNotchRiseElse));
    ReadSettingsGroup(ANode, "ThresholdNotchRun1", ThresholdXml(FNotchRun1));
    ReadSettingsGroup(ANode, "ThresholdNotchRunElse", ThresholdXml(FNotchRunElse));
    ReadSettingsMeasurement(ANode, "HandleOffsetFromBottom", FHandleOffsetFromBottom);
    ReadSettingsMeasurement(ANode, "HandleInsetFromEdge", FHandleInsetFromEdge);
    FUseWallFittingsWithHeadSupport = ANode.AttributeAsBoolean("UseWallFittingsWithHeadSupport");
    FClampCentreWhenSingle = ANode.AttributeAsBoolean("ClampCentreWhenSingle");
    FCentreHandlesOnDoorsLessThan = ANode.AttributeAsBoolean("CentreHandlesOnDoorsLessThan");
    ReadSettingsMeasurement(ANode, "CentreHandlesOnDoorsLessThanValue", FCentreHandlesOnDoorsLessThanValue);
}

void THardwareDefaults::ToXml(TXmlNode ANode) const {
    WriteSettingsMeasurement(ANode, "AlignToTolerance", FAlignToTolerance);
    WriteSettingsGroup(ANode, "SetdownHinge1", ThresholdXml(FHingeSetDown1));
    WriteSettingsGroup(ANode, "SetdownHingeElse", ThresholdXml(FHingeSetDownElse));
    ANode.SetAttribute("HingeLoadingAdd3rd", FHingeAdd3rd);
    WriteSettingsGroup(ANode, "ThresholdClampInset1", ThresholdXml(FClampInset1));
    WriteSettingsGroup(ANode, "ThresholdClampInsetElse", ThresholdXml(FClampInsetElse));
    WriteSettingsGroup(ANode, "ThresholdClampRise1", ThresholdXml(FClampRise1));
    WriteSettingsGroup(ANode, "ThresholdClampRise2", ThresholdXml(FClampRise2));
    WriteSettingsGroup(ANode, "ThresholdClampRiseElse", ThresholdXml(FClampRiseElse));
    WriteSettingsGroup(ANode, "ThresholdClampRun1", ThresholdXml(FClampRun1));
    WriteSettingsGroup(ANode, "ThresholdClampRun2", ThresholdXml(FClampRun2));
    WriteSettingsGroup(ANode, "ThresholdClampRunElse", ThresholdXml(FClampRunElse));
    WriteSettingsGroup(ANode, "ThresholdNotchRise1", ThresholdXml(FNotchRise1));
    WriteSettingsGroup(ANode, "ThresholdNotchRiseElse", ThresholdXml(FNotchRiseElse));
    WriteSettingsGroup(ANode, "ThresholdNotchRun1", ThresholdXml(FNotchRun1));
    WriteSettingsGroup(ANode, "ThresholdNotchRunElse", ThresholdXml(FNotchRunElse));
    WriteSettingsMeasurement(ANode, "HandleOffsetFromBottom", FHandleOffsetFromBottom);
    WriteSettingsMeasurement(ANode, "HandleInsetFromEdge", FHandleInsetFromEdge);
    ANode.SetAttribute("UseWallFittingsWithHeadSupport", FUseWallFittingsWithHeadSupport);
    ANode.SetAttribute("ClampCentreWhenSingle", FClampCentreWhenSingle);
    ANode.SetAttribute("CentreHandlesOnDoorsLessThan", FCentreHandlesOnDoorsLessThan);
    WriteSettingsMeasurement(ANode, "CentreHandlesOnDoorsLessThanValue", FCentreHandlesOnDoorsLessThanValue);
}

// TClearanceDefaults

TClearanceDefaults::TClearanceDefaults()
    : FDoorBottom(TUnitType::utLinear, 0.25, 8)
    , FDoorHingeSide(TUnitType::utLinear, 0.125, 3)
    , FDoorHandleSide(TUnitType::utLinear, 0.125, 2)
    , FFixedPanelFloor(TUnitType::utLinear, 0.125, 2)
    , FFixedPanelCeiling(TUnitType::utLinear, 0.125, 2)
    , FFixedPanelWall(TUnitType::utLinear, 0.125, 2)
    , FFixedPanelGlass(TUnitType::utLinear, 0.125, 2)
    , FFixedTransomDoor(TUnitType::utLinear, 0.25, 8)
    , FOperableTransomTop(TUnitType::utLinear, 0.125, 3)
    , FOperableTransomDoor(TUnitType::utLinear, cOperableTransomDoorImperial, cOperableTransomDoorMetric)
    , FSliderOverlap(TUnitType::utLinear, cSliderOverlapImperial, cSliderOverlapMetric) {}

void TClearanceDefaults::Clear() {
    for (TZRValue* cushion : {&FDoorBottom, &FDoorHingeSide, &FDoorHandleSide, &FDoorCeiling,
                              &FFixedPanelFloor, &FFixedPanelCeiling, &FFixedPanelWall, &FFixedPanelGlass,
                              &FFixedTransomDoor, &FOperableTransomTop, &FOperableTransomDoor}) {
        cushion->Assign(0.0, 0.0);
    }
}

void TClearanceDefaults::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsMeasurement(ANode, "CushionDoorHingeSide", FDoorHingeSide);
    ReadSettingsMeasurement(ANode, "CushionDoorNonHingeSide", FDoorHandleSide);
    ReadSettingsMeasurement(ANode, "CushionDoorBottom", FDoorBottom);
    ReadSettingsMeasurement(ANode, "CushionDoorTop", FDoorCeiling);
    ReadSettingsMeasurement(ANode, "CushionFixedPanelGlass", FFixedPanelGlass);
    ReadSettingsMeasurement(ANode, "CushionFixedPanelWall", FFixedPanelWall);
    FHardwareOverride = ANode.AttributeAsBoolean("HardwareOverride");
    ReadSettingsMeasurement(ANode, "CushionFixedTransomDoor", FFixedTransomDoor);
    ReadSettingsMeasurement(ANode, "CushionOperableTransomTop", FOperableTransomTop);
    ReadSettingsMeasurement(ANode, "CushionOperableTransomDoor", FOperableTransomDoor);
    FDoorBottomToTransom = ReadXmlByte(ANode, "DoorBottomToTransom");
    FDoorTopToTransom = ReadXmlByte(ANode, "DoorTopToTransom");

    if (!SettingsChild(ANode, "SliderOverlap").IsNil()) {
        ReadSettingsMeasurement(ANode, "SliderOverlap", FSliderOverlap);
    } else {
        FSliderOverlap.Assign(cSliderOverlapImperial, cSliderOverlapMetric);
    }
    // An operable transom door gap equal to the slider overlap reads as its default.
    if (FOperableTransomDoor.Equal(FSliderOverlap)) {
        FOperableTransomDoor.Assign(cOperableTransomDoorImperial, cOperableTransomDoorMetric);
    }
    // Without a ceiling clearance, fixed glass keeps the wall clearance to ceiling and floor too.
    if (!SettingsChild(ANode, "CushionFixedPanelCeiling").IsNil()) {
        ReadSettingsMeasurement(ANode, "CushionFixedPanelCeiling", FFixedPanelCeiling);
        ReadSettingsMeasurement(ANode, "CushionFixedPanelFloor", FFixedPanelFloor);
    } else {
        FFixedPanelCeiling.Assign(FFixedPanelWall.ValueImperial(), FFixedPanelWall.ValueMetric());
        FFixedPanelFloor.Assign(FFixedPanelWall.ValueImperial(), FFixedPanelWall.ValueMetric());
    }
}

void TClearanceDefaults::ToXml(TXmlNode ANode) const {
    WriteSettingsMeasurement(ANode, "CushionFixedPanelGlass", FFixedPanelGlass);
    WriteSettingsMeasurement(ANode, "CushionFixedPanelCeiling", FFixedPanelCeiling);
    WriteSettingsMeasurement(ANode, "CushionFixedPanelFloor", FFixedPanelFloor);
    WriteSettingsMeasurement(ANode, "CushionFixedPanelWall", FFixedPanelWall);
    WriteSettingsMeasurement(ANode, "CushionDoorHingeSide", FDoorHingeSide);
    WriteSettingsMeasurement(ANode, "CushionDoorNonHingeSide", FDoorHandleSide);
    WriteSettingsMeasurement(ANode, "CushionDoorTop", FDoorCeiling);
    WriteSettingsMeasurement(ANode, "CushionDoorBottom", FDoorBottom);
    WriteSettingsMeasurement(ANode, "CushionFixedTransomDoor", FFixedTransomDoor);
    WriteSettingsMeasurement(ANode, "CushionOperableTransomTop", FOperableTransomTop);
    WriteSettingsMeasurement(ANode, "CushionOperableTransomDoor", FOperableTransomDoor);
    WriteSettingsMeasurement(ANode, "SliderOverlap", FSliderOverlap);
    ANode.SetAttribute("HardwareOverride", FHardwareOverride);
    ANode.SetAttribute("DoorBottomToTransom", static_cast<int>(FDoorBottomToTransom));
    ANode.SetAttribute("DoorTopToTransom", static_cast<int>(FDoorTopToTransom));
}

void RegisterHardwareDefaults(TContainer& AContainer) {
    AContainer.Register<IHardwareDefaults, THardwareDefaults>(TLifetime::Transient);
    AContainer.Register<IThreshold, TThreshold>(TLifetime::Transient);
    AContainer.Register<IClearanceDefaults, TClearanceDefaults>(TLifetime::Transient);
}

} // namespace vardell
