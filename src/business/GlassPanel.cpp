/*
 * Models one glass panel of a shower, from its type, corners and edges through sizes and texts to
 * its position in elevation and plan, and reads and writes it as XML. A panel finds its neighbours
 * through its left and right junctions, and a transom borrows those of the doors beneath it, so
 * answers such as side, loaded or inner depend on the current row. Tight lengths come from the
 * overalls and corners, InitialiseLengths copies them to the glass lengths, and width, height,
 * area and weight are worked out afresh from those when asked. Edge pointers are cached and must
 * be forgotten when the edge list changes. The list class at the end holds a shower's panels and
 * checks their numbering while reading.
 */
#include "business/GlassPanel.h"

#include "business/GlassBlock.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/SessionLookups.h"
#include "core/UnitConversions.h"
#include "core/XmlValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vardell {

namespace {

// The constructor adds the edges in this order, anticlockwise from the left, and CheckOutline
// demands exactly one of each of these types.
constexpr std::array<TEdgeType, 4> cMainEdgeTypes = {TEdgeType::etLeft, TEdgeType::etBottom,
                                                     TEdgeType::etRight, TEdgeType::etTop};

// The tight gap of an edge (zero without an edge).
const TZRValue& GapOf(const TEdge* AEdge) {
    // Static because the function returns a reference: a local zero would be gone before the
    // caller could read it.
    static const TZRValue zero(TUnitType::utLinear);
    return AEdge != nullptr ? AEdge->TightGap().Amount() : zero;
}

double GapValue(const TEdge* AEdge) {
    return GapOf(AEdge).Value();
}

// A missing junction counts as not straight, so a walk along a door plane stops at a wall or an
// open end.
bool IsStraightJunction(const TJunction* AJunction) {
    return AJunction != nullptr && AJunction->IsStraight();
}

// The corner of the notch a notched panel type cuts: bottom-left or bottom-right; none for the
// other types.
std::optional<TCornerLocation> NotchCornerOfType(TPanelType AType) {
    switch (AType) {
    case TPanelType::ReturnNotchLeft:
    case TPanelType::ReturnNibNotchLeft:
    case TPanelType::SideNotchLeft:
    case TPanelType::SideNibNotchLeft:
        return TCornerLocation::clBottomLeft;
    case TPanelType::ReturnNotchRight:
    case TPanelType::ReturnNibNotchRight:
    case TPanelType::SideNotchRight:
    case TPanelType::SideNibNotchRight:
        return TCornerLocation::clBottomRight;
    default:
        return std::nullopt;
    }
}

// Looks at the outage of the glass, not at the tight outage, and treats a missing edge as one
// without outage.
bool HasOwnOutage(const TEdge* AEdge) {
    return AEdge != nullptr && AEdge->Outage().OutageType() != TOutageType::otNone;
}

std::string OutlineError(const TGlassPanel& APanel, const std::string& AWhat) {
    return "The outline of glass panel " + std::to_string(APanel.Index()) + " is damaged: " + AWhat + ".";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TGlassPanel::TGlassPanel(TShower* AParent, TPanelType APanelType,
                         std::shared_ptr<IShowerDefaults> AShowerDefaults)
    : TGlassPanel(AParent, APanelType, std::move(AShowerDefaults), true) {}

// The panel starts without its four main edges, since FromXml reads edges from the Edges node, and
// with the type Undefined until the XML supplies one. A panel made here has no usable outline
// before FromXml has run.
std::unique_ptr<TGlassPanel> TGlassPanel::ForReading(TShower* AParent,
                                                     std::shared_ptr<IShowerDefaults> AShowerDefaults) {
    return std::unique_ptr<TGlassPanel>(
        new TGlassPanel(AParent, TPanelType::Undefined, std::move(AShowerDefaults), false));
}

// Both ways of making a panel end here. The order of the body matters: edges and corners come
// first, then the type, which changes a corner, and last the defaults, which depend on the type.
TGlassPanel::TGlassPanel(TShower* AParent, TPanelType APanelType,
                         std::shared_ptr<IShowerDefaults> AShowerDefaults, bool AMainEdges)
    : FParent(AParent)
    , FShowerDefaults(std::move(AShowerDefaults))
    , FEdges(std::make_unique<TEdgeList>(this))
    , FGlass(std::make_unique<TGlassProduct>())
    , FGlassBlock(std::make_unique<TGlassBlock>(this)) {
    if (AMainEdges) {
        for (const TEdgeType type : cMainEdgeTypes) {
            FEdges->Add(std::make_unique<TEdge>(this, type).release());
        }
    }
    for (const TCornerLocation location : {TCornerLocation::clTopLeft, TCornerLocation::clBottomLeft,
                                           TCornerLocation::clBottomRight, TCornerLocation::clTopRight}) {
        FCorners.Add(std::make_unique<TCorner>(this, location, TCornerType::Normal));
    }
    // Needs the corners added above, because a notched type turns its bottom corner into a notch.
    SetPanelType(APanelType);

    SetId(-1);
    if (FParent != nullptr) {
        FGlassTreatments = FParent->GlassTreatments();
    }
    // Only a newly made door takes the default width, written as the tight length of its bottom
    // edge. AMainEdges also vouches for BottomEdge, which is dereferenced here without a test.
    if (AMainEdges && FShowerDefaults && IsDoor()) {
        BottomEdge()->TightLength().Assign(FShowerDefaults->GetDoorWidth());
    }
    FIsInner = false;
    if (FParent != nullptr && FParent->IsSlider()) {
        if (IsDoor()) {
            // A door is inner when it opens its door plane. With a left wall and no left junction,
            // PrevIsWall holds, so the door counts as the first one and becomes inner.
            FIsInner = IsFirstOnDoorPlane();
        } else if (OnADoorPlane() && HasPrev()) {
            if (const TGlassPanel* prev = Prev()) {
                // Beside a door the panel takes the opposite side, beside another panel the same
                // side as that one.
                FIsInner = prev->IsDoor() ? !prev->IsInner() : prev->IsInner();
            }
        }
    }
}

TGlassPanel::~TGlassPanel() {
    // The edges go first, while the corners and caches they may reach are all still there.
    FStockPanel.reset();
    FEdges.reset();
}

// Sets the type together with what follows from it: the corner type of a notch and the nib count.
// Plain notch types are not kept as such. SideNotchLeft, for example, leaves FPanelType at
// SidePanel and the bottom-left corner at Notch, so code that needs the notch has to ask
// HasLeftNotch or HasRightNotch rather than the type.
void TGlassPanel::SetPanelType(TPanelType AValue) {
    if (const auto oldNotch = NotchCornerOfType(FPanelType)) {
        if (TCorner* corner = FCorners.ItemByLocation(*oldNotch)) {
            corner->SetCornerType(TCornerType::Normal);
        }
    }
    FPanelType = AValue;
    // Cleared first, so that a change from a nib type to a type without a nib does not keep the
    // old count of 1.
    FNibCount = 0;
    if (const auto newNotch = NotchCornerOfType(AValue)) {
        if (TCorner* corner = FCorners.ItemByLocation(*newNotch)) {
            corner->SetCornerType(TCornerType::Notch);
        }
    }
    // Splits the notch off the type where that is all it adds. Types with a nib stay as they are
    // and set the count, including those that have a notch as well.
    switch (AValue) {
    case TPanelType::ReturnNotchLeft:
    case TPanelType::ReturnNotchRight:
        FPanelType = TPanelType::ReturnPanel;
        break;
    case TPanelType::SideNotchLeft:
    case TPanelType::SideNotchRight:
        FPanelType = TPanelType::SidePanel;
        break;
    case TPanelType::ReturnNib:
    case TPanelType::ReturnNibNotchLeft:
    case TPanelType::ReturnNibNotchRight:
    case TPanelType::SideNib:
    case TPanelType::SideNibNotchLeft:
    case TPanelType::SideNibNotchRight:
    case TPanelType::GapNib:
        FNibCount = 1;
        break;
    default:
        break;
    }
}

// Names the panel by where it stands now, not just by its stored type. The order of the tests
// matters: gaps and doors are settled by type, then a panel off the door plane is a return panel
// even if it was stored as a side panel. The stored type is the answer only for a panel on the
// door plane without a door directly beside it.
TPanelType TGlassPanel::GetGeneralPanelType() const {
    if (IsGap()) {
        return TPanelType::Gap;
    }
    if (IsDoor()) {
        return TPanelType::DoorPanel;
    }
    if (!OnADoorPlane()) {
        return TPanelType::ReturnPanel;
    }
    if (IsSide()) {
        return TPanelType::SidePanel;
    }
    return FPanelType;
}

// ---------------------------------------------------------------------------------------------
// Type and kind

bool TGlassPanel::IsGap() const noexcept {
    return FPanelType == TPanelType::Gap || FPanelType == TPanelType::GapNib;
}

// Relies on the order of the enumeration: the door types must stay together between these two
// values. A new door type placed outside the range would not be seen as a door here.
bool TGlassPanel::IsDoor() const noexcept {
    return Ord(FPanelType) >= Ord(TPanelType::DoorPanel) &&
           Ord(FPanelType) <= Ord(TPanelType::DoorHingedRightOutswing);
}

// A range within the door range of IsDoor, so a plain DoorPanel is a door that is hinged neither
// left nor right.
bool TGlassPanel::IsDoorHingedLeft() const noexcept {
    return Ord(FPanelType) >= Ord(TPanelType::DoorHingedLeft) &&
           Ord(FPanelType) <= Ord(TPanelType::DoorHingedLeftOutswing);
}

bool TGlassPanel::IsDoorHingedRight() const noexcept {
    return Ord(FPanelType) >= Ord(TPanelType::DoorHingedRight) &&
           Ord(FPanelType) <= Ord(TPanelType::DoorHingedRightOutswing);
}

// Covers the return and side types, again by their range in the enumeration, and a transom whose
// kind is FixedTransom. An operable transom is therefore neither fixed nor able to count as
// loaded.
bool TGlassPanel::IsFixed() const {
    const bool fixedType = Ord(FPanelType) >= Ord(TPanelType::ReturnPanel) &&
                           Ord(FPanelType) <= Ord(TPanelType::SideNibNotchRight);
    return fixedType || IsFixedTransom();
}

bool TGlassPanel::IsFixedTransom() const {
    if (!IsTransom()) {
        return false;
    }
    const TTransom* transom = FindTransom();
    return transom != nullptr && transom->TransomType() == TTransomType::FixedTransom;
}

bool TGlassPanel::IsOperableTransom() const {
    if (!IsTransom()) {
        return false;
    }
    const TTransom* transom = FindTransom();
    return transom != nullptr && transom->TransomType() == TTransomType::OperableTransom;
}

// Needs a door directly beside the panel, whereas OnADoorPlane is content with one further along
// the straight row. A door next to another door also answers true, which is why
// GetGeneralPanelType asks for doors first.
bool TGlassPanel::IsSide() const {
    return OnADoorPlane() && (PrevIsDoor() || NextIsDoor());
}

// A single door counts as a left door too; of two doors side by side only the first one does.
bool TGlassPanel::IsLeftDoor() const {
    return IsDoor() && !PrevIsDoor();
}

// A fixed panel is loaded when a neighbouring door hangs from it: the door on its left has its
// hinges on the right, or the door on its right has them on the left. A door hinged on its far
// side puts no load on this panel.
bool TGlassPanel::IsLoaded() const {
    return IsFixed() && (PrevIsDoorRight() || NextIsDoorLeft());
}

// Asks the corner and not the panel type, because SetPanelType stores the plain notch types
// without their notch.
bool TGlassPanel::HasLeftNotch() const {
    const TCorner* corner = BottomLeftCorner();
    return corner != nullptr && corner->CornerType() == TCornerType::Notch;
}

bool TGlassPanel::HasRightNotch() const {
    const TCorner* corner = BottomRightCorner();
    return corner != nullptr && corner->CornerType() == TCornerType::Notch;
}

bool TGlassPanel::HasLeftRake() const {
    const TCorner* corner = TopLeftCorner();
    return corner != nullptr && corner->CornerType() == TCornerType::Rake;
}

bool TGlassPanel::HasRightRake() const {
    const TCorner* corner = TopRightCorner();
    return corner != nullptr && corner->CornerType() == TCornerType::Rake;
}

bool TGlassPanel::HasLeftRadius() const {
    const TCorner* corner = TopLeftCorner();
    return corner != nullptr && corner->CornerType() == TCornerType::Radius;
}

bool TGlassPanel::HasRightRadius() const {
    const TCorner* corner = TopRightCorner();
    return corner != nullptr && corner->CornerType() == TCornerType::Radius;
}

// Gives a transom panel the transom it belongs to, and any other panel the transom above it. The
// result is null without a shower or when the shower finds no transom.
TTransom* TGlassPanel::FindTransom() const {
    if (FParent == nullptr) {
        return nullptr;
    }
    return IsTransom() ? FParent->GetTransom(this) : FParent->DoorTransom(this);
}

TTransom* TGlassPanel::Transom() const {
    return FindTransom();
}

// False for the transom panel itself. When it answers true, FindTransom has returned a transom, so
// the methods that test HasTransom first use that pointer without a second check.
bool TGlassPanel::HasTransom() const {
    if (IsTransom()) {
        return false;
    }
    const TTransom* transom = FindTransom();
    return transom != nullptr && transom->TransomType() != TTransomType::None;
}

bool TGlassPanel::IsTransomLeftDoor() const {
    return HasTransom() && FindTransom()->LeftDoor() == this;
}

bool TGlassPanel::IsTransomRightDoor() const {
    return HasTransom() && FindTransom()->RightDoor() == this;
}

// Asks the shower whether one of its transoms holds this panel, independently of IsTransom.
bool TGlassPanel::ReallyIsTransom() const {
    return FParent != nullptr && FParent->GetTransom(this) != nullptr;
}

bool TGlassPanel::RequiresHeadSupport() const {
    const bool slider = FParent != nullptr && FParent->IsSlider();
    return !slider && IsLoaded();
}

// Walks left through panels of any kind and round corners too, unlike OnADoorPlane, which stops at
// the first junction that is not straight. The step limit ends the walk if damaged junctions form
// a circle.
bool TGlassPanel::HasDoorToLeft() const {
    const int limit = WalkLimit();
    const TGlassPanel* panel = Prev();
    for (int step = 0; panel != nullptr && step < limit; ++step) {
        if (panel->IsDoor()) {
            return true;
        }
        panel = panel->Prev();
    }
    return false;
}

bool TGlassPanel::HasLeftOrRightMitre() const {
    const TEdge* left = LeftEdge();
    const TEdge* right = RightEdge();
    return (left != nullptr && left->IsMitred()) || (right != nullptr && right->IsMitred());
}

bool TGlassPanel::HasOutage() const {
    return OutageCount() > 0;
}

// True when the hinge side has a vertical outage of its own direction and the other three main
// edges have none. It reads the glass outages, so they have to be in place before the question
// makes sense.
bool TGlassPanel::HasHingeSideOutageOnly() const {
    if (!IsDoor()) {
        return false;
    }
    const TEdge* left = LeftEdge();
    const TEdge* right = RightEdge();
    const TEdge* top = TopEdge();
    const TEdge* bottom = BottomEdge();
    if (IsDoorHingedLeft()) {
        return left != nullptr && left->Outage().OutageType() == TOutageType::otVertLeft &&
               !HasOwnOutage(right) && !HasOwnOutage(top) && !HasOwnOutage(bottom);
    }
    // Reached by each door that is not hinged left, so a door without a hinge side in its type is
    // judged as if hinged on the right.
    return right != nullptr && right->Outage().OutageType() == TOutageType::otVertRight &&
           !HasOwnOutage(left) && !HasOwnOutage(top) && !HasOwnOutage(bottom);
}

// Counts the four main edges only; an outage on a notch, rake or radius edge does not add to it.
int TGlassPanel::OutageCount() const {
    int count = 0;
    for (const TEdge* edge : {LeftEdge(), BottomEdge(), RightEdge(), TopEdge()}) {
        if (HasOwnOutage(edge)) {
            ++count;
        }
    }
    return count;
}

int TGlassPanel::SquareCornerCount() const {
    int count = 0;
    for (const auto& corner : FCorners) {
        if (corner->IsSquare()) {
            ++count;
        }
    }
    return count;
}

// The previous panel has a nib and this one has none, so the bottom line drops between them.
// GetRelXY moves down by FStepToPrev in the same case, as long as this panel has no left notch.
bool TGlassPanel::StepsDownFromPrev() const {
    if (IsFirst() || HasNib()) {
        return false;
    }
    const TGlassPanel* prev = Prev();
    return prev != nullptr && prev->HasNib();
}

bool TGlassPanel::StepsUpFromPrev() const {
    if (IsFirst() || !HasNib()) {
        return false;
    }
    const TGlassPanel* prev = Prev();
    return prev != nullptr && !prev->HasNib();
}

// ---------------------------------------------------------------------------------------------
// Neighbours and walls

const TGlassPanel* TGlassPanel::BaseForLeft() const {
    // A transom has no junctions of its own, so its left side is that of the left door beneath it.
    // The result is null when there is no such door or when that door is itself marked as a
    // transom.
    if (!IsTransom()) {
        return this;
    }
    const TTransom* transom = FindTransom();
    const TGlassPanel* door = transom != nullptr ? transom->LeftDoor() : nullptr;
    return door != nullptr && !door->IsTransom() ? door : nullptr;
}

const TGlassPanel* TGlassPanel::BaseForRight() const {
    if (!IsTransom()) {
        return this;
    }
    const TTransom* transom = FindTransom();
    if (transom == nullptr) {
        return nullptr;
    }
    // Over a single door the transom may have no right door; the left door then supplies the right
    // side as well.
    const TGlassPanel* door = transom->RightDoor() != nullptr ? transom->RightDoor() : transom->LeftDoor();
    return door != nullptr && !door->IsTransom() ? door : nullptr;
}

// A sound row of n panels needs at most n - 1 steps from one end to the other, so this limit does
// not cut a sound walk short but does end one on a circular chain. Without a shower one step is
// allowed.
int TGlassPanel::WalkLimit() const {
    return FParent != nullptr ? std::max(1, FParent->Panels().Count()) : 1;
}

// Null means that nothing is joined on this side; whether that is a wall or an open end is decided
// by PrevIsWall.
TJunction* TGlassPanel::LeftJunction() const {
    const TGlassPanel* base = BaseForLeft();
    return base != nullptr ? base->FLeftJunction : nullptr;
}

TJunction* TGlassPanel::RightJunction() const {
    const TGlassPanel* base = BaseForRight();
    return base != nullptr ? base->FRightJunction : nullptr;
}

// For a transom this is the panel to the left of its left door, not another transom, since the
// junction belongs to that door.
TGlassPanel* TGlassPanel::Prev() const {
    const TJunction* junction = LeftJunction();
    return junction != nullptr ? junction->LeftPanel() : nullptr;
}

TGlassPanel* TGlassPanel::Next() const {
    const TJunction* junction = RightJunction();
    return junction != nullptr ? junction->RightPanel() : nullptr;
}

bool TGlassPanel::PrevIsGlass() const {
    const TGlassPanel* prev = Prev();
    return prev != nullptr && prev->IsGlass();
}

bool TGlassPanel::NextIsGlass() const {
    const TGlassPanel* next = Next();
    return next != nullptr && next->IsGlass();
}

// A missing junction alone does not mean a wall: the shower must also have one on this side,
// otherwise the row simply ends there.
bool TGlassPanel::PrevIsWall() const {
    return FParent != nullptr && FParent->LeftWall() && LeftJunction() == nullptr;
}

bool TGlassPanel::NextIsWall() const {
    return FParent != nullptr && FParent->RightWall() && RightJunction() == nullptr;
}

bool TGlassPanel::PrevIsDoor() const {
    const TGlassPanel* prev = Prev();
    return prev != nullptr && prev->IsDoor();
}

bool TGlassPanel::PrevIsDoorLeft() const {
    const TGlassPanel* prev = Prev();
    return prev != nullptr && prev->IsDoorHingedLeft();
}

bool TGlassPanel::PrevIsDoorRight() const {
    const TGlassPanel* prev = Prev();
    return prev != nullptr && prev->IsDoorHingedRight();
}

bool TGlassPanel::NextIsDoor() const {
    const TGlassPanel* next = Next();
    return next != nullptr && next->IsDoor();
}

bool TGlassPanel::NextIsDoorLeft() const {
    const TGlassPanel* next = Next();
    return next != nullptr && next->IsDoorHingedLeft();
}

bool TGlassPanel::NextIsDoorRight() const {
    const TGlassPanel* next = Next();
    return next != nullptr && next->IsDoorHingedRight();
}

bool TGlassPanel::PrevIsFixed() const {
    const TGlassPanel* prev = Prev();
    return prev != nullptr && prev->IsFixed();
}

bool TGlassPanel::NextIsFixed() const {
    const TGlassPanel* next = Next();
    return next != nullptr && next->IsFixed();
}

void TGlassPanel::RecalculateJunctions(bool ADoLeft, bool ADoRight) {
    if (ADoLeft) {
        if (TJunction* junction = LeftJunction()) {
            junction->Recalculate();
        }
    }
    if (ADoRight) {
        if (TJunction* junction = RightJunction()) {
            junction->Recalculate();
        }
    }
}

void TGlassPanel::ForgetJunctionIndexesRead() noexcept {
    FLeftJunctionIndexRead.reset();
    FRightJunctionIndexRead.reset();
}

// ---------------------------------------------------------------------------------------------
// Door planes and sliders

bool TGlassPanel::OnADoorPlane() const {
    // A panel is on a door plane when it is a door or when straight junctions lead from it to a
    // door, to the left or to the right. In a row of door, fixed and fixed joined straight, the
    // last panel is on the plane; with a corner between the two fixed panels it is not, unless a
    // door follows on its other side.
    if (IsDoor()) {
        return true;
    }
    const int limit = WalkLimit();
    if (HasPrev()) {
        const TGlassPanel* panel = this;
        for (int step = 0; step < limit; ++step) {
            const TGlassPanel* prev = panel->Prev();
            if (prev == nullptr) {
                break;
            }
            panel = prev;
            // The walk has already moved on, so the junction just crossed is the right one of the
            // panel reached. It is tested before IsDoor, otherwise a door round the corner would
            // count.
            if (!IsStraightJunction(panel->RightJunction())) {
                break;
            }
            if (panel->IsDoor()) {
                return true;
            }
            if (panel->IsFirst()) {
                break;
            }
        }
    }
    if (HasNext()) {
        const TGlassPanel* panel = this;
        for (int step = 0; step < limit; ++step) {
            const TGlassPanel* next = panel->Next();
            if (next == nullptr) {
                break;
            }
            panel = next;
            // Mirror of the walk to the left: the junction just crossed is now the left one of the
            // panel reached.
            if (!IsStraightJunction(panel->LeftJunction())) {
                break;
            }
            if (panel->IsDoor()) {
                return true;
            }
            if (panel->IsLast()) {
                break;
            }
        }
    }
    return false;
}

// A door plane begins at a wall or at a corner. At an open end, with neither a wall nor a
// neighbour, the answer is false.
bool TGlassPanel::IsFirstOnDoorPlane() const {
    return OnADoorPlane() && (PrevIsWall() || (HasPrev() && !IsStraightJunction(LeftJunction())));
}

bool TGlassPanel::IsLastOnDoorPlane() const {
    return OnADoorPlane() && (NextIsWall() || (HasNext() && !IsStraightJunction(RightJunction())));
}

// Only a slider has inner and outer panels. A door answers from its own flag; a panel beside a
// door takes the opposite of that door, the left neighbour first, and does not look at its own
// FIsInner. On the door plane without a door directly beside it, a panel is not inner.
bool TGlassPanel::IsInner() const {
    if (FParent == nullptr || !FParent->IsSlider()) {
        return false;
    }
    if (IsDoor()) {
        return FIsInner;
    }
    if (!OnADoorPlane()) {
        return false;
    }
    if (PrevIsDoor()) {
        // The recursion ends at once, because the neighbour is a door and answers from its flag.
        return !Prev()->IsInner();
    }
    if (NextIsDoor()) {
        return !Next()->IsInner();
    }
    return false;
}

// Stores the flag and gives one neighbouring door the opposite value, the left one if there is
// one, else the right one. For a fixed panel that second step is what counts, since its IsInner is
// derived from the door.
void TGlassPanel::SetIsInner(bool AValue) {
    FIsInner = AValue;
    if (FParent == nullptr || !FParent->IsSlider() || !OnADoorPlane()) {
        return;
    }
    if (PrevIsDoor()) {
        // Writes the field directly instead of calling SetIsInner, which would send the change on
        // to the door's own neighbours and back to this panel.
        Prev()->FIsInner = !AValue;
    } else if (NextIsDoor()) {
        Next()->FIsInner = !AValue;
    }
}

// Outside a slider each panel counts as outer, matching IsInner, which is false there.
bool TGlassPanel::IsOuter() const {
    if (FParent != nullptr && FParent->IsSlider()) {
        return !IsInner();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Outline

TCorner* TGlassPanel::TopLeftCorner() const {
    // Looked up on first use and kept. A lookup that finds nothing is tried again at the next
    // call, because null also stands for not looked up yet. The other corner getters work the same
    // way.
    if (FTopLeftCorner == nullptr) {
        FTopLeftCorner = FCorners.ItemByLocation(TCornerLocation::clTopLeft);
    }
    return FTopLeftCorner;
}

TCorner* TGlassPanel::BottomLeftCorner() const {
    if (FBottomLeftCorner == nullptr) {
        FBottomLeftCorner = FCorners.ItemByLocation(TCornerLocation::clBottomLeft);
    }
    return FBottomLeftCorner;
}

TCorner* TGlassPanel::BottomRightCorner() const {
    if (FBottomRightCorner == nullptr) {
        FBottomRightCorner = FCorners.ItemByLocation(TCornerLocation::clBottomRight);
    }
    return FBottomRightCorner;
}

TCorner* TGlassPanel::TopRightCorner() const {
    if (FTopRightCorner == nullptr) {
        FTopRightCorner = FCorners.ItemByLocation(TCornerLocation::clTopRight);
    }
    return FTopRightCorner;
}

TEdge* TGlassPanel::LeftEdge() const {
    // Kept after the first lookup, so the pointer must be dropped through ForgetEdge or
    // ForgetEdges when the edge goes. FEdges is tested because the destructor resets it: the
    // pointer is already null while the list and its edges are being destroyed. The same holds for
    // the other edge getters.
    if (FLeftEdge == nullptr && FEdges) {
        FLeftEdge = FEdges->ItemByType(TEdgeType::etLeft);
    }
    return FLeftEdge;
}

TEdge* TGlassPanel::RightEdge() const {
    if (FRightEdge == nullptr && FEdges) {
        FRightEdge = FEdges->ItemByType(TEdgeType::etRight);
    }
    return FRightEdge;
}

TEdge* TGlassPanel::TopEdge() const {
    if (FTopEdge == nullptr && FEdges) {
        FTopEdge = FEdges->ItemByType(TEdgeType::etTop);
    }
    return FTopEdge;
}

TEdge* TGlassPanel::BottomEdge() const {
    if (FBottomEdge == nullptr && FEdges) {
        FBottomEdge = FEdges->ItemByType(TEdgeType::etBottom);
    }
    return FBottomEdge;
}

TEdge* TGlassPanel::LeftRakeEdge() const {
    if (FLeftRakeEdge == nullptr && FEdges) {
        FLeftRakeEdge = FEdges->ItemByType(TEdgeType::etRakeLeft);
    }
    return FLeftRakeEdge;
}

TEdge* TGlassPanel::RightRakeEdge() const {
    if (FRightRakeEdge == nullptr && FEdges) {
        FRightRakeEdge = FEdges->ItemByType(TEdgeType::etRakeRight);
    }
    return FRightRakeEdge;
}

// For a door under a transom this is the top edge of the transom panel, the highest edge above the
// door. Without a separate transom panel the door's own top edge serves.
TEdge* TGlassPanel::TopMostEdge() const {
    if (HasTransom()) {
        const TTransom* transom = FindTransom();
        if (const TGlassPanel* panel = transom->Panel(); panel != nullptr && panel != this) {
            return panel->TopEdge();
        }
    }
    return TopEdge();
}

// Has to run after the edge list has been replaced, as FromXml does, or the cached pointers would
// refer to edges that no longer exist. The corners keep edge pointers of their own, so they are
// told as well.
void TGlassPanel::ForgetEdges() noexcept {
    FLeftEdge = nullptr;
    FRightEdge = nullptr;
    FTopEdge = nullptr;
    FBottomEdge = nullptr;
    FLeftRakeEdge = nullptr;
    FRightRakeEdge = nullptr;
    for (const auto& corner : FCorners) {
        corner->ForgetEdges();
    }
}

// Drops the cached pointers to one edge. The edge is only compared by address and not looked into,
// so its state does not matter. What the corners have cached cannot be seen from here, so each of
// them forgets all its edges.
void TGlassPanel::ForgetEdge(const TEdge* AEdge) noexcept {
    if (AEdge == nullptr) {
        return;
    }
    for (TEdge** cached :
         {&FLeftEdge, &FRightEdge, &FTopEdge, &FBottomEdge, &FLeftRakeEdge, &FRightRakeEdge}) {
        if (*cached == AEdge) {
            *cached = nullptr;
        }
    }
    for (const auto& corner : FCorners) {
        corner->ForgetEdges();
    }
}

// Throws EConvertError unless the outline is complete: one edge of each main type, one corner at
// each location, and exactly those extra edges that the corner types call for. It changes nothing,
// and FromXml runs it last, when both edges and corners have been read.
void TGlassPanel::CheckOutline() const {
    std::array<int, EnumCount<TEdgeType>> counts{};
    for (const TEdge* edge : *FEdges) {
        // The type is checked before it is used, because its ordinal becomes an array index below;
        // an invalid one would write outside the array. The corner locations are checked first for
        // the same reason.
        if (edge == nullptr || !IsValidValue(edge->EdgeType())) {
            throw EConvertError(OutlineError(*this, "an edge has no valid type"));
        }
        ++counts[static_cast<size_t>(Ord(edge->EdgeType()))];
    }
    for (const TEdgeType type : cMainEdgeTypes) {
        if (counts[static_cast<size_t>(Ord(type))] != 1) {
            throw EConvertError(OutlineError(*this, "it needs exactly one " + EdgeTypeText(type) + " edge"));
        }
    }

    std::array<int, EnumCount<TCornerLocation>> locations{};
    std::array<bool, EnumCount<TEdgeType>> expected{};
    for (const auto& corner : FCorners) {
        if (!IsValidValue(corner->Location())) {
            throw EConvertError(OutlineError(*this, "a corner has no valid location"));
        }
        ++locations[static_cast<size_t>(Ord(corner->Location()))];
        // Collects the extra edges that belong to this corner's type at this location. The types
        // marked here must occur once, and the unmarked extra types must not occur.
        for (const TEdgeType type : CornerExtraEdgeTypes(corner->CornerType(), corner->Location())) {
            expected[static_cast<size_t>(Ord(type))] = true;
        }
    }
    for (const TCornerLocation location : EnumValues<TCornerLocation>()) {
        if (locations[static_cast<size_t>(Ord(location))] != 1) {
            throw EConvertError(
                OutlineError(*this, "it needs exactly one " + CornerLocationText(location) + " corner"));
        }
    }
    // The main types have been counted above, so only the extra ones remain. A missing edge and a
    // surplus edge are reported apart, since one is short of what a corner needs and the other has
    // no corner.
    for (const TEdgeType type : EnumValues<TEdgeType>()) {
        if (std::find(cMainEdgeTypes.begin(), cMainEdgeTypes.end(), type) != cMainEdgeTypes.end()) {
            continue;
        }
        const int count = counts[static_cast<size_t>(Ord(type))];
        if (expected[static_cast<size_t>(Ord(type))] && count != 1) {
            throw EConvertError(
                OutlineError(*this, "its corner needs exactly one " + EdgeTypeText(type) + " edge"));
        }
        if (!expected[static_cast<size_t>(Ord(type))] && count != 0) {
            throw EConvertError(
                OutlineError(*this, "no corner calls for its " + EdgeTypeText(type) + " edge"));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sizes

TZRValue TGlassPanel::ComputeTopOverall() const {
    // The bottom overall plus whatever the sides lean outwards. Relative outages are positive to
    // the right, so the left one is subtracted and the right one added: 900 at the bottom with -5
    // on the left and 5 on the right gives 900 + 5 + 5 = 910. Leaning inwards makes the top
    // shorter by the same rule.
    TZRValue result(TUnitType::utLinear);
    result.Assign(FBottomOverall);
    if (const TEdge* left = LeftEdge()) {
        result.Subtract(left->TightOutage().RelativeAmount());
    }
    if (const TEdge* right = RightEdge()) {
        result.Add(right->TightOutage().RelativeAmount());
    }
    return result;
}

// Worked out again at each call and stored in the field, so the reference returned shows later
// results too, and a value written through it lasts only until the next call. Width and Height
// work in the same way.
TZRValue& TGlassPanel::TopOverall() {
    FTopOverall.Assign(ComputeTopOverall());
    return FTopOverall;
}

// The greatest width of the glass, not the length of the bottom edge. A notch's horizontal edge is
// added back along with the lean of its vertical edge, and then the sides count where they lean
// outwards. With a bottom of 800, a left notch of 100 without outage, -6 on the left and 4 on the
// right, the result is 800 + 100 + 6 + 4 = 910.
TZRValue TGlassPanel::ComputeWidth() const {
    TZRValue result(TUnitType::utLinear);
    if (const TEdge* bottom = BottomEdge()) {
        result.Assign(bottom->Length());
    }
    if (HasLeftNotch()) {
        if (const TEdge* horizontal = FEdges->ItemByType(TEdgeType::etNotchLeftHorz)) {
            result.Add(horizontal->Length());
        }
        if (const TEdge* vertical = FEdges->ItemByType(TEdgeType::etNotchLeftVert)) {
            result.Subtract(vertical->Outage().RelativeAmount());
        }
    }
    if (HasRightNotch()) {
        if (const TEdge* horizontal = FEdges->ItemByType(TEdgeType::etNotchRightHorz)) {
            result.Add(horizontal->Length());
        }
        if (const TEdge* vertical = FEdges->ItemByType(TEdgeType::etNotchRightVert)) {
            result.Add(vertical->Outage().RelativeAmount());
        }
    }
    if (const TEdge* left = LeftEdge()) {
        const double amount = left->Outage().RelativeAmount();
        // Negative means to the left, so only then does the left edge reach beyond the bottom
        // corner. A left edge that leans inwards leaves the bottom as the widest line and changes
        // nothing.
        if (amount < 0) {
            result.Add(-amount);
        }
    }
    if (const TEdge* right = RightEdge()) {
        const double amount = right->Outage().RelativeAmount();
        if (amount > 0) {
            result.Add(amount);
        }
    }
    return result;
}

TZRValue& TGlassPanel::Width() {
    FWidth.Assign(ComputeWidth());
    return FWidth;
}

// The greatest height, built up along the left side: left edge, left notch, top-left corner, then
// the bottom where it drops and the top where it rises. A left edge of 1800 with a raked corner
// 150 high, -3 at the bottom and 5 at the top gives 1800 + 150 + 3 + 5 = 1958. A right-hand notch
// or rake plays no part.
TZRValue TGlassPanel::ComputeHeight() const {
    TZRValue result(TUnitType::utLinear);
    if (const TEdge* left = LeftEdge()) {
        result.Assign(left->Length());
    }
    if (HasLeftNotch()) {
        if (const TEdge* vertical = FEdges->ItemByType(TEdgeType::etNotchLeftVert)) {
            result.Add(vertical->Length());
        }
        if (const TEdge* horizontal = FEdges->ItemByType(TEdgeType::etNotchLeftHorz)) {
            result.Subtract(horizontal->Outage().RelativeAmount());
        }
    }
    // A rake or radius ends the left edge below the top, so the height of the corner is put back.
    if (HasLeftRake() || HasLeftRadius()) {
        result.Add(TopLeftCorner()->Height());
    }
    if (const TEdge* bottom = BottomEdge()) {
        const double amount = bottom->Outage().RelativeAmount();
        if (amount < 0) {
            result.Add(-amount);
        }
    }
    if (const TEdge* top = TopEdge()) {
        const double amount = top->Outage().RelativeAmount();
        if (amount > 0) {
            result.Add(amount);
        }
    }
    return result;
}

TZRValue& TGlassPanel::Height() {
    FHeight.Assign(ComputeHeight());
    return FHeight;
}

namespace {

// The drawing scale of one side: 1 unless the side is at most the other one and under 30 % of
// it; then the factor that brings it to 30 %. A side or other side of 0 or less has no
// proportion, so it keeps scale 1.
double SideScale(double ASide, double AOther) {
    if (ASide <= 0 || AOther <= 0 || ASide > AOther) {
        return 1;
    }
    // Both sides are above 0 here, so neither division can fail. A side of 200 against 1000 is 20
    // %, which gives 30 / 20 = 1.5 and has the side drawn as if it were 300.
    const double percent = ASide / AOther * 100;
    return percent < 30 ? 30 / percent : 1;
}

} // namespace

double TGlassPanel::GetWidthScale() {
    return SideScale(Width().Value(), Height().Value());
}

double TGlassPanel::GetHeightScale() {
    return SideScale(Height().Value(), Width().Value());
}

// Width times height of the enclosing rectangle, so notches and rakes are charged as if the glass
// were there. The divisor turns the product of two lengths into the area unit of the measuring
// system in use.
TZRValue& TGlassPanel::Area() {
    double area = Width().Value() * Height().Value() / DefaultMeasuringSystem().AreaDivisor();
    // The glass catalogue says to how many decimals areas are rounded up. Without one (none is
    // loaded, or there is no session) the area is not rounded.
    std::optional<int> decimals;
    try {
        const auto settings = CurrentGlassCatalogueSettings();
        if (const auto blockSettings = settings ? settings->GetGlassBlockSettings() : nullptr) {
            decimals = blockSettings->GetRoundToDP();
        }
    } catch (const EkwException&) {
        decimals.reset();
    }
    if (decimals) {
        // Works upwards: with two decimals, 1.231 becomes 1.24.
        area = RoundUpToDecimals(*decimals, area);
    }
    FArea.Clear();
    FArea.SetValue(area);
    return FArea;
}

// Uses the area after rounding, so the weight follows the catalogue's rounding too. The weight
// held by the glass product is therefore taken per unit of area.
TZRValue& TGlassPanel::Weight() {
    const double weight = Area().Value() * FGlass->Weight().Value();
    FWeight.Clear();
    FWeight.SetValue(weight);
    return FWeight;
}

double TGlassPanel::Thickness() const {
    return FGlass->Thickness().GetValue();
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string TGlassPanel::AsString(bool AWithIndex) const {
    if (IsGap()) {
        return rsPanelGap;
    }
    std::string name;
    // Only the doors of a slider are named by their side. FIsInner can be read directly because a
    // door keeps its own flag. Other panels are named by their general type, so the text can
    // change when a neighbour does.
    if (IsDoor() && FParent != nullptr && FParent->IsSlider()) {
        name = FIsInner ? rsInnerSlidingDoor : rsOuterSlidingDoor;
    } else {
        name = PanelTypeText(GetGeneralPanelType());
    }
    if (AWithIndex) {
        name += " (" + std::to_string(Index()) + ")";
    }
    return name;
}

// Builds the text in lines parted by a carriage return alone, without a line feed. It is not const
// because the size line refreshes the stored width and height.
std::string TGlassPanel::PanelInfoFormattedString() {
    std::string text =
        std::to_string(Index()) + ". " + AsString(false) + " - " + FGlass->Description() + " " + rsTempered;
    text += "\r" + GetGlassStampPositionString();
    text += "\r" + std::string(rsGlassSizeWxH) + ": " + PanelSizeFormattedString();
    if (!FGlassTreatments.empty()) {
        text += "\rTreatments: " + ToCommaText(FGlassTreatments);
    }
    return text;
}

std::string TGlassPanel::PanelSizeFormattedString() {
    const std::string width = Width().AsString(false, true);
    const std::string height = Height().AsString(false, true);
    return width + " x " + height;
}

// The place used while no position has been chosen. Doors have it at the bottom on the hinge side,
// and a door that is not hinged left takes the right. A transom follows the door beneath it but at
// the top, and other panels look at the wall and the doors to their left.
TGlassStampPosition TGlassPanel::GetGlassStampPositionDefault() const {
    if (IsDoorHingedLeft()) {
        return TGlassStampPosition::gspBottomLeft;
    }
    if (IsDoor()) {
        return TGlassStampPosition::gspBottomRight;
    }
    if (IsTransom()) {
        const TTransom* transom = FindTransom();
        const TGlassPanel* door = nullptr;
        if (transom != nullptr) {
            // Over two doors the left one decides; the right one is asked only when there is no
            // left one. With no door at all the stamp goes to the top left.
            door = transom->LeftDoor() != nullptr ? transom->LeftDoor() : transom->RightDoor();
        }
        return door == nullptr || door->IsDoorHingedLeft() ? TGlassStampPosition::gspTopLeft
                                                           : TGlassStampPosition::gspTopRight;
    }
    const bool leftWall = FParent != nullptr && FParent->LeftWall();
    // Bottom left needs both a left wall and no door anywhere to the left, which is a panel
    // between that wall and the doors. In the other cases it is the bottom right.
    return HasDoorToLeft() || !leftWall ? TGlassStampPosition::gspBottomRight
                                        : TGlassStampPosition::gspBottomLeft;
}

// Names the position whether or not the panel has a stamp. For a custom position it gives the
// general text of that choice; the free text entered for it appears only through
// GetGlassStampPositionString.
std::string TGlassPanel::GlassStampPositionString() const {
    const TGlassStampPosition position = FGlassStampPosition == TGlassStampPosition::gspDefault
                                             ? GetGlassStampPositionDefault()
                                             : FGlassStampPosition;
    return GlassStampPositionText(position);
}

std::string TGlassPanel::GetGlassStampPositionString() const {
    if (!FGlassStamp) {
        return rsNoStamp;
    }
    std::string position;
    switch (FGlassStampPosition) {
    case TGlassStampPosition::gspCustom:
        position = FGlassStampPositionCustom;
        break;
    case TGlassStampPosition::gspDefault:
        position = GlassStampPositionText(GetGlassStampPositionDefault());
        break;
    default:
        position = GlassStampPositionText(FGlassStampPosition);
        break;
    }
    return *FGlassStamp + " Stamp in " + position;
}

// A custom position is only a free text, which gives no corner to draw the logo in.
bool TGlassPanel::ShowGlassLogo() const {
    return FGlassStamp.has_value() && FGlassStampPosition != TGlassStampPosition::gspCustom;
}

// Compares each edge with the one before it, which is enough because equality carries along the
// list. Finish and mitre must both agree. A panel with no edges or a single one counts as uniform.
bool TGlassPanel::AllEdgesSameFinish() const {
    const TEdge* before = nullptr;
    for (const TEdge* edge : *FEdges) {
        if (before != nullptr) {
            const TGlassEdgeFinishType* finish = edge->FinishType();
            const TGlassEdgeFinishType* finishBefore = before->FinishType();
            // Two edges without a finish are alike, while an edge with and one without are not.
            // Finishes are compared by Id, since the same finish may be held as separate objects.
            const bool sameFinish = finish == nullptr || finishBefore == nullptr
                                        ? finish == finishBefore
                                        : finish->Id() == finishBefore->Id();
            if (!sameFinish || edge->Mitre() != before->Mitre()) {
                return false;
            }
        }
        before = edge;
    }
    return true;
}

// Empty when the edges differ, when there are none, and when they agree on having no finish, so an
// empty text does not tell these cases apart.
std::string TGlassPanel::AllEdgesDescription() const {
    if (FEdges->Count() == 0 || !AllEdgesSameFinish()) {
        return "";
    }
    const TGlassEdgeFinishType* finish = FEdges->GetItem(0)->FinishType();
    return finish != nullptr ? finish->Description() : "";
}

// ---------------------------------------------------------------------------------------------
// Glass, parts, selection

void TGlassPanel::SetGlass(std::unique_ptr<TGlassProduct> AValue) {
    // Refused because Thickness, Weight, the info text and ToXml use FGlass without a null check.
    if (!AValue) {
        throw EkwDeveloperException("TGlassPanel.SetGlass: a panel always has a glass product");
    }
    FGlass = std::move(AValue);
}

// Collects this panel's cutouts from the shower's lists, those from parts first and the manually
// added ones after them. An empty type set means no restriction, not an empty result. The pointers
// still belong to the shower and hold only as long as its cutouts do.
TCutoutList TGlassPanel::GetCutouts(bool APartCutouts, bool AManualCutouts, TCutoutTypes AInSet) const {
    TCutoutList cutouts;
    if (FParent == nullptr) {
        return cutouts;
    }
    auto take = [&](const TCutoutListBase& AList) {
        for (TCutout* cutout : AList) {
            if (cutout->Panel() == this && (AInSet.empty() || AInSet.Contains(cutout->CutoutType()))) {
                cutouts.push_back(cutout);
            }
        }
    };
    if (APartCutouts) {
        take(FParent->PartCutoutReferences());
    }
    if (AManualCutouts) {
        take(FParent->ManuallyAddedCutouts());
    }
    return cutouts;
}

namespace {

// The single, double, triple and quadruple holes of a panel.
TCutoutList PanelHoles(const TGlassPanel& APanel) {
    return APanel.GetCutouts(true, true,
                             TCutoutTypes{TCutoutType::ctHoleSingle, TCutoutType::ctHoleDouble,
                                          TCutoutType::ctHoleTriple, TCutoutType::ctHoleQuadruple});
}

// The cast is not checked at run time, so this may be called only for the hole types that
// PanelHoles selects, whose properties it reads as those of a single hole.
const TZRValue& HoleDiameterOf(const TCutout& ACutout) {
    return static_cast<const TCPHoleSingle&>(*ACutout.Properties()).HoleDiameter();
}

} // namespace

// False for a panel without holes, so a true answer also says that there is at least one. Each
// hole is compared with the first one.
bool TGlassPanel::AllHolesSameDiameter() const {
    const TCutoutList holes = PanelHoles(*this);
    if (holes.empty()) {
        return false;
    }
    const TZRValue& first = HoleDiameterOf(*holes.front());
    return std::all_of(holes.begin(), holes.end(),
                       [&first](const TCutout* AHole) { return HoleDiameterOf(*AHole).Equal(first); });
}

// Counts drilled holes rather than cutouts: one double and one triple give 2 + 3 = 5. The result
// is 0 both when there are no holes and when their diameters differ.
int TGlassPanel::AllHolesSameDiameterCount() const {
    if (!AllHolesSameDiameter()) {
        return 0;
    }
    int count = 0;
    for (const TCutout* hole : PanelHoles(*this)) {
        switch (hole->CutoutType()) {
        case TCutoutType::ctHoleDouble:
            count += 2;
            break;
        case TCutoutType::ctHoleTriple:
            count += 3;
            break;
        case TCutoutType::ctHoleQuadruple:
            count += 4;
            break;
        default:
            count += 1;
            break;
        }
    }
    return count;
}

// Gives the diameter of the first hole without comparing the others, so it speaks for the whole
// panel only after AllHolesSameDiameter has answered true.
std::string TGlassPanel::AllHolesSameDiameterText() const {
    const TCutoutList holes = PanelHoles(*this);
    return holes.empty() ? std::string() : HoleDiameterOf(*holes.front()).AsString(true, true);
}

// The shower keeps ownership of the parts; the pointers are meant for use at once, not for keeping
// while parts may be removed. Empty entries in the shower's list are passed over.
std::vector<TPart*> TGlassPanel::GetParts() const {
    std::vector<TPart*> parts;
    if (FParent == nullptr) {
        return parts;
    }
    for (const auto& part : FParent->Parts()) {
        if (part && part->GetPanel() == this) {
            parts.push_back(part.get());
        }
    }
    return parts;
}

std::vector<TPart*> TGlassPanel::GetParts(TPartTypes APartTypes) const {
    std::vector<TPart*> parts = GetParts();
    std::erase_if(parts, [&](const TPart* APart) { return !APartTypes.Contains(APart->PartType()); });
    return parts;
}

std::vector<TPart*> TGlassPanel::GetParts(TPartType APartType) const {
    std::vector<TPart*> parts = GetParts();
    std::erase_if(parts, [&](const TPart* APart) { return APart->PartType() != APartType; });
    return parts;
}

// A null edge stands for the whole panel: parts of the given types are then counted on whichever
// edge they sit.
int TGlassPanel::PartTypeCount(TPartTypes APartTypes, const TEdge* AEdge) const {
    int count = 0;
    for (const TPart* part : GetParts(APartTypes)) {
        if (AEdge == nullptr || part->Edge() == AEdge) {
            ++count;
        }
    }
    return count;
}

// Takes over the part and applies its offsets, which needs FStockPanel to be set already. Null
// removes the stock panel and applies nothing.
void TGlassPanel::SetStockPanel(std::unique_ptr<TPart> AValue) {
    FStockPanel = std::move(AValue);
    if (FStockPanel) {
        ApplyStockPanelOffsets();
    }
}

bool TGlassPanel::Selected() const {
    return FParent != nullptr && FParent->SelectedPanel() == this;
}

void TGlassPanel::SetSelected(bool /*AValue*/) {
    if (FParent != nullptr) {
        FParent->SetSelectedPanel(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Lengths

void TGlassPanel::CalculateTightLengths(TShowerDirection ADirection) {
    // Works from the overall on the near side, the left one when going left to right, to the side
    // edges and to the overall on the far side. After the side edges come the corner edges and,
    // for a door, the transom above. The tight outages and corner sizes have to be up to date
    // beforehand, as they are only read here.
    TEdge* left = LeftEdge();
    TEdge* right = RightEdge();
    TEdge* top = TopEdge();
    TEdge* bottom = BottomEdge();
    TCorner* topLeft = TopLeftCorner();
    TCorner* bottomLeft = BottomLeftCorner();
    TCorner* bottomRight = BottomRightCorner();
    TCorner* topRight = TopRightCorner();
    // All or nothing: with an incomplete outline no length is touched.
    if (left == nullptr || right == nullptr || top == nullptr || bottom == nullptr || topLeft == nullptr ||
        bottomLeft == nullptr || bottomRight == nullptr || topRight == nullptr) {
        return;
    }
    const double topOutage = top->TightOutage().RelativeAmount();
    const double bottomOutage = bottom->TightOutage().RelativeAmount();

    // 1. The side edges from the overall on the near side.
    if (ADirection == TShowerDirection::sdLeftToRight) {
        // The overall covers the whole side including its corners, so what they take up comes off.
        // An overall of 2000 with a top corner of 150 and a square bottom corner of height 0
        // leaves an edge of 1850.
        const double leftOverall = FLeftOverall.Value();
        left->TightLength().SetValue(leftOverall - topLeft->OverallHeight().Value() -
                                     bottomLeft->OverallHeight().Value());
        // Outages are positive upwards, so a rising top lengthens the far side and a rising bottom
        // shortens it. With 2000 on the left, 10 at the top and -5 at the bottom, the right side
        // is 2000 + 10 + 5 = 2015.
        const double rightOverall = leftOverall + topOutage - bottomOutage;
        right->TightLength().SetValue(rightOverall - topRight->OverallHeight().Value() -
                                      bottomRight->OverallHeight().Value());
        FRightOverall.SetValue(rightOverall);
    } else {
        const double rightOverall = FRightOverall.Value();
        right->TightLength().SetValue(rightOverall - topRight->OverallHeight().Value() -
                                      bottomRight->OverallHeight().Value());
        // The same relation solved for the left side: 2015 on the right with the same outages
        // gives 2015 - 10 - 5 = 2000, so both directions agree.
        const double leftOverall = rightOverall - topOutage + bottomOutage;
        left->TightLength().SetValue(leftOverall - topLeft->OverallHeight().Value() -
                                     bottomLeft->OverallHeight().Value());
        FLeftOverall.SetValue(leftOverall);
    }

    // 2. The rake or radius edges of the top corners.
    const auto cornerEdge = [this](const TCorner* ACorner, TEdgeType ARake, TEdgeType ARadius) {
        if (ACorner->CornerType() == TCornerType::Rake) {
            return FEdges->ItemByType(ARake);
        }
        if (ACorner->CornerType() == TCornerType::Radius) {
            return FEdges->ItemByType(ARadius);
        }
        // The cast gives this return the same type as the two above; a bare nullptr would stop the
        // compiler from deducing one return type for the lambda.
        return static_cast<TEdge*>(nullptr);
    };
    for (TCorner* corner : {topLeft, topRight}) {
        const bool leftCorner = corner == topLeft;
        TEdge* edge = cornerEdge(corner, leftCorner ? TEdgeType::etRakeLeft : TEdgeType::etRakeRight,
                                 leftCorner ? TEdgeType::etRadiusLeft : TEdgeType::etRadiusRight);
        if (edge == nullptr) {
            continue;
        }
        const double height = corner->TightHeight().Value();
        const double width = corner->TightWidth().Value();
        if (corner->CornerType() == TCornerType::Rake) {
            // The rake is the slanting side of a right triangle: a corner 300 high and 400 wide
            // gives 500.
            edge->TightLength().SetValue(std::sqrt(height * height + width * width));
        } else {
            // A quarter of a circle with the corner height as its radius: 200 gives about 314.16.
            // The width is not used, so the formula holds for a corner as wide as it is high.
            edge->TightLength().SetValue(height * std::numbers::pi * 2 / 4);
        }
    }

    // 3. A door under a transom: its top edge, then the transom panel.
    if (HasTransom()) {
        // The top of the door follows from its bottom, the widths of the bottom corners and the
        // lean of the sides. A bottom of 700 with square corners, -4 on the left and 6 on the
        // right gives 710. The bottom's tight length must be set before this method runs.
        top->TightLength().Assign(bottom->TightLength());
        top->TightLength().Add(bottomLeft->OverallWidth());
        top->TightLength().Add(bottomRight->OverallWidth());
        top->TightLength().Subtract(left->TightOutage().RelativeAmount());
        top->TightLength().Add(right->TightOutage().RelativeAmount());
        const TTransom* transom = FindTransom();
        // Going left to right, a double transom is worked out at its right door and a single one
        // at its only door. Going right to left, the right door comes first and passes this test
        // too, but CalculateTransom then leaves the transom's bottom alone until the left door is
        // reached.
        const bool lastDoorLeftToRight = transom->RightDoor() == this || !transom->IsDouble();
        // Worked right to left, the left door of a double transom is the last one processed: the
        // transom panel takes its bottom from both doors only then, so it is worked out again.
        const bool lastDoorRightToLeft = ADirection == TShowerDirection::sdRightToLeft &&
                                         transom->IsDouble() && transom->LeftDoor() == this;
        if (lastDoorLeftToRight || lastDoorRightToLeft) {
            CalculateTransom(ADirection);
        }
    }
}

void TGlassPanel::CalculateTransom(TShowerDirection ADirection) {
    const TTransom* transom = FindTransom();
    // A transom whose panel is this one is refused as well, because the call further down would
    // otherwise work on the same panel again.
    if (transom == nullptr || transom->Panel() == nullptr || transom->Panel() == this) {
        return;
    }
    TGlassPanel* panel = transom->Panel();
    TGlassPanel* leftDoor = transom->LeftDoor();
    TGlassPanel* rightDoor = transom->RightDoor();

    // 1. The bottom from the doors, when this door is the last one processed in that direction.
    const bool setBottom = ADirection == TShowerDirection::sdRightToLeft
                               ? leftDoor == this
                               : rightDoor == this || !transom->IsDouble();
    if (setBottom && leftDoor != nullptr) {
        // The transom spans the tops of the doors: 700 and 710 make a bottom overall of 1410.
        // TopOverall is worked out from each door's bottom overall and side outages at this
        // moment, so both doors must be finished.
        panel->BottomOverall().Assign(leftDoor->TopOverall());
        if (rightDoor != nullptr) {
            panel->BottomOverall().Add(rightDoor->TopOverall());
        }
        if (TEdge* bottom = panel->BottomEdge()) {
            bottom->TightLength().Assign(panel->BottomOverall());
        }
    }

    // 2. The top edge takes over the outage of its tight measure.
    TEdge* top = panel->TopEdge();
    TTightMeasure* measure = FParent != nullptr && top != nullptr ? FParent->GetMeasure(top) : nullptr;
    // Must come before the transom panel is calculated, since its far overall depends on the
    // outage of the top edge. Without a measure the edge keeps the outage it has.
    if (measure != nullptr) {
        const TOutage& outage = measure->Outage();
        top->TightOutage().SetOutageType(outage.OutageType());
        top->TightOutage().Amount().Assign(outage.Amount());
    }

    // 3. and 4.
    panel->CalculateTightLengths(ADirection);
    if (measure != nullptr) {
        measure->Length().Assign(top->TightLength());
    }
}

void TGlassPanel::InitialiseLengths() {
    // Only the left door passes the call on, so the panel above two doors is set once and not
    // twice. The panel is compared with this one to keep the call from repeating itself without
    // end.
    if (IsTransomLeftDoor()) {
        TGlassPanel* panel = FindTransom()->Panel();
        if (panel != nullptr && panel != this) {
            panel->InitialiseLengths();
        }
    }
    TEdge* first = LeftEdge();
    TEdge* edge = first;
    // NextEdge leads round the outline, so the walk ends when it is back at the first edge. The
    // step count ends it too if the links do not close into a ring, and a null link stops it
    // early.
    for (int step = 0; edge != nullptr && step < EdgeCount(); ++step) {
        edge->Length().Assign(edge->TightLength());
        edge->Outage().Assign(edge->TightOutage());
        edge = edge->NextEdge();
        if (edge == first) {
            break;
        }
    }
    // The corners take part in ComputeHeight with their glass sizes, so those have to start from
    // the tight ones together with the edges.
    for (const auto& corner : FCorners) {
        corner->Height().Assign(corner->TightHeight());
        corner->Width().Assign(corner->TightWidth());
    }
}

// Each edge works out its own length, in outline order from the left edge, with the same two stops
// as in InitialiseLengths.
void TGlassPanel::CalculateLengths() {
    TEdge* first = LeftEdge();
    TEdge* edge = first;
    for (int step = 0; edge != nullptr && step < EdgeCount(); ++step) {
        edge->CalculateLength();
        edge = edge->NextEdge();
        if (edge == first) {
            break;
        }
    }
}

// Each edge needs a tight length above 0, and the first one that fails decides the answer.
bool TGlassPanel::ValidateEdges() const {
    for (const TEdge* edge : *FEdges) {
        if (edge->TightLength().Value() > 0) {
            continue;
        }
        // A rake may have length 0, as when its corner has no height and no width yet; it then
        // passes as long as neither size is negative.
        if (edge->IsRake()) {
            TCorner* corner = edge->EdgeType() == TEdgeType::etRakeLeft ? TopLeftCorner() : TopRightCorner();
            if (corner != nullptr && corner->TightHeight().Value() >= 0 &&
                corner->TightWidth().Value() >= 0) {
                continue;
            }
        }
        return false;
    }
    return true;
}

// Removes the first length adjustment that comes from the given part clearance and reports whether
// there was one. Further matches stay, so a caller that wants all of them gone has to repeat the
// call until it returns false.
bool TGlassPanel::RemoveRedistributedClearance(const TPartClearance* APartClearance) {
    TEdge* first = LeftEdge();
    TEdge* edge = first;
    for (int step = 0; edge != nullptr && step < EdgeCount(); ++step) {
        TEdgeAdjustmentList& adjustments = edge->Length().Adjustments();
        for (const auto& item : adjustments) {
            // The list mixes several kinds of adjustment; the cast yields null for those that are
            // not clearances, and they are skipped.
            const auto* clearance = dynamic_cast<const TEdgeClearance*>(item->Adjustment());
            if (clearance == nullptr || clearance->PartClearance() != APartClearance) {
                continue;
            }
            TEdgeAdjustment* found = item.get();
            // The shower has to let go of a redistributed adjustment first, because removing it
            // from the list below ends its life and would leave the shower with a dangling
            // pointer.
            if (found->IsRedistributed() && FParent != nullptr) {
                FParent->RemoveRedistributedAdjustment(found);
            }
            adjustments.Remove(found);
            // Leaves at once, since the removal has changed the list the loop is running over.
            return true;
        }
        edge = edge->NextEdge();
        if (edge == first) {
            break;
        }
    }
    return false;
}

void TGlassPanel::HandleLegacyFPMitreBug() {
    for (TEdge* edge : *FEdges) {
        edge->HandleLegacyFPMitreBug();
    }
}

// ---------------------------------------------------------------------------------------------
// Placement

namespace {

// Clears a flag when it goes out of scope.
struct TFlagScope {
    bool& Flag;
    // Sets the flag as well, so one declaration covers the whole time until the scope is left, by
    // whichever return or exception.
    explicit TFlagScope(bool& AFlag)
        : Flag(AFlag) {
        Flag = true;
    }
    // Not copyable, as the end of a copy would clear the flag while the first object still needs
    // it.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
    ~TFlagScope() { Flag = false; }
};

// Moves the point by an outage's amount in the direction opposite to its symbol. An elbow has no
// single direction, so an elbow outage on a notch edge moves nothing.
void MoveAgainstOutage(TkwDualModePoint& APoint, const TOutage& AOutage) {
    if (AOutage.IsElbow()) {
        return;
    }
    APoint.Translate(AOutage.Amount(), OppositeAngle(AOutage.Rotation(TElbowLocation::elNone)));
}

} // namespace

// Finds the point the panel hangs on and adds GetRelXY. The first panel hangs on the shower's
// origin, a later one on the right edge of its predecessor, and a transom on the left door beneath
// it. A position therefore depends on the panels before it and is worked out anew at each call.
TkwDualModePoint TGlassPanel::GetAbsXY() const {
    TkwDualModePoint result;
    result.Clear();
    if (FPlacing) {
        // The chain came back to this panel: it is damaged, so the walk ends at the origin.
        return result;
    }
    // The flag lives in the panel itself, so it catches a call that returns here through other
    // panels or edges. It also means that two threads must not place the same panel at the same
    // time.
    TFlagScope placing(FPlacing);
    if (IsTransom()) {
        const TTransom* transom = FindTransom();
        const TGlassPanel* door = transom != nullptr ? transom->LeftDoor() : nullptr;
        const TEdge* doorTop = door != nullptr && door != this ? door->TopEdge() : nullptr;
        if (const TEdge* corner = doorTop != nullptr ? doorTop->NextEdge() : nullptr) {
            result.Translate(corner->AbsXY());
        }
    } else if (IsFirst() || Prev() == nullptr) {
        if (FParent != nullptr) {
            result.Translate(FParent->AbsXY());
        }
    } else if (const TEdge* right = Prev()->RightEdge()) {
        result.Translate(right->AbsXY());
    }
    result.Translate(GetRelXY());
    return result;
}

TkwDualModePoint TGlassPanel::GetRelXY() const {
    TkwDualModePoint result;
    result.Clear();
    // Directions in degrees, counted anticlockwise from the right.
    constexpr double cRight = 0;
    constexpr double cUp = 90;
    constexpr double cLeft = 180;
    constexpr double cDown = 270;

    if (IsTransom()) {
        const TTransom* transom = FindTransom();
        // Goes from the glass of the door out to its tight lines, left and up, before the
        // transom's own gaps lead back to glass. With door gaps of 5 on the left and 3 on top, and
        // 5 and 3 on the transom, the offset is 0 across and 3 + 3 = 6 up.
        if (const TGlassPanel* door = transom != nullptr ? transom->LeftDoor() : nullptr) {
            result.Translate(GapOf(door->LeftEdge()), cLeft);
            result.Translate(GapOf(door->TopEdge()), cUp);
        }
        result.Translate(GapOf(LeftEdge()), cRight);
        result.Translate(GapOf(BottomEdge()), cUp);
        return result;
    }

    const TGlassPanel* prev = IsFirst() ? nullptr : Prev();
    if (prev != nullptr) {
        // 1. The previous panel's gaps.
        const TEdge* prevRight = prev->RightEdge();
        // Leaves the previous glass by its own gaps: right to the tight line between the panels
        // and down to the line beneath. The edge before the right one supplies the lower gap,
        // which need not be the bottom edge when the corner is notched.
        result.Translate(GapOf(prevRight), cRight);
        result.Translate(GapOf(prevRight != nullptr ? prevRight->PrevEdge() : nullptr), cDown);

        // 2. The step between the two bottoms.
        const bool thisPlain = !HasLeftNotch() && !HasNib();
        const bool prevPlain = !prev->HasNib() && !prev->HasRightNotch();
        // The bottoms differ only when one of the two panels is raised and the other is plain. A
        // nib uses the stored step, so 100 after a panel with a nib means 100 down; a notch uses
        // the length of its vertical edge. When both sides that meet are raised, none of the
        // branches applies and the level stays.
        if (prev->HasNib() && thisPlain) {
            result.Translate(FStepToPrev, cDown);
        } else if (prev->HasRightNotch() && thisPlain) {
            if (const TEdge* vertical = prev->Edges().ItemByType(TEdgeType::etNotchRightVert)) {
                result.Translate(vertical->Length(), cDown);
            }
            if (const TEdge* horizontal = prev->Edges().ItemByType(TEdgeType::etNotchRightHorz)) {
                MoveAgainstOutage(result, horizontal->Outage());
            }
        } else if (HasNib() && prevPlain) {
            result.Translate(FStepToPrev, cUp);
        } else if (HasLeftNotch() && prevPlain) {
            if (const TEdge* vertical = FEdges->ItemByType(TEdgeType::etNotchLeftVert)) {
                result.Translate(vertical->Length(), cUp);
            }
            if (const TEdge* horizontal = FEdges->ItemByType(TEdgeType::etNotchLeftHorz)) {
                MoveAgainstOutage(result, horizontal->Outage());
            }
        }
    }

    // 3. This panel's own gaps.
    const TEdge* left = LeftEdge();
    // Mirrors the first step for this panel. With gaps of 5 at both sides and 6 below both panels,
    // the offset is 5 + 5 = 10 across and -6 + 6 = 0 up. The edge after the left one stands for
    // whatever edge lies below it.
    result.Translate(GapOf(left), cRight);
    result.Translate(GapOf(left != nullptr ? left->NextEdge() : nullptr), cUp);
    return result;
}

// Lists the panels from the first of the row up to this one; the walk goes backwards, so the
// result is turned round at the end. This panel is always included, which makes the row at least
// one long.
std::vector<const TGlassPanel*> TGlassPanel::RowUpToHere() const {
    std::vector<const TGlassPanel*> row{this};
    const auto limit = static_cast<size_t>(WalkLimit());
    const TGlassPanel* panel = this;
    while (!panel->IsFirst() && row.size() <= limit) {
        const TGlassPanel* prev = panel->Prev();
        // Stops at a panel already in the row, so a damaged circular chain gives a shortened row
        // instead of a repeated one.
        if (prev == nullptr || std::find(row.begin(), row.end(), prev) != row.end()) {
            break;
        }
        row.push_back(prev);
        panel = prev;
    }
    std::reverse(row.begin(), row.end());
    return row;
}

TPointDouble TGlassPanel::AbsXZ() const {
    // In plan a transom stands exactly above its left door and shares its position. A door that is
    // itself marked as a transom is refused, which keeps the call from going round in circles.
    if (IsTransom()) {
        const TTransom* transom = FindTransom();
        const TGlassPanel* door = transom != nullptr ? transom->LeftDoor() : nullptr;
        return door != nullptr && !door->IsTransom() ? door->AbsXZ() : TPointDouble{};
    }
    const std::vector<const TGlassPanel*> row = RowUpToHere();
    TPointDouble point{};
    double rotation = 0;
    // Starts at 1 because the first panel is the origin of the plan and has rotation 0.
    for (size_t i = 1; i < row.size(); ++i) {
        TPointDouble relative = row[i]->GetRelXZ();
        // Each step is given in the direction of the previous panel, so it is turned by the
        // rotation gathered so far, and only afterwards does this panel's own turn join in.
        // Swapping the two lines would swing the panel's own starting point round with it.
        point.TranslateXZ(relative, rotation);
        rotation = NormaliseAngle(rotation + row[i]->RelRotation());
    }
    return point;
}

// The turn away from the line of the previous panel: a junction of 180 gives 0, a corner of 90
// gives 90, and one of 225 gives -45. Without a left junction there is no turn.
double TGlassPanel::RelRotation() const {
    const TJunction* junction = LeftJunction();
    return junction == nullptr ? 0 : 180 - junction->Angle();
}

double TGlassPanel::AbsRotation() const {
    if (IsTransom()) {
        const TTransom* transom = FindTransom();
        const TGlassPanel* door = transom != nullptr ? transom->LeftDoor() : nullptr;
        return door != nullptr && !door->IsTransom() ? door->AbsRotation() : 0;
    }
    // Adds up the same turns as AbsXZ and over the same row, so position and direction fit
    // together. Two corners of 135 give 45 + 45 = 90.
    const std::vector<const TGlassPanel*> row = RowUpToHere();
    double rotation = 0;
    for (size_t i = 1; i < row.size(); ++i) {
        rotation = NormaliseAngle(rotation + row[i]->RelRotation());
    }
    return rotation;
}

// The start of this panel in plan, as seen from the previous one: direction 0 runs along that
// panel. The result depends on the junction's angle and on which panel overlaps at the corner. A
// panel without a predecessor starts at zero.
TPointDouble TGlassPanel::GetRelXZ() const {
    TPointDouble result{};
    const TJunction* junction = LeftJunction();
    // Not const, because TopOverall and Width refresh fields of the previous panel when they are
    // asked.
    TGlassPanel* prev = junction != nullptr ? junction->LeftPanel() : nullptr;
    if (prev == nullptr) {
        return result;
    }
    const double t = RelRotation();
    const double gap = GapValue(LeftEdge());
    const double thickness = Thickness();
    const bool slider = FParent != nullptr && FParent->IsSlider();
    const double offset = FCentrelineOffset.FValue;
    const double prevOffset = prev->CentrelineOffset().FValue;

    if (junction->IsStraight()) {
        // In a straight row the panel starts where the previous one ends, less what a front mitre
        // on the left edge takes back. With 800 before it and a mitre amount of 3 it starts at
        // 797. The gaps do not come in here.
        result.TranslateXZ(prev->TopOverall().Value(), 0);
        result.TranslateXZ(LeftFrontMitreAmount(), OppositeAngle(t));
        if (slider && OnADoorPlane()) {
            // Set only when the two neighbours lie on different sides: an inner panel after an
            // outer one moves one way, the reverse case the other way. Two panels on the same side
            // stay in line.
            std::optional<double> side;
            if (IsInner() && prev->OnADoorPlane() && prev->IsOuter()) {
                side = t + 90;
            } else if (IsOuter() && prev->OnADoorPlane() && prev->IsInner()) {
                side = t - 90;
            }
            if (side) {
                // Each panel adds half its thickness and its centreline offset, but only if that
                // offset is above 0. Two panels 10 thick with offsets of 15 lie 5 + 15 + 5 + 15 =
                // 40 apart.
                if (prevOffset > 0) {
                    result.TranslateXZ(prev->Thickness() / 2 + prevOffset, *side);
                }
                if (offset > 0) {
                    result.TranslateXZ(thickness / 2 + offset, *side);
                }
            }
        }
        return result;
    }

    // Below 180 the turn t is positive and above 180 it is negative, so the same corner type needs
    // a different construction on each side.
    const bool below = junction->Angle() < 180;
    switch (junction->Intersection()) {
    case TJunctionIntersection::NoOverlapSquare:
        if (below) {
            result.TranslateXZ(prev->Width().Value(), 0);
            // At a corner of 90, t is 90 and this direction is 0, so the panel's own thickness
            // extends the previous one: a width of 800 and a thickness of 10 start it at 810.
            result.TranslateXZ(thickness, NormaliseAngle(t - 90));
        } else {
            result.TranslateXZ(prev->TopOverall().Value(), 0);
        }
        break;
    case TJunctionIntersection::NoOverlapMiter:
        result.TranslateXZ(prev->TopOverall().Value(), 0);
        if (below) {
            // The gap of a mitred corner lies along half the turn, so 45 degrees at a corner of
            // 90.
            result.TranslateXZ(gap, t / 2);
        } else {
            result.TranslateXZ(gap, t / 2 + 180);
            result.TranslateXZ(LeftFrontMitreAmount(), OppositeAngle(t));
        }
        break;
    case TJunctionIntersection::LeftPanelOverlaps:
        if (below) {
            // The panel starts behind the one that overlaps it. At a corner of 90 with a width of
            // 900, a gap of 5 and 10 thick glass before it, it starts 905 along and 10 + 5 = 15
            // across.
            result.TranslateXZ(prev->Width().Value() + gap, 0);
            result.TranslateXZ(prev->Thickness() + gap, t);
            if (slider && IsInner() && OnADoorPlane()) {
                if (offset > 0) {
                    result.TranslateXZ(thickness / 2 + offset, t + 90);
                }
                const TGlassPanel* next = Next();
                if (next != nullptr && next->OnADoorPlane() && next->IsOuter()) {
                    result.TranslateXZ(next->Thickness() / 2 + next->CentrelineOffset().FValue, t + 90);
                }
            }
        } else {
            result.TranslateXZ(prev->Width().Value(), 0);
            result.TranslateXZ(thickness, OppositeAngle(prev->RelRotation()));
            result.TranslateXZ(gap, t);
        }
        break;
    case TJunctionIntersection::RightPanelOverlaps:
        if (below) {
            // Here this panel covers the end of the previous one, so its own thickness counts, and
            // the gap is that of the previous panel's right edge: 800 + 10 + 5 = 815.
            result.TranslateXZ(prev->TopOverall().Value() + thickness + GapValue(prev->RightEdge()), 0);
            if (slider && prev->OnADoorPlane()) {
                result.TranslateXZ(prev->IsOuter() ? gap : prevOffset, OppositeAngle(t));
            }
        } else {
            result.TranslateXZ(prev->Width().Value(), 0);
            result.TranslateXZ(gap, prev->RelRotation());
            result.TranslateXZ(thickness, OppositeAngle(t));
        }
        break;
    // An intersection of any other kind leaves the panel at the start of the previous one.
    default:
        break;
    }
    return result;
}

// Compares the two ends of the panel's line in plan; its thickness is not considered. Both ends
// are needed because a turned panel may run back to the left. ComputeWidth is used since the
// method is const and cannot refresh the stored width.
double TGlassPanel::ExtremeLeft() const {
    const TPointDouble start = AbsXZ();
    TPointDouble end = start;
    end.TranslateXZ(ComputeWidth().Value(), AbsRotation());
    return std::min(start.X, end.X);
}

double TGlassPanel::ExtremeRight() const {
    const TPointDouble start = AbsXZ();
    TPointDouble end = start;
    end.TranslateXZ(ComputeWidth().Value(), AbsRotation());
    return std::max(start.X, end.X);
}

// The front is the side with the larger Z, so this takes the maximum and ExtremeBack the minimum.
double TGlassPanel::ExtremeFront() const {
    const TPointDouble start = AbsXZ();
    TPointDouble end = start;
    end.TranslateXZ(ComputeWidth().Value(), AbsRotation());
    return std::max(start.Z, end.Z);
}

double TGlassPanel::ExtremeBack() const {
    const TPointDouble start = AbsXZ();
    TPointDouble end = start;
    end.TranslateXZ(ComputeWidth().Value(), AbsRotation());
    return std::min(start.Z, end.Z);
}

// The amount by which a mitre cuts into the glass, from the thickness and the size of the angle;
// its sign is dropped. It is 0 unless the edge is mitred at the back, so at least one of the back
// and front amounts of an edge is usually of no effect on the placement.
double TGlassPanel::LeftBackMitreAmount() const {
    const TEdge* edge = LeftEdge();
    return edge != nullptr && edge->IsBackMitred() ? TanOffset(Thickness(), std::fabs(edge->Mitre())) : 0;
}

double TGlassPanel::LeftFrontMitreAmount() const {
    const TEdge* edge = LeftEdge();
    return edge != nullptr && edge->IsFrontMitred() ? TanOffset(Thickness(), std::fabs(edge->Mitre())) : 0;
}

double TGlassPanel::RightBackMitreAmount() const {
    const TEdge* edge = RightEdge();
    return edge != nullptr && edge->IsBackMitred() ? TanOffset(Thickness(), std::fabs(edge->Mitre())) : 0;
}

double TGlassPanel::RightFrontMitreAmount() const {
    const TEdge* edge = RightEdge();
    return edge != nullptr && edge->IsFrontMitred() ? TanOffset(Thickness(), std::fabs(edge->Mitre())) : 0;
}

// ---------------------------------------------------------------------------------------------
// XML

void TGlassPanel::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    // Types are stored as ordinals, so changing the order of the enumeration would change the
    // meaning of saved designs. A plain notch type is written as its return or side panel; the
    // notch itself travels with the corners.
    ANode.SetAttribute("PanelType", Ord(FPanelType));
    // Left out when there is no stamp, so that FromXml, which takes the attribute as optional,
    // gets back no stamp rather than an empty one.
    if (FGlassStamp) {
        ANode.SetAttribute("GlassStamp", *FGlassStamp);
    }
    ANode.SetAttribute("GlassStampPosition", Ord(FGlassStampPosition));
    ANode.SetAttribute("GlassStampPositionCustom", FGlassStampPositionCustom);
    ANode.SetAttribute("IsInner", FIsInner);
    FCentrelineOffset.ToXml(ANode, "CentrelineOffset");
    // A transom works with the junctions of its doors and has none of its own to write.
    if (!IsTransom()) {
        if (FLeftJunction != nullptr) {
            ANode.SetAttribute("LeftJunctionIndex", FLeftJunction->Index());
        }
        if (FRightJunction != nullptr) {
            ANode.SetAttribute("RightJunctionIndex", FRightJunction->Index());
        }
    }
    ANode.SetAttribute("GlassTreatments", ToCommaText(FGlassTreatments));

    FLeftOverall.ToXmlChild(ANode, "LeftOverall");
    FRightOverall.ToXmlChild(ANode, "RightOverall");
    FBottomOverall.ToXmlChild(ANode, "BottomOverall");
    FTopOverall.ToXmlChild(ANode, "TopOverall");
    FStepToPrev.ToXmlChild(ANode, "StepToPrev");
    FEdges->ToXml(ANode.AddChild("Edges"));
    FCorners.ToXml(ANode.AddChild("Corners"));
    FGlass->ToXml(ANode.AddChild("GlassProduct"));
    if (FStockPanel) {
        FStockPanel->ToXml(ANode.AddChild("StockPanel"));
    }
}

// Reads the panel in an order that matters: the type first, then edges and corners, and the check
// of the outline last. A node that is nil leaves the panel as it is, and the outline is then not
// checked.
void TGlassPanel::FromXml(TXmlNode ANode) {
    TIndexedDBObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // Comes before the corners are read, because it sets corner types itself; the corners in the
    // XML then bring back the notch of a panel stored under a plain type.
    SetPanelType(ReadXmlOrdinal<TPanelType>(ANode, "PanelType"));

    if (ANode.HasAttribute("GlassLogoPosition")) {
        // The older form: a logo position, with the account's default stamp.
        std::optional<std::string> stamp;
        if (FShowerDefaults) {
            if (const auto glass = FShowerDefaults->GetGlass()) {
                if (const auto stampDefaults = glass->GetStampDefaults()) {
                    stamp = stampDefaults->GetDefaultGlassStamp();
                }
            }
        }
        FGlassStamp = stamp;
        FGlassStampPosition = TGlassStampPosition::gspDefault;
        FGlassStampPositionCustom.clear();
        const int legacy = ANode.AttributeAsInteger("GlassLogoPosition");
        // Translates the older numbers: 0 means no stamp, 1 to 5 are the positions with the
        // ordinals 0 to 4, so 3 becomes ordinal 2, and 6 is a custom text. Any other number keeps
        // the default stamp at the default position.
        if (legacy == 0) {
            FGlassStamp.reset();
        } else if (legacy >= 1 && legacy <= 5) {
            FGlassStampPosition = static_cast<TGlassStampPosition>(legacy - 1);
        } else if (legacy == 6) {
            FGlassStampPosition = TGlassStampPosition::gspCustom;
            FGlassStampPositionCustom = ANode.FindAttribute("GlassLogoPositionCustomText").value_or("");
        }
    } else {
        FGlassStamp = ANode.FindAttribute("GlassStamp");
        FGlassStampPosition = ReadXmlOrdinal<TGlassStampPosition>(ANode, "GlassStampPosition");
        FGlassStampPositionCustom = ANode.AttributeText("GlassStampPositionCustom");
    }

    // Only the indexes are remembered here; the panel is not yet tied to the junctions themselves.
    // They are cleared first so that a missing attribute does not leave an index from an earlier
    // reading.
    FLeftJunctionIndexRead.reset();
    FRightJunctionIndexRead.reset();
    if (ANode.HasAttribute("LeftJunctionIndex")) {
        FLeftJunctionIndexRead = ANode.AttributeAsInteger("LeftJunctionIndex");
    }
    if (ANode.HasAttribute("RightJunctionIndex")) {
        FRightJunctionIndexRead = ANode.AttributeAsInteger("RightJunctionIndex");
    }

    FGlassTreatments = FromCommaText(ANode.AttributeText("GlassTreatments"));

    // The two values stand or fall together: without IsInner the centreline offset is set to 0
    // too, even if it is present in the node.
    if (ANode.HasAttribute("IsInner")) {
        FIsInner = ANode.AttributeAsBoolean("IsInner");
        FCentrelineOffset = TLength(ReadXmlFixedFloat(ANode, "CentrelineOffset"));
    } else {
        FIsInner = false;
        FCentrelineOffset = TLength(0);
    }

    FLeftOverall.FromXml(ANode.ChildNamed("LeftOverall"));
    FRightOverall.FromXml(ANode.ChildNamed("RightOverall"));
    FBottomOverall.FromXml(ANode.ChildNamed("BottomOverall"));
    FTopOverall.FromXml(ANode.ChildNamed("TopOverall"));
    FStepToPrev.FromXml(ANode.ChildNamed("StepToPrev"));
    FEdges->FromXml(ANode.ChildNamed("Edges"));
    // Directly after the edges have been read, before anything can ask for an edge through a
    // pointer cached earlier.
    ForgetEdges();
    FCorners.FromXml(ANode.ChildNamed("Corners"));
    FGlass->FromXml(ANode.ChildNamed("GlassProduct"));

    FStockPanel.reset();
    if (const TXmlNode stockPanel = ANode.ChildNamed("StockPanel")) {
        // Stored directly and not through SetStockPanel, so reading does not apply the stock
        // panel's offsets to the panel again. The part is created without a parent.
        auto part = std::make_unique<TPart>(nullptr);
        part->FromXml(stockPanel);
        FStockPanel = std::move(part);
    }

    // An exception from here leaves the reading of the list before the panel has been added to it,
    // so a damaged outline does not get into the design.
    CheckOutline();
}

// ---------------------------------------------------------------------------------------------
// TShowerGlassPanelList

TShowerGlassPanelList::TShowerGlassPanelList(TShower* AParent,
                                             std::shared_ptr<IShowerDefaults> AShowerDefaults)
    : TIndexedDBObjectList<TGlassPanel>(true, true)
    , FParent(AParent)
    , FShowerDefaults(std::move(AShowerDefaults)) {}

// Transoms are counted here; GetBasePanelCount leaves them out as well as the gaps.
int TShowerGlassPanelList::GetPanelCountNoGap() const {
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& APanel) { return !APanel->IsGap(); }));
}

int TShowerGlassPanelList::GetBasePanelCount() const {
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& APanel) {
        return !APanel->IsGap() && !APanel->IsTransom();
    }));
}

// Both positions count from 0 and are checked before anything is moved, so a wrong one leaves the
// list untouched.
void TShowerGlassPanelList::Move(int AFrom, int ATo) {
    if (AFrom < 0 || AFrom >= Count()) {
        RaiseListPosition(AFrom, Count());
    }
    if (ATo < 0 || ATo >= Count()) {
        RaiseListPosition(ATo, Count());
    }
    if (AFrom == ATo) {
        return;
    }
    // The panel is taken out before it is put back, so ATo is its final position: in A B C D,
    // moving 0 to 2 gives B C A D. After the move the old slot is empty and erasing it does not
    // destroy the panel.
    auto panel = std::move(FItems[static_cast<size_t>(AFrom)]);
    FItems.erase(FItems.begin() + AFrom);
    FItems.insert(FItems.begin() + ATo, std::move(panel));
}

// Gives a panel without main edges, ready for FromXml to fill.
std::unique_ptr<TGlassPanel> TShowerGlassPanelList::CreateItem(TXmlNode /*AChild*/) {
    return TGlassPanel::ForReading(FParent, FShowerDefaults);
}

void TShowerGlassPanelList::ToXml(TXmlNode ANode) const {
    for (const auto& panel : FItems) {
        panel->ToXml(ANode.AddChild("GlassPanel"));
    }
}

// Replaces the present panels; a nil node therefore leaves an empty list. If a panel is refused,
// the exception goes to the caller and the panels read up to then stay in the list.
void TShowerGlassPanelList::FromXml(TXmlNode ANode) {
    Clear();
    if (ANode.IsNil()) {
        return;
    }
    // Turns the automatic numbering on again when the method is left, including by an exception
    // from one of the checks below.
    struct TAutoIndexOn {
        TShowerGlassPanelList* List;
        ~TAutoIndexOn() { List->SetAutoIndex(true); }
    } autoIndexOn{this};
    // Off while reading, so that the numbers from the XML stand while they are checked and used as
    // positions.
    SetAutoIndex(false);
    for (const TXmlNode& child : ANode.Children()) {
        auto panel = CreateItem(child);
        panel->FromXml(child);
        const int index = panel->Index();
        if (index <= 0) {
            throw EConvertError("A glass panel of the design has the Index " + std::to_string(index) +
                                "; panels are numbered from 1.");
        }
        // Junctions and texts refer to panels by number, so two panels with the same one could not
        // be told apart.
        if (ItemByIndex(index) != nullptr) {
            throw EConvertError("The design holds two glass panels with the Index " + std::to_string(index) +
                                ".");
        }
        if (index > Count()) {
            Add(std::move(panel));
        } else {
            Insert(index - 1, std::move(panel));
        }
    }
}

} // namespace vardell
