/*
 * Keeps one design as a chain of glass panels linked by junctions, with transoms, parts, measures
 * and alerts that refer to those panels and their edges. Edits open a TShowerUpdate bracket; when
 * the outermost one closes, the design is recalculated and its observers are told. Because the
 * objects point at each other with raw pointers, removing something first moves or drops what
 * refers to it and frees it last. Reading fills a fresh set of objects, turns stored indexes into
 * pointers, checks the chain, and puts the former set back if anything fails.
 */
#include "business/Shower.h"

#include "business/Adjustment.h"
#include "business/Corner.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/PartProperties.h"
#include "core/Draw.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/SessionLookups.h"
#include "core/XmlValues.h"
#include "models/ReportSettingsIntf.h"

#include <exception>
#include <map>
#include <set>
#include <utility>

namespace vardell {

namespace {

inline constexpr const char* rsDesignDegree = "\u00B0";

// Runs an action when the scope ends, however it ends.
template <class F>
class TScopeExit {
public:
    explicit TScopeExit(F AAction)
        : FAction(std::move(AAction)) {}
    // Not copyable, because a copy would run the action a second time.
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
    // A destructor is noexcept by default, so the action must not throw: the exception would end
    // the program instead of reaching the caller.
    ~TScopeExit() { FAction(); }

private:
    F FAction;
};

// The plan angle of a configuration's junction, in degrees; 0 for a custom one.
double ConfigurationAngle(TShowerConfiguration AConfiguration) {
    // The angle is the one between two neighbouring panels, so a straight run is 180 and not 0.
    // How far the chain turns at the junction is 180 minus this value, which is how Is360 and
    // AngleForAllPanels use it.
    switch (AConfiguration) {
    case TShowerConfiguration::scInline:
        return 180;
    case TShowerConfiguration::scSquare:
        return 90;
    case TShowerConfiguration::scQuadrant:
        return 135;
    case TShowerConfiguration::scCustom:
        break;
    }
    return 0;
}

// The corner's type; the default type when there is no corner.
TCornerType CornerTypeOf(const TCorner* ACorner) {
    // Lets a caller switch on a corner that may be missing: the value-initialised type stands in
    // for it, so the measure steps of RemovePanel need no null test of their own.
    return ACorner != nullptr ? ACorner->CornerType() : TCornerType{};
}

// Used while stored indexes are turned into pointers. FromXml catches the error, restores the
// former design and raises errDesignRead in its place. Being noreturn, it lets the lookup lambdas
// go on to use a pointer they have just tested.
[[noreturn]] void RaiseBrokenDesign(const std::string& AWhat) {
    throw EConvertError("The design's references are broken: " + AWhat);
}

// The edges of a panel around its outline from the left edge, each once; edges the walk does
// not reach (a damaged outline) follow in list order.
std::vector<TEdge*> OutlineEdges(const TGlassPanel& APanel) {
    std::vector<TEdge*> result;
    const int count = APanel.EdgeCount();
    std::set<const TEdge*> seen;
    TEdge* edge = APanel.LeftEdge();
    // Three conditions end the walk: an open outline gives a null next edge, an outline that
    // closes early fails the insert into seen, and the step count bounds the rest. In a sound
    // outline the walk stops when it is back at the left edge.
    for (int step = 0; edge != nullptr && step < count && seen.insert(edge).second; ++step) {
        result.push_back(edge);
        edge = edge->NextEdge();
    }
    for (TEdge* listed : APanel.Edges()) {
        if (seen.insert(listed).second) {
            result.push_back(listed);
        }
    }
    return result;
}

// Removes the entries of one edge length list from the last to the first, each redistributed
// entry after the copies made of it.
template <class FRemoveCopies>
void RemoveAllEntries(TEdgeAdjustmentList& AList, FRemoveCopies ARemoveCopies) {
    // Every turn removes the last entry, so the loop ends after at most Count turns even when
    // removing copies takes other entries of the same list with it.
    while (!AList.Empty()) {
        // The copies are found by comparing their source with this entry's address, so they have
        // to go while the entry still exists.
        TEdgeAdjustment* entry = AList.Last();
        if (entry->IsRedistributed()) {
            ARemoveCopies(entry);
        }
        // Removing the copies may have taken this entry too, so it is removed only if the list
        // still holds it.
        if (AList.IndexOf(entry) >= 0) {
            AList.Remove(entry);
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// T3DSettings

void T3DSettings::FromXml(TXmlNode ANode) {
    // A missing node leaves the values as they are. During a design read the object is a new one
    // from NewReadState, so its initial values stand.
    if (ANode.IsNil()) {
        return;
    }
    TkwBusinessObject::FromXml(ANode);
    // The six values are read into locals before the first is stored, so a read that throws
    // part-way does not leave old and new values mixed.
    const double defaultRotationX = ReadXmlFixedFloat(ANode, "DefaultRotationX");
    const double defaultRotationY = ReadXmlFixedFloat(ANode, "DefaultRotationY");
    const double defaultFocalLength = ReadXmlFixedFloat(ANode, "DefaultFocalLength");
    const double savedRotationX = ReadXmlFixedFloat(ANode, "SavedRotationX");
    const double savedRotationY = ReadXmlFixedFloat(ANode, "SavedRotationY");
    const double savedFocalLength = ReadXmlFixedFloat(ANode, "SavedFocalLength");
    DefaultRotationX = defaultRotationX;
    DefaultRotationY = defaultRotationY;
    DefaultFocalLength = defaultFocalLength;
    SavedRotationX = savedRotationX;
    SavedRotationY = savedRotationY;
    SavedFocalLength = savedFocalLength;
}

// The names must match those FromXml reads, or a saved value does not come back.
void T3DSettings::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    WriteXmlFixedFloat(ANode, "DefaultRotationX", DefaultRotationX);
    WriteXmlFixedFloat(ANode, "DefaultRotationY", DefaultRotationY);
    WriteXmlFixedFloat(ANode, "DefaultFocalLength", DefaultFocalLength);
    WriteXmlFixedFloat(ANode, "SavedRotationX", SavedRotationX);
    WriteXmlFixedFloat(ANode, "SavedRotationY", SavedRotationY);
    WriteXmlFixedFloat(ANode, "SavedFocalLength", SavedFocalLength);
}

// ---------------------------------------------------------------------------------------------
// TShower: the document

TShower::TShower(std::shared_ptr<IShowerDefaults> AShowerDefaults,
                 std::shared_ptr<IQuoteDefaults> AQuoteDefaults)
    : FShowerDefaults(std::move(AShowerDefaults))
    , FQuoteDefaults(std::move(AQuoteDefaults)) {
    // Both are used without a null test from here on, for example by NewReadState just below, so a
    // design cannot exist without them.
    if (!FShowerDefaults || !FQuoteDefaults) {
        throw EkwDeveloperException("TShower: a design needs its shower defaults and quote defaults");
    }
    // Not part of the read state: it belongs to the design for its whole life, and reading another
    // design does not replace it.
    FAutoHardware = std::make_unique<TAutoHardware>(this, FShowerDefaults);
    // The first set of objects arrives the same way as one that is read: built on the side, then
    // swapped with the members, which are still empty.
    TReadState state = NewReadState();
    SwapReadState(state);
}

// Builds the owned objects of an empty design without touching the present ones, so a constructor
// that throws here leaves the design whole. The plain values are copied from the members: swapping
// the result in exchanges the objects but leaves settings such as the walls or the shower type
// unchanged until a reader overwrites them.
TShower::TReadState TShower::NewReadState() {
    TReadState state;
    state.TightMeasures = std::make_unique<TShowerTightMeasureList>();
    state.Junctions = std::make_unique<TShowerJunctionList>(this, FShowerDefaults->GetJunctions());
    state.Transoms = std::make_unique<TShowerTransomList>(this);
    state.Panels = std::make_unique<TShowerGlassPanelList>(this, FShowerDefaults);
    state.Parts = std::make_unique<TShowerPartList>(this);
    state.Alerts = std::make_unique<TAlertList>();
    state.PartSeries = std::make_unique<TPartSeries>(this, FShowerDefaults);
    state.ManuallyAddedCutouts = std::make_unique<TManualCutoutList>(this);
    state.PartCutoutReferences = std::make_unique<TShowerCutoutList>(this);
    state.Glass = std::make_unique<TGlassProduct>();
    state.GlassHeader = std::make_unique<TGlassHeader>(this);
    state.Settings3D = std::make_unique<T3DSettings>();
    state.Quote = std::make_unique<TQuote>(TQuoteItemType::qitShower);
    state.Price = std::make_unique<TPrice>(FQuoteDefaults->GetTaxSettings());
    state.HeadSlope = std::make_unique<THeadSlope>(this);
    state.PartFinish = std::make_unique<TPartFinish>();
    state.Configuration = FConfiguration;
    state.ShowerType = FShowerType;
    state.VoidMeasureSystem = FVoidMeasureSystem;
    state.UseAutoHardware = FUseAutoHardware;
    state.IsValid = FIsValid;
    state.LeftWall = FLeftWall;
    state.RightWall = FRightWall;
    state.ToCeiling = FToCeiling;
    state.TemplateId = FTemplateId;
    state.GlassTreatments = FGlassTreatments;
    state.GlassStamp = FGlassStamp;
    // Nothing is selected among new objects.
    state.SelectedPanelIndex = FSelectedPanelIndex;
    state.SelectedPartIndex = FSelectedPartIndex;
    return state;
}

// Being noexcept, it can be used in the catch block of FromXml to bring the former design back.
// What has to survive a read is left out: the observers, the defaults, the auto hardware and the
// update count. A new member that a read replaces belongs here and in NewReadState, and in
// FreeReadState as well if it is owned.
void TShower::SwapReadState(TReadState& AState) noexcept {
    using std::swap;
    swap(FQuote, AState.Quote);
    swap(FAlerts, AState.Alerts);
    swap(FJunctions, AState.Junctions);
    swap(FTransoms, AState.Transoms);
    swap(FPanels, AState.Panels);
    swap(FTightMeasures, AState.TightMeasures);
    swap(FParts, AState.Parts);
    swap(FPartCutoutReferences, AState.PartCutoutReferences);
    swap(FManuallyAddedCutouts, AState.ManuallyAddedCutouts);
    swap(FHeadSlope, AState.HeadSlope);
    swap(FGlassHeader, AState.GlassHeader);
    swap(FPartSeries, AState.PartSeries);
    swap(FPartFinish, AState.PartFinish);
    swap(FGlass, AState.Glass);
    swap(FPrice, AState.Price);
    swap(FSettings3D, AState.Settings3D);
    swap(FConfiguration, AState.Configuration);
    swap(FShowerType, AState.ShowerType);
    swap(FVoidMeasureSystem, AState.VoidMeasureSystem);
    swap(FUseAutoHardware, AState.UseAutoHardware);
    swap(FIsValid, AState.IsValid);
    swap(FLeftWall, AState.LeftWall);
    swap(FRightWall, AState.RightWall);
    swap(FToCeiling, AState.ToCeiling);
    swap(FTemplateId, AState.TemplateId);
    swap(FGlassTreatments, AState.GlassTreatments);
    swap(FGlassStamp, AState.GlassStamp);
    // The selection travels with the panels and parts it points into, so a design that is put back
    // gets its own selection back too.
    swap(FSelectedPanel, AState.SelectedPanel);
    swap(FSelectedPanelIndex, AState.SelectedPanelIndex);
    swap(FSelectedPart, AState.SelectedPart);
    swap(FSelectedPartIndex, AState.SelectedPartIndex);
}

TShower::~TShower() {
    // Nothing that is freed below may reach the observers or start a recalculation.
    FNotifyUpdates = false;
    FObservers.clear();
    FSelectedPanelChangedObservers.clear();
    FSelectedPartChangedObservers.clear();
    // The auto hardware was given a pointer to this design, so it goes while the panels and parts
    // still exist.
    FAutoHardware.reset();
    FreeReadState();
}

// Frees the objects the members hold and leaves those members null. It works on whatever is in the
// members, be it a complete design or one that was only half read. Afterwards the design is
// unusable until SwapReadState brings in a full set, so FromXml always follows it with a swap.
void TShower::FreeReadState() noexcept {
    FSelectedPanel = nullptr;
    FSelectedPart = nullptr;
    ReleaseLinks();
    // Parts and cutout lists go before the panels whose edges they point to, and the panels
    // before the transoms and junctions.
    FSettings3D.reset();
    FAlerts.reset();
    FGlass.reset();
    FPrice.reset();
    FPartSeries.reset();
    FPartFinish.reset();
    // The edges' clearances go in one pass, so that no part has to look for its own on every
    // edge of every panel, and none is left pointing at a freed part clearance.
    if (FPanels) {
        for (const auto& panel : *FPanels) {
            for (TEdge* edge : panel->Edges()) {
                edge->TightGap().Clearances().Clear();
            }
        }
    }
    // The former value is put back instead of plain false, so a caller that had already set the
    // flag keeps it.
    const bool freeing = FFreeing;
    FFreeing = true;
    FParts.reset();
    FManuallyAddedCutouts.reset();
    FPartCutoutReferences.reset();
    FTightMeasures.reset();
    FPanels.reset();
    FTransoms.reset();
    FJunctions.reset();
    FQuote.reset();
    FGlassHeader.reset();
    FHeadSlope.reset();
    FFreeing = freeing;
}

// Cuts the links in both directions, from junction to panel and from panel to junction, and takes
// the doors and the panel from each transom. Edges held by parts and measures are not touched. The
// lists are tested for null because FreeReadState can also be called with members that hold
// nothing.
void TShower::ReleaseLinks() noexcept {
    if (FJunctions) {
        for (const auto& junction : *FJunctions) {
            junction->SetLeftPanel(nullptr);
            junction->SetRightPanel(nullptr);
        }
    }
    if (FTransoms) {
        for (const auto& transom : *FTransoms) {
            transom->SetRightDoor(nullptr);
            transom->SetLeftDoor(nullptr);
            transom->SetPanel(nullptr);
        }
    }
    if (FPanels) {
        for (const auto& panel : *FPanels) {
            panel->SetLeftJunction(nullptr);
            panel->SetRightJunction(nullptr);
        }
    }
}

// The junctions are the authority. The panels' links are wiped and derived again from them, so a
// panel that no junction names, such as one just taken out of the chain, ends up with none. No
// junction may still point to a freed panel when this runs.
void TShower::RelinkPanelJunctions() noexcept {
    for (const auto& panel : *FPanels) {
        panel->SetLeftJunction(nullptr);
        panel->SetRightJunction(nullptr);
    }
    for (const auto& junction : *FJunctions) {
        if (TGlassPanel* left = junction->LeftPanel()) {
            left->SetRightJunction(junction.get());
        }
        if (TGlassPanel* right = junction->RightPanel()) {
            right->SetLeftJunction(junction.get());
        }
    }
}

// Empties the lists and goes back to the defaults, keeping the list objects themselves. The shower
// type is not reset, and InitialiseFromDefaults relies on it to decide whether a default series is
// taken. RemovePanel also ends here when no panel would be left to stand on its own.
void TShower::ClearDesign() {
    TDesign::Clear();
    // The bracket opened inside InitialiseFromDefaults closes silently, so it is the close of this
    // one that recalculates and notifies, once notifications are on again. Inside a caller's
    // bracket, as in RemovePanel, that waits for the outer close.
    TShowerUpdate update(this);
    FAlerts->Clear();
    // The links go first, so that nothing freed below follows one into a freed object.
    ReleaseLinks();
    FTightMeasures->Clear();
    FJunctions->Clear();
    FManuallyAddedCutouts->Clear();
    FPartCutoutReferences->Clear();
    FParts->Clear();
    FPanels->Clear();
    FTransoms->Clear();
    FQuote->Clear();
    // The extra charges come from the quote defaults again, after the quote has been cleared;
    // without such settings the cleared quote stays as it is.
    if (const auto extraCharges = FQuoteDefaults->GetExtraChargeSettings()) {
        FQuote->ExtraCharges().Initialise(*extraCharges);
    }
    FGlassTreatments.clear();
    FHeadSlope->Clear();
    FPartFinish->Clear();

    FConfiguration = TShowerConfiguration::scCustom;
    FUseAutoHardware = true;
    FLeftWall = true;
    FRightWall = true;
    FToCeiling = false;
    FGenerateTightMeasuresOnCalculate = true;
    FCalculating = false;
    FTemplateId.reset();
    FSelectedPanel = nullptr;
    // The parts are gone, so no part can stay selected.
    FSelectedPart = nullptr;

    InitialiseFromDefaults();
}

void TShower::InitialiseFromDefaults() {
    // Silent: this step never recalculates and always leaves notifications on.
    DisableNotifyUpdates();
    // Declared before the bracket on purpose. Locals are destroyed in reverse order, so the
    // bracket closes while notifications are still off and EndUpdate neither recalculates nor
    // notifies. Swapping the two lines would start a recalculation here.
    const TScopeExit notificationsOn([this] { EnableNotifyUpdates(); });
    TShowerUpdate update(this);

    FVoidMeasureSystem = FShowerDefaults->GetVoidMeasureSystem();

    // The design is empty here, so the stamp is stored as it is: no panel has to follow it and
    // nobody is told half-way through.
    if (const auto glassDefaults = FShowerDefaults->GetGlass()) {
        if (const auto stampDefaults = glassDefaults->GetStampDefaults()) {
            FGlassStamp = stampDefaults->GetDefaultGlassStamp();
        }
    }

    // There are three outcomes. A product found becomes the design's glass. No product, no
    // catalogue or no glass defaults gives an empty product and a warning. A look-up that throws
    // leaves this flag true, so the present glass stays and no warning is shown.
    bool glassFound = true;
    try {
        const IDesignCatalogue* catalogue = DesignCatalogue();
        const auto glassDefaults = FShowerDefaults->GetGlass();
        std::unique_ptr<TGlassProduct> product =
            catalogue != nullptr && glassDefaults ? catalogue->GetGlassProduct(glassDefaults->GetProductId())
                                                  : nullptr;
        glassFound = product != nullptr;
        if (product) {
            SetGlass(std::move(product));
        }
    } catch (const std::exception&) {
        // A failing look-up keeps the glass the design has.
    }
    if (!glassFound) {
        SetGlass(std::make_unique<TGlassProduct>());
        DesignWarning(rsNoDefaultGlassProduct);
    }

    FGlassHeader->InitialiseDefaults(*FShowerDefaults);

    // Only a swing design takes a default series; SetShowerType clears the series of a slider.
    if (FShowerType == TShowerType::stSwing) {
        try {
            const std::optional<int> seriesId = FShowerDefaults->GetDefaultSeriesId();
            const IDesignCatalogue* catalogue = DesignCatalogue();
            if (seriesId && catalogue != nullptr) {
                SetPartSeries(catalogue->GetSeries(*seriesId, this));
            }
        } catch (const std::exception&) {
            // No default series, or no catalogue to read it from: the series stays.
        }
    }
}

// Replaces the design's glass and passes it on to the panels that followed the old one, which are
// those with its id, and also to panels whose glass has the id -1. A panel with another glass
// keeps it: if the old id is 5 and the panels have 5, 7 and -1, the first and the third change.
// Null turns into an empty product, so FGlass is not null afterwards.
void TShower::SetGlass(std::unique_ptr<TGlassProduct> AValue) {
    TShowerUpdate update(this);
    // Taken before FGlass is replaced, because the panels are compared with the former id.
    const int oldId = FGlass ? FGlass->Id() : -1;
    FGlass = AValue ? std::move(AValue) : std::make_unique<TGlassProduct>();
    for (const auto& panel : *FPanels) {
        if (panel->IsGap()) {
            continue;
        }
        const int panelGlassId = panel->Glass().Id();
        if (panelGlassId == oldId || panelGlassId == -1) {
            panel->Glass().Assign(FGlass.get());
        }
    }
}

// A panel follows the design's stamp as long as its own text is the same; a panel with a different
// text keeps it. A missing stamp and an empty one count as equal. The comparison needs the old
// stamp, so FGlassStamp is stored last. No bracket is opened, so Notify runs at once, even inside
// a caller's bracket.
void TShower::SetGlassStamp(const std::optional<std::string>& AValue) {
    const std::string current = FGlassStamp.value_or("");
    for (const auto& panel : *FPanels) {
        if (panel->GlassStamp().value_or("") == current) {
            panel->SetGlassStamp(AValue);
        }
    }
    FGlassStamp = AValue;
    Notify();
}

// Takes ownership and makes this design the owner the series refers to. Null is replaced by a new
// empty series, which is why the other methods use FPartSeries without testing it.
void TShower::SetPartSeries(std::unique_ptr<TPartSeries> AValue) {
    FPartSeries = std::move(AValue);
    if (FPartSeries) {
        FPartSeries->SetShower(this);
    } else {
        FPartSeries = std::make_unique<TPartSeries>(this, FShowerDefaults);
    }
}

// Turning a design into a slider empties its part series and the clearances in its own copy of the
// defaults. Setting the type back to swing restores neither; FromXml clears the clearances in the
// same way for a slider it has read.
void TShower::SetShowerType(TShowerType AValue) {
    FShowerType = AValue;
    if (AValue == TShowerType::stSlider) {
        FPartSeries->Clear();
        if (const auto clearances = FShowerDefaults->GetClearances()) {
            clearances->Clear();
        }
    }
}

// A selected head support decides the answer, and the stored flag counts only when none is
// selected. ToXml writes the stored flag, not this result.
bool TShower::GetToCeiling() const {
    const TSeriesHeadSupport& headSupport = FPartSeries->HeadSupport();
    if (headSupport.Selected()) {
        return headSupport.RequiresToCeiling();
    }
    return FToCeiling;
}

// Splits the panel list into rows for the install sheet, given as first and last list positions.
// Transom panels use up no place in a row. With three panels per row and five panels of which
// position 2 is a transom panel, the rows are 0 to 3 and 4 to 4: the first row spans the transom
// panel but does not count it.
std::vector<TRowBeginEnd> TShower::GetRows() const {
    const auto reportSettings = CachedReportSettings();
    const auto installSheet = reportSettings ? reportSettings->GetInstallSheet() : nullptr;
    if (!installSheet) {
        throw EkwDeveloperException("TShower.GetRows: there are no install sheet settings");
    }
    const int panelsPerRow = installSheet->GetPanelsPerRow();
    std::vector<TRowBeginEnd> rows;
    int panelsInRow = 0;
    for (int position = 0; position < FPanels->Count(); ++position) {
        if ((*FPanels)[position]->ReallyIsTransom()) {
            continue;
        }
        if (rows.empty() || panelsInRow >= panelsPerRow) {
            rows.push_back({position, position});
            panelsInRow = 1;
        } else {
            rows.back().PanelEnd = position;
            ++panelsInRow;
        }
    }
    return rows;
}

TkwDualModePoint TShower::GetAbsXY() const {
    return TDesign::GetAbsXY();
}

// Finds an edge by the Index of its panel and its own index within that panel. An unknown panel
// index gives null instead of an error.
ITightMeasureEdge* TShower::FindTightMeasureEdge(int APanelIndex, int AEdgeIndex) const {
    TGlassPanel* panel = FPanels->ItemBy(APanelIndex);
    if (panel == nullptr) {
        return nullptr;
    }
    return panel->Edges().ItemBy(AEdgeIndex);
}

// ---------------------------------------------------------------------------------------------
// Update bracket and observers

void TShower::BeginUpdate() {
    // Brackets nest by counting, and only the close that brings the count back to 0 has an effect.
    // TShowerUpdate pairs the two calls, also when an edit throws.
    ++FUpdateCount;
}

// The count goes down before the recalculation starts. Both the recalculation and an observer may
// throw from here, and that is why the destructor of TShowerUpdate is declared noexcept(false).
// With notifications off, closing the last bracket does nothing further.
void TShower::EndUpdate() {
    if (FUpdateCount <= 0) {
        throw EkwDeveloperException("TShower.EndUpdate: no update is open");
    }
    --FUpdateCount;
    // A bracket closing while the recalculation runs (a setter it calls brackets itself) is
    // part of that run: the run itself tells the observers once it is done.
    if (FUpdateCount == 0 && FNotifyUpdates && !FCalculating) {
        Recalculate();
        Notify();
    }
}

// Lowers the count without recalculating or notifying. It is used after a failed edit and at the
// end of FromXml, so the design may need a recalculation afterwards. A count of 0 is ignored
// instead of reported, because this can run while an exception is on its way.
void TShower::CloseUpdateQuietly() noexcept {
    if (FUpdateCount > 0) {
        --FUpdateCount;
    }
}

namespace {

// Null and an observer that is already listed are ignored. An observer is therefore told once per
// notification, and a single Detach is enough however often it was attached.
void AttachTo(std::vector<IqvObserver*>& AList, IqvObserver* AObserver) {
    if (AObserver == nullptr) {
        return;
    }
    for (const IqvObserver* observer : AList) {
        if (observer == AObserver) {
            return;
        }
    }
    AList.push_back(AObserver);
}

// Compares addresses only, and an observer that is not in the list is ignored.
void DetachFrom(std::vector<IqvObserver*>& AList, const IqvObserver* AObserver) {
    for (auto it = AList.begin(); it != AList.end(); ++it) {
        if (*it == AObserver) {
            AList.erase(it);
            return;
        }
    }
}

// Looping over a copy lets an observer attach or detach during its Update without disturbing the
// loop. One that is detached part-way through is still called in this round, so it has to stay
// alive until the round ends.
void NotifyAll(const std::vector<IqvObserver*>& AList, TkwInterfacedObject* ASubject) {
    // The observers attached when the notification starts are the ones told.
    const std::vector<IqvObserver*> observers = AList;
    for (IqvObserver* observer : observers) {
        observer->Update(ASubject);
    }
}

} // namespace

void TShower::Attach(IqvObserver* AObserver) {
    AttachTo(FObservers, AObserver);
}

void TShower::Detach(IqvObserver* AObserver) {
    DetachFrom(FObservers, AObserver);
}

// Tells the general observers at once, whether or not a bracket is open; EndUpdate calls it after
// recalculating. The two selection lists are separate and are not told from here.
void TShower::Notify() {
    NotifyAll(FObservers, this);
}

void TShower::AttachSelectedPanelChanged(IqvObserver* AObserver) {
    AttachTo(FSelectedPanelChangedObservers, AObserver);
}

void TShower::DetachSelectedPanelChanged(IqvObserver* AObserver) {
    DetachFrom(FSelectedPanelChangedObservers, AObserver);
}

void TShower::NotifySelectedPanelChanged() {
    NotifyAll(FSelectedPanelChangedObservers, this);
}

void TShower::AttachSelectedPartChanged(IqvObserver* AObserver) {
    AttachTo(FSelectedPartChangedObservers, AObserver);
}

void TShower::DetachSelectedPartChanged(IqvObserver* AObserver) {
    DetachFrom(FSelectedPartChangedObservers, AObserver);
}

void TShower::NotifySelectedPartChanged() {
    NotifyAll(FSelectedPartChangedObservers, this);
}

// ---------------------------------------------------------------------------------------------
// Selection

TGlassPanel* TShower::CurrentSelectedPanel() const noexcept {
    // The stored pointer is looked up by address and not followed, so a selection whose panel has
    // been removed from the list simply reads as none.
    if (FSelectedPanel != nullptr && FPanels->IndexOf(FSelectedPanel) < 0) {
        return nullptr;
    }
    return FSelectedPanel;
}

// RemovePartsOfPanel deletes parts without resetting FSelectedPart, so this test is what turns a
// removed part into no selection.
TPart* TShower::CurrentSelectedPart() const noexcept {
    if (FSelectedPart != nullptr && FParts->IndexOf(FSelectedPart) < 0) {
        return nullptr;
    }
    return FSelectedPart;
}

// Stores the tested value back, so a stale pointer is forgotten and cannot later match a new panel
// that happens to get the same address. BeforeAssign reads a const design and uses the const form
// instead.
TGlassPanel* TShower::SelectedPanel() {
    FSelectedPanel = CurrentSelectedPanel();
    return FSelectedPanel;
}

// Null clears the selection, and a panel that cannot be selected leaves the present one in place.
// While a bracket is open or notifications are off, the value changes without the selection
// observers being told, and EndUpdate does not make up for it: it calls only Notify. InsertPanel
// and RemovePanel select from inside their own brackets.
void TShower::SetSelectedPanel(TGlassPanel* AValue) {
    if (AValue == SelectedPanel()) {
        return;
    }
    if (AValue != nullptr && !AValue->CanSelect()) {
        return;
    }
    FSelectedPanel = AValue;
    if (FNotifyUpdates && FUpdateCount == 0) {
        NotifySelectedPanelChanged();
    }
}

TPart* TShower::SelectedPart() {
    FSelectedPart = CurrentSelectedPart();
    return FSelectedPart;
}

// Works like SetSelectedPanel but asks the part nothing. A part that is not in this design is
// stored, and the next call of SelectedPart drops it again.
void TShower::SetSelectedPart(TPart* AValue) {
    if (AValue == SelectedPart()) {
        return;
    }
    FSelectedPart = AValue;
    if (FNotifyUpdates && FUpdateCount == 0) {
        NotifySelectedPartChanged();
    }
}

// The source's selection pointers lead to the source's own objects, so they are of no use here.
// Their indexes are noted before the copying and looked up in AfterAssign; -1 means there was
// nothing selected, or that the source is not a TShower.
void TShower::BeforeAssign(const TkwBusinessObjectBase& ASource) {
    TDesign::BeforeAssign(ASource);
    FSelectedPanelIndex = -1;
    FSelectedPartIndex = -1;
    if (const auto* source = dynamic_cast<const TShower*>(&ASource)) {
        if (const TGlassPanel* panel = source->CurrentSelectedPanel()) {
            FSelectedPanelIndex = panel->Index();
        }
        if (const TPart* part = source->CurrentSelectedPart()) {
            FSelectedPartIndex = part->Index();
        }
    }
}

// Runs after the content has been copied, so the noted indexes can be looked up among this
// design's own panels and parts. Notifications are off meanwhile, which keeps the selection
// observers from being told.
void TShower::AfterAssign(const TkwBusinessObjectBase& ASource) {
    TDesign::AfterAssign(ASource);
    DisableNotifyUpdates();
    const TScopeExit notificationsOn([this] { EnableNotifyUpdates(); });
    if (FSelectedPanelIndex != -1) {
        SetSelectedPanel(FPanels->ItemBy(FSelectedPanelIndex));
    }
    if (FSelectedPartIndex != -1) {
        SetSelectedPart(FParts->GetItemByIndex(FSelectedPartIndex));
    }
}

// ---------------------------------------------------------------------------------------------
// Panel layout editing

TGlassPanel* TShower::InsertPanel(int AIndex, TPanelType APanelType, TShowerConfiguration AConfiguration) {
    // AIndex is a list position starting at 0, whereas a panel's Index starts at 1, so position n
    // means directly after the panel numbered n. Position 0 makes the new panel the left end, and
    // the panel count makes it the right end. The check comes before the bracket opens, so a bad
    // position changes nothing and causes no recalculation.
    const int count = FPanels->Count();
    if (AIndex < 0 || AIndex > count) {
        throw EkwDeveloperException("TShower.InsertPanel: the position " + std::to_string(AIndex) +
                                    " is outside the panel list (0.." + std::to_string(count) + ")");
    }
    TShowerUpdate update(this);

    // The new panel starts with the design's glass and stamp, so later calls of SetGlass and
    // SetGlassStamp carry it along.
    auto created = std::make_unique<TGlassPanel>(this, APanelType, FShowerDefaults);
    created->Glass().Assign(FGlass.get());
    created->SetGlassStamp(FGlassStamp);

    TGlassPanel* panel = nullptr;
    if (count == 0) {
        panel = FPanels->Add(std::move(created));
    } else {
        // The left neighbour: the panel numbered AIndex, or the nearest one before it.
        TGlassPanel* left = nullptr;
        if (AIndex == count) {
            left = ExtremeRightPanel();
        } else if (AIndex > 0) {
            // The walk follows the chain and not the list, because transom panels take numbers but
            // are not joined by junctions. With a door numbered 1, its transom panel 2 and a fixed
            // panel 3, inserting at 2 walks from 1 to 3, finds no panel 2 on the chain, and takes
            // the one before 3, which is the door. The step count bounds the walk.
            TGlassPanel* walked = ExtremeLeftPanel();
            TGlassPanel* last = nullptr;
            bool found = false;
            for (int step = 0; walked != nullptr && step < count; ++step) {
                if (walked->Index() >= AIndex) {
                    found = true;
                    break;
                }
                last = walked;
                walked = walked->Next();
            }
            if (found) {
                left = walked->Index() > AIndex ? walked->Prev() : walked;
            } else {
                // The chain ended before reaching the number, so its last panel is the left
                // neighbour.
                left = last;
            }
        }
        // Both neighbours are determined while the links still describe the old chain. With no
        // left neighbour, the former left end becomes the right neighbour.
        TGlassPanel* right = left != nullptr ? left->Next() : ExtremeLeftPanel();
        panel = FPanels->Insert(AIndex, std::move(created));

        if (left == nullptr) {
            CreateJunction(panel, right, AConfiguration);
            if (FLeftWall && right != nullptr) {
                // A wall measure belongs to the outermost edge, so it moves from the former left
                // end to the new one. Left where it was, it would sit on an edge that now meets
                // the new panel.
                if (TTightMeasure* measure = GetMeasure(right->LeftEdge(), TTightMeasureKind::tmkLeft)) {
                    measure->SetEdge(panel->LeftEdge());
                }
            }
        } else if (right != nullptr) {
            // The junction that joined the two neighbours is reused between the new panel and the
            // right one, and CreateJunction adds the one on the left. It has to be changed first,
            // since CreateJunction finds the list position by looking at the panels of the
            // existing junctions.
            if (TJunction* junction = right->LeftJunction()) {
                junction->SetLeftPanel(panel);
            }
            CreateJunction(left, panel, AConfiguration);
        } else {
            CreateJunction(left, panel, AConfiguration);
            if (FRightWall) {
                if (TTightMeasure* measure = GetMeasure(left->RightEdge(), TTightMeasureKind::tmkRight)) {
                    measure->SetEdge(panel->RightEdge());
                }
            }
        }

        // A panel other than a door placed in a straight run affects only its own junctions, so
        // recalculating those is enough; in the other cases each junction is recalculated. The -1
        // leaves none out, because junctions are numbered from 1.
        if (AConfiguration != TShowerConfiguration::scInline || panel->IsDoor()) {
            RecalculateJunctions(-1);
        } else {
            panel->RecalculateJunctions(true, true);
        }
    }
    SetSelectedPanel(panel);

    // These are marks only. The panels keep their old numbers until the design is next calculated,
    // so Index must not be relied on right after an insertion inside an open bracket.
    FReindexPanelsOnCalculate = true;
    FGenerateTightMeasuresOnCalculate = true;
    FUseAutoHardware = true;

    // Neighbouring doors of a slider have to run on different sides of each other, so the new door
    // takes the opposite of the door on its left. Without a door there, it keeps the side it was
    // created with.
    if (IsSlider() && panel->IsDoor()) {
        if (TGlassPanel* previous = panel->Prev(); previous != nullptr && previous->IsDoor()) {
            panel->SetIsInner(!previous->IsInner());
        }
    }
    return panel;
}

TGlassPanel* TShower::AddPanel(TPanelType APanelType, TShowerConfiguration AConfiguration) {
    return InsertPanel(FPanels->Count(), APanelType, AConfiguration);
}

TJunction* TShower::CreateJunction(TGlassPanel* ALeftPanel, TGlassPanel* ARightPanel,
                                   TShowerConfiguration AConfiguration) {
    // Passing scCustom asks for the configuration the design has now, worked out before the new
    // junction is listed. If the design is custom as well, the stored angle is 0.
    const TShowerConfiguration configuration =
        AConfiguration == TShowerConfiguration::scCustom ? Configuration() : AConfiguration;
    auto created = std::make_unique<TJunction>(this, FShowerDefaults->GetJunctions());
    created->SetLeftPanel(ALeftPanel);
    created->SetRightPanel(ARightPanel);
    created->StoreAngle(ConfigurationAngle(configuration));

    int position = FJunctions->Count();
    // The list is kept in chain order, which ExtremeLeftPanel and ExtremeRightPanel depend on. A
    // junction in front of the first one goes to position 0; otherwise it goes directly behind the
    // junction that ends at its left panel. With A-B and B-C listed, C-D lands behind B-C.
    if (FJunctions->Empty() || (*FJunctions)[0]->LeftPanel() == ARightPanel) {
        position = 0;
    } else {
        for (int i = 0; i < FJunctions->Count(); ++i) {
            if ((*FJunctions)[i]->RightPanel() == ALeftPanel) {
                position = i + 1;
                break;
            }
        }
    }
    TJunction* junction = FJunctions->Insert(position, std::move(created));
    // Junction indexes are the list positions counted from 1, so an insertion renumbers the ones
    // behind it.
    for (int i = 0; i < FJunctions->Count(); ++i) {
        (*FJunctions)[i]->SetIndex(i + 1);
    }
    return junction;
}

// AIgnoreJunctionIndex is compared with the junction's Index, which starts at 1, and not with its
// list position. A value no junction has, such as -1, recalculates each of them under one bracket.
void TShower::RecalculateJunctions(int AIgnoreJunctionIndex) {
    TShowerUpdate update(this);
    for (int i = 0; i < FJunctions->Count(); ++i) {
        TJunction* junction = (*FJunctions)[i];
        if (junction->Index() != AIgnoreJunctionIndex) {
            junction->Recalculate();
        }
    }
}

// Finds the transom by one of its doors, while GetTransom finds it by the transom panel. Null
// means that the door has no transom.
TTransom* TShower::DoorTransom(const TGlassPanel* ADoor) const {
    if (ADoor == nullptr) {
        return nullptr;
    }
    for (const auto& transom : *FTransoms) {
        if (transom->LeftDoor() == ADoor || transom->RightDoor() == ADoor) {
            return transom.get();
        }
    }
    return nullptr;
}

// A composite that had only two measures would be left with one, so the whole composite goes; a
// larger one just loses this measure. That happens first, because the last line frees the measure
// and the composite must not go on referring to it.
void TShower::RemoveMeasure(TTightMeasure* AMeasure) {
    if (AMeasure == nullptr) {
        return;
    }
    if (TCompositeTightMeasure* composite = AMeasure->Parent()) {
        if (composite->Measures().Count() == 2) {
            FTightMeasures->Remove(composite);
        } else {
            composite->Measures().Remove(AMeasure);
        }
    }
    FTightMeasures->Remove(AMeasure);
}

// Removes at most one measure, the first found on the edge. An edge that carries several needs one
// call for each.
void TShower::RemoveEdgeMeasure(TEdge* AEdge) {
    RemoveMeasure(GetMeasure(AEdge));
}

void TShower::RemoveMeasuresOnPanel(const TGlassPanel* APanel) {
    if (APanel == nullptr) {
        return;
    }
    for (TEdge* edge : APanel->Edges()) {
        // Every turn removes one measure, so the loop ends.
        while (TTightMeasure* measure = GetMeasure(edge)) {
            RemoveMeasure(measure);
        }
    }
}

// Null is ignored, while a panel of another design and a panel held by a transom are refused with
// an exception. When no other panel could stand on its own, the whole design is cleared and goes
// back to its defaults instead.
void TShower::RemovePanel(TGlassPanel* arPanel) {
    if (arPanel == nullptr) {
        return;
    }
    if (FPanels->IndexOf(arPanel) < 0) {
        throw EkwDeveloperException("TShower.RemovePanel: the panel is not in this design");
    }
    TShowerUpdate update(this);

    const int count = FPanels->Count();
    bool onlyDoorAndTransom = false;
    // Two panels of which one belongs to a transom are a single door with its transom, so removing
    // either of them leaves nothing to keep. This test therefore comes before the one that refuses
    // transom panels.
    if (count == 2) {
        // A head gap's panel is a gap panel, held by its transom like a transom panel.
        auto transomPanel = [](const TGlassPanel* APanel) {
            return APanel->IsTransom() || APanel->ReallyIsTransom();
        };
        onlyDoorAndTransom = transomPanel((*FPanels)[0]) || transomPanel((*FPanels)[1]);
    }
    if (count < 2 || onlyDoorAndTransom) {
        ClearDesign();
        return;
    }
    if (arPanel->IsTransom() || arPanel->ReallyIsTransom()) {
        throw EkwDeveloperException(
            "TShower.RemovePanel: a transom panel goes with its transom, not on its own");
    }

    // Read before any link changes: the steps below rearrange the junctions, and afterwards the
    // removed panel no longer knows its neighbours.
    TGlassPanel* previous = arPanel->Prev();
    TGlassPanel* next = arPanel->Next();
    // The new selection comes from the removed panel's own neighbours.
    TGlassPanel* newSelection = arPanel->IsLast() ? previous : next;

    // From here on the order counts. Entries, clearances and parts that refer to the panel go
    // first. Measures worth keeping move to a neighbour before FreeRemovedPanels deletes those
    // still on the panel. The junctions are rearranged once the transom and measure steps are
    // done, and the panels are freed last, when nothing points to them any more.
    RemoveAllAdjustments();
    RemoveNonPartClearances();
    RemovePartsOfPanel(arPanel);
    PassWallMeasuresToNeighbours(arPanel, previous, next);
    TGlassPanel* freedTransomPanel = TakePanelOutOfTransom(arPanel, next);
    RemoveShapedEdgeMeasures(arPanel);
    PassStepMeasuresToNeighbours(arPanel, previous, next);
    RemovePanelJunction(arPanel, previous, next);
    FreeRemovedPanels(arPanel, freedTransomPanel);

    // Renumbering and generating measures are left to the next calculation, which the closing
    // bracket starts if it is the outermost one.
    FReindexPanelsOnCalculate = true;
    FGenerateTightMeasuresOnCalculate = true;
    FUseAutoHardware = true;
    SetSelectedPanel(newSelection);
}

// Goes through the list from its end, so that deleting a part does not shift the ones still to be
// visited.
void TShower::RemovePartsOfPanel(const TGlassPanel* arPanel) {
    // The parts on the removed panel go with it, and so do the parts whose second cutout lies
    // in its glass.
    for (int position = FParts->Count() - 1; position >= 0; --position) {
        const TPart* part = (*FParts)[position];
        const TEdge* edgeAdj = part->EdgeAdj();
        if (part->GetPanel() == arPanel || (edgeAdj != nullptr && edgeAdj->Parent() == arPanel)) {
            FParts->Delete(position);
        } else {
            // No part keeps an edge of the freed panel.
            (*FParts)[position]->ForgetEdgesOf(arPanel);
        }
    }
}

// With A, B and C in a row and A removed, the left wall measure moves from A's left edge to B's. A
// measure with no neighbour to go to stays on the panel and is removed by FreeRemovedPanels.
void TShower::PassWallMeasuresToNeighbours(const TGlassPanel* arPanel, TGlassPanel* APrevious,
                                           TGlassPanel* ANext) {
    // Wall measures follow the end panels.
    if (TTightMeasure* measure = GetMeasure(arPanel->LeftEdge(), TTightMeasureKind::tmkLeft);
        measure && ANext) {
        measure->SetEdge(ANext->LeftEdge());
    }
    if (TTightMeasure* measure = GetMeasure(arPanel->RightEdge(), TTightMeasureKind::tmkRight);
        measure && APrevious) {
        measure->SetEdge(APrevious->RightEdge());
    }
}

// Returns the transom panel if it has to be freed together with the door, otherwise null. A
// transom over one door disappears with that door. A transom over two doors stays and is left with
// the other door, so its panel stays as well.
TGlassPanel* TShower::TakePanelOutOfTransom(TGlassPanel* arPanel, TGlassPanel* ANext) {
    TTransom* transom = DoorTransom(arPanel);
    if (transom == nullptr) {
        RemoveEdgeMeasure(arPanel->TopEdge());
        return nullptr;
    }
    if (!transom->IsDouble()) {
        TGlassPanel* transomPanel = transom->Panel();
        if (transomPanel != nullptr) {
            RemoveEdgeMeasure(transomPanel->TopEdge());
            RemoveEdgeMeasure(transomPanel->LeftEdge());
        }
        RemoveEdgeMeasure(arPanel->LeftEdge());
        // The transom lets go of its doors and its panel and is then removed, while the panel
        // itself is still in the design. The caller gets that panel back, and FreeRemovedPanels
        // frees it once its measures are gone.
        transom->SetRightDoor(nullptr);
        transom->SetLeftDoor(nullptr);
        transom->SetPanel(nullptr);
        FTransoms->Remove(transom);
        return transomPanel;
    }
    if (transom->LeftDoor() == arPanel) {
        // The door measure runs from the left edge of the pair, so it passes to the next panel
        // instead of going with the door.
        if (TTightMeasure* measure = GetMeasure(arPanel->LeftEdge(), TTightMeasureKind::tmkDoor);
            measure && ANext) {
            measure->SetEdge(ANext->LeftEdge());
        }
        TGlassPanel* rightDoor = transom->RightDoor();
        // The door that stays becomes the left door, which is the one ReindexPanels looks for when
        // it gives the transom panel its number.
        transom->SetRightDoor(nullptr);
        transom->SetLeftDoor(rightDoor);
        // In the panel list the door that stays moves to the transom panel's place, the transom
        // panel following it.
        if (TGlassPanel* transomPanel = transom->Panel(); transomPanel != nullptr && rightDoor != nullptr) {
            // Taking the door out shifts what lies behind it, so the target depends on the
            // direction. For transom panel at 1 and door at 2, the door moves to 1 and pushes the
            // transom panel to 2. For door at 1 and transom panel at 3, it moves to 2, directly in
            // front. A door already directly in front stays.
            const int from = FPanels->IndexOf(rightDoor);
            const int to = FPanels->IndexOf(transomPanel);
            if (from > to) {
                FPanels->Move(from, to);
            } else if (from < to - 1) {
                FPanels->Move(from, to - 1);
            }
        }
    } else {
        transom->SetRightDoor(nullptr);
    }
    return nullptr;
}

void TShower::RemoveShapedEdgeMeasures(const TGlassPanel* arPanel) {
    // An edge type the outline does not have needs no test, since both GetMeasure and
    // RemoveMeasure accept null.
    auto removeOfType = [this, arPanel](TEdgeType AType) {
        RemoveEdgeMeasure(arPanel->Edges().ItemByType(AType));
    };
    // A rake or radius edge carries two measures, its vertical and its horizontal one: each
    // call of a pair removes one of them.
    switch (CornerTypeOf(arPanel->TopLeftCorner())) {
    case TCornerType::Rake:
        removeOfType(TEdgeType::etRakeLeft);
        removeOfType(TEdgeType::etRakeLeft);
        break;
    case TCornerType::Radius:
        removeOfType(TEdgeType::etRadiusLeft);
        removeOfType(TEdgeType::etRadiusLeft);
        break;
    default:
        break;
    }
    switch (CornerTypeOf(arPanel->TopRightCorner())) {
    case TCornerType::Rake:
        removeOfType(TEdgeType::etRakeRight);
        removeOfType(TEdgeType::etRakeRight);
        break;
    case TCornerType::Radius:
        removeOfType(TEdgeType::etRadiusRight);
        removeOfType(TEdgeType::etRadiusRight);
        break;
    default:
        break;
    }
    RemoveEdgeMeasure(arPanel->BottomEdge());
    if (CornerTypeOf(arPanel->BottomLeftCorner()) == TCornerType::Notch) {
        removeOfType(TEdgeType::etNotchLeftHorz);
        removeOfType(TEdgeType::etNotchLeftVert);
    }
    if (CornerTypeOf(arPanel->BottomRightCorner()) == TCornerType::Notch) {
        removeOfType(TEdgeType::etNotchRightHorz);
        removeOfType(TEdgeType::etNotchRightVert);
    }
}

// A step measure passes to the neighbour only if that neighbour has no nib and the removed panel's
// lower corner on that side is normal; otherwise it is removed. The left step goes to the next
// panel and the right step to the previous one.
void TShower::PassStepMeasuresToNeighbours(const TGlassPanel* arPanel, TGlassPanel* APrevious,
                                           TGlassPanel* ANext) {
    if (TTightMeasure* measure = GetMeasure(arPanel->LeftEdge(), TTightMeasureKind::tmkLeftStepDown)) {
        if (ANext != nullptr && !ANext->HasNib() &&
            CornerTypeOf(arPanel->BottomLeftCorner()) == TCornerType::Normal) {
            measure->SetEdge(ANext->LeftEdge());
        } else {
            RemoveMeasure(measure);
        }
    }
    if (TTightMeasure* measure = GetMeasure(arPanel->RightEdge(), TTightMeasureKind::tmkRightStepUp)) {
        if (APrevious != nullptr && !APrevious->HasNib() &&
            CornerTypeOf(arPanel->BottomRightCorner()) == TCornerType::Normal) {
            measure->SetEdge(APrevious->RightEdge());
        } else {
            RemoveMeasure(measure);
        }
    }
    // If an end panel was removed, its neighbour is now the end of the chain, and the step measure
    // on its outer edge goes, including one handed to it just above.
    if (APrevious == nullptr && ANext != nullptr) {
        RemoveMeasure(GetMeasure(ANext->LeftEdge(), TTightMeasureKind::tmkLeftStepDown));
    }
    if (ANext == nullptr && APrevious != nullptr) {
        RemoveMeasure(GetMeasure(APrevious->RightEdge(), TTightMeasureKind::tmkRightStepUp));
    }
}

void TShower::RemovePanelJunction(const TGlassPanel* arPanel, TGlassPanel* APrevious, TGlassPanel* ANext) {
    // The junction that goes is taken out of the list and cut loose before it is freed; the
    // panels' links are then set anew from the junctions that stay.
    TJunction* leftJunction = arPanel->LeftJunction();
    TJunction* rightJunction = arPanel->RightJunction();
    TJunction* goes = nullptr;
    // Removing B from A-B-C keeps the junction A-B, now leading from A to C, and drops B-C.
    // Removing the left end drops its right junction, and removing the right end drops its left
    // one. One junction goes in each case, which keeps the count at one less than the panels in
    // the chain.
    if (ANext != nullptr) {
        if (APrevious != nullptr && leftJunction != nullptr) {
            leftJunction->SetRightPanel(ANext);
        }
        goes = rightJunction;
    } else if (APrevious != nullptr) {
        goes = leftJunction;
    }
    if (goes != nullptr) {
        std::unique_ptr<TJunction> freed = FJunctions->Extract(goes);
        if (freed) {
            freed->SetLeftPanel(nullptr);
            freed->SetRightPanel(nullptr);
        }
        freed.reset();
        for (int i = 0; i < FJunctions->Count(); ++i) {
            (*FJunctions)[i]->SetIndex(i + 1);
        }
    }
    RelinkPanelJunctions();
}

void TShower::FreeRemovedPanels(TGlassPanel* arPanel, TGlassPanel* AFreedTransomPanel) {
    // No measure may keep an edge of a panel that is freed.
    RemoveMeasuresOnPanel(arPanel);
    RemoveMeasuresOnPanel(AFreedTransomPanel);
    // The selection is recognised by address alone, so it is cleared here, before the memory is
    // released and may be used for another panel.
    if (FSelectedPanel == arPanel ||
        (AFreedTransomPanel != nullptr && FSelectedPanel == AFreedTransomPanel)) {
        FSelectedPanel = nullptr;
    }
    if (AFreedTransomPanel != nullptr) {
        FPanels->Remove(AFreedTransomPanel);
    }
    FPanels->Remove(arPanel);
}

// Numbers the panels from 1 along the chain, giving a transom panel the number right after its
// left door. Two doors under one transom followed by a fixed panel get 1 and 3, the transom panel
// 2, and the fixed panel 4. The step count keeps damaged links from looping for ever.
void TShower::ReindexPanels() {
    const int bound = FPanels->Count();
    int counter = 1;
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        panel->SetIndex(counter++);
        if (const TTransom* transom = DoorTransom(panel);
            transom != nullptr && transom->LeftDoor() == panel) {
            if (TGlassPanel* transomPanel = transom->Panel()) {
                transomPanel->SetIndex(counter++);
            }
        }
    }
}

void TShower::SetLeftWall(bool AValue) {
    if (AValue == FLeftWall) {
        return;
    }
    FLeftWall = AValue;
    UpdateWallMeasures(true);
}

void TShower::SetRightWall(bool AValue) {
    if (AValue == FRightWall) {
        return;
    }
    FRightWall = AValue;
    UpdateWallMeasures(false);
}

// Called after the flag has changed. Removes the measure that no longer has a wall to run to and
// leaves creating new ones to the next calculation. Without panels there is nothing to adjust.
void TShower::UpdateWallMeasures(bool ALeftWall) {
    if (!HasPanel()) {
        return;
    }
    TShowerUpdate update(this);
    auto removeWallMeasure = [this](TEdge* AEdge, TTightMeasureKind AKind) {
        TTightMeasure* measure = GetMeasure(AEdge, AKind);
        if (measure == nullptr) {
            return;
        }
        // The edge's outage type is reset together with the measure, so the edge keeps no outage
        // that belonged to the wall.
        AEdge->TightOutage().SetOutageType(TOutageType::otNone);
        RemoveMeasure(measure);
    };
    TGlassPanel* leftPanel = ExtremeLeftPanel();
    TGlassPanel* rightPanel = ExtremeRightPanel();
    // The left measure goes only while there is a right wall. If the left wall is taken away when
    // the right one is already gone, the measure stays, and it is removed later if the right wall
    // is set again.
    if (ALeftWall) {
        if (!FLeftWall && FRightWall && leftPanel != nullptr) {
            removeWallMeasure(leftPanel->LeftEdge(), TTightMeasureKind::tmkLeft);
        }
    } else if (FRightWall && !FLeftWall) {
        if (leftPanel != nullptr) {
            removeWallMeasure(leftPanel->LeftEdge(), TTightMeasureKind::tmkLeft);
        }
    } else if (!FRightWall && rightPanel != nullptr) {
        removeWallMeasure(rightPanel->RightEdge(), TTightMeasureKind::tmkRight);
    }
    FGenerateTightMeasuresOnCalculate = true;
}

// Walks the chain as a plan drawing and tests whether it ends where it began. Each junction turns
// the direction by 180 minus its angle. Four panels of width 900 joined at 90 degrees run in the
// directions 0, 90, 180 and 270, so x and z both come back to 0. A design with a wall on either
// side is not closed.
bool TShower::Is360() const {
    if (FLeftWall || FRightWall) {
        return false;
    }
    double angle = 0;
    double x = 0;
    double z = 0;
    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        if (const TJunction* junction = panel->LeftJunction()) {
            angle += 180 - junction->Angle();
        }
        const double width = panel->TopOverall().Value();
        x += width * CosDeg(angle);
        z -= width * SinDeg(angle);
    }
    // Widths and angles seldom add up exactly, so an end point less than 5 units from the start on
    // both axes counts as closed.
    return -5 < x && x < 5 && -5 < z && z < 5;
}

// Empties the redistributions and adjustments of both lengths of each edge and sets the panels'
// centreline offset to 0. RemovePanel calls it before anything else, so no entry on another edge
// is left referring to an entry of the panel that is about to be freed.
void TShower::RemoveAllAdjustments() {
    for (const auto& panel : *FPanels) {
        panel->SetCentrelineOffset(TLength(0));
        for (TEdge* edge : OutlineEdges(*panel)) {
            for (TEdgeLength* length : {&edge->Length(), &edge->TightLength()}) {
                auto removeCopies = [this](const TEdgeAdjustment* AEntry) {
                    RemoveRedistributedAdjustment(AEntry);
                };
                RemoveAllEntries(length->Redistributions(), removeCopies);
                RemoveAllEntries(length->Adjustments(), removeCopies);
            }
        }
    }
}

// Gap panels are passed over. Each list is walked from its end, so that a removal does not shift
// the clearances still to be tested.
void TShower::RemoveNonPartClearances() {
    for (const auto& panel : *FPanels) {
        if (panel->IsGap()) {
            continue;
        }
        for (TEdge* edge : panel->Edges()) {
            TEdgeClearanceList& clearances = edge->TightGap().Clearances();
            for (int i = clearances.Count() - 1; i >= 0; --i) {
                const TEdgeClearance* clearance = clearances[i];
                // A clearance read from a design keeps the part clearance it came from as a
                // placeholder until the parts' clearances are linked: it comes from a part.
                if (clearance->PartClearance() == nullptr &&
                    clearance->PlaceholderPartClearance() == nullptr) {
                    clearances.Remove(clearance);
                }
            }
        }
    }
}

// The edges hold a plain pointer to the part clearance, so this has to run before that clearance
// is freed. It searches each edge of each panel, because nothing leads from the part clearance to
// the edges that use it.
void TShower::RemovePartClearance(const TPartClearance* APartClearance) {
    if (APartClearance == nullptr) {
        return;
    }
    for (const auto& panel : *FPanels) {
        for (TEdge* edge : panel->Edges()) {
            TEdgeClearanceList& clearances = edge->TightGap().Clearances();
            for (int i = clearances.Count() - 1; i >= 0; --i) {
                // The position is tested again because the list may have become shorter than the
                // loop variable assumes.
                if (i < clearances.Count() && clearances[i]->PartClearance() == APartClearance) {
                    clearances.Remove(clearances[i]);
                }
            }
        }
    }
}

void TShower::RemoveRedistributedAdjustment(const TEdgeAdjustment* arSourceAdjustment) {
    RemoveRedistributedAdjustment(arSourceAdjustment, 0);
}

// Follows the copies made of an entry: each redistributed copy is searched for copies of its own
// one level deeper. The source has to stay alive during the whole search, since it is recognised
// by its address; RemoveAllEntries therefore removes it only afterwards.
void TShower::RemoveRedistributedAdjustment(const TEdgeAdjustment* arSourceAdjustment, int ADepth) {
    if (arSourceAdjustment == nullptr) {
        return;
    }
    // Copies of copies never run deeper than there are entries, unless the sources form a
    // loop; the bound ends such a loop.
    if (ADepth > TEdgeAdjustment::MaxNestedSources) {
        return;
    }
    // The edge that holds the source is handled first and loses at most one entry that came from
    // it.
    if (TEdge* owner = arSourceAdjustment->Edge()) {
        TEdgeAdjustmentList& adjustments = owner->Length().Adjustments();
        for (int i = 0; i < adjustments.Count(); ++i) {
            if (adjustments[i]->Adjustment() == arSourceAdjustment) {
                adjustments.Remove(adjustments[i]);
                break;
            }
        }
    }
    for (const auto& panel : *FPanels) {
        for (TEdge* edge : OutlineEdges(*panel)) {
            TEdgeAdjustmentList& adjustments = edge->Length().Adjustments();
            int i = 0;
            while (i < adjustments.Count()) {
                TEdgeAdjustment* entry = adjustments[i];
                if (entry->Adjustment() != arSourceAdjustment) {
                    ++i;
                    continue;
                }
                // A copy that was not redistributed further ends the search for this source.
                if (!entry->IsRedistributed()) {
                    adjustments.Remove(entry);
                    return;
                }
                RemoveRedistributedAdjustment(entry, ADepth + 1);
                // The copies removed may have been in this list before the entry.
                const int position = adjustments.IndexOf(entry);
                // If the entry itself has disappeared its position is unknown, so the list is
                // searched again from the start; otherwise the search goes on behind it.
                i = position < 0 ? 0 : position + 1;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

std::string TShower::Description() const {
    // Builds texts such as "Custom Slider 2 Panels (A,B)", where A and B are glass descriptions.
    // The number comes from GetBasePanelCount and not from the length of the list. With one panel,
    // the panel's type takes the place of the configuration and the count.
    if (FPanels->Empty()) {
        return rsNoPanelsExist;
    }
    const std::string kind = IsSlider() ? "Slider" : "Shower";
    std::string text;
    if (FPanels->Count() == 1) {
        text = "Single " + PanelTypeText((*FPanels)[0]->GetGeneralPanelType());
    } else {
        const TShowerConfiguration configuration = Configuration();
        const std::string count = std::to_string(FPanels->GetBasePanelCount());
        if (configuration != TShowerConfiguration::scCustom) {
            const auto angle = static_cast<int>(ConfigurationAngle(configuration));
            text = std::to_string(angle) + rsDesignDegree + " " + kind + " " + count + " Panels";
        } else {
            text = "Custom " + kind + " " + count + " Panels";
        }
    }

    // If each panel has the design's glass, its description appears once. As soon as one differs,
    // the panels' own descriptions are listed instead, each text once and in panel order, so the
    // design's glass is named only if a panel uses it.
    const std::string designGlass = FGlass->Description();
    bool allSame = true;
    std::vector<std::string> distinct;
    for (const auto& panel : *FPanels) {
        const std::string description = panel->Glass().Description();
        if (description != designGlass) {
            allSame = false;
        }
        bool listed = false;
        for (const std::string& seen : distinct) {
            if (seen == description) {
                listed = true;
                break;
            }
        }
        if (!listed) {
            distinct.push_back(description);
        }
    }
    std::string glassText;
    if (allSame) {
        glassText = designGlass;
    } else {
        for (size_t i = 0; i < distinct.size(); ++i) {
            glassText += (i > 0 ? "," : "") + distinct[i];
        }
    }
    return text + " (" + glassText + ")";
}

// Straight junctions are neutral: inline, square, inline gives square, and only straight ones give
// inline. Two different kinds of bend, such as square and quadrant, give custom, and so does a
// design without junctions.
TShowerConfiguration TShower::Configuration() const {
    TShowerConfiguration result = TShowerConfiguration::scCustom;
    bool first = true;
    for (const auto& junction : *FJunctions) {
        const TShowerConfiguration configuration = junction->Configuration();
        if (first) {
            result = configuration;
            first = false;
            continue;
        }
        const bool compatible = configuration == result || configuration == TShowerConfiguration::scInline ||
                                result == TShowerConfiguration::scInline;
        if (!compatible) {
            result = TShowerConfiguration::scCustom;
            break;
        }
        if (configuration != TShowerConfiguration::scInline) {
            result = configuration;
        }
    }
    // The member only remembers the last answer, which may be out of date after an edit. ToXml
    // therefore calls this method instead of writing the member.
    FConfiguration = result;
    return result;
}

// The junctions are listed in chain order, so the first one starts at the left end. The panel list
// is no substitute while junctions exist, because it also contains transom panels.
TGlassPanel* TShower::ExtremeLeftPanel() const {
    if (!FJunctions->Empty()) {
        if (TGlassPanel* panel = (*FJunctions)[0]->LeftPanel()) {
            return panel;
        }
    }
    return FPanels->First();
}

TGlassPanel* TShower::ExtremeRightPanel() const {
    if (!FJunctions->Empty()) {
        if (TGlassPanel* panel = FJunctions->Last()->RightPanel()) {
            return panel;
        }
    }
    // Without junctions the chain is a single panel, so both ends are the same one.
    return FPanels->First();
}

bool TShower::HasDoor() const {
    for (const auto& panel : *FPanels) {
        if (panel->IsDoor()) {
            return true;
        }
    }
    return false;
}

bool TShower::HasDoubleDoor() const {
    for (const auto& panel : *FPanels) {
        if (panel->IsDoor()) {
            if (const TGlassPanel* next = panel->Next(); next != nullptr && next->IsDoor()) {
                return true;
            }
        }
    }
    return false;
}

bool TShower::IsDoubleSlider() const {
    // Told by the DoubleDoor flag of the first slider kit part.
    const TPPSliderKit* kit = SliderKit();
    return kit != nullptr && kit->DoubleDoor();
}

// The first slider kit part decides, and later ones are not looked at. If its properties are of
// another type the result is null, so callers have to test it.
const TPPSliderKit* TShower::SliderKit() const {
    for (const auto& part : *FParts) {
        if (part->PartType() == TPartType::ptSliderKit) {
            return dynamic_cast<const TPPSliderKit*>(part->Properties());
        }
    }
    return nullptr;
}

TGlassPanel* TShower::GetFirstDoorPanel() const {
    for (const auto& panel : *FPanels) {
        if (panel->IsDoor()) {
            return panel.get();
        }
    }
    return nullptr;
}

TTransom* TShower::GetTransom(const TGlassPanel* APanel) const {
    for (const auto& transom : *FTransoms) {
        if (transom->Panel() == APanel) {
            return transom.get();
        }
    }
    return nullptr;
}

// Returns the first match in list order, which matters because an edge can carry several measures.
// Use the form with a kind when a particular one is meant.
TTightMeasure* TShower::GetMeasure(const TEdge* aEdge) const {
    if (aEdge == nullptr) {
        return nullptr;
    }
    // Converted to the interface type before the comparison, so that both sides are pointers to
    // the same base.
    const ITightMeasureEdge* edge = aEdge;
    for (const auto& item : *FTightMeasures) {
        auto* measure = dynamic_cast<TTightMeasure*>(item.get());
        if (measure != nullptr && measure->Edge() == edge) {
            return measure;
        }
    }
    return nullptr;
}

TTightMeasure* TShower::GetMeasure(const TEdge* aEdge, TTightMeasureKind aType) const {
    if (aEdge == nullptr) {
        return nullptr;
    }
    const ITightMeasureEdge* edge = aEdge;
    for (const auto& item : *FTightMeasures) {
        auto* measure = dynamic_cast<TTightMeasure*>(item.get());
        if (measure != nullptr && measure->Edge() == edge && measure->Kind() == aType) {
            return measure;
        }
    }
    return nullptr;
}

// Looks only at measures that belong to a composite, and returns the child itself; GetComposite
// returns the composite around it.
TTightMeasure* TShower::GetMeasureInComposite(const TEdge* aEdge) const {
    if (aEdge == nullptr) {
        return nullptr;
    }
    const ITightMeasureEdge* edge = aEdge;
    for (const auto& item : *FTightMeasures) {
        const auto* composite = dynamic_cast<const TCompositeTightMeasure*>(item.get());
        if (composite == nullptr) {
            continue;
        }
        for (TTightMeasure* child : composite->Measures()) {
            if (child->Edge() == edge) {
                return child;
            }
        }
    }
    return nullptr;
}

TCompositeTightMeasure* TShower::GetComposite(const TEdge* aEdge) const {
    if (aEdge == nullptr) {
        return nullptr;
    }
    const ITightMeasureEdge* edge = aEdge;
    for (const auto& item : *FTightMeasures) {
        auto* composite = dynamic_cast<TCompositeTightMeasure*>(item.get());
        if (composite == nullptr) {
            continue;
        }
        for (const TTightMeasure* child : composite->Measures()) {
            if (child->Edge() == edge) {
                return composite;
            }
        }
    }
    return nullptr;
}

// Compares the measure itself and not its edge, so it gives the right composite even when several
// measures share one edge.
TCompositeTightMeasure* TShower::GetComposite(const TTightMeasure* aMeasure) const {
    if (aMeasure == nullptr) {
        return nullptr;
    }
    for (const auto& item : *FTightMeasures) {
        auto* composite = dynamic_cast<TCompositeTightMeasure*>(item.get());
        if (composite != nullptr && composite->Measures().IndexOf(aMeasure) >= 0) {
            return composite;
        }
    }
    return nullptr;
}

// Collects the panels that lie in one flat plane with the given one, from left to right. The walk
// in each direction stops at the first junction that is not straight, at a missing neighbour, or
// after as many steps as there are panels. With A-B straight, B-C square and C-D straight, B gives
// A, B and C gives C, D.
TGlassPanelList TShower::GetPlane(TGlassPanel* AContainingPanel) const {
    TGlassPanelList result;
    if (AContainingPanel == nullptr) {
        return result;
    }
    const int bound = FPanels->Count();
    TGlassPanelList left;
    TGlassPanel* panel = AContainingPanel;
    for (int step = 0; step < bound; ++step) {
        const TJunction* junction = panel->LeftJunction();
        if (junction == nullptr || !junction->IsStraight() || junction->LeftPanel() == nullptr) {
            break;
        }
        panel = junction->LeftPanel();
        left.push_back(panel);
    }
    // The left side was gathered walking away from the panel, nearest first, so it is reversed to
    // read from left to right.
    result.assign(left.rbegin(), left.rend());
    result.push_back(AContainingPanel);
    panel = AContainingPanel;
    for (int step = 0; step < bound; ++step) {
        const TJunction* junction = panel->RightJunction();
        if (junction == nullptr || !junction->IsStraight() || junction->RightPanel() == nullptr) {
            break;
        }
        panel = junction->RightPanel();
        result.push_back(panel);
    }
    return result;
}

TCutoutList TShower::GetCutOuts() const {
    TCutoutList cutouts;
    for (const auto& panel : *FPanels) {
        if (panel->IsGap()) {
            continue;
        }
        for (TCutout* cutout : panel->GetCutouts(true, true, TCutoutTypes{})) {
            // Plain holes are left out, but countersunk ones are kept.
            if (!cutout->IsHoleType() || cutout->IsHoleCounterSunkType()) {
                cutouts.push_back(cutout);
            }
        }
    }
    return cutouts;
}

TDistinctCutoutList TShower::GetDistinctCutouts() const {
    TDistinctCutoutList distinct;
    for (TCutout* cutout : GetCutOuts()) {
        distinct.Add(cutout);
    }
    distinct.SortByLabel();
    return distinct;
}

void TShower::ReindexDistinctLabels() {
    // Part cutouts are labelled first and the manually added ones carry on from the offset after
    // the last of them, so the two lists do not share a label. Changing the order would change the
    // labels of both.
    FPartCutoutReferences->ReindexDistinctLabels(0);
    FManuallyAddedCutouts->ReindexDistinctLabels(FPartCutoutReferences->LastDistinctLabelOffset() + 1);
}

void TShower::LinkCutoutAlignments() {
    // Cutouts of both lists can be aligned, but the one they are aligned to is looked up among the
    // part cutouts only. An index of 0 or below means no alignment and clears the link.
    for (TCutoutListBase* list : {static_cast<TCutoutListBase*>(FPartCutoutReferences.get()),
                                  static_cast<TCutoutListBase*>(FManuallyAddedCutouts.get())}) {
        for (TCutout* cutout : *list) {
            cutout->SetAlignToCutout(cutout->AlignToCutoutIndex() > 0
                                         ? FPartCutoutReferences->ItemByIndex(cutout->AlignToCutoutIndex())
                                         : nullptr);
        }
    }
    // A separate pass, because whether an alignment is sound depends on the links of the other
    // cutouts too, and those are complete only now.
    for (TCutoutListBase* list : {static_cast<TCutoutListBase*>(FPartCutoutReferences.get()),
                                  static_cast<TCutoutListBase*>(FManuallyAddedCutouts.get())}) {
        for (const TCutout* cutout : *list) {
            if (!cutout->AlignmentIsSound()) {
                throw EConvertError("A cutout of the design is aligned in a loop or to no main cutout");
            }
        }
    }
}

// An id of -1 changes nothing. If the finish cannot be found, or there is no catalogue, the
// design's finish is cleared while the parts keep the finish id they have.
void TShower::SetPartCatalogueFinish(int AId, int /*APartCatalogueId*/) {
    if (AId == -1) {
        return;
    }
    std::unique_ptr<TPartFinish> finish;
    if (const IDesignCatalogue* catalogue = DesignCatalogue()) {
        finish = catalogue->GetPartFinish(AId);
    }
    if (finish) {
        FPartFinish = std::move(finish);
        FParts->SetPartCatalogueFinishId(AId);
    } else {
        FPartFinish->Clear();
    }
    // The design's finish changed either way: its finish alerts and quote follow.
    ValidateFinishes();
    GenerateQuote();
}

TPartList TShower::GetPartsByPartType(TPartTypes aPartTypes, bool AOnlyIfHasCutout) const {
    TPartList result;
    for (const auto& part : *FParts) {
        if (aPartTypes.Contains(part->PartType()) && (!AOnlyIfHasCutout || part->HasCutout())) {
            result.push_back(part.get());
        }
    }
    return result;
}

namespace {

// The parts on the edge whose cutout another part may be aligned to, in the design's order.
void AddAlignableTargets(TPartList& AResult, const TEdge* AEdge) {
    if (AEdge == nullptr) {
        return;
    }
    for (TPart* part : AEdge->GetParts()) {
        if (part->HasCutout() && part->Cutout()->CanBeAlignedTo()) {
            AResult.push_back(part);
        }
    }
}

bool IsLeftSideEdge(TEdgeType AType) noexcept {
    return AType == TEdgeType::etLeft || AType == TEdgeType::etNotchLeftVert;
}

bool IsRightSideEdge(TEdgeType AType) noexcept {
    return AType == TEdgeType::etRight || AType == TEdgeType::etNotchRightVert;
}

} // namespace

// For a lower edge, the candidates are the parts on the top edge. For the top edge, they are those
// on the left notch, the bottom and the right notch, in that order. An upright edge can use parts
// on upright edges of other panels, or on the opposite side of its own. Only parts with a cutout
// that allows alignment count.
TPartList TShower::GetAlignToParts(const TEdge* AEdge) const {
    TPartList result;
    if (AEdge == nullptr || AEdge->Parent() == nullptr) {
        return result;
    }
    const TGlassPanel* panel = AEdge->Parent();
    const TEdgeType type = AEdge->EdgeType();
    if (AEdge->IsHorizontal()) {
        if (type == TEdgeType::etBottom || type == TEdgeType::etNotchLeftHorz ||
            type == TEdgeType::etNotchRightHorz) {
            AddAlignableTargets(result, panel->TopEdge());
        } else if (type == TEdgeType::etTop) {
            if (panel->HasLeftNotch()) {
                AddAlignableTargets(result, panel->Edges().ItemByType(TEdgeType::etNotchLeftHorz));
            }
            AddAlignableTargets(result, panel->BottomEdge());
            if (panel->HasRightNotch()) {
                AddAlignableTargets(result, panel->Edges().ItemByType(TEdgeType::etNotchRightHorz));
            }
        }
        return result;
    }
    for (const auto& part : *FParts) {
        const TEdge* edge = part->Edge();
        if (edge == nullptr || edge == AEdge || !edge->IsVertical() || !part->HasCutout() ||
            !part->Cutout()->CanBeAlignedTo()) {
            continue;
        }
        // Within the same panel, the vertical edge of a notch counts as part of its side: a part
        // on the left edge is not offered one on the left notch's upright edge, but is offered one
        // on the right edge.
        const bool otherPanel = edge->Parent() != panel;
        const bool oppositeSide = (IsLeftSideEdge(type) && !IsLeftSideEdge(edge->EdgeType())) ||
                                  (IsRightSideEdge(type) && !IsRightSideEdge(edge->EdgeType()));
        if (otherPanel || oppositeSide) {
            result.push_back(part.get());
        }
    }
    return result;
}

TPartList TShower::GetAlignToParts(const TPart* APart) const {
    TPartList result;
    if (APart == nullptr || !APart->IsAlignable() || APart->Edge() == nullptr) {
        return result;
    }
    for (TPart* part : GetAlignToParts(APart->Edge())) {
        if (part != APart) {
            result.push_back(part);
        }
    }
    return result;
}

// Finds parts that stand level with the given one within the tolerance, whether or not they were
// aligned on purpose. Parts on vertical edges are compared by height and the others by their x
// position. The limits are exclusive: with a tolerance of 2 and a part at 100, 101.9 matches and
// 102 does not.
TPartList TShower::GetPartsAlignedTo(const TPart* APart, TPartTypes APartTypes) const {
    TPartList result;
    if (APart == nullptr || !APart->IsPositioned()) {
        return result;
    }
    const double tolerance = FShowerDefaults->GetHardware()->GetAlignToTolerance().Value();
    const bool horizontal = APart->IsHorizontal();
    const TkwDualModePoint own = APart->GetAbsXY();
    const double ownValue = APart->IsVertical() ? own.FY.GetValue() : own.FX.GetValue();
    for (const auto& part : *FParts) {
        if (part.get() == APart || !APartTypes.Contains(part->PartType()) ||
            part->IsHorizontal() != horizontal) {
            continue;
        }
        const TkwDualModePoint other = part->GetAbsXY();
        const double otherValue = APart->IsVertical() ? other.FY.GetValue() : other.FX.GetValue();
        if (otherValue > ownValue - tolerance && otherValue < ownValue + tolerance) {
            result.push_back(part.get());
        }
    }
    return result;
}

// Names the first slider track by its item code. The text is empty for a design that is not a
// slider or has no track yet.
std::string TShower::GetCentrelineOffsetString() const {
    if (!IsSlider()) {
        return {};
    }
    for (const auto& part : *FParts) {
        if (part->PartType() == TPartType::ptSliderTrack) {
            return "Offsets are from Centerline " + part->ItemCode();
        }
    }
    return {};
}

// Adds up how far the chain turns from its first panel to its last. A straight junction adds 0 and
// a square one 90, so three panels with two square corners give 180. The HasPrev test keeps the
// left end, which has no left junction, out of the sum.
double TShower::AngleForAllPanels() const {
    double total = 0;
    const int bound = FPanels->Count();
    TGlassPanel* panel = ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        if (panel->HasPrev()) {
            total += 180 - panel->LeftJunction()->Angle();
        }
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// XML

void TShower::ToXml(TXmlNode ANode) const {
    TDesign::ToXml(ANode);
    // Worked out afresh from the junctions, since the member may hold an older answer.
    ANode.SetAttribute("Configuration", static_cast<int>(Ord(Configuration())));
    ANode.SetAttribute("VoidMeasureSystem", static_cast<int>(Ord(FVoidMeasureSystem)));
    ANode.SetAttribute("LeftWall", FLeftWall);
    ANode.SetAttribute("RightWall", FRightWall);
    ANode.SetAttribute("ToCeiling", FToCeiling);
    WriteXmlOptionalInteger(ANode, "TemplateId", FTemplateId);
    ANode.SetAttribute("AutoHardware", FUseAutoHardware);
    ANode.SetAttribute("IsValid", FIsValid);
    // Having no stamp is written as no attribute, which is different from an empty text. On
    // reading, a missing attribute makes ReadXml work the stamp out from the panels.
    if (FGlassStamp) {
        ANode.SetAttribute("GlassStamp", *FGlassStamp);
    }
    ANode.SetAttribute("ShowerType", static_cast<int>(Ord(FShowerType)));
    if (!FGlassTreatments.empty()) {
        ANode.SetAttribute("GlassTreatments", ToCommaText(FGlassTreatments));
    }

    FGlass->ToXml(ANode.AddChild("GlassProduct"));
    FGlassHeader->ToXml(ANode.AddChild("GlassHeader"));
    FPanels->ToXml(ANode.AddChild("GlassPanels"));
    FTransoms->ToXml(ANode.AddChild("Transoms"));
    FJunctions->ToXml(ANode.AddChild("Junctions"));
    FParts->ToXml(ANode.AddChild("Parts"));
    FPartSeries->ToXml(ANode.AddChild("PartSeries"));
    FManuallyAddedCutouts->ToXml(ANode.AddChild("Cutouts"));
    FTightMeasures->ToXml(ANode.AddChild("TightMeasures"));
    FHeadSlope->ToXml(ANode.AddChild("HeadSlope"));
    FQuote->ToXml(ANode.AddChild("Quote"));
    FPrice->ToXml(ANode.AddChild("Price"));
    FAlerts->ToXml(ANode.AddChild("Alerts"));
    FSettings3D->ToXml(ANode.AddChild("Settings3D"));
    FPartFinish->ToXml(ANode.AddChild("PartCatalogueFinish"));
}

void TShower::FromXml(TXmlNode ANode) {
    // Whatever the readers below change, nothing is recalculated or told half-way through.
    ++FUpdateCount;
    // Closes the bracket without recalculating or notifying, on success as well as on failure.
    // Code that reads a design and needs calculated results or informed observers has to see to
    // that itself.
    const TScopeExit closed([this] { CloseUpdateQuietly(); });
    // The design is read into new objects of its own; the old ones are kept aside, to be put
    // back when the read fails and freed once it has succeeded.
    TReadState kept = NewReadState();
    // From here the members hold the new, empty objects and kept holds the former design.
    SwapReadState(kept);
    try {
        ReadXml(ANode);
    } catch (...) {
        // Frees whatever was read before the failure, then puts the former design back with its
        // selection. Whatever was thrown, the caller gets the same error code.
        FreeReadState();
        SwapReadState(kept);
        RaiseErrorCode(errDesignRead);
    }
    // FreeReadState works on the members only, so the former design is swapped in once more to be
    // freed, and then the design just read takes its place.
    SwapReadState(kept);
    FreeReadState();
    SwapReadState(kept);
    // A slider's own copy of the defaults has no cushion clearances.
    if (FShowerType == TShowerType::stSlider) {
        if (const auto clearances = FShowerDefaults->GetClearances()) {
            clearances->Clear();
        }
    }
}

// Text that is not well-formed XML gives the same error code as a design that cannot be read, so
// callers have one failure to handle.
void TShower::FromString(const std::string& AData) {
    try {
        TDesign::FromString(AData);
    } catch (const EXmlParseError&) {
        RaiseErrorCode(errDesignRead);
    }
}

// Works on objects that FromXml has just created, so it may throw at any point and leave them half
// filled. The lists are read first with their references still as indexes, and these are linked
// only when everything they can refer to has been read.
void TShower::ReadXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        throw EConvertError("There is no design to read");
    }
    TDesign::FromXml(ANode);
    // Automatic indexing stays off until the end of the read, because the alignments are found by
    // the cutouts' stored indexes. If the read fails, the flag does not have to be put back: the
    // list is thrown away.
    FPartCutoutReferences->SetAutoIndex(false);

    FConfiguration = ReadXmlOrdinal<TShowerConfiguration>(ANode, "Configuration");
    FVoidMeasureSystem = ReadXmlOrdinal<TVoidMeasureSystem>(ANode, "VoidMeasureSystem");
    FLeftWall = ANode.AttributeAsBoolean("LeftWall");
    FRightWall = ANode.AttributeAsBoolean("RightWall");
    FToCeiling = ANode.AttributeAsBoolean("ToCeiling");
    NullableIntegerFromXml(ANode, "TemplateId", FTemplateId);
    FUseAutoHardware = ANode.AttributeAsBoolean("AutoHardware");
    FIsValid = ANode.AttributeAsBoolean("IsValid");
    if (const auto treatments = ANode.FindAttribute("GlassTreatments")) {
        FGlassTreatments = FromCommaText(*treatments);
    }

    FGlass->FromXml(ANode.ChildNamed("GlassProduct"));
    FGlassHeader->FromXml(ANode.ChildNamed("GlassHeader"));
    FPanels->FromXml(ANode.ChildNamed("GlassPanels"));
    FTransoms->FromXml(ANode.ChildNamed("Transoms"));
    FJunctions->FromXml(ANode.ChildNamed("Junctions"));
    FParts->FromXml(ANode.ChildNamed("Parts"));
    FPartSeries->FromXml(ANode.ChildNamed("PartSeries"));
    FManuallyAddedCutouts->FromXml(ANode.ChildNamed("Cutouts"));
    FTightMeasures->FromXml(ANode.ChildNamed("TightMeasures"));

    // Has to come after the panels have been read, because their stamps are what InferGlassStamp
    // counts.
    if (const auto stamp = ANode.FindAttribute("GlassStamp")) {
        FGlassStamp = *stamp;
    } else {
        FGlassStamp = InferGlassStamp();
    }

    // A slider's cushion clearances are taken out of the defaults by FromXml once the whole
    // design has been read.
    FShowerType = ANode.HasAttribute("ShowerType") ? ReadXmlOrdinal<TShowerType>(ANode, "ShowerType")
                                                   : TShowerType::stSwing;

    ReadHeadSlope(ANode);

    FQuote->FromXml(ANode.ChildNamed("Quote"));
    FPrice->FromXml(ANode.ChildNamed("Price"));
    FAlerts->FromXml(ANode.ChildNamed("Alerts"));
    FSettings3D->FromXml(ANode.ChildNamed("Settings3D"));

    LinkReadReferences();
    LinkCutoutAlignments();

    if (HasPanel()) {
        // Set directly, so that no observer is told during the read.
        FSelectedPanel = ExtremeLeftPanel();
    }
    FPartFinish->FromXml(ANode.ChildNamed("PartCatalogueFinish"));
    FPartCutoutReferences->SetAutoIndex(true);
}

// With two panels stamped A and two unstamped, the result is A, since a tie goes to the stamp;
// with three unstamped it is no stamp. Order keeps the texts as they were first met, because the
// map sorts them and would settle ties alphabetically.
std::optional<std::string> TShower::InferGlassStamp() const {
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    int unstamped = 0;
    for (const auto& panel : *FPanels) {
        const std::optional<std::string>& stamp = panel->GlassStamp();
        if (!stamp) {
            ++unstamped;
            continue;
        }
        if (counts[*stamp]++ == 0) {
            order.push_back(*stamp);
        }
    }
    // The most frequent text, the first met on a tie; the empty text without panels.
    std::string best;
    int bestCount = 0;
    for (const std::string& stamp : order) {
        if (counts[stamp] > bestCount) {
            best = stamp;
            bestCount = counts[stamp];
        }
    }
    if (unstamped > bestCount) {
        return std::nullopt;
    }
    return best;
}

void TShower::ReadHeadSlope(TXmlNode ANode) {
    const TXmlNode slope = ANode.ChildNamed("HeadSlope");
    // The presence of this second node is what tells the older form from the present one.
    if (ANode.ChildNamed("HeadSlopeEntered").IsNil()) {
        FHeadSlope->FromXml(slope);
        return;
    }
    // The older form: "HeadSlope" is the calculated head slope as an outage, and
    // "HeadSlopeEntered" the entered one. What was entered now follows from the outages of the
    // head measures, which the design stores with its measures, so the entered outage is read
    // (it must be sound) and not kept.
    if (slope.IsNil()) {
        throw EConvertError("The design has no head slope");
    }
    FHeadSlope->AmountCalculated().FromXml(slope);
    TOutage entered;
    entered.FromXml(ANode.ChildNamed("HeadSlopeEntered"));
}

// The steps build on each other. Clearances are linked before the edge adjustments that may name
// one as their source, and the measures get their edges before the corners are filled in from
// them. An error in any step makes FromXml drop the whole design.
void TShower::LinkReadReferences() {
    LinkTransomsRead();
    LinkJunctionsRead();
    FTightMeasures->LinkEdges(*this);
    LinkReadPartClearances(*this);
    LinkEdgeAdjustmentSourcesRead();
    FillCornersFromRakeMeasures();
    LinkAlertsRead();
    for (const auto& panel : *FPanels) {
        panel->HandleLegacyFPMitreBug();
    }
}

namespace {

// The entry's source when it is one of the edge-length entries, else nullptr.
const TEdgeAdjustment* SourceEntry(const TEdgeAdjustment* AEntry) {
    return dynamic_cast<const TEdgeAdjustment*>(AEntry->Adjustment());
}

// A placeholder entry read as the source of AEntry becomes the entry with its Index in the
// length adjustments of the edge that holds AEntry: the stored form names no other edge.
void LinkSourceEntry(TEdgeAdjustment* AEntry, TEdge* AEdge) {
    const auto* placeholder = dynamic_cast<const TEdgeAdjustment*>(AEntry->PlaceholderSource());
    if (placeholder == nullptr) {
        return;
    }
    // An index that matches no entry leaves the source as it was read; only loops and chains that
    // are too deep are refused later on.
    if (TEdgeAdjustment* source = AEdge->Length().Adjustments().ItemByIndex(placeholder->Index())) {
        AEntry->SetAdjustment(source);
    }
}

} // namespace

void TShower::LinkEdgeAdjustmentSourcesRead() {
    for (const auto& panel : *FPanels) {
        for (TEdge* edge : panel->Edges()) {
            for (const auto& entry : edge->TightLength().Adjustments()) {
                LinkSourceEntry(entry.get(), edge);
            }
            for (const auto& entry : edge->Length().Adjustments()) {
                LinkSourceEntry(entry.get(), edge);
                // A source can also be a clearance. That one is stored with the indexes of its
                // panel and edge, so it may lie on an edge other than the entry's own. A reference
                // that leads nowhere is skipped and not treated as an error.
                const auto* placeholder = dynamic_cast<const TEdgeClearance*>(entry->PlaceholderSource());
                if (placeholder == nullptr || !placeholder->ReferencedPanelIndex() ||
                    !placeholder->ReferencedEdgeIndex()) {
                    continue;
                }
                const TGlassPanel* owner = FPanels->ItemBy(*placeholder->ReferencedPanelIndex());
                TEdge* ownerEdge =
                    owner != nullptr ? owner->Edges().ItemBy(*placeholder->ReferencedEdgeIndex()) : nullptr;
                if (ownerEdge == nullptr) {
                    continue;
                }
                if (TEdgeClearance* clearance =
                        ownerEdge->TightGap().Clearances().ItemBy(placeholder->Index())) {
                    entry->SetAdjustment(clearance);
                }
            }
        }
    }
    // Linked entries may now form chains through each other; each must end within the depth
    // that writing an entry allows, so a loop is refused as well.
    for (const auto& panel : *FPanels) {
        for (TEdge* edge : panel->Edges()) {
            for (const TEdgeLength* length : {&edge->TightLength(), &edge->Length()}) {
                for (const auto& entry : length->Adjustments()) {
                    // Counts the steps from an entry back through its sources: an entry made from
                    // b, which was made from c, reaches a depth of 2. A chain of exactly
                    // MaxNestedSources steps is accepted, while a loop is bound to exceed that
                    // number.
                    int depth = 0;
                    for (const TEdgeAdjustment* source = SourceEntry(entry.get()); source != nullptr;
                         source = SourceEntry(source)) {
                        if (++depth > TEdgeAdjustment::MaxNestedSources) {
                            RaiseBrokenDesign("an edge adjustment's sources loop or nest too deeply");
                        }
                    }
                }
            }
        }
    }
}

// An index that matches nothing gives the alert a null panel or part and is not refused, unlike
// the references of transoms and junctions.
void TShower::LinkAlertsRead() {
    auto partBy = [this](int AIndex) -> IAlertPart* {
        TPart* part = FParts->GetItemByIndex(AIndex);
        return part != nullptr ? part->AlertPart() : nullptr;
    };
    for (const auto& alert : *FAlerts) {
        if (auto* available = dynamic_cast<TStockPanelAvailableAlert*>(alert.get())) {
            available->SetPanel(FPanels->ItemBy(available->PanelIndex()));
        } else if (auto* missing = dynamic_cast<TStockPanelPartMissingAlert*>(alert.get())) {
            missing->SetPanel(FPanels->ItemBy(missing->PanelIndex()));
        } else if (auto* mismatch = dynamic_cast<TStockPanelPartMismatchAlert*>(alert.get())) {
            mismatch->SetPart(partBy(mismatch->PartIndex()));
        } else if (auto* finish = dynamic_cast<TPartFinishNotAssignedAlert*>(alert.get())) {
            finish->SetPart(partBy(finish->PartIndex()));
        }
    }
}

void TShower::LinkTransomsRead() {
    // One set serves the transom panel and both doors, so a panel can be used once across the
    // transoms and cannot be both doors of the same one. DoorTransom relies on this when it stops
    // at the first match.
    std::set<const TGlassPanel*> claimed;
    auto claim = [&claimed](const TGlassPanel* APanel) {
        if (!claimed.insert(APanel).second) {
            RaiseBrokenDesign("two transoms claim the same panel");
        }
    };
    // Called only with an index that is present; a door that was not stored is skipped by the
    // callers and stays null.
    auto door = [this](const std::optional<int>& AIndex) -> TGlassPanel* {
        TGlassPanel* panel = FPanels->ItemBy(*AIndex);
        if (panel == nullptr) {
            RaiseBrokenDesign("a transom names a door that does not exist");
        }
        if (panel->IsTransom()) {
            RaiseBrokenDesign("a transom names a transom panel as its door");
        }
        return panel;
    };
    for (const auto& transom : *FTransoms) {
        if (const auto index = transom->PanelIndexRead()) {
            TGlassPanel* panel = FPanels->ItemBy(*index);
            if (panel == nullptr) {
                RaiseBrokenDesign("a transom names a panel that does not exist");
            }
            // A head gap stands on a gap panel, the other transoms on a transom panel.
            if (!panel->IsTransom() && !(transom->IsGap() && panel->IsGap())) {
                RaiseBrokenDesign("a transom's panel is not a transom panel");
            }
            claim(panel);
            transom->SetPanel(panel);
        }
        if (const auto index = transom->LeftDoorIndexRead()) {
            TGlassPanel* leftDoor = door(index);
            claim(leftDoor);
            transom->SetLeftDoor(leftDoor);
        }
        if (const auto index = transom->RightDoorIndexRead()) {
            TGlassPanel* rightDoor = door(index);
            claim(rightDoor);
            transom->SetRightDoor(rightDoor);
        }
        transom->ForgetIndexesRead();
    }
}

// Sets the panels of each junction and then tests that together they form one unbroken chain. The
// walks, the panel ends and the removal of panels depend on that form, so a design that breaks it
// is refused and not repaired.
void TShower::LinkJunctionsRead() {
    std::map<const TGlassPanel*, TJunction*> byLeftPanel;
    std::map<const TGlassPanel*, TJunction*> byRightPanel;
    auto panelOf = [this](const std::optional<int>& AIndex) -> TGlassPanel* {
        if (!AIndex) {
            RaiseBrokenDesign("a junction does not name both of its panels");
        }
        TGlassPanel* panel = FPanels->ItemBy(*AIndex);
        if (panel == nullptr) {
            RaiseBrokenDesign("a junction names a panel that does not exist");
        }
        if (panel->IsTransom()) {
            RaiseBrokenDesign("a junction joins a transom panel");
        }
        return panel;
    };
    for (const auto& junction : *FJunctions) {
        TGlassPanel* left = panelOf(junction->LeftPanelIndexRead());
        TGlassPanel* right = panelOf(junction->RightPanelIndexRead());
        if (left == right) {
            RaiseBrokenDesign("a junction joins a panel to itself");
        }
        // Emplace reports false for a panel already in the map, which would mean two junctions on
        // the same side of that panel.
        if (!byLeftPanel.emplace(left, junction.get()).second ||
            !byRightPanel.emplace(right, junction.get()).second) {
            RaiseBrokenDesign("two junctions claim the same side of a panel");
        }
        junction->SetLeftPanel(left);
        junction->SetRightPanel(right);
    }

    // What the panels read of their junctions must agree with what the junctions read.
    for (const auto& panel : *FPanels) {
        // Compared only if the panel stored an index. The junctions decide, and
        // RelinkPanelJunctions sets the panels' links from them below.
        if (const auto index = panel->RightJunctionIndexRead()) {
            const auto found = byLeftPanel.find(panel.get());
            if (found == byLeftPanel.end() || found->second->Index() != *index) {
                RaiseBrokenDesign("a panel and a junction disagree about the panel's right junction");
            }
        }
        if (const auto index = panel->LeftJunctionIndexRead()) {
            const auto found = byRightPanel.find(panel.get());
            if (found == byRightPanel.end() || found->second->Index() != *index) {
                RaiseBrokenDesign("a panel and a junction disagree about the panel's left junction");
            }
        }
    }

    // One simple chain in list order: it starts at a panel with no junction on its left, each
    // junction begins where the one before it ends, and every panel that is not a transom
    // panel is on it.
    int chainPanels = 0;
    if (!FJunctions->Empty()) {
        const TJunction* first = (*FJunctions)[0];
        // If some junction ended at the first one's left panel, the list would start in the middle
        // of the chain or the chain would be a ring.
        if (byRightPanel.count(first->LeftPanel()) > 0) {
            RaiseBrokenDesign("the junctions do not start at the end of the chain");
        }
        for (int i = 1; i < FJunctions->Count(); ++i) {
            if ((*FJunctions)[i - 1]->RightPanel() != (*FJunctions)[i]->LeftPanel()) {
                RaiseBrokenDesign("the junctions do not form one chain");
            }
        }
        // The right panels are all different and the first left panel is not among them, so the
        // chain has one panel more than it has junctions: A-B and B-C hold three.
        chainPanels = FJunctions->Count() + 1;
    }
    int basePanels = 0;
    for (const auto& panel : *FPanels) {
        if (!panel->IsTransom() && !panel->ReallyIsTransom()) {
            ++basePanels;
        }
    }
    // Without junctions a design may have no such panel or just one. Otherwise the number of them
    // has to equal the length of the chain; a larger number means a panel that is joined to
    // nothing.
    if (FJunctions->Empty() ? basePanels > 1 : basePanels != chainPanels) {
        RaiseBrokenDesign("a panel is not on the chain of junctions");
    }

    // The panels' links are set only now that the chain has passed the tests, and the stored
    // indexes are dropped because the pointers replace them.
    RelinkPanelJunctions();
    for (const auto& junction : *FJunctions) {
        junction->ForgetPanelIndexesRead();
    }
    for (const auto& panel : *FPanels) {
        panel->ForgetJunctionIndexesRead();
    }
}

void TShower::FillCornersFromRakeMeasures() {
    // The older form stored no corner sizes: a rake measure gives its corner size when that
    // size is still 0.
    for (const auto& item : *FTightMeasures) {
        // Needs the measures' edges, so LinkEdges must have run. Measures without an edge on a
        // panel are skipped, as are kinds other than the four rake ones.
        auto* measure = dynamic_cast<TTightMeasure*>(item.get());
        if (measure == nullptr) {
            continue;
        }
        const auto* edge = dynamic_cast<const TEdge*>(measure->Edge());
        if (edge == nullptr || edge->Parent() == nullptr) {
            continue;
        }
        const TGlassPanel* panel = edge->Parent();
        TZRValue* size = nullptr;
        switch (measure->Kind()) {
        case TTightMeasureKind::tmkRakeLeftVert:
            size = panel->TopLeftCorner() ? &panel->TopLeftCorner()->TightHeight() : nullptr;
            break;
        case TTightMeasureKind::tmkRakeLeftHorz:
            size = panel->TopLeftCorner() ? &panel->TopLeftCorner()->TightWidth() : nullptr;
            break;
        case TTightMeasureKind::tmkRakeRightVert:
            size = panel->TopRightCorner() ? &panel->TopRightCorner()->TightHeight() : nullptr;
            break;
        case TTightMeasureKind::tmkRakeRightHorz:
            size = panel->TopRightCorner() ? &panel->TopRightCorner()->TightWidth() : nullptr;
            break;
        default:
            break;
        }
        // Both the imperial and the metric value must be 0, so a corner size that was stored in
        // either system is not overwritten by the measure.
        if (size != nullptr && size->ValueImperial() == 0 && size->ValueMetric() == 0) {
            size->Assign(measure->Length());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TShowerUpdate

TShowerUpdate::TShowerUpdate(TShower* AShower)
    : FShower(AShower)
    , FExceptions(std::uncaught_exceptions()) {
    // A null design is allowed and makes both ends of the bracket do nothing. The number of
    // exceptions in flight is noted at the start, so that the destructor can tell whether a new
    // one came up inside the bracket.
    if (FShower != nullptr) {
        FShower->BeginUpdate();
    }
}

// Closing can recalculate and call observers, and an error from there has to reach the code that
// made the edit. A destructor is noexcept unless told otherwise, and such an error would then end
// the program.
TShowerUpdate::~TShowerUpdate() noexcept(false) {
    if (FShower == nullptr) {
        return;
    }
    // Compared with the number noted at the start and not with 0, so a bracket opened while
    // another exception is being handled during unwinding still closes normally. A second
    // exception thrown during unwinding would end the program, which the quiet close avoids.
    if (std::uncaught_exceptions() > FExceptions) {
        // An edit inside the bracket failed: close it without recalculating, so that the
        // first exception is the one the caller sees.
        FShower->CloseUpdateQuietly();
        return;
    }
    FShower->EndUpdate();
}

} // namespace vardell
