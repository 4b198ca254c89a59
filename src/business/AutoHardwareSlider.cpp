// The placement rules of the automatic hardware: a sliding design's kit, its track as the head
// support, and the rollers, bumpers, guide, stopper, wall brackets, standoff fittings and glass
// brackets of its doors, side panels and returns.
//
// Every component comes from the kit's part properties. A component whose catalogue part is
// missing is skipped; one whose part is of another kind than the rule reads (or whose cutout
// makes no hole where the rule sets one) stays in the design without an edge, for validation
// to report.

#include "business/AutoHardware.h"

#include "business/Adjustment.h"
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

// The hole of a fitting's cutout when it is a single or a double hole; nullptr otherwise.
TCPHoleSingle* FittingHole(const TCutout* ACutout) {
    // The type is tested before the cast, so a cutout of another type gives nullptr even if its
    // properties could be cast. Callers take nullptr as the signal to stop before they set an
    // edge.
    if (ACutout == nullptr || (ACutout->CutoutType() != TCutoutType::ctHoleSingle &&
                               ACutout->CutoutType() != TCutoutType::ctHoleDouble)) {
        return nullptr;
    }
    return dynamic_cast<TCPHoleSingle*>(ACutout->Properties());
}

// Switches the cutout to manual positioning and sets side and amount together, so that no earlier
// side is combined with a new amount.
void PlaceFrom(TCutout& ACutout, TOffsetPosition ASide, TLength AAmount) {
    ACutout.SetPosition(TCutoutPosition::ManuallyPositioned);
    ACutout.SetOffsetPosition(ASide);
    ACutout.SetOffsetAmount(AAmount);
}

// Tests for any non-zero amount, so a negative clearance counts as well. The track's clearances
// are tested with > 0 instead.
bool HasAmount(const TPartClearance& AClearance) {
    return AClearance.Amount().Value() != 0;
}

// The clearance joins the clearances of the edge's tight gap; nothing without an edge.
void AddClearanceTo(TPartClearance& AClearance, TEdge* AEdge) {
    if (AEdge != nullptr) {
        AEdge->TightGap().Clearances().Add(&AClearance);
    }
}

// AFloor is true for the bottom edge. Callers holding a top-mounted flag have to pass its
// negation, as the door guide does.
TEdge* FloorOrHeadEdge(const TGlassPanel& APanel, bool AFloor) {
    return AFloor ? APanel.BottomEdge() : APanel.TopEdge();
}

// The panel across the junction when the junction is square and the panel stands on a door
// plane; nullptr otherwise.
TGlassPanel* SquareDoorPlaneNeighbour(const TJunction* AJunction, TGlassPanel* APanel) {
    // The null tests come first because either neighbour or junction may be absent at the end of
    // the shower. The panel itself is returned so that callers can use the result both as a test
    // and as the neighbour.
    return AJunction != nullptr && AJunction->IsSquare() && APanel != nullptr && APanel->OnADoorPlane()
               ? APanel
               : nullptr;
}

} // namespace

// Adds the kit part first and reads all further component ids from its properties. Without a kit
// part of the right kind nothing else happens, and the head support is left alone too.
void TAutoHardware::ApplySliderHardware() {
    TPart* kitPart = AddOptionalPart(FShower->PartSeries().SliderKitId());
    const auto* kit = kitPart != nullptr ? dynamic_cast<const TPPSliderKit*>(kitPart->Properties()) : nullptr;
    if (kit == nullptr) {
        return;
    }
    // Handed to each AddKitPart call below, together with the id of the component wanted.
    const int kitId = kitPart->Id();
    // Runs before the panel loop because both may set a panel's centreline offset. For a fixed
    // side panel on a door plane, the value from its standoff fittings is then set after the
    // track's.
    ApplySliderTrack(kitId, *kit);
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        if (panel->IsDoor()) {
            ApplyDoorRollers(kitId, *kit, *panel);
            ApplyDoorBottomBumpers(kitId, *kit, *panel);
            // One bracket is added for the panel even if it has a wall on both sides;
            // ApplyWallBrackets picks the edge.
            if (panel->PrevIsWall() || panel->NextIsWall()) {
                ApplyWallBrackets(kitId, *kit, *panel);
            }
            // Doors standing next to each other share the guide of the first one. For a pair, the
            // left door gets the guide and the right door is skipped, since its previous panel is
            // a door.
            if (!panel->PrevIsDoor()) {
                ApplyDoorGuide(kitId, *kit, *panel);
            }
            ApplyDoorStopper(kitId, *kit);
        } else if (panel->IsSide()) {
            ApplyStandoffFittings(kitId, *kit, *panel);
            if (panel->PrevIsWall() || panel->NextIsWall()) {
                ApplyWallBrackets(kitId, *kit, *panel);
            }
        } else if (panel->IsReturn() &&
                   (SquareDoorPlaneNeighbour(panel->RightJunction(), panel->Next()) != nullptr ||
                    SquareDoorPlaneNeighbour(panel->LeftJunction(), panel->Prev()) != nullptr)) {
            // A return gets glass brackets only where it meets a door-plane panel squarely on at
            // least one side. ApplyGlassBrackets relies on this test having been made.
            ApplyGlassBrackets(kitId, *kit, *panel);
        }
    }
}

// Adds the track, makes it the head support, gives it an edge and passes its clearances on to the
// panels that run or stand in it.
void TAutoHardware::ApplySliderTrack(int AKitId, const TPPSliderKit& AKit) {
    // Without its catalogue part there is no track: the head support stays as it was.
    TPart* part = AddKitPart(AKit.HeaderId(), AKitId);
    if (part == nullptr) {
        return;
    }
    TSeriesHeadSupport& headSupport = FShower->PartSeries().HeadSupport();
    // The head support is switched as soon as the part exists, before its kind is known. A part
    // that turns out not to be a track therefore still ends up as the selected head support.
    headSupport.SetHeadSupportType(THeadSupportType::hstSliderTrack);
    headSupport.SetSelected(true);
    headSupport.SetId(AKit.HeaderId());

    auto* track = dynamic_cast<TPPSliderTrack*>(part->Properties());
    if (track == nullptr) {
        return;
    }
    // A bottom-mounted track swaps the head edges for the floor edges throughout this method, both
    // for the track's own edge and for the clearances.
    const bool floor = track->BottomMounted();
    TGlassPanel* first = FShower->ExtremeLeftPanel();
    // Stops at the leftmost panel that starts a door plane. If there is none, first ends as
    // nullptr and the track is given no edge, but the clearances below are still handed out.
    while (first != nullptr && !first->IsFirstOnDoorPlane()) {
        first = first->Next();
    }
    if (first != nullptr) {
        track->SetEdge(floor ? first->BottomEdge() : first->TopMostEdge());
    }
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        if (panel->IsDoor()) {
            if (track->DoorClearance().Amount().Value() > 0) {
                AddClearanceTo(track->DoorClearance(), FloorOrHeadEdge(*panel, floor));
            }
        } else if (panel->IsFixed() && panel->OnADoorPlane()) {
            // Clearance and centre offset are decided separately, so a fixed panel can get either
            // one without the other.
            if (track->FixedPanelClearance().Amount().Value() > 0) {
                AddClearanceTo(track->FixedPanelClearance(), FloorOrHeadEdge(*panel, floor));
            }
            // An offset of 0 leaves the panel's present centreline offset in place instead of
            // resetting it.
            if (static_cast<double>(track->FixedPanelCentreOffset()) != 0) {
                panel->SetCentrelineOffset(track->FixedPanelCentreOffset());
            }
        }
    }
}

void TAutoHardware::ApplyDoorRollers(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor) {
    // Two rollers a door, whatever quantity the kit lists.
    AddDoorRoller(AKitId, AKit, ADoor, TOffsetPosition::opFromLeft);
    // The two calls differ only in the side the cutout is measured from; the same inset on both
    // gives a symmetrical pair.
    AddDoorRoller(AKitId, AKit, ADoor, TOffsetPosition::opFromRight);
}

// Adds one roller, hangs it on the door's edge at the track and adjusts the door to suit it.
void TAutoHardware::AddDoorRoller(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor,
                                  TOffsetPosition ASide) {
    TPart* part = AddKitPart(AKit.DoorRollerId(), AKitId);
    auto* roller = part != nullptr ? dynamic_cast<TPPDoorRoller*>(part->Properties()) : nullptr;
    if (roller == nullptr) {
        return;
    }
    // The two bottom-track types run on the floor and take the bottom edge; the remaining types
    // take the top edge.
    const bool bottomTrack = roller->RollerType() == TDoorRollerType::drtBottomTrackRect ||
                             roller->RollerType() == TDoorRollerType::drtBottomTrackRound;
    part->SetEdge(FloorOrHeadEdge(ADoor, bottomTrack));
    // A roller without a cutout still gets its edge and still shifts the door; only the
    // positioning is skipped.
    if (part->HasCutout()) {
        PlaceFrom(*part->Cutout(), ASide, roller->HoleInset());
    }
    // This is done once for each roller of the door. Both come from the same catalogue id, so the
    // second call repeats the first one's value.
    ADoor.SetCentrelineOffset(roller->CentrelineOffset());
    // A roller that mounts only on the inside cannot serve an outer door, so such a door is turned
    // into an inner one. A door that is not outer is left alone.
    if (roller->InsideOnlyMount() && ADoor.IsOuter()) {
        ADoor.SetIsInner(true);
    }
}

void TAutoHardware::ApplyDoorBottomBumpers(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor) {
    // The bumper is an optional component of the kit; without an id no part is added for either
    // edge.
    const std::optional<int> bumperId = AKit.DoorBottomBumperId();
    if (!bumperId) {
        return;
    }
    AddDoorBottomBumper(AKitId, *bumperId, ADoor.LeftEdge());
    AddDoorBottomBumper(AKitId, *bumperId, ADoor.RightEdge());
}

// Adds one bumper to one vertical edge. Its properties are read through the door roller class,
// from which only the hole inset is used.
void TAutoHardware::AddDoorBottomBumper(int AKitId, int ABumperId, TEdge* AEdge) {
    TPart* part = AddKitPart(ABumperId, AKitId);
    const auto* bumper = part != nullptr ? dynamic_cast<const TPPDoorRoller*>(part->Properties()) : nullptr;
    if (bumper == nullptr) {
        return;
    }
    TCPHoleSingle* hole = nullptr;
    if (part->HasCutout()) {
        hole = FittingHole(part->Cutout());
        // Having no cutout and having one of the wrong type are treated differently. A bumper
        // without a cutout goes on to get its edge, while one whose cutout is not a hole stops
        // here without it.
        if (hole == nullptr) {
            return;
        }
    }
    part->SetEdge(AEdge);
    if (hole != nullptr) {
        // The hole's catalogue offset from the edge becomes its height from the top, and the
        // bumper's inset its offset from the edge.
        TCutout& cutout = *part->Cutout();
        cutout.SetPosition(TCutoutPosition::ManuallyPositioned);
        cutout.SetOffsetPosition(TOffsetPosition::opFromTop);
        // The stored offset is taken before the next step gives the hole its new inward offset.
        // With a stored offset of 5 and a bumper inset of 2, the hole ends up 5 from the top and 2
        // in from the edge.
        cutout.SetOffsetAmount(hole->StoredHoleOffsetInwards());
        hole->SetHoleOffsetInwards(bumper->HoleInset());
    }
}

// The properties are only checked for their kind here; none of their values are read.
void TAutoHardware::ApplyWallBrackets(int AKitId, const TPPSliderKit& AKit, TGlassPanel& APanel) {
    TPart* part = AddKitPart(AKit.WallBracketId(), AKitId);
    if (part == nullptr || dynamic_cast<const TPPSliderWallBracket*>(part->Properties()) == nullptr) {
        return;
    }
    // A wall bracket's properties keep no edge, so the part stays without one; the track
    // draws its brackets at its walls.
    part->SetEdge(APanel.NextIsWall() ? APanel.RightEdge() : APanel.LeftEdge());
}

// Adds the guide on the edge opposite to or at the track as its mounting asks, and spreads its
// clearances over the panels it touches.
void TAutoHardware::ApplyDoorGuide(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor) {
    TPart* part = AddKitPart(AKit.DoorGuideId(), AKitId);
    auto* guide = part != nullptr ? dynamic_cast<TPPDoorGuide*>(part->Properties()) : nullptr;
    if (guide == nullptr) {
        return;
    }
    const bool top = guide->TopMounted();
    TEdge* edge = top ? ADoor.TopMostEdge() : ADoor.BottomEdge();
    part->SetEdge(edge);
    // The cutout is measured from the left for a door hinged left and from the right for one that
    // is not.
    if (part->HasCutout()) {
        PlaceFrom(*part->Cutout(),
                  ADoor.IsDoorHingedLeft() ? TOffsetPosition::opFromLeft : TOffsetPosition::opFromRight,
                  guide->CutoutInset());
    }
    if (HasAmount(guide->DoorClearance())) {
        AddClearanceTo(guide->DoorClearance(), edge);
        // A double guide also holds the neighbouring door, so that door's edge at the same level
        // gets the same clearance. Looking only to the right is enough, because the caller skips
        // doors that have a door before them.
        if (guide->DoubleDoorGuide() && ADoor.NextIsDoor()) {
            AddClearanceTo(guide->DoorClearance(), FloorOrHeadEdge(*ADoor.Next(), !top));
        }
    }
    // A double guide sits between doors and has no fixed side to clear, so it ends here even when
    // a fixed clearance is set.
    if (guide->DoubleDoorGuide() || !HasAmount(guide->FixedClearance())) {
        return;
    }
    // The fixed side panel the door slides along.
    const TGlassPanel* prev = ADoor.Prev();
    const TGlassPanel* next = ADoor.Next();
    // The neighbour must lie on the hinged side and be both fixed and a side panel. For a door
    // hinged left that is the previous panel, and for one hinged right the next. If it does not
    // qualify, no fixed clearance is given.
    if (ADoor.IsDoorHingedLeft() && prev != nullptr && prev->IsFixed() && prev->IsSide()) {
        AddClearanceTo(guide->FixedClearance(), FloorOrHeadEdge(*prev, !top));
    } else if (ADoor.IsDoorHingedRight() && next != nullptr && next->IsFixed() && next->IsSide()) {
        AddClearanceTo(guide->FixedClearance(), FloorOrHeadEdge(*next, !top));
    }
}

void TAutoHardware::ApplyDoorStopper(int AKitId, const TPPSliderKit& AKit) {
    // The stopper sits in the track and takes no edge.
    AddKitPart(AKit.DoorStopperId(), AKitId);
}

// Two fittings go near the ends of the panel's top edge, and the third is then decided separately
// from the edge's length. Without a fitting id in the kit there are none.
void TAutoHardware::ApplyStandoffFittings(int AKitId, const TPPSliderKit& AKit, TGlassPanel& APanel) {
    const std::optional<int> fittingId = AKit.StandoffFittingId();
    if (!fittingId) {
        return;
    }
    AddStandoffFitting(AKitId, *fittingId, APanel, TOffsetPosition::opFromLeft);
    AddStandoffFitting(AKitId, *fittingId, APanel, TOffsetPosition::opFromRight);
    AddThirdStandoffFitting(AKitId, *fittingId, APanel);
}

// The fitting and its hole are both checked before anything is changed, so a part that fails
// either test leaves the panel's centreline offset alone.
void TAutoHardware::AddStandoffFitting(int AKitId, int AFittingId, TGlassPanel& APanel,
                                       TOffsetPosition ASide) {
    TPart* part = AddKitPart(AFittingId, AKitId);
    const auto* fitting =
        part != nullptr ? dynamic_cast<const TPPStandoffFitting*>(part->Properties()) : nullptr;
    TCPHoleSingle* hole = fitting != nullptr ? FittingHole(part->Cutout()) : nullptr;
    if (hole == nullptr) {
        return;
    }
    // The hole's sizes as the catalogue gives them, read before the fitting is positioned.
    const TLength diameter = fitting->HoleDiameter();
    const TLength setDown = fitting->HoleSetDown();
    part->SetEdge(APanel.TopEdge());
    PlaceFrom(*part->Cutout(), ASide, fitting->HoleInset());
    // The diameter and set-down are written back after the edge and position are set, so the hole
    // ends with the catalogue's sizes whatever the positioning did to them.
    hole->HoleDiameter().SetValue(static_cast<double>(diameter));
    hole->SetHoleOffsetInwards(setDown);
    APanel.SetCentrelineOffset(fitting->CentrelineOffset());
}

void TAutoHardware::AddThirdStandoffFitting(int AKitId, int AFittingId, TGlassPanel& APanel) {
    // The catalogue part is inspected on a private copy, so that the design gains no part when no
    // third fitting is wanted. The copy has to live until the end of the method, because fitting
    // points into it and is read again below.
    const std::unique_ptr<TPart> master = GetPartMasterList()->ClonePart(AFittingId);
    const auto* fitting =
        master != nullptr ? dynamic_cast<const TPPStandoffFitting*>(master->Properties()) : nullptr;
    TEdge* edge = APanel.TopEdge();
    // The edge must be strictly longer than the limit. With a limit of 60, an edge of 60 keeps two
    // fittings and one of 61 gets the third.
    if (fitting == nullptr || !fitting->AutoAdd3rdFitting() || edge == nullptr ||
        !(edge->Length().Value() > static_cast<double>(fitting->MaxWidthFor3rdFitting()))) {
        return;
    }
    TPart* part = AddKitPart(AFittingId, AKitId);
    TCPHoleSingle* hole = part != nullptr ? FittingHole(part->Cutout()) : nullptr;
    if (hole == nullptr) {
        return;
    }
    part->SetEdge(edge);
    TCutout& cutout = *part->Cutout();
    // The third fitting goes either to the middle of the edge or to a fixed inset. The inset is
    // measured from the left when a door precedes the panel and from the right otherwise, and only
    // that position is locked.
    if (fitting->Centre3rdFitting()) {
        cutout.SetPosition(TCutoutPosition::AlignToCentre);
    } else {
        PlaceFrom(cutout, APanel.PrevIsDoor() ? TOffsetPosition::opFromLeft : TOffsetPosition::opFromRight,
                  fitting->InsetFor3rdFitting());
        cutout.SetPositionLocked(true);
    }
    hole->HoleDiameter().SetValue(static_cast<double>(fitting->HoleDiameter()));
    hole->SetHoleOffsetInwards(fitting->HoleSetDown());
}

// The right side is tried first. If it qualifies but the kit has no id for it, the left side is
// not tried instead. Reaching the other branch means the right side failed, so by the caller's
// test the previous panel is the square door-plane neighbour.
void TAutoHardware::ApplyGlassBrackets(int AKitId, const TPPSliderKit& AKit, TGlassPanel& AReturn) {
    if (const TGlassPanel* next = SquareDoorPlaneNeighbour(AReturn.RightJunction(), AReturn.Next())) {
        if (const std::optional<int> id = AKit.GlassBracket90LeftId()) {
            AddGlassBracket(AKitId, *id, AReturn, next, true);
        }
    } else if (const std::optional<int> id = AKit.GlassBracket90RightId()) {
        AddGlassBracket(AKitId, *id, AReturn, AReturn.Prev(), false);
    }
}

// Places one bracket in one of three ways: a cutout in the return's top edge, a single hole in its
// side edge, or a pair of holes with one in each of these edges.
void TAutoHardware::AddGlassBracket(int AKitId, int ABracketId, TGlassPanel& AReturn,
                                    const TGlassPanel* ANeighbour, bool ADoorPlaneOnRight) {
    TPart* part = AddKitPart(ABracketId, AKitId);
    const auto* bracket =
        part != nullptr ? dynamic_cast<const TPPSliderGlassBracket*>(part->Properties()) : nullptr;
    if (bracket == nullptr) {
        return;
    }
    TCutout& main = bracket->Cutout();
    TCutout& second = bracket->Cutout2();
    // Both this side and the side edge below follow from ADoorPlaneOnRight, so that the cutouts
    // lie at the end of the return that meets the door plane.
    const TOffsetPosition towardsDoorPlane =
        ADoorPlaneOnRight ? TOffsetPosition::opFromRight : TOffsetPosition::opFromLeft;
    TEdge* sideEdge = ADoorPlaneOnRight ? AReturn.RightEdge() : AReturn.LeftEdge();

    // A bracket without holes uses only the main cutout, and its type is not checked because no
    // hole sizes are written.
    if (!bracket->UseHoles()) {
        part->SetEdge(AReturn.TopEdge());
        PlaceFrom(main, towardsDoorPlane, bracket->CutoutInset());
        return;
    }
    TCPHoleSingle* hole = FittingHole(&main);
    if (hole == nullptr) {
        return;
    }
    if (!bracket->DoubleHole()) {
        part->SetEdge(sideEdge);
        PlaceFrom(main, TOffsetPosition::opFromTop, bracket->HoleSetDown());
        // The bracket has a second cutout even when it needs only one hole, so it is explicitly
        // taken out of use.
        second.SetPosition(TCutoutPosition::NotPositioned);
        hole->HoleDiameter().SetValue(static_cast<double>(bracket->HoleDiameter()));
        // The inset depends on what stands across the junction. A missing neighbour is treated
        // like a fixed panel.
        hole->SetHoleOffsetInwards(ANeighbour != nullptr && ANeighbour->IsDoor() ? bracket->HoleDoorInset()
                                                                                 : bracket->HoleFixedInset());
        return;
    }
    // One hole in the return's top edge, the other in its side towards the door plane.
    TCPHoleSingle* hole2 = FittingHole(&second);
    // Both holes are checked before the part gets an edge, so a pair with only one usable hole is
    // not half placed.
    if (hole2 == nullptr) {
        return;
    }
    const TLength doorInset = bracket->HoleDoorInset();
    // Insets add up from the door plane. With a door inset of 2 and 3 between the holes, the far
    // inset is 5: normally the main hole lies at 2 and the second at 5, and inverted they change
    // places. Inversion applies only when the door plane is on the right.
    const TLength farInset = doorInset + bracket->Hole2InsetFromHole1();
    const bool invert = ADoorPlaneOnRight && bracket->InvertHolesWhenLeftReturn();
    part->SetEdge(AReturn.TopEdge());
    second.SetEdge(sideEdge);
    PlaceFrom(main, towardsDoorPlane, invert ? farInset : doorInset);
    // The second hole's height is cumulative too: a set-down of 1 with 4 more from the first hole
    // puts it 5 from the top.
    PlaceFrom(second, TOffsetPosition::opFromTop, bracket->HoleSetDown() + bracket->Hole2SetDownFromHole1());
    hole->HoleDiameter().SetValue(static_cast<double>(bracket->HoleDiameter()));
    hole2->HoleDiameter().SetValue(static_cast<double>(bracket->HoleDiameter()));
    // Inwards means something different for each hole. For the main one, on the top edge, it is
    // the distance down; for the second, on the side edge, it is the distance from the door plane.
    // That is why one takes the set-down and the other an inset.
    hole->SetHoleOffsetInwards(bracket->HoleSetDown());
    hole2->SetHoleOffsetInwards(invert ? doorInset : farInset);
}

} // namespace vardell
