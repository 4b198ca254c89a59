/*
 * Works out where the overhead strip of one glass panel lies and hands its four sides and its
 * label to child views. Start point, length, height and rotation define the uncut strip; the
 * outline functions derive the cut-backs and corners from the view and its panel. The owner
 * decides the start: a panel view puts the strip above its top dimensions, a junction view puts a
 * second strip against the one before it. That second strip reads its predecessor's rotation and
 * corners, so the order in the list matters. No position is stored here; each call computes it
 * afresh.
 */
#include "views/TopDownViews.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "core/DualMode.h"
#include "core/Raise.h"
#include "views/DimensionViews.h"
#include "views/JunctionViews.h"
#include "views/PanelViews.h"
#include "views/PrimitiveViews.h"
#include "views/StripOutline.h"

#include <memory>

namespace vardell {

namespace {

// The thickness of the strip and the length of a strip outside a panel view.
const TkwDualModeValue cStripHeight = TkwDualModeValue::Create(4, 101);
const TkwDualModeValue cStripLength = TkwDualModeValue::Create(50, 1300);
// Half the length of the construction lines crossed to find the start in a panel view.
constexpr double cLineHalfLength = 10000;

} // namespace

// --- TGlassPanelTopDownViewBase ------------------------------------------------------------

TGlassPanelTopDownViewBase::TGlassPanelTopDownViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel)
    : TkwViewObjectContainer(AOwner)
    , FGlassPanel(AGlassPanel) {
    if (FGlassPanel == nullptr) {
        RaiseDeveloperError("TGlassPanelTopDownViewBase: a top-down view needs its glass panel");
    }
    const TLayerType layer = TLayerType::latGlassPanelOverhead;
    // The corners go in as callables, not as points: Height() is still pure virtual while this
    // constructor runs, so no corner can be worked out until the derived object exists. Each line
    // starts at the corner where the line before it ended, and the fourth closes the outline.
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return FrontLeft(); }, [this] { return FrontRight(); }, layer));
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return FrontRight(); }, [this] { return BackRight(); }, layer));
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return BackRight(); }, [this] { return BackLeft(); }, layer));
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return BackLeft(); }, [this] { return FrontLeft(); }, layer));
    Children().Add(std::make_unique<TTextViewBase>(
        this, "Overhead view", [this] { return TextCentre(); }, 0, TLayerType::latGlassPanelOverheadText));
}

const TJunction* TGlassPanelTopDownViewBase::LeftJunction() const {
    return FGlassPanel->LeftJunction();
}

double TGlassPanelTopDownViewBase::Length() const {
    if (const TGlassPanelViewBase* panelView = PanelViewOwner()) {
        // A panel view without an edge container still gets a length, the fixed one, whereas
        // StartPointInPanelView() raises in that case.
        if (const TkwViewObjectContainer* edges = panelView->EdgeContainer()) {
            return edges->BoundsWidth();
        }
    }
    return cStripLength.GetValue();
}

double TGlassPanelTopDownViewBase::Rotation() const {
    if (PanelViewOwner() != nullptr || InList() == nullptr || IsFirst()) {
        return 0;
    }
    const TJunction* junction = LeftJunction();
    if (junction == nullptr || junction->Angle() == 180) {
        return 0;
    }
    // The strip turns by what the junction angle lacks to 180, on top of the previous strip's
    // turn. After a strip at 0, a junction of 90 gives 180 - 90 + 0 = 90 and one of 135 gives 45.
    return NormaliseAngle(180 - junction->Angle() + Prev()->Rotation());
}

double TGlassPanelTopDownViewBase::HeightRotation() const {
    return NormaliseAngle(Rotation() + 90);
}

TPointDouble TGlassPanelTopDownViewBase::StartPoint() const {
    if (PanelViewOwner() != nullptr) {
        return StartPointInPanelView();
    }
    return StartPointInJunctionView();
}

TPointDouble TGlassPanelTopDownViewBase::StartPointInPanelView() const {
    const TGlassPanelViewBase& panelView = *PanelViewOwner();
    const TkwViewObjectContainer* edges = panelView.EdgeContainer();
    const TDimensionViewListContainer* dimensions = panelView.DimensionContainer();
    // The panel view has to build both containers before anything asks this strip for its
    // position.
    if (edges == nullptr || dimensions == nullptr) {
        RaiseDeveloperError(ClassName() + ": the panel view has no edge container or dimension lists yet");
    }
    const TDimensionViewList* top = &dimensions->Top();
    const double heightRotation = HeightRotation();
    // Rotation() is 0 in a panel view, so this line runs level and the next one climbs at 90.
    // Their crossing takes its height from the dimensions and its side from the edges.
    const TLineDouble alongTop = LineThroughPoint(top->TopLeft(), Rotation(), cLineHalfLength);
    const TLineDouble upLeftSide = LineThroughPoint(edges->TopLeft(), heightRotation, cLineHalfLength);
    return Translated(LineIntersection(alongTop, upLeftSide), 2 * DoubleTextHeight.GetValue(),
                      heightRotation);
}

TPointDouble TGlassPanelTopDownViewBase::StartPointInJunctionView() const {
    const TJunctionViewBase* junctionView = JunctionViewOwner();
    if (junctionView == nullptr) {
        // With neither kind of owner there is nothing to align to, so the strip starts at the
        // origin.
        return TPointDouble{};
    }
    if (InList() == nullptr || IsFirst()) {
        return junctionView->StartPoint();
    }
    const auto* previous = dynamic_cast<const TGlassPanelTopDownViewBase*>(Prev());
    const TJunction* junction = LeftJunction();
    if (previous == nullptr || junction == nullptr) {
        RaiseDeveloperError(ClassName() + ": the second strip of a junction view needs the first strip and "
                                          "its panel's left junction");
    }
    const double h = Height();
    const double r = Rotation();
    const double p = previous->Rotation();
    const double a = junction->Angle();
    const double lf = LeftFrontCutBack();
    // Strips in line keep a gap of a quarter of their height, 1 in for 4 in. Going back by the
    // front cut-back makes that gap count from the mitred front corner, not from the uncut start.
    if (a == 180) {
        return Translated(Translated(previous->FrontRight(), h / 4, r), lf, OppositeAngle(r));
    }
    const bool inside = a < 180;
    // The examples in the cases take h = 4, the first strip at 0 and a junction of 90, hence r =
    // 90. They count from the first strip's front right corner, first along that strip, then
    // towards its back.
    switch (junction->Intersection()) {
    case TJunctionIntersection::NoOverlapSquare:
        // Starts 5 along and 5 back. The thickness runs from there towards the first strip, to 1
        // along, so the strips stay h / 4 apart in both directions and neither covers the other's
        // end.
        if (inside) {
            return Translated(Translated(Translated(previous->BackRight(), h / 4, p), h / 4, r), h,
                              NormaliseAngle(r - 90));
        }
        return Translated(Translated(previous->FrontRight(), h / 4, p), h / 4, r);
    case TJunctionIntersection::NoOverlapMiter:
        // Half of r points midway between the two strips only while the first one lies at 0, as
        // the first strip of a list does.
        if (inside) {
            return Translated(previous->FrontRight(), h / 4, r / 2);
        }
        return Translated(Translated(previous->FrontRight(), h / 4, r / 2 + 180), lf, OppositeAngle(r));
    case TJunctionIntersection::LeftPanelOverlaps:
        // Starts 0 along and 5 back: past the first strip's height of 4 and the gap of 1, which
        // makes 1.25 * h. The second strip ends behind the first one.
        if (inside) {
            return Translated(previous->FrontRight(), 1.25 * h, r);
        }
        return Translated(Translated(previous->FrontRight(), h, OppositeAngle(p)), h / 4, r);
    case TJunctionIntersection::RightPanelOverlaps:
        // Starts 5 along and 0 back. The second strip's own height of 4 reaches back to 1 along,
        // so it covers the first strip's end with the gap between.
        if (inside) {
            return Translated(previous->FrontRight(), 1.25 * h, p);
        }
        return Translated(Translated(previous->FrontRight(), h / 4, p), h, OppositeAngle(r));
    }
    // Reached only by a value outside the four cases, since each of them returns.
    RaiseDeveloperError(std::string(rsBadIntersectionType));
}

TPointDouble TGlassPanelTopDownViewBase::EndPoint() const {
    // The corner diagonally opposite the start in the uncut rectangle; mitres do not move it.
    return Translated(Translated(StartPoint(), Length(), LengthRotation()), Height(), HeightRotation());
}

double TGlassPanelTopDownViewBase::LeftFrontCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).LeftFront;
}

double TGlassPanelTopDownViewBase::LeftBackCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).LeftBack;
}

double TGlassPanelTopDownViewBase::RightFrontCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).RightFront;
}

double TGlassPanelTopDownViewBase::RightBackCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).RightBack;
}

TPointDouble TGlassPanelTopDownViewBase::FrontLeft() const {
    return StripFrontLeft(*this, *FGlassPanel);
}

TPointDouble TGlassPanelTopDownViewBase::FrontRight() const {
    return StripFrontRight(*this, *FGlassPanel);
}

TPointDouble TGlassPanelTopDownViewBase::BackRight() const {
    return StripBackRight(*this, *FGlassPanel);
}

TPointDouble TGlassPanelTopDownViewBase::BackLeft() const {
    return StripBackLeft(*this, *FGlassPanel);
}

TPointDouble TGlassPanelTopDownViewBase::TextCentre() const {
    return Translated(Translated(StartPoint(), Length() / 2, Rotation()), Height() / 2, HeightRotation());
}

// --- the kinds -----------------------------------------------------------------------------

double TGlassPanelTopDownViewScaled::Height() const {
    return cStripHeight.GetValue();
}

double TGlassPanelTopDownViewStandardised::Height() const {
    return cStripHeight.GetValue();
}

} // namespace vardell
