/*
 * Draws circles, lines, arcs and texts whose geometry is asked for through stored functions
 * whenever it is needed. Draw2D of a view calls the inherited Draw2D and then DrawOnLayer, which
 * runs that view's DrawPrimitive inside its layer. Extents follow from StartPoint and EndPoint,
 * except for texts, which have to measure themselves on the canvas.
 */
#include "views/PrimitiveViews.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace vardell {

// --- TPrimitiveViewBase ------------------------------------------------------------------

TPrimitiveViewBase::TPrimitiveViewBase(TkwViewObjectBase* AOwner, TLayerType ALayerType)
    : TkwViewObject(AOwner)
    , FLayerType(ALayerType) {}

TLayerType TPrimitiveViewBase::LayerType() const {
    // Resolved on every call and not in the constructor, because the parent is known only once the
    // view has been put in a list.
    return FLayerType == TLayerType::layDefault ? TkwViewObject::LayerType() : FLayerType;
}

void TPrimitiveViewBase::DrawOnLayer(IVirtual2DCanvas& ACanvas) {
    OnLayer(ACanvas, LayerType(), [&] { DrawPrimitive(ACanvas); });
}

// --- THoleView ---------------------------------------------------------------------------

THoleView::THoleView(TkwViewObjectBase* AOwner, TPointDoubleMethod AHoleCentre, TDoubleMethod ARadius,
                     TLayerType ALayerType)
    : TPrimitiveViewBase(AOwner, ALayerType)
    , FHoleCentre(std::move(AHoleCentre))
    , FRadius(std::move(ARadius)) {}

// Y grows upwards here: a centre of (10, 5) with radius 2 starts at (8, 7) and ends at (12, 3).
TPointDouble THoleView::StartPoint() const {
    const double radius = FRadius();
    const TPointDouble centre = FHoleCentre();
    return PointDouble(centre.X - radius, centre.Y + radius);
}

TPointDouble THoleView::EndPoint() const {
    const double radius = FRadius();
    const TPointDouble centre = FHoleCentre();
    return PointDouble(centre.X + radius, centre.Y - radius);
}

void THoleView::Draw2D(IVirtual2DCanvas& ACanvas) {
    TPrimitiveViewBase::Draw2D(ACanvas);
    DrawOnLayer(ACanvas);
}

void THoleView::DrawPrimitive(IVirtual2DCanvas& ACanvas) {
    const double radius = FRadius();
    // Written as a negation so that NaN, for which every comparison is false, is caught too;
    // "radius <= 0" would let it through. On a hidden layer this code is not reached, so no note
    // is made there.
    if (!(radius > 0)) {
        // A negative radius would draw a circle nobody asked for; none at all is not a circle.
        const std::string layer = LayerTypeName(LayerType());
        std::ostringstream note;
        // Cuts leading spaces so they do not show inside the quotes; the name must hold at least
        // one other character.
        note << "A circle on the layer \"" << layer.substr(layer.find_first_not_of(' '))
             << "\" was left out: its radius " << radius << " is not above 0.";
        ACanvas.NoteSkipped(note.str());
        return;
    }
    // With a clear brush only the outline is drawn, so whatever lies beneath the circle stays
    // visible.
    ACanvas.Brush().Style = TBrushStyle::bsClear;
    // Both corners ask the centre and radius functions again, so these must give steady answers
    // during one drawing.
    ACanvas.Ellipse(StartPoint(), EndPoint());
}

// --- TLineView ---------------------------------------------------------------------------

TLineView::TLineView(TkwViewObjectBase* AOwner, TPointDoubleMethod AStartPoint, TPointDoubleMethod AEndPoint,
                     TLayerType ALayerType)
    : TPrimitiveViewBase(AOwner, ALayerType)
    , FStartPoint(std::move(AStartPoint))
    , FEndPoint(std::move(AEndPoint)) {}

void TLineView::Draw2D(IVirtual2DCanvas& ACanvas) {
    TPrimitiveViewBase::Draw2D(ACanvas);
    DrawOnLayer(ACanvas);
}

void TLineView::DrawPrimitive(IVirtual2DCanvas& ACanvas) {
    ACanvas.Line(StartPoint(), EndPoint());
}

// --- TArcView ----------------------------------------------------------------------------

TArcView::TArcView(TkwViewObjectBase* AOwner, TPointDoubleMethod ARectTopLeft,
                   TPointDoubleMethod ARectBottomRight, TPointDoubleMethod ARadius1End,
                   TPointDoubleMethod ARadius2End, TLayerType ALayerType)
    : TPrimitiveViewBase(AOwner, ALayerType)
    , FRectTopLeft(std::move(ARectTopLeft))
    , FRectBottomRight(std::move(ARectBottomRight))
    , FRadius1End(std::move(ARadius1End))
    , FRadius2End(std::move(ARadius2End)) {}

void TArcView::Draw2D(IVirtual2DCanvas& ACanvas) {
    TPrimitiveViewBase::Draw2D(ACanvas);
    DrawOnLayer(ACanvas);
}

void TArcView::DrawPrimitive(IVirtual2DCanvas& ACanvas) {
    ACanvas.Arc(FRectTopLeft(), FRectBottomRight(), FRadius1End(), FRadius2End());
}

// Only the canvas call differs from TArcView, whose Draw2D leads here. StartPoint and EndPoint are
// the two radius ends.
void TEllipseView::DrawPrimitive(IVirtual2DCanvas& ACanvas) {
    ACanvas.EllipticArc(RectTopLeft(), RectBottomRight(), StartPoint(), EndPoint());
}

// --- TTextViewBase -----------------------------------------------------------------------

TTextViewBase::TTextViewBase(TkwViewObjectBase* AOwner, std::string AText, TPointDoubleMethod ACentre,
                             int AOrientation, TLayerType ALayerType)
    : TPrimitiveViewBase(AOwner, ALayerType)
    , FText(std::move(AText))
    , FCentre(std::move(ACentre))
    , FOrientation(AOrientation) {}

TkwWorldExtents TTextViewBase::GetMaxExtents(IVirtual2DCanvas& ACanvas) const {
    TkwWorldExtents result;
    if (ACanvas.LayerVisible(LayerType())) {
        const double height = ACanvas.TextHeight(FText);
        const double width = ACanvas.TextWidth(FText);
        TPointDouble cornerA = FCentre();
        // Cornering by example: for orientation 0, height 4, width 10 and centre (0, 0), cornerA
        // goes up 2 and left 5 to (-5, 2), and cornerB from there down 4 and right 10 to (5, -2).
        // At 90 degrees the same steps give a box 4 wide and 10 high.
        cornerA.Translate(height / 2, NormaliseAngle(FOrientation + 90));
        cornerA.Translate(width / 2, NormaliseAngle(FOrientation + 180));
        TPointDouble cornerB = cornerA;
        cornerB.Translate(height, NormaliseAngle(FOrientation - 90));
        cornerB.Translate(width, NormaliseAngle(FOrientation));
        for (const TPointDouble& corner : {cornerA, cornerB}) {
            // A centre that cannot be computed must not spoil the box of the whole picture.
            if (IsFinitePoint(corner)) {
                result.Update(corner);
            }
        }
    }
    result.Finalise();
    return result;
}

void TTextViewBase::Draw2D(IVirtual2DCanvas& ACanvas) {
    TPrimitiveViewBase::Draw2D(ACanvas);
    DrawOnLayer(ACanvas);
}

TPointDouble TTextViewBase::TextPosition(IVirtual2DCanvas& /*ACanvas*/) {
    return FCentre();
}

void TTextViewBase::DrawPrimitive(IVirtual2DCanvas& ACanvas) {
    // Stands outside the try: if pushing fails, there is no font to pop.
    ACanvas.PushFont();
    try {
        SetupFont(ACanvas);
        // TextPosition is asked after SetupFont, so an override can measure the text in the font
        // it is drawn with.
        ACanvas.TextOut(FText, TextPosition(ACanvas), FOrientation);
    } catch (...) {
        ACanvas.PopFont();
        throw;
    }
    ACanvas.PopFont();
}

// --- Fixed functions ---------------------------------------------------------------------

TPointDoubleMethod FixedPoint(const TPointDouble& APoint) {
    // Captures a copy, since the function outlives the reference it was made from.
    return [APoint] { return APoint; };
}

TDoubleMethod FixedValue(double AValue) {
    return [AValue] { return AValue; };
}

} // namespace vardell
