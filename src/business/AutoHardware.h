#pragma once
// The engine that chooses a design's hardware from its part series. It works for the one design
// that owns it: every entry point is handed that design and refuses any other. With automatic
// hardware it places the series' parts on the panel edges, positions their cutouts, sets the
// edge finishes under them and makes each part ask for its clearance at its edge.

#include "core/Types.h"
#include "models/ShowerDefaultsIntf.h"

#include <memory>
#include <optional>

namespace vardell {

class TEdge;
class TGlassPanel;
class TJunction;
class TPart;
class TPPHeadChannel;
class TPPSliderKit;
class TSeriesPart;
class TShower;

class TAutoHardware {
public:
    TAutoHardware(TShower* AShower, std::shared_ptr<IShowerDefaults> AShowerDefaults) noexcept;
    TAutoHardware(const TAutoHardware&) = delete;
    TAutoHardware& operator=(const TAutoHardware&) = delete;

    TShower* Shower() const noexcept { return FShower; }
    const std::shared_ptr<IShowerDefaults>& ShowerDefaults() const noexcept { return FShowerDefaults; }

    // Turns the design's automatic hardware on and places every part its series asks for, in
    // the order of the placement steps. The parts are appended to the design's part list,
    // marked as automatically added. Every entry point taking a design raises
    // EkwDeveloperException for a design other than its own.
    void ApplySeries(TShower& AShower);
    // Places the head support of a design without automatic hardware: the head channel or
    // support bar, or the ceiling clamps or channels on the top-most edges of the panels that
    // are no doors.
    void ApplyHeadSupport(TShower& AShower);
    // Removes the head support hardware of a design without automatic hardware before its
    // head support changes: the parts of the current head support's kind on top edges, the
    // user's as well, and for a support bar also the automatically added bars, which have no
    // edge.
    void ClearHeadSupport(TShower& AShower);
    // Aligns every clamp lying within the align-to tolerance of a hinge's position to that
    // hinge's cutout (to the later hinge in part-list order when two are in reach). Run after
    // the panel lengths are known.
    void AutoPosition();

private:
    void CheckShower(const TShower& AShower) const;
    std::shared_ptr<IHardwareDefaults> Hardware() const;

    // The placement steps, in the order ApplySeries runs them.
    void ApplyAll();

    // A new copy of the catalogue part, automatically added, in the design's part finish and
    // appended to its part list; nullptr when the part master has no part with that Id.
    TPart* AddPart(int AId);
    // AddPart, the new part carrying the kit's Id.
    TPart* AddKitPart(int AId, int AKitId);
    // nullptr when AId has no value, else AddPart of the value.
    TPart* AddOptionalPart(std::optional<int> AId);
    // The series' slider kit says its fixings take no deductions; false without a kit.
    bool KitZeroDeductions() const;
    // Adds the part of a selected series position to AEdge (and its second cutout to
    // AEdgeAdj when given), sets the edge finishes and positions the cutouts: centred when
    // ACentre is set or the edge is a transom's, else AAmount from ASide. Adds no clearance.
    // nullptr when the position is not selected or its part is missing.
    TPart* PlaceSeriesPart(TSeriesPart& APosition, TEdge* AEdge, TEdge* AEdgeAdj, TOffsetPosition ASide,
                           double AAmount, bool ACentre = false);
    // The edge finish a part on the edge calls for, unless the user chose the edge's finish.
    void SetAutoEdgeFinish(TEdge& AEdge, const TPart& APart) const;
    // The part's clearance joins the clearances of the edge's tight gap.
    static void AddClearance(TPart& APart, TEdge& AEdge);

    // Doors on hinges or pivots.
    void ApplyDoorHinges();
    void ApplyStandardHinges(TGlassPanel& ADoor);
    void ApplyWallHinges(TGlassPanel& ADoor, TEdge& AEdge);
    void ApplyGlassHinges(TGlassPanel& ADoor, const TJunction* AJunction, TEdge& AEdge, TEdge& AFacing);
    void ApplyPivots(TGlassPanel& ADoor);
    // The series position of the top pivot of a door without a transom; nullptr for none.
    TSeriesPart* TopPivotPosition(const TGlassPanel& ADoor);
    // The door is wide or heavy enough for a third hinge of that kind.
    bool NeedsThirdHinge(TGlassPanel& ADoor, const TPart& AHinge) const;

    // Clamps and transom clamps.
    // Clamps every fixed panel to the walls, floor, ceiling and the fixed panel beside it.
    void ApplyClamps();
    // Clamps along a floor or ceiling edge of the panel, of the series position given.
    void ApplyRunClamps(TGlassPanel& APanel, TEdge& AEdge, TSeriesPart& APosition);
    // Wall clamps on a vertical edge: from the top, centred, from the bottom by their count.
    void ApplyRiseClamps(TGlassPanel& APanel, TEdge& AEdge);
    // Floor clamps on a notch's horizontal edge and wall clamps on its vertical edge.
    void ApplyNotchClamps(TGlassPanel& APanel, TEdge& AHorizontal, TEdge& AVertical);
    // Glass-to-glass clamps between the panel and the fixed panel after it.
    void ApplyGlassClamps(TGlassPanel& APanel, TGlassPanel& ANext, const TJunction* AJunction);
    // A glass-to-glass clamp on AEdge with its second cutout on AFacing, chosen by the
    // junction's angle; nullptr when no clamp is placed.
    TPart* AddGlassClamp(TEdge& AEdge, TEdge& AFacing, TOffsetPosition ASide, double AAmount,
                         const TJunction* AJunction);
    // The clamp holding an operable transom's end against glass; nullptr when none is placed.
    TPart* AddOperableTransomClamp(TEdge& AEdge, TEdge& AFacing, TOffsetPosition ASide,
                                   const TJunction* AJunction);
    // Clamps each fixed or operable transom at its two ends.
    void ApplyTransomHardware();

    // Channels and head support.
    // Channels along the walls, floor and ceiling of the fixed panels, and at the top of a
    // fixed transom.
    void ApplyChannels();
    // One channel of the series position on the edge, asking for its clearance there: the
    // lift-and-drop clearance (of the ceiling when ACeiling is set, else of the floor) when
    // ALiftAndDrop is set and the channel is one, else its own clearance.
    void AddChannel(TEdge& AEdge, TSeriesPart& APosition, bool ACeiling, bool ALiftAndDrop);
    // The head channel, one part for each run of panels in line, or the support bar.
    void ApplyHeadChannelOrBar();
    // The clearance and finish of a top edge under a head channel.
    void SetHeadChannelEdge(TEdge& AEdge, const TPPHeadChannel& AHead);
    // Deletes every part of the type on a top edge, the user's as well.
    void RemoveTopEdgeParts(TPartType AType);

    // Slider hardware.
    // The kit and its parts, the track as the head support, and the panels' centreline
    // offsets and inner or outer side the chosen fittings call for.
    void ApplySliderHardware();
    void ApplySliderTrack(int AKitId, const TPPSliderKit& AKit);
    void ApplyDoorRollers(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor);
    void AddDoorRoller(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor, TOffsetPosition ASide);
    void ApplyDoorBottomBumpers(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor);
    void AddDoorBottomBumper(int AKitId, int ABumperId, TEdge* AEdge);
    void ApplyWallBrackets(int AKitId, const TPPSliderKit& AKit, TGlassPanel& APanel);
    void ApplyDoorGuide(int AKitId, const TPPSliderKit& AKit, TGlassPanel& ADoor);
    void ApplyDoorStopper(int AKitId, const TPPSliderKit& AKit);
    void ApplyStandoffFittings(int AKitId, const TPPSliderKit& AKit, TGlassPanel& APanel);
    void AddStandoffFitting(int AKitId, int AFittingId, TGlassPanel& APanel, TOffsetPosition ASide);
    void AddThirdStandoffFitting(int AKitId, int AFittingId, TGlassPanel& APanel);
    void ApplyGlassBrackets(int AKitId, const TPPSliderKit& AKit, TGlassPanel& AReturn);
    // ADoorPlaneOnRight: the door plane lies across the return's right junction; ANeighbour
    // is the panel of the door plane the return meets.
    void AddGlassBracket(int AKitId, int ABracketId, TGlassPanel& AReturn, const TGlassPanel* ANeighbour,
                         bool ADoorPlaneOnRight);

    // Door fittings.
    void ApplyDoorFittings();
    void ApplyDoorHandle(TGlassPanel& ADoor);
    void ApplyVinylHingeSide(TGlassPanel& ADoor);
    void ApplyVinylHandleSide(TGlassPanel& ADoor);
    void ApplyDoorSweep(TGlassPanel& ADoor);
    void ApplyWaterBars();
    // The handle's distance in from the door edge: the slider kit's when it gives a positive
    // one, else the hardware defaults'.
    TZRValue GetKitDoorHandleInset() const;

    TShower* FShower;
    std::shared_ptr<IShowerDefaults> FShowerDefaults;
};

} // namespace vardell
