#pragma once
// The screen and print canvases: the virtual 2D canvas drawn with a QPainter on any paint device
// (a widget, a QImage, a QPrinter, a QPdfWriter). World coordinates are mapped into the device
// rectangle so that the whole world box fits and is centred, Y up in the world and down on the
// device, so a counter-clockwise turn in the world stays counter-clockwise on the device.
//
// The canvas keeps the current brush, font and pen as plain values; they reach the painter when
// a layer becomes current, when a saved tool is restored, and before each shape is drawn.

#include "core/InterfacedObject.h"
#include "views/Draw2D.h"

#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPen;

namespace vardell {

class TGDICanvas : public TkwInterfacedObject, public IVirtual2DCanvas {
public:
    // Draws with APainter, which must stay active while the canvas lives; the canvas does not
    // own it. The layers start from the 2D panel window's preset.
    explicit TGDICanvas(QPainter& APainter);
    TGDICanvas(const TGDICanvas&) = delete;
    TGDICanvas& operator=(const TGDICanvas&) = delete;
    ~TGDICanvas() override = default;

    TLayerList& Layers() { return FLayers; }
    const TLayerList& Layers() const { return FLayers; }
    QPainter& Painter() { return FPainter; }
    // Pixels per world unit: 1 until the first SetWorldExtents.
    double Scale() const { return FScale; }
    TIPoint ScreenOrigin() const { return FScreenOrigin; }

    // The device point of a world point. A point with a coordinate that is not finite, or that
    // lies beyond the device's integer range, raises EkwDeveloperException.
    void WorldToScreen(const TPointDouble& AWorldPoint, TIPoint& AScreenPoint) const;

    // The end-of-drawing check: EkwDeveloperException when a layer, brush or font is still
    // pushed, tested in that order.
    void CheckBalanced() const;
    // One note per shape left out because one of its points could not be mapped, and per item a
    // view left out, in drawing order.
    const std::vector<std::string>& SkippedNotes() const { return FSkippedNotes; }

    // A layer type outside the enumeration raises EkwDeveloperException.
    bool LayerVisible(TLayerType ALayerType) override;
    bool PushLayerVisible(TLayerType ALayerType) override;
    // Raises EkwDeveloperException when no layer is pushed.
    void PopLayer() override;
    TBrush& Brush() override { return FBrush; }
    TFont& Font() override { return FFont; }
    TPen& Pen() override { return FPen; }
    // Save a copy of the current layer's brush or font; EkwDeveloperException without a layer.
    void PushBrush() override;
    void PushFont() override;
    // Each raises EkwDeveloperException when nothing was pushed.
    void PopBrush() override;
    void PopFont() override;

    void Line(const TPointDouble& AP1, const TPointDouble& AP2) override;
    void Ellipse(const TPointDouble& AP1, const TPointDouble& AP2) override;
    void Arc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
             const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) override;
    void EllipticArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                     const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) override;
    void Polygon(const std::vector<TPointDouble>& APoints) override;
    // The top-left corner of the text's box goes where the box, turned with the text, is centred
    // on the point. The font's orientation stays set afterwards.
    void TextOut(const std::string& AText, const TPointDouble& ATextCentre, int AOrientation) override;
    // A box with a coordinate that is not finite raises EkwDeveloperException and changes nothing.
    void SetWorldExtents(const TkwWorldExtents& AWorldExtents, const TRect& AClipRect) override;
    // The pixel measure of the current font divided by the scale, rounded up.
    double TextHeight(const std::string& AText) override;
    double TextWidth(const std::string& AText) override;
    void NoteSkipped(const std::string& ANote) override { FSkippedNotes.push_back(ANote); }

protected:
    bool HasLayer() const { return !FLayerStack.empty(); }
    // From now on, and until the pen is changed, lines are drawn with a geometric pen of the
    // current pen's style, width and colour.
    void UseGeometricPen();

private:
    void ApplyLayerTools(const TLayer& ALayer);
    void ApplyBrush();
    void ApplyFont();
    void ApplyPen();
    // Brings the painter's tools up to the current values where a view changed them.
    void SyncTools();
    QPen MakePen() const;
    bool TryWorldToScreen(const TPointDouble& AWorldPoint, TIPoint& AScreenPoint) const;
    // The device point, or false and a note naming AShape when the point cannot be mapped.
    bool MapPoint(const TPointDouble& AWorldPoint, TIPoint& AScreenPoint, const char* AShape);
    void DrawArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                 const TPointDouble& ARadius1End, const TPointDouble& ARadius2End, const char* AShape);
    int FontPixelSize(int APointSize) const;

    double FScale = 1;
    TkwWorldExtents FWorldExtents;
    TIPoint FScreenOrigin;
    QPainter& FPainter;
    TRect FClipRect;
    TLayerList FLayers;
    TLayerStack FLayerStack;
    std::vector<TBrush> FBrushStack;
    std::vector<TFont> FFontStack;

    TBrush FBrush;
    TFont FFont;
    TPen FPen;
    // The pen value a geometric pen was made for; a pen changed since is drawn plain again.
    std::optional<TPen> FGeometricPen;
    // What the painter holds, so unchanged tools are not set again for every shape.
    std::optional<TBrush> FAppliedBrush;
    std::optional<TFont> FAppliedFont;
    std::optional<TPen> FAppliedPen;
    bool FAppliedPenGeometric = false;
    std::vector<std::string> FSkippedNotes;
};

// The canvas of report pictures. Its layers start from the glass-order preset, and whenever a
// layer with a pen that is not solid becomes current, that pen is drawn as a geometric pen,
// 2 pixels wide when the glass order report setting asks for extra thick outage lines: printers
// draw dashed cosmetic pens one device pixel wide.
class TGDIPrintCanvas : public TGDICanvas {
public:
    explicit TGDIPrintCanvas(QPainter& APainter);

    bool PushLayerVisible(TLayerType ALayerType) override;
    void PopLayer() override;

private:
    void AdjustPen();
    // The setting, read once per canvas; off when the account's report settings cannot be had.
    bool ExtraThickOutageLines();

    std::optional<bool> FExtraThickOutageLines;
};

// The device colour of a $00BBGGRR colour.
unsigned int ColorToRgb(TColor AColor);

} // namespace vardell
