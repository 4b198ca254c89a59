/*
 * Draws a notch set back from the edge by building an ordinary notch view as a child and joining
 * it to the edge on both sides. Control runs start join, notch, end join. The inset tells the
 * notch where to start, while the notch tells the inset how long it is, and from that length
 * follow the end of the notch, the end join and the total length. Anything that reads the length
 * before the notch view is stored raises an error. The derived views differ in the shape of the
 * join and in the inset measures they supply.
 */
#include "views/InsetCutoutViews.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "core/Raise.h"
#include "core/ZRValue.h"

#include <memory>

namespace vardell {

namespace {

constexpr const char* rsSubCutoutTypeNotSupported = "Sub Cutout type not supported!";

// The cutout's inset as the class the view draws; another class raises EkwDeveloperException.
template <class T>
T& InsetOf(const TCutoutViewBase& AView) {
    // A cutout without an inset ends up here as well, because casting a null pointer gives null.
    // The cast is repeated on each call, so the measures come from the inset the cutout has at
    // that moment.
    auto* inset = dynamic_cast<T*>(AView.Cutout().Inset());
    if (inset == nullptr) {
        RaiseDeveloperError(AView.ClassName() + ": the cutout's inset is not the kind the view draws");
    }
    return *inset;
}

} // namespace

// --- The inset base ----------------------------------------------------------------------

void TInsetEdgeCutoutViewBase::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    // The notch view has to exist before the end join, whose points depend on the notch length.
    // The start join's own steps use only the inset's measures.
    CreateStartInset();
    CreateSubCutout();
    CreateEndInset();
}

namespace {

// The notch view is made for the same cutout as the inset. Its ends are callables on the inset, so
// it follows when the inset's points move; they hold a plain pointer, so AInset must outlive the
// notch view.
template <class T>
std::unique_ptr<TEdgeCutoutViewBase> MakeSubCutout(TInsetEdgeCutoutViewBase* AInset) {
    return MakeCutoutView<T>(
        AInset, &AInset->Cutout(), [AInset] { return AInset->SubCutoutStart(); },
        [AInset] { return AInset->SubCutoutEnd(); });
}

std::unique_ptr<TEdgeCutoutViewBase> NewSubCutout(TInsetEdgeCutoutViewBase* AInset) {
    switch (AInset->Cutout().CutoutType()) {
    // Both mouse ear kinds are drawn by one notch view class.
    case TCutoutType::ctMouseEars:
    case TCutoutType::ctMouseEarsAlt:
        return MakeSubCutout<TMouseEarsCutoutView>(AInset);
    case TCutoutType::ctRound:
        return MakeSubCutout<TRoundCutoutView>(AInset);
    case TCutoutType::ctRectangle:
        return MakeSubCutout<TRectangleCutoutView>(AInset);
    case TCutoutType::ctRoundedRectangle:
        return MakeSubCutout<TRoundedRectangleCutoutView>(AInset);
    case TCutoutType::ctRoundedRectangleSingleHole:
        return MakeSubCutout<TRoundedRectangleSingleHoleCutoutView>(AInset);
    case TCutoutType::ctRoundedRectangleDoubleHole:
        return MakeSubCutout<TRoundedRectangleDoubleHoleCutoutView>(AInset);
    case TCutoutType::ctUNotch:
        return MakeSubCutout<TUNotchCutoutView>(AInset);
    case TCutoutType::ctNotchRectRoundedSingleKeyHole:
        return MakeSubCutout<TRoundedRectangleSingleKeyHoleCutoutView>(AInset);
    default:
        RaiseDeveloperError(rsSubCutoutTypeNotSupported);
    }
}

} // namespace

void TInsetEdgeCutoutViewBase::CreateSubCutout() {
    // Children() owns the notch view and FSubCutout only points to it. Until this assignment is
    // done the field is null, so a notch view that asked for its end while being made would raise.
    FSubCutout = Children().Add(NewSubCutout(this));
    GrindingContainer().SetSubCutout(FSubCutout);
}

// Asks the notch view each time instead of keeping a number, so the inset's length follows changes
// in the notch.
double TInsetEdgeCutoutViewBase::SubCutoutLength() const {
    if (FSubCutout == nullptr) {
        RaiseDeveloperError(ClassName() + ": the inset's notch view is not made yet");
    }
    return FSubCutout->Length();
}

// --- Radius and round insets -------------------------------------------------------------

double TRadiusOrRoundedInsetEdgeCutoutViewBase::Length() const {
    // Each side takes one radius and one step along. With a radius of 10, a step of 5 and a notch
    // of 40 the total is 20 + 10 + 40 = 70.
    return 2 * ScaledInsetRadius() + 2 * ScaledInsetAlong() + SubCutoutLength();
}

// With the same numbers and a step inwards of 8, written as along/in from the start point, the
// centre is 10/8, the arc runs between 0/8 and 10/18, and the notch starts at 15/18.
TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::ArcCentre1() const {
    const TPointDouble centre = Translated(StartPoint(), ScaledInsetRadius(), LengthRotation());
    const double inwards = ScaledInsetInwards();
    return inwards > 0 ? Translated(centre, inwards, InwardRotation()) : centre;
}

// Lies on the glass edge only when the step inwards is zero; otherwise it is that far inside, and
// a straight line joins it to the start point.
TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::StartArcOnEdge() const {
    return Translated(ArcCentre1(), ScaledInsetRadius(), OppositeAngle(LengthRotation()));
}

TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::StartArcInside() const {
    return Translated(ArcCentre1(), ScaledInsetRadius(), InwardRotation());
}

TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::SubCutoutStart() const {
    const double along = ScaledInsetAlong();
    const TPointDouble start = StartArcInside();
    return along > 0 ? Translated(start, along, LengthRotation()) : start;
}

TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::SubCutoutEnd() const {
    return Translated(SubCutoutStart(), SubCutoutLength(), LengthRotation());
}

// Steps over both straight parts and the notch from the first centre. Continuing the example, 10 +
// 10 + 40 puts it at 60/8, and the last arc ends at 70/8, level with the total length of 70.
TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::ArcCentre2() const {
    return Translated(ArcCentre1(), 2 * ScaledInsetAlong() + SubCutoutLength(), LengthRotation());
}

TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::EndArcInside() const {
    return Translated(ArcCentre2(), ScaledInsetRadius(), InwardRotation());
}

TPointDouble TRadiusOrRoundedInsetEdgeCutoutViewBase::EndArcOnEdge() const {
    return Translated(ArcCentre2(), ScaledInsetRadius(), LengthRotation());
}

void TRadiusOrRoundedInsetEdgeCutoutViewBase::CreateStartInset() {
    std::vector<TCutoutOutlinePiece> pieces;
    // The straight lines are left out when their step is zero, which would give them no length.
    // This is decided while building, so a step that later becomes positive gets its line only
    // when the outline is built again.
    if (ScaledInsetInwards() > 0) {
        pieces.push_back(OutlineLine([this] { return StartPoint(); }, [this] { return StartArcOnEdge(); }));
    }
    // The arc takes its inside end first, against the walk from edge to notch. The end join passes
    // its edge end first, so both arcs turn the same way round their centres; swapping one pair
    // would reverse that arc.
    pieces.push_back(OutlineArc([this] { return ArcCentre1(); }, [this] { return ScaledInsetRadius(); },
                                [this] { return StartArcInside(); }, [this] { return StartArcOnEdge(); }));
    if (ScaledInsetAlong() > 0) {
        pieces.push_back(OutlineLine([this] { return StartArcInside(); }, [this] { return SubCutoutStart(); }));
    }
    AddCutoutOutline(*this, pieces, true);
}

void TRadiusOrRoundedInsetEdgeCutoutViewBase::CreateEndInset() {
    std::vector<TCutoutOutlinePiece> pieces;
    if (ScaledInsetAlong() > 0) {
        pieces.push_back(OutlineLine([this] { return SubCutoutEnd(); }, [this] { return EndArcInside(); }));
    }
    pieces.push_back(OutlineArc([this] { return ArcCentre2(); }, [this] { return ScaledInsetRadius(); },
                                [this] { return EndArcOnEdge(); }, [this] { return EndArcInside(); }));
    if (ScaledInsetInwards() > 0) {
        pieces.push_back(OutlineLine([this] { return EndArcOnEdge(); }, [this] { return EndPoint(); }));
    }
    AddCutoutOutline(*this, pieces, true);
}

double TRadiusInsetEdgeCutoutView::ScaledInsetRadius() const {
    return ScaleFactor() * InsetOf<TCutoutInsetRadius>(*this).Radius().Value();
}

double TRoundInsetEdgeCutoutView::ScaledInsetRadius() const {
    return ScaleFactor() * InsetOf<TCutoutInsetRound>(*this).Radius().Value();
}

double TRoundInsetEdgeCutoutView::ScaledInsetAlong() const {
    return ScaleFactor() * InsetOf<TCutoutInsetRound>(*this).InsetAlong().Value();
}

double TRoundInsetEdgeCutoutView::ScaledInsetInwards() const {
    return ScaleFactor() * InsetOf<TCutoutInsetRound>(*this).InsetInwards().Value();
}

// --- Square and raked insets -------------------------------------------------------------

double TSquareOrRakedInsetEdgeCutoutViewBase::Length() const {
    // The step inwards adds no length. With a step of 5 on each side and a notch of 40 the total
    // is 50.
    return 2 * ScaledInsetAlong() + SubCutoutLength();
}

TPointDouble TSquareOrRakedInsetEdgeCutoutViewBase::SubCutoutStart() const {
    return Translated(Translated(StartPoint(), ScaledInsetAlong(), LengthRotation()), ScaledInsetInwards(),
                      InwardRotation());
}

TPointDouble TSquareOrRakedInsetEdgeCutoutViewBase::SubCutoutEnd() const {
    return Translated(SubCutoutStart(), SubCutoutLength(), Rotation());
}

double TSquareInsetEdgeCutoutView::ScaledInsetAlong() const {
    return ScaleFactor() * InsetOf<TCutoutInsetSquare>(*this).InsetAlong().Value();
}

double TSquareInsetEdgeCutoutView::ScaledInsetInwards() const {
    return ScaleFactor() * InsetOf<TCutoutInsetSquare>(*this).InsetInwards().Value();
}

// The outline goes inwards first and then along, so this corner lies directly inside the start
// point. With steps of 5 along and 8 in, the join runs 0/0, 0/8, 5/8, meeting the notch at
// SubCutoutStart.
TPointDouble TSquareInsetEdgeCutoutView::StepInside1() const {
    return Translated(StartPoint(), ScaledInsetInwards(), InwardRotation());
}

TPointDouble TSquareInsetEdgeCutoutView::StepInside2() const {
    return Translated(SubCutoutEnd(), ScaledInsetAlong(), LengthRotation());
}

void TSquareInsetEdgeCutoutView::CreateStartInset() {
    AddCutoutOutline(*this,
                     {OutlineLine([this] { return StartPoint(); }, [this] { return StepInside1(); }),
                      OutlineLine([this] { return StepInside1(); }, [this] { return SubCutoutStart(); })},
                     true);
}

// Mirrors the start join: along from the notch to the inner corner, then out to the end point. The
// pieces must keep this order so that each starts where the one before it ends.
void TSquareInsetEdgeCutoutView::CreateEndInset() {
    AddCutoutOutline(*this,
                     {OutlineLine([this] { return SubCutoutEnd(); }, [this] { return StepInside2(); }),
                      OutlineLine([this] { return StepInside2(); }, [this] { return EndPoint(); })},
                     true);
}

double TRakedInsetEdgeCutoutView::ScaledInsetAlong() const {
    return InsetOf<TCutoutInsetRake>(*this).InsetAlong().Value();
}

double TRakedInsetEdgeCutoutView::ScaledInsetInwards() const {
    return InsetOf<TCutoutInsetRake>(*this).InsetInwards().Value();
}

// The along and inwards steps are covered by one slanted line. Steps of 5 and 8 give a line from
// 0/0 to 5/8, with no corner point between.
void TRakedInsetEdgeCutoutView::CreateStartInset() {
    AddCutoutOutline(*this, {OutlineLine([this] { return StartPoint(); }, [this] { return SubCutoutStart(); })}, true);
}

void TRakedInsetEdgeCutoutView::CreateEndInset() {
    AddCutoutOutline(*this, {OutlineLine([this] { return SubCutoutEnd(); }, [this] { return EndPoint(); })}, true);
}

} // namespace vardell
