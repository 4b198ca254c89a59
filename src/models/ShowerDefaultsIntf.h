#pragma once
// The account's shower defaults; a design holds its own copy. Measurement getters return
// the measurement the model holds, which callers change in place.

#include "core/Types.h"
#include "core/ZRValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vardell {

class IGlassStampDefaults {
public:
    virtual ~IGlassStampDefaults() = default;

    // The default stamp text; no value when there is none.
    virtual std::optional<std::string> GetDefaultGlassStamp() const = 0;
};

class IGlassDefaults {
public:
    virtual ~IGlassDefaults() = default;

    // A matching stock panel is assigned automatically.
    virtual bool GetAutoSelectStockPanel() const = 0;
    // Edge finishes of the account's glass catalogue: plain, channel and mitred edges.
    virtual int GetDefaultEdgeFinishId() const = 0;
    virtual int GetEdgeFinishIdChannel() const = 0;
    virtual int GetEdgeFinishIdMitres() const = 0;
    virtual TZRValue& GetGlassHeaderDoorClearance() = 0;
    virtual int GetGlassHeaderGlassTypeId() const = 0;
    virtual TZRValue& GetGlassHeaderWallClearance() = 0;
    // The default glass product.
    virtual int GetProductId() const = 0;
    virtual std::shared_ptr<IGlassStampDefaults> GetStampDefaults() const = 0;
};

// A limit and the count or distance that applies below it.
class IThreshold {
public:
    virtual ~IThreshold() = default;

    virtual TZRValue& GetThreshold() = 0;
    virtual TZRValue& GetValue() = 0;
};

class IHardwareDefaults {
public:
    virtual ~IHardwareDefaults() = default;

    virtual TZRValue& GetAlignToTolerance() = 0;
    virtual bool GetCentreHandlesOnDoorsLessThan() const = 0;
    virtual TZRValue& GetCentreHandlesOnDoorsLessThanValue() = 0;
    virtual bool GetClampCentreWhenSingle() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampInset1() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampInsetElse() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampRise1() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampRise2() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampRiseElse() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampRun1() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampRun2() const = 0;
    virtual std::shared_ptr<IThreshold> GetClampRunElse() const = 0;
    virtual TZRValue& GetHandleInsetFromEdge() = 0;
    virtual TZRValue& GetHandleOffsetFromBottom() = 0;
    virtual bool GetHingeAdd3rd() const = 0;
    virtual std::shared_ptr<IThreshold> GetHingeSetDown1() const = 0;
    virtual std::shared_ptr<IThreshold> GetHingeSetDownElse() const = 0;
    virtual std::shared_ptr<IThreshold> GetNotchRise1() const = 0;
    virtual std::shared_ptr<IThreshold> GetNotchRiseElse() const = 0;
    virtual std::shared_ptr<IThreshold> GetNotchRun1() const = 0;
    virtual std::shared_ptr<IThreshold> GetNotchRunElse() const = 0;
    virtual bool GetUseWallFittingsWithHeadSupport() const = 0;
    virtual void SetCentreHandlesOnDoorsLessThan(bool AValue) = 0;
    virtual void SetClampCentreWhenSingle(bool AValue) = 0;
    virtual void SetHingeAdd3rd(bool AValue) = 0;
    virtual void SetUseWallFittingsWithHeadSupport(bool AValue) = 0;
};

class IAlertDefaults {
public:
    virtual ~IAlertDefaults() = default;

    virtual TAlertDefaultSeverity GetIndividualPartFinishNotAssignedSeverity() const = 0;
    virtual TAlertDefaultSeverity GetShowerPartFinishNotAssignedSeverity() const = 0;
};

class IClearanceDefaults {
public:
    virtual ~IClearanceDefaults() = default;

    // Door to floor.
    virtual TZRValue& GetDoorBottom() = 0;
    // Whether the door-bottom clearance goes to a transom: 1 always, 2 only when the transom
    // is a head gap, any other value never.
    virtual std::uint8_t GetDoorBottomToTransom() const = 0;
    // Door to ceiling.
    virtual TZRValue& GetDoorCeiling() = 0;
    virtual TZRValue& GetDoorHandleSide() = 0;
    virtual TZRValue& GetDoorHingeSide() = 0;
    // As GetDoorBottomToTransom, for the top of the door.
    virtual std::uint8_t GetDoorTopToTransom() const = 0;
    // Glass to ceiling, floor, glass and wall.
    virtual TZRValue& GetFixedPanelCeiling() = 0;
    virtual TZRValue& GetFixedPanelFloor() = 0;
    virtual TZRValue& GetFixedPanelGlass() = 0;
    virtual TZRValue& GetFixedPanelWall() = 0;
    virtual TZRValue& GetFixedTransomDoor() = 0;
    virtual bool GetHardwareOverride() const = 0;
    virtual TZRValue& GetSliderOverlap() = 0;
    virtual TZRValue& GetOperableTransomDoor() = 0;
    virtual TZRValue& GetOperableTransomTop() = 0;
    virtual void SetDoorBottomToTransom(std::uint8_t AValue) = 0;
    virtual void SetDoorTopToTransom(std::uint8_t AValue) = 0;
    virtual void SetHardwareOverride(bool AValue) = 0;
    // Sets every clearance of this object to 0.
    virtual void Clear() = 0;
};

// Handed as it is to every junction a shower creates.
class IJunctionDefaults {
public:
    virtual ~IJunctionDefaults() = default;
};

class IShowerDefaults {
public:
    virtual ~IShowerDefaults() = default;

    virtual std::shared_ptr<IAlertDefaults> GetAlerts() const = 0;
    virtual std::shared_ptr<IClearanceDefaults> GetClearances() const = 0;
    virtual std::optional<int> GetDefaultSeriesId() const = 0;
    virtual TZRValue& GetDoorWidth() = 0;
    virtual std::shared_ptr<IGlassDefaults> GetGlass() const = 0;
    virtual std::shared_ptr<IHardwareDefaults> GetHardware() const = 0;
    virtual std::shared_ptr<IJunctionDefaults> GetJunctions() const = 0;
    virtual TVoidMeasureSystem GetVoidMeasureSystem() const = 0;
};

} // namespace vardell
