// The recalculation of a design and the shower's own steps in it: the checks that the design
// can be calculated, removing and positioning the automatic hardware, the glass header's
// length, validation into alerts and the stock panels on offer.

#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "business/StockPanel.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vardell {

// Takes a design through an ordered run of steps in which the measures have to pass the checks
// before hardware, lengths and the quote are worked out. Recalculate drives the other methods, and
// they hand results to one another through the shower's own state: the tight measures, the parts
// with their cutouts, FAlerts and FIsValid. A failed check ends the run early, so the later steps
// can count on a design with panels and entered measures. Order matters: cutouts are placed from
// edge lengths, so the lengths come first, and Validate empties the alert list, so stock panel
// alerts are added after it.
inline constexpr const char* rsAtLeastOnePanel = "At least 1 Panel or Door is required.";
inline constexpr const char* rsOverallsNotEntered = "All of the overalls have not been entered.";
inline constexpr const char* rsDoorOrTransomMeasure = "You must enter the door or transom measure.";
inline constexpr const char* rsEdgeNotCalculated = "Edge found that has not been calculated.";
inline constexpr const char* rsSelectSliderKit = "You must select a Slider Kit.";

namespace {

// Clears the running flag however the recalculation ends.
class TCalculatingScope {
public:
    explicit TCalculatingScope(bool& AFlag) noexcept
        : FFlag(AFlag) {
        FFlag = true;
    }
    // A copy would clear the flag when it is destroyed, while the recalculation that owns the
    // original is still running.
    TCalculatingScope(const TCalculatingScope&) = delete;
    TCalculatingScope& operator=(const TCalculatingScope&) = delete;
    ~TCalculatingScope() { FFlag = false; }

private:
    // Held by reference, so the flag has to outlive the scope.
    bool& FFlag;
};

// The panel a simple measure stands on; nullptr for a composite or a measure on no edge.
TGlassPanel* MeasurePanel(TTightMeasureBase& AMeasure) {
    if (AMeasure.IsComposite()) {
        return nullptr;
    }
    // The cast gives nullptr both for a measure without an edge and for an edge that is not a
    // TEdge, so one test covers the two cases.
    const auto* edge = dynamic_cast<const TEdge*>(AMeasure.AsTightMeasure().Edge());
    return edge != nullptr ? edge->Parent() : nullptr;
}

// Both systems' values of a length, for sums that must stay exact in either system.
struct TBothSystems {
    double Imperial = 0;
    double Metric = 0;

    void Add(const TZRValue& AValue) {
        Imperial += AValue.ValueImperial();
        Metric += AValue.ValueMetric();
    }
    void Subtract(const TZRValue& AValue) {
        Imperial -= AValue.ValueImperial();
        Metric -= AValue.ValueMetric();
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The pipeline

void TShower::Recalculate() {
    const TCalculatingScope calculating(FCalculating);
    // The early returns below never reach Validate, which clears the list too, so without this the
    // alerts of the previous run would stay beside the new ones.
    FAlerts->Clear();
    // Indices run from 1, so the rightmost panel's index must equal the number of panels. With
    // three panels and a last index of 2 the numbering is stale and is redone even when nobody
    // asked for it. HasPanel comes first because the rightmost panel is dereferenced.
    if (FReindexPanelsOnCalculate || (HasPanel() && ExtremeRightPanel()->Index() != FPanels->Count())) {
        ReindexPanels();
    }
    // Comes before the checks because CheckOverallsEntered reads the measures made here.
    // GenerateTightMeasures resets the flag itself, so later runs keep the existing measures until
    // the flag is set again.
    if (FGenerateTightMeasuresOnCalculate) {
        GenerateTightMeasures();
    }
    FIsValid = CheckHasPanels();
    if (!FIsValid) {
        return;
    }
    FIsValid = CheckOverallsEntered();
    if (!FIsValid) {
        return;
    }
    CalculateHeadMeasures();
    RemoveAllAdjustments();
    FIsValid = ApplyTightMeasures();
    if (!FIsValid) {
        // When the measures cannot be applied, the clearances and the automatic parts of an
        // earlier run are still taken away, so that they do not outlast the measures they were
        // made for.
        RemoveNonPartClearances();
        if (FUseAutoHardware) {
            RemoveHardware(true);
        }
        return;
    }
    for (const auto& panel : *FPanels) {
        if (!panel->ValidateEdges()) {
            FAlerts->Add(std::make_unique<TAlertFailure>(rsEdgeNotCalculated));
            FIsValid = false;
            return;
        }
    }
    RemoveNonPartClearances();
    // What is removed here has to match what is put back below. ApplySeries follows the removal of
    // all automatically added parts, while without automatic hardware only ApplyHeadSupport runs,
    // so only the parts along the top are removed. Removing more in that case would lose parts
    // that no later step replaces.
    if (FUseAutoHardware) {
        RemoveHardware(true);
    } else {
        RemoveAutoAddedTopEdgeParts();
    }
    ApplyCushionClearances();
    // The design stays valid without a kit; the failure alert alone keeps it from being saved.
    if (IsSlider() && !FPartSeries->SliderKitId()) {
        FAlerts->Add(std::make_unique<TAlertFailure>(rsSelectSliderKit));
        // Leaving here also skips Validate, whose clearing of the list would drop the alert just
        // added.
        return;
    }
    if (FUseAutoHardware) {
        FAutoHardware->ApplySeries(*this);
    } else {
        FAutoHardware->ApplyHeadSupport(*this);
    }
    if (IsSlider() && FVoidMeasureSystem == TVoidMeasureSystem::vmCentreline) {
        ApplySliderCentrelineClearances();
    }
    // Must come before the cutouts are positioned, because PositionAutoHardwareCutouts compares
    // the edges' calculated lengths with its limits.
    CalculateLengths();
    PositionAutoHardwareCutouts();
    if (FUseAutoHardware) {
        FAutoHardware->AutoPosition();
    }
    if (FPartSeries->HeadSupport().GlassHeaderInUse()) {
        UpdateGlassHeaderLength();
    }
    ReindexDistinctLabels();
    // Starts the alert list afresh, so an alert that should survive the run has to be added after
    // this call, as OfferStockPanels does.
    Validate();
    OfferStockPanels();
    GenerateQuote();
}

// ---------------------------------------------------------------------------------------------
// Checks

bool TShower::CheckHasPanels() {
    if (HasPanel()) {
        return true;
    }
    FAlerts->Add(std::make_unique<TAlertFailure>(rsAtLeastOnePanel));
    return false;
}

// Looks for missing lengths in two passes: first through the measures that exist with a length of
// 0, then through the transoms, whose measures may not exist at all. The first problem found adds
// one alert and ends the check, so the user sees one message at a time.
bool TShower::CheckOverallsEntered() {
    // The simple measure of AKind on a panel for which AOnPanel holds; nullptr when the design
    // has none, which counts as a length of 0.
    const auto findMeasure = [this](TTightMeasureKind AKind, const auto& AOnPanel) -> TTightMeasureBase* {
        for (const auto& measure : *FTightMeasures) {
            if (measure->Kind() != AKind) {
                continue;
            }
            const TGlassPanel* panel = MeasurePanel(*measure);
            if (panel != nullptr && AOnPanel(panel)) {
                return measure.get();
            }
        }
        return nullptr;
    };
    const auto lengthOf = [](TTightMeasureBase* AMeasure) {
        return AMeasure != nullptr ? AMeasure->Length().Value() : 0.0;
    };
    // A door under a transom needs its own height or the transom's: both 0 (or missing) fail.
    const auto pairEntered = [&](const TTransom* ATransom) {
        // Without a transom there is no pair to complete, so a door or transom measure of 0 that
        // leads to no transom is not reported here.
        if (ATransom == nullptr) {
            return true;
        }
        TTightMeasureBase* transomMeasure =
            findMeasure(TTightMeasureKind::tmkTransom,
                        [ATransom](const TGlassPanel* APanel) { return APanel == ATransom->Panel(); });
        TTightMeasureBase* doorMeasure =
            findMeasure(TTightMeasureKind::tmkDoor, [this, ATransom](const TGlassPanel* APanel) {
                return DoorTransom(APanel) == ATransom;
            });
        // One entered length is enough: a transom measure of 0 with a door measure of 1900 gives
        // 1900 and passes, while a missing transom measure with a door measure of 0 gives 0 and
        // fails.
        return lengthOf(transomMeasure) + lengthOf(doorMeasure) != 0;
    };
    const auto fail = [this](const char* AMessage) {
        FAlerts->Add(std::make_unique<TAlertFailure>(AMessage));
        return false;
    };

    for (const auto& measure : *FTightMeasures) {
        // Head measures may still be 0 at this point, because the check runs before
        // CalculateHeadMeasures.
        if (measure->Length().Value() != 0 || measure->Kind() == TTightMeasureKind::tmkHead) {
            continue;
        }
        const bool pairKind =
            measure->Kind() == TTightMeasureKind::tmkTransom || measure->Kind() == TTightMeasureKind::tmkDoor;
        // Only a simple door or transom measure can be made good by its partner. Any other kind
        // has to be entered itself, and a composite stands on no single panel from which a transom
        // could be found.
        if (!pairKind || measure->IsComposite()) {
            return fail(rsOverallsNotEntered);
        }
        const TGlassPanel* panel = MeasurePanel(*measure);
        // A transom measure stands on the transom's own panel and a door measure on a door beneath
        // it, so each kind needs its own lookup to arrive at the same transom.
        const TTransom* transom = panel == nullptr                                   ? nullptr
                                  : measure->Kind() == TTightMeasureKind::tmkTransom ? GetTransom(panel)
                                                                                     : DoorTransom(panel);
        if (!pairEntered(transom)) {
            return fail(rsDoorOrTransomMeasure);
        }
    }
    // A transom without either measure has no measure of 0 to be found above.
    for (const auto& transom : *FTransoms) {
        if (transom->Panel() != nullptr && !pairEntered(transom.get())) {
            return fail(rsDoorOrTransomMeasure);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Hardware

void TShower::RemoveHardware(bool AOnlyRemoveAutoAdded) {
    // Inside the recalculation the run's own bracket covers this.
    const TShowerUpdate update(FCalculating ? nullptr : this);
    RemoveHardwareClearances();
    // Runs backwards because a deletion shifts the parts after it; going forwards would skip the
    // part that moves into the freed position.
    for (int position = FParts->Count() - 1; position >= 0; --position) {
        if (!AOnlyRemoveAutoAdded || (*FParts)[position]->AutoAdded()) {
            FParts->Delete(position);
        }
    }
    const IDesignCatalogue* catalogue = DesignCatalogue();
    const auto glassDefaults = FShowerDefaults->GetGlass();
    for (const auto& panel : *FPanels) {
        for (TEdge* edge : panel->Edges()) {
            // A finish that was overridden on the edge is kept; the others go back to the
            // defaults, even when only automatically added parts are being removed.
            if (edge->FinishOverridden()) {
                continue;
            }
            // Mitred edges have a default finish of their own. Without glass defaults the id is
            // -1, and without a catalogue the edge is left with no finish type.
            const int finishId = glassDefaults == nullptr ? -1
                                 : edge->IsMitred()       ? glassDefaults->GetEdgeFinishIdMitres()
                                                          : glassDefaults->GetDefaultEdgeFinishId();
            edge->SetFinishType(catalogue != nullptr ? catalogue->GetEdgeFinishType(finishId) : nullptr);
        }
    }
}

// Clears the way for ApplyHeadSupport when automatic hardware is off. Only automatically added
// parts go, and of these only the ones positioned on a top edge or the bars and channels without
// an edge; parts the user added stay where they are.
void TShower::RemoveAutoAddedTopEdgeParts() {
    for (int position = FParts->Count() - 1; position >= 0; --position) {
        const TPart* part = (*FParts)[position];
        const TEdge* edge = part->Edge();
        const bool onTop = part->IsPositioned() && edge != nullptr && edge->EdgeType() == TEdgeType::etTop;
        // A support bar sits on no edge; the head support step places it anew.
        const bool edgelessBar = edge == nullptr && (part->PartType() == TPartType::ptHeadBar ||
                                                     part->PartType() == TPartType::ptHeadChannel);
        if (part->AutoAdded() && (onTop || edgelessBar)) {
            FParts->Delete(position);
        }
    }
}

// Adjusts the cutouts of handles, wall clamps and standoff fittings to the calculated size of
// their glass. It changes only where a cutout sits and neither adds nor removes parts. Parts
// without a cutout or an edge are passed over, as there is nothing to place or to measure against.
void TShower::PositionAutoHardwareCutouts() {
    if (!FUseAutoHardware) {
        return;
    }
    const auto hardware = FShowerDefaults->GetHardware();
    for (const auto& part : *FParts) {
        TCutout* cutout = part->Cutout();
        const TEdge* edge = part->Edge();
        if (cutout == nullptr || edge == nullptr) {
            continue;
        }
        const double edgeLength = edge->Length().Value();
        switch (part->PartType()) {
        case TPartType::ptHandle: {
            if (!part->AutoAdded() || !part->IsPositioned()) {
                break;
            }
            // This centring is only a first choice: when a slider kit is selected, its own handle
            // rules below can replace it.
            if (hardware != nullptr && hardware->GetCentreHandlesOnDoorsLessThan() &&
                edgeLength < hardware->GetCentreHandlesOnDoorsLessThanValue().Value()) {
                cutout->SetPosition(TCutoutPosition::AlignToCentre);
            }
            const std::optional<int> kitId = FPartSeries->SliderKitId();
            if (!kitId) {
                break;
            }
            // The kit's properties are reached through this clone, so it has to stay in scope for
            // as long as kit is used.
            const std::unique_ptr<TPart> kitPart = GetPartMasterList()->ClonePart(kitId);
            const auto* kit =
                kitPart != nullptr ? dynamic_cast<const TPPSliderKit*>(kitPart->Properties()) : nullptr;
            if (kit == nullptr) {
                break;
            }
            const auto placeFromBottom = [cutout](TLength AHeight) {
                cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
                cutout->SetOffsetPosition(TOffsetPosition::opFromBottom);
                cutout->SetOffsetAmount(AHeight);
            };
            const double halfEdge = edgeLength / 2;
            if (kit->DoorHandleCenterOnDoor()) {
                const double minHeight = static_cast<double>(kit->DoorHandleMinHeight());
                const double maxHeight = static_cast<double>(kit->DoorHandleMaxHeight());
                // Centres the handle but keeps its height within the kit's limits, where a limit
                // of 0 means none. With limits of 900 and 1100, an edge of 1700 has its middle at
                // 850 and the handle goes to 900; an edge of 2300 has it at 1150 and the handle
                // goes to 1100; an edge of 2000 is simply centred at 1000.
                if (minHeight > 0 && halfEdge <= minHeight) {
                    placeFromBottom(kit->DoorHandleMinHeight());
                } else if (maxHeight > 0 && halfEdge >= maxHeight) {
                    placeFromBottom(kit->DoorHandleMaxHeight());
                } else {
                    cutout->SetPosition(TCutoutPosition::AlignToCentre);
                }
            } else if (static_cast<double>(kit->DoorHandleDefaultHeight()) > 0) {
                placeFromBottom(kit->DoorHandleDefaultHeight());
            }
            break;
        }
        case TPartType::ptWallClamp: {
            if (!part->AutoAdded() || !part->IsPositioned() || hardware == nullptr ||
                cutout->Position() != TCutoutPosition::ManuallyPositioned) {
                break;
            }
            const TOffsetPosition side = cutout->OffsetPosition();
            // The insets are distances from a side, so a clamp offset from the top or bottom is
            // left alone.
            if (side != TOffsetPosition::opFromLeft && side != TOffsetPosition::opFromRight) {
                break;
            }
            const auto inset = hardware->GetClampInset1();
            const auto insetElse = hardware->GetClampInsetElse();
            if (inset == nullptr) {
                break;
            }
            // An edge shorter than twice the inset has no room for it from both ends, so the clamp
            // is centred. With an inset of 100 and a threshold of 600, an edge of 180 is centred,
            // one of 500 gets the inset of 100, and one of 600 or more gets the other inset if
            // there is one.
            if (edgeLength < 2 * inset->GetValue().Value()) {
                cutout->SetPosition(TCutoutPosition::AlignToCentre);
            } else if (edgeLength < inset->GetThreshold().Value()) {
                cutout->SetOffsetAmount(inset->GetValue());
            } else if (insetElse != nullptr) {
                cutout->SetOffsetAmount(insetElse->GetValue());
            }
            break;
        }
        case TPartType::ptStandoffFitting: {
            const auto* fitting = dynamic_cast<const TPPStandoffFitting*>(part->Properties());
            const TGlassPanel* panel = part->Panel();
            // Unlike the handle and the clamp, a fitting need not have been added automatically to
            // be moved here, but a cutout whose position is locked is left as it is.
            if (fitting == nullptr || panel == nullptr || !fitting->HoleInsetChangesOnWidth() ||
                cutout->Position() != TCutoutPosition::ManuallyPositioned || cutout->PositionLocked()) {
                break;
            }
            const TEdge* top = panel->TopEdge();
            const double topLength = top != nullptr ? top->Length().Value() : 0;
            // The width of the panel is taken from its top edge. A width equal to the threshold
            // does not yet count as wide, and a panel without a top edge counts as 0.
            if (topLength <= static_cast<double>(fitting->HoleInsetPanelWidthThreshold())) {
                break;
            }
            const bool doorBeside = cutout->OffsetPosition() == TOffsetPosition::opFromLeft
                                        ? panel->PrevIsDoor()
                                        : panel->NextIsDoor();
            const double awayFromDoor = static_cast<double>(fitting->HoleInsetAwayFromDoor());
            const double awayFromOther = static_cast<double>(fitting->HoleInsetAwayFromOther());
            cutout->SetOffsetAmount(
                TLength(doorBeside ? topLength - awayFromDoor - awayFromOther : awayFromDoor));
            break;
        }
        default:
            break;
        }
    }
}

void TShower::HeadSupportBeforeChanged() {
    // With automatic hardware the next recalculation replaces the head support anyway.
    if (!FUseAutoHardware) {
        FAutoHardware->ClearHeadSupport(*this);
    }
}

// ---------------------------------------------------------------------------------------------
// Glass header

void TShower::UpdateGlassHeaderLength() {
    TGlassPanel* door = GetFirstDoorPanel();
    // A design without a door leaves both of the header's lengths as they were.
    if (door == nullptr) {
        return;
    }
    const TGlassPanelList plane = GetPlane(door);
    TBothSystems tight;
    // The header spans the whole plane of the first door, so the tight lengths of all its top
    // edges are added up; a panel without a top edge adds nothing.
    for (const TGlassPanel* panel : plane) {
        if (const TEdge* top = panel->TopEdge()) {
            tight.Add(top->TightLength());
        }
    }
    TGlassPanel* first = plane.front();
    TGlassPanel* last = plane.back();
    const TJunction* leftJunction = first->LeftJunction();
    // At a fixed neighbour whose junction overlaps towards that side, the header also covers the
    // thickness of the glass there. Top edges of 700 and 800 with one such end of 10 make a tight
    // length of 1510.
    if (first->PrevIsFixed() && leftJunction != nullptr &&
        leftJunction->Intersection() == TJunctionIntersection::LeftPanelOverlaps) {
        tight.Add(first->Glass().Thickness());
    }
    const TJunction* rightJunction = last->RightJunction();
    if (last->NextIsFixed() && rightJunction != nullptr &&
        rightJunction->Intersection() == TJunctionIntersection::RightPanelOverlaps) {
        tight.Add(last->Glass().Thickness());
    }
    // The tight length is kept up to date even when the user has overridden the header's length;
    // only the length itself is then left untouched.
    FGlassHeader->TightLength().Assign(tight.Imperial, tight.Metric);
    if (FGlassHeader->OverrideLength()) {
        return;
    }
    TBothSystems length = tight;
    if (const auto glassDefaults = FShowerDefaults->GetGlass()) {
        const TZRValue& clearance = glassDefaults->GetGlassHeaderWallClearance();
        // The clearance comes off once for each end that meets a wall: a tight length of 1510 with
        // a clearance of 3 and a wall at one end gives 1507. Without glass defaults the length
        // equals the tight length.
        if (first->PrevIsWall()) {
            length.Subtract(clearance);
        }
        if (last->NextIsWall()) {
            length.Subtract(clearance);
        }
    }
    FGlassHeader->Length().Assign(length.Imperial, length.Metric);
}

// ---------------------------------------------------------------------------------------------
// Validation

void TShower::Validate() {
    TDesign::Validate();
    FAlerts->Clear();
    FPanels->Validate();
    FTransoms->Validate();
    FParts->Validate();
    ValidateFinishes();
}

// Removes the finish alerts already in the list before adding new ones, so it can also be called
// on its own without doubling them.
void TShower::ValidateFinishes() {
    for (int position = FAlerts->Count() - 1; position >= 0; --position) {
        const TAlertBase* alert = (*FAlerts)[position];
        if (dynamic_cast<const TShowerFinishNotAssignedAlert*>(alert) != nullptr ||
            dynamic_cast<const TPartFinishNotAssignedAlert*>(alert) != nullptr) {
            FAlerts->Remove(alert);
        }
    }
    const auto alertDefaults = FShowerDefaults->GetAlerts();
    if (alertDefaults == nullptr) {
        return;
    }
    const TAlertDefaultSeverity showerSeverity = alertDefaults->GetShowerPartFinishNotAssignedSeverity();
    const TAlertDefaultSeverity partSeverity = alertDefaults->GetIndividualPartFinishNotAssignedSeverity();
    const bool showerHasFinish = FPartFinish->Id() != -1;
    if (showerSeverity != TAlertDefaultSeverity::adsOff && !showerHasFinish) {
        FAlerts->Add(std::make_unique<TShowerFinishNotAssignedAlert>(showerSeverity));
    }
    // While the alert for the whole shower is raised, the parts are not listed one by one. If that
    // alert is switched off, the parts are still checked even though the shower has no finish.
    if (partSeverity == TAlertDefaultSeverity::adsOff ||
        (showerSeverity != TAlertDefaultSeverity::adsOff && !showerHasFinish) || FParts->Count() == 0) {
        return;
    }
    const auto masterList = GetPartMasterList();
    std::vector<int> alerted;
    for (const auto& part : *FParts) {
        // Parts are alerted once per part id, so four clamps of the same id without a finish give
        // one alert, not four.
        if (part->PartFinish().Id() > 0 ||
            std::find(alerted.begin(), alerted.end(), part->Id()) != alerted.end()) {
            continue;
        }
        const TPart* master = masterList->ItemById(part->Id());
        // A part that the master list does not know, or that comes in no finishes, has nothing to
        // choose from and raises no alert.
        if (master == nullptr || master->Finishes().Empty()) {
            continue;
        }
        alerted.push_back(part->Id());
        FAlerts->Add(std::make_unique<TPartFinishNotAssignedAlert>(partSeverity, part->AlertPart()));
    }
}

// Looks up the stock parts that fit each panel that is not a gap, and raises an alert for each
// panel that has some. The alert is added even when a stock panel is selected automatically, so
// the user still learns of the choice.
void TShower::OfferStockPanels() {
    const auto glassDefaults = FShowerDefaults->GetGlass();
    const bool autoSelect = glassDefaults != nullptr && glassDefaults->GetAutoSelectStockPanel();
    for (const auto& panel : *FPanels) {
        if (panel->IsGap()) {
            continue;
        }
        const TPartList fitting = StockPartsForPanel(*panel);
        if (fitting.empty()) {
            // Drops a stock panel chosen earlier, which may no longer fit after the sizes have
            // changed.
            panel->SetStockPanel(nullptr);
            continue;
        }
        if (autoSelect) {
            panel->UseStockPanel(fitting.front()->Id());
        }
        FAlerts->Add(std::make_unique<TStockPanelAvailableAlert>(panel.get()));
    }
}

// ---------------------------------------------------------------------------------------------
// What the alerts' actions call

void TShower::SetPartCatalogueFinishId(int APartId, int APartCatalogueFinishId) {
    FParts->SetPartCatalogueFinishId(APartId, APartCatalogueFinishId);
}

} // namespace vardell
