// The placement rules of the automatic hardware: doors hung on hinges.

#include "business/AutoHardware.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"

namespace vardell {

namespace {

// The hinge set-down in the current measuring system; 0 without hardware defaults.
double HingeSetDown(const std::shared_ptr<IHardwareDefaults>& AHardware) {
    const auto threshold = AHardware != nullptr ? AHardware->GetHingeSetDown1() : nullptr;
    return threshold != nullptr ? threshold->GetValue().Value() : 0;
}

// The door limits of a hinge part; nullptr for a part that has none.
const THingeLimits* HingeLimits(const TPart& AHinge) {
    if (const auto* glass = dynamic_cast<const TPPGlassHinge*>(AHinge.Properties())) {
        return &glass->Limits();
    }
    if (const auto* wall = dynamic_cast<const TPPWallPropsLoaded*>(AHinge.Properties())) {
        return &wall->Limits();
    }
    return nullptr;
}

// The absolute Y of an edge's start point in the current measuring system.
double StartY(const TEdge& AEdge) {
    return AEdge.GetAbsXY().FY.GetValue();
}

} // namespace

void TAutoHardware::ApplyDoorHinges() {
    TPartSeries& series = FShower->PartSeries();
    if (!series.HasDoorHinges()) {
        return;
    }
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        if (!panel->IsDoor()) {
            continue;
        }
        if (series.HingeType() == THingeType::htStandard) {
            ApplyStandardHinges(*panel);
        }
        // Doors on pivots are not hung yet.
    }
}

void TAutoHardware::ApplyStandardHinges(TGlassPanel& ADoor) {
    const bool left = ADoor.IsDoorHingedLeft();
    const bool right = ADoor.IsDoorHingedRight();
    if ((left && ADoor.PrevIsWall()) || (right && ADoor.NextIsWall())) {
        TEdge* edge = left ? ADoor.LeftEdge() : ADoor.RightEdge();
        if (edge != nullptr) {
            ApplyWallHinges(ADoor, *edge);
        }
    } else if (left && ADoor.PrevIsGlass()) {
        TEdge* edge = ADoor.LeftEdge();
        TEdge* facing = ADoor.Prev()->RightEdge();
        if (edge != nullptr && facing != nullptr) {
            ApplyGlassHinges(ADoor, ADoor.LeftJunction(), *edge, *facing);
        }
    } else if (right && ADoor.NextIsGlass()) {
        TEdge* edge = ADoor.RightEdge();
        TEdge* facing = ADoor.Next()->LeftEdge();
        if (edge != nullptr && facing != nullptr) {
            ApplyGlassHinges(ADoor, ADoor.RightJunction(), *edge, *facing);
        }
    }
}

bool TAutoHardware::NeedsThirdHinge(const TGlassPanel& ADoor, const TPart& AHinge) const {
    const auto hardware = Hardware();
    const THingeLimits* limits = HingeLimits(AHinge);
    if (hardware == nullptr || !hardware->GetHingeAdd3rd() || limits == nullptr) {
        return false;
    }
    // A limit of 0 is no limit.
    auto& door = const_cast<TGlassPanel&>(ADoor);
    const double maxWidth = limits->MaxWidth2Hinges.Value();
    const double maxWeight = limits->MaxWeight2Hinges.Value();
    return (maxWidth > 0 && maxWidth < door.Width().Value()) ||
           (maxWeight > 0 && maxWeight < door.Weight().Value());
}

void TAutoHardware::ApplyWallHinges(TGlassPanel& ADoor, TEdge& AEdge) {
    TSeriesPart& position = FShower->PartSeries().HingeWall();
    if (!position.Selected()) {
        return;
    }
    const double setDown = HingeSetDown(Hardware());
    if (TPart* top = PlaceSeriesPart(position, &AEdge, nullptr, TOffsetPosition::opFromTop, setDown)) {
        AddClearance(*top, AEdge);
        if (NeedsThirdHinge(ADoor, *top)) {
            if (TPart* third = PlaceSeriesPart(position, &AEdge, nullptr, TOffsetPosition::opNone, 0, true)) {
                AddClearance(*third, AEdge);
            }
        }
    }
    if (TPart* bottom = PlaceSeriesPart(position, &AEdge, nullptr, TOffsetPosition::opFromBottom, setDown)) {
        AddClearance(*bottom, AEdge);
    }
}

void TAutoHardware::ApplyGlassHinges(TGlassPanel& ADoor, const TJunction* AJunction, TEdge& AEdge,
                                     TEdge& AFacing) {
    TPartSeries& series = FShower->PartSeries();
    const double angle = AJunction != nullptr ? AJunction->Angle() : 0;
    TSeriesPart* position = angle == 90    ? &series.HingeGlass90()
                            : angle == 135 ? &series.HingeGlass135()
                            : angle == 180 ? &series.HingeGlass180()
                                           : nullptr;
    if (position == nullptr || !position->Selected()) {
        return;
    }
    const double setDown = HingeSetDown(Hardware());
    TPart* reference = PlaceSeriesPart(*position, &AEdge, &AFacing, TOffsetPosition::opFromTop, setDown);
    // Without a top hinge there is no hinge height to place the bottom one by.
    if (reference == nullptr) {
        return;
    }
    AddClearance(*reference, AEdge);
    if (NeedsThirdHinge(ADoor, *reference)) {
        if (TPart* third = PlaceSeriesPart(*position, &AEdge, &AFacing, TOffsetPosition::opNone, 0, true)) {
            AddClearance(*third, AEdge);
            reference = third;
        }
    }
    // How far the neighbouring glass stops short above the door's bottom.
    const bool hingedLeft = ADoor.IsDoorHingedLeft();
    const TEdge* facingBottomEnd = hingedLeft ? &AFacing : AFacing.NextEdge();
    const TEdge* doorBottomEnd = hingedLeft ? AEdge.NextEdge() : &AEdge;
    const double shortBy = facingBottomEnd != nullptr && doorBottomEnd != nullptr
                               ? StartY(*facingBottomEnd) - StartY(*doorBottomEnd)
                               : 0;
    const double hingeHeight = reference->HasCutout() ? reference->Cutout()->Height().Value() : 0;
    TPart* bottom = nullptr;
    if (shortBy > hingeHeight + setDown) {
        bottom = PlaceSeriesPart(series.HingeWall(), &AEdge, nullptr, TOffsetPosition::opFromBottom, setDown);
    } else {
        bottom = PlaceSeriesPart(*position, &AEdge, &AFacing, TOffsetPosition::opFromBottom,
                                 shortBy > 0 ? shortBy + setDown : setDown);
    }
    if (bottom != nullptr) {
        AddClearance(*bottom, AEdge);
    }
}

} // namespace vardell
