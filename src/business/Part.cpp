/*
 * Implements the hardware parts of a shower design and the list that owns them. What is special to
 * a part type sits in a properties object that SetPartType replaces as a whole, and most queries
 * find their answer by casting that object. The design holds plain pointers to the cutouts and
 * clearances inside the properties, so these are registered when a part joins and released before
 * they are freed. Quantities feed the quote and limits feed the alerts. On loading, parts are read
 * first and joined afterwards, then LinkReadPartClearances ties the edges to the real clearances;
 * a later list change labels, validates, quotes and notifies in that order.
 */
#include "business/Part.h"

#include "business/Adjustment.h"
#include "business/Alerts.h"
#include "business/Cutout.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Raise.h"
#include "core/UnitConversions.h"
#include "core/UserLocale.h"
#include "core/XmlValues.h"
#include "models/QuoteDefaultsIntf.h"

#include <algorithm>
#include <cmath>

namespace vardell {

namespace {

// A dynamic_cast of nullptr gives nullptr, so callers may pass the properties of a part that has
// none yet. It also matches derived classes, so asking for a base class covers a whole family.
template <class T>
T* As(TPartProperties* AProperties) {
    return dynamic_cast<T*>(AProperties);
}

// The properties of a slider glass bracket, which only that part type has; nullptr otherwise.
TPPSliderGlassBracket* GlassBracket(TPartType AType, TPartProperties* AProperties) {
    return AType == TPartType::ptSliderGlassBracket ? As<TPPSliderGlassBracket>(AProperties) : nullptr;
}

bool IsOneOf(TEdgeType AType, std::initializer_list<TEdgeType> ATypes) {
    return std::find(ATypes.begin(), ATypes.end(), AType) != ATypes.end();
}

// The tight-gap amounts of the panel's left and right edges (current system).
double SideGaps(const TGlassPanel& APanel) {
    double total = 0;
    for (const TEdge* side : {APanel.LeftEdge(), APanel.RightEdge()}) {
        // A side without an edge adds nothing to the total.
        if (side != nullptr) {
            total += side->TightGap().Amount().Value();
        }
    }
    return total;
}

// "<panel> is too <what> for <part type> <item code>. Max Panel <limit name> is <limit>."
std::string LimitMessage(const TGlassPanel& APanel, const std::string& AWhat, const TPart& APart,
                         const std::string& ALimitName, const std::string& ALimit) {
    return APanel.AsString(true) + " is too " + AWhat + " for " + PartTypeText(APart.PartType()) + " " +
           APart.ItemCode() + ". Max Panel " + ALimitName + " is " + ALimit + ".";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and the design

TPart::TPart(TkwBusinessObjectBase* AParent)
    : FParent(AParent)
    , FPartFinish(std::make_unique<TPartFinish>()) {}

TPart::~TPart() {
    // The body runs before the members are destroyed, so the cutouts and clearances still exist
    // while the design lets go of them. Without a shower nothing has to be released.
    if (TShower* shower = Shower()) {
        ReleaseFromShower(*shower);
    }
}

TShower* TPart::Shower() const noexcept {
    return AsShower(FParent);
}

// The strict form of Shower(), for callers that cannot go on without a design: it raises where
// Shower() gives nullptr.
TShower& TPart::ShowerParent() const {
    TShower* shower = Shower();
    if (shower == nullptr) {
        RaiseDeveloperError(rsPartShowerParentNotAShower);
    }
    return *shower;
}

void TPart::SetParent(TkwBusinessObjectBase* AValue) {
    auto* bracket = GlassBracket(FPartType, FProperties.get());
    // True when the part has a cutout that a design must list: a cutout or adjacent cutout of a
    // real kind, or the second hole of a slider glass bracket. Only such a part insists on a
    // shower as its parent.
    const bool registers = HasCutout() || HasCutoutAdj() || (bracket != nullptr && bracket->DoubleHole());
    TShower* shower = AsShower(AValue);
    // Checked before the parent is stored, so a refused parent leaves the part as it was. A null
    // parent is accepted for every part.
    if (AValue != nullptr && registers && shower == nullptr) {
        RaiseDeveloperError(rsPartShowerParentNotAShower);
    }
    FParent = AValue;
    if (shower != nullptr) {
        RegisterCutouts(*shower);
    }
}

void TPart::RegisterCutouts(TShower& AShower) {
    TShowerCutoutList& references = AShower.PartCutoutReferences();
    const auto add = [&references](TCutout* ACutout) {
        // The search makes a repeated call harmless. The same part can get here through SetParent
        // and again through SetPartType, and each cutout must be listed once.
        if (ACutout != nullptr && references.IndexOf(ACutout) < 0) {
            references.Add(ACutout);
        }
    };
    if (HasCutout()) {
        add(Cutout());
    }
    if (HasCutoutAdj()) {
        add(CutoutAdj());
    }
    if (auto* bracket = GlassBracket(FPartType, FProperties.get());
        bracket != nullptr && bracket->DoubleHole()) {
        add(&bracket->Cutout2());
    }
}

void TPart::ReleaseFromShower(TShower& AShower) {
    // Without properties there are no cutouts or clearances, so nothing in the design can point
    // into this part.
    if (!FProperties) {
        return;
    }
    // Clearances are taken off the design only while it is not being freed. The cutout references
    // below are used in both cases, so that list has to outlive the parts of a shower under
    // destruction.
    if (!AShower.BeingFreed()) {
        for (const TPartClearance* clearance : AllClearances()) {
            AShower.RemovePartClearance(clearance);
        }
    }
    // Every cutout aligned to one of the part's lets go of it, listed by the design or not (a
    // cutout given its kind after its part joined the design is in no list).
    TShowerCutoutList& references = AShower.PartCutoutReferences();
    const auto leave = [&references](TCutout* ACutout) {
        ACutout->ReleaseAlignedCutouts();
        references.Remove(ACutout);
    };
    for (TCutout* cutout : {Cutout(), CutoutAdj()}) {
        if (cutout != nullptr) {
            leave(cutout);
        }
    }
    // The second cutout is released whatever DoubleHole() says now, so a flag switched off since
    // registration leaves no entry behind.
    if (auto* bracket = GlassBracket(FPartType, FProperties.get())) {
        leave(&bracket->Cutout2());
    }
}

void TPart::SetPartType(TPartType AValue) {
    if (!IsValidValue(AValue)) {
        RaiseDeveloperError(rsPartTypeNotHandled);
    }
    // Setting the same type again keeps the present properties with all their values.
    if (AValue == FPartType) {
        return;
    }
    // Built before anything is released, so that if the creation raises, the part still has its
    // old type, properties and registrations.
    auto properties = CreatePartProperties(AValue, this);
    TShower* shower = Shower();
    // The old cutouts and clearances leave the design before they are freed, so that nothing
    // there points at them afterwards.
    if (shower != nullptr) {
        ReleaseFromShower(*shower);
    }
    // Type and properties change together, and only after the release, because ReleaseFromShower
    // finds the bracket's second cutout through both of them.
    FProperties = std::move(properties);
    FPartType = AValue;
    // A part may name the shower as its parent without being in its list, as while it is read from
    // XML. It is then not registered here; the list's Add does that later through SetParent.
    if (shower != nullptr && shower->Parts().IndexOf(this) >= 0) {
        RegisterCutouts(*shower);
    }
}

void TPart::SetPartFinish(std::unique_ptr<TPartFinish> AValue) {
    // The finish is never null: nullptr is replaced by a fresh TPartFinish. Other methods use
    // FPartFinish without a test and depend on this.
    FPartFinish = AValue ? std::move(AValue) : std::make_unique<TPartFinish>();
}

// ---------------------------------------------------------------------------------------------
// Cutouts, edges and clearances

TCutout* TPart::Cutout() const noexcept {
    // The part has no properties until a type is set, so a missing object counts as no cutout.
    return FProperties ? FProperties->PartCutout() : nullptr;
}

TCutout* TPart::CutoutAdj() const noexcept {
    return FProperties ? FProperties->PartCutoutAdj() : nullptr;
}

bool TPart::HasCutout() const noexcept {
    // A cutout object of kind ctNone counts as no cutout here, although Cutout() still returns it.
    // Choose between the two calls by whether the object or a real hole is meant.
    const TCutout* cutout = Cutout();
    return cutout != nullptr && cutout->CutoutType() != TCutoutType::ctNone;
}

bool TPart::HasCutoutAdj() const noexcept {
    const TCutout* cutout = CutoutAdj();
    return cutout != nullptr && cutout->CutoutType() != TCutoutType::ctNone;
}

TEdge* TPart::Edge() const noexcept {
    // A cutout decides the answer even when it has no edge; the profile and track are asked only
    // when there is no cutout object at all.
    if (const TCutout* cutout = Cutout()) {
        return cutout->Edge();
    }
    TPartProperties* properties = FProperties.get();
    if (auto* profile = As<TPPProfileProps>(properties)) {
        return profile->Edge();
    }
    if (auto* track = As<TPPSliderTrack>(properties)) {
        return track->Edge();
    }
    return nullptr;
}

void TPart::SetEdge(TEdge* AValue) {
    TCutout* cutout = Cutout();
    // Without a cutout there is no adjacent side to place, so a profile takes the edge and the
    // method is done.
    if (cutout == nullptr) {
        if (auto* profile = As<TPPProfileProps>(FProperties.get())) {
            profile->SetEdge(AValue);
        }
        return;
    }
    cutout->SetEdge(AValue);
    if (!HasCutoutAdj()) {
        return;
    }
    TCutout* adjacent = CutoutAdj();
    // Cleared first, so that each path below that finds no neighbour leaves the adjacent cutout on
    // no edge instead of on the one from the former position.
    adjacent->SetEdge(nullptr);
    TGlassPanel* panel = AValue != nullptr ? AValue->Parent() : nullptr;
    if (panel == nullptr) {
        return;
    }
    // Apart from glass pivots, the adjacent cutout goes on the edge facing this one: a left edge
    // pairs with the right edge of the previous glass panel, a right edge with the left edge of
    // the next. Other edge types have no partner and leave it unset.
    if (FPartType != TPartType::ptGlassPivot) {
        if (AValue->EdgeType() == TEdgeType::etLeft && panel->PrevIsGlass()) {
            if (TGlassPanel* previous = panel->Prev()) {
                adjacent->SetEdge(previous->RightEdge());
            }
        } else if (AValue->EdgeType() == TEdgeType::etRight && panel->NextIsGlass()) {
            if (TGlassPanel* next = panel->Next()) {
                adjacent->SetEdge(next->LeftEdge());
            }
        }
        return;
    }
    // Used below without a null test, which relies on SetPartType always changing the type and the
    // properties together.
    auto* pivot = As<TPPGlassPivot>(FProperties.get());
    // With no transom above the door, the second hole goes into the top edge of the neighbour on
    // the hinge side. It is measured from the end that meets the door: from the right on the
    // previous panel, from the left on the next.
    if (!panel->HasTransom()) {
        adjacent->SetPosition(TCutoutPosition::ManuallyPositioned);
        adjacent->SetOffsetAmount(pivot->Offset2());
        if (panel->IsDoorHingedLeft()) {
            if (TGlassPanel* previous = panel->Prev()) {
                adjacent->SetEdge(previous->TopEdge());
            }
            adjacent->SetOffsetPosition(TOffsetPosition::opFromRight);
        } else {
            if (TGlassPanel* next = panel->Next()) {
                adjacent->SetEdge(next->TopEdge());
            }
            adjacent->SetOffsetPosition(TOffsetPosition::opFromLeft);
        }
    } else if (pivot->ForTransom()) {
        const TTransom* transom = panel->Transom();
        TGlassPanel* transomPanel = transom != nullptr ? transom->Panel() : nullptr;
        if (transomPanel != nullptr) {
            // The hole in the transom's bottom edge follows the door's own cutout instead of
            // having an offset of its own. A pivot that is not for a transom reaches neither
            // branch, so its adjacent cutout stays without an edge.
            adjacent->SetEdge(transomPanel->BottomEdge());
            adjacent->SetPosition(TCutoutPosition::AlignToAdjacent);
            adjacent->SetAlignToCutout(cutout);
        }
    }
}

TEdge* TPart::EdgeAdj() const noexcept {
    const TCutout* adjacent = CutoutAdj();
    return adjacent != nullptr ? adjacent->Edge() : nullptr;
}

void TPart::SetEdgeAdj(TEdge* AValue) {
    if (TCutout* adjacent = CutoutAdj()) {
        adjacent->SetEdge(AValue);
    }
}

TGlassPanel* TPart::Panel() const noexcept {
    const TEdge* edge = Edge();
    return edge != nullptr ? edge->Parent() : nullptr;
}

void TPart::ForgetEdgesOf(const TGlassPanel* APanel) {
    TPartProperties* properties = FProperties.get();
    // The generic lambda serves several property classes that each have Edge() and SetEdge(). A
    // cast that does not fit gives nullptr and is passed over, so all of them can be tried in
    // turn.
    const auto forget = [APanel](auto* AProperties) {
        if (AProperties != nullptr && AProperties->Edge() != nullptr &&
            AProperties->Edge()->Parent() == APanel) {
            AProperties->SetEdge(nullptr);
        }
    };
    forget(As<TPPProfileProps>(properties));
    forget(As<TPPSliderTrack>(properties));
    forget(As<TPPDoorRoller>(properties));
    forget(As<TPPDoorGuide>(properties));
    if (auto* waterBar = As<TPPWaterBar>(properties)) {
        TEdgeList& edges = waterBar->Edges();
        // Runs backwards because removing an entry moves the later ones down; going forwards would
        // skip the entry after each removed one.
        for (int i = edges.Count() - 1; i >= 0; --i) {
            if (edges[i]->Parent() == APanel) {
                edges.Remove(edges[i]);
            }
        }
    }
}

// Gives the part's main clearance only, from the first property class that fits. Classes with more
// than one are covered in full by AllClearances().
TPartClearance* TPart::Clearance() const noexcept {
    TPartProperties* properties = FProperties.get();
    if (auto* fitting = As<TPPCutoutPartProps>(properties)) {
        return &fitting->Clearance();
    }
    if (auto* profile = As<TPPProfileProps>(properties)) {
        return &profile->ProfileClearance();
    }
    if (auto* waterBar = As<TPPWaterBar>(properties)) {
        return &waterBar->Clearance();
    }
    if (auto* guide = As<TPPDoorGuide>(properties)) {
        return &guide->DoorClearance();
    }
    return nullptr;
}

bool TPart::HasClearance() const {
    const TPartClearance* clearance = Clearance();
    // A clearance of 0 counts as none, so this can be false while Clearance() returns an object.
    return clearance != nullptr && clearance->Amount().Value() > 0;
}

// Collects every clearance the edges may refer to, the main one first. ReleaseFromShower and
// LinkReadPartClearances both work from this result, so a clearance added to a property class must
// be added here too, or it would be neither released nor linked.
std::vector<TPartClearance*> TPart::AllClearances() const {
    std::vector<TPartClearance*> result;
    const auto add = [&result](TPartClearance* AClearance) {
        // Drops nullptr and repeats. The door clearance of a door guide, for example, comes from
        // Clearance() and again from the guide branch below, but is listed once.
        if (AClearance != nullptr && std::find(result.begin(), result.end(), AClearance) == result.end()) {
            result.push_back(AClearance);
        }
    };
    add(Clearance());
    TPartProperties* properties = FProperties.get();
    if (auto* head = As<TPPHeadChannel>(properties)) {
        add(&head->DoorClearance());
    }
    if (auto* channel = As<TPPChannel>(properties)) {
        add(&channel->LiftAndDropClearanceCeiling());
        add(&channel->LiftAndDropClearanceFloor());
    }
    if (auto* track = As<TPPSliderTrack>(properties)) {
        add(&track->DoorClearance());
        add(&track->FixedPanelClearance());
    }
    if (auto* bracket = As<TPPSliderWallBracket>(properties)) {
        add(&bracket->WallClearance());
    }
    if (auto* guide = As<TPPDoorGuide>(properties)) {
        add(&guide->DoorClearance());
        add(&guide->FixedClearance());
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::string TPart::GetItemCode() const {
    return FItemCode + FPartFinish->FormattedFinishCode();
}

// The result is a length for the types handled as runs of material and a count of 1 for the rest.
// A head channel, channel or vinyl profile without a position also counts as 1, since there is no
// edge to measure.
double TPart::Quantity() const {
    switch (FPartType) {
    case TPartType::ptHeadChannel: {
        if (!IsPositioned()) {
            return 1;
        }
        TGlassPanel* panel = Panel();
        const TShower* shower = panel != nullptr ? panel->Shower() : nullptr;
        if (shower == nullptr) {
            return 0;
        }
        double total = 0;
        // A head channel spans the whole plane of its panel, so the gaps beside each panel count
        // as well as the glass. Two panels of 800 and 700 with gaps of 3 on both sides give 800 +
        // 6 + 700 + 6 = 1512.
        for (const TGlassPanel* member : shower->GetPlane(panel)) {
            if (const TEdge* top = member->TopMostEdge()) {
                total += top->Length().Value();
            }
            total += SideGaps(*member);
        }
        return total;
    }
    case TPartType::ptChannel:
    case TPartType::ptVinylProfile: {
        const TEdge* edge = Edge();
        return IsPositioned() && edge != nullptr ? edge->Length().Value() : 1;
    }
    case TPartType::ptWaterBar: {
        // A water bar can run along several edges, and each adds its length and the side gaps of
        // its panel. With no edges the result is 0, not 1.
        double total = 0;
        if (const auto* waterBar = As<TPPWaterBar>(FProperties.get())) {
            for (const TEdge* edge : waterBar->Edges()) {
                total += edge->Length().Value();
                if (edge->Parent() != nullptr) {
                    total += SideGaps(*edge->Parent());
                }
            }
        }
        return total;
    }
    default:
        return 1;
    }
}

bool TPart::Selected() const {
    return ShowerParent().SelectedPart() == this;
}

void TPart::SetSelected(bool /*AValue*/) {
    ShowerParent().SetSelectedPart(this);
}

bool TPart::IsAlignable() const noexcept {
    // Rests on the numeric order of TPartType, so inserting or moving an enumerator changes which
    // types pass.
    const int type = static_cast<int>(FPartType);
    return type >= 1 && type <= 9;
}

bool TPart::IsHorizontal() const {
    // A part without an edge is neither horizontal nor vertical, so a false here does not mean
    // that IsVertical() is true.
    const TEdge* edge = Edge();
    return edge != nullptr &&
           IsOneOf(edge->EdgeType(), {TEdgeType::etBottom, TEdgeType::etTop, TEdgeType::etNotchLeftHorz,
                                      TEdgeType::etNotchRightHorz});
}

bool TPart::IsVertical() const {
    const TEdge* edge = Edge();
    return edge != nullptr &&
           IsOneOf(edge->EdgeType(), {TEdgeType::etLeft, TEdgeType::etRight, TEdgeType::etNotchLeftVert,
                                      TEdgeType::etNotchRightVert});
}

bool TPart::IsPositioned() const {
    // A real cutout decides by its own position; only a part without one is judged by whether it
    // has an edge.
    if (HasCutout()) {
        return Cutout()->IsPositioned();
    }
    return Edge() != nullptr;
}

std::string TPart::PositionString() const {
    if (HasCutout()) {
        return Cutout()->PositionString(true);
    }
    TPartProperties* properties = FProperties.get();
    // These types are described by where they are mounted and return before the edge is looked at.
    // A water bar is judged by its edge list, as it may lie on more than one.
    switch (FPartType) {
    case TPartType::ptWaterBar: {
        const auto* waterBar = As<TPPWaterBar>(properties);
        return waterBar == nullptr || waterBar->Edges().Count() == 0 ? rsPartNotPositioned : rsPartFloor;
    }
    case TPartType::ptSliderTrack: {
        const auto* track = As<TPPSliderTrack>(properties);
        return track != nullptr && track->BottomMounted() ? rsPartFloor : rsPartHeader;
    }
    case TPartType::ptSliderWallBracket:
        return rsPartWall;
    case TPartType::ptDoorGuide: {
        const auto* guide = As<TPPDoorGuide>(properties);
        return guide != nullptr && guide->TopMounted() ? rsPartDoorTopEdge : rsPartFloor;
    }
    case TPartType::ptDoorStopper:
        return rsPartHeaderTrack;
    default:
        break;
    }
    const TEdge* edge = Edge();
    const TGlassPanel* panel = Panel();
    // Guards the two pointers used in the text below; an edge without a panel also reads as not
    // positioned.
    if (!IsPositioned() || edge == nullptr || panel == nullptr) {
        return rsPartNotPositioned;
    }
    return panel->AsString(true) + " " + rsPartOn + " " + edge->AsString(false) + " " + rsPartEdge;
}

std::string TPart::GetInfoString() const {
    TPartProperties* properties = FProperties.get();
    if (IsProfile()) {
        if (!IsPositioned()) {
            return {};
        }
        // The track's own length is used because Quantity() has no case for a slider track and
        // would return 1.
        if (const auto* track = As<TPPSliderTrack>(properties)) {
            return track->Length().ToString(true, false);
        }
        return LengthToStr(Quantity());
    }
    if (auto* handle = As<TPPHandle>(properties)) {
        std::string text = std::string("Inset ") + handle->Inset().AsString(true, false);
        TCutoutProperties* shape = handle->Cutout().Properties();
        // The handle type selects which hole distance is the handle's length: along the edge for a
        // pull, inwards for a towel bar, both for a combo. If the cutout has another shape the
        // cast gives nullptr and the text stops after the inset.
        switch (handle->HandleType()) {
        case THandleType::htPull:
            if (auto* hole = dynamic_cast<TCPHoleDouble*>(shape)) {
                text += ", " + hole->Hole2OffsetAlong().AsString(true, false) + " Long";
            }
            break;
        case THandleType::htTowelBar:
            if (auto* hole = dynamic_cast<TCPHoleDouble*>(shape)) {
                text += ", " + hole->Hole2OffsetInwards().AsString(true, false) + " Long";
            }
            break;
        case THandleType::htCombo:
            if (auto* hole = dynamic_cast<TCPHoleTriple*>(shape)) {
                text += ", " + hole->Hole2OffsetAlong().AsString(true, false) + " x " +
                        hole->Hole3OffsetInwards().AsString(true, false);
            }
            break;
        default:
            break;
        }
        return text;
    }
    if (const auto* glass = As<TPPGlassProps>(properties); glass != nullptr && glass->Angle() > 0) {
        return UserFloatToStr(glass->Angle()) + "\u00B0";
    }
    return {};
}

std::string TPart::AlignToDescription() const {
    TCutout* cutout = Cutout();
    const std::string position = cutout != nullptr ? cutout->PositionString(true) : std::string();
    return std::string(rsPartAlignTo) + " " + PartTypeText(FPartType) + " " + FItemCode + " " + rsPartOn +
           " " + position;
}

bool TPart::CanAttachTo(const TGlassPanel* APanel) const {
    // Gaps hold no glass, so they are refused before the part type matters. Part types without a
    // case below are refused as well.
    if (APanel == nullptr || APanel->IsGap()) {
        return false;
    }
    using P = TPartType;
    switch (FPartType) {
    case P::ptGlassHinge:
    case P::ptWallHinge:
    case P::ptGlassPivot:
    case P::ptWallPivot:
    case P::ptTopBottomPivot:
    case P::ptDoorRoller:
    case P::ptDoorGuide:
        return APanel->IsDoor();
    case P::ptGlassClamp:
    case P::ptWallClamp:
    case P::ptTransomClamp:
    case P::ptChannel:
        return !APanel->IsDoor();
    // Standoff fittings and slider glass brackets divide the panels that are not doors between
    // them: the first needs one on a door plane, the second one off it.
    case P::ptStandoffFitting:
        return !APanel->IsDoor() && APanel->OnADoorPlane();
    case P::ptSliderGlassBracket:
        return !APanel->IsDoor() && !APanel->OnADoorPlane();
    case P::ptHandle:
    case P::ptMiniClip:
    case P::ptVinylProfile:
        return true;
    default:
        return false;
    }
}

bool TPart::CanAttachTo(const TEdge* AEdge) const {
    if (AEdge == nullptr || AEdge->Parent() == nullptr) {
        return false;
    }
    const TGlassPanel* panel = AEdge->Parent();
    // The neighbours are normally those of the edge's own panel. A transom takes them from the
    // doors below it: the left door on the left side, and on the right side the right door, or the
    // same door again when it is single.
    const TGlassPanel* leftPanel = panel;
    const TGlassPanel* rightPanel = panel;
    if (panel->IsTransom()) {
        const TShower* shower = panel->Shower();
        const TTransom* transom = shower != nullptr ? shower->GetTransom(panel) : nullptr;
        // If no transom is found both panels become null, so left and right stay false below and
        // the tests on neighbours fail without touching a null pointer.
        leftPanel = transom != nullptr ? transom->LeftDoor() : nullptr;
        rightPanel =
            transom != nullptr ? (transom->IsDouble() ? transom->RightDoor() : transom->LeftDoor()) : nullptr;
    }
    const TEdgeType type = AEdge->EdgeType();
    // An edge has one type, so at most one of left and right is true and at most one of previous
    // and next is set. The cases below can therefore join the two sides with "or".
    const bool left = type == TEdgeType::etLeft && leftPanel != nullptr;
    const bool right = type == TEdgeType::etRight && rightPanel != nullptr;
    const TGlassPanel* previous = left ? leftPanel->Prev() : nullptr;
    const TGlassPanel* next = right ? rightPanel->Next() : nullptr;

    using P = TPartType;
    switch (FPartType) {
    case P::ptHandle:
        return IsOneOf(type, {TEdgeType::etLeft, TEdgeType::etBottom, TEdgeType::etRight, TEdgeType::etTop});
    case P::ptGlassHinge:
    case P::ptGlassClamp:
        // Needs an actual neighbour that is not a door; where the wall follows there is no such
        // panel to fix to.
        return (previous != nullptr && !previous->IsDoor()) || (next != nullptr && !next->IsDoor());
    case P::ptWallHinge:
        // A nib, or a notch on the neighbour's side facing this edge, is accepted in place of a
        // wall: the right notch of the previous panel, the left notch of the next.
        if (left) {
            return leftPanel->PrevIsWall() ||
                   (previous != nullptr && (previous->HasNib() || previous->HasRightNotch()));
        }
        if (right) {
            return rightPanel->NextIsWall() || (next != nullptr && (next->HasNib() || next->HasLeftNotch()));
        }
        return false;
    case P::ptWallClamp:
    case P::ptChannel:
        // Stricter than for the wall hinge, as a neighbour with a nib or notch must also be fixed.
        // The edge type is tested again so that a side edge without a panel gives false instead of
        // reaching the final true.
        if (type == TEdgeType::etLeft) {
            return left && (leftPanel->PrevIsWall() || (leftPanel->PrevIsFixed() && previous != nullptr &&
                                                        (previous->HasNib() || previous->HasRightNotch())));
        }
        if (type == TEdgeType::etRight) {
            return right && (rightPanel->NextIsWall() || (rightPanel->NextIsFixed() && next != nullptr &&
                                                          (next->HasNib() || next->HasLeftNotch())));
        }
        if (type == TEdgeType::etTop) {
            // Along the top there is something to fix to only when the shower goes up to the
            // ceiling. ShowerParent() raises if the part belongs to no shower.
            return ShowerParent().GetToCeiling();
        }
        return true;
    case P::ptTransomClamp: {
        const auto* clamp = As<TPPTransomClamp>(FProperties.get());
        // Missing clamp properties are treated as an undefined clamp type, which attaches nowhere.
        switch (clamp != nullptr ? clamp->TransomClampType() : TTransomClampType::tcUndefined) {
        case TTransomClampType::tcWall:
            return (left && leftPanel->PrevIsWall()) || (right && rightPanel->NextIsWall());
        case TTransomClampType::tcGlass:
            return (previous != nullptr && previous->IsFixed()) || (next != nullptr && next->IsFixed());
        case TTransomClampType::tcHeadChannel:
            return type == TEdgeType::etTop;
        case TTransomClampType::tcUndefined:
            return false;
        }
        return false;
    }
    case P::ptGlassPivot:
    case P::ptWallPivot:
    case P::ptTopBottomPivot:
        return type == TEdgeType::etBottom || type == TEdgeType::etTop;
    case P::ptSliderGlassBracket:
        return type == TEdgeType::etLeft || type == TEdgeType::etRight;
    case P::ptStandoffFitting:
    case P::ptDoorRoller:
        return type == TEdgeType::etTop;
    case P::ptDoorGuide:
        return type == TEdgeType::etBottom;
    case P::ptMiniClip:
    case P::ptVinylProfile:
        return true;
    default:
        return false;
    }
}

void TPart::SetPartCatalogueFinishId(int APartCatalogueFinishId) {
    // The id -1 stands for no finish and leaves the present one in place.
    if (APartCatalogueFinishId == -1) {
        return;
    }
    const TPart* master = GetPartMasterList()->ItemById(Id());
    // A finish that the master part does not offer is ignored without an error, so one finish can
    // be applied to a whole list and reach just the parts that come in it.
    if (master == nullptr || !master->Finishes().Contains(APartCatalogueFinishId)) {
        return;
    }
    SetPartFinish(GetPartCatalogueFinishMasterList()->GetPartFinish(APartCatalogueFinishId));
}

// ---------------------------------------------------------------------------------------------
// Quoting

void TPart::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const {
    AddToQuote(AParent, AQuoteDefaults, JobPricesOf(Shower()));
}

void TPart::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults,
                       const IDesignPrices* APrices) const {
    const int finishId = FPartFinish->Id();
    // Turns the id -1 into an empty value, so that the steps below ask whether there is a finish
    // instead of comparing ids.
    const std::optional<int> finish = finishId != -1 ? std::optional<int>(finishId) : std::nullopt;
    const std::shared_ptr<IPriceMethodSettings> priceMethod = AQuoteDefaults.GetHardwarePriceMethod();
    const bool taxable = priceMethod && priceMethod->GetTaxable();
    const std::string finishText =
        FPartFinish->Description().empty() ? std::string() : " (" + FPartFinish->Description() + ")";

    // With a finish the line is looked up by part and finish together, so the same part in two
    // finishes gets two lines, while a repeat in the same finish joins the line already there.
    TQuoteItem* line = finish ? AParent.QuoteItems().GetItemByItemDataId(
                                    Id(), TDBTable::dtPartMaster, *finish, TDBTable::dtPartCatalogueFinish)
                              : AParent.QuoteItems().GetItemByItemDataId(Id(), TDBTable::dtPartMaster);
    // Code, prices and description are set once, when the first such part creates the line. Later
    // parts change only its quantity and, for profiles, its child items.
    if (line == nullptr) {
        line = AParent.QuoteItems().Add(
            std::make_unique<TQuoteItem>(TQuoteItemType::qitPart, taxable, false, false));
        line->SetItemCode(GetItemCode());
        const TDBTable finishTable = finish ? TDBTable::dtPartCatalogueFinish : TDBTable::dttttNone;
        line->SetCostPrice(JobPrice(APrices, TJobPriceTable::jptPartCost, Id(), TDBTable::dtPartMaster,
                                    finishId, finishTable));
        line->SetSellPrice(JobPrice(APrices, TJobPriceTable::jptPartSell, Id(), TDBTable::dtPartMaster,
                                    finishId, finishTable));
        line->SetDataId(Id());
        line->SetMyDataType(TDBTable::dtPartMaster);
        if (finish) {
            line->SetData2Id(finishId);
            line->SetMyData2Type(TDBTable::dtPartCatalogueFinish);
        }
        line->SetId(Id());
        line->SetDescription(FDescription + finishText);
        line->SetUnits(TUnit::uomEach);
    }

    // Parts sold by the piece just add to the line: two handles of quantity 1 make 2.
    if (!IsProfile()) {
        line->SetQuantity(line->Quantity() + Quantity());
        return;
    }

    // Each profile gets a child item with its own cut length, while the parent line counts the
    // lengths to be bought. The child must be added before the total below is taken, which
    // includes it.
    TQuoteItem* child =
        line->QuoteItems().Add(std::make_unique<TQuoteItem>(TQuoteItemType::qitPart, taxable, false, false));
    child->SetItemCode(FItemCode);
    const TGlassPanel* panel = Panel();
    const TEdge* edge = Edge();
    // Names the panel and edge the piece is for, or falls back to the part's description when it
    // is not on an edge.
    child->SetDescription((panel != nullptr && edge != nullptr
                               ? panel->AsString(true) + ", " + EdgeTypeText(edge->EdgeType()) + " Edge"
                               : FDescription) +
                          finishText);
    TPartProperties* properties = FProperties.get();
    const auto* track = As<TPPSliderTrack>(properties);
    // A slider track is counted by the length of track its door plane needs.
    const double quantity = track != nullptr ? static_cast<double>(track->Length()) : Quantity();
    // Metric lengths go in as they are; inch lengths are first passed through RoundUpToEvenInch,
    // so the stock calculation below works on the rounded figures.
    if (DefaultMeasuringSystem().Metric()) {
        child->SetUnits(TUnit::uomMillimetres);
        child->SetQuantity(quantity);
    } else {
        child->SetUnits(TUnit::uomInches);
        child->SetQuantity(RoundUpToEvenInch(quantity));
    }

    double stockLength = 0;
    if (const auto* waterBar = As<TPPWaterBar>(properties)) {
        stockLength = waterBar->StockLength().Value();
    } else if (track != nullptr) {
        stockLength = static_cast<double>(track->StockLength());
    } else if (const auto* profile = As<TPPProfileProps>(properties)) {
        stockLength = profile->StockLength().Value();
    }
    // The parent quantity is worked out afresh from all children, so offcuts are shared between
    // pieces. Pieces of 1400 and 1900 from a stock length of 3000 give 3300 / 3000 = 1.1, rounded
    // down to 1, plus 1 = 2.
    if (stockLength > 0) {
        double total = 0;
        for (const auto& item : line->QuoteItems()) {
            total += item->Quantity();
        }
        line->SetQuantity(std::floor(total / stockLength) + 1);
    } else {
        // With no known stock length each piece counts as one.
        line->SetQuantity(line->Quantity() + 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Validation

void TPart::Validate() {
    TIndexedDBObject::Validate();
    TPartProperties* properties = FProperties.get();
    const auto alert = [this](std::unique_ptr<TAlertBase> AAlert) {
        // The shower is asked for only when an alert is raised, so a part without a design can be
        // validated as long as nothing is found; otherwise ShowerParent() raises.
        ShowerParent().Alerts().Add(std::move(AAlert));
    };
    TGlassPanel* panel = Panel();

    if (const auto* glassPart = As<TPPGlassPart>(properties);
        glassPart != nullptr && glassPart->CheckGlassThickness() && panel != nullptr) {
        const TGlassThickness& thickness = panel->Glass().Thickness();
        // Both limits are inclusive: with a range of 8 to 12, glass of 8 or 12 passes and glass of
        // 13 gives the alert.
        if (thickness.Value() < glassPart->MinGlassThickness().Value() ||
            thickness.Value() > glassPart->MaxGlassThickness().Value()) {
            alert(std::make_unique<TAlertFailure>(PartTypeText(FPartType) + " " + FItemCode +
                                                  " not suited for " + thickness.AsString(true, false) +
                                                  " glass"));
        }
    }

    if (auto* clamp = As<TPPTransomClamp>(properties); clamp != nullptr && panel != nullptr) {
        // A limit of 0 means that none is set, here and for the door roller below. A panel exactly
        // at the limit passes.
        if (clamp->MaxHeight().Value() > 0 && panel->Height().Value() > clamp->MaxHeight().Value()) {
            alert(std::make_unique<TAlertCritical>(LimitMessage(*panel, rsPartTall, *this, rsPartHeight,
                                                                clamp->MaxHeight().AsString(true, false))));
        }
        if (clamp->MaxWidth().Value() > 0 && panel->Width().Value() > clamp->MaxWidth().Value()) {
            alert(std::make_unique<TAlertCritical>(LimitMessage(*panel, rsPartWide, *this, rsPartWidth,
                                                                clamp->MaxWidth().AsString(true, false))));
        }
    }

    if (const auto* roller = As<TPPDoorRoller>(properties); roller != nullptr && panel != nullptr) {
        if (roller->DoorMaxWeight() > 0 && panel->Weight().Value() > roller->DoorMaxWeight()) {
            alert(std::make_unique<TAlertFailure>(LimitMessage(*panel, rsPartHeavy, *this, rsPartWeight,
                                                               std::to_string(roller->DoorMaxWeight()))));
        }
        const double maxWidth = static_cast<double>(roller->DoorMaxWidth());
        if (maxWidth > 0 && panel->Width().Value() > maxWidth) {
            alert(std::make_unique<TAlertCritical>(LimitMessage(
                *panel, rsPartWide, *this, rsPartWidth, roller->DoorMaxWidth().ToString(false, false))));
        }
        const double maxHeight = static_cast<double>(roller->DoorMaxHeight());
        if (maxHeight > 0 && panel->Height().Value() > maxHeight) {
            alert(std::make_unique<TAlertFailure>(LimitMessage(
                *panel, rsPartTall, *this, rsPartHeight, roller->DoorMaxHeight().ToString(false, false))));
        }
    }

    // Compares the opening with the longest track in stock and needs no panel, unlike the checks
    // above. An opening equal to the stock length passes.
    if (const auto* track = As<TPPSliderTrack>(properties);
        track != nullptr && track->Length() > track->StockLength()) {
        alert(std::make_unique<TAlertFailure>("Opening of " + track->Length().ToString(true, false) +
                                              " too wide for header " + FItemCode + ". Max opening is " +
                                              track->StockLength().ToString(true, false) + "."));
    }

    if (auto* handle = As<TPPHandle>(properties); handle != nullptr && panel != nullptr && IsPositioned()) {
        if (panel->Width().Value() < handle->Width().Value()) {
            alert(std::make_unique<TAlertFailure>("Handle " + FItemCode + " is too wide for " +
                                                  panel->AsString(true)));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Copies, positions and XML

TkwDualModePoint TPart::GetAbsXY() const {
    // A part without a real cutout has no point of its own and gives a default-constructed one.
    return HasCutout() ? Cutout()->GetAbsXY() : TkwDualModePoint();
}

TkwDualModePoint TPart::GetRelXY() const {
    return HasCutout() ? Cutout()->GetRelXY() : TkwDualModePoint();
}

void TPart::AfterAssign(const TkwBusinessObjectBase& ASource) {
    TIndexedDBObject::AfterAssign(ASource);
    // A source of another class has no edges or cutouts to take over, so only the inherited step
    // applies to it.
    const auto* source = dynamic_cast<const TPart*>(&ASource);
    if (source == nullptr) {
        return;
    }
    // The copy refers to the same edges as the source. The order matters: SetEdge clears the
    // adjacent edge and may choose a new one, so the source's adjacent edge has to be set after
    // it, and the alignments last, since SetEdge can set one too.
    SetEdge(source->Edge());
    SetEdgeAdj(source->EdgeAdj());
    if (source->HasCutout() && source->Cutout()->AlignToCutout() != nullptr && Cutout() != nullptr) {
        Cutout()->SetAlignToCutout(source->Cutout()->AlignToCutout());
    }
    if (source->HasCutoutAdj() && source->CutoutAdj()->AlignToCutout() != nullptr && CutoutAdj() != nullptr) {
        CutoutAdj()->SetAlignToCutout(source->CutoutAdj()->AlignToCutout());
    }
}

void TPart::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TIndexedDBObject::FromXml(ANode);
    // The part's own attributes are read into locals first, so a value that cannot be read raises
    // before its type, codes or properties have changed.
    const TPartType partType = ReadXmlOrdinal<TPartType>(ANode, "PartType");
    std::string itemCode = ANode.AttributeText("ItemCode");
    std::string description = ANode.AttributeText("Description");
    const int partCatalogueId = ANode.AttributeAsInteger("PartCatalogueId");
    // An absent attribute keeps the present value, as does an absent KitId below.
    const bool autoAdded =
        ANode.HasAttribute("AutoAdded") ? ANode.AttributeAsBoolean("AutoAdded") : FAutoAdded;
    std::optional<int> kitId = FKitId;
    if (ANode.HasAttribute("KitId")) {
        // An empty value is the stored form of a null number and reads as 0.
        kitId = ANode.AttributeText("KitId").empty() ? 0 : ANode.AttributeAsInteger("KitId");
    }

    // Must come before the properties are read, because it creates the object of the right class
    // that they are read into.
    SetPartType(partType);
    FItemCode = std::move(itemCode);
    FDescription = std::move(description);
    FPartCatalogueId = partCatalogueId;
    FAutoAdded = autoAdded;
    FKitId = kitId;
    if (FPartType != TPartType::ptUndefined && FProperties) {
        FProperties->FromXml(ANode.ChildNamed("Properties"));
    }
    FPartFinish->FromXml(ANode.ChildNamed("PartCatalogueFinish"));
}

void TPart::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    // The type is stored as its number, so the order of the TPartType enumerators is part of the
    // file format.
    ANode.SetAttribute("PartType", static_cast<int>(FPartType));
    ANode.SetAttribute("ItemCode", FItemCode);
    ANode.SetAttribute("Description", FDescription);
    ANode.SetAttribute("PartCatalogueId", FPartCatalogueId);
    ANode.SetAttribute("AutoAdded", FAutoAdded);
    // Left out when there is no kit, which keeps "none" distinct from a stored 0.
    if (FKitId) {
        ANode.SetAttribute("KitId", *FKitId);
    }
    // The same condition as in FromXml, so a part of undefined type neither writes nor expects a
    // "Properties" element.
    if (FPartType != TPartType::ptUndefined && FProperties) {
        FProperties->ToXml(ANode.AddChild("Properties"));
    }
    FPartFinish->ToXml(ANode.AddChild("PartCatalogueFinish"));
}

// ---------------------------------------------------------------------------------------------
// TShowerPartList

TShowerPartList::TShowerPartList(TShower* AParent)
    : TIndexedDBObjectList<TPart>(true, true)
    , FParent(AParent) {}

TPart* TShowerPartList::Add(std::unique_ptr<TPart> AItem) {
    TPart* part = TIndexedDBObjectList<TPart>::Add(std::move(AItem));
    // Needed even when the part was created with this parent, because SetParent is what registers
    // its cutouts with the shower. The returned pointer stays owned by the list.
    part->SetParent(FParent);
    return part;
}

void TShowerPartList::Delete(int APosition) {
    if (APosition < 0 || APosition >= Count()) {
        RaiseListPosition(APosition, Count());
    }
    // Erasing destroys the part, and its destructor takes its cutouts and clearances out of the
    // design.
    FItems.erase(FItems.begin() + APosition);
}

void TShowerPartList::SetPartCatalogueFinishId(int APartCatalogueFinishId) {
    for (const auto& part : FItems) {
        part->SetPartCatalogueFinishId(APartCatalogueFinishId);
    }
}

void TShowerPartList::SetPartCatalogueFinishId(int APartId, int APartCatalogueFinishId) {
    for (const auto& part : FItems) {
        // Fills in a finish only where none has been chosen, which an id of 0 or below shows;
        // parts that already have one keep it.
        if (part->Id() == APartId && part->PartFinish().Id() <= 0) {
            part->SetPartCatalogueFinishId(APartCatalogueFinishId);
        }
    }
}

void TShowerPartList::FromXml(TXmlNode ANode) {
    // Comes before the nil test, so reading a nil node leaves an empty list, not the old parts.
    Clear();
    if (ANode.IsNil()) {
        return;
    }
    // The destructor turns automatic indexing on again on every way out, also when reading a part
    // raises.
    struct TAutoIndexOn {
        TShowerPartList* List;
        ~TAutoIndexOn() { List->SetAutoIndex(true); }
    } autoIndexOn{this};
    // The parts must keep the Index values of the document, since LinkReadPartClearances finds
    // them by those numbers.
    SetAutoIndex(false);
    for (const TXmlNode& child : ANode.Children()) {
        // Read before it joins, so that the cutouts of its properties are the ones registered.
        auto part = std::make_unique<TPart>(FParent);
        part->FromXml(child);
        Add(std::move(part));
    }
}

void TShowerPartList::ToXml(TXmlNode ANode) const {
    TIndexedDBObjectList<TPart>::ToXml(ANode);
}

// ---------------------------------------------------------------------------------------------

void LinkReadPartClearances(TShower& AShower) {
    // Needs panels and parts to be read already. An edge clearance from a file holds only a
    // placeholder naming a part index and a reference number; this exchanges it for the clearance
    // object inside that part.
    for (const auto& panel : AShower.Panels()) {
        for (TEdge* edge : panel->Edges()) {
            TEdgeClearanceList& clearances = edge->TightGap().Clearances();
            for (int i = 0; i < clearances.Count(); ++i) {
                TEdgeClearance* clearance = clearances[i];
                const TPartClearance* placeholder = clearance->PlaceholderPartClearance();
                // Clearances that are already linked, or whose placeholder names no part, are left
                // as they are.
                if (placeholder == nullptr || !placeholder->ReferencedPartIndex()) {
                    continue;
                }
                const TPart* part = AShower.Parts().GetItemByIndex(*placeholder->ReferencedPartIndex());
                // An index that matches no part leaves the placeholder in place and the loading
                // goes on.
                if (part == nullptr) {
                    continue;
                }
                const int reference = placeholder->Reference();
                // The reference tells the clearances of one part apart. For part index 3 and
                // reference 2, the first clearance of part 3 whose Reference() is 2 is linked and
                // the search stops.
                for (TPartClearance* candidate : part->AllClearances()) {
                    if (candidate->Reference() == reference) {
                        clearance->SetPartClearance(candidate);
                        break;
                    }
                }
            }
        }
    }
}

namespace {

// Keeps the first appearance of each value and so the order of the parts: 5, 7, 5, 2 gives 5, 7,
// 2. The callback returns a vector because one part can supply several values, such as its
// finishes.
template <class F>
std::vector<int> DistinctValues(const TShowerPartList& AParts, F AValuesOf) {
    std::vector<int> result;
    for (const auto& part : AParts) {
        for (const int value : AValuesOf(*part)) {
            if (std::find(result.begin(), result.end(), value) == result.end()) {
                result.push_back(value);
            }
        }
    }
    return result;
}

} // namespace

std::vector<int> TShowerPartList::GetPartCatalogueIds() const {
    return DistinctValues(*this,
                          [](const TPart& APart) { return std::vector<int>{APart.PartCatalogueId()}; });
}

std::vector<int> TShowerPartList::GetPartCatalogueFinishIds() const {
    return DistinctValues(*this, [](const TPart& APart) { return APart.Finishes().Ids(); });
}

std::string TShowerPartList::GetPartCatalogueIdStrings() const {
    return IdCommaText(GetPartCatalogueIds());
}

std::string TShowerPartList::GetPartIdStrings() const {
    return IdCommaText(
        DistinctValues(*this, [](const TPart& APart) { return std::vector<int>{APart.Id()}; }));
}

std::string TShowerPartList::GetPartCatalogueFinishIdStrings() const {
    return IdCommaText(GetPartCatalogueFinishIds());
}

std::vector<TPart*> TShowerPartList::GetDistinctPartMasterList() const {
    std::vector<TPart*> result;
    std::vector<int> seen;
    const auto masterList = GetPartMasterList();
    for (const auto& part : *this) {
        // Parts are the same here when their ids are equal, whatever their finish or position; the
        // first one stands for the rest.
        if (std::find(seen.begin(), seen.end(), part->Id()) != seen.end()) {
            continue;
        }
        seen.push_back(part->Id());
        TPart* master =
            masterList && masterList->ContainsId(part->Id()) ? masterList->ItemById(part->Id()) : nullptr;
        // Prefers the entry of the master list and falls back to the design's own part when the
        // master does not know the id. The pointers are not owned by the result, so callers must
        // not free them.
        result.push_back(master != nullptr ? master : part.get());
    }
    return result;
}

void TShowerPartList::Changed() {
    TIndexedDBObjectList<TPart>::Changed();
    // A change made by the design's own recalculation is labelled, checked and quoted by that
    // run, which tells the observers at its end.
    if (FParent != nullptr && !FParent->Calculating()) {
        FParent->ReindexDistinctLabels();
        FParent->Validate();
        FParent->GenerateQuote();
        FParent->Notify();
    }
}

// ---------------------------------------------------------------------------------------------
// TPartAlertView

int TPartAlertView::Id() const {
    // This view keeps no copies: its getters pass each question on to the part, so an alert shows
    // the values the part has when asked.
    return FPart.Id();
}

int TPartAlertView::Index() const {
    return FPart.Index();
}

std::string TPartAlertView::ItemCode() const {
    return FPart.ItemCode();
}

std::string TPartAlertView::Description() const {
    return FPart.Description();
}

IAlertPanel* TPartAlertView::Panel() const {
    // Gives nullptr for a part that is on no edge, so users of the alert must expect a part
    // without a panel.
    return FPart.Panel();
}

TkwBusinessObjectBase* TPartAlertView::Parent() const {
    return FPart.Parent();
}

} // namespace vardell
