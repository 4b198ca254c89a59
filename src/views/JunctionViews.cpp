/*
 * Builds the view tree for one junction and works out where its parts sit. The root's Update adds
 * a junction view, whose constructor creates two panel strips, the angle text, a circle and the
 * label inside it. The texts and the circle are given callbacks instead of fixed points, and these
 * read the strips' geometry through the pointers the view keeps.
 */
#include "views/JunctionViews.h"

#include "business/Junction.h"
#include "core/DualMode.h"
#include "core/Raise.h"
#include "views/PrimitiveViews.h"
#include "views/TopDownViews.h"

#include <memory>

namespace vardell {

namespace {

// The length of a strip outside a panel view; the junction picture is spaced in parts of it.
const TkwDualModeValue cStripLength = TkwDualModeValue::Create(50, 1300);
const TkwDualModeValue cLabelRadius = TkwDualModeValue::Create(5, 125);

} // namespace

TJunctionViewBase* TkwViewObjectBase::JunctionViewOwner() const {
    return NearestOwner<TJunctionViewBase>();
}

// --- TSingleJunctionView -------------------------------------------------------------------

TSingleJunctionView::TSingleJunctionView(TJunction* AJunction)
    : FJunction(AJunction) {
    if (FJunction == nullptr) {
        RaiseDeveloperError("TSingleJunctionView: a junction picture needs its junction");
    }
}

void TSingleJunctionView::Update(TkwInterfacedObject* ASubject) {
    BeginUpdate();
    try {
        TAbstractViewBase::Update(ASubject);
        Children().Add(std::make_unique<TJunctionViewBase>(this, FJunction));
    } catch (...) {
        // Pairs the BeginUpdate above when something throws, for instance when the junction view
        // rejects a junction that lacks a panel. The error then carries on to the caller.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// --- TJunctionViewBase ---------------------------------------------------------------------

TJunctionViewBase::TJunctionViewBase(TkwViewObjectBase* AOwner, TJunction* AJunction)
    : TkwViewObjectContainer(AOwner)
    , FJunction(AJunction) {
    // The null test comes first, so the panels are read only from a real junction. The strips
    // below rely on both panels being there.
    if (FJunction == nullptr || FJunction->LeftPanel() == nullptr || FJunction->RightPanel() == nullptr) {
        RaiseException("Invalid Junction!");
    }
    // The child list takes over the strip; the field only points at it, so it is valid just as
    // long as the child is kept.
    FLeftPanelTopDown =
        Children().Add(std::make_unique<TGlassPanelTopDownViewStandardised>(this, FJunction->LeftPanel()));
    FRightPanelTopDown =
        Children().Add(std::make_unique<TGlassPanelTopDownViewStandardised>(this, FJunction->RightPanel()));
    Children().Add(std::make_unique<TTextViewBase>(
        this, FJunction->AngleText(), [this] { return AngleTextPoint(); }, 0, TLayerType::layJunctions));
    Children().Add(std::make_unique<THoleView>(
        this, [this] { return LabelPoint(); }, [] { return cLabelRadius.GetValue(); },
        TLayerType::layJunctionLabels));
    Children().Add(std::make_unique<TTextViewBase>(
        this, "J" + std::to_string(FJunction->Index()), [this] { return LabelPoint(); }, 0,
        TLayerType::layJunctionLabels));
}

// List membership is tested before Prev is used. The gap comes to 12.5 in or 325 mm, measured
// along this view's own rotation.
TPointDouble TJunctionViewBase::StartPoint() const {
    if (InList() == nullptr || IsFirst()) {
        return TPointDouble{};
    }
    return Translated(Prev()->BottomRight(), cStripLength.GetValue() / 4, Rotation());
}

// An overlapping panel moves the corner by the right strip's height first, but only on the
// matching side of 180 degrees; at exactly 180 there is no such shift. The text then goes an
// eighth of the strip length further, 6.25 in or 162.5 mm, in direction 180 - angle / 2: 135 for a
// 90 degree junction, 45 for 270.
TPointDouble TJunctionViewBase::AngleTextPoint() const {
    const TGlassPanelTopDownViewStandardised& left = *FLeftPanelTopDown;
    const double angle = FJunction->Angle();
    const TJunctionIntersection intersection = FJunction->Intersection();
    TPointDouble result = left.BackRight();
    if (intersection == TJunctionIntersection::LeftPanelOverlaps && angle < 180) {
        result = Translated(result, FRightPanelTopDown->Height(), OppositeAngle(left.Rotation()));
    } else if (intersection == TJunctionIntersection::RightPanelOverlaps && angle > 180) {
        result = Translated(result, FRightPanelTopDown->Height(), left.Rotation());
    }
    return Translated(result, cStripLength.GetValue() / 8, NormaliseAngle(180 - angle / 2));
}

// Goes from the left strip's back-left corner by the left strip's length, but in the right strip's
// direction. Two steps of one label radius follow, along the left strip and against the right one.
TPointDouble TJunctionViewBase::LabelPoint() const {
    const TGlassPanelTopDownViewStandardised& left = *FLeftPanelTopDown;
    const TGlassPanelTopDownViewStandardised& right = *FRightPanelTopDown;
    const double label = cLabelRadius.GetValue();
    TPointDouble result = Translated(left.BackLeft(), left.Length(), right.LengthRotation());
    result = Translated(result, label, left.LengthRotation());
    return Translated(result, label, OppositeAngle(right.LengthRotation()));
}

} // namespace vardell
