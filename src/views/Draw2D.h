#pragma once
// The virtual 2D canvas every view object draws on, in world coordinates (X right, Y up, angles in
// degrees counter-clockwise from +X), and the one operation of everything drawn on it. A canvas
// also keeps the layer list: a view object names its layer and the canvas applies that layer's
// tools. Screen, print and DXF canvases implement it.

#include "core/Draw.h"
#include "views/DrawTools.h"
#include "views/Layers.h"

#include <functional>
#include <string>
#include <vector>

namespace vardell {

// A point or a length of a view's owner, computed afresh each time it is asked for.
using TPointDoubleMethod = std::function<TPointDouble()>;
using TDoubleMethod = std::function<double()>;

// A device rectangle in pixels; only Right and Bottom (the width and height) are used.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

class IVirtual2DCanvas {
public:
    virtual ~IVirtual2DCanvas() = default;

    // Whether the layer is visible in the canvas's layer list.
    virtual bool LayerVisible(TLayerType ALayerType) = 0;
    // Starts drawing on the layer and answers whether it is visible. Only when it answers true
    // does the caller draw, and then calls PopLayer exactly once.
    virtual bool PushLayerVisible(TLayerType ALayerType) = 0;
    // Ends the layer begun by the last successful PushLayerVisible.
    virtual void PopLayer() = 0;

    // The tools for the next filled shape, text and line.
    virtual TBrush& Brush() = 0;
    virtual TFont& Font() = 0;
    virtual TPen& Pen() = 0;
    // Save and restore the brush or the font around a change; only between a successful
    // PushLayerVisible and its PopLayer.
    virtual void PushBrush() = 0;
    virtual void PopBrush() = 0;
    virtual void PushFont() = 0;
    virtual void PopFont() = 0;

    virtual void Line(const TPointDouble& AP1, const TPointDouble& AP2) = 0;
    // The ellipse or circle inscribed in the box with the opposite corners AP1 and AP2, filled
    // with the current brush.
    virtual void Ellipse(const TPointDouble& AP1, const TPointDouble& AP2) = 0;
    // The arc of the circle inscribed in the box, counter-clockwise from the ray through
    // ARadius1End to the ray through ARadius2End.
    virtual void Arc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                     const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) = 0;
    // The same for an ellipse that is not a circle.
    virtual void EllipticArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                             const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) = 0;
    // A closed polygon, outlined with the pen and filled with the brush.
    virtual void Polygon(const std::vector<TPointDouble>& APoints) = 0;
    // The text centred on the point, turned AOrientation degrees counter-clockwise.
    virtual void TextOut(const std::string& AText, const TPointDouble& ATextCentre, int AOrientation) = 0;
    // Maps the world box into the device rectangle.
    virtual void SetWorldExtents(const TkwWorldExtents& AWorldExtents, const TRect& AClipRect) = 0;
    // The height and width of the text in world units with the current font.
    virtual double TextHeight(const std::string& AText) = 0;
    virtual double TextWidth(const std::string& AText) = 0;
    // Notes something a view left out of the drawing because it could not be drawn (a number
    // that is not finite, a circle without a radius), so the caller can tell the user rather
    // than hand over an incomplete picture or cutting file as if it were whole.
    virtual void NoteSkipped(const std::string& ANote) = 0;
};

class IDraw2D {
public:
    virtual ~IDraw2D() = default;
    virtual void Draw2D(IVirtual2DCanvas& ACanvas) = 0;
};

} // namespace vardell
