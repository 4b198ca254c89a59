/*
 * Draws the wire frame's lines, pixels, rectangles and texts with a QPainter. The pen colour and
 * brush style are kept here and the font mostly in the 2D canvas, which shares the painter and may
 * change its settings; lines, rectangles and texts therefore put what they need on the painter
 * just before drawing.
 */
#include "platform_qt/WFPixelCanvasQt.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>

namespace vardell {

namespace {

constexpr TWFColor cWhite = 0x00FFFFFF;

QColor ToQColor(TWFColor AColor) { return QColor::fromRgb(ColorToRgb(static_cast<TColor>(AColor))); }

} // namespace

TWFPixelCanvasQt::TWFPixelCanvasQt(QPainter& APainter) : FPainter(APainter), FCanvas(APainter) {}

void TWFPixelCanvasQt::ApplyPenAndBrush() {
    QPen pen(ToQColor(FPenColor));
    // Width 0 is Qt's cosmetic pen: one device pixel wide however the painter is scaled.
    pen.setWidth(0);
    pen.setStyle(Qt::SolidLine);
    FPainter.setPen(pen);
    // A clear brush leaves what lies inside a rectangle visible; any other style covers it with
    // white.
    if (FBrushStyle == TWFBrushStyle::bsClear) {
        FPainter.setBrush(Qt::NoBrush);
    } else {
        FPainter.setBrush(QBrush(ToQColor(cWhite), Qt::SolidPattern));
    }
}

void TWFPixelCanvasQt::ApplyFont() {
    // The 2D canvas sizes the font for the device and sets it on the painter when it measures.
    static_cast<void>(FCanvas.TextHeight(std::string()));
    // The 2D canvas is told only of bold and italic, so underline and strike-out are added to the
    // font it has just set. font() is read as a copy and has to be set back.
    QFont font = FPainter.font();
    font.setUnderline(FFontStyle.Underline);
    font.setStrikeOut(FFontStyle.StrikeOut);
    FPainter.setFont(font);
}

void TWFPixelCanvasQt::Line(int x1, int y1, int x2, int y2) {
    ApplyPenAndBrush();
    FPainter.drawLine(x1, y1, x2, y2);
}

void TWFPixelCanvasQt::SetPixel(int x, int y, TWFColor AColor) {
    // The pixel's colour is for this one point; the painter gets its former pen back.
    FPainter.save();
    QPen pen(ToQColor(AColor));
    pen.setWidth(0);
    FPainter.setPen(pen);
    FPainter.drawPoint(x, y);
    FPainter.restore();
}

void TWFPixelCanvasQt::Rectangle(int x1, int y1, int x2, int y2) {
    ApplyPenAndBrush();
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    // Equal corners cover no pixels. From (10, 10) to (13, 12) the QRect is 2 x 1, and its outline
    // covers x 10 to 12 and y 10 to 11.
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    // A cosmetic pen outlines a rectangle one pixel beyond its width and height.
    FPainter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TWFPixelCanvasQt::TextOut(int x, int y, const std::string& AText) {
    // Outside the save and restore, so the font stays on the painter afterwards while the pen and
    // background mode go back.
    ApplyFont();
    FPainter.save();
    FPainter.setPen(QPen(ToQColor(static_cast<TWFColor>(FCanvas.Font().Color))));
    FPainter.setBackgroundMode(Qt::TransparentMode);
    // Measured for the painter's own device, as a printer's resolution differs from the screen's.
    // drawText wants the baseline and y is the top of the text: y 20 with an ascent of 12 draws at
    // 32.
    const QFontMetrics metrics(FPainter.font(), FPainter.device());
    FPainter.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(AText));
    FPainter.restore();
}

int TWFPixelCanvasQt::TextHeight(const std::string& AText) {
    return static_cast<int>(FCanvas.TextHeight(AText));
}

int TWFPixelCanvasQt::TextWidth(const std::string& AText) {
    return static_cast<int>(FCanvas.TextWidth(AText));
}

void TWFPixelCanvasQt::SetFontSize(int ASize) { FCanvas.Font().Size = ASize; }

void TWFPixelCanvasQt::SetFontStyle(const TWFFontStyle& AStyle) {
    // Kept whole for ApplyFont, which needs the underline and strike-out.
    FFontStyle = AStyle;
    FCanvas.Font().Bold = AStyle.Bold;
    FCanvas.Font().Italic = AStyle.Italic;
}

} // namespace vardell
