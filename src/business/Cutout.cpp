/*
 * Places cutouts on the edges of glass panels, compares their shapes, charges them to a quote and
 * reads and writes them as XML. A position is either entered as an offset from one end of an edge
 * or derived from the edge's centre or another cutout; GetRelXY turns it into a distance along the
 * edge, GetAbsXY into a point in the design, and GetOffsetAmount back into an offset. Alignments
 * are kept as pointers at both ends, FAlignToCutout and FAlignedToMe, which must change together.
 * The walks along an alignment chain are bounded by the number of cutouts in the design, so a loop
 * ends. The lists hold references or own their cutouts, hand out indexes and number equal shapes
 * with the same label.
 */
#include "business/Cutout.h"

#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/XmlValues.h"
#include "models/GlassCatalogueSettingsIntf.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ReportSettingsIntf.h"

#include <algorithm>
#include <utility>

namespace vardell {

namespace {

// How far an alignment is followed when the cutout belongs to no design (inside a design it is
// the number of the design's cutouts).
constexpr int cDetachedAlignmentSteps = 32;

// The glass hole-and-cutout charge kinds.
enum class TCharge : int {
    // The numbers serve as keys: AddToQuote passes them to GlassHoleCutoutText, to both JobPrice
    // lookups and to SetData2Id, so they cannot be renumbered here alone.
    Rectangle = 1,
    StandardHole = 2,
    LargeHole = 3,
    UNotch = 4,
    RoundNotch = 5,
    Countersunk = 6
};

// The part's main cutout and its properties object.
TCutout* MainCutoutOf(const TPart* APart) {
    return APart != nullptr ? APart->Cutout() : nullptr;
}

const TPartProperties* PropertiesOf(const TPart* APart) {
    return APart != nullptr ? APart->Properties() : nullptr;
}

// The bound for the alignment walks. The extra 1 makes room for a cutout that is in neither list
// yet, such as one still being built: with 3 part cutouts and 2 added by hand the bound is 6, and
// a chain longer than that must have met a cutout twice.
int DesignCutoutCount(const TCutout& ACutout) {
    TShower* shower = ACutout.ParentShower();
    if (shower == nullptr) {
        return cDetachedAlignmentSteps;
    }
    return shower->PartCutoutReferences().Count() + shower->ManuallyAddedCutouts().Count() + 1;
}

// Left and bottom count as the start of an edge, provided the side has gone through EffectiveSide
// first, which swaps the sides for edges that run the other way.
bool FromEdgeStart(TOffsetPosition AEffectiveSide) {
    return AEffectiveSide == TOffsetPosition::opFromLeft || AEffectiveSide == TOffsetPosition::opFromBottom;
}

// The parameters of a shape compared by SameAsCutout, in the current system (hole offsets
// corrected); a class it does not know raises EkwDeveloperException.
std::vector<double> ShapeParameters(TCutoutProperties& AProperties) {
    auto v = [](const TZRValue& AValue) { return AValue.Value(); };
    // A dynamic_cast also accepts derived classes and the first match wins, so a shape must be
    // tested before any class it derives from; otherwise its extra sizes would drop out of the
    // comparison and different shapes would count as equal.
    if (auto* p = dynamic_cast<TCPHoleTriple*>(&AProperties)) {
        return {v(p->HoleDiameter()),     v(p->HoleOffsetInwards()),  v(p->Hole2OffsetInwards()),
                v(p->Hole2OffsetAlong()), v(p->Hole3OffsetInwards()), v(p->Hole3OffsetAlong())};
    }
    if (auto* p = dynamic_cast<TCPDoubleHoleCounterSunk*>(&AProperties)) {
        return {v(p->HoleDiameter()),
                v(p->HoleOffsetInwards()),
                v(p->Hole2OffsetInwards()),
                v(p->Hole2OffsetAlong()),
                v(p->HeadDiameter()),
                p->CountersinkAngle(),
                p->CountersinkOnFront() ? 1.0 : 0.0};
    }
    if (auto* p = dynamic_cast<TCPHoleDouble*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->Hole2OffsetInwards()),
                v(p->Hole2OffsetAlong())};
    }
    if (auto* p = dynamic_cast<TCPHoleCounterSunk*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->HeadDiameter()), p->CountersinkAngle(),
                p->CountersinkOnFront() ? 1.0 : 0.0};
    }
    if (auto* p = dynamic_cast<TCPHoleSingle*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards())};
    }
    if (auto* p = dynamic_cast<TCPUNotch*>(&AProperties)) {
        return {v(p->HoleOffsetInwards()), v(p->HoleDiameter()), v(p->NotchAlong())};
    }
    if (auto* p = dynamic_cast<TCPMouseEarsAlt*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->HoleOffsetAlong()),
                v(p->NotchInwards()), v(p->NotchAlong()),        v(p->Hole2OffsetInwards())};
    }
    if (auto* p = dynamic_cast<TCPMouseEars*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->HoleOffsetAlong()),
                v(p->NotchInwards()), v(p->NotchAlong())};
    }
    if (auto* p = dynamic_cast<TCPRectangle*>(&AProperties)) {
        return {v(p->NotchInwards()), v(p->NotchAlong())};
    }
    if (auto* p = dynamic_cast<TCPRoundedRectangle*>(&AProperties)) {
        return {v(p->CornerRadius()), v(p->NotchInwards()), v(p->NotchAlong())};
    }
    if (auto* p = dynamic_cast<TCPNotchRectRoundedSingleKeyHole*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->HoleOffsetAlong()),
                v(p->CornerRadius()), v(p->NotchInwards()),      v(p->NotchAlong()),
                v(p->NotchKeyWidth())};
    }
    if (auto* p = dynamic_cast<TCPNotchRectRoundedSingleHole*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->HoleOffsetAlong()),
                v(p->CornerRadius()), v(p->NotchInwards()),      v(p->NotchAlong())};
    }
    if (auto* p = dynamic_cast<TCPNotchRectRoundedDoubleHole*>(&AProperties)) {
        return {v(p->CornerRadius()),     v(p->HoleDiameter()),       v(p->Hole1OffsetInwards()),
                v(p->Hole1OffsetAlong()), v(p->Hole2OffsetInwards()), v(p->Hole2OffsetAlong()),
                v(p->NotchInwards()),     v(p->NotchAlong())};
    }
    if (auto* p = dynamic_cast<TCPNotchRound*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards())};
    }
    if (auto* p = dynamic_cast<TCPDoubleKeyHole*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->NotchWidth()), v(p->KeyHoleOffset())};
    }
    if (auto* p = dynamic_cast<TCPKeyHole*>(&AProperties)) {
        return {v(p->HoleDiameter()), v(p->HoleOffsetInwards()), v(p->NotchWidth())};
    }
    throw EkwDeveloperException("Cannot compare Cutout Type: " + AProperties.ClassName());
}

// The inset's sizes in a fixed order, for SameAsCutout. No inset gives an empty list, so two
// cutouts without one compare equal and a cutout with an inset differs from one without.
std::vector<double> InsetParameters(TCutoutInsetBase* AInset) {
    auto v = [](const TZRValue& AValue) { return AValue.Value(); };
    if (AInset == nullptr) {
        return {};
    }
    if (auto* i = dynamic_cast<TCutoutInsetRound*>(AInset)) {
        return {v(i->Radius()), v(i->InsetInwards()), v(i->InsetAlong())};
    }
    if (auto* i = dynamic_cast<TCutoutInsetRadius*>(AInset)) {
        return {v(i->Radius())};
    }
    if (auto* i = dynamic_cast<TCutoutInsetRecess*>(AInset)) {
        return {v(i->InsetInwards()), v(i->InsetAlong())};
    }
    throw EkwDeveloperException("Cannot compare Inset Type: " + AInset->ClassName());
}

// The diameter that decides between a standard and a large hole; nullptr for a kind without
// one.
const TZRValue* ChargedHoleDiameter(TCutoutProperties* AProperties) {
    // The result points into the properties object, so it is valid just as long as that object. A
    // kind answered with nullptr ends up as a standard hole in AddToQuote.
    if (auto* p = dynamic_cast<TCPHoleSingle*>(AProperties)) {
        return &p->HoleDiameter();
    }
    if (auto* p = dynamic_cast<TCPNotchRectRoundedSingleHole*>(AProperties)) {
        return &p->HoleDiameter();
    }
    if (auto* p = dynamic_cast<TCPNotchRectRoundedDoubleHole*>(AProperties)) {
        return &p->HoleDiameter();
    }
    return nullptr;
}

// The large-hole threshold of the first glass catalogue; 0 (no large holes) without one.
double LargeHoleDiameter() {
    try {
        const auto settings = CurrentGlassCatalogueSettings();
        const auto priceSettings = settings ? settings->GetGlassPriceSettings() : nullptr;
        return priceSettings ? priceSettings->GetLargeHoleDiameter().Value() : 0.0;
    } catch (const EkwException&) {
        // Settings that cannot be read must not stop a quote: the threshold becomes 0 and
        // AddToQuote then charges holes at the standard rate.
        return 0.0;
    }
}

} // namespace

// Counts like spreadsheet columns: 1 is A, 26 is Z, 27 is AA. There is no digit for zero, hence
// the n - 1 in both the letter and the next step. For 28, 27 % 26 gives B, then n becomes 27 / 26
// = 1, which gives A in front: AB. Zero and negative numbers give an empty text.
std::string CutoutLabelText(int ALabelNumber) {
    std::string result;
    for (int n = ALabelNumber; n > 0; n = (n - 1) / 26) {
        // The last letter is worked out first, so the following ones go in front of it.
        result.insert(result.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// TCutout

TCutout::TCutout(TkwBusinessObjectBase* AParent)
    : FParent(AParent) {}

TCutout::~TCutout() {
    // Freed without a release first (ReleaseAlignedCutouts), the cutouts aligned here only lose
    // the link: their own position can no longer be worked out from this one.
    SetAlignToCutout(nullptr);
    // The links are cleared directly and not through SetAlignToCutout, which would erase entries
    // from FAlignedToMe while this loop runs over it.
    for (TCutout* cutout : FAlignedToMe) {
        cutout->FAlignToCutout = nullptr;
    }
}

// Keeps both ends of the link in step: this cutout's FAlignToCutout and the target's FAlignedToMe.
// It does not touch FPosition, so a caller sets the target first and then calls
// SetPosition(AlignToCutout), which checks the target and would drop the link for other positions.
void TCutout::SetAlignToCutout(TCutout* AValue) {
    // Without this return, setting the same target again would enter this cutout twice in the
    // target's list.
    if (AValue == FAlignToCutout) {
        return;
    }
    // The new entry is made first because push_back can throw; in that case the old link is still
    // complete at both ends.
    if (AValue != nullptr) {
        AValue->FAlignedToMe.push_back(this);
    }
    if (FAlignToCutout != nullptr) {
        std::erase(FAlignToCutout->FAlignedToMe, this);
    }
    FAlignToCutout = AValue;
}

// Turns the cutouts aligned to this one into manually positioned ones that stay where they are. It
// must run while this cutout still has its edge and position, because their offsets are worked out
// from it; Remove calls it before the cutout goes.
void TCutout::ReleaseAlignedCutouts() {
    const std::vector<TCutout*> aligned = FAlignedToMe; // each release leaves the list
    for (TCutout* cutout : aligned) {
        if (cutout == this) {
            continue;
        }
        if (cutout->Position() == TCutoutPosition::AlignToCutout) {
            // The offset and side are fixed before SetPosition, since both are derived from the
            // alignment just as long as the position is AlignToCutout. The offset is copied into a
            // temporary because GetOffsetAmount returns a reference to the very field being set.
            cutout->SetOffsetAmount(TZRValue(cutout->GetOffsetAmount()));
            cutout->SetOffsetPosition(cutout->OffsetPosition());
            cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
        }
        // Covers the cutouts that hold a link without being in the AlignToCutout position. For the
        // ones converted above, SetPosition has already dropped it and this does nothing.
        cutout->SetAlignToCutout(nullptr);
    }
}

TPart* TCutout::ParentPart() const noexcept {
    return dynamic_cast<TPart*>(FParent);
}

// The parent is either the design itself or a part in it. A detached cutout, or one whose part is
// in no design, gives nullptr, and the callers here allow for that.
TShower* TCutout::ParentShower() const noexcept {
    if (auto* shower = AsShower(FParent)) {
        return shower;
    }
    if (const TPart* part = ParentPart()) {
        return part->Shower();
    }
    return nullptr;
}

// The panel is not stored but follows from the edge, so a cutout that is not on an edge has no
// panel.
TGlassPanel* TCutout::Panel() const noexcept {
    return FEdge != nullptr ? FEdge->Parent() : nullptr;
}

// One step along the alignment chain, shared by the walks in SetPosition, AlignmentIsSound and
// OffsetPosition. AlignToAdjacent means the main cutout of the same part; the main cutout itself
// has no adjacent target, which keeps it from pointing at itself. Manual, centred and unplaced
// cutouts end the chain.
TCutout* TCutout::AlignmentTarget() const {
    switch (FPosition) {
    case TCutoutPosition::AlignToCutout:
        return FAlignToCutout;
    case TCutoutPosition::AlignToAdjacent: {
        TCutout* main = MainCutoutOf(ParentPart());
        return main != this ? main : nullptr;
    }
    default:
        return nullptr;
    }
}

// For an aligned or centred cutout the side is derived on each call and also stored in
// FOffsetPosition, although the method is const. A loop in the alignment gives opNone, which makes
// IsPositioned false; this in turn stops GetRelXY from following the loop without end.
TOffsetPosition TCutout::OffsetPosition() const {
    // Follows the alignment to the cutout that fixes the side, never further than the design
    // has cutouts (an alignment loop answers no side).
    const TCutout* cutout = this;
    const int limit = DesignCutoutCount(*this);
    TOffsetPosition side = TOffsetPosition::opNone;
    bool found = false;
    for (int step = 0; step <= limit && cutout != nullptr; ++step) {
        switch (cutout->FPosition) {
        case TCutoutPosition::AlignToCentre: {
            const TPart* part = cutout->ParentPart();
            // A centred cutout is as far from one end as from the other, so the side is a
            // convention: from the bottom for handles on a vertical edge, from the top for other
            // parts there, and from the left on the remaining edges.
            if (cutout->FEdge != nullptr && cutout->FEdge->IsVertical()) {
                side = part != nullptr && part->PartType() == TPartType::ptHandle
                           ? TOffsetPosition::opFromBottom
                           : TOffsetPosition::opFromTop;
            } else {
                side = TOffsetPosition::opFromLeft;
            }
            found = true;
            break;
        }
        case TCutoutPosition::AlignToAdjacent:
        case TCutoutPosition::AlignToCutout: {
            const TCutout* target = cutout->AlignmentTarget();
            // The chain breaks off at an aligned cutout without a target, whose last stored side
            // is then the best answer.
            if (target == nullptr) {
                side = cutout->FOffsetPosition;
                found = true;
                break;
            }
            cutout = target;
            // Goes on to the next step of the outer loop. The cases that have found a side break
            // out of the switch instead and reach the break behind it, which ends the loop.
            continue;
        }
        default:
            side = cutout->FOffsetPosition;
            found = true;
            break;
        }
        break;
    }
    if (!found) {
        side = TOffsetPosition::opNone;
    }
    // The derived side is stored because IsOffsetFromEdgeStart reads the field itself. A manual
    // side is the user's own value and is left alone.
    if (FPosition != TCutoutPosition::NotPositioned && FPosition != TCutoutPosition::ManuallyPositioned) {
        FOffsetPosition = side;
    }
    return FPosition == TCutoutPosition::NotPositioned || FPosition == TCutoutPosition::ManuallyPositioned
               ? FOffsetPosition
               : side;
}

// The side as seen along the direction of the edge. An edge turned by 180 degrees or more runs the
// other way, so its sides swap: at a rotation of 180, opFromRight becomes opFromLeft and the
// offset counts from the edge's start. At 90, opFromBottom stays as it is.
TOffsetPosition TCutout::EffectiveSide() const {
    const TOffsetPosition side = OffsetPosition();
    if (FEdge == nullptr || FEdge->Rotation() < 180) {
        return side;
    }
    switch (side) {
    case TOffsetPosition::opFromLeft:
        return TOffsetPosition::opFromRight;
    case TOffsetPosition::opFromRight:
        return TOffsetPosition::opFromLeft;
    case TOffsetPosition::opFromTop:
        return TOffsetPosition::opFromBottom;
    case TOffsetPosition::opFromBottom:
        return TOffsetPosition::opFromTop;
    default:
        return side;
    }
}

// Searches the design's two lists and not FAlignedToMe, so a cutout counts when it is in the
// design, has the AlignToCutout position and links here. Without a design the answer is false.
bool TCutout::HasCutoutsAlignedToMe() const {
    const TShower* shower = ParentShower();
    if (shower == nullptr) {
        return false;
    }
    auto alignedToMe = [this](const TCutout* ACutout) {
        return ACutout != this && ACutout->FPosition == TCutoutPosition::AlignToCutout &&
               ACutout->FAlignToCutout == this;
    };
    TShower& design = const_cast<TShower&>(*shower);
    return std::any_of(design.PartCutoutReferences().begin(), design.PartCutoutReferences().end(),
                       alignedToMe) ||
           std::any_of(design.ManuallyAddedCutouts().begin(), design.ManuallyAddedCutouts().end(),
                       alignedToMe);
}

// The checks come before FPosition is written, so a refused position leaves the cutout as it was.
// For AlignToCutout the target must already have been set with SetAlignToCutout; with no target
// the walk below has nothing to check.
void TCutout::SetPosition(TCutoutPosition APosition) {
    if (APosition == TCutoutPosition::AlignToCutout) {
        // A cutout that others follow may not follow another one itself, which keeps chains short.
        if (HasCutoutsAlignedToMe()) {
            RaiseErrorCode(errCutoutAlignedToItself);
        }
        // The target's alignment must not lead back here.
        const int limit = DesignCutoutCount(*this);
        const TCutout* target = FAlignToCutout;
        for (int step = 0; target != nullptr; ++step) {
            // Two ways to find a loop: the walk comes back here, or it takes more steps than there
            // are cutouts, which means it circles among others without passing this one.
            if (target == this || step > limit) {
                throw EkwException("A cutout cannot be aligned to itself");
            }
            target = target->AlignmentTarget();
        }
    } else if (APosition == TCutoutPosition::AlignToAdjacent) {
        const TCutout* main = MainCutoutOf(ParentPart());
        // Besides a missing main cutout, this refuses a main cutout that itself relies on an
        // adjacent one or is aligned to this cutout, as the two would then wait for each other's
        // position.
        if (main == nullptr || main == this || main->FPosition == TCutoutPosition::AlignToAdjacent ||
            (main->FPosition == TCutoutPosition::AlignToCutout && main->FAlignToCutout == this)) {
            throw EkwException(
                "A cutout can be aligned to the adjacent cutout only when its part has another "
                "main cutout");
        }
    }
    FPosition = APosition;
    // A link is kept just for AlignToCutout; left behind, it would keep this cutout in the old
    // target's list.
    if (APosition != TCutoutPosition::AlignToCutout) {
        SetAlignToCutout(nullptr);
    }
}

// For a centred or aligned cutout the offset is worked out afresh from GetRelXY and overwrites the
// stored value; a manual offset is returned as entered. The result is a reference to the field, so
// a caller that needs the value after a further change must copy it.
TZRValue& TCutout::GetOffsetAmount() {
    if ((FPosition == TCutoutPosition::AlignToCentre || FPosition == TCutoutPosition::AlignToAdjacent ||
         FPosition == TCutoutPosition::AlignToCutout) &&
        IsPositioned()) {
        const TkwDualModePoint relative = GetRelXY();
        if (FromEdgeStart(EffectiveSide())) {
            FOffsetAmount.Assign(relative.FX.FValueImperial, relative.FX.FValueMetric);
        } else {
            // GetRelXY measures from the start of the edge, so an offset from the far end is the
            // rest of the length: 300 along an edge of 1000 gives 700. Both unit systems are
            // computed separately to avoid conversion rounding. IsPositioned above guarantees the
            // edge.
            const TEdgeLength& length = FEdge->Length();
            FOffsetAmount.Assign(length.ValueImperial() - relative.FX.FValueImperial,
                                 length.ValueMetric() - relative.FX.FValueMetric);
        }
    }
    return FOffsetAmount;
}

void TCutout::SetOffsetAmount(const TZRValue& AValue) {
    FOffsetAmount.Assign(AValue.ValueImperial(), AValue.ValueMetric());
}

void TCutout::SetOffsetAmount(TLength AValue) {
    FOffsetAmount.SetValue(static_cast<double>(AValue));
}

// Copied from the properties on each call, so the field follows a change of shape. Without
// properties the height is 0, and the methods that subtract half of it then leave the offset
// unchanged.
TZRValue& TCutout::Height() {
    if (TCutoutProperties* properties = Properties()) {
        const TZRValue& height = properties->Height();
        FHeight.Assign(height.ValueImperial(), height.ValueMetric());
    } else {
        FHeight.Assign(0.0, 0.0);
    }
    return FHeight;
}

// Holes are shown with half their height taken off: an offset of 100 and a height of 12 show 94.
// Other types show the plain offset. The stored offset is not changed.
TZRValue& TCutout::OffsetDisplayValue() {
    const TZRValue& offset = GetOffsetAmount();
    FOffsetDisplayValue.Assign(offset.ValueImperial(), offset.ValueMetric());
    if (IsHoleType()) {
        FOffsetDisplayValue.SetValue(offset.Value() - Height().Value() / 2);
    }
    return FOffsetDisplayValue;
}

// Needs an edge, a position and a side that can be determined. The last test follows the
// alignment, so a cutout in a loop or at the end of an unresolved chain without a side is not
// positioned. Methods here rely on a true answer to use FEdge without a further check.
bool TCutout::IsPositioned() const {
    return FEdge != nullptr && FPosition != TCutoutPosition::NotPositioned &&
           OffsetPosition() != TOffsetPosition::opNone;
}

bool TCutout::AlignedLeft() const {
    return IsPositioned() && OffsetPosition() == TOffsetPosition::opFromLeft;
}

bool TCutout::AlignedRight() const {
    return IsPositioned() && OffsetPosition() == TOffsetPosition::opFromRight;
}

bool TCutout::AlignedTop() const {
    return IsPositioned() && OffsetPosition() == TOffsetPosition::opFromTop;
}

bool TCutout::AlignedBottom() const {
    return IsPositioned() && OffsetPosition() == TOffsetPosition::opFromBottom;
}

// Accepts just the two positions that depend on no other cutout, so an alignment made to such a
// cutout cannot start a loop.
bool TCutout::CanBeAlignedTo() const noexcept {
    return FPosition == TCutoutPosition::ManuallyPositioned || FPosition == TCutoutPosition::AlignToCentre;
}

// The same walk as in SetPosition, but it answers false and does not throw. It is useful where a
// position was stored without that check, as FromXml does. AlignToCutout without a target counts
// as sound; AlignToAdjacent without another main cutout does not.
bool TCutout::AlignmentIsSound() const {
    if (FPosition == TCutoutPosition::AlignToAdjacent) {
        const TCutout* main = MainCutoutOf(ParentPart());
        if (main == nullptr || main == this) {
            return false;
        }
    }
    const int limit = DesignCutoutCount(*this);
    const TCutout* target = AlignmentTarget();
    for (int step = 0; target != nullptr; ++step) {
        if (target == this || step > limit) {
            return false;
        }
        target = target->AlignmentTarget();
    }
    return true;
}

// Concerns combination handles alone. The right and left edges give opposite answers for the same
// handle, since their drawing directions are opposite.
bool TCutout::FlipVertical() const {
    const auto* handle = dynamic_cast<const TPPHandle*>(PropertiesOf(ParentPart()));
    if (handle == nullptr || handle->HandleType() != THandleType::htCombo || FEdge == nullptr) {
        return false;
    }
    switch (FEdge->EdgeType()) {
    case TEdgeType::etRight:
        return handle->PositionBarBelowPull();
    case TEdgeType::etLeft:
        return !handle->PositionBarBelowPull();
    default:
        return false;
    }
}

bool TCutout::IsOffsetFromEdgeStart() const {
    if (!IsPositioned()) {
        return false;
    }
    const TEdgeType type = FEdge->EdgeType();
    // Reading the field is correct here because IsPositioned has just called OffsetPosition, which
    // refreshes it for derived positions. Unlike EffectiveSide, this goes by the type of the edge
    // and not by its rotation.
    switch (FOffsetPosition) {
    case TOffsetPosition::opFromLeft:
        return type == TEdgeType::etBottom || type == TEdgeType::etNotchLeftHorz ||
               type == TEdgeType::etNotchRightHorz;
    case TOffsetPosition::opFromRight:
        return type == TEdgeType::etTop || type == TEdgeType::etRakeLeft || type == TEdgeType::etRakeRight;
    case TOffsetPosition::opFromTop:
        return type == TEdgeType::etLeft || type == TEdgeType::etNotchLeftVert;
    case TOffsetPosition::opFromBottom:
        return type == TEdgeType::etRight || type == TEdgeType::etNotchRightVert;
    default:
        return false;
    }
}

bool TCutout::IsHoleCounterSunkType() const noexcept {
    return CutoutType() == TCutoutType::ctHoleCountersunk ||
           CutoutType() == TCutoutType::ctHoleDoubleCountersunk;
}

// Tells on which side of the elbow the cutout lies, with elAfter meaning above it whichever end
// the offset is taken from. A cutout exactly at the elbow gives elBefore, and horizontal sides
// give elNone.
TElbowLocation TCutout::ElbowLocation() {
    if (!IsPositioned() || !FEdge->Outage().IsElbow()) {
        return TElbowLocation::elNone;
    }
    const double elbowHeight = FEdge->Outage().Elbow().Height().Value();
    const double offset = GetOffsetAmount().Value();
    switch (OffsetPosition()) {
    case TOffsetPosition::opFromTop:
        // The elbow height counts from the bottom, so it is first turned into a distance from the
        // top. With a length of 2000 and an elbow at 800 that is 1200; an offset of 500 from the
        // top is less, so the cutout is above the elbow.
        return FEdge->Length().Value() - elbowHeight > offset ? TElbowLocation::elAfter
                                                              : TElbowLocation::elBefore;
    case TOffsetPosition::opFromBottom:
        return elbowHeight < offset ? TElbowLocation::elAfter : TElbowLocation::elBefore;
    default:
        return TElbowLocation::elNone;
    }
}

// The offset less half the height, for all types and not just holes as in OffsetDisplayValue. A
// cutout without properties has no height to subtract, and Height would quietly answer 0, hence
// the exception.
TLength TCutout::StartAsMM() {
    if (Properties() == nullptr) {
        throw EkwDeveloperException(rsCutoutUnknownTypeOffset);
    }
    return TLength(GetOffsetAmount().Value() - Height().Value() / 2);
}

std::string TCutout::LegendText() {
    TCutoutProperties* properties = Properties();
    if (properties == nullptr) {
        return {};
    }
    std::string result = properties->LegendText();
    // The inset gets a line of its own, separated by a carriage return, and just when the template
    // covers it.
    if (TemplateIncludesInset() && Inset() != nullptr) {
        result += '\r';
        result += Inset()->LegendText();
    }
    return result;
}

std::string TCutout::Description() const {
    if (Inset() != nullptr) {
        return CutoutInsetTypeText(InsetType()) + " " + CutoutTypeText(CutoutType());
    }
    return CutoutTypeText(CutoutType());
}

std::string TCutout::PrintDescription() const {
    const TPart* part = ParentPart();
    if (part == nullptr) {
        return Description();
    }
    bool addDescription = false;
    try {
        // The longer text, such as "CODE - Part (Cutout)", is an option of the glass order report.
        // Settings that are absent or fail to load leave it off, so a description can still be
        // printed.
        const auto settings = CachedReportSettings();
        const auto glassOrder = settings ? settings->GetGlassOrder() : nullptr;
        addDescription = glassOrder && glassOrder->GetCutoutsAddDescription();
    } catch (const EkwException&) {
        addDescription = false;
    }
    if (!addDescription) {
        return Description();
    }
    return part->ItemCode() + " - " + part->Description() + " (" + Description() + ")";
}

// The text gives panel, edge, offset and side in that order. The offset comes from
// GetOffsetAmount, so for an aligned cutout this also refreshes the stored value.
std::string TCutout::PositionString(bool AIncludePanelDescription) {
    if (!IsPositioned()) {
        return rsCutoutNotPositioned;
    }
    std::string prefix;
    if (AIncludePanelDescription && Panel() != nullptr) {
        prefix = Panel()->AsString(true) + " " + rsCutoutOn;
    }
    return prefix + " " + FEdge->AsString(false) + " " + rsCutoutEdge + " " +
           GetOffsetAmount().AsString(true, false) + " " + OffsetPositionText(OffsetPosition());
}

// Compares shape and inset but not edge, offset or part, as equal shapes share a label wherever
// they are. Sizes are compared exactly, without a tolerance. If either cutout lacks properties,
// the types and insets alone decide.
bool TCutout::SameAsCutout(TCutout& AOtherCutout) {
    // Equal types must be established first, because the size lists below carry no names and mean
    // something just when both come from the same kind of shape.
    if (CutoutType() != AOtherCutout.CutoutType() || InsetType() != AOtherCutout.InsetType()) {
        return false;
    }
    if (Properties() != nullptr && AOtherCutout.Properties() != nullptr &&
        ShapeParameters(*Properties()) != ShapeParameters(*AOtherCutout.Properties())) {
        return false;
    }
    return InsetParameters(Inset()) == InsetParameters(AOtherCutout.Inset());
}

// Translates the cutout type into charge kinds with quantities, then adds one line for each under
// a group for that kind. The group is found by name and is created and priced by the first cutout
// that needs it; later cutouts add their lines to it.
void TCutout::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) {
    std::vector<std::pair<TCharge, int>> charges;
    auto hole = [this]() {
        const TZRValue* diameter = ChargedHoleDiameter(Properties());
        const double threshold = LargeHoleDiameter();
        // The threshold itself counts as large: with 50, a diameter of 50 is a large hole and 49 a
        // standard one. A threshold of 0 switches large holes off.
        return threshold > 0 && diameter != nullptr && diameter->Value() >= threshold ? TCharge::LargeHole
                                                                                      : TCharge::StandardHole;
    };
    switch (CutoutType()) {
    case TCutoutType::ctHoleSingle:
        charges = {{hole(), 1}};
        break;
    case TCutoutType::ctHoleDouble:
        charges = {{hole(), 2}};
        break;
    case TCutoutType::ctHoleTriple:
        charges = {{hole(), 3}};
        break;
    case TCutoutType::ctHoleQuadruple:
        charges = {{hole(), 4}};
        break;
    case TCutoutType::ctMouseEars:
    case TCutoutType::ctRectangle:
    case TCutoutType::ctRoundedRectangle:
    case TCutoutType::ctMouseEarsAlt:
    case TCutoutType::ctInsetRect:
    case TCutoutType::ctInsetRound:
    case TCutoutType::ctSquareInsetUNotch:
    case TCutoutType::ctRoundedInsetRoundedRectangle:
    case TCutoutType::ctSquareInsetMouseEars:
    case TCutoutType::ctRakedInsetRoundedRectangle:
        charges = {{TCharge::Rectangle, 1}};
        break;
    case TCutoutType::ctRound:
        charges = {{TCharge::RoundNotch, 1}};
        break;
    case TCutoutType::ctRoundedRectangleSingleHole:
        // Combined shapes are charged twice, once for the rectangle and once for the holes, and so
        // produce lines in two groups.
        charges = {{TCharge::Rectangle, 1}, {hole(), 1}};
        break;
    case TCutoutType::ctRoundedRectangleDoubleHole:
        charges = {{TCharge::Rectangle, 1}, {hole(), 2}};
        break;
    case TCutoutType::ctUNotch:
        charges = {{TCharge::UNotch, 1}};
        break;
    case TCutoutType::ctHoleCountersunk:
        charges = {{TCharge::Countersunk, 1}};
        break;
    case TCutoutType::ctHoleDoubleCountersunk:
        charges = {{TCharge::Countersunk, 2}};
        break;
    default:
        break;
    }
    const TGlassPanel* panel = Panel();
    // Prices depend on the panel's glass, so a cutout that is on no edge adds nothing, nor does a
    // type without a charge.
    if (charges.empty() || panel == nullptr) {
        return;
    }
    const TGlassProduct& glass = panel->Glass();
    const int glassId = glass.Id();
    const std::shared_ptr<IPriceMethodSettings> priceMethod = AQuoteDefaults.GetGlassPriceMethod();
    const bool taxable = priceMethod && priceMethod->GetTaxable();
    const TPart* part = ParentPart();
    for (const auto& [charge, quantity] : charges) {
        const std::string name = GlassHoleCutoutText(static_cast<int>(charge));
        TQuoteItem* group = AParent.QuoteItems().GetItemByItemCode(name);
        if (group == nullptr) {
            group = AParent.QuoteItems().Add(
                std::make_unique<TQuoteItem>(TQuoteItemType::qitItemGroup, taxable, false, true));
            // The cost and selling prices are looked up by the same pair of keys, the glass
            // product and the charge kind, in two different tables of the job.
            group->SetCostPrice(JobPrice(JobPricesOf(panel->Shower()), TJobPriceTable::jptGlassCost, glassId,
                                         TDBTable::dtGlassProduct, static_cast<int>(charge),
                                         TDBTable::dtGlassHolesCutouts));
            group->SetSellPrice(JobPrice(JobPricesOf(panel->Shower()), TJobPriceTable::jptGlassSell, glassId,
                                         TDBTable::dtGlassProduct, static_cast<int>(charge),
                                         TDBTable::dtGlassHolesCutouts));
            group->SetDataId(glassId);
            group->SetMyDataType(TDBTable::dtGlassProduct);
            group->SetData2Id(static_cast<int>(charge));
            group->SetMyData2Type(TDBTable::dtGlassHolesCutouts);
            group->SetId(Id());
            group->SetDescription(name + " (" + glass.Thickness().AsString(true, false) + " Glass)");
            group->SetItemCode(name);
            group->SetUnits(TUnit::uomEach);
        }
        TQuoteItem* line = group->QuoteItems().Add(
            std::make_unique<TQuoteItem>(TQuoteItemType::qitCutout, taxable, false, false));
        line->SetQuantity(quantity);
        line->SetUnits(TUnit::uomEach);
        // The line takes its prices from the group, so the group must have been priced before.
        // Quantity and id are the line's own.
        line->TakePricingFrom(*group);
        line->SetId(Id());
        line->SetDescription(part != nullptr ? part->ItemCode() + " (" + Description() + ")" : Description());
    }
}

// Gathers what the shape corrections need to know about the part. A cutout without a part has no
// owner. Handles are recognised by the part type, so they stay handles even when their properties
// are absent; clamps and brackets are recognised by the class of their properties.
std::optional<TCutoutOwner> TCutout::OwnerPart() const {
    const TPart* part = ParentPart();
    if (part == nullptr) {
        return std::nullopt;
    }
    // The clamp's fixing and the bracket's hole count come with the part's properties; without
    // them such parts count as other parts (no correction).
    TCutoutOwner owner;
    const TPartProperties* properties = PropertiesOf(part);
    if (part->PartType() == TPartType::ptHandle) {
        owner.Kind = TCutoutOwnerKind::Handle;
        if (const auto* handle = dynamic_cast<const TPPHandle*>(properties)) {
            owner.TowelBarCentreOnPanel =
                handle->HandleType() == THandleType::htTowelBar && handle->CentreOnPanel();
        }
    } else if (const auto* clamp = dynamic_cast<const TPPGlassClamp*>(properties)) {
        owner.Kind = TCutoutOwnerKind::GlassClamp;
        owner.InternallyFixed = clamp->InternallyFixed();
    } else if (const auto* bracket = dynamic_cast<const TPPSliderGlassBracket*>(properties)) {
        owner.Kind = TCutoutOwnerKind::SliderGlassBracket;
        owner.DoubleHole = bracket->DoubleHole();
    }
    const TCutout* main = MainCutoutOf(part);
    // Whether the owner is positioned is decided by its main cutout, even when this is one of the
    // part's other cutouts, while the edge is this cutout's own.
    owner.Positioned = main != nullptr ? main->IsPositioned() : IsPositioned();
    owner.Edge = FEdge;
    return owner;
}

// The distance from the start of the edge, in FX; FY stays as cleared. An unpositioned cutout
// gives the cleared point. For a manual offset from the far end the length is turned round: 200 on
// an edge of 1000 gives 800.
TkwDualModePoint TCutout::GetRelXY() const {
    TkwDualModePoint result;
    result.Clear();
    if (!IsPositioned()) {
        return result;
    }
    switch (FPosition) {
    case TCutoutPosition::ManuallyPositioned:
        if (FromEdgeStart(EffectiveSide())) {
            result.FX.Assign(FOffsetAmount.ValueImperial(), FOffsetAmount.ValueMetric());
        } else {
            const TEdgeLength& length = FEdge->Length();
            result.FX.Assign(length.ValueImperial() - FOffsetAmount.ValueImperial(),
                             length.ValueMetric() - FOffsetAmount.ValueMetric());
        }
        break;
    case TCutoutPosition::AlignToCentre: {
        // Half the edge in both systems, so the offset is right whichever system is shown.
        const TEdgeLength& length = FEdge->Length();
        result.FX.Assign(length.ValueImperial() / 2, length.ValueMetric() / 2);
        break;
    }
    case TCutoutPosition::AlignToAdjacent:
    case TCutoutPosition::AlignToCutout: {
        // IsPositioned has made sure the alignment ends at a cutout that fixes its side, so
        // the targets' positions below end as well.
        const TCutout* target = AlignmentTarget();
        if (target == nullptr) {
            break;
        }
        const TkwDualModePoint start = FEdge->AbsXY();
        const TkwDualModePoint aligned = target->AbsXY();
        // The target is projected onto this edge: the foot shares the target's height on a
        // vertical edge and its horizontal place on other edges. From a start at (0, 0) on a
        // vertical edge, a target at (500, 900) has its foot at (0, 900), so the distance is 900.
        TkwDualModePoint foot = start;
        if (FEdge->IsVertical()) {
            foot.FY = aligned.FY;
        } else {
            foot.FX = aligned.FX;
        }
        const TkwDualModeValue distance = start.DistanceTo(foot);
        result.FX.Assign(distance.FValueImperial, distance.FValueMetric);
        break;
    }
    default:
        break;
    }
    return result;
}

// Starts at the edge's own start point and moves along it by GetRelXY, turned by the edge's
// rotation. A cutout that has an edge but no usable position therefore lands on the start of the
// edge.
TkwDualModePoint TCutout::GetAbsXY() const {
    TkwDualModePoint result;
    result.Clear();
    if (FEdge == nullptr) {
        return result;
    }
    result = FEdge->AbsXY();
    TkwDualModePoint relative = GetRelXY();
    result.Translate(relative, FEdge->Rotation());
    return result;
}

void TCutout::AfterAssign(const TkwBusinessObjectBase& ASource) {
    TCutoutBase::AfterAssign(ASource);
    if (const auto* source = dynamic_cast<const TCutout*>(&ASource)) {
        // Goes through the setter so that the target also lists the copy; a plain assignment would
        // leave the target unaware of it, and the copy's pointer would outlive the target.
        SetAlignToCutout(source->FAlignToCutout);
        FParent = source->FParent;
        FEdge = source->FEdge;
    }
}

void TCutout::ToXml(TXmlNode ANode) const {
    TCutoutBase::ToXml(ANode);
    FOffsetAmount.ToXmlChild(ANode, "OffsetAmount");
    ANode.SetAttribute("Position", static_cast<int>(FPosition));
    ANode.SetAttribute("DistinctLabelOffset", FDistinctLabelOffset);
    // Writes the side from OffsetPosition and not the field, so that an aligned cutout is stored
    // with its current side.
    ANode.SetAttribute("OffsetPosition", static_cast<int>(OffsetPosition()));
    ANode.SetAttribute("PositionLocked", FPositionLocked);
    // Edge and panel indexes are written as a pair, because FromXml finds the edge by looking in
    // its panel's list.
    if (FEdge != nullptr && FEdge->Parent() != nullptr) {
        ANode.SetAttribute("EdgeIndex", FEdge->Index());
        ANode.SetAttribute("EdgeParentIndex", FEdge->Parent()->Index());
    }
    if (FAlignToCutout != nullptr) {
        ANode.SetAttribute("AlignToCutoutIndex", FAlignToCutout->Index());
    }
}

void TCutout::FromXml(TXmlNode ANode) {
    TCutoutBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // Back to unplaced before reading, so a node without "Position" cannot leave old placement
    // behind. The label number and the lock are not reset and keep their values when their
    // attributes are absent.
    FPosition = TCutoutPosition::NotPositioned;
    FOffsetPosition = TOffsetPosition::opNone;
    FOffsetAmount.Assign(0.0, 0.0);
    FEdge = nullptr;
    SetAlignToCutout(nullptr);
    FAlignToCutoutIndex = -1;
    if (!ANode.HasAttribute("Position")) {
        return;
    }
    const auto position = ReadXmlOrdinal<TCutoutPosition>(ANode, "Position");
    if (const auto labelOffset = ANode.FindInteger("DistinctLabelOffset")) {
        FDistinctLabelOffset = *labelOffset;
    }
    if (const auto locked = ANode.FindBoolean("PositionLocked")) {
        FPositionLocked = *locked;
    }
    TOffsetPosition side = TOffsetPosition::opNone;
    if (const TXmlNode amount = ANode.ChildNamed("OffsetAmount"); !amount.IsNil()) {
        FOffsetAmount.FromXml(amount);
        side = ReadXmlOrdinal<TOffsetPosition>(ANode, "OffsetPosition");
    } else if (const TXmlNode offset = ANode.ChildNamed("Offset"); !offset.IsNil()) {
        FOffsetAmount.FromXml(offset);
        if (offset.HasAttribute("Position")) {
            side = ReadXmlOrdinal<TOffsetPosition>(offset, "Position");
        }
    } else if (ANode.HasAttribute("OffsetPosition")) {
        // A zero offset writes no element; its side is still stored on the cutout.
        side = ReadXmlOrdinal<TOffsetPosition>(ANode, "OffsetPosition");
    }
    TEdge* edge = nullptr;
    if (const auto storedEdgeIndex = ANode.FindInteger("EdgeIndex")) {
        const int edgeIndex = *storedEdgeIndex;
        const int panelIndex = ANode.AttributeAsInteger("EdgeParentIndex");
        // Edge indexes can be resolved just inside a design; a detached cutout reads its offset
        // and side but gets no edge. Within a design an unknown panel or edge fails the read.
        if (TShower* shower = ParentShower()) {
            const TGlassPanel* panel = shower->Panels().ItemBy(panelIndex);
            if (panel == nullptr) {
                RaiseBadXmlValue(ANode, "EdgeParentIndex", "the Index of a panel of the design");
            }
            edge = panel->Edges().ItemBy(edgeIndex);
            if (edge == nullptr) {
                RaiseBadXmlValue(ANode, "EdgeIndex", "the Index of an edge of the panel");
            }
        }
    }
    // The target is kept as an index, -1 for none, and not looked up here: cutouts are read one
    // after another, so it may not exist yet.
    const int alignIndex = ANode.FindInteger("AlignToCutoutIndex").value_or(-1);
    // Position, side and edge are stored last, so a read that fails above leaves the cutout
    // unplaced. FPosition is set directly because SetPosition would check an alignment whose
    // target is not linked yet.
    FPosition = position;
    FOffsetPosition = side;
    FEdge = edge;
    FAlignToCutoutIndex = alignIndex;
}

// ---------------------------------------------------------------------------------------------
// Lists

TCutoutListBase::~TCutoutListBase() = default;

// Finds the place in the list by pointer, unlike ItemByIndex below, which looks for the cutout's
// own Index; the two numbers differ as soon as an item has been removed from the middle.
int TCutoutListBase::IndexOf(const TCutout* ACutout) const noexcept {
    const auto found = std::find(FItems.begin(), FItems.end(), ACutout);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

TCutout* TCutoutListBase::ItemByIndex(int AIndex) const noexcept {
    for (TCutout* cutout : FItems) {
        if (cutout->Index() == AIndex) {
            return cutout;
        }
    }
    return nullptr;
}

int TCutoutListBase::LastDistinctLabelOffset() const noexcept {
    int last = 0;
    for (const TCutout* cutout : FItems) {
        last = std::max(last, cutout->DistinctLabelOffset());
    }
    return last;
}

// Gives equal shapes the same label in list order. Starting from 1, shapes X, Y, X, Z become 1, 2,
// 1, 3. A start of zero or less counts as 1.
void TCutoutListBase::ReindexDistinctLabels(int AStartingFrom) {
    int label = AStartingFrom <= 0 ? 1 : AStartingFrom;
    bool first = true;
    for (size_t i = 0; i < FItems.size(); ++i) {
        TCutout* cutout = FItems[i];
        // Plain holes get no label from this method and keep whatever they have; countersunk holes
        // are labelled.
        if (cutout->IsHoleType() && !cutout->IsHoleCounterSunkType()) {
            continue;
        }
        // The first labelled cutout takes the starting number itself; new shapes after it take the
        // next ones by ++label.
        if (first) {
            cutout->SetDistinctLabelOffset(label);
            first = false;
            continue;
        }
        int equalLabel = 0;
        for (size_t j = 0; j < i && equalLabel == 0; ++j) {
            // Looks at earlier items alone, as later ones may still carry labels from a previous
            // numbering. An unlabelled item, with 0, cannot pass its number on.
            if (FItems[j]->DistinctLabelOffset() > 0 && cutout->SameAsCutout(*FItems[j])) {
                equalLabel = FItems[j]->DistinctLabelOffset();
            }
        }
        if (equalLabel == 0) {
            equalLabel = ++label;
        }
        cutout->SetDistinctLabelOffset(equalLabel);
    }
}

int TCutoutListBase::Remove(TCutout* ACutout) {
    const int position = IndexOf(ACutout);
    if (position < 0) {
        return -1;
    }
    // Must come before the erasures: the cutouts aligned to this one take over their present
    // offsets while it still exists.
    ACutout->ReleaseAlignedCutouts();
    FItems.erase(FItems.begin() + position);
    const auto owned =
        std::find_if(FOwned.begin(), FOwned.end(),
                     [ACutout](const std::unique_ptr<TCutout>& AItem) { return AItem.get() == ACutout; });
    // An owned cutout is destroyed here, so the caller's pointer is no longer valid afterwards.
    // One held by reference is just taken off the list.
    if (owned != FOwned.end()) {
        FOwned.erase(owned);
    }
    return position;
}

// The references go first, so the list does not show destroyed cutouts. Alignments need no release
// here: each destructor unlinks itself in both directions, so the order of destruction does not
// matter.
void TCutoutListBase::Clear() noexcept {
    FItems.clear();
    FOwned.clear();
}

int TCutoutListBase::AddReference(TCutout* ACutout) {
    if (ACutout == nullptr) {
        throw EkwDeveloperException("TCutoutListBase.Add: no cutout given");
    }
    // The new index is derived from the highest one in the list and not from the count, so a gap
    // left by a removal does not lead to a duplicate. With automatic indexing off, the cutout
    // keeps the index it has.
    if (FAutoIndex) {
        int highest = 0;
        for (const TCutout* cutout : FItems) {
            highest = std::max(highest, cutout->Index());
        }
        ACutout->SetIndex(NextFreeIndex(highest));
    }
    FItems.push_back(ACutout);
    return Count() - 1;
}

int TCutoutListBase::AddOwned(std::unique_ptr<TCutout> ACutout) {
    if (!ACutout) {
        RaiseNilListItem();
    }
    // Both vectors get their space first, so that the two insertions cannot fail for lack of
    // memory. Otherwise the list could keep a pointer to a cutout that was destroyed for want of
    // an owner.
    FOwned.reserve(FOwned.size() + 1);
    FItems.reserve(FItems.size() + 1);
    const int position = AddReference(ACutout.get());
    FOwned.push_back(std::move(ACutout));
    return position;
}

TCutout* TManualCutoutList::Add(std::unique_ptr<TCutout> AItem) {
    // The plain pointer is taken before the move empties AItem. A null item is refused in
    // AddOwned, before the pointer is used.
    TCutout* cutout = AItem.get();
    AddOwned(std::move(AItem));
    cutout->SetParent(Parent());
    return cutout;
}

int TManualCutoutList::RemoveByIndex(int AIndex) {
    TCutout* cutout = ItemByIndex(AIndex);
    return cutout == nullptr ? -1 : Remove(cutout);
}

void TManualCutoutList::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) {
    for (TCutout* cutout : Items()) {
        cutout->AddToQuote(AParent, AQuoteDefaults);
    }
}

void TManualCutoutList::FromXml(TXmlNode ANode) {
    Clear();
    if (ANode.IsNil()) {
        return;
    }
    // Switches automatic indexing on again when the method ends, also through an exception from a
    // child's FromXml.
    struct TAutoIndexOn {
        TManualCutoutList* List;
        ~TAutoIndexOn() { List->SetAutoIndex(true); }
    } autoIndexOn{this};
    // Alignments are stored by index, so the cutouts must keep the indexes from the file and not
    // be given new ones as they are added.
    SetAutoIndex(false);
    for (const TXmlNode& child : ANode.Children()) {
        Add(std::make_unique<TCutout>(Parent()))->FromXml(child);
    }
}

void TManualCutoutList::ToXml(TXmlNode ANode) const {
    for (const TCutout* cutout : Items()) {
        cutout->ToXml(ANode.AddChild("Cutout"));
    }
}

// Keeps one cutout for each label: the first with a given number stays, and a later one is turned
// away with -1. The labels must therefore be assigned before the list is filled. The pointers are
// not owned.
int TDistinctCutoutList::Add(TCutout* ACutout) {
    if (ACutout == nullptr) {
        throw EkwDeveloperException("TDistinctCutoutList.Add: no cutout given");
    }
    for (const TCutout* cutout : *this) {
        if (cutout->DistinctLabelOffset() == ACutout->DistinctLabelOffset()) {
            return -1;
        }
    }
    push_back(ACutout);
    return static_cast<int>(size()) - 1;
}

void TDistinctCutoutList::SortByLabel() {
    // Sorts by the number and not by its letters: 27 comes after 26, whereas as texts from
    // CutoutLabelText, AA would come before B.
    std::stable_sort(begin(), end(), [](const TCutout* A, const TCutout* B) {
        return A->DistinctLabelOffset() < B->DistinctLabelOffset();
    });
}

} // namespace vardell
