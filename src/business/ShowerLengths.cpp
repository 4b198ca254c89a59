// The panels' glass lengths from their tight lengths: every edge gives up its tight gap, a door
// under a transom passes its top and bottom clearances to the transom panel (or takes the
// transom's) by which of the two was measured, and what a door's edges gave up is taken up by
// the fixed panel that shares its measured run.

#include "business/Adjustment.h"
#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "models/ShowerDefaultsIntf.h"

#include <memory>
#include <string>

namespace vardell {

namespace {

// The comparison is exact: a junction of 179.9 already breaks a run, and so does a missing one.
bool IsStraight(const TJunction* AJunction) {
    return AJunction != nullptr && AJunction->Angle() == 180;
}

// No nib and no step at the panel's bottom corner ACorner.
bool IsClearAt(const TGlassPanel* APanel, const TCorner* ACorner) {
    // True when the nib and step counts add up to 0, which for counts that are not negative means
    // that both are 0. A missing corner counts as no steps.
    return APanel->NibCount() == -(ACorner != nullptr ? ACorner->StepCount() : 0);
}

// The measure's length in the current measuring system, 0 without a measure.
double LengthOf(TTightMeasure* AMeasure) {
    // The 0 doubles as the sign for "not measured", which DistributeDoorClearancesToTransom relies
    // on.
    return AMeasure != nullptr ? AMeasure->Length().Value() : 0.0;
}

// Whether a transom distribution option (1 always, 2 only over a head gap) applies.
bool Distributes(std::uint8_t AOption, const TTransom& ATransom) {
    // Any other option, including the 0 used when there are no clearance defaults, passes nothing
    // on.
    return AOption == 1 || (AOption == 2 && ATransom.IsGap());
}

// A redistributable entry for AEdge's length: the source panel's name with its index, ": " and
// the copied entry's reason.
std::unique_ptr<TEdgeAdjustment> CopiedEntry(const TGlassPanel* ASource, const TEdgeAdjustment& AEntry,
                                             bool ANegate) {
    auto entry = std::make_unique<TEdgeAdjustment>();
    entry->SetReasonCode(ASource->AsString(true) + ": " + AEntry.ReasonCode());
    entry->OwnAmount().Assign(AEntry.Amount());
    if (ANegate) {
        entry->OwnAmount().Multiply(-1);
    }
    return entry;
}

// Appends to ALength a copy of every entry of AList, named after ASource. The list may be
// ALength's own, which then grows: only the entries that were there when it began are copied.
void AppendCopies(TEdgeLength& ALength, const TGlassPanel* ASource, const TEdgeAdjustmentList& AList,
                  bool ANegate) {
    // The count is taken before the loop, as a growing list would otherwise keep feeding it its
    // own copies. Each copy is complete before AdjustBy runs, so no reference into the list is
    // held while it grows. The copies are redistributable themselves, which is why the order of
    // the calls matters throughout: a later call on the same list passes them on again.
    const int count = AList.Count();
    for (int i = 0; i < count; ++i) {
        ALength.AdjustBy(CopiedEntry(ASource, *AList[i], ANegate), true);
    }
}

} // namespace

// First gives every panel its own lengths, then moves entries between edges: from doors to
// transoms or back, and along straight runs to the fixed panels. Both moves copy entries out of
// the edges' length lists, so they can only follow the calculation.
void TShower::CalculateLengths() {
    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    // The panel count limits the walk, so a chain of neighbours that loops back cannot keep it
    // going for ever.
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        panel->CalculateLengths();
        // A transom over two doors is calculated with its left door only, so that it is not done
        // twice. The comparison with the panel itself avoids the same repetition.
        if (panel->IsTransomLeftDoor()) {
            if (TGlassPanel* transomPanel = panel->Transom()->Panel();
                transomPanel != nullptr && transomPanel != panel) {
                transomPanel->CalculateLengths();
            }
        }
    }
    DistributeDoorClearancesToTransom();
    RedistributeDoorAdjustments(false);
}

void TShower::CopyRedistributions(TGlassPanel* APanel, TEdgeAdjustmentList& AList, TEdge* AEdge) {
    if (APanel == nullptr || AEdge == nullptr) {
        return;
    }
    // On an edge of the source panel itself the copies are negated and give the amount back; on
    // another panel they keep their sign. A door entry of -5 thus becomes +5 on the door's top
    // edge and -5 on the transom.
    AppendCopies(AEdge->Length(), APanel, AList, AEdge->Parent() == APanel);
}

// Decides for each door under a transom which of the two heights is the fixed one and lets the
// other absorb the clearances. If both were measured, nothing moves; if neither was, the transom
// absorbs them as if the door had been measured.
void TShower::DistributeDoorClearancesToTransom() {
    const auto clearances = FShowerDefaults != nullptr ? FShowerDefaults->GetClearances() : nullptr;
    const std::uint8_t topOption = clearances != nullptr ? clearances->GetDoorTopToTransom() : 0;
    const std::uint8_t bottomOption = clearances != nullptr ? clearances->GetDoorBottomToTransom() : 0;

    const int bound = FPanels->Count();
    TGlassPanel* door = ExtremeLeftPanel();
    for (int step = 0; door != nullptr && step < bound; ++step, door = door->Next()) {
        if (!door->IsDoor() || !door->HasTransom()) {
            continue;
        }
        const TTransom& transom = *door->Transom();
        TGlassPanel* transomPanel = transom.Panel();
        // The height of a pair is read from its left door, so both doors come to the same
        // decision.
        const TGlassPanel* leftDoor = transom.LeftDoor() != nullptr ? transom.LeftDoor() : door;
        TEdge* doorTop = door->TopEdge();
        TEdge* doorBottom = door->BottomEdge();
        if (transomPanel == nullptr || transomPanel == door || doorTop == nullptr || doorBottom == nullptr ||
            transomPanel->TopEdge() == nullptr || transomPanel->BottomEdge() == nullptr) {
            continue;
        }
        TEdge* transomBottom = transomPanel->BottomEdge();
        // The transom's bottom edge is shared by a pair, so only the right door, or a single door,
        // may change it. Otherwise it would be corrected once for each door.
        const bool rightHand = transom.RightDoor() == door || !transom.IsDouble();
        const double transomHeight = LengthOf(GetMeasure(transomPanel->LeftEdge()));
        const double doorHeight = LengthOf(GetMeasure(leftDoor->LeftEdge(), TTightMeasureKind::tmkDoor));
        if (transomHeight != 0 && doorHeight != 0) {
            continue; // both heights were measured
        }
        if (transomHeight == 0) {
            // The transom takes what is left above the door.
            if (Distributes(topOption, transom)) {
                // The transom must get its copies before the door's top edge does. From a top
                // entry of -5 the transom takes -5 and the door then gets +5 back; the other way
                // round, the transom would receive -5 and +5 and not change at all.
                TEdgeAdjustmentList& list = doorTop->Length().Redistributions();
                if (rightHand) {
                    CopyRedistributions(door, list, transomBottom);
                }
                CopyRedistributions(door, list, doorTop);
            }
            if (Distributes(bottomOption, transom)) {
                // Comes after the top edge, because these copies also land on the door's top edge.
                // With a bottom entry of -10, the door gets +10 at the top and keeps its height
                // while the transom gives up 10. Done earlier, that +10 would have been passed on
                // to the transom as well.
                TEdgeAdjustmentList& list = doorBottom->Length().Redistributions();
                if (rightHand) {
                    CopyRedistributions(door, list, transomBottom);
                }
                CopyRedistributions(door, list, doorTop);
            }
            continue;
        }
        // The door takes what is left below the transom.
        for (TEdge* source : {transomBottom, transomPanel->TopEdge()}) {
            TEdgeAdjustmentList& list = source->Length().Redistributions();
            CopyRedistributions(transomPanel, list, doorTop);
            // Waiting for the right door also keeps the list unchanged while a left door that
            // comes earlier in the walk copies it.
            if (rightHand) {
                CopyRedistributions(transomPanel, list, transomBottom);
            }
        }
    }
}

// Finds the edge of the fixed panel that can take up a door's adjustments. Direct neighbours on
// either side come before panels beyond a second door, and APreferLeft only settles which side is
// tried first within each group. With a single candidate, both preferences give the same edge;
// with none the result is null.
TEdge* TShower::DoorAdjustingEdge(TGlassPanel* APanel, bool APreferLeft) const {
    if (APanel == nullptr) {
        return nullptr;
    }
    TGlassPanel* prev = APanel->Prev();
    TGlassPanel* next = APanel->Next();

    // A fixed neighbour joined straight, clear on the facing side.
    const auto prevFixed = [&]() -> TEdge* {
        if (prev != nullptr && !prev->IsDoor() && IsStraight(APanel->LeftJunction()) &&
            IsClearAt(prev, prev->BottomRightCorner())) {
            return prev->RightEdge();
        }
        return nullptr;
    };
    const auto nextFixed = [&]() -> TEdge* {
        if (next != nullptr && !next->IsDoor() && IsStraight(APanel->RightJunction()) &&
            IsClearAt(next, next->BottomLeftCorner())) {
            return next->LeftEdge();
        }
        return nullptr;
    };
    // The fixed panel past a door neighbour, all joined straight. AStopWhenBlocked answers nil at
    // once (the last test of a preference) when the run past the door is broken.
    const auto pastPrevDoor = [&](bool AStopWhenBlocked, bool& AStopped) -> TEdge* {
        if (prev == nullptr || !prev->IsDoor()) {
            return nullptr;
        }
        TGlassPanel* beyond = prev->Prev();
        // Both junctions of the neighbouring door have to be straight and a fixed panel must
        // follow it. The search goes past one door only, so a third door in a row ends it.
        const bool open = IsStraight(APanel->LeftJunction()) && beyond != nullptr && !beyond->IsDoor() &&
                          IsStraight(prev->LeftJunction());
        if (!open) {
            AStopped = AStopWhenBlocked;
            return nullptr;
        }
        // The corner tested is the one that faces the run: the bottom right of a panel lying to
        // the left.
        return IsClearAt(beyond, beyond->BottomRightCorner()) ? beyond->RightEdge() : nullptr;
    };
    const auto pastNextDoor = [&](bool AStopWhenBlocked, bool& AStopped) -> TEdge* {
        if (next == nullptr || !next->IsDoor()) {
            return nullptr;
        }
        TGlassPanel* beyond = next->Next();
        const bool open = IsStraight(APanel->RightJunction()) && beyond != nullptr && !beyond->IsDoor() &&
                          IsStraight(next->RightJunction());
        if (!open) {
            AStopped = AStopWhenBlocked;
            return nullptr;
        }
        return IsClearAt(beyond, beyond->BottomLeftCorner()) ? beyond->LeftEdge() : nullptr;
    };

    bool stopped = false;
    if (APreferLeft) {
        if (TEdge* edge = prevFixed()) {
            return edge;
        }
        if (TEdge* edge = nextFixed()) {
            return edge;
        }
        if (TEdge* edge = pastPrevDoor(false, stopped)) {
            return edge;
        }
        return pastNextDoor(true, stopped);
    }
    if (TEdge* edge = nextFixed()) {
        return edge;
    }
    if (TEdge* edge = prevFixed()) {
        return edge;
    }
    if (TEdge* edge = pastNextDoor(false, stopped)) {
        return edge;
    }
    return pastPrevDoor(true, stopped);
}

// Treats a door, or two doors joined straight, as one unit and asks for a fixed panel at each end.
// ATight selects tight lengths or glass lengths for both reading and writing; CalculateLengths
// uses the glass lengths.
void TShower::RedistributeDoorAdjustments(bool ATight) {
    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        if (!panel->IsDoor()) {
            continue;
        }
        TGlassPanel* next = panel->Next();
        const bool doubleDoor = next != nullptr && next->IsDoor() && IsStraight(panel->RightJunction());
        TGlassPanel* pairEnd = doubleDoor ? next : panel;
        TEdge* leftFixed = DoorAdjustingEdge(panel, true);
        TEdge* rightFixed = DoorAdjustingEdge(pairEnd, false);
        if (leftFixed != nullptr) {
            if (leftFixed == rightFixed) {
                // One fixed panel has to take up everything, so the run reaches to the far end of
                // the unit: the last right edge if the fixed panel lies to the left, the first
                // left edge if it lies to the right.
                TEdge* doorEdge =
                    leftFixed->Parent()->Index() < panel->Index() ? pairEnd->RightEdge() : panel->LeftEdge();
                RedistributeAcrossRun(ATight, leftFixed, doorEdge);
            } else {
                RedistributeAcrossRun(ATight, leftFixed, panel->LeftEdge());
                TEdge* doorEdge = panel->RightEdge();
                if (next != nullptr && doubleDoor) {
                    // Each fixed panel of a pair takes both edges of the door next to it. This
                    // walk starts again at the left edge handled just before, whose list now holds
                    // each entry with its opposite, such as -5 and +5, so the repeat adds nothing
                    // to the sum.
                    RedistributeAcrossRun(ATight, leftFixed, panel->RightEdge());
                    RedistributeAcrossRun(ATight, rightFixed, next->RightEdge());
                    doorEdge = next->LeftEdge();
                }
                RedistributeAcrossRun(ATight, rightFixed, doorEdge);
            }
        }
        // The second door is stepped over, as handling it again would pass its entries on twice.
        // The step count moves along to stay level with the panels visited.
        if (doubleDoor) {
            // The pair was handled together.
            panel = next;
            ++step;
        }
    }
}

// Moves source outward from the edge facing the fixed panel up to and including ADoorEdge. For
// each source, target walks back to the fixed edge and leaves copies on every edge between.
// Sliders are left out completely.
void TShower::RedistributeAcrossRun(bool ATight, TEdge* AFixedEdge, TEdge* ADoorEdge) {
    if (IsSlider() || AFixedEdge == nullptr || ADoorEdge == nullptr || AFixedEdge->Parent() == nullptr ||
        ADoorEdge->Parent() == nullptr) {
        return;
    }
    const TGlassPanel* fixedPanel = AFixedEdge->Parent();
    const bool rightward = ADoorEdge->Parent()->Index() < fixedPanel->Index();
    const TGlassPanel* facing = rightward ? fixedPanel->Prev() : fixedPanel->Next();
    TEdge* source = facing == nullptr ? nullptr : rightward ? facing->RightEdge() : facing->LeftEdge();

    // Each walk crosses at most both side edges of every panel.
    const int bound = 2 * FPanels->Count() + 2;
    // Starting next to the fixed panel matters: sources farther out leave copies on the nearer
    // edges, and these would be passed on again if the nearer edges were read later.
    for (int steps = 0; source != nullptr && steps < bound; ++steps) {
        TEdgeAdjustmentList& list =
            ATight ? source->TightLength().Redistributions() : source->Length().Redistributions();
        const TGlassPanel* sourcePanel = source->Parent();
        TEdge* target = source;
        for (int walked = 0; walked < bound; ++walked) {
            StepEdge(target, AFixedEdge, rightward);
            if (target == nullptr) {
                break;
            }
            CopyRedistributionsToEdge(ATight, rightward, source, target, list);
            // The panel over the door has to follow it. Its edge on the fixed panel's side gets
            // the entries with the sign turned, just as the door's own edge on that side does.
            if (target == AFixedEdge && sourcePanel->HasTransom()) {
                if (const TGlassPanel* transomPanel = sourcePanel->Transom()->Panel();
                    transomPanel != nullptr && transomPanel != sourcePanel) {
                    CopyRedistributionsToEdge(
                        ATight, rightward, source,
                        rightward ? transomPanel->RightEdge() : transomPanel->LeftEdge(), list);
                }
            }
        }
        const bool facesTheRun =
            rightward ? source->EdgeType() == TEdgeType::etRight : source->EdgeType() == TEdgeType::etLeft;
        // Done after the walk, or the fixed panel would receive the cancelling copies too. For a
        // door right of the fixed panel, -5 on its left edge gives the fixed panel -5 and the door
        // +5 back. The far edge needs no copy on itself, because its walk already left +5 on the
        // near edge.
        if (facesTheRun) {
            CopyRedistributionsToEdge(ATight, rightward, source, source, list);
        }
        StepEdge(source, ADoorEdge, !rightward);
    }
}

void TShower::CopyRedistributionsToEdge(bool ATight, bool ARightward, TEdge* ASource, TEdge* ATarget,
                                        TEdgeAdjustmentList& AList) {
    if (ASource == nullptr || ATarget == nullptr || ASource->Parent() == nullptr) {
        return;
    }
    // The sign is kept on edges that face away from the fixed panel's far side, such as the fixed
    // edge itself, and turned on the opposite ones. With the fixed panel to the right, -5 from a
    // far left edge becomes +5 on that door's right edge, -5 and +5 on a second door, and -5 on
    // the fixed panel, so both doors keep their width.
    const bool keepSign = (ATarget->EdgeType() == TEdgeType::etLeft && ARightward) ||
                          (ATarget->EdgeType() == TEdgeType::etRight && !ARightward);
    AppendCopies(ATight ? ATarget->TightLength() : ATarget->Length(), ASource->Parent(), AList, !keepSign);
}

// Walks the side edges in the order left, right, next panel's left, next panel's right, or
// backwards. The target is tested before moving, so the caller still handles the target edge and
// gets null on the following call. An edge that is neither left nor right also ends the walk.
void TShower::StepEdge(TEdge*& AEdge, const TEdge* ATarget, bool ARight) {
    if (AEdge == nullptr) {
        return;
    }
    if (AEdge == ATarget) {
        AEdge = nullptr;
        return;
    }
    const TGlassPanel* panel = AEdge->Parent();
    const bool left = AEdge->EdgeType() == TEdgeType::etLeft;
    const bool right = AEdge->EdgeType() == TEdgeType::etRight;
    if (panel == nullptr || (!left && !right)) {
        AEdge = nullptr;
        return;
    }
    if (ARight) {
        // Going right from a left edge stays on the same panel; only from a right edge does it
        // cross to the next one. The other direction mirrors this.
        const TGlassPanel* next = left ? panel : panel->Next();
        AEdge = next == nullptr ? nullptr : left ? next->RightEdge() : next->LeftEdge();
    } else {
        const TGlassPanel* prev = right ? panel : panel->Prev();
        AEdge = prev == nullptr ? nullptr : right ? prev->LeftEdge() : prev->RightEdge();
    }
}

} // namespace vardell
