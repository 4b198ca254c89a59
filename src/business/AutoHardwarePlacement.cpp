// The placement rules of the automatic hardware: doors hung on hinges or pivots.

#include "business/AutoHardware.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/Transom.h"

namespace vardell {

namespace {

// The hinge set-down in the current measuring system; 0 without hardware defaults.
double HingeSetDown(const std::shared_ptr<IHardwareDefaults>& AHardware) {
    // A missing hardware object and a missing set-down threshold both end as 0, so callers can
    // pass the result on as an offset without testing it.
    const auto threshold = AHardware != nullptr ? AHardware->GetHingeSetDown1() : nullptr;
    return threshold != nullptr ? threshold->GetValue().Value() : 0;
}

// The door limits of a hinge part; nullptr for a part that has none.
const THingeLimits* HingeLimits(const TPart& AHinge) {
    // The limits live in two unrelated property classes, so each is tried in turn. A failed
    // pointer cast gives nullptr and falls through to the next test. The returned pointer refers
    // into the part's own properties and is good only as long as they are.
    if (const auto* glass = dynamic_cast<const TPPGlassHinge*>(AHinge.Properties())) {
        return &glass->Limits();
    }
    if (const auto* wall = dynamic_cast<const TPPWallPropsLoaded*>(AHinge.Properties())) {
        return &wall->Limits();
    }
    return nullptr;
}

// Which way an edge's outage leans: 0 not at all, 1 to the left, 2 to the right.
int OutageLean(const TOutage& AOutage) {
    switch (AOutage.OutageType()) {
    case TOutageType::otVertLeft:
    case TOutageType::otElbowLeftLeft:
        return 1;
    case TOutageType::otVertRight:
    case TOutageType::otElbowRightRight:
        return 2;
    case TOutageType::otElbowLeftRight:
    case TOutageType::otElbowRightLeft: {
        // For the mixed elbows the type alone does not settle the direction, so the sign of the
        // relative amount does: -0.5 gives 1, 0.5 gives 2 and exactly 0 gives 0.
        const double amount = AOutage.RelativeAmount();
        return amount < 0 ? 1 : amount > 0 ? 2 : 0;
    }
    default:
        return 0;
    }
}

// Makes ACutout the follower and ATarget the leader. The direction matters: ApplyPivots picks one
// of its two cutouts to follow, and making both follow each other would leave neither with a
// position of its own.
void AlignCutoutTo(TCutout& ACutout, TCutout& ATarget) {
    ACutout.SetAlignToCutout(&ATarget);
    ACutout.SetPosition(TCutoutPosition::AlignToCutout);
}

// The absolute Y of an edge's start point in the current measuring system.
double StartY(const TEdge& AEdge) {
    return AEdge.GetAbsXY().FY.GetValue();
}

} // namespace

// Walks the panels from the leftmost one through Next() and skips those that are not doors. A
// hinge type other than standard or pivot adds nothing here.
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
        if (series.HingeType() == THingeType::htPivot) {
            ApplyPivots(*panel);
        }
    }
}

// Chooses the hinge rule by what the door meets on its hinged side. A wall is tested before glass,
// and a door whose hinged side meets neither gets no hinges.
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
        // ApplyGlassHinges takes both edges by reference, so the pair is checked here: the door's
        // own edge and the neighbour's edge across the gap.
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

// Judges the door against the limits of the hinge that was actually placed, which is why callers
// ask only once they have the top hinge.
bool TAutoHardware::NeedsThirdHinge(TGlassPanel& ADoor, const TPart& AHinge) const {
    const auto hardware = Hardware();
    const THingeLimits* limits = HingeLimits(AHinge);
    if (hardware == nullptr || !hardware->GetHingeAdd3rd() || limits == nullptr) {
        return false;
    }
    // A limit of 0 is no limit.
    const double maxWidth = limits->MaxWidth2Hinges.Value();
    const double maxWeight = limits->MaxWeight2Hinges.Value();
    // Either limit is enough, and both comparisons are strict. With a width limit of 30 and a
    // weight limit of 0, a door 30 wide keeps two hinges and one 31 wide gets a third, whatever it
    // weighs.
    return (maxWidth > 0 && maxWidth < ADoor.Width().Value()) ||
           (maxWeight > 0 && maxWeight < ADoor.Weight().Value());
}

// Places hinges from the top, optionally in between, and from the bottom of the one door edge.
// There is no facing edge, so nullptr is passed for it.
void TAutoHardware::ApplyWallHinges(TGlassPanel& ADoor, TEdge& AEdge) {
    TSeriesPart& position = FShower->PartSeries().HingeWall();
    if (!position.Selected()) {
        return;
    }
    const double setDown = HingeSetDown(Hardware());
    // The third hinge depends on the top one, because the top part supplies the limits. A failed
    // top placement therefore skips the third as well.
    if (TPart* top = PlaceSeriesPart(position, &AEdge, nullptr, TOffsetPosition::opFromTop, setDown)) {
        AddClearance(*top, AEdge);
        if (NeedsThirdHinge(ADoor, *top)) {
            if (TPart* third = PlaceSeriesPart(position, &AEdge, nullptr, TOffsetPosition::opNone, 0, true)) {
                AddClearance(*third, AEdge);
            }
        }
    }
    // Tried even when the top hinge could not be placed, unlike in ApplyGlassHinges, since its
    // offset needs nothing from the top one.
    if (TPart* bottom = PlaceSeriesPart(position, &AEdge, nullptr, TOffsetPosition::opFromBottom, setDown)) {
        AddClearance(*bottom, AEdge);
    }
}

// Hangs the door on neighbouring glass. The junction angle picks the series position, and the
// bottom hinge is adapted when the two panes do not end at the same height.
void TAutoHardware::ApplyGlassHinges(TGlassPanel& ADoor, const TJunction* AJunction, TEdge& AEdge,
                                     TEdge& AFacing) {
    TPartSeries& series = FShower->PartSeries();
    const double angle = AJunction != nullptr ? AJunction->Angle() : 0;
    // The angle must match exactly. A missing junction counts as 0 and so, like an angle of 120,
    // selects no position and leaves the door without hinges.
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
            // From here on the third hinge is the one whose cutout height decides about the bottom
            // hinge; if it could not be placed, the top hinge keeps that role.
            reference = third;
        }
    }
    // How far the neighbouring glass stops short above the door's bottom.
    const bool hingedLeft = ADoor.IsDoorHingedLeft();
    // The comparison needs the bottom end of each edge, but only start points are read. Facing
    // edges run in opposite directions round their panels, so one starts at its bottom, while the
    // other's bottom is where its next edge starts. Which is which swaps with the hinge side.
    const TEdge* facingBottomEnd = hingedLeft ? &AFacing : AFacing.NextEdge();
    const TEdge* doorBottomEnd = hingedLeft ? AEdge.NextEdge() : &AEdge;
    const double shortBy = facingBottomEnd != nullptr && doorBottomEnd != nullptr
                               ? StartY(*facingBottomEnd) - StartY(*doorBottomEnd)
                               : 0;
    // A hinge without a cutout counts as having no height, which leaves the set-down alone as the
    // limit below.
    const double hingeHeight = reference->HasCutout() ? reference->Cutout()->Height().Value() : 0;
    TPart* bottom = nullptr;
    // Decides whether the neighbour still reaches low enough to hold a hinge. With a hinge height
    // of 4 and a set-down of 10 the limit is 14: a shortfall of 20 switches to the wall hinge
    // position, 10 from the bottom and without the facing edge.
    if (shortBy > hingeHeight + setDown) {
        bottom = PlaceSeriesPart(series.HingeWall(), &AEdge, nullptr, TOffsetPosition::opFromBottom, setDown);
    } else {
        // With the same numbers a shortfall of 3 keeps the glass hinge but raises it to 3 + 10 =
        // 13, so that it clears the neighbour's end. A neighbour that is level or reaches lower
        // leaves the plain set-down of 10.
        bottom = PlaceSeriesPart(*position, &AEdge, &AFacing, TOffsetPosition::opFromBottom,
                                 shortBy > 0 ? shortBy + setDown : setDown);
    }
    if (bottom != nullptr) {
        AddClearance(*bottom, AEdge);
    }
}

// Picks the series position for the top pivot of a door without a transom. A nullptr result means
// that no rule fits, and ApplyPivots then goes on without a top pivot.
TSeriesPart* TAutoHardware::TopPivotPosition(const TGlassPanel& ADoor) {
    TPartSeries& series = FShower->PartSeries();
    // Tested first because a ceiling or header channel takes the pivot whatever stands beside the
    // door.
    if (FShower->ToCeiling() || series.HasHeaderChannel()) {
        return &series.PivotTop();
    }
    const bool left = ADoor.IsDoorHingedLeft();
    const bool right = ADoor.IsDoorHingedRight();
    if ((left && ADoor.PrevIsWall()) || (right && ADoor.NextIsWall())) {
        return &series.PivotWall();
    }
    if (left && ADoor.PrevIsGlass()) {
        const double angle = ADoor.LeftJunction()->Angle();
        // The 90 and 135 degree pivots have separate left and right positions, while 180 degrees
        // uses the same position for both sides. Other angles give no pivot.
        return angle == 90    ? &series.PivotLeft90()
               : angle == 135 ? &series.PivotLeft135()
               : angle == 180 ? &series.PivotGlass180()
                              : nullptr;
    }
    if (right && ADoor.NextIsGlass()) {
        const double angle = ADoor.RightJunction()->Angle();
        return angle == 90    ? &series.PivotRight90()
               : angle == 135 ? &series.PivotRight135()
               : angle == 180 ? &series.PivotGlass180()
                              : nullptr;
    }
    return nullptr;
}

// Places a top and a bottom pivot on the hinge side and then ties their cutouts together. The
// steps run in this order because the last one needs both parts.
void TAutoHardware::ApplyPivots(TGlassPanel& ADoor) {
    TPartSeries& series = FShower->PartSeries();
    const bool hingedLeft = ADoor.IsDoorHingedLeft();
    // The side is the end of the edge from which the pivots are measured. A door that is not
    // hinged left is treated as hinged right.
    const TOffsetPosition side = hingedLeft ? TOffsetPosition::opFromLeft : TOffsetPosition::opFromRight;
    TEdge* top = ADoor.TopEdge();
    TEdge* bottom = ADoor.BottomEdge();
    if (top == nullptr || bottom == nullptr) {
        return;
    }
    const TTransom* transom = ADoor.HasTransom() ? FShower->DoorTransom(&ADoor) : nullptr;
    TEdge* transomBottom =
        transom != nullptr && transom->Panel() != nullptr ? transom->Panel()->BottomEdge() : nullptr;

    // 1. The top pivot: into the transom, or chosen by what the hinge side meets.
    TPart* topPivot = nullptr;
    // A door with a transom does not fall back to TopPivotPosition. If the transom is a gap or has
    // no bottom edge, the door simply gets no top pivot, and the bottom one is still tried.
    if (ADoor.HasTransom()) {
        if (transom != nullptr && !transom->IsGap() && transomBottom != nullptr) {
            topPivot = PlaceSeriesPart(series.PivotTransom(), top, transomBottom, side, 0);
        }
    } else if (TSeriesPart* position = TopPivotPosition(ADoor)) {
        topPivot = PlaceSeriesPart(*position, top, nullptr, side, 0);
    }

    // 2. Its clearance, and a glass pivot's second cutout in the glass it meets.
    auto* glassPivot = topPivot != nullptr && topPivot->PartType() == TPartType::ptGlassPivot
                           ? dynamic_cast<TPPGlassPivot*>(topPivot->Properties())
                           : nullptr;
    if (topPivot != nullptr) {
        AddClearance(*topPivot, *top);
        TCutout* second = topPivot->CutoutAdj();
        // A second cutout that already has a position is left as it is; only an unpositioned one
        // is placed here.
        if (glassPivot != nullptr && second != nullptr && !second->IsPositioned()) {
            const bool intoTransom = ADoor.HasTransom() && glassPivot->ForTransom();
            const TGlassPanel* beside = hingedLeft ? ADoor.Prev() : ADoor.Next();
            TEdge* facing = intoTransom ? transomBottom : beside != nullptr ? beside->TopEdge() : nullptr;
            topPivot->SetEdgeAdj(facing);
            second->SetEdge(facing);
            second->SetPosition(TCutoutPosition::ManuallyPositioned);
            // A transom sits over the door, so its cutout is measured from the same side. A panel
            // beside the door is mirrored: for a door hinged left, the pivot is near the left end
            // of the door's top edge and near the right end of the neighbour's.
            second->SetOffsetPosition(intoTransom                           ? side
                                      : side == TOffsetPosition::opFromLeft ? TOffsetPosition::opFromRight
                                                                            : TOffsetPosition::opFromLeft);
            second->SetOffsetAmount(glassPivot->Offset2());
        }
    }

    // 3. The bottom pivot.
    TPart* bottomPivot = PlaceSeriesPart(series.PivotBottom(), bottom, nullptr, side, 0);
    if (bottomPivot == nullptr) {
        return;
    }
    AddClearance(*bottomPivot, *bottom);

    // 4. One pivot's cutout follows the other's.
    if (topPivot == nullptr || !topPivot->HasCutout() || !bottomPivot->HasCutout()) {
        return;
    }
    TCutout& topCutout = *topPivot->Cutout();
    TCutout& bottomCutout = *bottomPivot->Cutout();
    // A glass pivot that is not for a transom leads whatever the outage is, so the lean test below
    // is reached only by the other top pivots.
    if (glassPivot != nullptr && !glassPivot->ForTransom()) {
        bottomCutout.SetAlignToCutout(&topCutout);
        return;
    }
    const TOffsetPosition topSide = topCutout.OffsetPosition();
    const TEdge* leftEdge = ADoor.LeftEdge();
    const TEdge* rightEdge = ADoor.RightEdge();
    // The top cutout follows the bottom one when the hinge-side edge leans outwards, as with a
    // cutout set from the left and a left edge with lean 1. With no lean, or a lean towards the
    // other side, the bottom cutout follows the top one.
    if ((topSide == TOffsetPosition::opFromLeft && leftEdge != nullptr &&
         OutageLean(leftEdge->Outage()) == 1) ||
        (topSide == TOffsetPosition::opFromRight && rightEdge != nullptr &&
         OutageLean(rightEdge->Outage()) == 2)) {
        AlignCutoutTo(topCutout, bottomCutout);
    } else {
        AlignCutoutTo(bottomCutout, topCutout);
    }
}

} // namespace vardell
