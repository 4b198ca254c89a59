/*
 * Carries out the designer's edits on a shower: chains of base measures, top corner shapes,
 * notches, nibs, transoms and door changes. The commands change panels, corners and tight measures
 * directly inside a TShowerUpdate, and most then set flags with which the next calculation
 * regenerates measures and hardware. The two chain functions for nibs and the one for notches open
 * no update of their own; the nib and notch commands call them within theirs. Members of a
 * composite measure stand in panel order from left to right, and joins keep that order. Where a
 * top shape, a notch or a transom panel goes, its hardware and measures are taken off first.
 */
#include "forms/designer/ShowerCommands.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/ZRValue.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace vardell {

namespace {

bool IsLeft(TPanelSide ASide) {
    return ASide == TPanelSide::psLeft;
}

// Inside an open update: the next calculation regenerates the tight measures and places the
// hardware automatically.
void Regenerate(TShower& AShower) {
    AShower.SetGenerateTightMeasuresOnCalculate(true);
    AShower.SetAutoHardware(true);
}

// A missing junction does not split, so a panel without one on that side can still be joined to
// its neighbour.
bool Splits(const TJunction* AJunction) {
    return AJunction != nullptr && AJunction->SplitDimensions();
}

// A missing corner counts as zero steps, which lets the level comparison in
// ShowerRejoinBaseMeasure add counts without testing for null.
int NotchCount(const TCorner* ACorner) {
    return ACorner != nullptr ? ACorner->StepCount() : 0;
}

bool IsNotch(const TCorner* ACorner) {
    return ACorner != nullptr && ACorner->CornerType() == TCornerType::Notch;
}

// May be null when the bottom edge carries no measure of kind tmkBase; the callers test for that.
TTightMeasure* BaseMeasure(const TShower& AShower, const TGlassPanel& APanel) {
    return AShower.GetMeasure(APanel.BottomEdge(), TTightMeasureKind::tmkBase);
}

// Chains existing measures under a new composite, in the order given, which must be left to right.
// The members stay in the shower's own measure list as well; the kind is tmkBase unless the caller
// asks for another, as ShowerRemoveTransom does for head measures.
TCompositeTightMeasure* NewBaseComposite(TShower& AShower, const std::vector<TTightMeasure*>& AMembers,
                                         TTightMeasureKind AKind = TTightMeasureKind::tmkBase) {
    auto* composite = static_cast<TCompositeTightMeasure*>(
        AShower.TightMeasures().Add(std::make_unique<TCompositeTightMeasure>(AKind)));
    for (TTightMeasure* member : AMembers) {
        composite->Measures().Add(member);
    }
    return composite;
}

// The measure leaves its composite; a composite left with fewer than two members goes.
void LeaveComposite(TShower& AShower, TTightMeasure* AMeasure) {
    TCompositeTightMeasure* composite = AMeasure != nullptr ? AMeasure->Parent() : nullptr;
    if (composite == nullptr) {
        return;
    }
    composite->Measures().Remove(AMeasure);
    if (composite->Measures().Count() < 2) {
        AShower.TightMeasures().Remove(composite);
    }
}

// Deletes the measure from the design, out of its composite first.
void DeleteMeasure(TShower& AShower, TTightMeasure* AMeasure) {
    if (AMeasure == nullptr) {
        return;
    }
    // The composite lets go of the measure before the design does, so that it never lists a
    // measure that has been removed.
    LeaveComposite(AShower, AMeasure);
    AShower.TightMeasures().Remove(AMeasure);
}

// Deletes every measure that stands on the edge.
void DeleteMeasuresOn(TShower& AShower, const TEdge* AEdge) {
    if (AEdge == nullptr) {
        return;
    }
    // Every turn deletes one measure, so the loop ends.
    while (TTightMeasure* measure = AShower.GetMeasure(AEdge)) {
        DeleteMeasure(AShower, measure);
    }
}

// The result is a plain pointer into the shower's measure list, which has taken over the object;
// callers must not delete it.
TTightMeasure* NewMeasure(TShower& AShower, TTightMeasureKind AKind, TEdge* AEdge) {
    auto* measure =
        static_cast<TTightMeasure*>(AShower.TightMeasures().Add(std::make_unique<TTightMeasure>(AKind)));
    measure->SetEdge(AEdge);
    return measure;
}

// Type and amount are reset together, because an amount without a direction or a direction without
// an amount would be half an outage.
void ResetOutage(TOutage& AOutage) {
    AOutage.SetOutageType(TOutageType::otNone);
    AOutage.Amount().Clear();
}

// Copies the stored type rather than a derived one, together with the amount, and leaves the
// source as it was.
void CopyOutage(const TOutage& ASource, TOutage& ATarget) {
    ATarget.SetOutageType(ASource.StoredOutageType());
    ATarget.Amount().Assign(ASource.Amount());
}

// The sign of an outage's relative amount: 1, -1 or 0.
double OutageSign(const TOutage& AOutage) {
    const double relative = AOutage.RelativeAmount();
    return relative > 0 ? 1 : relative < 0 ? -1 : 0;
}

// The top corner of that side.
TCorner* TopCorner(const TGlassPanel& APanel, TPanelSide ASide) {
    return IsLeft(ASide) ? APanel.TopLeftCorner() : APanel.TopRightCorner();
}

// Inside an open update: the rake or radius at the top corner goes with its edge's hardware
// and measures; the corner becomes square. Nothing for any other corner.
void RemoveTopCornerShape(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide) {
    TCorner* corner = TopCorner(APanel, ASide);
    if (corner == nullptr) {
        return;
    }
    TEdgeType edgeType{};
    switch (corner->CornerType()) {
    case TCornerType::Rake:
        edgeType = IsLeft(ASide) ? TEdgeType::etRakeLeft : TEdgeType::etRakeRight;
        break;
    case TCornerType::Radius:
        edgeType = IsLeft(ASide) ? TEdgeType::etRadiusLeft : TEdgeType::etRadiusRight;
        break;
    default:
        return;
    }
    // The edge is looked up while the corner still has its shape. If there is no such edge, only
    // the corner is reset.
    if (TEdge* edge = APanel.Edges().ItemByType(edgeType)) {
        edge->RemoveHardware();
        DeleteMeasuresOn(AShower, edge);
    }
    corner->SetCornerType(TCornerType::Normal);
    Regenerate(AShower);
}

// Shared by rake and radius. Asking for the shape the corner already has keeps its edge and
// measures and only requests a new calculation; changing from rake to radius first strips the
// rake.
void SetTopCorner(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide, TCornerType AType) {
    TCorner* corner = TopCorner(APanel, ASide);
    if (corner == nullptr) {
        return;
    }
    TShowerUpdate update(&AShower);
    // The shape held before goes with its measures, so that none keeps an edge that is freed.
    if (corner->CornerType() != AType) {
        RemoveTopCornerShape(AShower, APanel, ASide);
    }
    corner->SetCornerType(AType);
    Regenerate(AShower);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Base measure chains

void ShowerSplitBaseMeasure(TShower& AShower, TGlassPanel& APanel) {
    // Takes the panel's base measure out of its chain and leaves it single. The neighbours to its
    // left and right stay chained among themselves only where at least two remain on a side, since
    // a chain of one has no use. Without a base measure or a composite nothing happens.
    TTightMeasure* base = BaseMeasure(AShower, APanel);
    TCompositeTightMeasure* composite = base != nullptr ? base->Parent() : nullptr;
    if (composite == nullptr) {
        return;
    }
    TTightMeasureList& members = composite->Measures();
    const int count = members.Count();
    const int position = members.IndexOf(base);
    // In a pair, or in the middle of three, no side keeps two members, so the whole composite
    // goes. Its members remain as single measures.
    if (count == 2 || (count == 3 && position == 1)) {
        AShower.TightMeasures().Remove(composite);
    } else if (position == 0 || position == 1) {
        // A member left alone at the start leaves with it.
        if (position == 1) {
            members.Remove(members[0]);
        }
        // Removal goes through the pointer and not the position, which has shifted if the first
        // member has just left.
        members.Remove(base);
    } else if (position == count - 2 || position == count - 1) {
        if (position == count - 2) {
            members.Remove(members[count - 1]);
        }
        members.Remove(base);
    } else {
        // Here at least two members stand on each side. Of five with the base at position 2,
        // members 0 and 1 keep the old composite, while 3 and 4 are copied out first and get a new
        // one.
        const std::vector<TTightMeasure*> after(members.begin() + position + 1, members.end());
        // Counting down from the end keeps the positions still to be removed valid.
        for (int at = count - 1; at >= position; --at) {
            members.Remove(members[at]);
        }
        NewBaseComposite(AShower, after);
    }
}

// The counterpart of ShowerSplitBaseMeasure: puts a single base measure back into a chain with the
// neighbours whose bottom lies on the same level. It expects the measure to be outside any
// composite, as ChangeNib ensures by splitting first.
void ShowerRejoinBaseMeasure(TShower& AShower, TGlassPanel& APanel) {
    TTightMeasure* base = BaseMeasure(AShower, APanel);
    if (base == nullptr) {
        return;
    }
    const int nibs = APanel.NibCount();
    TTightMeasure* left = nullptr;
    TGlassPanel* prev = APanel.Prev();
    // Levels are compared as notch steps at the meeting corner plus nibs. A panel with one nib and
    // no notch counts 1, and so does a neighbour without a nib whose corner has one step, so they
    // join. An unequal count or a splitting junction leaves that side out.
    if (prev != nullptr && !Splits(APanel.LeftJunction()) &&
        NotchCount(APanel.BottomLeftCorner()) + nibs ==
            prev->NibCount() + NotchCount(prev->BottomRightCorner())) {
        // With a notch at the meeting corner, the part of the neighbour's bottom next to this
        // panel is the notch's horizontal edge, so that edge's measure is the one to join.
        left = IsNotch(prev->BottomRightCorner())
                   ? AShower.GetMeasure(prev->Edges().ItemByType(TEdgeType::etNotchRightHorz))
                   : BaseMeasure(AShower, *prev);
    }
    TTightMeasure* right = nullptr;
    TGlassPanel* next = APanel.Next();
    if (next != nullptr && !Splits(APanel.RightJunction()) &&
        NotchCount(APanel.BottomRightCorner()) + nibs ==
            next->NibCount() + NotchCount(next->BottomLeftCorner())) {
        right = IsNotch(next->BottomLeftCorner())
                    ? AShower.GetMeasure(next->Edges().ItemByType(TEdgeType::etNotchLeftHorz))
                    : BaseMeasure(AShower, *next);
    }
    TCompositeTightMeasure* leftRun = left != nullptr ? left->Parent() : nullptr;
    TCompositeTightMeasure* rightRun = right != nullptr ? right->Parent() : nullptr;

    if (leftRun != nullptr && rightRun != nullptr) {
        if (leftRun == rightRun) {
            // One run on both sides already: the measure takes its place in it.
            leftRun->Measures().Insert(leftRun->Measures().IndexOf(left) + 1, base);
            return;
        }
        // The base joins two separate runs: it goes to the end of the left one, followed by the
        // right one's members. They are copied to a vector first, so that the loop does not depend
        // on what Add does to the run they come from.
        leftRun->Measures().Add(base);
        const std::vector<TTightMeasure*> moved(rightRun->Measures().begin(), rightRun->Measures().end());
        for (TTightMeasure* member : moved) {
            leftRun->Measures().Add(member);
        }
        AShower.TightMeasures().Remove(rightRun);
    } else if (leftRun != nullptr) {
        leftRun->Measures().Add(base);
        if (right != nullptr) {
            leftRun->Measures().Add(right);
        }
    } else if (rightRun != nullptr) {
        // Both insertions are at the front, so the base goes in before the left measure: the
        // result reads left, base, then the old run.
        rightRun->Measures().Insert(0, base);
        if (left != nullptr) {
            rightRun->Measures().Insert(0, left);
        }
    } else if (left != nullptr || right != nullptr) {
        // No run on either side: a new chain is made of two or three single measures. With no
        // joinable neighbour at all, the base stays single.
        std::vector<TTightMeasure*> members;
        if (left != nullptr) {
            members.push_back(left);
        }
        members.push_back(base);
        if (right != nullptr) {
            members.push_back(right);
        }
        NewBaseComposite(AShower, members);
    }
}

// Joins the panel's base measure to the neighbour's once the notch between them no longer parts
// them. The notch's own measure leaves its chain first but is not deleted here; the caller does
// that. The corner of this panel may still be a notch at this point.
void ShowerJoinBaseMeasuresAcrossNotch(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide,
                                       TTightMeasure* ANotchMeasure) {
    LeaveComposite(AShower, ANotchMeasure);
    TTightMeasure* neighbour = nullptr;
    if (IsLeft(ASide)) {
        TGlassPanel* prev = APanel.Prev();
        // A neighbour with a nib or with a notch of its own at the meeting corner does not have
        // its base on this level, so it is not joined.
        if (prev != nullptr && !prev->HasNib() && !IsNotch(prev->BottomRightCorner())) {
            neighbour = BaseMeasure(AShower, *prev);
        }
    } else {
        TGlassPanel* next = APanel.Next();
        if (next != nullptr && !next->HasNib() && !IsNotch(next->BottomLeftCorner())) {
            neighbour = BaseMeasure(AShower, *next);
        }
    }
    TTightMeasure* base = BaseMeasure(AShower, APanel);
    if (neighbour == nullptr || base == nullptr) {
        return;
    }
    TCompositeTightMeasure* baseRun = base->Parent();
    TCompositeTightMeasure* neighbourRun = neighbour->Parent();
    if (baseRun != nullptr && neighbourRun != nullptr) {
        if (baseRun == neighbourRun) {
            return;
        }
        // Left and right are settled by the side of the notch, so that the right run is always
        // appended to the left one and the order of the panels is kept.
        TCompositeTightMeasure* leftRun = IsLeft(ASide) ? neighbourRun : baseRun;
        TCompositeTightMeasure* rightRun = IsLeft(ASide) ? baseRun : neighbourRun;
        const std::vector<TTightMeasure*> moved(rightRun->Measures().begin(), rightRun->Measures().end());
        for (TTightMeasure* member : moved) {
            leftRun->Measures().Add(member);
        }
        AShower.TightMeasures().Remove(rightRun);
    } else if (baseRun != nullptr) {
        // Only one of the two has a run, and the other enters at the end that faces it: at the
        // front when the neighbour lies to the left, otherwise at the back.
        if (IsLeft(ASide)) {
            baseRun->Measures().Insert(0, neighbour);
        } else {
            baseRun->Measures().Add(neighbour);
        }
    } else if (neighbourRun != nullptr) {
        if (IsLeft(ASide)) {
            neighbourRun->Measures().Add(base);
        } else {
            neighbourRun->Measures().Insert(0, base);
        }
    } else if (IsLeft(ASide)) {
        NewBaseComposite(AShower, {neighbour, base});
    } else {
        NewBaseComposite(AShower, {base, neighbour});
    }
}

// ---------------------------------------------------------------------------------------------
// Top corners

void ShowerAddRake(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide) {
    SetTopCorner(AShower, APanel, ASide, TCornerType::Rake);
}

void ShowerAddRadius(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide) {
    SetTopCorner(AShower, APanel, ASide, TCornerType::Radius);
}

// Tests the shape before opening an update, so a square or notched corner causes no change at all.
void ShowerRemoveTopCorner(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide) {
    const TCorner* corner = TopCorner(APanel, ASide);
    if (corner == nullptr ||
        (corner->CornerType() != TCornerType::Rake && corner->CornerType() != TCornerType::Radius)) {
        return;
    }
    TShowerUpdate update(&AShower);
    RemoveTopCornerShape(AShower, APanel, ASide);
}

// ---------------------------------------------------------------------------------------------
// Notches and nibs

void ShowerAddNotch(TShower& AShower, TGlassPanel& APanel, TPanelSide ASide) {
    // Cuts a notch into the bottom corner on that side. The length measured for the step passes to
    // the notch's vertical edge, and a fixed neighbour without nib or notch gets a nib to match.
    const bool left = IsLeft(ASide);
    TCorner* corner = left ? APanel.BottomLeftCorner() : APanel.BottomRightCorner();
    if (corner == nullptr) {
        return;
    }
    TShowerUpdate update(&AShower);
    corner->SetCornerType(TCornerType::Notch);
    TGlassPanel* neighbour = left ? APanel.Prev() : APanel.Next();
    // Only a fixed neighbour can take the nib; any other is dropped here and left unchanged.
    if (neighbour != nullptr && !neighbour->IsFixed()) {
        neighbour = nullptr;
    }
    TZRValue stepLength(TUnitType::utLinear);
    TEdge* sideEdge = left ? APanel.LeftEdge() : APanel.RightEdge();
    if (TTightMeasure* step = AShower.GetMeasure(sideEdge, left ? TTightMeasureKind::tmkLeftStepDown
                                                                : TTightMeasureKind::tmkRightStepUp)) {
        // The length is saved before its measure is deleted. Without a step measure the value
        // stays as constructed and is passed on like that.
        stepLength.Assign(step->Length());
        DeleteMeasure(AShower, step);
    }
    APanel.RecalculateJunctions(left, !left);
    Regenerate(AShower);
    // The notch's height is measured where the step was.
    if (TTightMeasure* height = AShower.EnsureTightMeasure(
            left ? TTightMeasureKind::tmkNotchLeftVert : TTightMeasureKind::tmkNotchRightVert,
            APanel.Edges().ItemByType(left ? TEdgeType::etNotchLeftVert : TEdgeType::etNotchRightVert))) {
        height->Length().Assign(stepLength);
    }
    if (neighbour != nullptr && !neighbour->HasNib() && !neighbour->HasNotch()) {
        // The neighbour becomes the selected panel, and the nib command opens its own update
        // inside this one.
        AShower.SetSelectedPanel(neighbour);
        ShowerAddNib(AShower, *neighbour);
    }
}

// Removes one notch per call, the left one first: a panel notched on both sides needs a second
// call for the right one. Without a notch nothing happens.
void ShowerRemoveNotch(TShower& AShower, TGlassPanel& APanel) {
    const bool left = IsNotch(APanel.BottomLeftCorner());
    TCorner* corner = left ? APanel.BottomLeftCorner() : APanel.BottomRightCorner();
    if (!IsNotch(corner)) {
        return;
    }
    const TPanelSide side = left ? TPanelSide::psLeft : TPanelSide::psRight;
    TShowerUpdate update(&AShower);
    TEdge* horizontal =
        APanel.Edges().ItemByType(left ? TEdgeType::etNotchLeftHorz : TEdgeType::etNotchRightHorz);
    TEdge* vertical =
        APanel.Edges().ItemByType(left ? TEdgeType::etNotchLeftVert : TEdgeType::etNotchRightVert);
    for (TEdge* edge : {horizontal, vertical}) {
        if (edge != nullptr) {
            edge->RemoveHardware();
        }
    }
    // The chain is joined while the notch and its horizontal edge still exist, since the notch's
    // measure is found through that edge. Only then are the measures deleted and the corner made
    // square.
    ShowerJoinBaseMeasuresAcrossNotch(AShower, APanel, side, AShower.GetMeasure(horizontal));
    DeleteMeasuresOn(AShower, vertical);
    DeleteMeasuresOn(AShower, horizontal);
    corner->SetCornerType(TCornerType::Normal);
    APanel.RecalculateJunctions(left, !left);
    Regenerate(AShower);
}

namespace {

// Gives the kind with a nib for the three plain kinds that have one. Any other kind, including one
// that already has a nib, gives nothing, and ChangeNib then keeps the type.
std::optional<TPanelType> NibKindOf(TPanelType AType) {
    switch (AType) {
    case TPanelType::ReturnPanel:
        return TPanelType::ReturnNib;
    case TPanelType::SidePanel:
        return TPanelType::SideNib;
    case TPanelType::Gap:
        return TPanelType::GapNib;
    default:
        return std::nullopt;
    }
}

// The reverse of NibKindOf, for the same three pairs.
std::optional<TPanelType> PlainKindOf(TPanelType AType) {
    switch (AType) {
    case TPanelType::ReturnNib:
        return TPanelType::ReturnPanel;
    case TPanelType::SideNib:
        return TPanelType::SidePanel;
    case TPanelType::GapNib:
        return TPanelType::Gap;
    default:
        return std::nullopt;
    }
}

// Common path for adding and removing a nib. Without a new type the panel keeps its kind, but its
// chain, junctions and measures are still worked out again.
void ChangeNib(TShower& AShower, TGlassPanel& APanel, std::optional<TPanelType> ANewType, bool AAdding) {
    TShowerUpdate update(&AShower);
    if (ANewType) {
        // The type changes before the chain is rebuilt, because the rejoin compares levels using
        // the panel's nib count.
        APanel.SetPanelType(*ANewType);
    }
    // Step measures on the side edges are deleted only when a nib is added; on removal they are
    // left to the next calculation.
    if (AAdding) {
        DeleteMeasure(AShower, AShower.GetMeasure(APanel.LeftEdge(), TTightMeasureKind::tmkLeftStepDown));
        DeleteMeasure(AShower, AShower.GetMeasure(APanel.RightEdge(), TTightMeasureKind::tmkRightStepUp));
    }
    // The order matters: the split frees the measure from its old chain, and the rejoin then links
    // it to whichever neighbours match the new level.
    ShowerSplitBaseMeasure(AShower, APanel);
    ShowerRejoinBaseMeasure(AShower, APanel);
    APanel.RecalculateJunctions(true, true);
    Regenerate(AShower);
}

} // namespace

void ShowerAddNib(TShower& AShower, TGlassPanel& APanel) {
    ChangeNib(AShower, APanel, NibKindOf(APanel.PanelType()), true);
}

void ShowerRemoveNib(TShower& AShower, TGlassPanel& APanel) {
    ChangeNib(AShower, APanel, PlainKindOf(APanel.PanelType()), false);
}

// ---------------------------------------------------------------------------------------------
// Transoms

void ShowerAddTransom(TShower& AShower, TGlassPanel& ADoor, TTransomType AType) {
    // Puts a transom panel or a head gap over a door, or over a pair of doors. The top edge's
    // measure and outage move from the door to the new panel, and a pair's two outages are merged
    // into one.
    TShowerUpdate update(&AShower);
    TTransom* transom = AShower.Transoms().Add(std::make_unique<TTransom>(&AShower));
    transom->SetTransomType(AType);
    TGlassPanel* leftDoor = &ADoor;
    TGlassPanel* rightDoor = nullptr;
    if (AShower.Panels().Count() > 1) {
        TGlassPanel* prev = ADoor.Prev();
        TGlassPanel* next = ADoor.Next();
        // A pair is a left-hinged door directly followed by a right-hinged one, with no splitting
        // junction between them. The given door may be either half; otherwise the transom covers
        // it alone and the right door stays null.
        if (prev != nullptr && prev->IsDoorHingedLeft() && ADoor.IsDoorHingedRight() &&
            !Splits(ADoor.LeftJunction())) {
            leftDoor = prev;
            rightDoor = &ADoor;
        } else if (next != nullptr && ADoor.IsDoorHingedLeft() && next->IsDoorHingedRight() &&
                   !Splits(ADoor.RightJunction())) {
            rightDoor = next;
        }
    }
    transom->SetLeftDoor(leftDoor);
    transom->SetRightDoor(rightDoor);

    const bool gap = AType == TTransomType::HeadGap;
    auto created = std::make_unique<TGlassPanel>(&AShower, gap ? TPanelType::Gap : TPanelType::TransomPanel,
                                                 AShower.ShowerDefaults());
    // A head gap has no glass, so only a real transom panel takes over the shower's glass and
    // stamp.
    if (!gap) {
        created->Glass().Assign(&AShower.Glass());
        created->SetGlassStamp(AShower.GlassStamp());
    }
    // The transom panel follows its left door in the list, as the panels are numbered.
    TGlassPanel* panel = AShower.Panels().Insert(AShower.Panels().IndexOf(leftDoor) + 1, std::move(created));
    transom->SetPanel(panel);
    AShower.SetReindexPanelsOnCalculate(true);

    TEdge* top = panel->TopEdge();
    TTightMeasure* head = AShower.GetMeasure(leftDoor->TopEdge());
    if (head != nullptr) {
        head->SetEdge(top);
    }
    // The outage is copied before the door's own is reset; from here on it belongs to the top of
    // the transom panel.
    CopyOutage(leftDoor->TopEdge()->TightOutage(), top->TightOutage());
    ResetOutage(leftDoor->TopEdge()->TightOutage());

    if (rightDoor != nullptr) {
        TOutage& outage = top->TightOutage();
        TOutage& rightOutage = rightDoor->TopEdge()->TightOutage();
        // The signed sum, in both measuring systems.
        const double ownSign = OutageSign(outage);
        const double rightSign = OutageSign(rightOutage);
        const double imperial =
            ownSign * outage.Amount().ValueImperial() + rightSign * rightOutage.Amount().ValueImperial();
        const double metric =
            ownSign * outage.Amount().ValueMetric() + rightSign * rightOutage.Amount().ValueMetric();
        const double sum = outage.RelativeAmount() + rightOutage.RelativeAmount();
        outage.SetOutageType(sum > 0   ? TOutageType::otHorzRise
                             : sum < 0 ? TOutageType::otHorzFall
                                       : TOutageType::otNone);
        outage.Amount().Assign(std::fabs(imperial), std::fabs(metric));
        if (sum == 0) {
            outage.Amount().Clear();
        }
        if (head != nullptr) {
            CopyOutage(outage, head->Outage());
        }
        ResetOutage(rightOutage);
        // The head measure moved above now spans both doors, so the right door's own goes, along
        // with a composite that would be left with one member.
        DeleteMeasure(AShower, AShower.GetMeasure(rightDoor->TopEdge()));
    }

    NewMeasure(AShower, TTightMeasureKind::tmkTransom, panel->LeftEdge());
    NewMeasure(AShower, TTightMeasureKind::tmkDoor, leftDoor->LeftEdge());
    Regenerate(AShower);
}

// Works from the transom panel, the gap or a door below it. The head measure and the outage go
// back to the doors, shared out if there are two, and then the panel is removed. An incomplete
// transom is left alone.
void ShowerRemoveTransom(TShower& AShower, TGlassPanel& APanel) {
    TTransom* transom = APanel.IsTransom() || APanel.IsGap() ? AShower.GetTransom(&APanel) : nullptr;
    const bool selectedIsTransomPanel = transom != nullptr;
    if (transom == nullptr) {
        transom = AShower.DoorTransom(&APanel);
    }
    if (transom == nullptr || transom->Panel() == nullptr || transom->LeftDoor() == nullptr) {
        return;
    }
    TShowerUpdate update(&AShower);
    TGlassPanel* panel = transom->Panel();
    TGlassPanel* leftDoor = transom->LeftDoor();
    TGlassPanel* rightDoor = transom->RightDoor();
    TOutage& outage = panel->TopEdge()->TightOutage();

    TTightMeasure* head = AShower.GetMeasure(panel->TopEdge());
    if (head != nullptr) {
        head->SetEdge(leftDoor->TopEdge());
        // The lock on the head measure's outage is lifted when a gap goes, before a right head
        // measure copies the lock state below.
        if (transom->IsGap()) {
            head->SetOutageLocked(false);
        }
    }

    TOutage& leftOutage = leftDoor->TopEdge()->TightOutage();
    if (rightDoor != nullptr) {
        TOutage& rightOutage = rightDoor->TopEdge()->TightOutage();
        leftOutage.SetOutageType(outage.StoredOutageType());
        rightOutage.SetOutageType(outage.StoredOutageType());
        const double leftLength = leftDoor->TopEdge()->TightLength().Value();
        const double rightLength = rightDoor->TopEdge()->TightLength().Value();
        const double total = leftLength + rightLength;
        // Two doors without top lengths yet take half each.
        const double rightPart = total != 0 ? rightLength / total : 0.5;
        // The outage is shared by top length. With lengths of 30 and 20 the right door takes 20 /
        // 50 = 0.4 of it. The left share is what remains after subtraction, so the two add up to
        // the whole.
        TZRValue rightShare(outage.Amount());
        rightShare.Multiply(rightPart);
        rightOutage.Amount().Assign(rightShare);
        leftOutage.Amount().Assign(outage.Amount());
        leftOutage.Amount().Subtract(rightShare);

        TTightMeasure* rightHead = NewMeasure(AShower, TTightMeasureKind::tmkHead, rightDoor->TopEdge());
        CopyOutage(rightOutage, rightHead->Outage());
        if (head != nullptr) {
            head->Outage().Amount().Assign(leftOutage.Amount());
            rightHead->SetOutageLocked(head->OutageLocked());
            // The right head measure follows the left one directly in an existing run; otherwise
            // the two form a new head composite.
            if (TCompositeTightMeasure* run = head->Parent()) {
                run->Measures().Insert(run->Measures().IndexOf(head) + 1, rightHead);
            } else {
                NewBaseComposite(AShower, {head, rightHead}, TTightMeasureKind::tmkHead);
            }
        }
        transom->SetRightDoor(nullptr);
    } else {
        CopyOutage(outage, leftOutage);
    }

    DeleteMeasure(AShower, AShower.GetMeasure(panel->LeftEdge(), TTightMeasureKind::tmkTransom));
    DeleteMeasure(AShower, AShower.GetMeasure(leftDoor->LeftEdge(), TTightMeasureKind::tmkDoor));
    // Nothing may keep an edge of the panel that is freed: its hardware and any measure still
    // on it go first.
    for (TEdge* edge : std::vector<TEdge*>(panel->Edges().begin(), panel->Edges().end())) {
        edge->RemoveHardware();
        DeleteMeasuresOn(AShower, edge);
    }
    // Counting down keeps the remaining positions valid even if the part at hand should leave the
    // list.
    for (int position = AShower.Parts().Count() - 1; position >= 0; --position) {
        AShower.Parts()[position]->ForgetEdgesOf(panel);
    }
    // The links are cleared before the transom is removed. After that only the local pointers to
    // the panel and the left door are used.
    transom->SetLeftDoor(nullptr);
    transom->SetRightDoor(nullptr);
    transom->SetPanel(nullptr);
    AShower.Transoms().Remove(transom);
    // The selection moves to the left door before the panel is removed, so it does not point to a
    // panel that is gone.
    if (selectedIsTransomPanel || AShower.SelectedPanel() == panel) {
        AShower.SetSelectedPanel(leftDoor);
    }
    AShower.Panels().Remove(panel);
    AShower.SetReindexPanelsOnCalculate(true);
    Regenerate(AShower);
}

// ---------------------------------------------------------------------------------------------
// Doors

void ShowerSwitchDoor(TShower& AShower, TGlassPanel& APanel) {
    // A left-hinged door becomes right-hinged, and any other type becomes left-hinged. Rakes and
    // radii at both top corners are dropped in the process.
    TShowerUpdate update(&AShower);
    APanel.SetPanelType(APanel.IsDoorHingedLeft() ? TPanelType::DoorHingedRight : TPanelType::DoorHingedLeft);
    RemoveTopCornerShape(AShower, APanel, TPanelSide::psLeft);
    RemoveTopCornerShape(AShower, APanel, TPanelSide::psRight);
    // Needed on its own: with two square corners the calls above request nothing, yet the hardware
    // has to follow the hinge side.
    AShower.SetAutoHardware(true);
}

// Turns the inner flag over inside an update; unlike the door switch, it asks for neither new
// hardware nor new measures.
void ShowerSwitchSliderInnerOuter(TShower& AShower, TGlassPanel& APanel) {
    TShowerUpdate update(&AShower);
    APanel.SetIsInner(!APanel.IsInner());
}

} // namespace vardell
