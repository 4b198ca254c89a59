#pragma once
// The hardware choice of one design: for every place where the automatic hardware can put a
// part, the catalogue part chosen (by Id) or nothing; whether doors hang on hinges or pivots;
// the head support with its type; and the slider kit of a sliding design.

#include "business/SeriesIntf.h"
#include "core/DBObjects.h"
#include "core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

class TPartSeries;

// One position of a series: the catalogue part's Id (-1 when none is chosen) and whether the
// user ticked it. A plain position counts as selected only when it is ticked and has a part.
class TSeriesPart : public TDBObject {
public:
    explicit TSeriesPart(TPartSeries* AOwner);
    TSeriesPart(const TSeriesPart&) = delete;
    TSeriesPart& operator=(const TSeriesPart&) = delete;

    std::string ClassName() const override { return "TSeriesPart"; }

    TPartSeries* Owner() const noexcept { return FOwner; }
    bool Selected() const { return GetSelected(); }
    virtual bool GetSelected() const;
    virtual void SetSelected(bool AValue);

    // Id -1 and the tick off.
    void Clear() override;
    // "Id" when present, "Selected" always (EConvertError when it is missing).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TPartSeries* FOwner;
    bool FSelected = false;
};

// The head support position. It counts as selected when ticked, with or without a part, and
// tells its listener before its type, part or tick changes.
class TSeriesHeadSupport : public TSeriesPart {
public:
    using TBeforeChangedEvent = std::function<void()>;

    explicit TSeriesHeadSupport(TPartSeries* AOwner);

    std::string ClassName() const override { return "TSeriesHeadSupport"; }

    THeadSupportType HeadSupportType() const noexcept { return FHeadSupportType; }
    // A new type takes the part of the matching clamp or channel position, or none.
    void SetHeadSupportType(THeadSupportType AValue);
    const TBeforeChangedEvent& OnBeforeChangedEvent() const noexcept { return FOnBeforeChangedEvent; }
    void SetOnBeforeChangedEvent(TBeforeChangedEvent AValue) { FOnBeforeChangedEvent = std::move(AValue); }

    bool GetSelected() const override;
    // Ticking it on a swing design whose hardware defaults do not use wall fittings with a
    // head support unticks the wall clamp and the wall channel.
    void SetSelected(bool AValue) override;
    void SetId(int AValue) override;

    // Ticked, and either a glass header or a part is chosen.
    bool IsSpecified() const;
    bool GlassHeaderInUse() const;
    // The head support needs the glass to go to the ceiling.
    bool RequiresToCeiling() const;

    // Also "HeadSupportType" (when present; EConvertError outside the enumeration).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    friend class TPartSeries;
    void FireBeforeChanged() const;

    THeadSupportType FHeadSupportType = THeadSupportType::hstNone;
    TBeforeChangedEvent FOnBeforeChangedEvent;
};

// The positions of the operable-transom clamps.
class TSeriesTransom : public TkwBusinessObjectBase {
public:
    explicit TSeriesTransom(TPartSeries* AOwner);

    std::string ClassName() const override { return "TSeriesTransom"; }

    TPartSeries* Owner() const noexcept { return FOwner; }
    TSeriesPart& OperableWall() noexcept { return *FOperableWall; }
    TSeriesPart& OperableGlass90() noexcept { return *FOperableGlass90; }
    TSeriesPart& OperableGlass135() noexcept { return *FOperableGlass135; }
    TSeriesPart& OperableGlass180() noexcept { return *FOperableGlass180; }

    void Clear() override;
    // One child per selected position; reading takes each position whose element is present.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::vector<std::pair<const char*, TSeriesPart*>> Positions() const;

    TPartSeries* FOwner;
    std::unique_ptr<TSeriesPart> FOperableWall;
    std::unique_ptr<TSeriesPart> FOperableGlass90;
    std::unique_ptr<TSeriesPart> FOperableGlass135;
    std::unique_ptr<TSeriesPart> FOperableGlass180;
};

class TPartSeries : public TDBObject {
public:
    // The shower is not owned; the defaults are not used (the series reads the shower's own
    // copy when it needs them).
    explicit TPartSeries(ISeriesShower* AShower, std::shared_ptr<IShowerDefaults> AShowerDefaults = nullptr);
    TPartSeries(const TPartSeries&) = delete;
    TPartSeries& operator=(const TPartSeries&) = delete;

    std::string ClassName() const override { return "TPartSeries"; }

    ISeriesShower* Shower() const noexcept { return FShower; }
    void SetShower(ISeriesShower* AValue);

    THingeType HingeType() const noexcept { return FHingeType; }
    void SetHingeType(THingeType AValue) noexcept { FHingeType = AValue; }

    TSeriesPart& HingeWall() noexcept { return *FHingeWall; }
    TSeriesPart& HingeGlass90() noexcept { return *FHingeGlass90; }
    TSeriesPart& HingeGlass135() noexcept { return *FHingeGlass135; }
    TSeriesPart& HingeGlass180() noexcept { return *FHingeGlass180; }
    TSeriesPart& PivotTop() noexcept { return *FPivotTop; }
    TSeriesPart& PivotBottom() noexcept { return *FPivotBottom; }
    TSeriesPart& PivotLeft90() noexcept { return *FPivotLeft90; }
    TSeriesPart& PivotRight90() noexcept { return *FPivotRight90; }
    TSeriesPart& PivotLeft135() noexcept { return *FPivotLeft135; }
    TSeriesPart& PivotRight135() noexcept { return *FPivotRight135; }
    TSeriesPart& PivotGlass180() noexcept { return *FPivotGlass180; }
    TSeriesPart& PivotWall() noexcept { return *FPivotWall; }
    TSeriesPart& PivotTransom() noexcept { return *FPivotTransom; }
    TSeriesPart& ChannelWall() noexcept { return *FChannelWall; }
    TSeriesPart& ChannelFloor() noexcept { return *FChannelFloor; }
    TSeriesPart& ClampWall() noexcept { return *FClampWall; }
    TSeriesPart& ClampFloor() noexcept { return *FClampFloor; }
    TSeriesPart& ClampGlass90() noexcept { return *FClampGlass90; }
    TSeriesPart& ClampGlass135() noexcept { return *FClampGlass135; }
    TSeriesPart& ClampGlass180() noexcept { return *FClampGlass180; }
    TSeriesHeadSupport& HeadSupport() noexcept { return *FHeadSupport; }
    const TSeriesHeadSupport& HeadSupport() const noexcept { return *FHeadSupport; }
    TSeriesTransom& Transoms() noexcept { return *FTransoms; }
    TSeriesPart& DoorHandle() noexcept { return *FDoorHandle; }
    TSeriesPart& DoorVinylHandleSide() noexcept { return *FDoorVinylHandleSide; }
    TSeriesPart& DoorVinylHingeSide() noexcept { return *FDoorVinylHingeSide; }
    TSeriesPart& DoorSweep() noexcept { return *FDoorSweep; }
    TSeriesPart& WaterBar() noexcept { return *FWaterBar; }

    std::optional<int> SliderKitId() const noexcept { return FSliderKitId; }
    void SetSliderKitId(std::optional<int> AValue) noexcept { FSliderKitId = AValue; }

    bool HasDoorHinges() const;
    bool HasDoorFittings() const;
    bool HasWaterBar() const;
    bool HasClampWall() const;
    bool HasClampFloor() const;
    bool HasClampCeiling() const;
    bool HasClamps() const;
    bool HasHeaderChannel() const;
    bool HasHeaderBar() const;
    bool HasChannelWall() const;
    bool HasChannelFloor() const;
    bool HasChannel() const;
    bool HasChannelCeiling() const;

    // Takes the kit's hardware: its Id, its clamp counts into the shower's hardware defaults,
    // and the clamps, handle, sweep, channel and jamb it names. Nothing for nullptr.
    void ApplySliderKit(const ISeriesSliderKit* ASliderKit);

    // Id -1, standard hinges, every position cleared (the head support keeps its type), no kit.
    void Clear() override;
    // Assign copies the source exactly: the target is cleared before it is read.
    void BeforeAssign(const TkwBusinessObjectBase& ASource) override;
    // "Id", "HingeType", one element per selected position, "SliderKitId" with a kit, then
    // "HeadSupport" and "Transoms". Reading takes the positions whose elements are present and
    // the legacy forms ("DoorWipe" for the handle-side vinyl, a series-level
    // "HeadSupportType"); a missing "HingeType" or an ordinal outside its enumeration raises
    // EConvertError.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    void WireHeadSupport();
    std::vector<std::pair<const char*, TSeriesPart*>> Positions() const;
    std::shared_ptr<IHardwareDefaults> HardwareDefaults() const;

    ISeriesShower* FShower;
    THingeType FHingeType = THingeType::htStandard;
    std::unique_ptr<TSeriesPart> FHingeWall;
    std::unique_ptr<TSeriesPart> FHingeGlass90;
    std::unique_ptr<TSeriesPart> FHingeGlass135;
    std::unique_ptr<TSeriesPart> FHingeGlass180;
    std::unique_ptr<TSeriesPart> FPivotTop;
    std::unique_ptr<TSeriesPart> FPivotBottom;
    std::unique_ptr<TSeriesPart> FPivotLeft90;
    std::unique_ptr<TSeriesPart> FPivotRight90;
    std::unique_ptr<TSeriesPart> FPivotLeft135;
    std::unique_ptr<TSeriesPart> FPivotRight135;
    std::unique_ptr<TSeriesPart> FPivotGlass180;
    std::unique_ptr<TSeriesPart> FPivotWall;
    std::unique_ptr<TSeriesPart> FPivotTransom;
    std::unique_ptr<TSeriesPart> FChannelWall;
    std::unique_ptr<TSeriesPart> FChannelFloor;
    std::unique_ptr<TSeriesPart> FClampWall;
    std::unique_ptr<TSeriesPart> FClampFloor;
    std::unique_ptr<TSeriesPart> FClampGlass90;
    std::unique_ptr<TSeriesPart> FClampGlass135;
    std::unique_ptr<TSeriesPart> FClampGlass180;
    std::unique_ptr<TSeriesHeadSupport> FHeadSupport;
    std::unique_ptr<TSeriesTransom> FTransoms;
    std::unique_ptr<TSeriesPart> FDoorHandle;
    std::unique_ptr<TSeriesPart> FDoorVinylHandleSide;
    std::unique_ptr<TSeriesPart> FDoorVinylHingeSide;
    std::unique_ptr<TSeriesPart> FDoorSweep;
    std::unique_ptr<TSeriesPart> FWaterBar;
    std::optional<int> FSliderKitId;
};

} // namespace vardell
