#pragma once
// The design document: one frameless glass shower enclosure with everything it owns (panels,
// junctions, transoms, parts, cutouts, tight measures, alerts, quote, price, part series,
// glass, glass header, head slope), edited between BeginUpdate and EndUpdate. When the
// outermost bracket closes the shower recalculates and then tells its observers once.

#include "business/Alerts.h"
#include "business/AutoHardware.h"
#include "business/Cutout.h"
#include "business/GlassHeader.h"
#include "business/GlassPanel.h"
#include "business/HeadSlope.h"
#include "business/Junction.h"
#include "business/Observer.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/Price.h"
#include "business/Quote.h"
#include "business/Series.h"
#include "business/SeriesIntf.h"
#include "business/TightMeasure.h"
#include "business/TightMeasureIntf.h"
#include "business/Transom.h"
#include "core/BusinessObjects.h"
#include "core/Types.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ShowerDefaultsIntf.h"

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vardell {

class TPPSliderKit;
class IDesignPrices;

inline constexpr const char* rsNoDefaultGlassProduct =
    "You have not defined a default Glass Product in your System Settings.";
inline constexpr const char* rsNoPanelsExist = "No Panels Exist";
// The texts of the quote's extras.
inline constexpr const char* rsExtrasItemCode = "EXTRAS";
inline constexpr const char* rsExtraCharges = "Extra Charges";
inline constexpr const char* rsFirstPanelLaborCharge = "First Panel Labor Charge";
inline constexpr const char* rsExtraPanelsLaborCharge = "Extra Panels Labor Charge";
inline constexpr const char* rsLaborHours = "Labor Hours";
inline constexpr const char* rsLaborFlatRate = "Labor Flat Rate";
inline constexpr const char* rsRemovalDisposalFee = "Removal/Disposal Fee";
inline constexpr const char* rsShippingDeliveryFee = "Shipping/Delivery Fee";
// The item code of the labour item of every panel after the first; never translated.
inline constexpr const char* cExtraPanelsLabourItemCode = "LABOURP2+";

// The abstract design a job holds.
class TDesign : public TkwBusinessObject {
public:
    virtual std::string Description() const = 0;
};

// Camera settings of the 3D view.
class T3DSettings : public TkwBusinessObject {
public:
    std::string ClassName() const override { return "T3DSettings"; }
    double DefaultRotationX = 0;
    double DefaultRotationY = 0;
    double DefaultFocalLength = 0;
    double SavedRotationX = 0;
    double SavedRotationY = 0;
    double SavedFocalLength = 0;
    // Six fixed-format attributes; reading does nothing for a missing element and raises
    // EConvertError for a missing or malformed attribute.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;
};

// The panel-list positions of the first and last panel of one install-sheet row.
struct TRowBeginEnd {
    int PanelStart = 0;
    int PanelEnd = 0;
};

class TShower final : public TDesign,
                      public IqvSubject,
                      public ISeriesShower,
                      public ITightMeasureEdgeLookup,
                      public IAlertShower {
public:
    TShower(std::shared_ptr<IShowerDefaults> AShowerDefaults, std::shared_ptr<IQuoteDefaults> AQuoteDefaults);
    TShower(const TShower&) = delete;
    TShower& operator=(const TShower&) = delete;
    ~TShower() override;

    std::string ClassName() const override { return "TShower"; }

    // ---- the document ----
    const std::shared_ptr<IShowerDefaults>& ShowerDefaults() const noexcept { return FShowerDefaults; }
    const std::shared_ptr<IQuoteDefaults>& QuoteDefaults() const noexcept { return FQuoteDefaults; }
    TShowerType ShowerType() const noexcept { return FShowerType; }
    void SetShowerType(TShowerType AValue);
    bool AutoHardware() const noexcept { return FUseAutoHardware; }
    void SetAutoHardware(bool AValue) noexcept { FUseAutoHardware = AValue; }
    bool IsValid() const noexcept { return FIsValid; }
    bool LeftWall() const noexcept { return FLeftWall; }
    bool RightWall() const noexcept { return FRightWall; }
    void SetLeftWall(bool AValue);
    void SetRightWall(bool AValue);
    bool GetToCeiling() const;
    bool ToCeiling() const { return GetToCeiling(); }
    void SetToCeiling(bool AValue) noexcept { FToCeiling = AValue; }
    TVoidMeasureSystem VoidMeasureSystem() const noexcept { return FVoidMeasureSystem; }
    void SetVoidMeasureSystem(TVoidMeasureSystem AValue) noexcept { FVoidMeasureSystem = AValue; }
    std::optional<int> TemplateId() const noexcept { return FTemplateId; }
    void SetTemplateId(std::optional<int> AValue) noexcept { FTemplateId = AValue; }
    bool Calculating() const noexcept { return FCalculating; }
    bool ReindexPanelsOnCalculate() const noexcept { return FReindexPanelsOnCalculate; }
    void SetReindexPanelsOnCalculate(bool AValue) noexcept { FReindexPanelsOnCalculate = AValue; }
    bool GenerateTightMeasuresOnCalculate() const noexcept { return FGenerateTightMeasuresOnCalculate; }
    void SetGenerateTightMeasuresOnCalculate(bool AValue) noexcept {
        FGenerateTightMeasuresOnCalculate = AValue;
    }

    TQuote& Quote() noexcept { return *FQuote; }
    TAlertList& Alerts() noexcept { return *FAlerts; }
    const TAlertList& Alerts() const noexcept { return *FAlerts; }
    TAutoHardware& AutoHardwareEngine() noexcept { return *FAutoHardware; }
    TShowerJunctionList& Junctions() noexcept { return *FJunctions; }
    const TShowerJunctionList& Junctions() const noexcept { return *FJunctions; }
    TShowerTransomList& Transoms() noexcept { return *FTransoms; }
    const TShowerTransomList& Transoms() const noexcept { return *FTransoms; }
    TShowerGlassPanelList& Panels() noexcept { return *FPanels; }
    const TShowerGlassPanelList& Panels() const noexcept { return *FPanels; }
    TShowerTightMeasureList& TightMeasures() noexcept { return *FTightMeasures; }
    const TShowerTightMeasureList& TightMeasures() const noexcept { return *FTightMeasures; }
    TShowerPartList& Parts() noexcept { return *FParts; }
    const TShowerPartList& Parts() const noexcept { return *FParts; }
    TShowerCutoutList& PartCutoutReferences() noexcept { return *FPartCutoutReferences; }
    TManualCutoutList& ManuallyAddedCutouts() noexcept { return *FManuallyAddedCutouts; }
    THeadSlope& HeadSlope() noexcept { return *FHeadSlope; }
    TGlassHeader& GlassHeader() noexcept { return *FGlassHeader; }
    std::vector<std::string>& GlassTreatments() noexcept { return FGlassTreatments; }
    const std::vector<std::string>& GlassTreatments() const noexcept { return FGlassTreatments; }
    TPartSeries& PartSeries() noexcept { return *FPartSeries; }
    const TPartSeries& PartSeries() const noexcept { return *FPartSeries; }
    // Frees the current series; takes ownership of AValue and sets its shower; without one
    // an empty series is made, so the shower always has a series.
    void SetPartSeries(std::unique_ptr<TPartSeries> AValue);
    TPartFinish& PartFinish() noexcept { return *FPartFinish; }
    // The catalogue's part finish AId becomes the design's finish and every part's (as far as
    // the part offers it); nothing for -1. A finish the catalogue does not know leaves the
    // design without a finish and the parts as they are. Then the finish alerts are checked
    // again and the quote rebuilt. No update bracket, no notification.
    void SetPartCatalogueFinish(int AId, int APartCatalogueId);
    TGlassProduct& Glass() noexcept { return *FGlass; }
    const TGlassProduct& Glass() const noexcept { return *FGlass; }
    // Inside a bracket: takes ownership; every non-gap panel whose glass had the old
    // product's Id (or -1) gets a copy of the new one.
    void SetGlass(std::unique_ptr<TGlassProduct> AValue);
    std::optional<std::string> GlassStamp() const { return FGlassStamp; }
    // Panels whose stamp equals the current one get the new stamp; notifies at once.
    void SetGlassStamp(const std::optional<std::string>& AValue);
    TPrice& Price() noexcept { return *FPrice; }
    T3DSettings& Settings3D() noexcept { return *FSettings3D; }

    // Empties the design and initialises it from the defaults, inside a bracket.
    void ClearDesign();

    // ---- quote ----
    // Replaces the extras group (labour, the extra charges and the surcharges) with a new one,
    // then StoreQuotePrice. The group exists only when it holds an item.
    void GenerateQuoteExtras();
    // The price summary takes the quote's cost total, labour price, sell total and tax total;
    // its pricing method and figure stay.
    void StoreQuotePrice();

    // ---- the job's prices ----
    // The prices of the job this design is quoted in, handed over by whoever prepared the job
    // for quoting. Every line of the design's quote is priced from them; without them (nullptr)
    // every price is 0. Reading a design or clearing it keeps them.
    const std::shared_ptr<IDesignPrices>& JobPrices() const noexcept { return FJobPrices; }
    void SetJobPrices(std::shared_ptr<IDesignPrices> APrices) noexcept { FJobPrices = std::move(APrices); }

    // ---- update bracket and observers ----
    void BeginUpdate() override;
    // Raises EkwDeveloperException without a matching BeginUpdate. The outermost one, with
    // notifications on, recalculates and then notifies.
    void EndUpdate() override;
    int UpdateCount() const noexcept { return FUpdateCount; }
    void DisableNotifyUpdates() noexcept { FNotifyUpdates = false; }
    void EnableNotifyUpdates() noexcept { FNotifyUpdates = true; }
    bool NotifyUpdates() const noexcept { return FNotifyUpdates; }
    // True while the design is being freed: its parts need not take their clearances out of
    // the edges one by one, the edges' clearances are gone already.
    bool BeingFreed() const noexcept { return FFreeing; }
    void Attach(IqvObserver* AObserver) override;
    void Detach(IqvObserver* AObserver) override;
    void Notify() override;
    void AttachSelectedPanelChanged(IqvObserver* AObserver);
    void DetachSelectedPanelChanged(IqvObserver* AObserver);
    void NotifySelectedPanelChanged();
    void AttachSelectedPartChanged(IqvObserver* AObserver);
    void DetachSelectedPartChanged(IqvObserver* AObserver);
    void NotifySelectedPartChanged();

    // ---- selection ----
    TGlassPanel* SelectedPanel();
    void SetSelectedPanel(TGlassPanel* AValue);
    TPart* SelectedPart();
    void SetSelectedPart(TPart* AValue);
    void BeforeAssign(const TkwBusinessObjectBase& ASource) override;
    void AfterAssign(const TkwBusinessObjectBase& ASource) override;

    // ---- layout editing ----
    // AIndex is a list position, 0 .. the panel count; outside it raises
    // EkwDeveloperException.
    TGlassPanel* InsertPanel(int AIndex, TPanelType APanelType, TShowerConfiguration AConfiguration);
    TGlassPanel* AddPanel(TPanelType APanelType, TShowerConfiguration AConfiguration);
    void RemovePanel(TGlassPanel* arPanel);
    TJunction* CreateJunction(TGlassPanel* ALeftPanel, TGlassPanel* ARightPanel,
                              TShowerConfiguration AConfiguration);
    // Inside a bracket: Recalculate of every junction whose Index differs (-1: all).
    void RecalculateJunctions(int AIgnoreJunctionIndex);
    void ReindexPanels();
    bool Is360() const;
    void RemoveEdgeMeasure(TEdge* AEdge);
    void RemoveAllAdjustments();
    void RemoveNonPartClearances();
    void RemovePartClearance(const TPartClearance* APartClearance);
    void RemoveRedistributedAdjustment(const TEdgeAdjustment* arSourceAdjustment);
    void UpdateWallMeasures(bool ALeftWall);

    // ---- recalculation ----
    // Takes the hardware clearances out of the edges, deletes the automatically added parts
    // (every part when AOnlyRemoveAutoAdded is false) and resets every edge finish the user did
    // not choose. Outside the recalculation it opens its own update bracket.
    void RemoveHardware(bool AOnlyRemoveAutoAdded);
    // Replaces the finish-not-assigned alerts with those the design needs now.
    void ValidateFinishes();
    // The glass header's tight length from the first door's plane, and its length unless the
    // user overrode it.
    void UpdateGlassHeaderLength();
    // Empties the alert list, then the panels, transoms and parts add their alerts, and the
    // finish alerts follow.
    void Validate() override;
    // Deletes, from the last part to the first, every positioned, automatically added part on
    // a top edge, and every automatically added head bar or head channel without an edge (a
    // support bar sits on none), so that the head support step places them anew.
    void RemoveAutoAddedTopEdgeParts();
    // With automatic hardware: moves the cutouts of the automatically placed handles and wall
    // clamps, and of the standoff fittings, to where the door and panel sizes put them.
    void PositionAutoHardwareCutouts();
    // Every part with APartId whose finish has no Id yet (0 or less) gets the finish.
    void SetPartCatalogueFinishId(int APartId, int APartCatalogueFinishId) override;
    // The design's one way to rebuild its quote: the items are built again from the panels and
    // parts (less what the slider kits hold), then GenerateQuoteExtras. The quote's quantity,
    // extra charges, surcharges and admin override stay; its sell-total method comes again from
    // the shower price method. Neither notifies nor opens a bracket.
    void GenerateQuote() override;

    // ---- tight-measure generation ----
    // Generates, links, splits and orders the design's tight measures from its panels and
    // walls; clears GenerateTightMeasuresOnCalculate.
    void GenerateTightMeasures();
    // The steps of generation. The measure of AKind on AEdge, made and appended when missing,
    // then linked into its run (nullptr without an edge).
    TTightMeasure* EnsureTightMeasure(TTightMeasureKind AKind, TEdge* AEdge);
    // A swing door whose base measure has no length gets the defaults' door width, locked.
    void ApplyDefaultDoorWidth(TGlassPanel* APanel);
    // Makes or removes the step-down and step-up measures of the base edge's panel.
    void UpdateStepMeasures(TEdge* AEdge);
    // Groups the base (or horizontal notch) measure into the run it shares with its
    // neighbours, splitting or merging runs where junctions and floor levels now say so.
    void LinkBaseComposite(TTightMeasure* AMeasure, TEdge* AEdge);
    // The same for a head measure and the head run along the tops.
    void LinkHeadComposite(TTightMeasure* AMeasure, TEdge* AEdge);
    // Cuts the composite before AMeasure; a composite left with fewer than two children goes.
    void SplitComposite(TCompositeTightMeasure* AComposite, TTightMeasure* AMeasure);
    // Orders the measures from left to right, the head measures after the others and every
    // composite directly before its first child, and numbers them from 1.
    void OrderTightMeasures();

    // ---- clearances ----
    // The cushion clearances of every edge of every non-gap panel of the chain.
    void ApplyCushionClearances();
    // On a slider measured on the centreline: the overlap clearances of the panels' side edges.
    void ApplySliderCentrelineClearances();
    // Takes the adjustments made from part clearances out of every edge length, undoing their
    // redistribution first.
    void RemoveHardwareClearances();

private:
    // The steps of quote generation.
    void DeductSliderKitComponents();
    // Takes AQuantity off every direct quote item of the part id, from the last to the first;
    // an item left with nothing goes.
    void DeductQuoteItems(int APartId, int AQuantity);
    void AddQuoteExtras();
    // The quote's extras group, appended when there is none.
    TQuoteItem& ExtrasGroupItem();
    TQuoteItem& AddExtraItem(const std::string& ADescription, bool ATaxable, int AQuantity, Currency APrice);
    void AddShowerLabour();
    void AddSurcharges();

    // The cushion clearances of one panel's edges, around its outline from the left edge.
    void ApplyPanelCushionClearances(TGlassPanel* APanel);
    // The cushion clearance one edge gets by its place, or nullptr when it gets none.
    // ALeftEdge for the panel's left edge, else its right edge.
    std::unique_ptr<TEdgeClearance> CalculateSideEdgeClearance(TEdge* AEdge, bool ALeftEdge);
    std::unique_ptr<TEdgeClearance> CalculateLeftEdgeClearance(TEdge* AEdge) {
        return CalculateSideEdgeClearance(AEdge, true);
    }
    std::unique_ptr<TEdgeClearance> CalculateRightEdgeClearance(TEdge* AEdge) {
        return CalculateSideEdgeClearance(AEdge, false);
    }
    std::unique_ptr<TEdgeClearance> CalculateTopEdgeClearance(TEdge* AEdge);
    std::unique_ptr<TEdgeClearance> CalculateBottomEdgeClearance(TEdge* AEdge);
    std::unique_ptr<TEdgeClearance> CalculateExtraEdgeClearance(TEdge* AEdge);
    // A clearance of AEdge for the reason, its amount set in the current measuring system;
    // nullptr when the amount comes to 0 there.
    std::unique_ptr<TEdgeClearance> NewEdgeClearance(TEdge* AEdge, const std::string& AReason,
                                                     double AAmount) const;
    std::unique_ptr<TEdgeClearance> NewEdgeClearance(TEdge* AEdge, const std::string& AReason,
                                                     const TZRValue& AAmount) const;
    // The sliding-door overlap the panel takes, from the defaults or the series' slider kit.
    TLength SliderOverlap(const TGlassPanel* APanel) const;
    // The slider overlap clearance of one side edge at its junction (nothing without one).
    void ApplySliderCentrelineClearance(TEdge* AEdge, const TJunction* AJunction, bool ARightEdge);
    // On a slider: a square joint at which the panel of the left (ALeftEdge) or right edge
    // overlaps a neighbour on a door plane. Such a joint takes the overlap clearance in place of
    // the edge's centreline adjustment.
    bool OverlapsASliderDoorPlane(const TJunction* AJunction, bool ALeftEdge) const;
    // The centreline offset of the first outer panel of APanel's plane; 0 without one.
    double OuterPlaneOffset(TGlassPanel* APanel) const;

public:
    // ---- junction edge adjustments ----
    // The square-cut, mitre and overlap adjustments of the panel's edges at its junctions.
    void ApplyEdgeAdjustments(TGlassPanel* APanel);

private:
    // The mitre correction of a notch's vertical edge (etNotchLeftVert or etNotchRightVert).
    void AddNotchMitreAdjustment(TGlassPanel* APanel, TEdgeType AEdgeType);
    // The adjustment of a side edge for the joint at AJunction (nullptr at a wall or open end),
    // and its front mitre addition.
    void ApplyJunctionAdjustment(TEdge* AEdge, TJunction* AJunction);
    // The main adjustment of a side edge by the centreline or the exterior-glass rules, its
    // reason in AReason; empty when the joint is angled and the edge goes to the angled-joint
    // rules instead. 0 means no adjustment.
    std::optional<double> CentrelineJunctionAdjustment(TEdge* AEdge, const TJunction* AJunction,
                                                       std::string& AReason) const;
    std::optional<double> ExteriorJunctionAdjustment(TEdge* AEdge, const TJunction* AJunction,
                                                     std::string& AReason) const;
    // The angled-joint rules of one side edge of a panel, ALeftEdge for its left edge: its
    // adjustment and front mitre addition.
    void AngledJunctionAdjustment(TEdge* AEdge, bool ALeftEdge);
    void LeftAngledJunctionAdjustment(TEdge* AEdge) { AngledJunctionAdjustment(AEdge, true); }
    void RightAngledJunctionAdjustment(TEdge* AEdge) { AngledJunctionAdjustment(AEdge, false); }
    // The overlap depth o of the angled-joint rules for the neighbour across the joint.
    double AngledOverlapDepth(TGlassPanel* ANeighbour, double AThinner) const;

public:
    // ---- tight-measure application ----
    // Recomputes the length of every head measure of the chain.
    void CalculateHeadMeasures();
    // Applies the tight measures to the panels from the wall side; false only when the head
    // slope is invalid.
    bool ApplyTightMeasures();

private:
    // The steps of ApplyTightMeasures for one panel of the walk. A measure the design lacks
    // counts as length 0 where a height is split, and is left out where an edge would take it.
    void ApplyCornerMeasures(TGlassPanel* APanel);
    void ApplyNotchMeasures(TGlassPanel* APanel);
    void ApplyLeftOveralls(TGlassPanel* APanel);
    void ApplyRightOveralls(TGlassPanel* APanel);
    void ApplyStepDown(TGlassPanel* APanel);
    void ApplyStepUp(TGlassPanel* APanel);
    // AHeight is the whole wall-side height of the door and its transom.
    void ApplyTransomSplitLeft(TGlassPanel* APanel, const TZRValue& AHeight);
    void ApplyTransomSplitRight(TGlassPanel* APanel, const TZRValue& AHeight);
    // Shares the wall measure's outage between the door's and the transom's edges on that
    // side; a zero divisor leaves both outages cleared.
    void SplitTransomOutage(TGlassPanel* APanel, TTightMeasure* AMeasure);
    void ApplyRightWallMeasure(TGlassPanel* APanel);

public:
    // ---- panel lengths ----
    // Every edge length of every panel, with the door and transom clearances redistributed.
    void CalculateLengths();
    // Redistributes the doors' adjustments across their runs: of the tight lengths when ATight,
    // else of the lengths.
    void RedistributeDoorAdjustments(bool ATight);

private:
    // The steps of CalculateLengths and RedistributeDoorAdjustments.
    void DistributeDoorClearancesToTransom();
    // Copies the entries of AList that were there when the copy began onto AEdge's length, as
    // redistributable adjustments named after APanel (negated on APanel's own edge): AList may
    // be AEdge's own list, which the copy appends to.
    void CopyRedistributions(TGlassPanel* APanel, TEdgeAdjustmentList& AList, TEdge* AEdge);
    // The fixed-panel edge that takes up the door's adjustments, or nullptr.
    TEdge* DoorAdjustingEdge(TGlassPanel* APanel, bool APreferLeft) const;
    void RedistributeAcrossRun(bool ATight, TEdge* AFixedEdge, TEdge* ADoorEdge);
    // As CopyRedistributions, for a run: onto the tight length when ATight, the sign by the
    // run's direction and the target's side.
    void CopyRedistributionsToEdge(bool ATight, bool ARightward, TEdge* ASource, TEdge* ATarget,
                                   TEdgeAdjustmentList& AList);
    // One edge along the row: a side edge to the other side of its panel or to the facing side
    // of the neighbour; nullptr once AEdge was ATarget or the row ends.
    static void StepEdge(TEdge*& AEdge, const TEdge* ATarget, bool ARight);

public:
    // ---- queries ----
    std::string Description() const override;
    TShowerConfiguration Configuration() const;
    void SetConfiguration(TShowerConfiguration AValue) noexcept { FConfiguration = AValue; }
    TGlassPanel* ExtremeLeftPanel() const;
    TGlassPanel* ExtremeRightPanel() const;
    bool HasPanel() const { return FPanels->Count() > 0; }
    bool HasDoor() const;
    bool HasDoubleDoor() const;
    bool IsSlider() const override { return FShowerType == TShowerType::stSlider; }
    bool IsDoubleSlider() const;
    // The properties of the design's first slider kit part; nullptr without one.
    const TPPSliderKit* SliderKit() const;
    TGlassPanel* GetFirstDoorPanel() const;
    TTransom* GetTransom(const TGlassPanel* APanel) const;
    // The transom over the door (as its left or right door), or nullptr.
    TTransom* DoorTransom(const TGlassPanel* ADoor) const;
    TTightMeasure* GetMeasure(const TEdge* aEdge) const;
    TTightMeasure* GetMeasure(const TEdge* aEdge, TTightMeasureKind aType) const;
    TTightMeasure* GetMeasureInComposite(const TEdge* aEdge) const;
    TCompositeTightMeasure* GetComposite(const TEdge* aEdge) const;
    TCompositeTightMeasure* GetComposite(const TTightMeasure* aMeasure) const;
    TGlassPanelList GetPlane(TGlassPanel* AContainingPanel) const;
    TPartList GetPartsByPartType(TPartTypes aPartTypes, bool AOnlyIfHasCutout) const;
    // The parts whose cutouts a part on AEdge may be aligned to; for a part, the same list for
    // its edge without the part itself (empty when it cannot be aligned or has no edge).
    TPartList GetAlignToParts(const TEdge* AEdge) const;
    TPartList GetAlignToParts(const TPart* APart) const;
    // The other parts of those types, lying the same way, whose position is within the
    // hardware defaults' align-to tolerance of APart's (empty unless APart is positioned).
    TPartList GetPartsAlignedTo(const TPart* APart, TPartTypes APartTypes) const;
    // The edge cutouts and countersunk holes of every glass panel, panel by panel (new
    // non-owning list; plain holes are left out).
    TCutoutList GetCutOuts() const;
    // The same cutouts, one per label number, in label order.
    TDistinctCutoutList GetDistinctCutouts() const;
    // Numbers the labels of the part cutouts from 1, then those of the manual cutouts after
    // the part cutouts' last label.
    void ReindexDistinctLabels();
    std::string GetCentrelineOffsetString() const;
    double AngleForAllPanels() const;
    std::vector<TRowBeginEnd> GetRows() const;

    // The elevation origin from which the first panel is placed.
    TkwDualModePoint GetAbsXY() const override;

    // ---- the interfaces the design's leaves use ----
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return FShowerDefaults; }
    // Before the series' head support changes: without automatic hardware the head support
    // hardware placed for the old one goes.
    void HeadSupportBeforeChanged() override;
    ITightMeasureEdge* FindTightMeasureEdge(int APanelIndex, int AEdgeIndex) const override;

    // ---- XML ----
    // Any failure while reading raises EkwError 109 "Sorry, an error occurred reading that
    // design." and leaves the design as it was: the element is read into new objects of this
    // design, which take the place of the old ones only when the whole read has succeeded.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;
    // Reads the design from its text form; text that is no XML document fails with the same
    // error 109 as any other read. Blank text changes nothing.
    void FromString(const std::string& AData) override;

private:
    friend class TShowerUpdate;

    // Runs from the outermost EndUpdate: every step that works the design out from its
    // measures, panels and series, in its fixed order; a step that finds the design cannot be
    // calculated ends it early with a failure alert.
    void Recalculate();
    // The recalculation's checks; each adds its failure alert when it fails.
    bool CheckHasPanels();
    bool CheckOverallsEntered();
    // The catalogue's stock panels that fit each panel: offered in an alert, and taken at once
    // when the glass defaults say so.
    void OfferStockPanels();
    void InitialiseFromDefaults();
    // Closes one level of the bracket without recalculating or notifying (an exception is on
    // its way); nothing when no bracket is open.
    void CloseUpdateQuietly() noexcept;

    // The selection as stored, or nullptr when it is no longer in its list (nothing changes).
    TGlassPanel* CurrentSelectedPanel() const noexcept;
    TPart* CurrentSelectedPart() const noexcept;

    // Cuts every link between panels, junctions and transoms while all of them are alive, so
    // that freeing them in any order never follows a link into a freed object.
    void ReleaseLinks() noexcept;
    // Sets every panel's junction links from the junctions' panels.
    void RelinkPanelJunctions() noexcept;

    // Removes the measure from the list (freed), leaving its composite first: a composite
    // with only two children goes with it.
    void RemoveMeasure(TTightMeasure* AMeasure);
    // Removes every simple measure that still stands on an edge of the panel.
    void RemoveMeasuresOnPanel(const TGlassPanel* APanel);

    // The steps of RemovePanel, in the order it takes them; APrevious and ANext are the removed
    // panel's neighbours, nullptr at an end.
    //
    // Frees the parts on the panel and those whose second cutout lies in its glass; the other
    // parts forget its edges.
    void RemovePartsOfPanel(const TGlassPanel* arPanel);
    // The wall measures of an end panel move to the neighbour that becomes the end.
    void PassWallMeasuresToNeighbours(const TGlassPanel* arPanel, TGlassPanel* APrevious, TGlassPanel* ANext);
    // Removes the panel's top measure, or takes a door out of its transom: a single transom goes
    // with its measures and its panel is returned, to be freed with the door; a double one keeps
    // the other door. nullptr when no transom panel is to be freed.
    TGlassPanel* TakePanelOutOfTransom(TGlassPanel* arPanel, TGlassPanel* ANext);
    // Removes the measures of the bottom edge and of the panel's rakes, radii and notches.
    void RemoveShapedEdgeMeasures(const TGlassPanel* arPanel);
    // A step measure moves to the neighbour that takes the panel's place when it can stand there,
    // else it goes; a new end panel loses its step measure towards the removed one.
    void PassStepMeasuresToNeighbours(const TGlassPanel* arPanel, TGlassPanel* APrevious, TGlassPanel* ANext);
    // Frees the junction that joined the panel on one side (the other now joins the neighbours)
    // and relinks the panels.
    void RemovePanelJunction(const TGlassPanel* arPanel, TGlassPanel* APrevious, TGlassPanel* ANext);
    // Removes the measures left on the panel and on the freed transom panel, clears a selection of
    // either and frees both.
    void FreeRemovedPanels(TGlassPanel* arPanel, TGlassPanel* AFreedTransomPanel);

    void RemoveRedistributedAdjustment(const TEdgeAdjustment* arSourceAdjustment, int ADepth);

    // What reading a design replaces: the objects of the document, and its own values as they
    // were, to be put back when the read fails.
    struct TReadState {
        std::unique_ptr<TQuote> Quote;
        std::unique_ptr<TAlertList> Alerts;
        std::unique_ptr<TShowerJunctionList> Junctions;
        std::unique_ptr<TShowerTransomList> Transoms;
        std::unique_ptr<TShowerGlassPanelList> Panels;
        std::unique_ptr<TShowerTightMeasureList> TightMeasures;
        std::unique_ptr<TShowerPartList> Parts;
        std::unique_ptr<TShowerCutoutList> PartCutoutReferences;
        std::unique_ptr<TManualCutoutList> ManuallyAddedCutouts;
        std::unique_ptr<THeadSlope> HeadSlope;
        std::unique_ptr<TGlassHeader> GlassHeader;
        std::unique_ptr<TPartSeries> PartSeries;
        std::unique_ptr<TPartFinish> PartFinish;
        std::unique_ptr<TGlassProduct> Glass;
        std::unique_ptr<TPrice> Price;
        std::unique_ptr<T3DSettings> Settings3D;
        TShowerConfiguration Configuration = TShowerConfiguration::scCustom;
        TShowerType ShowerType = TShowerType::stSwing;
        TVoidMeasureSystem VoidMeasureSystem = TVoidMeasureSystem::vmDummy;
        bool UseAutoHardware = true;
        bool IsValid = false;
        bool LeftWall = true;
        bool RightWall = true;
        bool ToCeiling = false;
        std::optional<int> TemplateId = -1;
        std::vector<std::string> GlassTreatments;
        std::optional<std::string> GlassStamp;
        TGlassPanel* SelectedPanel = nullptr;
        int SelectedPanelIndex = -1;
        TPart* SelectedPart = nullptr;
        int SelectedPartIndex = -1;
    };
    // New, empty objects of the document, as a new design has them, with nothing selected;
    // the other values are this design's.
    TReadState NewReadState();
    // Exchanges the objects and values of the document with AState's.
    void SwapReadState(TReadState& AState) noexcept;
    // Frees the objects of the document, links first and parts before the panels they point
    // to, as the design's destruction does; their fields are nullptr afterwards.
    void FreeReadState() noexcept;

    // The reader and the steps that link what it read.
    void ReadXml(TXmlNode ANode);
    void LinkReadReferences();
    // Links every read cutout's alignment target (the part cutout with the stored Index);
    // a damaged alignment raises EConvertError.
    void LinkCutoutAlignments();
    void LinkTransomsRead();
    void LinkJunctionsRead();
    void FillCornersFromRakeMeasures();
    // The sources of the edge-length entries read as placeholders become the design's own
    // entries and clearances with the stored Index; a source that is not there stays a
    // placeholder. A chain of sources that loops or nests deeper than an entry can be written
    // raises EConvertError.
    void LinkEdgeAdjustmentSourcesRead();
    // The stock-panel alerts get their panels and the part alerts their parts by the stored
    // Index (none when no panel or part has it).
    void LinkAlertsRead();
    // The head slope in its own form, or in the older form of two outages.
    void ReadHeadSlope(TXmlNode ANode);
    std::optional<std::string> InferGlassStamp() const;

    std::shared_ptr<IShowerDefaults> FShowerDefaults;
    std::shared_ptr<IQuoteDefaults> FQuoteDefaults;
    std::shared_ptr<IDesignPrices> FJobPrices;
    TShowerType FShowerType = TShowerType::stSwing;
    bool FUseAutoHardware = true;
    bool FIsValid = false;
    bool FLeftWall = true;
    bool FRightWall = true;
    bool FToCeiling = false;
    mutable TShowerConfiguration FConfiguration = TShowerConfiguration::scCustom;
    TVoidMeasureSystem FVoidMeasureSystem = TVoidMeasureSystem::vmDummy;
    std::optional<int> FTemplateId = -1;
    bool FCalculating = false;
    std::unique_ptr<TQuote> FQuote;
    std::unique_ptr<TAlertList> FAlerts;
    std::unique_ptr<TAutoHardware> FAutoHardware;
    std::unique_ptr<TShowerJunctionList> FJunctions;
    std::unique_ptr<TShowerTransomList> FTransoms;
    std::unique_ptr<TShowerGlassPanelList> FPanels;
    std::unique_ptr<TShowerTightMeasureList> FTightMeasures;
    std::unique_ptr<TShowerPartList> FParts;
    std::unique_ptr<TShowerCutoutList> FPartCutoutReferences;
    std::unique_ptr<TManualCutoutList> FManuallyAddedCutouts;
    bool FReindexPanelsOnCalculate = false;
    bool FGenerateTightMeasuresOnCalculate = true;
    std::unique_ptr<THeadSlope> FHeadSlope;
    std::unique_ptr<TGlassHeader> FGlassHeader;
    std::vector<std::string> FGlassTreatments;
    std::unique_ptr<TPartSeries> FPartSeries;
    std::unique_ptr<TPartFinish> FPartFinish;
    std::unique_ptr<TGlassProduct> FGlass;
    std::optional<std::string> FGlassStamp;
    std::unique_ptr<TPrice> FPrice;
    std::unique_ptr<T3DSettings> FSettings3D;
    TGlassPanel* FSelectedPanel = nullptr;
    int FSelectedPanelIndex = -1;
    TPart* FSelectedPart = nullptr;
    int FSelectedPartIndex = -1;
    std::vector<IqvObserver*> FObservers;
    bool FNotifyUpdates = true;
    // Set while the design is being freed: the edges' clearances are gone already.
    bool FFreeing = false;
    int FUpdateCount = 0;
    std::vector<IqvObserver*> FSelectedPanelChangedObservers;
    std::vector<IqvObserver*> FSelectedPartChangedObservers;
};

// The object when it is a design, else nullptr. Nothing derives from TShower, so its exact
// type answers, without a search of the class tree.
inline TShower* AsShower(TkwBusinessObjectBase* AObject) noexcept {
    return AObject != nullptr && typeid(*AObject) == typeid(TShower) ? static_cast<TShower*>(AObject)
                                                                     : nullptr;
}

// The prices of the design's job; nullptr outside a design or when it has none.
inline const IDesignPrices* JobPricesOf(const TShower* AShower) noexcept {
    return AShower != nullptr ? AShower->JobPrices().get() : nullptr;
}

// Opens a shower update for its lifetime: the bracket always closes, and an exception that
// is already on its way is never replaced by one from closing it. With no shower it does
// nothing. Closing the bracket notifies the observers, whose exceptions pass on to the caller
// through the destructor: hold it only as a local variable, never in an optional, a smart
// pointer or a container, whose destructors are noexcept and so end the program instead.
class TShowerUpdate {
public:
    explicit TShowerUpdate(TShower* AShower);
    TShowerUpdate(const TShowerUpdate&) = delete;
    TShowerUpdate& operator=(const TShowerUpdate&) = delete;
    ~TShowerUpdate() noexcept(false);

private:
    TShower* FShower;
    int FExceptions;
};

} // namespace vardell
