#pragma once
// The hardware and clearance groups of the shower defaults. Both travel inside the shower
// defaults' settings document, as "Hardware" and "Clearances" (in the older layout
// "HardwareSettings" and "SpaceCushions").

#include "core/Container.h"
#include "core/SettingsDocument.h"
#include "core/Xml.h"
#include "core/ZRValue.h"
#include "models/ShowerDefaultsIntf.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vardell {

// The element's "Threshold" and "Value" measurements; each reads as zero when missing.
class TThreshold final : public IThreshold, public IXmlSerialisable {
public:
    TThreshold() = default;

    TZRValue& GetThreshold() override { return FThreshold; }
    TZRValue& GetValue() override { return FValue; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FThreshold{TUnitType::utLinear};
    TZRValue FValue{TUnitType::utLinear};
};

class THardwareDefaults final : public IHardwareDefaults, public IXmlSerialisable {
public:
    THardwareDefaults();

    TZRValue& GetAlignToTolerance() override { return FAlignToTolerance; }
    bool GetCentreHandlesOnDoorsLessThan() const override { return FCentreHandlesOnDoorsLessThan; }
    TZRValue& GetCentreHandlesOnDoorsLessThanValue() override { return FCentreHandlesOnDoorsLessThanValue; }
    bool GetClampCentreWhenSingle() const override { return FClampCentreWhenSingle; }
    std::shared_ptr<IThreshold> GetClampInset1() const override { return FClampInset1; }
    std::shared_ptr<IThreshold> GetClampInsetElse() const override { return FClampInsetElse; }
    std::shared_ptr<IThreshold> GetClampRise1() const override { return FClampRise1; }
    std::shared_ptr<IThreshold> GetClampRise2() const override { return FClampRise2; }
    std::shared_ptr<IThreshold> GetClampRiseElse() const override { return FClampRiseElse; }
    std::shared_ptr<IThreshold> GetClampRun1() const override { return FClampRun1; }
    std::shared_ptr<IThreshold> GetClampRun2() const override { return FClampRun2; }
    std::shared_ptr<IThreshold> GetClampRunElse() const override { return FClampRunElse; }
    TZRValue& GetHandleInsetFromEdge() override { return FHandleInsetFromEdge; }
    TZRValue& GetHandleOffsetFromBottom() override { return FHandleOffsetFromBottom; }
    bool GetHingeAdd3rd() const override { return FHingeAdd3rd; }
    std::shared_ptr<IThreshold> GetHingeSetDown1() const override { return FHingeSetDown1; }
    std::shared_ptr<IThreshold> GetHingeSetDownElse() const override { return FHingeSetDownElse; }
    std::shared_ptr<IThreshold> GetNotchRise1() const override { return FNotchRise1; }
    std::shared_ptr<IThreshold> GetNotchRiseElse() const override { return FNotchRiseElse; }
    std::shared_ptr<IThreshold> GetNotchRun1() const override { return FNotchRun1; }
    std::shared_ptr<IThreshold> GetNotchRunElse() const override { return FNotchRunElse; }
    bool GetUseWallFittingsWithHeadSupport() const override { return FUseWallFittingsWithHeadSupport; }
    void SetCentreHandlesOnDoorsLessThan(bool AValue) override { FCentreHandlesOnDoorsLessThan = AValue; }
    void SetClampCentreWhenSingle(bool AValue) override { FClampCentreWhenSingle = AValue; }
    void SetHingeAdd3rd(bool AValue) override { FHingeAdd3rd = AValue; }
    void SetUseWallFittingsWithHeadSupport(bool AValue) override { FUseWallFittingsWithHeadSupport = AValue; }

    // A missing threshold element leaves that threshold as it was; a missing measurement
    // reads as zero; the four flags are required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    const std::shared_ptr<IThreshold> FHingeSetDown1 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FHingeSetDownElse = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampRise1 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampRise2 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampRiseElse = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampRun1 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampRun2 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampRunElse = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampInset1 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FClampInsetElse = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FNotchRise1 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FNotchRiseElse = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FNotchRun1 = std::make_shared<TThreshold>();
    const std::shared_ptr<IThreshold> FNotchRunElse = std::make_shared<TThreshold>();
    bool FClampCentreWhenSingle = true;
    bool FHingeAdd3rd = false;
    TZRValue FAlignToTolerance;
    TZRValue FHandleOffsetFromBottom;
    TZRValue FHandleInsetFromEdge;
    bool FCentreHandlesOnDoorsLessThan = false;
    TZRValue FCentreHandlesOnDoorsLessThanValue;
    bool FUseWallFittingsWithHeadSupport = false;
};

class TClearanceDefaults final : public IClearanceDefaults, public IXmlSerialisable {
public:
    TClearanceDefaults();

    TZRValue& GetDoorBottom() override { return FDoorBottom; }
    std::uint8_t GetDoorBottomToTransom() const override { return FDoorBottomToTransom; }
    TZRValue& GetDoorCeiling() override { return FDoorCeiling; }
    TZRValue& GetDoorHandleSide() override { return FDoorHandleSide; }
    TZRValue& GetDoorHingeSide() override { return FDoorHingeSide; }
    std::uint8_t GetDoorTopToTransom() const override { return FDoorTopToTransom; }
    TZRValue& GetFixedPanelCeiling() override { return FFixedPanelCeiling; }
    TZRValue& GetFixedPanelFloor() override { return FFixedPanelFloor; }
    TZRValue& GetFixedPanelGlass() override { return FFixedPanelGlass; }
    TZRValue& GetFixedPanelWall() override { return FFixedPanelWall; }
    TZRValue& GetFixedTransomDoor() override { return FFixedTransomDoor; }
    bool GetHardwareOverride() const override { return FHardwareOverride; }
    TZRValue& GetSliderOverlap() override { return FSliderOverlap; }
    TZRValue& GetOperableTransomDoor() override { return FOperableTransomDoor; }
    TZRValue& GetOperableTransomTop() override { return FOperableTransomTop; }
    void SetDoorBottomToTransom(std::uint8_t AValue) override { FDoorBottomToTransom = AValue; }
    void SetDoorTopToTransom(std::uint8_t AValue) override { FDoorTopToTransom = AValue; }
    void SetHardwareOverride(bool AValue) override { FHardwareOverride = AValue; }
    void Clear() override;

    // Besides reading the values: a missing slider overlap reads as its default; an operable
    // transom door gap equal to the slider overlap (in the current measuring system) reads as
    // its default; without a ceiling clearance the ceiling and floor take the wall clearance.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TZRValue FDoorBottom;
    TZRValue FDoorHingeSide;
    TZRValue FDoorHandleSide;
    TZRValue FDoorCeiling;
    TZRValue FFixedPanelFloor;
    TZRValue FFixedPanelCeiling;
    TZRValue FFixedPanelWall;
    TZRValue FFixedPanelGlass;
    TZRValue FFixedTransomDoor;
    TZRValue FOperableTransomTop;
    TZRValue FOperableTransomDoor;
    bool FHardwareOverride = false;
    std::uint8_t FDoorBottomToTransom = 1;
    std::uint8_t FDoorTopToTransom = 1;
    TZRValue FSliderOverlap;
};

// Registers THardwareDefaults, TThreshold and TClearanceDefaults transient under their
// interfaces.
void RegisterHardwareDefaults(TContainer& AContainer);

} // namespace vardell
