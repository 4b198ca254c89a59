/*
 * Stores, reads, writes and describes the measurements of glass cutouts. A cutout base object
 * keeps a kind and an inset type, and changing either builds a fresh shape or inset object through
 * a factory function. The shape points back to its cutout, which it can ask for the inset type
 * when naming its template and for the owning part when a hole offset depends on how the panel's
 * edge is joined. Reading settles the kind first and then lets the matching object read its own
 * child element; retired kinds are translated into a current kind plus an inset. Extents and
 * corrected offsets are answered as references to members that a later call overwrites.
 */
#include "business/CutoutShape.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "core/Draw.h"
#include "core/Raise.h"
#include "core/UserLocale.h"
#include "core/XmlAttributeTable.h"
#include "core/XmlValues.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace vardell {

namespace {

// Digits are appended to this at run time, not inside the literal, because a hex escape takes in
// the hex digits that follow it: \x98 directly followed by 1 would be read as one longer escape.
constexpr const char* cDiameterSign = "\xC3\x98"; // Ø

// Stores a value computed from stored dimensions; a result that is not finite (numbers at the
// edge of the range in a damaged document) is a conversion error, never a refused value.
void AssignComputed(TZRValue& ATarget, double AImperial, double AMetric, TXmlNode ANode, const char* AName) {
    // Both systems are tested because each has its own number. Doubling a radius of 1e308, for
    // instance, overflows to infinity and is caught here. The raise comes before Assign, so the
    // target keeps its former value.
    if (!std::isfinite(AImperial) || !std::isfinite(AMetric)) {
        RaiseConvertError("The element \"" + std::string(AName) + "\" of the element \"" + ANode.NodeName() +
                          "\" does not hold a valid measurement");
    }
    ATarget.Assign(AImperial, AMetric);
}

// 2 x the child AName (both systems) into ATarget.
void ReadDoubledDim(TXmlNode ANode, const char* AName, TZRValue& ATarget) {
    // The radius goes through a local, so the target stays untouched until the doubled figure has
    // passed the finite test. A stored radius of 6 gives a diameter of 12; each system is doubled
    // from its own number, not converted from the other.
    TZRValue radius(TUnitType::utLinear);
    XmlReadChild(ANode, AName, radius);
    AssignComputed(ATarget, 2 * radius.ValueImperial(), 2 * radius.ValueMetric(), ANode, AName);
}

// Passes both numbers on as they stand, so a value entered in one system is not rounded again by
// deriving it from the other.
void CopyBoth(TZRValue& ATarget, const TZRValue& ASource) {
    ATarget.Assign(ASource.ValueImperial(), ASource.ValueMetric());
}

// The field kind of a hole diameter: older documents stored the radius as "HoleRadius", which
// is read (doubled) in its place when present.
void XmlReadDiameterOrRadius(TXmlNode ANode, const char* AName, TZRValue& AValue) {
    // The presence of the older element decides, not its value: with a HoleRadius of 5 and a
    // diameter element of 12 in the same node the result is 10.
    if (!ANode.ChildNamed("HoleRadius").IsNil()) {
        ReadDoubledDim(ANode, "HoleRadius", AValue);
    } else {
        XmlReadChild(ANode, AName, AValue);
    }
}

// Writes the diameter alone, so a shape read from a HoleRadius is saved in the current form. It
// pairs with the reader above so that one field list can serve both directions.
void XmlWriteDiameterOrRadius(TXmlNode ANode, const char* AName, const TZRValue& AValue) {
    XmlWriteChild(ANode, AName, AValue);
}

// The field kind of a hole's offset from the edge: older documents stored it as "BaseInset",
// which is read in its place when it is there and not zero.
void XmlReadOffsetOrBaseInset(TXmlNode ANode, const char* AName, TZRValue& AValue) {
    const TXmlNode baseInset = ANode.ChildNamed("BaseInset");
    TZRValue legacy(TUnitType::utLinear);
    if (!baseInset.IsNil()) {
        legacy.FromXml(baseInset);
    }
    // A BaseInset of 0 counts as not given. BaseInset 0 beside an offset of 40 yields 40, while
    // BaseInset 25 yields 25 whatever the other element holds.
    if (!baseInset.IsNil() && legacy.NotEqual(0.0)) {
        CopyBoth(AValue, legacy);
    } else {
        XmlReadChild(ANode, AName, AValue);
    }
}

// Saves under the current name only, so an offset that came from BaseInset moves to that name with
// the next save.
void XmlWriteOffsetOrBaseInset(TXmlNode ANode, const char* AName, const TZRValue& AValue) {
    XmlWriteChild(ANode, AName, AValue);
}

std::string DimLine(const std::string& ALabel, const TZRValue& AValue) {
    return ALabel + ": " + AValue.AsString(false, true);
}

// The separator is a carriage return without a line feed. It is added only once the result holds
// text, so empty strings at the front vanish, while a later one leaves a blank line: "", "A", "",
// "B" gives A, two carriage returns, B.
std::string JoinLines(std::initializer_list<std::string> ALines) {
    std::string result;
    for (const std::string& line : ALines) {
        if (!result.empty()) {
            result += '\r';
        }
        result += line;
    }
    return result;
}

std::string DiameterString(const TZRValue& AValue) {
    return std::string(cDiameterSign) + " " + AValue.AsString(true, true);
}

// Answers four lines already joined. Callers pass them to JoinLines as a single string, which
// works because both levels use the same separator. Number 1 marks the hole's diameter and number
// 2 the diameter of the head.
std::string CountersinkLines(const TCountersink& ACountersink, const TZRValue& AHoleDiameter) {
    return JoinLines(
        {DimLine(std::string(cDiameterSign) + "1", AHoleDiameter),
         DimLine(std::string(cDiameterSign) + "2", ACountersink.HeadDiameter),
         std::string(rsCutoutLegendAngle) + ": " + UserFloatToStr(ACountersink.Angle) + "\xC2\xB0",
         std::string(rsCutoutLegendCountersinkFront) + ": " + (ACountersink.OnFront ? "True" : "False")});
}

// Copies the larger of two values in both systems (the first on a tie).
void CopyLarger(TZRValue& ATarget, const TZRValue& AFirst, const TZRValue& ASecond) {
    // One comparison picks the winner and both of its numbers are then copied, so the result
    // cannot mix the metric number of one value with the imperial number of the other.
    const TZRValue& larger = ASecond.GreaterThan(AFirst) ? ASecond : AFirst;
    ATarget.Assign(larger.ValueImperial(), larger.ValueMetric());
}

// A linear value holding only the current system's number; a number that is not finite (a
// degenerate mitre or junction angle) means no correction.
TZRValue CorrectionValue(double AValue) {
    return TZRValue(std::isfinite(AValue) ? AValue : 0.0);
}

// The glass of a panel as a thickness; a neighbour's far edge mitre lengthens it.
double MitredThickness(const TGlassPanel& APanel, const TEdge* AFarEdge) {
    const double thickness = APanel.Thickness();
    // A missing edge and a mitre of 0 are treated alike and leave the plain thickness. Any other
    // mitre, a negative one included, goes through SlopeLength.
    const double mitre = AFarEdge != nullptr ? AFarEdge->Mitre() : 0;
    return mitre != 0 ? SlopeLength(mitre, thickness) : thickness;
}

// The adjustment a stored hole offset gets before it is answered. Mitre adds the result of
// CutoutMitreCorrection; Junction adds that of CutoutJunctionCorrection, which comes back with its
// sign already reversed.
enum class TCorrection { None, Mitre, Junction };

// A clamp gets one of the two corrections in either case; whether the amount is zero is decided
// later, from the edge and its junction.
TCorrection GlassClampCorrection(const TCutoutOwner& AOwner) {
    return AOwner.InternallyFixed ? TCorrection::Mitre : TCorrection::Junction;
}

// A slider bracket is corrected only when it has no double hole. Part kinds not named here keep
// their stored offset, so a new kind that needs a correction must be added to this switch.
TCorrection HoleCorrection(const TCutoutOwner& AOwner) {
    switch (AOwner.Kind) {
    case TCutoutOwnerKind::GlassClamp:
        return GlassClampCorrection(AOwner);
    case TCutoutOwnerKind::SliderGlassBracket:
        return AOwner.DoubleHole ? TCorrection::None : TCorrection::Mitre;
    default:
        return TCorrection::None;
    }
}

// Adds the correction to a copy of the stored value and answers the copy.
TZRValue& Corrected(TZRValue& ACalculated, const TZRValue& AStored, TCorrection ACorrection,
                    const TEdge* AEdge) {
    // Starting from the stored value at each call keeps corrections from piling up: 50 stored with
    // a correction of 10 gives 60 however often it is asked for. The copy is answered even when
    // nothing is added, so writing through the reference changes the copy and not the stored
    // measurement.
    CopyBoth(ACalculated, AStored);
    if (AEdge == nullptr || ACorrection == TCorrection::None) {
        return ACalculated;
    }
    const TZRValue correction =
        ACorrection == TCorrection::Mitre ? CutoutMitreCorrection(*AEdge) : CutoutJunctionCorrection(*AEdge);
    ACalculated.Add(correction);
    return ACalculated;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Corrections

TZRValue CutoutMitreCorrection(const TEdge& AEdge) {
    // Works out the length to add to a hole offset. A left or right edge joined to a neighbour is
    // decided by its junction alone; other edges depend on their own mitre. An edge without a
    // panel gives 0.
    const TGlassPanel* panel = AEdge.Parent();
    if (panel == nullptr) {
        return TZRValue(0.0);
    }
    const TEdgeType type = AEdge.EdgeType();
    if (type == TEdgeType::etLeft && panel->HasPrev()) {
        const TJunction* junction = panel->LeftJunction();
        switch (junction->Intersection()) {
        case TJunctionIntersection::NoOverlapMiter:
            return CorrectionValue(SlopeRise(AEdge.Mitre(), panel->Thickness()));
        // At its left junction this panel is the right-hand one, so this is the case where it
        // overlaps its neighbour. The neighbour's glass then sets the amount: 10 thick without a
        // mitre gives 10, turning a stored offset of 50 into 60.
        case TJunctionIntersection::RightPanelOverlaps: {
            const TGlassPanel* neighbour = junction->LeftPanel();
            if (neighbour == nullptr) {
                return TZRValue(0.0);
            }
            return CorrectionValue(MitredThickness(*neighbour, neighbour->RightEdge()));
        }
        // The other ways of joining end here with 0. The edge's own mitre is not consulted for a
        // joined edge, as the test for it further down is never reached.
        default:
            return TZRValue(0.0);
        }
    }
    if (type == TEdgeType::etRight && panel->HasNext()) {
        const TJunction* junction = panel->RightJunction();
        switch (junction->Intersection()) {
        case TJunctionIntersection::NoOverlapMiter:
            return CorrectionValue(SlopeRise(AEdge.Mitre(), panel->Thickness()));
        // The mirror of the left side: here this panel is the left-hand one of the junction, so it
        // overlaps when the left panel does, and the neighbour is taken from the right.
        case TJunctionIntersection::LeftPanelOverlaps: {
            const TGlassPanel* neighbour = junction->RightPanel();
            if (neighbour == nullptr) {
                return TZRValue(0.0);
            }
            return CorrectionValue(MitredThickness(*neighbour, neighbour->LeftEdge()));
        }
        default:
            return TZRValue(0.0);
        }
    }
    // Reached by edges that are neither left nor right, and by a left or right edge at the end of
    // a run, where there is no neighbour and so no junction to decide.
    if (AEdge.IsMitred()) {
        return CorrectionValue(SlopeRise(AEdge.Mitre(), panel->Thickness()));
    }
    return TZRValue(0.0);
}

TZRValue CutoutJunctionCorrection(const TEdge& AEdge) {
    // The counterpart of CutoutMitreCorrection for offsets that shrink at a joint. It looks at the
    // junction only, so an edge without a neighbour gives 0 even when it is mitred.
    const TGlassPanel* panel = AEdge.Parent();
    if (panel == nullptr) {
        return TZRValue(0.0);
    }
    const TEdgeType type = AEdge.EdgeType();
    const TJunction* junction = nullptr;
    // The overlap that counts here is the neighbour lying over this panel, the opposite of the
    // case CutoutMitreCorrection looks for. It is therefore the left panel's at a left edge and
    // the right panel's at a right edge.
    TJunctionIntersection overlap{};
    const TEdge* farEdge = nullptr;
    if (type == TEdgeType::etLeft && panel->HasPrev()) {
        junction = panel->LeftJunction();
        overlap = TJunctionIntersection::LeftPanelOverlaps;
        farEdge = panel->RightEdge();
    } else if (type == TEdgeType::etRight && panel->HasNext()) {
        junction = panel->RightJunction();
        overlap = TJunctionIntersection::RightPanelOverlaps;
        farEdge = panel->LeftEdge();
    }
    if (junction == nullptr) {
        return TZRValue(0.0);
    }
    double value = 0;
    if (junction->Intersection() == TJunctionIntersection::NoOverlapSquare) {
        // The bend away from a straight line is split evenly between the two panels: a junction
        // angle of 90 gives a slope of 45 for each, and a straight junction of 180 gives a slope
        // of 0.
        value = SlopeRise((180 - junction->Angle()) / 2, panel->Thickness());
    } else if (junction->Intersection() == overlap) {
        value = MitredThickness(*panel, farEdge);
    }
    // The amount is reversed so that the caller can add it like any other correction. An overlap
    // worth 10 turns a stored offset of 50 into 40. An intersection matched by neither branch
    // leaves the value at 0.
    return CorrectionValue(-value);
}

// ---------------------------------------------------------------------------------------------
// TCutoutProperties

TCutoutProperties::TCutoutProperties(TCutoutBase* AParent)
    : FParent(AParent) {}

// A shape without an override contributes no legend lines; the empty string is a valid answer, not
// an error.
std::string TCutoutProperties::GetLegendText() {
    return {};
}

// The name is the part after the resource prefix. Overrides append a suffix to the class name, so
// renaming a shape class also changes the name of the picture that is looked up.
std::string TCutoutProperties::GetTemplateName() const {
    return ClassName();
}

// An override must answer true for exactly the inset types for which its GetTemplateName adds an
// inset suffix, or the picture and this answer would disagree about the inset.
bool TCutoutProperties::GetTemplateIncludesInset() const {
    return false;
}

// A shape without a cutout and a cutout without an owning part give the same empty answer. The
// hole offset getters take that as a reason to answer the stored value.
std::optional<TCutoutOwner> TCutoutProperties::GetPart() const {
    return FParent != nullptr ? FParent->OwnerPart() : std::nullopt;
}

// The inset belongs to the cutout, not to the shape, so it is asked for each time instead of being
// copied. A shape without a cutout behaves as one without an inset.
TCutoutInsetType TCutoutProperties::ParentInsetType() const noexcept {
    return FParent != nullptr ? FParent->InsetType() : TCutoutInsetType::citNone;
}

void TCutoutProperties::FromXml(TXmlNode ANode) {
    TkwBusinessObject::FromXml(ANode);
}

void TCutoutProperties::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
}

std::unique_ptr<TCutoutProperties> CreateCutoutProperties(TCutoutType AType, TCutoutBase* AParent) {
    // No kind is a valid request that yields no object, so whoever holds the result must allow for
    // a null shape. The retired kinds that ReadLegacyKind handles have no case here and end in the
    // conversion error; they must be translated before this is called.
    switch (AType) {
    case TCutoutType::ctNone:
        return nullptr;
    case TCutoutType::ctHoleSingle:
        return std::make_unique<TCPHoleSingle>(AParent);
    case TCutoutType::ctHoleDouble:
        return std::make_unique<TCPHoleDouble>(AParent);
    case TCutoutType::ctHoleTriple:
        return std::make_unique<TCPHoleTriple>(AParent);
    case TCutoutType::ctMouseEars:
        return std::make_unique<TCPMouseEars>(AParent);
    case TCutoutType::ctRound:
        return std::make_unique<TCPNotchRound>(AParent);
    case TCutoutType::ctRectangle:
        return std::make_unique<TCPRectangle>(AParent);
    case TCutoutType::ctRoundedRectangle:
        return std::make_unique<TCPRoundedRectangle>(AParent);
    case TCutoutType::ctRoundedRectangleSingleHole:
        return std::make_unique<TCPNotchRectRoundedSingleHole>(AParent);
    case TCutoutType::ctRoundedRectangleDoubleHole:
        return std::make_unique<TCPNotchRectRoundedDoubleHole>(AParent);
    case TCutoutType::ctUNotch:
        return std::make_unique<TCPUNotch>(AParent);
    case TCutoutType::ctHoleCountersunk:
        return std::make_unique<TCPHoleCounterSunk>(AParent);
    case TCutoutType::ctHoleQuadruple:
        return std::make_unique<TCPHoleQuadruple>(AParent);
    case TCutoutType::ctNotchRectRoundedSingleKeyHole:
        return std::make_unique<TCPNotchRectRoundedSingleKeyHole>(AParent);
    case TCutoutType::ctHoleDoubleCountersunk:
        return std::make_unique<TCPDoubleHoleCounterSunk>(AParent);
    case TCutoutType::ctMouseEarsAlt:
        return std::make_unique<TCPMouseEarsAlt>(AParent);
    case TCutoutType::ctKeyHole:
        return std::make_unique<TCPKeyHole>(AParent);
    case TCutoutType::ctDoubleKeyHole:
        return std::make_unique<TCPDoubleKeyHole>(AParent);
    default:
        break;
    }
    const int ordinal = static_cast<int>(AType);
    RaiseConvertError("The cutout kind " + std::to_string(ordinal) + " has no shape class");
}

// ---------------------------------------------------------------------------------------------
// Holes

void TCPHoleSingle::SetHoleOffsetInwards(TLength AValue) {
    // Sets the stored offset. Where a correction applies, the getter answers a different number:
    // after setting 50 with a correction of 10 it answers 60.
    FHoleOffsetInwards.SetValue(AValue.FValue);
}

TZRValue& TCPHoleSingle::GetHoleOffsetInwards(const std::optional<TCutoutOwner>& AOwner) {
    // The stored member itself is answered when there is no owner, when the cutout is not
    // positioned, or when the part is a handle. TCPHoleDouble relies on the handle case to adjust
    // the stored value.
    if (AOwner && AOwner->Positioned && AOwner->Kind != TCutoutOwnerKind::Handle) {
        return Corrected(FCalculatedHoleOffsetInwards, FHoleOffsetInwards, HoleCorrection(*AOwner),
                         AOwner->Edge);
    }
    return FHoleOffsetInwards;
}

std::string TCPHoleSingle::HoleDiameterString() const {
    return DiameterString(FHoleDiameter);
}

TZRValue& TCPHoleSingle::GetHeight() {
    // One hole spans nothing along the edge, because the extent of the hole kinds runs between
    // hole centres. The cutout's offset thus already points at the hole itself.
    FHeight.Clear();
    return FHeight;
}

// One list drives both reading and writing, which keeps the element names the same in both
// directions. A new dimension belongs in this list; adding it to only one of the two methods would
// lose it on a save and reload.
#define VARDELL_HOLE_SINGLE_FIELDS(F)                                                                        \
    F(Child, "HoleDiameter", FHoleDiameter)                                                                  \
    F(OffsetOrBaseInset, "HoleOffsetInwards", FHoleOffsetInwards)

void TCPHoleSingle::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        // A missing element is not an error: the dimensions keep the values they had, which for a
        // newly made shape are its initial ones.
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_HOLE_SINGLE_FIELDS);
}

void TCPHoleSingle::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    // The stored offset is written, never the corrected one. Saving a corrected value would have
    // the correction applied a second time after loading.
    VARDELL_XML_WRITE_FIELDS(VARDELL_HOLE_SINGLE_FIELDS);
}

TZRValue& TCPHoleDouble::GetHoleOffsetInwards(const std::optional<TCutoutOwner>& AOwner) {
    TZRValue& result = TCPHoleSingle::GetHoleOffsetInwards(AOwner);
    // The addresses are compared, not the values: a reference to anything but the stored member
    // means that the base class has answered its calculated copy, and there is nothing more to do.
    // A correction of zero would fool a comparison of values.
    if (&result != &FHoleOffsetInwards) {
        return result;
    }
    if (AOwner && AOwner->Positioned && AOwner->Kind == TCutoutOwnerKind::Handle &&
        AOwner->TowelBarCentreOnPanel && AOwner->Edge != nullptr && AOwner->Edge->Parent() != nullptr) {
        // Centres the pair of holes across the panel by sharing out what the distance between them
        // leaves. A panel 700 wide with the second hole 300 further in gives 200, so the holes lie
        // at 200 and 500, each 200 from its side. Both systems are worked out separately.
        const TZRValue& width = AOwner->Edge->Parent()->Width();
        const double imperial = (width.ValueImperial() - FHole2OffsetInwards.ValueImperial()) / 2;
        const double metric = (width.ValueMetric() - FHole2OffsetInwards.ValueMetric()) / 2;
        if (std::isfinite(imperial) && std::isfinite(metric)) {
            // This getter changes the stored offset, so the centred value is also what a later
            // save writes. If either number is not finite, the old offset stays as it was.
            FHoleOffsetInwards.Assign(imperial, metric);
        }
    }
    return FHoleOffsetInwards;
}

TZRValue& TCPHoleDouble::GetHeight() {
    // The extent is the distance between the two hole centres, without the hole radii. With an
    // extent of 100 and the cutout's middle at 500 along the edge, the first hole lies at 450.
    CopyBoth(FHeight, FHole2OffsetAlong);
    return FHeight;
}

#define VARDELL_HOLE_DOUBLE_FIELDS(F)                                                                        \
    F(Child, "Hole2OffsetInwards", FHole2OffsetInwards)                                                      \
    F(Child, "Hole2OffsetAlong", FHole2OffsetAlong)

void TCPHoleDouble::FromXml(TXmlNode ANode) {
    TCPHoleSingle::FromXml(ANode);
    // The test is repeated although the base class makes it too: the base returns without a
    // signal, and reading would otherwise go on here with a node that is not there.
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_HOLE_DOUBLE_FIELDS);
}

void TCPHoleDouble::ToXml(TXmlNode ANode) const {
    TCPHoleSingle::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_HOLE_DOUBLE_FIELDS);
}

TZRValue& TCPHoleTriple::GetHeight() {
    CopyBoth(FHeight, FHole2OffsetAlong);
    // The third hole is measured from the second, not from the first, so the distances add up: 100
    // and 80 give an extent of 180.
    FHeight.Add(FHole3OffsetAlong);
    return FHeight;
}

#define VARDELL_HOLE_TRIPLE_FIELDS(F)                                                                        \
    F(Child, "Hole3OffsetInwards", FHole3OffsetInwards)                                                      \
    F(Child, "Hole3OffsetAlong", FHole3OffsetAlong)

void TCPHoleTriple::FromXml(TXmlNode ANode) {
    TCPHoleDouble::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_HOLE_TRIPLE_FIELDS);
}

void TCPHoleTriple::ToXml(TXmlNode ANode) const {
    TCPHoleDouble::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_HOLE_TRIPLE_FIELDS);
}

std::string TCPHoleCounterSunk::GetLegendText() {
    // The hole diameter is passed along because the countersink record holds only what concerns
    // the head: its diameter, angle and side.
    return JoinLines({DimLine("A", HoleOffsetInwards()), CountersinkLines(FCountersink, FHoleDiameter)});
}

std::string TCPDoubleHoleCounterSunk::GetLegendText() {
    return JoinLines({DimLine("A", HoleOffsetInwards()), DimLine("B", FHole2OffsetInwards),
                      DimLine("C", FHole2OffsetAlong), CountersinkLines(FCountersink, FHoleDiameter)});
}

// The fields are reached through the parameter instead of through members, so that shapes without
// a common countersink base can share this list. The same parameter name has to be kept in the two
// functions below.
#define VARDELL_COUNTERSINK_FIELDS(F)                                                                        \
    F(Child, "HeadDiameter", ACountersink.HeadDiameter)                                                      \
    F(FixedFloat, "CountersinkAngle", ACountersink.Angle)                                                    \
    F(Boolean, "CountersinkOnFront", ACountersink.OnFront)

void ReadCountersink(TXmlNode ANode, TCountersink& ACountersink) {
    VARDELL_XML_READ_FIELDS(VARDELL_COUNTERSINK_FIELDS);
}

void WriteCountersink(TXmlNode ANode, const TCountersink& ACountersink) {
    VARDELL_XML_WRITE_FIELDS(VARDELL_COUNTERSINK_FIELDS);
}

std::string CountersinkDiameterString(const TCountersink& ACountersink) {
    return DiameterString(ACountersink.HeadDiameter);
}

// ---------------------------------------------------------------------------------------------
// Mouse ears

TZRValue& TCPMouseEars::GetHeight() {
    // The notch sets the extent, wherever the ear holes lie. The result is a copy, so changing it
    // does not resize the notch.
    CopyBoth(FHeight, FNotchAlong);
    return FHeight;
}

std::string TCPMouseEars::GetLegendText() {
    return JoinLines({DimLine("A", FNotchInwards), DimLine("B", FHoleOffsetInwards),
                      DimLine("C", FNotchAlong), DimLine("D", FHoleOffsetAlong),
                      DimLine(cDiameterSign, FHoleDiameter)});
}

std::string TCPMouseEars::GetTemplateName() const {
    return GetTemplateIncludesInset() ? ClassName() + "InsetSquare" : ClassName();
}

bool TCPMouseEars::GetTemplateIncludesInset() const {
    return ParentInsetType() == TCutoutInsetType::citSquare;
}

#define VARDELL_MOUSE_EARS_FIELDS(F)                                                                         \
    F(Child, "HoleDiameter", FHoleDiameter)                                                                  \
    F(Child, "HoleOffsetInwards", FHoleOffsetInwards)                                                        \
    F(Child, "HoleOffsetAlong", FHoleOffsetAlong)                                                            \
    F(Child, "NotchInwards", FNotchInwards)                                                                  \
    F(Child, "NotchAlong", FNotchAlong)

void TCPMouseEars::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // The older radius element marks the whole shape as stored in older measures, so it switches
    // the meaning of the hole offsets too and not only that of the diameter.
    if (ANode.ChildNamed("HoleRadius").IsNil()) {
        VARDELL_XML_READ_FIELDS(VARDELL_MOUSE_EARS_FIELDS);
        return;
    }
    // The older measures: the hole from the notch's floor, each hole from the notch side.
    XmlReadChild(ANode, "NotchInwards", FNotchInwards);
    XmlReadChild(ANode, "NotchAlong", FNotchAlong);
    ReadDoubledDim(ANode, "HoleRadius", FHoleDiameter);
    TZRValue oldInwards(TUnitType::utLinear);
    TZRValue oldAlong(TUnitType::utLinear);
    XmlReadChild(ANode, "HoleOffsetInwards", oldInwards);
    XmlReadChild(ANode, "HoleOffsetAlong", oldAlong);
    // The notch has to be read before this point, as both conversions build on it. Going inwards,
    // a hole 5 beyond a notch 40 deep becomes 45 from the edge.
    AssignComputed(FHoleOffsetInwards, oldInwards.ValueImperial() + FNotchInwards.ValueImperial(),
                   oldInwards.ValueMetric() + FNotchInwards.ValueMetric(), ANode, "HoleOffsetInwards");
    // Taking the old distance off at both sides turns it into the distance between the holes: a
    // notch of 60 along with each hole 10 in from its side gives 60 - 2 x 10 = 40. Holes set in by
    // more than half the notch give a negative result, which is accepted.
    AssignComputed(FHoleOffsetAlong, FNotchAlong.ValueImperial() - 2 * oldAlong.ValueImperial(),
                   FNotchAlong.ValueMetric() - 2 * oldAlong.ValueMetric(), ANode, "HoleOffsetAlong");
}

void TCPMouseEars::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_MOUSE_EARS_FIELDS);
}

// The whole legend is built again instead of extending the inherited text, because E has to stand
// before the diameter line that ends it.
std::string TCPMouseEarsAlt::GetLegendText() {
    return JoinLines({DimLine("A", FNotchInwards), DimLine("B", FHoleOffsetInwards),
                      DimLine("C", FNotchAlong), DimLine("D", FHoleOffsetAlong),
                      DimLine("E", FHole2OffsetInwards), DimLine(cDiameterSign, FHoleDiameter)});
}

#define VARDELL_MOUSE_EARS_ALT_FIELDS(F) F(Child, "Hole2OffsetInwards", FHole2OffsetInwards)

void TCPMouseEarsAlt::FromXml(TXmlNode ANode) {
    TCPMouseEars::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // The base class has already dealt with older measures by now. The second hole's offset is
    // taken as stored in both cases, without any conversion.
    VARDELL_XML_READ_FIELDS(VARDELL_MOUSE_EARS_ALT_FIELDS);
}

void TCPMouseEarsAlt::ToXml(TXmlNode ANode) const {
    TCPMouseEars::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_MOUSE_EARS_ALT_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// Round notch

TZRValue& TCPNotchRound::GetHeight() {
    // The full diameter is taken as the extent, even when the centre lies off the edge and the
    // circle cuts a shorter stretch of it.
    CopyBoth(FHeight, FHoleDiameter);
    return FHeight;
}

std::string TCPNotchRound::GetLegendText() {
    // The sign is dropped for display; without a square inset the template with the negative
    // suffix tells on which side of the edge the centre lies. A stored -5 is shown as 5. The local
    // keeps the stored offset unchanged.
    TZRValue offset(std::fabs(FHoleOffsetInwards.Value()));
    return JoinLines({DimLine("A", offset), DimLine(cDiameterSign, FHoleDiameter)});
}

std::string TCPNotchRound::GetTemplateName() const {
    // The order matters: a square inset wins over a negative offset, so a notch with both gets the
    // inset template and no combined name is asked for.
    if (ParentInsetType() == TCutoutInsetType::citSquare) {
        return ClassName() + "InsetSquare";
    }
    if (FHoleOffsetInwards.LessThan(0.0)) {
        return ClassName() + "Negative";
    }
    return ClassName();
}

bool TCPNotchRound::GetTemplateIncludesInset() const {
    return ParentInsetType() == TCutoutInsetType::citSquare;
}

#define VARDELL_NOTCH_ROUND_FIELDS(F)                                                                        \
    F(DiameterOrRadius, "HoleDiameter", FHoleDiameter)                                                       \
    F(Child, "HoleOffsetInwards", FHoleOffsetInwards)

void TCPNotchRound::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_NOTCH_ROUND_FIELDS);
}

void TCPNotchRound::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_NOTCH_ROUND_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// Rectangles

TZRValue& TCPRectangle::GetHeight() {
    CopyBoth(FHeight, FNotchAlong);
    return FHeight;
}

std::string TCPRectangle::GetLegendText() {
    return JoinLines({DimLine("A", FNotchInwards), DimLine("B", FNotchAlong)});
}

std::string TCPRectangle::GetTemplateName() const {
    return GetTemplateIncludesInset() ? ClassName() + "InsetSquare" : ClassName();
}

bool TCPRectangle::GetTemplateIncludesInset() const {
    return ParentInsetType() == TCutoutInsetType::citSquare;
}

#define VARDELL_RECTANGLE_FIELDS(F)                                                                          \
    F(Child, "NotchInwards", FNotchInwards)                                                                  \
    F(Child, "NotchAlong", FNotchAlong)

void TCPRectangle::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_RECTANGLE_FIELDS);
}

void TCPRectangle::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_RECTANGLE_FIELDS);
}

TZRValue& TCPRoundedRectangle::GetHeight() {
    CopyBoth(FHeight, FNotchAlong);
    return FHeight;
}

std::string TCPRoundedRectangle::GetLegendText() {
    return JoinLines({DimLine("A", FNotchInwards), DimLine("B", FNotchAlong), DimLine("R", FCornerRadius)});
}

std::string TCPRoundedRectangle::GetTemplateName() const {
    // Only round and raked insets have their own picture for this shape. A radius or square inset
    // falls back to the plain one, and GetTemplateIncludesInset then answers false.
    switch (ParentInsetType()) {
    case TCutoutInsetType::citRound:
        return ClassName() + "InsetRound";
    case TCutoutInsetType::citRake:
        return ClassName() + "InsetRake";
    default:
        return ClassName();
    }
}

bool TCPRoundedRectangle::GetTemplateIncludesInset() const {
    const TCutoutInsetType inset = ParentInsetType();
    return inset == TCutoutInsetType::citRound || inset == TCutoutInsetType::citRake;
}

#define VARDELL_ROUNDED_RECTANGLE_FIELDS(F)                                                                  \
    F(Child, "CornerRadius", FCornerRadius)                                                                  \
    F(Child, "NotchInwards", FNotchInwards)                                                                  \
    F(Child, "NotchAlong", FNotchAlong)

void TCPRoundedRectangle::FromXml(TXmlNode ANode) {
    // All the fields of this shape are in its own list, so the call goes straight to the common
    // base class.
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_ROUNDED_RECTANGLE_FIELDS);
}

void TCPRoundedRectangle::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_ROUNDED_RECTANGLE_FIELDS);
}

std::string TCPNotchRectRoundedSingleHole::HoleDiameterString() const {
    return DiameterString(FHoleDiameter);
}

TZRValue& TCPNotchRectRoundedSingleHole::GetHeight() {
    // A hole offset along the edge may exceed the notch, so the larger of the two counts: a notch
    // of 60 with a hole offset of 80 gives 80. The radius of the hole is not added.
    CopyLarger(FHeight, FNotchAlong, FHoleOffsetAlong);
    return FHeight;
}

std::string TCPNotchRectRoundedSingleHole::GetLegendText() {
    return JoinLines({DimLine("A", FNotchInwards), DimLine("B", FNotchAlong),
                      DimLine("C", FHoleOffsetInwards), DimLine("D", FHoleOffsetAlong),
                      DimLine("R", FCornerRadius), DimLine(cDiameterSign, FHoleDiameter)});
}

#define VARDELL_ROUNDED_SINGLE_HOLE_FIELDS(F)                                                                \
    F(Child, "HoleDiameter", FHoleDiameter)                                                                  \
    F(Child, "HoleOffsetInwards", FHoleOffsetInwards)                                                        \
    F(Child, "HoleOffsetAlong", FHoleOffsetAlong)                                                            \
    F(Child, "CornerRadius", FCornerRadius)                                                                  \
    F(Child, "NotchInwards", FNotchInwards)                                                                  \
    F(Child, "NotchAlong", FNotchAlong)

void TCPNotchRectRoundedSingleHole::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_ROUNDED_SINGLE_HOLE_FIELDS);
}

void TCPNotchRectRoundedSingleHole::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_ROUNDED_SINGLE_HOLE_FIELDS);
}

std::string TCPNotchRectRoundedSingleKeyHole::GetLegendText() {
    return JoinLines({DimLine("A", FNotchInwards), DimLine("B", FNotchAlong),
                      DimLine("C", FHoleOffsetInwards), DimLine("D", FHoleOffsetAlong),
                      DimLine("E", FNotchKeyWidth), DimLine("R", FCornerRadius),
                      DimLine(cDiameterSign, FHoleDiameter)});
}

#define VARDELL_ROUNDED_SINGLE_KEY_HOLE_FIELDS(F) F(Child, "NotchKeyWidth", FNotchKeyWidth)

// The inherited reader handles the notch and hole fields, which leaves only the key width for the
// list of this class.
void TCPNotchRectRoundedSingleKeyHole::FromXml(TXmlNode ANode) {
    TCPNotchRectRoundedSingleHole::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_ROUNDED_SINGLE_KEY_HOLE_FIELDS);
}

void TCPNotchRectRoundedSingleKeyHole::ToXml(TXmlNode ANode) const {
    TCPNotchRectRoundedSingleHole::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_ROUNDED_SINGLE_KEY_HOLE_FIELDS);
}

std::string TCPNotchRectRoundedDoubleHole::HoleDiameterString() const {
    return DiameterString(FHoleDiameter);
}

TZRValue& TCPNotchRectRoundedDoubleHole::GetHeight() {
    // Three candidates are compared by their plain numbers, starting from the first hole: offsets
    // of 80 and 95 with a notch of 60 give 95. On a tie the earlier one stays, which makes no
    // difference to the result.
    double largest = FHole1OffsetAlong.Value();
    if (FHole2OffsetAlong.Value() > largest) {
        largest = FHole2OffsetAlong.Value();
    }
    if (FNotchAlong.Value() > largest) {
        largest = FNotchAlong.Value();
    }
    FHeight.SetValue(largest);
    return FHeight;
}

std::string TCPNotchRectRoundedDoubleHole::GetLegendText() {
    return JoinLines({DimLine("A", FNotchInwards), DimLine("B", FNotchAlong),
                      DimLine("C", FHole1OffsetInwards), DimLine("D", FHole1OffsetAlong),
                      DimLine("E", FHole2OffsetAlong), DimLine("R", FCornerRadius),
                      DimLine(cDiameterSign, FHoleDiameter)});
}

#define VARDELL_ROUNDED_DOUBLE_HOLE_FIELDS(F)                                                                \
    F(Child, "CornerRadius", FCornerRadius)                                                                  \
    F(Child, "HoleDiameter", FHoleDiameter)                                                                  \
    F(Child, "Hole1OffsetInwards", FHole1OffsetInwards)                                                      \
    F(Child, "Hole1OffsetAlong", FHole1OffsetAlong)                                                          \
    F(Child, "Hole2OffsetInwards", FHole2OffsetInwards)                                                      \
    F(Child, "Hole2OffsetAlong", FHole2OffsetAlong)                                                          \
    F(Child, "NotchInwards", FNotchInwards)                                                                  \
    F(Child, "NotchAlong", FNotchAlong)

void TCPNotchRectRoundedDoubleHole::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_ROUNDED_DOUBLE_HOLE_FIELDS);
}

void TCPNotchRectRoundedDoubleHole::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_ROUNDED_DOUBLE_HOLE_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// U notch

TZRValue& TCPUNotch::GetHoleOffsetInwards(const std::optional<TCutoutOwner>& AOwner) {
    // Unlike the single hole, a handle is not left out here. It gets no correction, but the answer
    // is still the calculated copy, so writing through it does not reach the stored offset.
    if (AOwner && AOwner->Positioned) {
        const TCorrection correction =
            AOwner->Kind == TCutoutOwnerKind::GlassClamp ? GlassClampCorrection(*AOwner) : TCorrection::None;
        return Corrected(FCalculatedHoleOffsetInwards, FHoleOffsetInwards, correction, AOwner->Edge);
    }
    return FHoleOffsetInwards;
}

TZRValue& TCPUNotch::GetHeight() {
    CopyBoth(FHeight, FNotchAlong);
    return FHeight;
}

std::string TCPUNotch::GetLegendText() {
    return JoinLines({DimLine("A", HoleOffsetInwards()), DimLine("B", FNotchAlong),
                      DimLine(cDiameterSign, FHoleDiameter)});
}

std::string TCPUNotch::GetTemplateName() const {
    // The inset is tested before the notch form, so a V notch with a square inset uses the inset
    // picture. The rake suffix stands for the V form and not for a raked inset, which is why
    // GetTemplateIncludesInset stays false for it.
    if (ParentInsetType() == TCutoutInsetType::citSquare) {
        return ClassName() + "InsetSquare";
    }
    if (IsVNotch()) {
        return ClassName() + "Rake";
    }
    return ClassName();
}

bool TCPUNotch::GetTemplateIncludesInset() const {
    return ParentInsetType() == TCutoutInsetType::citSquare;
}

#define VARDELL_U_NOTCH_FIELDS(F)                                                                            \
    F(Child, "HoleOffsetInwards", FHoleOffsetInwards)                                                        \
    F(DiameterOrRadius, "HoleDiameter", FHoleDiameter)                                                       \
    F(Child, "NotchAlong", FNotchAlong)

void TCPUNotch::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_U_NOTCH_FIELDS);
}

void TCPUNotch::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_U_NOTCH_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// Key holes

TZRValue& TCPKeyHole::GetHeight() {
    // The slot is what meets the edge, so its width counts as the extent and the hole at its end
    // does not, even when the hole is wider.
    CopyBoth(FHeight, FNotchWidth);
    return FHeight;
}

std::string TCPKeyHole::GetLegendText() {
    return JoinLines(
        {DimLine("A", FNotchWidth), DimLine("B", FHoleOffsetInwards), DimLine(cDiameterSign, FHoleDiameter)});
}

#define VARDELL_KEY_HOLE_FIELDS(F)                                                                           \
    F(Child, "HoleDiameter", FHoleDiameter)                                                                  \
    F(Child, "HoleOffsetInwards", FHoleOffsetInwards)                                                        \
    F(Child, "NotchWidth", FNotchWidth)

void TCPKeyHole::FromXml(TXmlNode ANode) {
    TCutoutProperties::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_KEY_HOLE_FIELDS);
}

void TCPKeyHole::ToXml(TXmlNode ANode) const {
    TCutoutProperties::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_KEY_HOLE_FIELDS);
}

TZRValue& TCPDoubleKeyHole::GetHeight() {
    // The offset runs between matching points of the two slots, so one slot width is added to
    // reach the outer sides of both: an offset of 100 with slots 20 wide gives 120.
    CopyBoth(FHeight, FKeyHoleOffset);
    FHeight.Add(FNotchWidth);
    return FHeight;
}

std::string TCPDoubleKeyHole::GetLegendText() {
    // The inherited legend goes in as one block, so C follows the diameter line here instead of
    // preceding it.
    return JoinLines({TCPKeyHole::GetLegendText(), DimLine("C", FKeyHoleOffset)});
}

#define VARDELL_DOUBLE_KEY_HOLE_FIELDS(F) F(Child, "KeyHoleOffset", FKeyHoleOffset)

void TCPDoubleKeyHole::FromXml(TXmlNode ANode) {
    TCPKeyHole::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_DOUBLE_KEY_HOLE_FIELDS);
}

void TCPDoubleKeyHole::ToXml(TXmlNode ANode) const {
    TCPKeyHole::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_DOUBLE_KEY_HOLE_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// Insets

std::string TCutoutInsetBase::GetLegendText() const {
    return {};
}

std::unique_ptr<TCutoutInsetBase> CreateCutoutInset(TCutoutInsetType AType) {
    // As with the shapes, no inset yields no object, and the holder must expect a null pointer.
    switch (AType) {
    case TCutoutInsetType::citNone:
        return nullptr;
    case TCutoutInsetType::citRadius:
        return std::make_unique<TCutoutInsetRadius>();
    case TCutoutInsetType::citRound:
        return std::make_unique<TCutoutInsetRound>();
    case TCutoutInsetType::citSquare:
        return std::make_unique<TCutoutInsetSquare>();
    case TCutoutInsetType::citRake:
        return std::make_unique<TCutoutInsetRake>();
    }
    // Reached only with a number that matches none of the cases above, such as a cast from a
    // damaged value.
    RaiseConvertError("The cutout inset type " + std::to_string(static_cast<int>(AType)) + " is not valid");
}

std::string TCutoutInsetRadius::GetLegendText() const {
    return DimLine(rsCutoutLegendR2, FRadius);
}

#define VARDELL_INSET_RADIUS_FIELDS(F) F(Child, "Radius", FRadius)

void TCutoutInsetRadius::FromXml(TXmlNode ANode) {
    TCutoutInsetBase::FromXml(ANode);
    // An inset without an element of its own keeps its initial measurements, in the same way as
    // the shapes do.
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_INSET_RADIUS_FIELDS);
}

void TCutoutInsetRadius::ToXml(TXmlNode ANode) const {
    TCutoutInsetBase::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_INSET_RADIUS_FIELDS);
}

std::string TCutoutInsetRound::GetLegendText() const {
    return JoinLines({DimLine(rsCutoutLegendR2, FRadius), DimLine(rsCutoutLegendX, FInsetInwards),
                      DimLine(rsCutoutLegendY, FInsetAlong)});
}

#define VARDELL_INSET_ROUND_FIELDS(F)                                                                        \
    F(Child, "Radius", FRadius)                                                                              \
    F(Child, "InsetInwards", FInsetInwards)                                                                  \
    F(Child, "InsetAlong", FInsetAlong)

void TCutoutInsetRound::FromXml(TXmlNode ANode) {
    TCutoutInsetBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_INSET_ROUND_FIELDS);
}

void TCutoutInsetRound::ToXml(TXmlNode ANode) const {
    TCutoutInsetBase::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_INSET_ROUND_FIELDS);
}

std::string TCutoutInsetRecess::GetLegendText() const {
    return JoinLines({DimLine(rsCutoutLegendX, FInsetInwards), DimLine(rsCutoutLegendY, FInsetAlong)});
}

#define VARDELL_INSET_RECESS_FIELDS(F)                                                                       \
    F(Child, "InsetInwards", FInsetInwards)                                                                  \
    F(Child, "InsetAlong", FInsetAlong)

void TCutoutInsetRecess::FromXml(TXmlNode ANode) {
    TCutoutInsetBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_INSET_RECESS_FIELDS);
}

void TCutoutInsetRecess::ToXml(TXmlNode ANode) const {
    TCutoutInsetBase::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_INSET_RECESS_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// TCutoutBase

TCutoutBase::TCutoutBase() = default;

TCutoutBase::~TCutoutBase() = default;

void TCutoutBase::SetCutoutType(TCutoutType AValue) {
    // The new shape is built before anything changes, so a kind that raises leaves the old kind
    // and shape in place together. The old shape is destroyed on success, even when the kind stays
    // the same: its measurements are lost, and pointers or references into it must not be used
    // afterwards.
    auto properties = CreateCutoutProperties(AValue, this);
    FCutoutType = AValue;
    FProperties = std::move(properties);
}

void TCutoutBase::SetInsetType(TCutoutInsetType AValue) {
    // Follows the same order as SetCutoutType, so that the stored type and the inset object cannot
    // drift apart when the factory raises. Setting the type it already has also starts over with a
    // new inset.
    auto inset = CreateCutoutInset(AValue);
    FInsetType = AValue;
    FInset = std::move(inset);
}

bool TCutoutBase::IsHoleType() const noexcept {
    // Only the plain and countersunk holes count. Key holes and notches that come with holes also
    // cut into the edge and are left out, so a new hole kind has to be entered here by hand.
    switch (FCutoutType) {
    case TCutoutType::ctHoleSingle:
    case TCutoutType::ctHoleDouble:
    case TCutoutType::ctHoleTriple:
    case TCutoutType::ctHoleCountersunk:
    case TCutoutType::ctHoleQuadruple:
    case TCutoutType::ctHoleDoubleCountersunk:
        return true;
    default:
        return false;
    }
}

std::string TCutoutBase::TemplateResourceName() const {
    if (!FProperties) {
        // Callers have to check for a kind first. There is no picture to fall back on, and going
        // on would follow a null pointer.
        RaiseDeveloperError("A cutout without a kind has no template");
    }
    return "PNG_" + FProperties->GetTemplateName();
}

bool TCutoutBase::TemplateIncludesInset() const {
    if (FInsetType == TCutoutInsetType::citNone || !FProperties) {
        return false;
    }
    // A cutout can have an inset and still get false here, since the shape decides which insets
    // its pictures show.
    return FProperties->GetTemplateIncludesInset();
}

void TCutoutBase::FromXml(TXmlNode ANode) {
    TIndexedDBObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    const int stored = ANode.AttributeAsInteger("CutoutType");
    const auto kind = EnumFromOrdinal<TCutoutType>(stored);
    // Two things are tested: that the number is a known kind at all, and that the kind is still in
    // use. Failing either sends the reading down the legacy path, which raises for numbers it
    // cannot translate.
    if (kind && cCurrentCutoutTypes.Contains(*kind)) {
        // The inset type is read before either setter runs, so a failure on it leaves the kind and
        // the inset as they were.
        const auto inset = ReadXmlOrdinal<TCutoutInsetType>(ANode, "InsetType");
        SetCutoutType(*kind);
        SetInsetType(inset);
        if (FProperties) {
            // The setters have just made empty objects, so no measurement of a former shape can
            // survive here. When the child element is missing, the shape gets a nil node and keeps
            // its initial values.
            FProperties->FromXml(ANode.ChildNamed("CutoutProperties"));
        }
        if (FInset) {
            FInset->FromXml(ANode.ChildNamed("Inset"));
        }
    } else {
        ReadLegacyKind(ANode, stored);
    }
    // An absent attribute leaves the present id alone, so reading into a used cutout can keep the
    // id it had before.
    if (ANode.HasAttribute("CatalogueId")) {
        FCatalogueId = ANode.AttributeAsInteger("CatalogueId");
    }
}

void TCutoutBase::ReadLegacyKind(TXmlNode ANode, int AStoredKind) {
    const auto kind = EnumFromOrdinal<TCutoutType>(AStoredKind);
    // Numbers outside the enumeration are stopped here, because the switch below works on the kind
    // and an empty optional must not be dereferenced.
    if (!kind) {
        RaiseException(rsLegacyInsetNotchNotHandled);
    }
    switch (*kind) {
    case TCutoutType::ctInsetRect: {
        SetCutoutType(TCutoutType::ctRectangle);
        // The cast is valid because SetCutoutType has just made an object of this very class. The
        // same pairing holds for the other casts in this method: change the kind or inset set
        // above one and its cast must change too.
        auto* rectangle = static_cast<TCPRectangle*>(FProperties.get());
        // In this older form the fields with a 2 describe the notch itself, and those without it,
        // read below, the inset. They lie directly in the cutout's element, not in a child.
        XmlReadChild(ANode, "Notch2Along", rectangle->NotchAlong());
        XmlReadChild(ANode, "Notch2Inwards", rectangle->NotchInwards());
        SetInsetType(TCutoutInsetType::citSquare);
        auto* inset = static_cast<TCutoutInsetSquare*>(FInset.get());
        XmlReadChild(ANode, "NotchAlong", inset->InsetAlong());
        XmlReadChild(ANode, "NotchInwards", inset->InsetInwards());
        return;
    }
    case TCutoutType::ctInsetRound: {
        SetCutoutType(TCutoutType::ctRound);
        auto* round = static_cast<TCPNotchRound*>(FProperties.get());
        // The radius is doubled here by hand because the fields of this form are not in a child
        // element the shape could read itself.
        ReadDoubledDim(ANode, "HoleRadius", round->HoleDiameter());
        XmlReadChild(ANode, "HoleOffsetInwards", round->HoleOffsetInwards());
        SetInsetType(TCutoutInsetType::citSquare);
        auto* inset = static_cast<TCutoutInsetSquare*>(FInset.get());
        XmlReadChild(ANode, "NotchAlong", inset->InsetAlong());
        XmlReadChild(ANode, "NotchInwards", inset->InsetInwards());
        return;
    }
    case TCutoutType::ctSquareInsetUNotch:
    case TCutoutType::ctSquareInsetMouseEars: {
        // Two retired kinds share one path, since they differ only in the shape beneath the square
        // inset.
        SetCutoutType(*kind == TCutoutType::ctSquareInsetUNotch ? TCutoutType::ctUNotch
                                                                : TCutoutType::ctMouseEars);
        // The shape's measurements already sit in their own child element here, so the shape can
        // read them itself, older radius fields included. Only the inset fields are still taken
        // from the cutout's element.
        FProperties->FromXml(ANode.ChildNamed("CutoutProperties"));
        SetInsetType(TCutoutInsetType::citSquare);
        auto* inset = static_cast<TCutoutInsetSquare*>(FInset.get());
        XmlReadChild(ANode, "InsetInwards", inset->InsetInwards());
        XmlReadChild(ANode, "InsetAlong", inset->InsetAlong());
        return;
    }
    case TCutoutType::ctRoundedInsetRoundedRectangle: {
        SetCutoutType(TCutoutType::ctRoundedRectangle);
        FProperties->FromXml(ANode.ChildNamed("CutoutProperties"));
        SetInsetType(TCutoutInsetType::citRound);
        auto* inset = static_cast<TCutoutInsetRound*>(FInset.get());
        XmlReadChild(ANode, "InsetInwards", inset->InsetInwards());
        XmlReadChild(ANode, "InsetAlong", inset->InsetAlong());
        // The radius has a longer name in the older form than in the inset's own element, so the
        // inset cannot simply be asked to read this node.
        XmlReadChild(ANode, "InsetCornerRadius", inset->Radius());
        return;
    }
    case TCutoutType::ctRakedInsetRoundedRectangle: {
        SetCutoutType(TCutoutType::ctRoundedRectangle);
        FProperties->FromXml(ANode.ChildNamed("CutoutProperties"));
        // A raked inset has no radius to take over, which is the difference from the round case
        // above.
        SetInsetType(TCutoutInsetType::citRake);
        auto* inset = static_cast<TCutoutInsetRake*>(FInset.get());
        XmlReadChild(ANode, "InsetInwards", inset->InsetInwards());
        XmlReadChild(ANode, "InsetAlong", inset->InsetAlong());
        return;
    }
    default:
        // A known kind that is neither current nor translated above ends here, instead of becoming
        // a cutout without a shape.
        RaiseException(rsLegacyInsetNotchNotHandled);
    }
}

void TCutoutBase::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    // The kind written is the one held now. A cutout read from a retired kind is thus saved as its
    // current kind with a separate inset, and takes the ordinary path when it is next read.
    ANode.SetAttribute("CutoutType", static_cast<int>(FCutoutType));
    ANode.SetAttribute("InsetType", static_cast<int>(FInsetType));
    // A child element is added only for an object that exists, so a cutout without a kind or inset
    // is saved by its attributes alone. The child names must match those FromXml asks for.
    if (FProperties) {
        FProperties->ToXml(ANode.AddChild("CutoutProperties"));
    }
    if (FInset) {
        FInset->ToXml(ANode.AddChild("Inset"));
    }
    ANode.SetAttribute("CatalogueId", FCatalogueId);
}

} // namespace vardell
