// The placement rules of the automatic hardware: channels holding fixed glass along the walls,
// floor and ceiling, and the head support that carries the panels at the top (a head channel in
// runs over the panels in line, a support bar, ceiling clamps or ceiling channels). A design
// without automatic hardware gets only its head support placed, and loses it again before the
// user changes it.

#include "business/AutoHardware.h"

#include "business/Adjustment.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/Transom.h"

#include <initializer_list>

namespace vardell {

namespace {

void AddEdgeClearance(TPartClearance& AClearance, TEdge& AEdge) {
    AEdge.TightGap().Clearances().Add(&AClearance);
}

// Calls AVisit for each edge given, in that order, skipping the ones the panel lacks.
template <class TVisit>
void ForEachEdge(std::initializer_list<TEdge*> AEdges, TVisit AVisit) {
    for (TEdge* edge : AEdges) {
        if (edge != nullptr) {
            AVisit(*edge);
        }
    }
}

// The right door of a transom over two doors, which stands under the left door's transom edge.
bool IsSecondDoorOfTransom(const TGlassPanel& APanel) {
    const TTransom* transom = APanel.Transom();
    return transom != nullptr && transom->IsDouble() && transom->RightDoor() == &APanel &&
           transom->LeftDoor() != nullptr;
}

// A head channel or support bar added automatically that sits on no edge: a support bar, which
// the bar step never puts on an edge.
bool IsEdgelessAutoBar(const TPart& APart) {
    return APart.AutoAdded() && APart.Edge() == nullptr &&
           (APart.PartType() == TPartType::ptHeadBar || APart.PartType() == TPartType::ptHeadChannel);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Entry points of designs without automatic hardware

void TAutoHardware::ApplyHeadSupport(TShower& AShower) {
    CheckShower(AShower);
    TSeriesHeadSupport& headSupport = FShower->PartSeries().HeadSupport();
    if (!headSupport.IsSpecified()) {
        return;
    }
    const THeadSupportType type = headSupport.HeadSupportType();
    switch (type) {
    case THeadSupportType::hstHeadChannel:
    case THeadSupportType::hstSupportBar:
        ApplyHeadChannelOrBar();
        return;
    case THeadSupportType::hstClamps:
    case THeadSupportType::hstChannelSlide:
    case THeadSupportType::hstChannelLiftAndDrop:
        break;
    default:
        return;
    }
    const bool liftAndDrop = type == THeadSupportType::hstChannelLiftAndDrop;
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        const TTransom* transom = panel->HasTransom() ? panel->Transom() : nullptr;
        TEdge* top = panel->TopMostEdge();
        if (panel->IsDoor() || (transom != nullptr && !transom->IsFixed()) || top == nullptr) {
            continue;
        }
        if (type == THeadSupportType::hstClamps) {
            ApplyRunClamps(*panel, *top, headSupport);
        } else {
            AddChannel(*top, headSupport, liftAndDrop, liftAndDrop);
        }
    }
}

void TAutoHardware::ClearHeadSupport(TShower& AShower) {
    CheckShower(AShower);
    switch (FShower->PartSeries().HeadSupport().HeadSupportType()) {
    case THeadSupportType::hstHeadChannel:
        RemoveTopEdgeParts(TPartType::ptHeadChannel);
        break;
    case THeadSupportType::hstClamps:
        RemoveTopEdgeParts(TPartType::ptWallClamp);
        break;
    case THeadSupportType::hstChannelSlide:
    case THeadSupportType::hstChannelLiftAndDrop:
        RemoveTopEdgeParts(TPartType::ptChannel);
        break;
    case THeadSupportType::hstSupportBar: {
        RemoveTopEdgeParts(TPartType::ptHeadBar);
        TShowerPartList& parts = FShower->Parts();
        for (int position = parts.Count() - 1; position >= 0; --position) {
            if (IsEdgelessAutoBar(*parts[position])) {
                parts.Delete(position);
            }
        }
        break;
    }
    default:
        break;
    }
}

void TAutoHardware::RemoveTopEdgeParts(TPartType AType) {
    TShowerPartList& parts = FShower->Parts();
    for (int position = parts.Count() - 1; position >= 0; --position) {
        const TPart* part = parts[position];
        const TEdge* edge = part->Edge();
        if (part->PartType() == AType && edge != nullptr && edge->EdgeType() == TEdgeType::etTop) {
            parts.Delete(position);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Channels

void TAutoHardware::AddChannel(TEdge& AEdge, TSeriesPart& APosition, bool ACeiling, bool ALiftAndDrop) {
    TPart* channel = PlaceSeriesPart(APosition, &AEdge, nullptr, TOffsetPosition::opFromLeft, 0);
    if (channel == nullptr || KitZeroDeductions()) {
        return;
    }
    const auto* properties = channel->PartType() == TPartType::ptChannel
                                 ? dynamic_cast<TPPChannel*>(channel->Properties())
                                 : nullptr;
    if (ALiftAndDrop && properties != nullptr && properties->IsLiftAndDrop()) {
        AddEdgeClearance(ACeiling ? properties->LiftAndDropClearanceCeiling()
                                  : properties->LiftAndDropClearanceFloor(),
                         AEdge);
    } else {
        AddClearance(*channel, AEdge);
    }
}

void TAutoHardware::ApplyChannels() {
    TPartSeries& series = FShower->PartSeries();
    if (!series.HasChannel() && !series.HasChannelCeiling()) {
        return;
    }
    const THeadSupportType headType = series.HeadSupport().HeadSupportType();
    const bool ceilingChannel =
        headType == THeadSupportType::hstChannelSlide || headType == THeadSupportType::hstChannelLiftAndDrop;
    const bool liftAndDrop = headType == THeadSupportType::hstChannelLiftAndDrop;
    const bool wallChannels = series.HasChannelWall() && !series.HasClampWall();
    const bool floorChannels = series.HasChannelFloor() && !series.HasClampFloor();
    const auto add = [&](TSeriesPart& APosition, bool ACeiling, bool ALiftAndDrop) {
        return [&APosition, ACeiling, ALiftAndDrop, this](TEdge& AEdge) {
            AddChannel(AEdge, APosition, ACeiling, ALiftAndDrop);
        };
    };

    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        if (panel->HasTransom()) {
            // The transom's top edge takes one channel, placed for its left door.
            const TTransom* transom = panel->Transom();
            if (transom != nullptr && transom->IsFixed() && ceilingChannel && transom->Panel() != nullptr &&
                !IsSecondDoorOfTransom(*panel)) {
                ForEachEdge({transom->Panel()->TopEdge()}, add(series.HeadSupport(), false, false));
            }
            continue;
        }
        if (!panel->IsFixed()) {
            continue;
        }
        const TEdgeList& edges = panel->Edges();
        if (panel->PrevIsWall() && wallChannels) {
            ForEachEdge({panel->LeftRakeEdge(), panel->LeftEdge()}, add(series.ChannelWall(), false, false));
        }
        if (floorChannels) {
            TSeriesPart& floor = series.ChannelFloor();
            if (panel->HasLeftNotch()) {
                ForEachEdge({edges.ItemByType(TEdgeType::etNotchLeftHorz),
                             edges.ItemByType(TEdgeType::etNotchLeftVert)},
                            add(floor, false, false));
            }
            ForEachEdge({panel->BottomEdge()}, add(floor, false, liftAndDrop));
            if (panel->HasRightNotch()) {
                ForEachEdge({edges.ItemByType(TEdgeType::etNotchRightVert),
                             edges.ItemByType(TEdgeType::etNotchRightHorz)},
                            add(floor, false, false));
            }
        }
        if (series.HasChannelCeiling()) {
            ForEachEdge({panel->TopEdge()}, add(series.HeadSupport(), liftAndDrop, liftAndDrop));
        }
        if (panel->NextIsWall() && wallChannels) {
            ForEachEdge({panel->RightEdge(), panel->RightRakeEdge()},
                        add(series.ChannelWall(), false, false));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Head channel or support bar

void TAutoHardware::SetHeadChannelEdge(TEdge& AEdge, const TPPHeadChannel& AHead) {
    const TGlassPanel* panel = AEdge.Parent();
    const bool side = panel != nullptr && (panel->IsFixed() || panel->IsGap());
    AddEdgeClearance(side ? AHead.SideClearance() : AHead.DoorClearance(), AEdge);
    const auto glassDefaults = FShowerDefaults != nullptr ? FShowerDefaults->GetGlass() : nullptr;
    const int finishId = glassDefaults == nullptr ? -1
                         : side                   ? glassDefaults->GetEdgeFinishIdChannel()
                                                  : glassDefaults->GetDefaultEdgeFinishId();
    const IDesignCatalogue* catalogue = DesignCatalogue();
    AEdge.SetFinishType(catalogue != nullptr ? catalogue->GetEdgeFinishType(finishId) : nullptr);
}

void TAutoHardware::ApplyHeadChannelOrBar() {
    TPartSeries& series = FShower->PartSeries();
    const bool headChannel = series.HasHeaderChannel();
    if (!headChannel && !series.HasHeaderBar()) {
        return;
    }
    // A new part of the head support with its head channel properties; a part of another kind
    // is taken out again, and the step goes on as without a part.
    const auto addHeadPart = [this, &series](TPPHeadChannel*& AHead) -> TPart* {
        AHead = nullptr;
        TPart* part = AddPart(series.HeadSupport().Id());
        if (part == nullptr) {
            return nullptr;
        }
        AHead = dynamic_cast<TPPHeadChannel*>(part->Properties());
        if (AHead == nullptr) {
            TShowerPartList& parts = FShower->Parts();
            parts.Delete(parts.IndexOf(part));
            return nullptr;
        }
        return part;
    };

    if (headChannel) {
        // One part per run of panels in line; it ends on the top-most edge of the run's last
        // panel. Without a part the run is skipped.
        TPart* run = nullptr;
        TPPHeadChannel* head = nullptr;
        const TGlassPanel* previous = nullptr;
        for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
            TEdge* top = panel->TopMostEdge();
            const TJunction* junction = previous != nullptr ? panel->LeftJunction() : nullptr;
            if (junction == nullptr || junction->Angle() != 180) {
                if (run != nullptr) {
                    run->SetEdge(previous->TopMostEdge());
                }
                run = addHeadPart(head);
            }
            if (run != nullptr && top != nullptr) {
                SetHeadChannelEdge(*top, *head);
            }
            previous = panel;
            // The transom's top edge covers its second door as well.
            if (TGlassPanel* next = panel->Next();
                next != nullptr && IsSecondDoorOfTransom(*next) && next->Transom()->LeftDoor() == panel) {
                panel = next;
                previous = next;
            }
        }
        if (run != nullptr) {
            run->SetEdge(previous->TopMostEdge());
        }
        return;
    }

    TPPHeadChannel* bar = nullptr;
    if (addHeadPart(bar) == nullptr) {
        return;
    }
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        TEdge* top = panel->TopMostEdge();
        if (top == nullptr) {
            continue;
        }
        if (panel->IsDoor()) {
            if (bar->DoorClearance().Amount().Value() > 0) {
                AddEdgeClearance(bar->DoorClearance(), *top);
            }
        } else if (panel->NextIsDoor() || panel->PrevIsDoor()) {
            AddEdgeClearance(bar->SideClearance(), *top);
        }
    }
}

} // namespace vardell
