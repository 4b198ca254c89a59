#pragma once
// The account's shower defaults; a design holds its own copy. Group getters return the group
// the model holds and measurement getters the measurement it holds; callers change both in
// place.

#include "core/Types.h"
#include "core/ZRValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class IAlertDefaults;
class IClearanceDefaults;
class IGlassDefaults;
class IGlassStampDefaults;
class IHardwareDefaults;
class IJunctionDefaults;
class IThreshold;

class IShowerDefaults {
public:
    virtual ~IShowerDefaults() = default;

    virtual std::shared_ptr<IAlertDefaults> GetAlerts() const = 0;
    virtual std::shared_ptr<IClearanceDefaults> GetClearances() const = 0;
    // The part series new designs use; no value when there is none.
    virtual std::optional<int> GetDefaultSeriesId() const = 0;
    virtual TDoorIndicator GetDoorIndicator() const = 0;
    virtual TZRValue& GetDoorWidth() = 0;
    virtual std::shared_ptr<IGlassDefaults> GetGlass() const = 0;
    virtual std::shared_ptr<IHardwareDefaults> GetHardware() const = 0;
    virtual std::shared_ptr<IJunctionDefaults> GetJunctions() const = 0;
    // The design editor shows its debug tab.
    virtual bool GetShowDebugTab() const = 0;
    virtual TVoidMeasureSystem GetVoidMeasureSystem() const = 0;
    virtual bool GetVoidMeasureSystemPrecise() const = 0;
    virtual void SetDefaultSeriesId(std::optional<int> AValue) = 0;
    virtual void SetDoorIndicator(TDoorIndicator AValue) = 0;
    virtual void SetShowDebugTab(bool AValue) = 0;
    virtual void SetVoidMeasureSystem(TVoidMeasureSystem AValue) = 0;
    virtual void SetVoidMeasureSystemPrecise(bool AValue) = 0;
};

// Identifiers of -1 name nothing.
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
    virtual TZRValue& GetGlassHeaderThickness() = 0;
    virtual TZRValue& GetGlassHeaderWallClearance() = 0;
    virtual TZRValue& GetGlassHeaderWidth() = 0;
    // The default glass product.
    virtual int GetProductId() const = 0;
    // Stock doors appear on the glass order form.
    virtual bool GetShowStockPanelOnOrderForm() const = 0;
    virtual std::shared_ptr<IGlassStampDefaults> GetStampDefaults() const = 0;
    // The text printed for stock doors on the order form.
    virtual std::string GetStockPanelOrderFormText() const = 0;
    virtual void SetAutoSelectStockPanel(bool AValue) = 0;
    virtual void SetDefaultEdgeFinishId(int AValue) = 0;
    virtual void SetEdgeFinishIdChannel(int AValue) = 0;
    virtual void SetEdgeFinishIdMitres(int AValue) = 0;
    virtual void SetGlassHeaderGlassTypeId(int AValue) = 0;
    virtual void SetProductId(int AValue) = 0;
    virtual void SetShowStockPanelOnOrderForm(bool AValue) = 0;
    virtual void SetStockPanelOrderFormText(const std::string& AValue) = 0;
    // Cutouts are drawn perpendicular to their edge instead of level to the floor.
    virtual bool GetCutoutsPerpendicular() const = 0;
    virtual void SetCutoutsPerpendicular(bool AValue) = 0;
};

class IGlassStampDefaults {
public:
    virtual ~IGlassStampDefaults() = default;

    // The default stamp text; no value when there is none.
    virtual std::optional<std::string> GetDefaultGlassStamp() const = 0;
    // The stamps to choose from, in order; the held list, edited in place. Each stamp must be
    // a valid XML name, or the settings cannot be stored.
    virtual std::vector<std::string>& GetGlassStampList() = 0;
    virtual std::string GetGlassStampLogo() const = 0;
    virtual void SetDefaultGlassStamp(const std::optional<std::string>& AValue) = 0;
    virtual void SetGlassStampLogo(const std::string& AValue) = 0;
};

// Junction intersection codes (TJunctionIntersection) for junctions between panels that are
// not doors: square for 90 degrees, straight for 180 degrees, angled for all others. Handed as
// it is to every junction a shower creates.
class IJunctionDefaults {
public:
    virtual ~IJunctionDefaults() = default;

    virtual std::uint8_t GetAngled() const = 0;
    virtual std::uint8_t GetSquare() const = 0;
    virtual std::uint8_t GetStraight() const = 0;
    virtual void SetAngled(std::uint8_t AValue) = 0;
    virtual void SetSquare(std::uint8_t AValue) = 0;
    virtual void SetStraight(std::uint8_t AValue) = 0;
};

// Severities of the design alerts raised when a part, or the whole shower, has no hardware
// finish. Values come from the server as stored; look them up with EnumFromOrdinal.
class IAlertDefaults {
public:
    virtual ~IAlertDefaults() = default;

    virtual TAlertDefaultSeverity GetIndividualPartFinishNotAssignedSeverity() const = 0;
    virtual TAlertDefaultSeverity GetShowerPartFinishNotAssignedSeverity() const = 0;
    virtual void SetIndividualPartFinishNotAssignedSeverity(TAlertDefaultSeverity AValue) = 0;
    virtual void SetShowerPartFinishNotAssignedSeverity(TAlertDefaultSeverity AValue) = 0;
};

// Where automatic hardware places hinges, clamps and handles, and how many clamps it uses.
// Every threshold is an object of its own.
class IHardwareDefaults {
public:
    virtual ~IHardwareDefaults() = default;

    // The tolerance used when automatic hardware aligns part positions.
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

// A limit and the count or distance that applies below it. A clamp count is held in the
// measuring system that was current when it was entered.
class IThreshold {
public:
    virtual ~IThreshold() = default;

    virtual TZRValue& GetThreshold() = 0;
    virtual TZRValue& GetValue() = 0;
};

// The cushion clearances kept between glass and walls, floor, ceiling, other glass and
// transoms.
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
    // Fixed transom: bottom edge to the door gap.
    virtual TZRValue& GetFixedTransomDoor() = 0;
    // Always use the hardware's clearance; the cushion applies only where there is none.
    virtual bool GetHardwareOverride() const = 0;
    // Overlap of sliding panels.
    virtual TZRValue& GetSliderOverlap() = 0;
    // Operable transom: bottom edge to the door gap, and top edge.
    virtual TZRValue& GetOperableTransomDoor() = 0;
    virtual TZRValue& GetOperableTransomTop() = 0;
    virtual void SetDoorBottomToTransom(std::uint8_t AValue) = 0;
    virtual void SetDoorTopToTransom(std::uint8_t AValue) = 0;
    virtual void SetHardwareOverride(bool AValue) = 0;
    // Sets every cushion clearance to 0 in both systems; the slider overlap, the hardware
    // override and the two distribution choices stay.
    virtual void Clear() = 0;
};

} // namespace vardell
