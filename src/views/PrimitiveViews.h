#pragma once
// The primitive view objects pictures are built from: circles, lines, arcs, elliptic arcs and
// texts. Each takes its points from functions of the view that made it, so every drawing
// recomputes them from the design, and draws on its own layer, or on its parent's when made with
// layDefault.

#include "views/ShowerView.h"

#include <string>

namespace vardell {

// A leaf with a layer of its own: layDefault stands for the parent's layer.
class TPrimitiveViewBase : public TkwViewObject {
public:
    TPrimitiveViewBase(TkwViewObjectBase* AOwner, TLayerType ALayerType);

    std::string ClassName() const override { return "TPrimitiveViewBase"; }
    TLayerType LayerType() const override;

protected:
    // Draws the primitive between a successful PushLayerVisible of its layer and PopLayer; the
    // layer is popped also when drawing raises.
    void DrawOnLayer(IVirtual2DCanvas& ACanvas);
    virtual void DrawPrimitive(IVirtual2DCanvas& ACanvas) = 0;

private:
    TLayerType FLayerType;
};

// A circle around a centre; it spans the circle's box, from its top-left to its bottom-right
// corner. A circle whose radius is not above 0 (or not a number) is left out and noted on the
// canvas.
class THoleView : public TPrimitiveViewBase {
public:
    THoleView(TkwViewObjectBase* AOwner, TPointDoubleMethod AHoleCentre, TDoubleMethod ARadius,
              TLayerType ALayerType);

    std::string ClassName() const override { return "THoleView"; }
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    TPointDouble HoleCentre() const { return FHoleCentre(); }
    double Radius() const { return FRadius(); }

protected:
    void DrawPrimitive(IVirtual2DCanvas& ACanvas) override;

private:
    TPointDoubleMethod FHoleCentre;
    TDoubleMethod FRadius;
};

class TLineView : public TPrimitiveViewBase {
public:
    TLineView(TkwViewObjectBase* AOwner, TPointDoubleMethod AStartPoint, TPointDoubleMethod AEndPoint,
              TLayerType ALayerType);

    std::string ClassName() const override { return "TLineView"; }
    TPointDouble StartPoint() const override { return FStartPoint(); }
    TPointDouble EndPoint() const override { return FEndPoint(); }
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

protected:
    void DrawPrimitive(IVirtual2DCanvas& ACanvas) override;

private:
    TPointDoubleMethod FStartPoint;
    TPointDoubleMethod FEndPoint;
};

// The arc of the circle inscribed in the box, counter-clockwise from the ray through the first
// radius end to the ray through the second; it spans from the first radius end to the second.
class TArcView : public TPrimitiveViewBase {
public:
    TArcView(TkwViewObjectBase* AOwner, TPointDoubleMethod ARectTopLeft, TPointDoubleMethod ARectBottomRight,
             TPointDoubleMethod ARadius1End, TPointDoubleMethod ARadius2End, TLayerType ALayerType);

    std::string ClassName() const override { return "TArcView"; }
    TPointDouble StartPoint() const override { return FRadius1End(); }
    TPointDouble EndPoint() const override { return FRadius2End(); }
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    TPointDouble RectTopLeft() const { return FRectTopLeft(); }
    TPointDouble RectBottomRight() const { return FRectBottomRight(); }

protected:
    void DrawPrimitive(IVirtual2DCanvas& ACanvas) override;

private:
    TPointDoubleMethod FRectTopLeft;
    TPointDoubleMethod FRectBottomRight;
    TPointDoubleMethod FRadius1End;
    TPointDoubleMethod FRadius2End;
};

// The same arc of an ellipse that is not a circle.
class TEllipseView : public TArcView {
public:
    using TArcView::TArcView;

    std::string ClassName() const override { return "TEllipseView"; }

protected:
    void DrawPrimitive(IVirtual2DCanvas& ACanvas) override;
};

// A text centred on a point, turned by its orientation in degrees.
class TTextViewBase : public TPrimitiveViewBase {
public:
    TTextViewBase(TkwViewObjectBase* AOwner, std::string AText, TPointDoubleMethod ACentre, int AOrientation,
                  TLayerType ALayerType);

    std::string ClassName() const override { return "TTextViewBase"; }
    // The text's box centred on the centre, in the canvas's text measures, while the layer is
    // visible; the zero box otherwise.
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    void Draw2D(IVirtual2DCanvas& ACanvas) override;
    // The point handed to the canvas's TextOut.
    virtual TPointDouble TextPosition(IVirtual2DCanvas& ACanvas);
    // Changes the font, which the drawing restores afterwards.
    virtual void SetupFont(IVirtual2DCanvas& /*ACanvas*/) {}

    const std::string& Text() const { return FText; }
    TPointDouble Centre() const { return FCentre(); }
    int Orientation() const { return FOrientation; }

protected:
    void DrawPrimitive(IVirtual2DCanvas& ACanvas) override;

private:
    std::string FText;
    TPointDoubleMethod FCentre;
    int FOrientation;
};

// Functions that answer a fixed point or length, for primitives placed once.
TPointDoubleMethod FixedPoint(const TPointDouble& APoint);
TDoubleMethod FixedValue(double AValue);

} // namespace vardell
