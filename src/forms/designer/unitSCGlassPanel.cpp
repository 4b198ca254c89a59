/*
 * Draws one panel of the schematic as a shape with its name, its glass and, for a door, a wedge.
 * The constructor fixes the size from the style sheet and the panel's transom or nib, and does so
 * once, so a changed panel needs a new control to get a new size. Each paint then reads the panel
 * afresh: CurrentStyle picks the look, Outline builds the shape from the four corners, and the
 * wedge and texts are laid over it.
 */
#include "forms/designer/unitSCGlassPanel.h"

#include "business/Corner.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Transom.h"
#include "forms/designer/unitStyleSheet.h"
#include "models/ShowerDefaultsIntf.h"

#include <QFontMetrics>
#include <QPainter>

namespace vardell {

namespace {

// A missing corner matches no type, so the outline treats it as a plain square one.
bool CornerIs(const TCorner* ACorner, TCornerType AType) {
    return ACorner != nullptr && ACorner->CornerType() == AType;
}

// The ellipse about the centre with the two radii.
QRectF Ellipse(int ACentreX, int ACentreY, int ARadiusX, int ARadiusY) {
    // Qt wants the bounding rectangle, not centre and radii: centre (20, 20) with radii of 20
    // gives a 40 by 40 rectangle at (0, 0).
    return QRectF(ACentreX - ARadiusX, ACentreY - ARadiusY, 2 * ARadiusX, 2 * ARadiusY);
}

} // namespace

TSCGlassPanel::TSCGlassPanel(QWidget* aOwner, TGlassPanel* aPanel, TssBuildViewStyle* aStyleSheet,
                             bool IsEnabled)
    : TSCCustom(aOwner)
    , mrPanel(aPanel)
    , mrSS(aStyleSheet) {
    SetHint(QString::fromLatin1(rsClickToSelectPanel));
    SetEnabled(IsEnabled);
    // Replaces the hand cursor set by the base constructor and silences the hint, as this panel
    // cannot be selected by a click.
    if (!IsEnabled) {
        setCursor(Qt::ArrowCursor);
        SetShowHint(false);
    }

    const int panelHeight = mrSS->GlassPanel.Properties().Height;
    const int panelWidth = mrSS->GlassPanel.Properties().Width;
    // The first matching case wins, so a panel with both a transom above it and a nib is shortened
    // for the transom alone. For example, a panel height of 300 with a transom of 60 and a
    // vertical spacing of 5 leaves 235.
    int height = panelHeight;
    if (mrPanel->IsTransom())
        height = mrSS->Transom.Properties().Height;
    else if (mrPanel->HasTransom())
        height = panelHeight - mrSS->Transom.Properties().Height - mrSS->Transom.Properties().Spacing.Vert;
    else if (mrPanel->HasNib())
        height = panelHeight - mrSS->Nib.Properties().Height;
    int width = panelWidth;
    if (mrPanel->IsTransom()) {
        const TTransom* transom = mrPanel->Transom();
        // A double transom covers two panels and the junction gap between them: widths of 100 with
        // a gap of 10 give 210.
        if (transom != nullptr && transom->IsDouble())
            width = 2 * panelWidth + mrSS->Junction.Properties().Spacing.Horz;
    }
    resize(width, height);
}

// A gap differs in its canvas styles only; its size still comes from the GlassPanel properties.
const TssStyleCanvas& TSCGlassPanel::KindStyle() const {
    if (mrPanel->IsGap())
        return mrSS->GapPanel;
    return mrSS->GlassPanel;
}

// Disabled outranks selected, and selected outranks hot, so moving the mouse over a selected panel
// does not change its look.
const TssCanvasProperties& TSCGlassPanel::CurrentStyle() const {
    const TssStyleCanvas& kind = KindStyle();
    if (!mbEnabled)
        return kind.StyleDisabled;
    if (mrPanel->Selected())
        return kind.StyleFocused;
    return mbHot ? kind.StyleHot : kind.StyleNormal;
}

// Runs counter-clockwise from the left side. The right and bottom edges lie at w - 1 and h - 1,
// because a line at w or h would fall outside the widget and be clipped.
QPainterPath TSCGlassPanel::Outline() const {
    const int w = width();
    const int h = height();
    const int rakeWidth = mrSS->Rake.Properties().Width;
    const int rakeHeight = mrSS->Rake.Properties().Height;
    const int radiusWidth = mrSS->Radius.Properties().Width;
    const int radiusHeight = mrSS->Radius.Properties().Height;
    const int notchWidth = mrSS->Notch.Properties().Width;
    const int notchHeight = mrSS->Notch.Properties().Height;

    const TCorner* topLeft = mrPanel->TopLeftCorner();
    const TCorner* topRight = mrPanel->TopRightCorner();
    const bool topLeftRake = CornerIs(topLeft, TCornerType::Rake);
    const bool topLeftRadius = CornerIs(topLeft, TCornerType::Radius);
    const bool topRightRake = CornerIs(topRight, TCornerType::Rake);
    const bool topRightRadius = CornerIs(topRight, TCornerType::Radius);

    // Starts below a cut or rounded top-left corner, so that this corner can be drawn last and end
    // exactly here. With a rake height of 30 the start is (0, 30).
    const QPointF start(0, topLeftRake ? rakeHeight : topLeftRadius ? radiusHeight : 0);
    QPainterPath path(start);

    // Left side down, round a bottom-left notch.
    if (CornerIs(mrPanel->BottomLeftCorner(), TCornerType::Notch)) {
        // With h 200 and a notch 15 wide and 20 high, the path goes through (0, 180), (15, 180)
        // and (15, 199).
        path.lineTo(0, h - notchHeight);
        path.lineTo(notchWidth, h - notchHeight);
        path.lineTo(notchWidth, h - 1);
    } else {
        path.lineTo(0, h - 1);
    }
    // Bottom to the right, round a bottom-right notch.
    if (CornerIs(mrPanel->BottomRightCorner(), TCornerType::Notch)) {
        path.lineTo(w - notchWidth - 1, h - 1);
        path.lineTo(w - notchWidth - 1, h - notchHeight);
        path.lineTo(w - 1, h - notchHeight);
    } else {
        path.lineTo(w - 1, h - 1);
    }
    // Right side up and the top-right corner.
    if (topRightRake) {
        path.lineTo(w - 1, rakeHeight);
        path.lineTo(w - rakeWidth - 1, 0);
    } else if (topRightRadius) {
        path.lineTo(w - 1, radiusHeight);
        // Counter-clockwise from (w - 1, radius height) to (w - radius width - 1, 0).
        path.arcTo(Ellipse(w - radiusWidth - 1, radiusHeight, radiusWidth, radiusHeight), 0, 90);
    } else {
        path.lineTo(w - 1, 0);
    }
    // Top edge to the left and the top-left corner.
    if (topLeftRake) {
        path.lineTo(rakeWidth, 0);
        path.lineTo(start);
    } else if (topLeftRadius) {
        path.lineTo(radiusWidth, 0);
        // Counter-clockwise from (radius width, 0) down to the start.
        path.arcTo(Ellipse(radiusWidth, radiusHeight, radiusWidth, radiusHeight), 90, 90);
    } else {
        path.lineTo(start);
    }
    path.closeSubpath();
    return path;
}

// The handle is opposite the hinge, so a left-hinged door pointing to its handle and a
// right-hinged one pointing to its hinge both point right. Without shower defaults the indicator
// is diDummy, which matches neither case, and the wedge of a door points left whatever its hinge
// side.
bool TSCGlassPanel::DoorWedgePointsRight() const {
    if (!mrPanel->IsDoor())
        return false;
    const TDoorIndicator indicator =
        mrPanel->ShowerDefaults() ? mrPanel->ShowerDefaults()->GetDoorIndicator() : TDoorIndicator::diDummy;
    return (mrPanel->IsDoorHingedLeft() && indicator == TDoorIndicator::diPointsToHandle) ||
           (mrPanel->IsDoorHingedRight() && indicator == TDoorIndicator::diPointsToHinge);
}

void TSCGlassPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TssCanvasProperties& style = CurrentStyle();
    ApplyCanvasStyle(painter, style);
    const int w = width();
    const int h = height();

    painter.drawPath(Outline());

    if (mrPanel->IsDoor()) {
        QPen indicator = style.Pen;
        indicator.setStyle(mrSS->GlassPanel.Properties().DoorIndicator);
        painter.setPen(indicator);
        // An open polyline is not filled, so the panel's brush stays visible inside the wedge.
        // With w 100 and h 200 the right-pointing one runs (5, 5), (95, 95), (5, 194).
        if (DoorWedgePointsRight())
            painter.drawPolyline(QPolygon({QPoint(5, 5), QPoint(w - 5, (h - 10) / 2), QPoint(5, h - 6)}));
        else
            painter.drawPolyline(QPolygon({QPoint(w - 6, 5), QPoint(5, (h - 10) / 2), QPoint(w - 6, h - 6)}));
        painter.setPen(style.Pen);
    }

    const QFontMetrics metrics(style.Font);
    const QString name = QString::fromStdString(mrPanel->AsString(true));
    // Centred on the panel: a 40 pixel name in a width of 100 starts at 30. A name wider than the
    // panel gets a negative start and is clipped at both sides.
    DrawTextAt(painter, style, w / 2 - metrics.horizontalAdvance(name) / 2, 7, name);
    if (!mrPanel->IsGap()) {
        const QString glass = QString::fromStdString(mrPanel->Glass().Description());
        DrawTextAt(painter, style, w / 2 - metrics.horizontalAdvance(glass) / 2, 21, glass);
    }
}

} // namespace vardell
