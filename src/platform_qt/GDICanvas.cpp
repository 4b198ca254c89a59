#include "platform_qt/GDICanvas.h"

#include "core/Exceptions.h"
#include "core/Raise.h"
#include "core/SessionLookups.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygon>
#include <QRectF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vardell {

namespace {

// Nearest, halves to even (the default rounding mode); false when the value is not finite or
// does not fit a device coordinate.
bool RoundToDevice(double AValue, int32_t& AResult) {
    if (!std::isfinite(AValue)) {
        return false;
    }
    const double rounded = std::nearbyint(AValue);
    if (rounded < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    AResult = static_cast<int32_t>(rounded);
    return true;
}

QColor ToQColor(TColor AColor) {
    return QColor::fromRgb(ColorToRgb(AColor));
}

Qt::PenStyle ToQtPenStyle(TPenStyle AStyle) {
    switch (AStyle) {
    case TPenStyle::psSolid:
        return Qt::SolidLine;
    case TPenStyle::psDash:
        return Qt::DashLine;
    case TPenStyle::psDot:
        return Qt::DotLine;
    case TPenStyle::psDashDot:
        return Qt::DashDotLine;
    case TPenStyle::psDashDotDot:
        return Qt::DashDotDotLine;
    case TPenStyle::psClear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPoint ToQPoint(const TIPoint& APoint) {
    return QPoint(APoint.X, APoint.Y);
}

double RadToDeg(double AValue) {
    return AValue * 180.0 / static_cast<double>(cPi);
}

} // namespace

unsigned int ColorToRgb(TColor AColor) {
    const auto value = static_cast<uint32_t>(AColor);
    const int red = static_cast<int>(value & 0xFF);
    const int green = static_cast<int>((value >> 8) & 0xFF);
    const int blue = static_cast<int>((value >> 16) & 0xFF);
    return qRgb(red, green, blue);
}

// --- TGDICanvas ------------------------------------------------------------------------------

TGDICanvas::TGDICanvas(QPainter& APainter)
    : FPainter(APainter) {
    FLayers.InitialiseFromStandard(TStandardLayer::slCADPanel);
}

bool TGDICanvas::LayerVisible(TLayerType ALayerType) {
    const int ordinal = static_cast<int>(ALayerType);
    const TLayer* layer = ordinal >= 0 && ordinal < cLayerTypeCount ? FLayers.GetItem(ALayerType) : nullptr;
    if (layer == nullptr) {
        RaiseDeveloperError("TGDICanvas - layer type " + std::to_string(ordinal) + " is not defined");
    }
    return layer->Visible();
}

bool TGDICanvas::PushLayerVisible(TLayerType ALayerType) {
    if (!LayerVisible(ALayerType)) {
        return false;
    }
    TLayer* layer = FLayers.GetItem(ALayerType);
    FLayerStack.push_back(layer);
    ApplyLayerTools(*layer);
    return true;
}

void TGDICanvas::PopLayer() {
    if (FLayerStack.empty()) {
        RaiseDeveloperError("TGDICanvas - PopLayer without a layer pushed!");
    }
    FLayerStack.pop_back();
    if (!FLayerStack.empty()) {
        ApplyLayerTools(*FLayerStack.back());
    }
}

void TGDICanvas::PushBrush() {
    if (FLayerStack.empty()) {
        RaiseDeveloperError("TGDICanvas - PushBrush without a layer pushed!");
    }
    FBrushStack.push_back(FLayerStack.back()->Brush());
}

void TGDICanvas::PopBrush() {
    if (FBrushStack.empty()) {
        RaiseDeveloperError("TGDICanvas - PopBrush without a brush pushed!");
    }
    FBrush = FBrushStack.back();
    FBrushStack.pop_back();
    ApplyBrush();
}

void TGDICanvas::PushFont() {
    if (FLayerStack.empty()) {
        RaiseDeveloperError("TGDICanvas - PushFont without a layer pushed!");
    }
    FFontStack.push_back(FLayerStack.back()->Font());
}

void TGDICanvas::PopFont() {
    if (FFontStack.empty()) {
        RaiseDeveloperError("TGDICanvas - PopFont without a font pushed!");
    }
    FFont = FFontStack.back();
    FFontStack.pop_back();
    ApplyFont();
}

void TGDICanvas::CheckBalanced() const {
    if (!FLayerStack.empty()) {
        RaiseDeveloperError("TGDICanvas - Unbalanced Layer Stack!");
    }
    if (!FBrushStack.empty()) {
        RaiseDeveloperError("TGDICanvas - Unbalanced Brush Stack!");
    }
    if (!FFontStack.empty()) {
        RaiseDeveloperError("TGDICanvas - Unbalanced Font Stack!");
    }
}

void TGDICanvas::ApplyLayerTools(const TLayer& ALayer) {
    FBrush = ALayer.Brush();
    FFont = ALayer.Font();
    FPen = ALayer.Pen();
    FGeometricPen.reset();
    ApplyBrush();
    ApplyFont();
    ApplyPen();
}

void TGDICanvas::ApplyBrush() {
    if (FBrush.Style == TBrushStyle::bsClear) {
        FPainter.setBrush(Qt::NoBrush);
    } else {
        FPainter.setBrush(QBrush(ToQColor(FBrush.Color), Qt::SolidPattern));
    }
    FAppliedBrush = FBrush;
}

int TGDICanvas::FontPixelSize(int APointSize) const {
    // Points are 1/72 inch on the device: a printer's resolution makes the text as large on paper
    // as on the screen, and a QImage answers the resolution it was given.
    const QPaintDevice* device = FPainter.device();
    const int dpi = device != nullptr ? device->logicalDpiY() : 96;
    const long pixels = std::lround(static_cast<double>(APointSize) * dpi / 72.0);
    return pixels < 1 ? 1 : static_cast<int>(pixels);
}

void TGDICanvas::ApplyFont() {
    QFont font(QString::fromStdString(FFont.Name));
    font.setPixelSize(FontPixelSize(FFont.Size));
    font.setBold(FFont.Bold);
    font.setItalic(FFont.Italic);
    FPainter.setFont(font);
    FAppliedFont = FFont;
}

QPen TGDICanvas::MakePen() const {
    const QColor color = ToQColor(FPen.Color);
    const Qt::PenStyle style = ToQtPenStyle(FPen.Style);
    const int width = FPen.Width < 1 ? 1 : FPen.Width;
    if (FGeometricPen && *FGeometricPen == FPen) {
        // The dashes keep their look at the pen's full width.
        QPen pen(QBrush(color, Qt::SolidPattern), width, style, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(false);
        return pen;
    }
    QPen pen(color);
    pen.setStyle(style);
    pen.setWidth(width);
    pen.setCosmetic(true);
    return pen;
}

void TGDICanvas::ApplyPen() {
    FPainter.setPen(MakePen());
    FAppliedPen = FPen;
    FAppliedPenGeometric = FGeometricPen && *FGeometricPen == FPen;
}

void TGDICanvas::UseGeometricPen() {
    FGeometricPen = FPen;
    ApplyPen();
}

void TGDICanvas::SyncTools() {
    if (!FAppliedPen || *FAppliedPen != FPen ||
        FAppliedPenGeometric != (FGeometricPen && *FGeometricPen == FPen)) {
        ApplyPen();
    }
    if (!FAppliedBrush || *FAppliedBrush != FBrush) {
        ApplyBrush();
    }
    if (!FAppliedFont || *FAppliedFont != FFont) {
        ApplyFont();
    }
}

void TGDICanvas::SetWorldExtents(const TkwWorldExtents& AWorldExtents, const TRect& AClipRect) {
    if (!std::isfinite(AWorldExtents.Left) || !std::isfinite(AWorldExtents.Right) ||
        !std::isfinite(AWorldExtents.Bottom) || !std::isfinite(AWorldExtents.Top)) {
        RaiseDeveloperError("TGDICanvas - the world extents are not finite");
    }
    const double width = AWorldExtents.Right - AWorldExtents.Left;
    const double height = AWorldExtents.Top - AWorldExtents.Bottom;
    const double scale = ScaleToFit(width, height, AClipRect.Right, AClipRect.Bottom);
    TIPoint origin;
    if (!RoundToDevice((width * scale - AClipRect.Right) / 2, origin.X) ||
        !RoundToDevice((height * scale - AClipRect.Bottom) / 2, origin.Y)) {
        RaiseDeveloperError("TGDICanvas - the world extents cannot be mapped into the device rectangle");
    }
    FWorldExtents = AWorldExtents;
    FClipRect = AClipRect;
    FScale = scale;
    FScreenOrigin = origin;
}

bool TGDICanvas::TryWorldToScreen(const TPointDouble& AWorldPoint, TIPoint& AScreenPoint) const {
    int32_t x = 0;
    int32_t y = 0;
    if (!RoundToDevice((AWorldPoint.X - FWorldExtents.Left) * FScale, x) ||
        !RoundToDevice((AWorldPoint.Y - FWorldExtents.Bottom) * FScale, y)) {
        return false;
    }
    const int64_t screenX = static_cast<int64_t>(x) - FScreenOrigin.X;
    const int64_t screenY = static_cast<int64_t>(FClipRect.Bottom) + FScreenOrigin.Y - y;
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    if (screenX < low || screenX > high || screenY < low || screenY > high) {
        return false;
    }
    AScreenPoint.X = static_cast<int32_t>(screenX);
    AScreenPoint.Y = static_cast<int32_t>(screenY);
    return true;
}

void TGDICanvas::WorldToScreen(const TPointDouble& AWorldPoint, TIPoint& AScreenPoint) const {
    if (!TryWorldToScreen(AWorldPoint, AScreenPoint)) {
        RaiseDeveloperError("TGDICanvas - the point cannot be mapped onto the device");
    }
}

bool TGDICanvas::MapPoint(const TPointDouble& AWorldPoint, TIPoint& AScreenPoint, const char* AShape) {
    if (TryWorldToScreen(AWorldPoint, AScreenPoint)) {
        return true;
    }
    NoteSkipped(std::string("A ") + AShape +
                " was left out of the drawing: one of its points is not finite or lies too far outside "
                "the picture.");
    return false;
}

void TGDICanvas::Line(const TPointDouble& AP1, const TPointDouble& AP2) {
    TIPoint p1;
    TIPoint p2;
    if (!MapPoint(AP1, p1, "line") || !MapPoint(AP2, p2, "line")) {
        return;
    }
    SyncTools();
    FPainter.drawLine(ToQPoint(p1), ToQPoint(p2));
}

void TGDICanvas::Ellipse(const TPointDouble& AP1, const TPointDouble& AP2) {
    TIPoint p1;
    TIPoint p2;
    if (!MapPoint(AP1, p1, "circle or ellipse") || !MapPoint(AP2, p2, "circle or ellipse")) {
        return;
    }
    SyncTools();
    FPainter.drawEllipse(QRectF(QPointF(ToQPoint(p1)), QPointF(ToQPoint(p2))).normalized());
}

void TGDICanvas::DrawArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                         const TPointDouble& ARadius1End, const TPointDouble& ARadius2End,
                         const char* AShape) {
    TIPoint corner1;
    TIPoint corner2;
    TIPoint rayEnd1;
    TIPoint rayEnd2;
    if (!MapPoint(ARectTopLeft, corner1, AShape) || !MapPoint(ARectBottomRight, corner2, AShape) ||
        !MapPoint(ARadius1End, rayEnd1, AShape) || !MapPoint(ARadius2End, rayEnd2, AShape)) {
        return;
    }
    const QRectF box = QRectF(QPointF(ToQPoint(corner1)), QPointF(ToQPoint(corner2))).normalized();
    // The rays are taken in the world, where the mapping neither mirrors nor stretches them.
    const double centreX = (ARectTopLeft.X + ARectBottomRight.X) / 2;
    const double centreY = (ARectTopLeft.Y + ARectBottomRight.Y) / 2;
    const double halfWidth = box.width() / 2;
    const double halfHeight = box.height() / 2;
    // The painter's angles are those of the ellipse's parameter: the ray at angle t through the
    // centre meets the ellipse at the parameter atan2(a sin t, b cos t).
    const auto parameterAngle = [&](const TPointDouble& ARayEnd) {
        const double ray = std::atan2(ARayEnd.Y - centreY, ARayEnd.X - centreX);
        return RadToDeg(std::atan2(halfWidth * std::sin(ray), halfHeight * std::cos(ray)));
    };
    const double start = NormaliseAngle(parameterAngle(ARadius1End));
    double span = NormaliseAngle(parameterAngle(ARadius2End) - start);
    // Both rays alike: the whole ellipse, as the device arc draws it.
    const int startSixteenths = static_cast<int>(std::lround(start * 16));
    int spanSixteenths = static_cast<int>(std::lround(span * 16));
    if (spanSixteenths == 0 || spanSixteenths >= 360 * 16) {
        spanSixteenths = 360 * 16;
    }
    SyncTools();
    FPainter.drawArc(box, startSixteenths, spanSixteenths);
}

void TGDICanvas::Arc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                     const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) {
    DrawArc(ARectTopLeft, ARectBottomRight, ARadius1End, ARadius2End, "arc");
}

void TGDICanvas::EllipticArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                             const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) {
    DrawArc(ARectTopLeft, ARectBottomRight, ARadius1End, ARadius2End, "elliptic arc");
}

void TGDICanvas::Polygon(const std::vector<TPointDouble>& APoints) {
    QPolygon polygon(static_cast<qsizetype>(APoints.size()));
    for (size_t i = 0; i < APoints.size(); ++i) {
        TIPoint point;
        if (!MapPoint(APoints[i], point, "polygon")) {
            return;
        }
        polygon[static_cast<qsizetype>(i)] = ToQPoint(point);
    }
    SyncTools();
    FPainter.drawPolygon(polygon, Qt::OddEvenFill);
}

void TGDICanvas::TextOut(const std::string& AText, const TPointDouble& ATextCentre, int AOrientation) {
    TIPoint centre;
    if (!TryWorldToScreen(ATextCentre, centre)) {
        NoteSkipped("The text \"" + AText +
                    "\" was left out of the drawing: its place is not finite or lies too far outside the "
                    "picture.");
        return;
    }
    SyncTools();
    const QString text = QString::fromStdString(AText);
    const QFontMetrics metrics(FPainter.font(), FPainter.device());
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    // Integer division truncates towards zero.
    TIPoint offset = TIPoint::Create(-width / 2, -height / 2);
    offset.RotateXY(NormaliseAngleInt(360 - AOrientation));
    FFont.Orientation = AOrientation * 10;
    FAppliedFont = FFont;

    FPainter.save();
    FPainter.setPen(ToQColor(FFont.Color));
    FPainter.translate(centre.X + offset.X, centre.Y + offset.Y);
    // The painter turns clockwise on the device for positive angles.
    FPainter.rotate(-AOrientation);
    if (FBrush.Style == TBrushStyle::bsSolid) {
        // The text cell is filled with the brush, as the device text does with an opaque brush.
        FPainter.setBackgroundMode(Qt::OpaqueMode);
        FPainter.setBackground(QBrush(ToQColor(FBrush.Color)));
    } else {
        FPainter.setBackgroundMode(Qt::TransparentMode);
    }
    FPainter.drawText(QPoint(0, metrics.ascent()), text);
    FPainter.restore();
}

double TGDICanvas::TextHeight(const std::string& /*AText*/) {
    // The height of the font's line, whatever the text.
    SyncTools();
    const QFontMetrics metrics(FPainter.font(), FPainter.device());
    return std::ceil(metrics.height() / FScale);
}

double TGDICanvas::TextWidth(const std::string& AText) {
    SyncTools();
    const QFontMetrics metrics(FPainter.font(), FPainter.device());
    return std::ceil(metrics.horizontalAdvance(QString::fromStdString(AText)) / FScale);
}

// --- TGDIPrintCanvas -------------------------------------------------------------------------

TGDIPrintCanvas::TGDIPrintCanvas(QPainter& APainter)
    : TGDICanvas(APainter) {
    Layers().InitialiseFromStandard(TStandardLayer::slPrintCADPanel);
}

bool TGDIPrintCanvas::PushLayerVisible(TLayerType ALayerType) {
    if (!TGDICanvas::PushLayerVisible(ALayerType)) {
        return false;
    }
    AdjustPen();
    return true;
}

void TGDIPrintCanvas::PopLayer() {
    TGDICanvas::PopLayer();
    if (HasLayer()) {
        AdjustPen();
    }
}

void TGDIPrintCanvas::AdjustPen() {
    if (Pen().Style == TPenStyle::psSolid) {
        return;
    }
    if (ExtraThickOutageLines()) {
        Pen().Width = 2;
    }
    UseGeometricPen();
}

bool TGDIPrintCanvas::ExtraThickOutageLines() {
    if (!FExtraThickOutageLines) {
        bool value = false;
        try {
            const auto settings = CachedReportSettings();
            const auto glassOrder = settings ? settings->GetGlassOrder() : nullptr;
            value = glassOrder && glassOrder->GetExtraThickOutageLines();
        } catch (const EkwDataCacheNotInitialised&) {
            // No account read yet: the layer's own width.
            value = false;
        }
        FExtraThickOutageLines = value;
    }
    return *FExtraThickOutageLines;
}

} // namespace vardell
