// The cushion clearances of a design's edges, the slider overlap clearances, and taking the
// hardware clearances out of the edge lengths again.

#include "business/Adjustment.h"
#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "business/Transom.h"

#include <string>

namespace vardell {

namespace {

// These texts become the reason codes of the clearances built below. The centreline text does a
// second job: it ends the composed reason by which ApplySliderCentrelineClearance recognises an
// entry it has already made, so its wording is part of that comparison.
inline constexpr const char* rsApportioned = "[Apportioned] ";
inline constexpr const char* rsCushionDoorBottom = "Cushion Space (bottom edge of door)";
inline constexpr const char* rsCushionDoorHandleSide = "Cushion Space (handle side of door)";
inline constexpr const char* rsCushionDoorHingeSide = "Cushion Space (hinge side of door)";
inline constexpr const char* rsCushionDoorTop = "Cushion Space (top edge of door)";
inline constexpr const char* rsSlidingDoorOverlap = "Sliding Door Overlap";
inline constexpr const char* rsGlassHeaderClearance = "Glass Header Clearance";
inline constexpr const char* rsCushionGlassJoin = "Cushion Space (fixed panel glass join)";
inline constexpr const char* rsCushionWallJoin = "Cushion Space (fixed panel wall join)";
inline constexpr const char* rsCushionFixedTransomDoor = "Cushion Space (between fixed transom and door)";
inline constexpr const char* rsCushionOperableTransomDoor =
    "Cushion Space (between operable transom and door)";
inline constexpr const char* rsCushionOperableTransomTop = "Cushion Space (top edge of operable transom)";
inline constexpr const char* rsPanelOverlapCentreline = " Edge: Panel overlap - centreline adjustment";

// Marks a reason whose amount is only this edge's share of a joint, for example "[Apportioned]
// Cushion Space (handle side of door)".
std::string Apportioned(const char* AReason) {
    return std::string(rsApportioned) + AReason;
}

// Whether the edge length entry came from a clearance that a hardware part asked for.
bool IsHardwareClearanceEntry(const TEdgeAdjustment* AEntry) {
    // The cast yields null for adjustments of other kinds, and those count as not hardware. A
    // clearance without a part clearance is not hardware either, which is what keeps such entries
    // in the list during RemoveHardwareClearances.
    const auto* clearance = dynamic_cast<const TEdgeClearance*>(AEntry->Adjustment());
    return clearance != nullptr && clearance->PartClearance() != nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Cushion clearances

void TShower::ApplyCushionClearances() {
    // The walk follows the Next() links, so the panel count serves as a cap that ends it even if
    // the links form a ring.
    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        if (panel->IsGap()) {
            continue;
        }
        if (panel->IsTransomLeftDoor()) {
            // A transom's panel is reached through its left door and not through the walk itself,
            // so it gets its clearances once, just before that door gets its own.
            if (TGlassPanel* transomPanel = panel->Transom()->Panel()) {
                ApplyPanelCushionClearances(transomPanel);
            }
        }
        ApplyPanelCushionClearances(panel);
    }
}

// Goes round the panel's edges from the left edge, asks the calculation that fits each edge type
// for a clearance and hands the result to the edge's tight gap. The walk ends after EdgeCount()
// steps, at a missing link, or on coming back to the first edge, whichever is first.
void TShower::ApplyPanelCushionClearances(TGlassPanel* APanel) {
    TEdge* first = APanel->LeftEdge();
    TEdge* edge = first;
    const int count = APanel->EdgeCount();
    for (int step = 0; edge != nullptr && step < count; ++step) {
        std::unique_ptr<TEdgeClearance> clearance;
        switch (edge->EdgeType()) {
        case TEdgeType::etLeft:
            clearance = CalculateLeftEdgeClearance(edge);
            break;
        case TEdgeType::etBottom:
            clearance = CalculateBottomEdgeClearance(edge);
            break;
        case TEdgeType::etRight:
            clearance = CalculateRightEdgeClearance(edge);
            break;
        case TEdgeType::etTop:
            clearance = CalculateTopEdgeClearance(edge);
            break;
        // Notches, rakes and whatever else is not one of the four main sides go to
        // CalculateExtraEdgeClearance, which switches on the edge type again.
        default:
            clearance = CalculateExtraEdgeClearance(edge);
            break;
        }
        // A null result means that the edge needs no cushion or that its amount came to zero.
        // Otherwise the list receives ownership of the clearance.
        if (clearance) {
            edge->TightGap().Clearances().Add(std::move(clearance));
        }
        edge = edge->NextEdge();
        if (edge == first) {
            break;
        }
    }
}

// The two side edges mirror each other: what the left edge meets on its left the right edge
// meets on its right; only a mitred glass join of a minimum unit or less is not split evenly.
std::unique_ptr<TEdgeClearance> TShower::CalculateSideEdgeClearance(TEdge* AEdge, bool ALeftEdge) {
    const TGlassPanel* panel = AEdge->Parent();
    IClearanceDefaults& defaults = *FShowerDefaults->GetClearances();
    // A door is hinged on this edge's side, or has its handle side here.
    const bool hingeHere = ALeftEdge ? panel->IsDoorHingedLeft() : panel->IsDoorHingedRight();
    // The handle side is simply the side opposite the hinge. For a panel hinged on neither side
    // both flags are false, and the fixed panel rules apply.
    const bool handleHere = ALeftEdge ? panel->IsDoorHingedRight() : panel->IsDoorHingedLeft();
    auto hingeSide = [&] {
        return NewEdgeClearance(AEdge, rsCushionDoorHingeSide, defaults.GetDoorHingeSide());
    };
    auto handleSide = [&] {
        return NewEdgeClearance(AEdge, rsCushionDoorHandleSide, defaults.GetDoorHandleSide());
    };
    auto glassJoin = [&] {
        return NewEdgeClearance(AEdge, rsCushionGlassJoin, defaults.GetFixedPanelGlass());
    };
    // The neighbour decides first: a wall needs no junction, and with neither wall nor glass
    // beside it the edge gets no cushion. Only an edge that meets glass goes on to the slider and
    // junction rules.
    if (ALeftEdge ? panel->PrevIsWall() : panel->NextIsWall()) {
        if (hingeHere) {
            return hingeSide();
        }
        if (handleHere) {
            return handleSide();
        }
        return NewEdgeClearance(AEdge, rsCushionWallJoin, defaults.GetFixedPanelWall());
    }
    if (!(ALeftEdge ? panel->PrevIsGlass() : panel->NextIsGlass())) {
        return nullptr;
    }
    const bool slidingNeighbour = ALeftEdge ? panel->PrevIsDoorRight() : panel->NextIsDoorLeft();
    // This test must come before the junction rules, because a sliding door edge would otherwise
    // get a cushion where it needs an overlap. The amount is negative since the glass reaches past
    // the joint instead of standing back from it: a share of 15 from SliderOverlap is stored as
    // -15.
    if (IsSlider() && panel->OnADoorPlane() && (hingeHere || slidingNeighbour)) {
        return NewEdgeClearance(AEdge, rsSlidingDoorOverlap, -static_cast<double>(SliderOverlap(panel)));
    }
    const TJunction* junction = ALeftEdge ? panel->LeftJunction() : panel->RightJunction();
    const bool neighbourIsDoor = ALeftEdge ? panel->PrevIsDoor() : panel->NextIsDoor();
    // A joint is fixed when neither panel is a door. A transom's joints count as fixed whatever
    // stands beside it, so they take the glass join amount and not a hinge or handle amount.
    const bool fixedJoint = !(panel->IsDoor() || neighbourIsDoor) || panel->IsTransom();
    // The neighbour on this edge's side overlaps the panel.
    const TJunctionIntersection overlappedHere =
        ALeftEdge ? TJunctionIntersection::LeftPanelOverlaps : TJunctionIntersection::RightPanelOverlaps;
    const TJunctionIntersection intersection = junction->Intersection();
    // With no overlap both panels end at the joint, so each edge may carry a part of the space.
    // The overlap case further down gives it to one panel alone.
    if (intersection == TJunctionIntersection::NoOverlapSquare ||
        intersection == TJunctionIntersection::NoOverlapMiter) {
        if (!fixedJoint) {
            if (hingeHere) {
                return hingeSide();
            }
            if (handleHere) {
                // Next to another door the handle space is shared, so this edge takes half: a
                // default of 6 gives 3 here. Next to a fixed panel the door takes the full 6, and
                // the fixed panel's own edge falls through to null below.
                if (neighbourIsDoor) {
                    return NewEdgeClearance(AEdge, Apportioned(rsCushionDoorHandleSide),
                                            defaults.GetDoorHandleSide().Value() / 2);
                }
                return handleSide();
            }
            return nullptr;
        }
        if (intersection == TJunctionIntersection::NoOverlapSquare) {
            return glassJoin();
        }
        // A mitred join is divided between the two edges. With a minimum unit of 1, a join of 4
        // gives 2 to each edge, while a join of exactly 1 goes whole to the left panel's right
        // edge, since halving it would give less than the smallest unit.
        const double glass = defaults.GetFixedPanelGlass().Value();
        const double unit = DefaultMeasuringSystem().MinimumUnit();
        if (glass == unit) {
            // Of a joint of one minimum unit the left panel's right edge takes the whole, the
            // right panel nothing.
            return ALeftEdge ? nullptr : glassJoin();
        }
        if (ALeftEdge && !(glass > unit)) {
            return nullptr;
        }
        return NewEdgeClearance(AEdge, Apportioned(rsCushionGlassJoin), glass / 2);
    }
    // Where one panel overlaps the other, only the overlapped panel stands back. The edge of the
    // overlapping panel gets null, so the space is not counted twice.
    if (intersection == overlappedHere) {
        if (fixedJoint) {
            return glassJoin();
        }
        if (hingeHere) {
            return hingeSide();
        }
        if (handleHere) {
            return handleSide();
        }
    }
    return nullptr;
}

std::unique_ptr<TEdgeClearance> TShower::CalculateTopEdgeClearance(TEdge* AEdge) {
    const TGlassPanel* panel = AEdge->Parent();
    IClearanceDefaults& defaults = *FShowerDefaults->GetClearances();
    // The ceiling rules apply only to the panel that actually ends at the ceiling. A panel with a
    // transom above it is left out here, and its transom's panel gets the ceiling clearance
    // instead.
    if (ToCeiling() && !panel->HasTransom() && !panel->IsGap()) {
        if (panel->IsFixedTransom()) {
            // Wall, floor and ceiling joins of fixed glass share the wall join reason; only the
            // default amount differs. The reason text alone therefore does not tell which of the
            // three surfaces is meant.
            return NewEdgeClearance(AEdge, rsCushionWallJoin, defaults.GetFixedPanelCeiling());
        }
        if (panel->IsOperableTransom()) {
            return NewEdgeClearance(AEdge, rsCushionOperableTransomTop, defaults.GetOperableTransomTop());
        }
        if (!panel->IsDoor()) {
            return NewEdgeClearance(AEdge, rsCushionWallJoin, defaults.GetFixedPanelCeiling());
        }
        return NewEdgeClearance(AEdge, rsCushionDoorTop, defaults.GetDoorCeiling());
    }
    // Reached when the ceiling rules did not apply, so a glass header counts for a door in a
    // design that stops below the ceiling or for a door under a transom.
    if (panel->IsDoor() && FPartSeries->HeadSupport().GlassHeaderInUse()) {
        return NewEdgeClearance(AEdge, rsGlassHeaderClearance,
                                FShowerDefaults->GetGlass()->GetGlassHeaderDoorClearance());
    }
    return nullptr;
}

std::unique_ptr<TEdgeClearance> TShower::CalculateBottomEdgeClearance(TEdge* AEdge) {
    const TGlassPanel* panel = AEdge->Parent();
    IClearanceDefaults& defaults = *FShowerDefaults->GetClearances();
    // The transom tests come before the door test, so a transom panel gets the space between
    // transom and door and not the floor space of a door.
    if (panel->IsFixedTransom()) {
        return NewEdgeClearance(AEdge, rsCushionFixedTransomDoor, defaults.GetFixedTransomDoor());
    }
    if (panel->IsOperableTransom()) {
        return NewEdgeClearance(AEdge, rsCushionOperableTransomDoor, defaults.GetOperableTransomDoor());
    }
    if (panel->IsDoor()) {
        return NewEdgeClearance(AEdge, rsCushionDoorBottom, defaults.GetDoorBottom());
    }
    if (panel->IsGap()) {
        return nullptr;
    }
    return NewEdgeClearance(AEdge, rsCushionWallJoin, defaults.GetFixedPanelFloor());
}

std::unique_ptr<TEdgeClearance> TShower::CalculateExtraEdgeClearance(TEdge* AEdge) {
    const TGlassPanel* panel = AEdge->Parent();
    IClearanceDefaults& defaults = *FShowerDefaults->GetClearances();
    auto hingeSide = [&] {
        return NewEdgeClearance(AEdge, rsCushionDoorHingeSide, defaults.GetDoorHingeSide());
    };
    auto handleSide = [&] {
        return NewEdgeClearance(AEdge, rsCushionDoorHandleSide, defaults.GetDoorHandleSide());
    };
    auto glassToFloor = [&] {
        return NewEdgeClearance(AEdge, rsCushionWallJoin, defaults.GetFixedPanelFloor());
    };
    auto glassToWall = [&] {
        return NewEdgeClearance(AEdge, rsCushionWallJoin, defaults.GetFixedPanelWall());
    };
    switch (AEdge->EdgeType()) {
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        // The horizontal edge of a notch is treated as a piece of the panel's bottom edge, so it
        // uses the same amounts as CalculateBottomEdgeClearance does for doors and fixed panels.
        if (panel->IsDoor()) {
            return NewEdgeClearance(AEdge, rsCushionDoorBottom, defaults.GetDoorBottom());
        }
        return glassToFloor();
    case TEdgeType::etNotchLeftVert:
        if (!panel->IsDoor()) {
            return glassToFloor();
        }
        // A door's notch upright belongs to the side on which the notch is cut: on a door hinged
        // left, the left notch takes the hinge space and the right notch the handle space.
        return panel->IsDoorHingedLeft() ? hingeSide() : handleSide();
    case TEdgeType::etNotchRightVert:
        if (!panel->IsDoor()) {
            return glassToFloor();
        }
        return panel->IsDoorHingedRight() ? hingeSide() : handleSide();
    case TEdgeType::etRakeLeft:
        // A raked side stands in for the straight side edge, so hinge and handle follow the door's
        // hinging as they do there. A panel hinged on neither side takes the wall amount.
        if (panel->IsDoorHingedLeft()) {
            return hingeSide();
        }
        return panel->IsDoorHingedRight() ? handleSide() : glassToWall();
    case TEdgeType::etRakeRight:
        if (panel->IsDoorHingedLeft()) {
            return handleSide();
        }
        return panel->IsDoorHingedRight() ? hingeSide() : glassToWall();
    default:
        // Radius edges, and any edge without a rule of its own, keep no cushion.
        return nullptr;
    }
}

std::unique_ptr<TEdgeClearance> TShower::NewEdgeClearance(TEdge* AEdge, const std::string& AReason,
                                                          double AAmount) const {
    auto clearance = std::make_unique<TEdgeClearance>(AEdge);
    clearance->OwnAmount().Assign(AAmount);
    // The amount is read back after Assign, so the stored value decides. Zero gives null, which
    // spares the lists empty entries; negative amounts pass, as the slider overlaps require.
    if (clearance->OwnAmount().Value() == 0) {
        return nullptr;
    }
    clearance->SetReasonCode(AReason);
    return clearance;
}

std::unique_ptr<TEdgeClearance> TShower::NewEdgeClearance(TEdge* AEdge, const std::string& AReason,
                                                          const TZRValue& AAmount) const {
    // Goes through the other overload so that default values follow the same rule for zero.
    return NewEdgeClearance(AEdge, AReason, AAmount.Value());
}

// ---------------------------------------------------------------------------------------------
// Sliders

TLength TShower::SliderOverlap(const TGlassPanel* APanel) const {
    // The design's default overlap, split equally, holds unless a slider kit is found. A missing
    // kit id, master list, part or slider kit properties each leave these two values as they are.
    double overlap = FShowerDefaults->GetClearances()->GetSliderOverlap().Value();
    TSliderOverlapApplication application = TSliderOverlapApplication::BothPanelsEqually;
    if (const std::optional<int> kitId = FPartSeries->SliderKitId()) {
        if (const std::shared_ptr<IPartMasterList> masterList = GetPartMasterList()) {
            // The properties belong to this cloned part, so they may be used only while the clone
            // is alive, within this block.
            const std::unique_ptr<TPart> kit = masterList->ClonePart(*kitId);
            const auto* properties = kit ? dynamic_cast<const TPPSliderKit*>(kit->Properties()) : nullptr;
            if (properties != nullptr) {
                application = properties->OverlapApplication();
                // A kit overlap of zero means that the kit sets none, and the default stays,
                // though the kit's rule for sharing it still counts. With a default of 40 and
                // SlidingPanelOnly, a door gets 40 and a fixed panel 0, which NewEdgeClearance
                // then drops.
                if (static_cast<double>(properties->DoorOverlap()) != 0) {
                    overlap = static_cast<double>(properties->DoorOverlap());
                }
            }
        }
    }
    switch (application) {
    case TSliderOverlapApplication::BothPanelsEqually:
        return TLength(overlap / 2);
    case TSliderOverlapApplication::SlidingPanelOnly:
        return TLength(APanel->IsDoor() ? overlap : 0);
    case TSliderOverlapApplication::FixedPanelOnly:
        return TLength(APanel->IsFixed() ? overlap : 0);
    }
    // Catches a value outside the enumerators and treats it as an equal split.
    return TLength(overlap / 2);
}

void TShower::ApplySliderCentrelineClearances() {
    // The extra overlap is needed only where the void is measured to the centreline; for other
    // measuring systems and for designs without sliders nothing is added.
    if (!IsSlider() || FVoidMeasureSystem != TVoidMeasureSystem::vmCentreline) {
        return;
    }
    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        ApplySliderCentrelineClearance(panel->LeftEdge(), panel->LeftJunction(), false);
        ApplySliderCentrelineClearance(panel->RightEdge(), panel->RightJunction(), true);
    }
}

// Tells whether the panel that owns the edge overlaps a neighbour on a door plane. For its left
// edge the panel is the junction's right panel, so RightPanelOverlaps is the value sought;
// CalculateSideEdgeClearance looks for the opposite one, where the neighbour overlaps. A null
// junction gives false, so callers need no check of their own.
bool TShower::OverlapsASliderDoorPlane(const TJunction* AJunction, bool ALeftEdge) const {
    if (!IsSlider() || AJunction == nullptr || !AJunction->IsSquare()) {
        return false;
    }
    const TJunctionIntersection overlapping =
        ALeftEdge ? TJunctionIntersection::RightPanelOverlaps : TJunctionIntersection::LeftPanelOverlaps;
    const TGlassPanel* neighbour = ALeftEdge ? AJunction->LeftPanel() : AJunction->RightPanel();
    return AJunction->Intersection() == overlapping && neighbour != nullptr && neighbour->OnADoorPlane();
}

double TShower::OuterPlaneOffset(TGlassPanel* APanel) const {
    // The first outer panel in the neighbour's plane supplies the offset for the whole plane. Zero
    // is returned when there is none, and the caller takes zero as having no offset to use.
    for (const TGlassPanel* planePanel : GetPlane(APanel)) {
        if (planePanel->IsOuter()) {
            return static_cast<double>(planePanel->CentrelineOffset());
        }
    }
    return 0;
}

void TShower::ApplySliderCentrelineClearance(TEdge* AEdge, const TJunction* AJunction, bool ARightEdge) {
    if (AEdge == nullptr || !OverlapsASliderDoorPlane(AJunction, !ARightEdge)) {
        return;
    }
    // This picks the same side that OverlapsASliderDoorPlane has just tested for null, so the two
    // choices must stay in step.
    TGlassPanel* neighbour = ARightEdge ? AJunction->RightPanel() : AJunction->LeftPanel();
    const double thickness = neighbour->Thickness();
    double offset = OuterPlaneOffset(neighbour);
    // Without an offset the neighbour is taken as centred on the line, so half its thickness lies
    // on either side. For glass of 10 the offset becomes 5 and the clearance -(5 + 10) = -15,
    // which lengthens the edge.
    if (offset == 0) {
        offset = thickness / 2;
    }
    // Panel and edge names make the reason particular to this edge, and it must be composed the
    // same way on each run, because the search below relies on the exact text to avoid a second
    // entry. Clearances that belong to a part are passed over in that search.
    const std::string reason =
        AEdge->Parent()->AsString(true) + ": " + AEdge->AsString(false) + rsPanelOverlapCentreline;
    TEdgeClearanceList& clearances = AEdge->TightGap().Clearances();
    for (int i = 0; i < clearances.Count(); ++i) {
        if (clearances[i]->PartClearance() == nullptr && clearances[i]->ReasonCode() == reason) {
            return; // the edge has its overlap clearance already
        }
    }
    if (std::unique_ptr<TEdgeClearance> clearance = NewEdgeClearance(AEdge, reason, -(offset + thickness))) {
        clearances.Add(std::move(clearance));
    }
}

// ---------------------------------------------------------------------------------------------
// Removal

void TShower::RemoveHardwareClearances() {
    // Works on the adjustments of the edge lengths, not on the tight gap lists that the cushion
    // methods fill, and goes through the panel list itself, so gaps are visited too.
    for (const auto& panel : *FPanels) {
        TEdge* first = panel->LeftEdge();
        TEdge* edge = first;
        const int count = panel->EdgeCount();
        for (int step = 0; edge != nullptr && step < count; ++step) {
            TEdgeAdjustmentList& adjustments = edge->Length().Adjustments();
            // From the last to the first: removing an entry's copies may take other entries of
            // this list with it, so the position is brought back into the list at every turn.
            for (int i = adjustments.Count() - 1; i >= 0; --i) {
                // Setting the position to the count lets the loop's own decrement land on the last
                // remaining entry. If 5 entries shrink to 2 while i is 4, the next turn has i = 3,
                // sets it to 2 and goes on at 1; an emptied list ends the loop.
                if (i >= adjustments.Count()) {
                    i = adjustments.Count();
                    continue;
                }
                TEdgeAdjustment* entry = adjustments[i];
                if (!IsHardwareClearanceEntry(entry)) {
                    continue;
                }
                // The redistributed copies must go while the entry is still there to identify
                // them, so this comes before the entry's own removal.
                if (entry->IsRedistributed()) {
                    RemoveRedistributedAdjustment(entry);
                }
                // The call above may have taken this entry out as well, so it is looked up again
                // before being removed.
                if (adjustments.IndexOf(entry) >= 0) {
                    adjustments.Remove(entry);
                }
            }
            edge = edge->NextEdge();
            if (edge == first) {
                break;
            }
        }
    }
}

} // namespace vardell
