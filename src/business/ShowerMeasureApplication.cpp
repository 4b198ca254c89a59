// Applying the site's tight measures to the panels: the head measures derived from the bases
// and the wall outages, then a walk from the wall side that gives every panel its overall
// heights, its edges' tight lengths and outages, its corner sizes, the steps between floor
// levels and the split of a wall height between a door and its transom.

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/HeadSlope.h"
#include "business/Outage.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"

namespace vardell {

namespace {

// The measure's length, or 0 without a measure.
TZRValue LengthOf(TTightMeasure* AMeasure) {
    // Without a measure the result is a zero in linear units, so callers can add or subtract it in
    // a sum without testing for a missing measure first.
    return AMeasure != nullptr ? TZRValue(AMeasure->Length()) : TZRValue(TUnitType::utLinear);
}

// The signed outage of the measure in the current measuring system, or 0 without a measure.
double RelativeOutageOf(TTightMeasure* AMeasure) {
    return AMeasure != nullptr ? AMeasure->Outage().RelativeAmount() : 0.0;
}

// Without a measure the edge keeps the tight length and outage it already has; nothing is cleared
// here. Callers that need a clean start must reset the edge themselves, as ApplyTightMeasures does
// with the outage types.
void AssignMeasureTo(TEdge* AEdge, TTightMeasure* AMeasure) {
    if (AEdge != nullptr && AMeasure != nullptr) {
        AEdge->AssignMeasure(*AMeasure);
    }
}

// Meant for tests such as "> 0": a positive result also proves that the corner exists, so
// ApplyStepDown, ApplyStepUp and ApplyRightOveralls dereference the corner right after it without
// a null check.
double OverallHeightOf(TCorner* ACorner) {
    return ACorner != nullptr ? ACorner->OverallHeight().Value() : 0.0;
}

// Meant for sums: a missing corner counts as a linear zero, so an overall is built the same way
// with or without corners.
TZRValue OverallHeightValue(TCorner* ACorner) {
    return ACorner != nullptr ? TZRValue(ACorner->OverallHeight()) : TZRValue(TUnitType::utLinear);
}

TZRValue OverallWidthValue(TCorner* ACorner) {
    return ACorner != nullptr ? TZRValue(ACorner->OverallWidth()) : TZRValue(TUnitType::utLinear);
}

// The transom panel over the door, or nullptr.
TGlassPanel* TransomPanelOf(const TGlassPanel* ADoor) {
    // HasTransom is tested before Transom is dereferenced, so callers may pass any panel, or none.
    if (ADoor == nullptr || !ADoor->HasTransom()) {
        return nullptr;
    }
    TGlassPanel* panel = ADoor->Transom()->Panel();
    // A transom can name the door itself as its panel. That counts as no transom panel, so the
    // split methods do not write a door's share and a transom's share into the same panel.
    return panel != ADoor ? panel : nullptr;
}

// The door's transom when it has one, else nullptr.
const TTransom* DoorTransomOf(const TGlassPanel* APanel) {
    // The overalls compare this pointer between neighbours: two doors under one transom give the
    // same transom, and then its height must not be added between them.
    return APanel != nullptr && APanel->HasTransom() ? APanel->Transom() : nullptr;
}

// The straight lean of an elbow's part below and above its elbow.
TOutageType LowerLean(TOutageType AElbow) {
    // The first direction in an elbow type's name is the lean below the elbow, the second the lean
    // above it. A type outside the two tested falls through to the right, so pass only elbow
    // types; SplitTransomOutage checks IsElbow before it gets here.
    return AElbow == TOutageType::otElbowLeftLeft || AElbow == TOutageType::otElbowLeftRight
               ? TOutageType::otVertLeft
               : TOutageType::otVertRight;
}

TOutageType UpperLean(TOutageType AElbow) {
    // Reads the second direction of the name, so otElbowLeftRight gives a right lean here and a
    // left lean from LowerLean.
    return AElbow == TOutageType::otElbowLeftRight || AElbow == TOutageType::otElbowRightRight
               ? TOutageType::otVertRight
               : TOutageType::otVertLeft;
}

// AOutage := type AType with AAmount scaled by ARatio (both systems).
void SetScaledOutage(TOutage& AOutage, TOutageType AType, const TZRValue& AAmount, double ARatio) {
    // ARatio is the share of the wall height that an edge covers: 0.5 of lean over a 90 high wall
    // gives 0.4 to a 72 high edge, since 72 / 90 is 0.8. Callers divide to get the ratio and must
    // rule out a zero height first.
    AOutage.SetOutageType(AType);
    AOutage.Amount().Assign(AAmount);
    AOutage.Amount().Multiply(ARatio);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Head measures

void TShower::CalculateHeadMeasures() {
    // What the panel adds to the head over it: its base, its notches' widths, less its rakes'
    // and radii's widths, and the lean of the walls at its ends.
    const auto contribution = [this](TGlassPanel* APanel, TZRValue& AHead) {
        // The lean signs follow from the sums below: a positive outage on the left end shortens
        // the head and one on the right end lengthens it. A base of 30 with 0.25 on the left and
        // 0.5 on the right gives 30 - 0.25 + 0.5 = 30.25.
        AHead.Add(LengthOf(GetMeasure(APanel->BottomEdge())));
        if (TEdge* left = APanel->LeftEdge()) {
            // Following NextEdge, a panel's edges run top, left, bottom, right. A left notch's
            // horizontal edge therefore comes straight after the left edge, and its vertical edge,
            // whose lean is read below, comes after that.
            TEdge* notch = left->NextEdge();
            if (notch != nullptr && notch->EdgeType() == TEdgeType::etNotchLeftHorz) {
                AHead.Add(LengthOf(GetMeasure(notch)));
                AHead.Subtract(RelativeOutageOf(GetMeasure(notch->NextEdge())));
            }
        }
        if (TEdge* right = APanel->RightEdge()) {
            // On the right side the same order is followed backwards, so PrevEdge leads from the
            // right edge to the notch's horizontal edge and then to its vertical one. The lean is
            // added here, where the left notch subtracts it.
            TEdge* notch = right->PrevEdge();
            if (notch != nullptr && notch->EdgeType() == TEdgeType::etNotchRightHorz) {
                AHead.Add(LengthOf(GetMeasure(notch)));
                AHead.Add(RelativeOutageOf(GetMeasure(notch->PrevEdge())));
            }
        }
        if (TEdge* top = APanel->TopEdge()) {
            // A rake or radius takes its width away from the flat top, so the head over it is
            // shorter by the horizontal measure. The left shape follows the top edge and the right
            // shape precedes it.
            if (TEdge* after = top->NextEdge(); after != nullptr) {
                if (after->EdgeType() == TEdgeType::etRakeLeft) {
                    AHead.Subtract(LengthOf(GetMeasure(after, TTightMeasureKind::tmkRakeLeftHorz)));
                } else if (after->EdgeType() == TEdgeType::etRadiusLeft) {
                    AHead.Subtract(LengthOf(GetMeasure(after, TTightMeasureKind::tmkRadiusLeftHorz)));
                }
            }
            if (TEdge* before = top->PrevEdge(); before != nullptr) {
                if (before->EdgeType() == TEdgeType::etRakeRight) {
                    AHead.Subtract(LengthOf(GetMeasure(before, TTightMeasureKind::tmkRakeRightHorz)));
                } else if (before->EdgeType() == TEdgeType::etRadiusRight) {
                    AHead.Subtract(LengthOf(GetMeasure(before, TTightMeasureKind::tmkRadiusRightHorz)));
                }
            }
        }
        TTightMeasure* left = GetMeasure(APanel->LeftEdge(), TTightMeasureKind::tmkLeft);
        // An end without a wall measure may still have a step measure, whose outage then stands
        // for the lean of that end. Without either, the end adds nothing.
        if (left == nullptr) {
            left = GetMeasure(APanel->LeftEdge(), TTightMeasureKind::tmkLeftStepDown);
        }
        AHead.Subtract(RelativeOutageOf(left));
        TTightMeasure* right = GetMeasure(APanel->RightEdge(), TTightMeasureKind::tmkRight);
        if (right == nullptr) {
            right = GetMeasure(APanel->RightEdge(), TTightMeasureKind::tmkRightStepUp);
        }
        AHead.Add(RelativeOutageOf(right));
    };

    // The step count is limited to the number of panels, so the walk ends even if the Next links
    // should form a ring. The other walks in these methods use the same limit.
    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        const TTransom* transom = DoorTransomOf(panel);
        // The head over a double transom is worked out at its right door, for both doors.
        const bool doubleTransom = transom != nullptr && transom->IsDouble();
        // Taking the left door as well would work out the shared head twice and add it twice to a
        // composite measure.
        if (doubleTransom && transom->RightDoor() != panel) {
            continue;
        }
        TTightMeasure* head = GetMeasure(panel->TopMostEdge());
        if (head == nullptr) {
            continue;
        }
        TCompositeTightMeasure* composite = head->Parent();
        // A composite's length is the sum of its heads. It is cleared when its first measure is
        // met and each later head adds to it, so the first measure has to be the first one the
        // walk reaches; a head added before it would be lost.
        if (composite != nullptr && composite->Measures().IndexOf(head) == 0) {
            composite->Length().Clear();
        }
        // This is a reference into the measure, so the sum is built in place. Clearing it first
        // lets the method run again without adding to the last result.
        TZRValue& length = head->Length();
        length.Clear();
        contribution(panel, length);
        if (doubleTransom) {
            if (TGlassPanel* leftDoor = panel->Prev()) {
                contribution(leftDoor, length);
            }
        }
        if (composite != nullptr) {
            composite->Length().Add(length);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The walk

bool TShower::ApplyTightMeasures() {
    // The walk starts from the right only when the right wall is the only one. With both walls, or
    // with none, it starts from the left, and a right wall is then matched at the end by
    // ApplyRightWallMeasure.
    const bool fromTheRight = !FLeftWall && FRightWall;
    const int bound = FPanels->Count();
    TGlassPanel* panel = fromTheRight ? ExtremeRightPanel() : ExtremeLeftPanel();
    // The order matters: a panel takes its height from the neighbour already walked, whose far
    // side must be finished. ApplyLeftOveralls reads the previous panel's right overall,
    // ApplyRightOveralls the next panel's left overall.
    for (int step = 0; panel != nullptr && step < bound;
         ++step, panel = fromTheRight ? panel->Prev() : panel->Next()) {
        TEdge* left = panel->LeftEdge();
        TEdge* right = panel->RightEdge();
        TEdge* bottom = panel->BottomEdge();
        // The steps below use these three edges without further checks, so a panel lacking one is
        // passed over and keeps its values.
        if (left == nullptr || right == nullptr || bottom == nullptr) {
            continue;
        }
        // A lean from an earlier run would otherwise stay on an edge that has no measure now,
        // because the assigning steps do nothing without a measure.
        left->TightOutage().SetOutageType(TOutageType::otNone);
        right->TightOutage().SetOutageType(TOutageType::otNone);
        ApplyCornerMeasures(panel);
        ApplyNotchMeasures(panel);
        AssignMeasureTo(bottom, GetMeasure(bottom));
        // The bottom edge must have its measure by now, as the overall is its tight length plus
        // the widths of both bottom corners: 28 with a 2 wide notch on the left gives 30.
        panel->BottomOverall().Assign(bottom->TightLength());
        panel->BottomOverall().Add(OverallWidthValue(panel->BottomLeftCorner()));
        panel->BottomOverall().Add(OverallWidthValue(panel->BottomRightCorner()));
        AssignMeasureTo(panel->TopMostEdge(), GetMeasure(panel->TopMostEdge()));
        if (fromTheRight) {
            ApplyRightOveralls(panel);
            panel->CalculateTightLengths(TShowerDirection::sdRightToLeft);
        } else {
            // The overalls come first, then the tight lengths. The right wall goes last because it
            // compares its measure with the right edge's tight length.
            ApplyLeftOveralls(panel);
            panel->CalculateTightLengths(TShowerDirection::sdLeftToRight);
            if (panel->NextIsWall()) {
                ApplyRightWallMeasure(panel);
            }
        }
    }

    FHeadSlope->Calculate();
    FHeadSlope->Validate();
    // On an invalid head slope the measures stay applied, but the edge adjustments, the door
    // redistribution and the initial lengths are not done. A caller must test the result before it
    // uses those.
    if (!FHeadSlope->IsValid()) {
        return false;
    }

    panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        // The transom panel is handled along with its left door, ahead of that door. Tying it to
        // one door keeps a panel shared by two doors from being adjusted twice.
        if (panel->IsTransomLeftDoor()) {
            if (TGlassPanel* transomPanel = TransomPanelOf(panel)) {
                ApplyEdgeAdjustments(transomPanel);
            }
        }
        ApplyEdgeAdjustments(panel);
    }

    // This waits until every panel in the row has had its edge adjustments, since it shares out
    // what that loop produced.
    RedistributeDoorAdjustments(true);

    // A separate last pass, so no panel's lengths are initialised before the adjustments of the
    // whole row have settled.
    panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        panel->InitialiseLengths();
    }
    return true;
}

void TShower::ApplyCornerMeasures(TGlassPanel* APanel) {
    // Over a door with a transom the shaped top corners belong to the transom panel, so the sizes
    // go there. A door whose transom has no panel of its own gets none.
    TGlassPanel* target = APanel->HasTransom() ? TransomPanelOf(APanel) : APanel;
    if (target == nullptr) {
        return;
    }
    struct TCornerMeasures {
        TCorner* Corner;
        TCornerType Type;
        TEdgeType Edge;
        TTightMeasureKind Vertical;
        TTightMeasureKind Horizontal;
    };
    // Each row ties a corner and the shape it must have to the edge that carries the measures. A
    // top corner is listed twice, once as a rake and once as a radius, and at most one of those
    // rows matches its type.
    const TCornerMeasures shapes[] = {
        {target->TopLeftCorner(), TCornerType::Rake, TEdgeType::etRakeLeft,
         TTightMeasureKind::tmkRakeLeftVert, TTightMeasureKind::tmkRakeLeftHorz},
        {target->TopLeftCorner(), TCornerType::Radius, TEdgeType::etRadiusLeft,
         TTightMeasureKind::tmkRadiusLeftVert, TTightMeasureKind::tmkRadiusLeftHorz},
        {target->TopRightCorner(), TCornerType::Rake, TEdgeType::etRakeRight,
         TTightMeasureKind::tmkRakeRightVert, TTightMeasureKind::tmkRakeRightHorz},
        {target->TopRightCorner(), TCornerType::Radius, TEdgeType::etRadiusRight,
         TTightMeasureKind::tmkRadiusRightVert, TTightMeasureKind::tmkRadiusRightHorz},
    };
    for (const TCornerMeasures& shape : shapes) {
        if (shape.Corner == nullptr || shape.Corner->CornerType() != shape.Type) {
            continue;
        }
        const TEdge* edge = target->Edges().ItemByType(shape.Edge);
        // Height and width are taken separately: when only one of them is measured, the other
        // keeps its present value.
        if (TTightMeasure* height = GetMeasure(edge, shape.Vertical)) {
            shape.Corner->TightHeight().Assign(height->Length());
        }
        if (TTightMeasure* width = GetMeasure(edge, shape.Horizontal)) {
            shape.Corner->TightWidth().Assign(width->Length());
        }
    }
}

void TShower::ApplyNotchMeasures(TGlassPanel* APanel) {
    // Bottom corners stay with the panel itself even under a transom, so APanel is used here and
    // not the transom panel. Both edges of a notch carry their own measure, and one without a
    // measure is left as it is.
    const auto notch = [&](const TCorner* ACorner, TEdgeType AVertical, TEdgeType AHorizontal) {
        if (ACorner == nullptr || ACorner->CornerType() != TCornerType::Notch) {
            return;
        }
        for (const TEdgeType type : {AVertical, AHorizontal}) {
            TEdge* edge = APanel->Edges().ItemByType(type);
            AssignMeasureTo(edge, GetMeasure(edge));
        }
    };
    notch(APanel->BottomLeftCorner(), TEdgeType::etNotchLeftVert, TEdgeType::etNotchLeftHorz);
    notch(APanel->BottomRightCorner(), TEdgeType::etNotchRightVert, TEdgeType::etNotchRightHorz);
}

// ---------------------------------------------------------------------------------------------
// Overall heights

void TShower::ApplyLeftOveralls(TGlassPanel* APanel) {
    TEdge* left = APanel->LeftEdge();
    TEdge* right = APanel->RightEdge();
    // A step up is measured on the right edge of the lower panel, so its lean is taken over here,
    // before this panel's tight lengths are calculated.
    if (TTightMeasure* stepUp = GetMeasure(right, TTightMeasureKind::tmkRightStepUp)) {
        right->TightOutage().Assign(stepUp->Outage());
    }

    // The first panel has no neighbour to take a height from and starts from the left wall's
    // measure. Under a transom the height must be split before the outage, because
    // SplitTransomOutage reads the overalls the split has set.
    if (APanel->IsFirst()) {
        TTightMeasure* wall = GetMeasure(left, TTightMeasureKind::tmkLeft);
        if (APanel->HasTransom()) {
            ApplyTransomSplitLeft(APanel, LengthOf(wall));
            if (wall != nullptr) {
                SplitTransomOutage(APanel, wall);
            }
        } else {
            AssignMeasureTo(left, wall);
            TZRValue& overall = APanel->LeftOverall();
            // The overall runs over the full height, corners included: a 10 high rake, a 60 high
            // edge and a 6 high notch give 76.
            overall.Assign(OverallHeightValue(APanel->TopLeftCorner()));
            overall.Add(left->TightLength());
            overall.Add(OverallHeightValue(APanel->BottomLeftCorner()));
        }
        return;
    }

    TGlassPanel* prev = APanel->Prev();
    if (prev == nullptr) {
        return;
    }
    TZRValue& overall = APanel->LeftOverall();
    overall.Assign(prev->RightOverall());
    overall.Add(OverallHeightValue(APanel->TopLeftCorner()));
    const TTransom* prevTransom = DoorTransomOf(prev);
    // The right overall of a door covers the door alone, so its transom's is added to reach the
    // full height: 72 and 18 give 90. When both panels stand under the same transom, the height
    // carried on is the door's only.
    if (prevTransom != nullptr && prevTransom != DoorTransomOf(APanel)) {
        if (const TGlassPanel* prevTransomPanel = TransomPanelOf(prev)) {
            overall.Add(prevTransomPanel->RightOverall());
        }
    }
    // The step down has to be added before the split below, which divides LeftOverall between door
    // and transom.
    if (APanel->StepsDownFromPrev()) {
        ApplyStepDown(APanel);
    }
    if (APanel->HasTransom()) {
        if (APanel->IsTransomLeftDoor()) {
            ApplyTransomSplitLeft(APanel, APanel->LeftOverall());
        }
    } else if (APanel->StepsUpFromPrev()) {
        ApplyStepUp(APanel);
    }
}

void TShower::ApplyStepDown(TGlassPanel* APanel) {
    TZRValue& stepToPrev = APanel->StepToPrev();
    TEdge* left = APanel->LeftEdge();
    // The step is looked for in three places, the first hit winning: this panel's bottom left
    // corner, the step measure on its left edge, and then a matching step up somewhere to the
    // left. Whatever is found is also kept in StepToPrev.
    if (OverallHeightOf(APanel->BottomLeftCorner()) > 0) {
        stepToPrev.Assign(APanel->BottomLeftCorner()->OverallHeight());
    } else if (TTightMeasure* stepDown = GetMeasure(left, TTightMeasureKind::tmkLeftStepDown)) {
        left->TightOutage().Assign(stepDown->Outage());
        stepToPrev.Assign(stepDown->Length());
    } else {
        // The step is found to the left; a walk that reaches the end of the row has no step.
        stepToPrev.Clear();
        const int bound = FPanels->Count();
        TGlassPanel* panel = APanel->Prev();
        // Until the step up is found, the floor outage of each panel passed is added to this
        // panel's height. With 70 carried along, one panel passed with an outage of 0.25 and a
        // step of 6 found behind it, the left overall becomes 70.25 and then 76.25. If no step
        // turns up, the outages stay added.
        for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Prev()) {
            if (TTightMeasure* stepUp = GetMeasure(panel->RightEdge(), TTightMeasureKind::tmkRightStepUp)) {
                stepToPrev.Assign(stepUp->Length());
                break;
            }
            if (OverallHeightOf(panel->BottomRightCorner()) > 0) {
                stepToPrev.Assign(panel->BottomRightCorner()->OverallHeight());
                break;
            }
            if (const TEdge* bottom = panel->BottomEdge()) {
                APanel->LeftOverall().Add(bottom->TightOutage().RelativeAmount());
            }
        }
    }
    // The floor drops at a step down, so this panel is taller than the one before it by the step.
    APanel->LeftOverall().Add(stepToPrev);
}

void TShower::ApplyStepUp(TGlassPanel* APanel) {
    TZRValue& stepToPrev = APanel->StepToPrev();
    // The previous panel is used without a null check. ApplyLeftOveralls, the caller, has already
    // returned when there is none.
    TGlassPanel* prev = APanel->Prev();
    // Mirrors ApplyStepDown, but the step sits on the previous panel: first its bottom right
    // corner, then the step measure on its right edge, then a search to the right for the step
    // back down.
    if (OverallHeightOf(prev->BottomRightCorner()) > 0) {
        stepToPrev.Assign(prev->BottomRightCorner()->OverallHeight());
    } else if (TTightMeasure* stepUp = GetMeasure(prev->RightEdge(), TTightMeasureKind::tmkRightStepUp)) {
        stepToPrev.Assign(stepUp->Length());
    } else {
        // The step is found from this panel to the right; a walk that reaches the end of the
        // row has no step.
        stepToPrev.Clear();
        const int bound = FPanels->Count();
        TGlassPanel* panel = APanel;
        // The search begins at this panel itself, so its own floor outage counts too. From 76, an
        // outage of 0.25 and then a step of 6 on the next panel give 76.25 - 6 = 70.25.
        for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
            if (TTightMeasure* stepDown = GetMeasure(panel->LeftEdge(), TTightMeasureKind::tmkLeftStepDown)) {
                stepToPrev.Assign(stepDown->Length());
                break;
            }
            if (OverallHeightOf(panel->BottomLeftCorner()) > 0) {
                stepToPrev.Assign(panel->BottomLeftCorner()->OverallHeight());
                break;
            }
            if (const TEdge* bottom = panel->BottomEdge()) {
                APanel->LeftOverall().Add(bottom->TightOutage().RelativeAmount());
            }
        }
    }
    // The floor rises at a step up, so the panel loses the step from its height.
    APanel->LeftOverall().Subtract(stepToPrev);
}

void TShower::ApplyRightOveralls(TGlassPanel* APanel) {
    // The counterpart of ApplyLeftOveralls for a walk from the right. The last panel starts from
    // the right wall, and the others take the left overall of the next panel, which the walk has
    // already finished.
    TEdge* right = APanel->RightEdge();
    TTightMeasure* measure = GetMeasure(right);

    if (APanel->IsLast()) {
        if (APanel->HasTransom()) {
            ApplyTransomSplitRight(APanel, LengthOf(measure));
            if (measure != nullptr) {
                SplitTransomOutage(APanel, measure);
            }
        } else {
            TZRValue& overall = APanel->RightOverall();
            overall.Assign(OverallHeightValue(APanel->TopRightCorner()));
            // A missing measure counts as 0 here, which leaves only the corner heights in the
            // overall.
            overall.Add(LengthOf(measure));
            overall.Add(OverallHeightValue(APanel->BottomRightCorner()));
            AssignMeasureTo(right, measure);
        }
        return;
    }

    TGlassPanel* next = APanel->Next();
    if (next == nullptr) {
        return;
    }
    TZRValue& overall = APanel->RightOverall();
    overall.Assign(next->LeftOverall());
    const TTransom* nextTransom = DoorTransomOf(next);
    // As on the left, a neighbouring door's overall leaves out its transom, which is added unless
    // this panel stands under that same transom.
    if (nextTransom != nullptr && nextTransom != DoorTransomOf(APanel)) {
        if (const TGlassPanel* nextTransomPanel = TransomPanelOf(next)) {
            overall.Add(nextTransomPanel->LeftOverall());
        }
    }
    // Steps are described from the next panel's side but walked the other way, so the signs turn
    // round: where the next panel steps down from this one, this one is shorter and the step is
    // subtracted. With 76 on the next panel and a step of 6, this side is 70.
    if (next->StepsDownFromPrev()) {
        TZRValue& step = next->StepToPrev();
        if (OverallHeightOf(next->BottomLeftCorner()) > 0) {
            step.Assign(next->BottomLeftCorner()->OverallHeight());
        } else {
            step.Assign(LengthOf(GetMeasure(next->LeftEdge(), TTightMeasureKind::tmkLeftStepDown)));
        }
        overall.Subtract(step);
    } else if (next->StepsUpFromPrev()) {
        // This step is measured on the right edge of this panel, the lower one, so its lean
        // belongs here and its length is added to the height. The step itself is stored on the
        // next panel, as StepToPrev.
        TTightMeasure* stepUp = GetMeasure(right, TTightMeasureKind::tmkRightStepUp);
        if (stepUp != nullptr) {
            right->TightOutage().Assign(stepUp->Outage());
        }
        TZRValue& step = next->StepToPrev();
        if (OverallHeightOf(APanel->BottomRightCorner()) > 0) {
            step.Assign(APanel->BottomRightCorner()->OverallHeight());
        } else {
            step.Assign(LengthOf(stepUp));
        }
        overall.Add(step);
    }
    if (APanel->HasTransom()) {
        // Comes after the step, so that the door and its transom share the corrected height.
        ApplyTransomSplitRight(APanel, APanel->RightOverall());
    }
}

// ---------------------------------------------------------------------------------------------
// Doors under transoms

void TShower::ApplyTransomSplitLeft(TGlassPanel* APanel, const TZRValue& AHeight) {
    TGlassPanel* transomPanel = TransomPanelOf(APanel);
    if (transomPanel == nullptr) {
        return;
    }
    // A copy is needed: ApplyLeftOveralls passes the panel's own LeftOverall as AHeight, and the
    // assignments below write to that same value.
    const TZRValue height(AHeight);
    const TZRValue door = LengthOf(GetMeasure(APanel->LeftEdge(), TTightMeasureKind::tmkDoor));
    const TZRValue transom = LengthOf(GetMeasure(transomPanel->LeftEdge(), TTightMeasureKind::tmkTransom));
    // Either part may be measured; the other follows from the whole.
    const TZRValue& measured = door.Equal(0) ? transom : door;
    // Both references use the same test as the measured value above. All three have to change
    // together, or a part would receive the other one's height.
    TZRValue& measuredOverall = door.Equal(0) ? transomPanel->LeftOverall() : APanel->LeftOverall();
    TZRValue& restOverall = door.Equal(0) ? APanel->LeftOverall() : transomPanel->LeftOverall();
    measuredOverall.Assign(measured);
    restOverall.Assign(height);
    restOverall.Subtract(measured);
}

void TShower::ApplyTransomSplitRight(TGlassPanel* APanel, const TZRValue& AHeight) {
    TGlassPanel* transomPanel = TransomPanelOf(APanel);
    if (transomPanel == nullptr) {
        return;
    }
    const TTransom* transom = APanel->Transom();
    // Under a double transom the door height is measured on the left door, so it is read there
    // even when APanel is the right door.
    const TGlassPanel* leftDoor = transom->LeftDoor() != nullptr ? transom->LeftDoor() : APanel;
    // Copied for the same reason as in ApplyTransomSplitLeft: AHeight may be this panel's
    // RightOverall, which is overwritten below.
    const TZRValue height(AHeight);
    const TZRValue door = LengthOf(GetMeasure(leftDoor->LeftEdge(), TTightMeasureKind::tmkDoor));
    const TZRValue measure = LengthOf(GetMeasure(transomPanel->LeftEdge()));
    const double floor =
        APanel->BottomEdge() != nullptr ? APanel->BottomEdge()->TightOutage().RelativeAmount() : 0.0;
    const double head =
        transomPanel->TopEdge() != nullptr ? transomPanel->TopEdge()->TightOutage().RelativeAmount() : 0.0;
    TZRValue& doorOverall = APanel->RightOverall();
    TZRValue& transomOverall = transomPanel->RightOverall();
    // The measures are taken at the left side, so the floor's outage is taken off the door and the
    // head's is added to the transom to reach the right side. Height 90, door 72, floor 0.25 and
    // head 0.5 give a door of 71.75 and a transom of 90 - 72 + 0.5 = 18.5.
    if (door.Equal(0)) {
        doorOverall.Assign(height);
        doorOverall.Subtract(measure);
        doorOverall.Subtract(floor);
        transomOverall.Assign(measure);
        transomOverall.Add(head);
    } else {
        doorOverall.Assign(door);
        doorOverall.Subtract(floor);
        transomOverall.Assign(height);
        transomOverall.Subtract(door);
        transomOverall.Add(head);
    }
}

void TShower::SplitTransomOutage(TGlassPanel* APanel, TTightMeasure* AMeasure) {
    TGlassPanel* transomPanel = TransomPanelOf(APanel);
    if (transomPanel == nullptr || AMeasure == nullptr) {
        return;
    }
    // The measure's kind picks the side: tmkLeft means the left edges, and any other kind the
    // right ones.
    const bool leftSide = AMeasure->Kind() == TTightMeasureKind::tmkLeft;
    TEdge* doorEdge = leftSide ? APanel->LeftEdge() : APanel->RightEdge();
    TEdge* transomEdge = leftSide ? transomPanel->LeftEdge() : transomPanel->RightEdge();
    if (doorEdge == nullptr || transomEdge == nullptr) {
        return;
    }
    // Here a is the door's overall height and b the transom's, as the split just before this call
    // has set them.
    const double a = (leftSide ? APanel->LeftOverall() : APanel->RightOverall()).Value();
    const double b = (leftSide ? transomPanel->LeftOverall() : transomPanel->RightOverall()).Value();
    const double wall = AMeasure->Length().Value();
    TOutage& doorOutage = doorEdge->TightOutage();
    TOutage& transomOutage = transomEdge->TightOutage();
    // Both outages are cleared before the early returns, so a wall without height, or with an
    // outage that is neither a straight lean nor a usable elbow, leaves no old lean behind.
    doorOutage.Clear();
    transomOutage.Clear();
    if (wall == 0) {
        return;
    }

    const TOutage& outage = AMeasure->Outage();
    const TOutageType type = outage.OutageType();
    if (type == TOutageType::otVertLeft || type == TOutageType::otVertRight) {
        // A straight lean is shared by height: 0.5 over a wall of 90 gives 0.4 to a door of 72 and
        // 0.1 to a transom of 18.
        SetScaledOutage(transomOutage, type, outage.Amount(), b / wall);
        SetScaledOutage(doorOutage, type, outage.Amount(), a / wall);
        for (TOutage* share : {&doorOutage, &transomOutage}) {
            // A part without a positive share is marked as not leaning at all, instead of keeping
            // a direction with no amount.
            if (!share->Amount().GreaterThan(0)) {
                share->SetOutageType(TOutageType::otNone);
            }
        }
        return;
    }
    if (!outage.IsElbow()) {
        return;
    }

    const TElbow& elbow = outage.Elbow();
    const double elbowHeight = elbow.Height().Value();
    // Both differences are divisors below. An elbow at the very bottom or top of the wall leaves
    // one of its parts without height, so nothing is split.
    if (elbowHeight == 0 || wall - elbowHeight == 0) {
        return;
    }
    if (a > elbowHeight) {
        // The elbow lies in the door's height: the transom's edge leans as the wall above it.
        doorOutage.SetOutageType(type);
        doorOutage.Elbow().Height().Assign(elbow.Height());
        doorOutage.Elbow().LowOutage().Assign(elbow.LowOutage());
        doorOutage.Elbow().HighOutage().Assign(elbow.HighOutage());
        // The door takes the lean below the elbow whole and a share of the lean above it. With a
        // wall of 90, the elbow at 40, a door of 72 and 0.5 above the elbow, the door's share is
        // 32 / 50 of it, or 0.32, and the transom keeps the remaining 0.18.
        doorOutage.Elbow().HighOutage().Multiply((a - elbowHeight) / (wall - elbowHeight));
        transomOutage.SetOutageType(UpperLean(type));
        transomOutage.Amount().Assign(elbow.HighOutage());
        transomOutage.Amount().Subtract(doorOutage.Elbow().HighOutage());
    } else if (a < elbowHeight) {
        // The elbow lies in the transom: the door's edge leans as the wall below it.
        transomOutage.SetOutageType(type);
        transomOutage.Elbow().Height().Assign(elbow.Height());
        transomOutage.Elbow().HighOutage().Assign(elbow.HighOutage());
        // The door covers only a part of the stretch below the elbow. With the elbow at 80, a door
        // of 72 and 0.5 of low lean, the door gets 72 / 80 of it, or 0.45. The transom's low lean
        // is the remaining 0.05, so the door's amount must be set before it is subtracted.
        SetScaledOutage(doorOutage, LowerLean(type), elbow.LowOutage(), a / elbowHeight);
        transomOutage.Elbow().LowOutage().Assign(elbow.LowOutage());
        transomOutage.Elbow().LowOutage().Subtract(doorOutage.Amount());
    } else {
        // The elbow lies just where door and transom meet, so each takes one straight part whole
        // and nothing needs scaling.
        doorOutage.SetOutageType(LowerLean(type));
        doorOutage.Amount().Assign(elbow.LowOutage());
        transomOutage.SetOutageType(UpperLean(type));
        transomOutage.Amount().Assign(elbow.HighOutage());
    }
}

void TShower::ApplyRightWallMeasure(TGlassPanel* APanel) {
    TEdge* right = APanel->RightEdge();
    TTightMeasure* measure = GetMeasure(right);
    if (right == nullptr || measure == nullptr) {
        return;
    }
    const TZRValue wall(measure->Length());

    TGlassPanel* transomPanel = APanel->HasTransom() ? TransomPanelOf(APanel) : nullptr;
    if (transomPanel == nullptr) {
        // The right wall's own measure overrides the height carried along from the left.
        TZRValue carried(right->TightLength());
        carried.Subtract(right->TightLength().Adjustments().Total());
        if (wall.NotEqual(carried)) {
            // Only the difference is applied, which keeps the corner heights already in the
            // overall. A wall of 76 against a carried 75.5 raises it by 0.5.
            APanel->RightOverall().Add(wall);
            APanel->RightOverall().Subtract(carried);
        }
        right->AssignMeasure(*measure);
        return;
    }

    TEdge* transomRight = transomPanel->RightEdge();
    TEdge* doorTop = APanel->TopEdge();
    TEdge* transomTop = transomPanel->TopEdge();
    TEdge* transomBottom = transomPanel->BottomEdge();
    // All four edges are needed further down. Stopping here, before the first change, keeps the
    // door and its transom from being only partly updated.
    if (transomRight == nullptr || doorTop == nullptr || transomTop == nullptr || transomBottom == nullptr) {
        return;
    }
    TZRValue whole(right->TightLength());
    whole.Add(transomRight->TightLength());
    const double c = whole.Value();
    const TOutage& outage = measure->Outage();
    if (wall.NotEqual(whole)) {
        // The door keeps its height and the transom takes up the difference. That cannot work when
        // the door alone is taller than the wall, so in that case nothing is changed.
        if (right->TightLength().GreaterThan(wall)) {
            return;
        }
        transomPanel->RightOverall().Add(wall);
        transomPanel->RightOverall().Subtract(whole);
        // The transom's edge becomes what the wall leaves over the door: a wall of 90 with a door
        // of 72 gives 18, whatever length was carried along before.
        transomRight->TightLength().Assign(wall);
        transomRight->TightLength().Subtract(right->TightLength());
        if (c != 0) {
            doorTop->TightLength().Add(right->TightLength().Value() * outage.RelativeAmount() / c);
        }
        transomTop->TightLength().Add(outage.RelativeAmount());
    }
    // The sum of the two lengths is the divisor, so without any height the edges keep their
    // present outages.
    if (c != 0) {
        SetScaledOutage(right->TightOutage(), outage.OutageType(), outage.Amount(),
                        right->TightLength().Value() / c);
    }
    const double doorLean = right->TightOutage().RelativeAmount();
    doorTop->TightLength().Add(doorLean);
    // The transom's bottom runs along the door's top, so the signed lean that moves the door's top
    // corner moves the transom's bottom corner by the same amount. The outage must be set on the
    // door's edge before this.
    transomPanel->BottomOverall().Add(doorLean);
    transomBottom->TightLength().Assign(transomPanel->BottomOverall());
    if (c != 0) {
        SetScaledOutage(transomRight->TightOutage(), outage.OutageType(), outage.Amount(),
                        transomRight->TightLength().Value() / c);
    }
}

} // namespace vardell
