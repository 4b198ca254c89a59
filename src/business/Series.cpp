#include "business/Series.h"

#include "core/XmlValues.h"

namespace vardell {

namespace {

void ReadPosition(TXmlNode ANode, const char* AName, TSeriesPart& APosition) {
    const TXmlNode child = ANode.ChildNamed(AName);
    if (!child.IsNil()) {
        APosition.FromXml(child);
    }
}

void WritePosition(TXmlNode ANode, const char* AName, const TSeriesPart& APosition) {
    if (APosition.Selected()) {
        APosition.ToXml(ANode.AddChild(AName));
    }
}

void SetThresholdValues(std::initializer_list<std::shared_ptr<IThreshold>> AThresholds, int AValue) {
    for (const auto& threshold : AThresholds) {
        if (threshold) {
            threshold->GetValue().SetValue(static_cast<double>(AValue));
        }
    }
}

void ChoosePart(TSeriesPart& APosition, int AId) {
    APosition.SetId(AId);
    APosition.SetSelected(true);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TSeriesPart

TSeriesPart::TSeriesPart(TPartSeries* AOwner)
    : FOwner(AOwner) {}

bool TSeriesPart::GetSelected() const {
    return FSelected && Id() != -1;
}

void TSeriesPart::SetSelected(bool AValue) {
    FSelected = AValue;
}

void TSeriesPart::Clear() {
    TDBObject::Clear();
    FSelected = false;
}

void TSeriesPart::FromXml(TXmlNode ANode) {
    TDBObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FSelected = ANode.AttributeAsBoolean("Selected");
}

void TSeriesPart::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("Selected", FSelected);
}

// ---------------------------------------------------------------------------------------------
// TSeriesHeadSupport

TSeriesHeadSupport::TSeriesHeadSupport(TPartSeries* AOwner)
    : TSeriesPart(AOwner) {}

void TSeriesHeadSupport::FireBeforeChanged() const {
    if (FOnBeforeChangedEvent) {
        FOnBeforeChangedEvent();
    }
}

void TSeriesHeadSupport::SetHeadSupportType(THeadSupportType AValue) {
    if (AValue == FHeadSupportType) {
        return;
    }
    FireBeforeChanged();
    FHeadSupportType = AValue;
    int id = -1;
    if (FOwner != nullptr) {
        if (AValue == THeadSupportType::hstClamps) {
            if (FOwner->HasClampFloor()) {
                id = FOwner->ClampFloor().Id();
            } else if (FOwner->HasClampWall()) {
                id = FOwner->ClampWall().Id();
            }
        } else if (AValue == THeadSupportType::hstChannelSlide && FOwner->HasChannelFloor()) {
            id = FOwner->ChannelFloor().Id();
        }
    }
    TDBObject::SetId(id);
}

bool TSeriesHeadSupport::GetSelected() const {
    return FSelected;
}

void TSeriesHeadSupport::SetSelected(bool AValue) {
    if (AValue != FSelected) {
        FireBeforeChanged();
        FSelected = AValue;
    }
    if (!AValue || FOwner == nullptr || FOwner->Shower() == nullptr || FOwner->Shower()->IsSlider()) {
        return;
    }
    const auto defaults = FOwner->Shower()->GetShowerDefaults();
    const auto hardware = defaults ? defaults->GetHardware() : nullptr;
    if (hardware && !hardware->GetUseWallFittingsWithHeadSupport()) {
        FOwner->ClampWall().SetSelected(false);
        FOwner->ChannelWall().SetSelected(false);
    }
}

void TSeriesHeadSupport::SetId(int AValue) {
    if (AValue == Id()) {
        return;
    }
    FireBeforeChanged();
    TDBObject::SetId(AValue);
}

bool TSeriesHeadSupport::IsSpecified() const {
    return FSelected && (FHeadSupportType == THeadSupportType::hstGlassHeader || Id() != -1);
}

bool TSeriesHeadSupport::GlassHeaderInUse() const {
    return GetSelected() && FHeadSupportType == THeadSupportType::hstGlassHeader;
}

bool TSeriesHeadSupport::RequiresToCeiling() const {
    return GetSelected() && (FHeadSupportType == THeadSupportType::hstClamps ||
                             FHeadSupportType == THeadSupportType::hstChannelSlide ||
                             FHeadSupportType == THeadSupportType::hstChannelLiftAndDrop);
}

void TSeriesHeadSupport::FromXml(TXmlNode ANode) {
    TSeriesPart::FromXml(ANode);
    if (!ANode.IsNil() && ANode.HasAttribute("HeadSupportType")) {
        FHeadSupportType = ReadXmlOrdinal<THeadSupportType>(ANode, "HeadSupportType");
    }
}

void TSeriesHeadSupport::ToXml(TXmlNode ANode) const {
    TSeriesPart::ToXml(ANode);
    ANode.SetAttribute("HeadSupportType", static_cast<int>(Ord(FHeadSupportType)));
}

// ---------------------------------------------------------------------------------------------
// TSeriesTransom

TSeriesTransom::TSeriesTransom(TPartSeries* AOwner)
    : FOwner(AOwner)
    , FOperableWall(std::make_unique<TSeriesPart>(AOwner))
    , FOperableGlass90(std::make_unique<TSeriesPart>(AOwner))
    , FOperableGlass135(std::make_unique<TSeriesPart>(AOwner))
    , FOperableGlass180(std::make_unique<TSeriesPart>(AOwner)) {}

std::vector<std::pair<const char*, TSeriesPart*>> TSeriesTransom::Positions() const {
    return {{"OperableWall", FOperableWall.get()},
            {"OperableGlass90", FOperableGlass90.get()},
            {"OperableGlass135", FOperableGlass135.get()},
            {"OperableGlass180", FOperableGlass180.get()}};
}

void TSeriesTransom::Clear() {
    TkwBusinessObjectBase::Clear();
    for (const auto& [name, position] : Positions()) {
        position->Clear();
    }
}

void TSeriesTransom::FromXml(TXmlNode ANode) {
    TkwBusinessObjectBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    for (const auto& [name, position] : Positions()) {
        ReadPosition(ANode, name, *position);
    }
}

void TSeriesTransom::ToXml(TXmlNode ANode) const {
    TkwBusinessObjectBase::ToXml(ANode);
    for (const auto& [name, position] : Positions()) {
        WritePosition(ANode, name, *position);
    }
}

// ---------------------------------------------------------------------------------------------
// TPartSeries

TPartSeries::TPartSeries(ISeriesShower* AShower, std::shared_ptr<IShowerDefaults> /*AShowerDefaults*/)
    : FShower(AShower)
    , FHingeWall(std::make_unique<TSeriesPart>(this))
    , FHingeGlass90(std::make_unique<TSeriesPart>(this))
    , FHingeGlass135(std::make_unique<TSeriesPart>(this))
    , FHingeGlass180(std::make_unique<TSeriesPart>(this))
    , FPivotTop(std::make_unique<TSeriesPart>(this))
    , FPivotBottom(std::make_unique<TSeriesPart>(this))
    , FPivotLeft90(std::make_unique<TSeriesPart>(this))
    , FPivotRight90(std::make_unique<TSeriesPart>(this))
    , FPivotLeft135(std::make_unique<TSeriesPart>(this))
    , FPivotRight135(std::make_unique<TSeriesPart>(this))
    , FPivotGlass180(std::make_unique<TSeriesPart>(this))
    , FPivotWall(std::make_unique<TSeriesPart>(this))
    , FPivotTransom(std::make_unique<TSeriesPart>(this))
    , FChannelWall(std::make_unique<TSeriesPart>(this))
    , FChannelFloor(std::make_unique<TSeriesPart>(this))
    , FClampWall(std::make_unique<TSeriesPart>(this))
    , FClampFloor(std::make_unique<TSeriesPart>(this))
    , FClampGlass90(std::make_unique<TSeriesPart>(this))
    , FClampGlass135(std::make_unique<TSeriesPart>(this))
    , FClampGlass180(std::make_unique<TSeriesPart>(this))
    , FHeadSupport(std::make_unique<TSeriesHeadSupport>(this))
    , FTransoms(std::make_unique<TSeriesTransom>(this))
    , FDoorHandle(std::make_unique<TSeriesPart>(this))
    , FDoorVinylHandleSide(std::make_unique<TSeriesPart>(this))
    , FDoorVinylHingeSide(std::make_unique<TSeriesPart>(this))
    , FDoorSweep(std::make_unique<TSeriesPart>(this))
    , FWaterBar(std::make_unique<TSeriesPart>(this)) {
    if (FShower != nullptr) {
        WireHeadSupport();
    }
}

void TPartSeries::WireHeadSupport() {
    // The handler asks for the shower when it runs, so a series whose shower has been taken
    // away never calls a shower that is gone.
    FHeadSupport->SetOnBeforeChangedEvent([this] {
        if (FShower != nullptr) {
            FShower->HeadSupportBeforeChanged();
        }
    });
}

void TPartSeries::SetShower(ISeriesShower* AValue) {
    FShower = AValue;
    if (FShower != nullptr) {
        WireHeadSupport();
    }
}

std::shared_ptr<IHardwareDefaults> TPartSeries::HardwareDefaults() const {
    if (FShower == nullptr) {
        return nullptr;
    }
    const auto defaults = FShower->GetShowerDefaults();
    return defaults ? defaults->GetHardware() : nullptr;
}

// The positions written as children of the series element, in their stored order.
std::vector<std::pair<const char*, TSeriesPart*>> TPartSeries::Positions() const {
    return {{"HingeWall", FHingeWall.get()},
            {"HingeGlass90", FHingeGlass90.get()},
            {"HingeGlass135", FHingeGlass135.get()},
            {"HingeGlass180", FHingeGlass180.get()},
            {"PivotWall", FPivotWall.get()},
            {"PivotLeft90", FPivotLeft90.get()},
            {"PivotRight90", FPivotRight90.get()},
            {"PivotLeft135", FPivotLeft135.get()},
            {"PivotRight135", FPivotRight135.get()},
            {"PivotGlass180", FPivotGlass180.get()},
            {"PivotTop", FPivotTop.get()},
            {"PivotBottom", FPivotBottom.get()},
            {"PivotTransom", FPivotTransom.get()},
            {"ChannelFloor", FChannelFloor.get()},
            {"ChannelWall", FChannelWall.get()},
            {"ClampFloor", FClampFloor.get()},
            {"ClampWall", FClampWall.get()},
            {"ClampGlass90", FClampGlass90.get()},
            {"ClampGlass135", FClampGlass135.get()},
            {"ClampGlass180", FClampGlass180.get()},
            {"DoorHandle", FDoorHandle.get()},
            {"DoorVinylHandleSide", FDoorVinylHandleSide.get()},
            {"DoorVinylHingeSide", FDoorVinylHingeSide.get()},
            {"DoorSweep", FDoorSweep.get()},
            {"WaterBar", FWaterBar.get()}};
}

bool TPartSeries::HasDoorHinges() const {
    if (FHingeType == THingeType::htStandard) {
        return FHingeWall->Selected() || FHingeGlass90->Selected() || FHingeGlass135->Selected() ||
               FHingeGlass180->Selected();
    }
    if (FHingeType == THingeType::htPivot) {
        return FPivotTop->Selected() || FPivotBottom->Selected() || FPivotWall->Selected() ||
               FPivotLeft90->Selected() || FPivotRight90->Selected() || FPivotLeft135->Selected() ||
               FPivotRight135->Selected() || FPivotGlass180->Selected();
    }
    return false;
}

bool TPartSeries::HasDoorFittings() const {
    return FDoorHandle->Selected() || FDoorVinylHandleSide->Selected() || FDoorVinylHingeSide->Selected() ||
           FDoorSweep->Selected() || HasWaterBar();
}

bool TPartSeries::HasWaterBar() const {
    return FWaterBar->Selected();
}

bool TPartSeries::HasClampWall() const {
    return FClampWall->Selected();
}

bool TPartSeries::HasClampFloor() const {
    return FClampFloor->Selected();
}

bool TPartSeries::HasClampCeiling() const {
    return FHeadSupport->HeadSupportType() == THeadSupportType::hstClamps && FHeadSupport->IsSpecified();
}

bool TPartSeries::HasClamps() const {
    return FClampFloor->Selected() || FClampWall->Selected() || FClampGlass90->Selected() ||
           FClampGlass135->Selected() || FClampGlass180->Selected() || HasClampCeiling();
}

bool TPartSeries::HasHeaderChannel() const {
    return FHeadSupport->HeadSupportType() == THeadSupportType::hstHeadChannel && FHeadSupport->IsSpecified();
}

bool TPartSeries::HasHeaderBar() const {
    return FHeadSupport->HeadSupportType() == THeadSupportType::hstSupportBar && FHeadSupport->IsSpecified();
}

bool TPartSeries::HasChannelWall() const {
    return FChannelWall->Selected();
}

bool TPartSeries::HasChannelFloor() const {
    return FChannelFloor->Selected();
}

bool TPartSeries::HasChannel() const {
    return HasChannelFloor() || HasChannelWall();
}

bool TPartSeries::HasChannelCeiling() const {
    const THeadSupportType type = FHeadSupport->HeadSupportType();
    return (type == THeadSupportType::hstChannelSlide || type == THeadSupportType::hstChannelLiftAndDrop) &&
           FHeadSupport->IsSpecified();
}

void TPartSeries::ApplySliderKit(const ISeriesSliderKit* ASliderKit) {
    if (ASliderKit == nullptr) {
        return;
    }
    FSliderKitId = ASliderKit->GetId();
    if (const auto hardware = HardwareDefaults()) {
        const int wallQuantity = ASliderKit->GetWallClampDefaultQuantity();
        if (wallQuantity > 0) {
            SetThresholdValues(
                {hardware->GetClampRise1(), hardware->GetClampRise2(), hardware->GetClampRiseElse()},
                wallQuantity);
        }
        const int floorQuantity = ASliderKit->GetFloorClampDefaultQuantity();
        if (floorQuantity > 0) {
            SetThresholdValues(
                {hardware->GetClampRun1(), hardware->GetClampRun2(), hardware->GetClampRunElse()},
                floorQuantity);
        }
    }
    if (const auto id = ASliderKit->GetWallClampDefaultId()) {
        ChoosePart(*FClampWall, *id);
    }
    if (const auto id = ASliderKit->GetFloorClampDefaultId()) {
        ChoosePart(*FClampFloor, *id);
    }
    const std::pair<std::optional<int>, TSeriesPart*> named[] = {
        {ASliderKit->GetDoorHandleId(), FDoorHandle.get()},
        {ASliderKit->GetDoorSweepId(), FDoorSweep.get()},
        {ASliderKit->GetChannelId(), FChannelFloor.get()},
        {ASliderKit->GetDoorJambId(), FDoorVinylHandleSide.get()},
    };
    for (const auto& [id, position] : named) {
        if (id && *id > 0) {
            ChoosePart(*position, *id);
        }
    }
}

void TPartSeries::Clear() {
    TDBObject::Clear();
    FHingeType = THingeType::htStandard;
    for (const auto& [name, position] : Positions()) {
        position->Clear();
    }
    FHeadSupport->Clear();
    FTransoms->Clear();
    FSliderKitId.reset();
}

void TPartSeries::BeforeAssign(const TkwBusinessObjectBase& ASource) {
    TDBObject::BeforeAssign(ASource);
    Clear();
}

void TPartSeries::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("HingeType", static_cast<int>(Ord(FHingeType)));
    for (const auto& [name, position] : Positions()) {
        WritePosition(ANode, name, *position);
    }
    if (FSliderKitId) {
        ANode.SetAttribute("SliderKitId", *FSliderKitId);
    }
    FHeadSupport->ToXml(ANode.AddChild("HeadSupport"));
    FTransoms->ToXml(ANode.AddChild("Transoms"));
}

void TPartSeries::FromXml(TXmlNode ANode) {
    TDBObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FHingeType = ReadXmlOrdinal<THingeType>(ANode, "HingeType");
    const bool legacyDoorWipe = !ANode.ChildNamed("DoorWipe").IsNil();
    for (const auto& [name, position] : Positions()) {
        if (legacyDoorWipe &&
            (position == FDoorVinylHandleSide.get() || position == FDoorVinylHingeSide.get())) {
            continue;
        }
        ReadPosition(ANode, name, *position);
    }
    if (legacyDoorWipe) {
        ReadPosition(ANode, "DoorWipe", *FDoorVinylHandleSide);
    }
    ReadPosition(ANode, "HeadSupport", *FHeadSupport);
    const TXmlNode transoms = ANode.ChildNamed("Transoms");
    if (!transoms.IsNil()) {
        FTransoms->FromXml(transoms);
    }
    if (ANode.HasAttribute("HeadSupportType")) {
        FHeadSupport->FHeadSupportType = ReadXmlOrdinal<THeadSupportType>(ANode, "HeadSupportType");
    }
    if (const auto kit = ANode.FindAttribute("SliderKitId")) {
        FSliderKitId = kit->empty() ? 0 : ANode.AttributeAsInteger("SliderKitId");
    }
}

} // namespace vardell
