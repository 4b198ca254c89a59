#pragma once
// The wire-frame pixel canvas on a caller's QPainter, so the wire frame reaches the screen, a
// printer or a PDF the same way the 2D canvas does. Colours and fonts go through the 2D canvas
// over the same painter: a font size is in points, as large on paper as on the screen.

#include "geometry/WFPixelCanvas.h"
#include "platform_qt/GDICanvas.h"

class QPainter;

namespace vardell {

class TWFPixelCanvasQt : public IWFPixelCanvas {
public:
    // Draws with APainter, which must stay active while the canvas lives; not owned. The pen
    // starts black, the brush white and solid, the font at the 2D canvas's default size.
    explicit TWFPixelCanvasQt(QPainter& APainter);
    TWFPixelCanvasQt(const TWFPixelCanvasQt&) = delete;
    TWFPixelCanvasQt& operator=(const TWFPixelCanvasQt&) = delete;

    void Line(int x1, int y1, int x2, int y2) override;
    void SetPixel(int x, int y, TWFColor AColor) override;
    // The outline covers x1 .. x2 - 1 and y1 .. y2 - 1 (the corners in either order).
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& AText) override;
    // The height of the font's line, whatever the text.
    int TextHeight(const std::string& AText) override;
    int TextWidth(const std::string& AText) override;

    TWFColor PenColor() const override { return FPenColor; }
    void SetPenColor(TWFColor AColor) override { FPenColor = AColor; }
    TWFBrushStyle BrushStyle() const override { return FBrushStyle; }
    void SetBrushStyle(TWFBrushStyle AStyle) override { FBrushStyle = AStyle; }
    void SetFontSize(int ASize) override;
    void SetFontStyle(const TWFFontStyle& AStyle) override;

private:
    void ApplyPenAndBrush();
    // Puts the current font on the painter.
    void ApplyFont();

    QPainter& FPainter;
    TGDICanvas FCanvas;
    TWFColor FPenColor = 0;
    TWFBrushStyle FBrushStyle = TWFBrushStyle::bsSolid;
    TWFFontStyle FFontStyle;
};

} // namespace vardell
