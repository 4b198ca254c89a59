/*
 * Places the circles, diameter texts, grinding circles and dimensions of cutouts with one to four
 * round holes. Each view reads its measures from the cutout's properties, multiplies them by the
 * scale factor and walks from the holes' origin inwards and along the edge to the hole centres.
 * Positions and radii are handed over as callables, so they are worked out when asked for, while
 * the choice of which primitives and dimensions exist is made once, during creation. The double
 * view builds on the single one and the triple on the double, each adding its own hole after the
 * inherited ones; the quadruple view stands apart. CreatePrimitives must run before
 * CreateDimensions, because the dimensions take the hole pointers it stores.
 */
#include "views/HoleCutoutViews.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/CutoutDimensionViews.h"
#include "views/DimensionViews.h"

namespace vardell {

namespace {

// Casts on each call and raises on a mismatch, so callers get a usable reference and need no null
// check. Missing properties fail the same way as properties of another class, since dynamic_cast
// of a null pointer gives null.
template <class TProperties>
TProperties& PropertiesAs(const TCutout& ACutout, const std::string& AViewClass) {
    auto* properties = dynamic_cast<TProperties*>(ACutout.Properties());
    if (properties == nullptr) {
        RaiseDeveloperError(AViewClass + ": the cutout's properties are not those of its kind");
    }
    return *properties;
}

} // namespace

// --- TSingleHoleCutoutView ---------------------------------------------------------------

TCPHoleSingle& TSingleHoleCutoutView::HoleProperties() const {
    // The double and triple views read their diameter and first inset through this too, so their
    // properties must also derive from TCPHoleSingle or the cast raises.
    return PropertiesAs<TCPHoleSingle>(Cutout(), ClassName());
}

// Without a panel the answer is false, so a view outside a panel keeps its own diameter texts.
bool TSingleHoleCutoutView::AllHolesSameDiameter() const {
    const TGlassPanel* panel = GlassPanel();
    return panel != nullptr && panel->AllHolesSameDiameter();
}

bool TSingleHoleCutoutView::ShowDiameterText() const {
    if (AllHolesSameDiameter()) {
        return false;
    }
    // Outside a slider glass bracket the cutout's kind alone decides; a missing parent part takes
    // this path as well.
    const TPart* part = Cutout().ParentPart();
    if (part == nullptr || part->PartType() != TPartType::ptSliderGlassBracket) {
        return Cutout().CutoutType() != TCutoutType::ctHoleDouble;
    }
    // A bracket with one hole labels that hole. With two, the address comparison below lets only
    // the cutout that is the bracket's own Cutout2 object carry the text; an equal copy would not
    // match.
    const auto* bracket = dynamic_cast<const TPPSliderGlassBracket*>(part->Properties());
    if (bracket == nullptr || !bracket->DoubleHole()) {
        return true;
    }
    // The bracket's own adjacent hole: the part answers no adjacent cutout for a bracket.
    return &bracket->Cutout2() == &Cutout();
}

TPointDouble TSingleHoleCutoutView::HoleInsetStart() const {
    return HolesOrigin();
}

// Serves both as the distance to the centre of hole 1 and as the length of the inset dimension, so
// the drawn hole and its dimension agree.
double TSingleHoleCutoutView::HoleInset() const {
    return ScaleFactor() * HoleProperties().HoleOffsetInwards().Value();
}

double TSingleHoleCutoutView::HoleRadius() const {
    return ScaleFactor() * HoleProperties().HoleDiameter().Value() / 2;
}

TPointDouble TSingleHoleCutoutView::Hole1Centre() const {
    return Translated(HolesOrigin(), HoleInset(), InwardRotation());
}

// The radius is scaled first and the allowance is then subtracted from it. With a diameter of 20,
// a scale of 0.5 and an allowance of 1, the hole radius is 5 and the grinding radius 4.
double TSingleHoleCutoutView::GrindingHoleRadius() const {
    return HoleRadius() - GrindingAllowance();
}

// Used for the second and third holes; it adds no diameter text, so a caller that wants one adds
// it with the returned pointer. ACentre is needed for both circles, so it may be moved only into
// the second.
THoleView* TSingleHoleCutoutView::AddHole(TPointDoubleMethod ACentre) {
    THoleView* hole = AddPrimitive<THoleView>(ACentre, [this] { return HoleRadius(); }, TLayerType::layDefault);
    AddGrindingPrimitive<THoleView>(std::move(ACentre), [this] { return GrindingHoleRadius(); },
                                    TLayerType::layGrinding);
    return hole;
}

void TSingleHoleCutoutView::CreatePrimitives() {
    THoleCutoutViewBase::CreatePrimitives();
    // Stored before the text is made, because the text is given this pointer; CreateDimensions
    // needs it later too.
    FHole1 = AddPrimitive<THoleView>([this] { return Hole1Centre(); }, [this] { return HoleRadius(); },
                                     TLayerType::layDefault);
    if (ShowDiameterText()) {
        AddPrimitive<THoleDiameterTextView>(FHole1, HoleProperties().HoleDiameterString(),
                                            [this] { return Hole1Centre(); });
    }
    AddGrindingPrimitive<THoleView>([this] { return Hole1Centre(); }, [this] { return GrindingHoleRadius(); },
                                    TLayerType::layGrinding);
}

void TSingleHoleCutoutView::CreateDimensions() {
    THoleCutoutViewBase::CreateDimensions();
    // A reference, not a copy: the dimension is given the address of the cutout's own value, so
    // that object has to live as long as the dimension uses it.
    TZRValue& inset = HoleProperties().HoleOffsetInwards();
    TDimensionViewList* list = CutoutDimensionList();
    // An inset of zero or less has no length to dimension, and without a list there is nowhere to
    // put it. In both cases the hole is still drawn.
    if (inset.Value() > 0 && list != nullptr) {
        list->Children().Add(std::make_unique<THoleInsetDimensionView>(
            this, &inset, FHole1, [this] { return HoleInsetStart(); }, [this] { return HoleInset(); },
            [this] { return Rotation(); }));
    }
}

// --- TSingleHoleCounterSunkCutoutView ----------------------------------------------------

namespace {

// The label of a countersunk hole sits halfway between the edge and the hole.
TPointDouble CounterSunkLabelCentre(const TSingleHoleCutoutView& AView, TPointDouble ACentre) {
    // The gap runs from the start point to the near rim of hole 1, not to its centre. With the
    // centre 40 away and a radius of 10 the gap is 30, so the label moves 15 inwards. A radius
    // larger than the distance makes the gap negative, and the label moves the other way.
    const double gap = DistanceBetweenPoints(AView.StartPoint(), AView.Hole1Centre()) - AView.HoleRadius();
    ACentre.Translate(gap / 2, AView.InwardRotation());
    return ACentre;
}

} // namespace

// Shifts the label position inherited from the plain view, so a change to the inherited position
// carries over here. The double countersunk view does the same with its own base.
TPointDouble TSingleHoleCounterSunkCutoutView::LabelCentre() const {
    return CounterSunkLabelCentre(*this, TSingleHoleCutoutView::LabelCentre());
}

void TSingleHoleCounterSunkCutoutView::CreatePrimitives() {
    TSingleHoleCutoutView::CreatePrimitives();
    auto& properties = PropertiesAs<TCPHoleCounterSunk>(Cutout(), ClassName());
    // The head circle shares its centre with hole 1 and goes on the cutout layer only; no grinding
    // circle is made for it. The callable refers to the properties object found here, so that
    // object must outlive the circle.
    FCounterSinkHole = AddPrimitive<THoleView>(
        [this] { return Hole1Centre(); },
        [this, &properties] { return ScaleFactor() * properties.HeadDiameter().Value() / 2; },
        TLayerType::layDefault);
}

// --- TDoubleHoleCutoutView ---------------------------------------------------------------

TCPHoleDouble& TDoubleHoleCutoutView::DoubleProperties() const {
    return PropertiesAs<TCPHoleDouble>(Cutout(), ClassName());
}

double TDoubleHoleCutoutView::Hole2Inset() const {
    return ScaleFactor() * DoubleProperties().Hole2OffsetInwards().Value();
}

double TDoubleHoleCutoutView::Hole2Spacing() const {
    return ScaleFactor() * DoubleProperties().Hole2OffsetAlong().Value();
}

// When the cutout is offset from the edge start, the inset line moves on by the hole spacing. With
// a spacing of 50 it starts 50 further along the edge; otherwise it stays at the holes' origin.
TPointDouble TDoubleHoleCutoutView::HoleInsetStart() const {
    TPointDouble result = HolesOrigin();
    if (Cutout().IsOffsetFromEdgeStart()) {
        result.Translate(Hole2Spacing(), LengthRotation());
    }
    return result;
}

TPointDouble TDoubleHoleCutoutView::Hole2Centre() const {
    // Flipping reverses only the step along the edge; the step inwards stays the same. With hole 1
    // at 0 along and 30 in, a spacing of 50 and a second inset of 10, hole 2 lies at 50 along and
    // 40 in, or at -50 along and 40 in when flipped. The second inset therefore counts from hole
    // 1, not from the edge.
    const double along = Cutout().FlipVertical() ? OppositeAngle(LengthRotation()) : LengthRotation();
    TPointDouble result = Translated(Hole1Centre(), Hole2Spacing(), along);
    result.Translate(Hole2Inset(), InwardRotation());
    return result;
}

// Chains the spacing dimension to the offset dimension so that the two lie end to end. It is
// called from a callable, so a missing offset dimension raises when the start is asked for, not
// when the spacing dimension is created.
TPointDouble TDoubleHoleCutoutView::AlongSpacingStart(double ASpacing) const {
    const TCutoutOffsetDimensionView* offset = DimensionView();
    if (offset == nullptr) {
        RaiseDeveloperError(ClassName() + ": the spacing along the edge follows the offset dimension");
    }
    if (Cutout().IsOffsetFromEdgeStart()) {
        return offset->EndPoint();
    }
    // Here the spacing comes before the offset dimension, so it starts one spacing back and ends
    // where the offset starts. If the offset starts at 200 along the edge and the spacing is 50,
    // this gives 150.
    return Translated(offset->StartPoint(), ASpacing, OppositeAngle(LengthRotation()));
}

// Keeps the inward dimension line clear of the rim of hole 1, on the side that depends on where
// the offset is measured from. If the radius is 10, ArrowSize gives 4 and HalfArrowSize 2, the
// line lies 16 back from the centre in the first case and 14 forward in the second.
TPointDouble TDoubleHoleCutoutView::InwardSpacingStart() const {
    const double a = LengthRotation();
    if (Cutout().IsOffsetFromEdgeStart()) {
        return Translated(Hole1Centre(), HoleRadius() + ArrowSize.GetValue() + HalfArrowSize.GetValue(),
                          OppositeAngle(a));
    }
    return Translated(Hole1Centre(), HoleRadius() + ArrowSize.GetValue(), a);
}

void TDoubleHoleCutoutView::CreatePrimitives() {
    TSingleHoleCutoutView::CreatePrimitives();
    FHole2 = AddHole([this] { return Hole2Centre(); });
    // The inherited step writes no text, since ShowDiameterText is false for this view. The one
    // diameter text therefore sits at hole 2, unless the panel's holes all share a diameter.
    if (!AllHolesSameDiameter()) {
        AddPrimitive<THoleDiameterTextView>(FHole2, HoleProperties().HoleDiameterString(),
                                            [this] { return Hole2Centre(); });
    }
}

void TDoubleHoleCutoutView::CreateDimensions() {
    TSingleHoleCutoutView::CreateDimensions();
    TCPHoleDouble& properties = DoubleProperties();
    TDimensionViewList* list = CutoutDimensionList();
    if (properties.Hole2OffsetAlong().Value() > 0 && list != nullptr) {
        list->Children().Add(std::make_unique<TDistanceBetween2HolesDimensionView>(
            this, &properties.Hole2OffsetAlong(), Hole1(), FHole2,
            [this] { return AlongSpacingStart(Hole2Spacing()); }, [this] { return Rotation(); }, false));
    }
    // This dimension becomes a child of the view itself, so unlike the spacing along the edge it
    // is made even when there is no dimension list.
    if (properties.Hole2OffsetInwards().Value() > 0) {
        Children().Add(std::make_unique<TDistanceBetween2HolesDimensionView>(
            this, &properties.Hole2OffsetInwards(), Hole1(), FHole2, [this] { return InwardSpacingStart(); },
            [this] { return InwardRotation(); }, true));
    }
}

// --- TDoubleHoleCounterSunkCutoutView ----------------------------------------------------

TPointDouble TDoubleHoleCounterSunkCutoutView::LabelCentre() const {
    return CounterSunkLabelCentre(*this, TDoubleHoleCutoutView::LabelCentre());
}

void TDoubleHoleCounterSunkCutoutView::CreatePrimitives() {
    TDoubleHoleCutoutView::CreatePrimitives();
    auto& properties = PropertiesAs<TCPDoubleHoleCounterSunk>(Cutout(), ClassName());
    // One callable serves both heads, so they cannot differ in size. Both circles come after the
    // inherited holes and rely on the properties object staying alive.
    const TDoubleMethod headRadius = [this, &properties] {
        return ScaleFactor() * properties.HeadDiameter().Value() / 2;
    };
    FCounterSinkHole = AddPrimitive<THoleView>([this] { return Hole1Centre(); }, headRadius, TLayerType::layDefault);
    FCounterSinkHole2 = AddPrimitive<THoleView>([this] { return Hole2Centre(); }, headRadius, TLayerType::layDefault);
}

// --- TTripleHoleCutoutView ---------------------------------------------------------------

TCPHoleTriple& TTripleHoleCutoutView::TripleProperties() const {
    return PropertiesAs<TCPHoleTriple>(Cutout(), ClassName());
}

// Both offsets count from hole 2, so moving hole 2 moves hole 3 with it. With hole 2 at 50 along
// and 40 in, offsets of 60 along and 5 in put hole 3 at 110 along and 45 in.
TPointDouble TTripleHoleCutoutView::Hole3Centre() const {
    TCPHoleTriple& properties = TripleProperties();
    const double k = ScaleFactor();
    TPointDouble result =
        Translated(Hole2Centre(), k * properties.Hole3OffsetAlong().Value(), LengthRotation());
    result.Translate(k * properties.Hole3OffsetInwards().Value(), InwardRotation());
    return result;
}

void TTripleHoleCutoutView::CreatePrimitives() {
    TDoubleHoleCutoutView::CreatePrimitives();
    FHole3 = AddHole([this] { return Hole3Centre(); });
}

void TTripleHoleCutoutView::CreateDimensions() {
    TDoubleHoleCutoutView::CreateDimensions();
    TCPHoleTriple& properties = TripleProperties();
    TDimensionViewList* list = CutoutDimensionList();
    if (properties.Hole3OffsetInwards().Value() > 0 && list != nullptr) {
        // Measured from hole 2 to hole 3, matching how Hole3Centre is built. No callable for a
        // start point is supplied here.
        list->Children().Add(std::make_unique<TDistanceBetween2HolesDimensionView>(
            this, &properties.Hole3OffsetInwards(), Hole2(), FHole3, nullptr, [this] { return InwardRotation(); },
            true));
    }
}

// --- TQuadrupleHoleCutoutView ------------------------------------------------------------

TCPHoleQuadruple& TQuadrupleHoleCutoutView::QuadrupleProperties() const {
    return PropertiesAs<TCPHoleQuadruple>(Cutout(), ClassName());
}

double TQuadrupleHoleCutoutView::Length() const {
    return ScaleFactor() * QuadrupleProperties().Hole2OffsetAlong().Value();
}

double TQuadrupleHoleCutoutView::HoleRadius() const {
    return ScaleFactor() * QuadrupleProperties().HoleDiameter().Value() / 2;
}

double TQuadrupleHoleCutoutView::GrindingHoleRadius() const {
    return HoleRadius() - GrindingAllowance();
}

TPointDouble TQuadrupleHoleCutoutView::Hole1Centre() const {
    return Translated(HolesOrigin(), ScaleFactor() * QuadrupleProperties().HoleOffsetInwards().Value(),
                      InwardRotation());
}

// The numbering differs from the double view: hole 2 lies straight inwards of hole 1, hole 3 along
// the edge from hole 1, and hole 4 inwards of hole 3. With an inset of 30, 50 along and 20
// inwards, the centres are 0/30, 0/50, 50/30 and 50/50 as along/in. One pair of spacings sets all
// four, so the grid stays a rectangle.
TPointDouble TQuadrupleHoleCutoutView::Hole2Centre() const {
    return Translated(Hole1Centre(), ScaleFactor() * QuadrupleProperties().Hole2OffsetInwards().Value(),
                      InwardRotation());
}

TPointDouble TQuadrupleHoleCutoutView::Hole3Centre() const {
    return Translated(Hole1Centre(), ScaleFactor() * QuadrupleProperties().Hole2OffsetAlong().Value(),
                      LengthRotation());
}

TPointDouble TQuadrupleHoleCutoutView::Hole4Centre() const {
    return Translated(Hole3Centre(), ScaleFactor() * QuadrupleProperties().Hole2OffsetInwards().Value(),
                      InwardRotation());
}

void TQuadrupleHoleCutoutView::CreatePrimitives() {
    THoleCutoutViewBase::CreatePrimitives();
    const TDoubleMethod radius = [this] { return HoleRadius(); };
    FHole1 = AddPrimitive<THoleView>([this] { return Hole1Centre(); }, radius, TLayerType::layDefault);
    // One text at hole 1 speaks for all four holes, which share one diameter property.
    if (ShowDiameterText()) {
        AddPrimitive<THoleDiameterTextView>(FHole1, QuadrupleProperties().HoleDiameterString(),
                                            [this] { return Hole1Centre(); });
    }
    FHole2 = AddPrimitive<THoleView>([this] { return Hole2Centre(); }, radius, TLayerType::layDefault);
    FHole3 = AddPrimitive<THoleView>([this] { return Hole3Centre(); }, radius, TLayerType::layDefault);
    FHole4 = AddPrimitive<THoleView>([this] { return Hole4Centre(); }, radius, TLayerType::layDefault);
    const TDoubleMethod grindingRadius = [this] { return GrindingHoleRadius(); };
    AddGrindingPrimitive<THoleView>([this] { return Hole1Centre(); }, grindingRadius, TLayerType::layGrinding);
    AddGrindingPrimitive<THoleView>([this] { return Hole2Centre(); }, grindingRadius, TLayerType::layGrinding);
    AddGrindingPrimitive<THoleView>([this] { return Hole3Centre(); }, grindingRadius, TLayerType::layGrinding);
    AddGrindingPrimitive<THoleView>([this] { return Hole4Centre(); }, grindingRadius, TLayerType::layGrinding);
}

void TQuadrupleHoleCutoutView::CreateDimensions() {
    THoleCutoutViewBase::CreateDimensions();
    TCPHoleQuadruple& properties = QuadrupleProperties();
    TDimensionViewList* list = CutoutDimensionList();
    if (properties.HoleOffsetInwards().Value() > 0 && list != nullptr) {
        list->Children().Add(std::make_unique<THoleInsetDimensionView>(
            this, &properties.HoleOffsetInwards(), FHole1, [this] { return HoleInsetStart(); },
            [this] { return ScaleFactor() * QuadrupleProperties().HoleOffsetInwards().Value(); },
            [this] { return Rotation(); }));
    }
    if (properties.Hole2OffsetInwards().Value() > 0) {
        Children().Add(std::make_unique<TDistanceBetween2HolesDimensionView>(
            this, &properties.Hole2OffsetInwards(), FHole1, FHole2,
            [this] {
                const double a = LengthRotation();
                if (Cutout().IsOffsetFromEdgeStart()) {
                    return Translated(Hole1Centre(),
                                      HoleRadius() + ArrowSize.GetValue() + HalfArrowSize.GetValue(),
                                      OppositeAngle(a));
                }
                return Translated(Hole1Centre(), HoleRadius() + HalfArrowSize.GetValue(), a);
            },
            [this] { return InwardRotation(); }, true));
    }
    if (properties.Hole2OffsetAlong().Value() > 0 && list != nullptr) {
        // The spacing along the edge runs from hole 1 to hole 3, the neighbour in that direction;
        // the inward one above uses hole 2. Swapping the pointers would pair a value with the
        // wrong holes.
        list->Children().Add(std::make_unique<TDistanceBetween2HolesDimensionView>(
            this, &properties.Hole2OffsetAlong(), FHole1, FHole3,
            [this] {
                // Follows the same end-to-end rule as the double view's AlongSpacingStart, with
                // Length() as the spacing.
                const TCutoutOffsetDimensionView* offset = DimensionView();
                if (offset == nullptr) {
                    RaiseDeveloperError(ClassName() + ": the spacing along the edge follows the offset dimension");
                }
                if (Cutout().IsOffsetFromEdgeStart()) {
                    return offset->EndPoint();
                }
                return Translated(offset->StartPoint(), Length(), OppositeAngle(LengthRotation()));
            },
            [this] { return Rotation(); }, false));
    }
}

} // namespace vardell
