// The placement rules of the automatic hardware: what every door is fitted with last, its
// handle, the vinyl seals on its hinge and handle edges, the sweep under it, and the water bars
// on the floor under the doors.

#include "business/AutoHardware.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"

#include <memory>

namespace vardell {

namespace {

// The edge a door's handle sits on: the right one of a door hinged left, else the left one.
TEdge* HandleEdge(const TGlassPanel& ADoor) {
    return ADoor.IsDoorHingedLeft() ? ADoor.RightEdge() : ADoor.LeftEdge();
}

// The edge a door hangs by: the other one.
TEdge* HingeEdge(const TGlassPanel& ADoor) {
    return ADoor.IsDoorHingedLeft() ? ADoor.LeftEdge() : ADoor.RightEdge();
}

} // namespace

void TAutoHardware::ApplyDoorFittings() {
    if (!FShower->PartSeries().HasDoorFittings()) {
        return;
    }
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        if (!panel->IsDoor()) {
            continue;
        }
        ApplyDoorHandle(*panel);
        ApplyVinylHingeSide(*panel);
        ApplyVinylHandleSide(*panel);
        ApplyDoorSweep(*panel);
    }
    ApplyWaterBars();
}

TZRValue TAutoHardware::GetKitDoorHandleInset() const {
    const std::unique_ptr<TPart> kit = GetPartMasterList()->ClonePart(FShower->PartSeries().SliderKitId());
    const auto* properties = kit != nullptr ? dynamic_cast<const TPPSliderKit*>(kit->Properties()) : nullptr;
    if (properties != nullptr && static_cast<double>(properties->DoorHandleInset()) > 0) {
        return TZRValue(static_cast<double>(properties->DoorHandleInset()));
    }
    const auto hardware = Hardware();
    return hardware != nullptr ? hardware->GetHandleInsetFromEdge() : TZRValue(TUnitType::utLinear);
}

void TAutoHardware::ApplyDoorHandle(TGlassPanel& ADoor) {
    TSeriesPart& position = FShower->PartSeries().DoorHandle();
    TEdge* edge = HandleEdge(ADoor);
    if (!position.Selected() || edge == nullptr) {
        return;
    }
    const auto hardware = Hardware();
    const double height = hardware != nullptr ? hardware->GetHandleOffsetFromBottom().Value() : 0;
    TPart* handle = PlaceSeriesPart(position, edge, nullptr, TOffsetPosition::opFromBottom, height);
    // The inset is the offset inwards of the handle's hole; a handle without one keeps none.
    const auto* properties =
        handle != nullptr ? dynamic_cast<const TPPHandle*>(handle->Properties()) : nullptr;
    auto* hole =
        properties != nullptr ? dynamic_cast<TCPHoleSingle*>(properties->Cutout().Properties()) : nullptr;
    if (hole != nullptr) {
        hole->StoredHoleOffsetInwards().Assign(GetKitDoorHandleInset());
    }
}

void TAutoHardware::ApplyVinylHingeSide(TGlassPanel& ADoor) {
    TSeriesPart& position = FShower->PartSeries().DoorVinylHingeSide();
    TEdge* edge = HingeEdge(ADoor);
    // The second door of a pair takes no vinyls.
    if (!position.Selected() || ADoor.PrevIsDoor() || edge == nullptr) {
        return;
    }
    TPart* vinyl = PlaceSeriesPart(position, edge, nullptr, TOffsetPosition::opFromLeft, 0);
    if (vinyl != nullptr && !KitZeroDeductions()) {
        AddClearance(*vinyl, *edge);
    }
}

void TAutoHardware::ApplyVinylHandleSide(TGlassPanel& ADoor) {
    TSeriesPart& position = FShower->PartSeries().DoorVinylHandleSide();
    TEdge* edge = HandleEdge(ADoor);
    if (!position.Selected() || ADoor.PrevIsDoor() || edge == nullptr) {
        return;
    }
    TPart* vinyl = PlaceSeriesPart(position, edge, nullptr, TOffsetPosition::opFromLeft, 0);
    if (vinyl != nullptr && !KitZeroDeductions()) {
        AddClearance(*vinyl, *edge);
    }
}

void TAutoHardware::ApplyDoorSweep(TGlassPanel& ADoor) {
    TSeriesPart& position = FShower->PartSeries().DoorSweep();
    TEdge* edge = ADoor.BottomEdge();
    if (!position.Selected() || edge == nullptr) {
        return;
    }
    // The sweep takes its clearance whatever the slider kit says.
    if (TPart* sweep = PlaceSeriesPart(position, edge, nullptr, TOffsetPosition::opFromLeft, 0)) {
        AddClearance(*sweep, *edge);
    }
}

void TAutoHardware::ApplyWaterBars() {
    TPartSeries& series = FShower->PartSeries();
    if (!series.HasWaterBar()) {
        return;
    }
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        if (!panel->IsDoor()) {
            continue;
        }
        // The part joins the design before its type is looked at: a part of another type stays
        // in it without an edge.
        TPart* part = AddPart(series.WaterBar().Id());
        auto* bar = part != nullptr && part->PartType() == TPartType::ptWaterBar
                        ? dynamic_cast<TPPWaterBar*>(part->Properties())
                        : nullptr;
        TEdge* bottom = panel->BottomEdge();
        if (bar == nullptr || bottom == nullptr) {
            continue;
        }
        bar->Edges().Add(bottom);
        AddClearance(*part, *bottom);
        // Two doors meeting in a straight line share one bar.
        const TJunction* junction = panel->RightJunction();
        TGlassPanel* next = panel->Next();
        TEdge* nextBottom = next != nullptr ? next->BottomEdge() : nullptr;
        if (panel->NextIsDoor() && junction != nullptr && junction->Angle() == 180 && nextBottom != nullptr) {
            bar->Edges().Add(nextBottom);
            AddClearance(*part, *nextBottom);
            panel = next;
        }
    }
}

} // namespace vardell
