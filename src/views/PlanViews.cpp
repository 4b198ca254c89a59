/*
 * Draws the shower from above as a chain of glass strips, one per panel, from the extreme left
 * panel to the right. An update rebuilds the chain, and each strip then works out its rotation and
 * start from the strip before it, so the order of the children is part of the geometry. Corner
 * points and label places are handed to the child views as functions, so they are worked out on
 * request, once the strips stand in their list. For a slider, a track line joins the two ends of
 * the door plane, and offset panels get a dimension to that line.
 */
#include "views/PlanViews.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/PrimitiveViews.h"
#include "views/StripOutline.h"

#include <cmath>
#include <memory>
#include <optional>

namespace vardell {

namespace {

// A panel side without an edge counts as a gap of 0, so callers can add the result
// unconditionally.
double TightGapAmount(const TEdge* AEdge) {
    return AEdge == nullptr ? 0 : AEdge->TightGap().Amount().Value();
}

double Offset(const TGlassPanel& APanel) {
    return static_cast<double>(APanel.CentrelineOffset());
}

// The strip of the first or the last panel of a door plane, with the track line's end on it:
// on the glass centreline, shifted by the panel's centreline offset and, past a return panel,
// by half that panel's glass.
TPointDouble TrackPoint(const TGlassPanelPlanViewBase& AStrip, bool AStart) {
    // The point starts on the middle of the glass. With an offset it moves out through one face:
    // for thickness 10 and offset 5 an outer panel's point ends 15 scaled units behind its front
    // face, an inner panel's 5 in front of its own. Both distances agree with
    // TPanelCentrelineDimensionView::Length.
    const TGlassPanel& panel = AStrip.GlassPanel();
    const double r = AStrip.Rotation();
    const double halfThickness = panel.Thickness() / 2 * PlanThicknessScale;
    TPointDouble result =
        Translated(AStart ? AStrip.FrontLeft() : AStrip.FrontRight(), halfThickness, NormaliseAngle(r + 90));
    const double offset = Offset(panel);
    if (offset > 0) {
        const double direction = NormaliseAngle(panel.IsInner() ? r - 90 : r + 90);
        result =
            Translated(Translated(result, halfThickness, direction), offset * PlanThicknessScale, direction);
    }
    // The start moves backwards along the strip and the end forwards, so the line reaches further
    // out by half the return panel's glass at either end.
    if (AStart) {
        if (panel.HasPrev() && panel.Prev()->IsReturn()) {
            result = Translated(result, panel.Prev()->Thickness() / 2 * PlanThicknessScale, OppositeAngle(r));
        }
    } else if (panel.HasNext() && panel.Next()->IsReturn()) {
        result = Translated(result, panel.Next()->Thickness() / 2 * PlanThicknessScale, r);
    }
    return result;
}

} // namespace

// --- TPlanView -----------------------------------------------------------------------------

TPlanView::TPlanView()
    : FBits(std::make_unique<TPlanViewBits>(this)) {}

TPlanView::~TPlanView() = default;

// BeginUpdate must be paired with EndUpdate on both ways out, hence the catch that ends the update
// and rethrows.
void TPlanView::Update(TkwInterfacedObject* ASubject) {
    BeginUpdate();
    try {
        TAbstractViewBase::Update(ASubject);
        // The track line keeps raw pointers to strips, so it is dropped here and made again from
        // the strips added below.
        FBits->Children().Clear();
        TShower& shower = ShowerParent(ASubject);
        // Bounded by the panel count, so a broken chain of junctions cannot loop for ever.
        const int panelCount = shower.Panels().Count();
        int added = 0;
        for (TGlassPanel* panel = shower.ExtremeLeftPanel(); panel != nullptr;
             panel = panel->HasNext() ? panel->Next() : nullptr) {
            // With three panels, a fourth non-null panel raises here before a strip is made for
            // it.
            if (added == panelCount) {
                RaiseDeveloperError("TPlanView: the panels' junctions do not end at the last panel");
            }
            // Strips must be added in chain order: PreviousStrip takes the child at the index just
            // before its own.
            Children().Add(std::make_unique<TGlassPanelPlanViewScaled>(this, panel));
            ++added;
        }
        if (shower.IsSlider()) {
            const TGlassPanelPlanViewBase* first = nullptr;
            const TGlassPanelPlanViewBase* last = nullptr;
            for (int index = 0; index < Children().Count(); ++index) {
                // The unchecked cast needs every child to be a plan strip, which is why the track
                // line goes into FBits and not into Children().
                const auto* strip = static_cast<const TGlassPanelPlanViewBase*>(Children().Items(index));
                // The two tests are independent, so a single panel may supply both ends of the
                // track.
                if (strip->GlassPanel().IsFirstOnDoorPlane()) {
                    first = strip;
                }
                if (strip->GlassPanel().IsLastOnDoorPlane()) {
                    last = strip;
                }
            }
            if (first != nullptr && last != nullptr) {
                FBits->Children().Add(std::make_unique<TLineView>(
                    this, [first] { return TrackPoint(*first, true); }, [last] { return TrackPoint(*last, false); },
                    TLayerType::layDefault));
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// The strips are drawn first and the track line over them.
void TPlanView::Draw2D(IVirtual2DCanvas& ACanvas) {
    TAbstractViewBase::Draw2D(ACanvas);
    FBits->Draw2D(ACanvas);
}

// --- TGlassPanelPlanViewBase ---------------------------------------------------------------

TGlassPanelPlanViewBase::TGlassPanelPlanViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel)
    : TkwViewObjectContainer(AOwner)
    , FGlassPanel(AGlassPanel) {
    if (FGlassPanel == nullptr) {
        RaiseDeveloperError("TGlassPanelPlanViewBase: a plan strip needs its glass panel");
    }
    // The four sides run front, right, back, left. Their ends are functions because the strip is
    // not yet in a list here: PreviousStrip would find no neighbour and the corners would come out
    // as those of a first strip.
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return FrontLeft(); }, [this] { return FrontRight(); }, TLayerType::layDefault));
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return FrontRight(); }, [this] { return BackRight(); }, TLayerType::layDefault));
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return BackRight(); }, [this] { return BackLeft(); }, TLayerType::layDefault));
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return BackLeft(); }, [this] { return FrontLeft(); }, TLayerType::layDefault));
    // The text is taken once, at construction, while its place is asked for later, since
    // LabelPoint depends on sizes that Draw2D measures.
    Children().Add(std::make_unique<TTextViewBase>(
        this, WidthText(), [this] { return LabelPoint(); }, 0, TLayerType::layDefault));
    if (IsSlider() && FGlassPanel->OnADoorPlane() && Offset(*FGlassPanel) > 0) {
        Children().Add(std::make_unique<TPanelCentrelineDimensionView>(this, this));
    }
}

std::string TGlassPanelPlanViewBase::WidthText() const {
    return FGlassPanel->Width().AsString(false, true);
}

bool TGlassPanelPlanViewBase::IsSlider() const {
    const TShower* shower = FGlassPanel->Shower();
    return shower != nullptr && shower->IsSlider();
}

// Gives nullptr for a strip that begins the chain or is not in a list. A non-null result also
// implies that the panel has a predecessor, which Rotation and StartPoint rely on when they use
// the left junction without testing it.
const TGlassPanelPlanViewBase* TGlassPanelPlanViewBase::PreviousStrip() const {
    if (!FGlassPanel->HasPrev() || InList() == nullptr || IsFirst()) {
        return nullptr;
    }
    return dynamic_cast<const TGlassPanelPlanViewBase*>(InList()->Items(MyIndex() - 1));
}

double TGlassPanelPlanViewBase::Length() const {
    return FGlassPanel->Width().Value();
}

// Each strip turns from the one before by 180 less the junction angle: after a strip at 0, a
// junction of 90 gives 90 and one of 180 gives 0 again.
double TGlassPanelPlanViewBase::Rotation() const {
    if (const TGlassPanelPlanViewBase* previous = PreviousStrip()) {
        return NormaliseAngle(180 - FGlassPanel->LeftJunction()->Angle() + previous->Rotation());
    }
    if (FGlassPanel->OnADoorPlane() || !FGlassPanel->HasNext()) {
        return 0;
    }
    // A first strip off the door plane is turned beforehand so that its neighbour comes out level.
    // A right junction of 90 gives 270 here, and the next strip then gets 180 - 90 + 270 = 360, a
    // full turn.
    return NormaliseAngle(360 - (180 - FGlassPanel->RightJunction()->Angle()));
}

double TGlassPanelPlanViewBase::HeightRotation() const {
    return NormaliseAngle(Rotation() + 90);
}

// Places the strip against a corner of the previous one, which in turn depends on the strip before
// it; the first strip gets the default point. Distances across the glass carry PlanThicknessScale,
// whereas tight gaps and widths are used unscaled.
TPointDouble TGlassPanelPlanViewBase::StartPoint() const {
    const TGlassPanelPlanViewBase* previous = PreviousStrip();
    if (previous == nullptr) {
        return TPointDouble{};
    }
    const TGlassPanel& panel = *FGlassPanel;
    const TGlassPanel& previousPanel = previous->GlassPanel();
    const TJunction& junction = *panel.LeftJunction();
    const double pr = previous->Rotation();
    const double r = Rotation();
    const double h = Height();
    const double a = junction.Angle();
    const double g = TightGapAmount(panel.LeftEdge());
    const double lf = LeftFrontCutBack();
    const bool slider = IsSlider();
    const double k = PlanThicknessScale;

    // In line, both panels' gaps add up and the front cut-back is taken off: gaps of 2 and 3 with
    // a cut-back of 1 start the strip 4 past the previous front right corner.
    if (a == 180) {
        TPointDouble result = previous->FrontRight();
        result = Translated(result, TightGapAmount(previousPanel.RightEdge()), r);
        result = Translated(result, g, r);
        result = Translated(result, lf, OppositeAngle(r));
        // Sliding panels that change between inner and outer step sideways, the inner one towards
        // the back. Each panel with an offset adds half its glass plus that offset: two panels of
        // thickness 10 and offset 5 lie 20 scaled units apart, so both put the track, 10 from each
        // glass centre, in the same place. A panel without an offset adds nothing.
        if (slider && panel.OnADoorPlane()) {
            double direction = 0;
            bool shift = false;
            if (panel.IsInner() && previousPanel.IsOuter()) {
                direction = NormaliseAngle(r + 90);
                shift = true;
            } else if (panel.IsOuter() && previousPanel.IsInner()) {
                direction = NormaliseAngle(r - 90);
                shift = true;
            }
            if (shift) {
                if (Offset(previousPanel) > 0) {
                    result = Translated(result, (previousPanel.Thickness() / 2 + Offset(previousPanel)) * k,
                                        direction);
                }
                if (Offset(panel) > 0) {
                    result = Translated(result, (panel.Thickness() / 2 + Offset(panel)) * k, direction);
                }
            }
        }
        return result;
    }

    // Below 180 the strip turns towards the back of the previous one, so the inside corner lies
    // between the back faces; above 180 it turns towards the front.
    const bool inside = a < 180;
    switch (junction.Intersection()) {
    case TJunctionIntersection::NoOverlapSquare:
        // On the inside the back corners face each other across the gap in both directions. The
        // start lies on the front face, so the last move goes one strip height from back to front.
        if (inside) {
            return Translated(Translated(Translated(previous->BackRight(), g, pr), g, r), h,
                              NormaliseAngle(r - 90));
        }
        return Translated(Translated(previous->FrontRight(), g, pr), g, r);
    case TJunctionIntersection::NoOverlapMiter:
        if (inside) {
            return Translated(previous->FrontRight(), g, r / 2);
        }
        return Translated(Translated(previous->FrontRight(), g, r / 2 + 180), lf, OppositeAngle(r));
    case TJunctionIntersection::LeftPanelOverlaps:
        // At a right angle the strip starts past the previous strip's thickness and the gap, so
        // the previous strip covers its end: height 30 and gap 2 start it 32 along its own
        // direction.
        if (inside) {
            TPointDouble result = Translated(previous->FrontRight(), h + g, r);
            // At a right angle, backwards along the previous strip is also this strip's back side,
            // the side on which an inner panel lies from an outer neighbour. The step to an outer
            // next panel is therefore allowed for here, before that panel is placed.
            if (slider && panel.OnADoorPlane() && panel.IsInner()) {
                result = Translated(result, Offset(panel) * k, OppositeAngle(pr));
                if (panel.HasNext() && panel.Next()->OnADoorPlane() && panel.Next()->IsOuter()) {
                    const TGlassPanel& next = *panel.Next();
                    result = Translated(result, (next.Thickness() / 2 + Offset(next)) * k, OppositeAngle(pr));
                }
            }
            return result;
        }
        return Translated(Translated(previous->FrontRight(), h, OppositeAngle(pr)), g, r);
    case TJunctionIntersection::RightPanelOverlaps:
        if (inside) {
            // The start lies one strip height beyond the previous strip's end, so this strip runs
            // across that end. The slider moves below mirror those of the left overlap, with the
            // previous panel and its predecessor as the sliding pair.
            TPointDouble result = Translated(previous->FrontRight(), h, pr);
            if (slider && previousPanel.OnADoorPlane() && previousPanel.IsInner()) {
                result = Translated(result, Offset(previousPanel) * k, OppositeAngle(r));
                if (previousPanel.HasPrev() && previousPanel.Prev()->OnADoorPlane() &&
                    previousPanel.Prev()->IsOuter()) {
                    const TGlassPanel& before = *previousPanel.Prev();
                    result =
                        Translated(result, (before.Thickness() / 2 + Offset(before)) * k, OppositeAngle(r));
                }
            }
            return result;
        }
        return Translated(Translated(previous->FrontRight(), g, pr), h, OppositeAngle(r));
    }
    // Reached only when the junction holds an intersection outside the four cases.
    RaiseDeveloperError(std::string(rsBadIntersectionType));
}

TPointDouble TGlassPanelPlanViewBase::EndPoint() const {
    return Translated(StartPoint(), Length(), LengthRotation());
}

double TGlassPanelPlanViewBase::LeftFrontCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).LeftFront;
}

double TGlassPanelPlanViewBase::LeftBackCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).LeftBack;
}

double TGlassPanelPlanViewBase::RightFrontCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).RightFront;
}

double TGlassPanelPlanViewBase::RightBackCutBack() const {
    return StripCutBacks(*this, *FGlassPanel).RightBack;
}

TPointDouble TGlassPanelPlanViewBase::FrontLeft() const {
    return StripFrontLeft(*this, *FGlassPanel);
}

TPointDouble TGlassPanelPlanViewBase::FrontRight() const {
    return StripFrontRight(*this, *FGlassPanel);
}

TPointDouble TGlassPanelPlanViewBase::BackRight() const {
    return StripBackRight(*this, *FGlassPanel);
}

TPointDouble TGlassPanelPlanViewBase::BackLeft() const {
    return StripBackLeft(*this, *FGlassPanel);
}

// Centres the label beside the middle of the strip, behind an inner panel and in front of an outer
// one. The text stays level, so its half extent in the direction of the move is added to the gap:
// with gap 2 and text 20 by 4, the centre lies 2 + 2 = 4 from a level strip but 2 + 10 = 12 from
// an upright one. An extent of 0 skips its gap as well.
TPointDouble TGlassPanelPlanViewBase::LabelPoint() const {
    const bool inner = FGlassPanel->IsInner();
    TPointDouble result = Translated(StartPoint(), Length() / 2, Rotation());
    if (inner) {
        result = Translated(result, Height(), HeightRotation());
    }
    const double d = inner ? HeightRotation() : OppositeAngle(HeightRotation());
    const double t = DoubleTextHeight.GetValue();
    const double w = std::fabs(CosDeg(d) * FTextWidth);
    const double h = std::fabs(SinDeg(d) * FTextHeight);
    if (w > 0) {
        result = Translated(result, std::fabs(t * CosDeg(d)) + w / 2, d);
    }
    if (h > 0) {
        result = Translated(result, std::fabs(t * SinDeg(d)) + h / 2, d);
    }
    return result;
}

void TGlassPanelPlanViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    // Measured with the font of the strip's layer, which the text is drawn with.
    OnLayer(ACanvas, LayerType(), [&] {
        // The sizes must be stored before the children are drawn, because the label child asks
        // LabelPoint for its place.
        const std::string text = WidthText();
        FTextHeight = ACanvas.TextHeight(text);
        FTextWidth = ACanvas.TextWidth(text);
    });
    TkwViewObjectContainer::Draw2D(ACanvas);
}

double TGlassPanelPlanViewScaled::Height() const {
    return GlassPanel().Thickness() * PlanThicknessScale;
}

// --- TPanelCentrelineDimensionView ---------------------------------------------------------

TPanelCentrelineDimensionView::TPanelCentrelineDimensionView(TkwViewObjectBase* AOwner,
                                                             TGlassPanelPlanViewBase* AGlassPanelPlanView)
    : TkwViewObject(AOwner)
    , FGlassPanelPlanView(AGlassPanelPlanView) {
    if (FGlassPanelPlanView == nullptr) {
        RaiseDeveloperError("TPanelCentrelineDimensionView: a centreline dimension needs its plan strip");
    }
}

// The drawn distance from the panel's front face to the track: with strip height 30 and scaled
// offset 15 it is 15 for an inner panel and 45 for an outer one, whose track lies behind the
// glass.
double TPanelCentrelineDimensionView::Length() const {
    const TGlassPanel& panel = FGlassPanelPlanView->GlassPanel();
    const double offset = Offset(panel) * PlanThicknessScale;
    return panel.IsInner() ? offset : FGlassPanelPlanView->Height() + offset;
}

double TPanelCentrelineDimensionView::Rotation() const {
    return NormaliseAngle(FGlassPanelPlanView->Rotation() - 90);
}

double TPanelCentrelineDimensionView::HeightRotation() const {
    return NormaliseAngle(LengthRotation() + 90);
}

// The dimension runs from back to front, 3 along the strip from its front left corner. An inner
// panel's starts on the front face and runs out to the track; an outer panel's must start at the
// track to end on the front face.
TPointDouble TPanelCentrelineDimensionView::StartPoint() const {
    const double stripRotation = FGlassPanelPlanView->Rotation();
    TPointDouble result = Translated(FGlassPanelPlanView->FrontLeft(), 3, stripRotation);
    if (FGlassPanelPlanView->GlassPanel().IsOuter()) {
        result = Translated(result, Length(), NormaliseAngle(stripRotation + 90));
    }
    return result;
}

// Shows the real distance, without PlanThicknessScale, so it differs from Length by that factor.
std::string TPanelCentrelineDimensionView::Text() const {
    const TGlassPanel& panel = FGlassPanelPlanView->GlassPanel();
    const TLength offset = panel.CentrelineOffset();
    return (panel.IsInner() ? offset : offset + TLength(panel.Thickness())).ToString(true, true);
}

void TPanelCentrelineDimensionView::Draw2D(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, LayerType(), [&] {
        const double a = ArrowSize.GetValue();
        const double half = HalfArrowSize.GetValue();
        const double u = LengthRotation();
        const double n = HeightRotation();
        const TPointDouble s = StartPoint();
        const TPointDouble e = EndPoint();
        // The arrows stand outside the measured distance and point inwards, which leaves short
        // distances readable. With an arrow size of 4 and a half size of 2, the tail is 16 long
        // and the head's base lies 2 behind the tip, reaching 2 to either side.
        ACanvas.Line(s, Translated(s, 4 * a, OppositeAngle(u)));
        const TPointDouble q1 = Translated(Translated(s, half, OppositeAngle(u)), half, OppositeAngle(n));
        ACanvas.Polygon({s, Translated(q1, a, n), q1, s});
        ACanvas.Line(e, Translated(e, 4 * a, u));
        const TPointDouble q2 = Translated(Translated(e, half, u), half, OppositeAngle(n));
        ACanvas.Polygon({e, Translated(q2, a, n), q2, e});
        // The text is measured inside this layer, so its size belongs to the font it is drawn
        // with. It stands beside the tail at the track end, which is the end point for an inner
        // panel and the start point for an outer one, and so keeps away from the glass.
        OnLayer(ACanvas, TLayerType::layPlanView, [&] {
            const std::string text = Text();
            const bool inner = FGlassPanelPlanView->GlassPanel().IsInner();
            const double textHeight = ACanvas.TextHeight(text);
            TPointDouble centre = inner
                                      ? Translated(Translated(e, 4 * a, u), textHeight / 2, OppositeAngle(u))
                                      : Translated(Translated(s, 4 * a, OppositeAngle(u)), textHeight / 2, u);
            centre = Translated(centre, half + ACanvas.TextWidth(text) / 2, n);
            ACanvas.TextOut(text, centre, TextOrientation());
        });
    });
}

} // namespace vardell
