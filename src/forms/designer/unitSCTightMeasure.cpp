/*
 * Draws a measure's dimension with two sibling widgets: the control paints the line, ticks and
 * squares, and a label on the same parent carries the text. As the label is not the control's
 * child, the control has to move, show and delete it itself and gets its mouse events through an
 * event filter. A paint first brings the label up to date, then breaks the line by the text's
 * size. The horizontal and vertical classes turn the measure's kind into an effective kind, which
 * picks the line's place, the label's offset and the squares.
 */
#include "forms/designer/unitSCTightMeasure.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/TightMeasure.h"
#include "forms/designer/unitStyleSheet.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace vardell {

namespace {

using K = TTightMeasureKind;

// A null panel, as a composite measure gives, or a missing corner counts as no notch, so
// NotchVertKind then picks the left-hand drawing.
bool BottomLeftIsNotch(const TGlassPanel* APanel) {
    const TCorner* corner = APanel != nullptr ? APanel->BottomLeftCorner() : nullptr;
    return corner != nullptr && corner->CornerType() == TCornerType::Notch;
}

// A notch's vertical measure is drawn as a right-hand one when the panel's bottom-left corner
// is a notch, else as a left-hand one.
K NotchVertKind(K AKind, const TGlassPanel* APanel) {
    if (AKind == K::tmkNotchLeftVert || AKind == K::tmkNotchRightVert)
        return BottomLeftIsNotch(APanel) ? K::tmkRight : K::tmkLeft;
    return AKind;
}

} // namespace

// ---- TSCTightMeasure -----------------------------------------------------------------------

TSCTightMeasure::TSCTightMeasure(TTightMeasureBase* arMeasure)
    : TSCCustom(nullptr)
    , FTightMeasure(arMeasure)
    , FLabel(new QLabel())
    , FLabelObject(FLabel.data()) {
    FLabel->setAutoFillBackground(false);
    FLabel->setFont(BuildViewStyle().Measure.StyleNormal.Font);
    // The label cannot inherit the control's cursor, so it gets a copy of the one in force now.
    FLabel->setCursor(cursor());
    FLabel->installEventFilter(this);
    FLabel->setText(MeasureText());
    FLabel->adjustSize();
    ApplyHint();
    FLabel->setToolTip(CurrentHint());
}

TSCTightMeasure::~TSCTightMeasure() {
    // The parent widget owns the label after SetParent, so destroying the control alone would
    // leave it behind. If the parent deleted the label first, the QPointer is null and this does
    // nothing.
    delete FLabel.data();
}

void TSCTightMeasure::SetParent(QWidget* AParent) {
    setParent(AParent);
    // Reparented after the control, the label comes later among the siblings and so lies on top.
    // Qt hides a widget when its parent is set, hence the calls to show below.
    if (FLabel)
        FLabel->setParent(AParent);
    if (AParent != nullptr) {
        show();
        if (FLabel)
            FLabel->show();
    }
    CentreLabel();
}

void TSCTightMeasure::SetLeft(int AValue) {
    move(AValue, y());
    // Qt holds back move and resize events while a widget is hidden, so the setters centre the
    // label themselves and do not wait for moveEvent or resizeEvent.
    CentreLabel();
}

void TSCTightMeasure::SetTop(int AValue) {
    move(x(), AValue);
    CentreLabel();
}

void TSCTightMeasure::SetWidth(int AValue) {
    resize(AValue, height());
    CentreLabel();
}

void TSCTightMeasure::SetHeight(int AValue) {
    resize(width(), AValue);
    CentreLabel();
}

void TSCTightMeasure::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    setGeometry(ALeft, ATop, AWidth, AHeight);
    CentreLabel();
}

QString TSCTightMeasure::MeasureText() const {
    if (FTightMeasure->Kind() == K::tmkHead)
        return QString::fromStdString(FTightMeasure->Outage().AsString(false));
    return QString::fromStdString(FTightMeasure->Length().AsString(false, false));
}

QString TSCTightMeasure::CurrentHint() const {
    if (!ShowHint())
        return {};
    TOutage& outage = FTightMeasure->Outage();
    const TOutageType type = outage.OutageType();
    // Tested before the general case because an elbow's hint leaves out the amount.
    if (outage.IsElbow())
        return QStringLiteral("%1 %2 (%3)")
            .arg(QString::fromStdString(OutageTypeText(type)), QString::fromLatin1(rsOutage),
                 QString::fromLatin1(rsClickToEdit));
    if (type != TOutageType::otNone)
        return QStringLiteral("%1 %2 (%3)")
            .arg(QString::fromStdString(OutageTypeText(type)),
                 QString::fromStdString(outage.Amount().AsString(true, true)),
                 QString::fromLatin1(rsClickToEdit));
    return QString::fromLatin1(rsClickToEdit);
}

bool TSCTightMeasure::HasOutage() const {
    return FTightMeasure->Outage().OutageType() != TOutageType::otNone;
}

const TssStyleCanvas& TSCTightMeasure::KindStyle() const {
    if (HasOutage())
        return BuildViewStyle().Outage;
    return BuildViewStyle().Measure;
}

const TssCanvasProperties& TSCTightMeasure::CurrentStyle() const {
    return mbHot ? KindStyle().StyleHot : KindStyle().StyleNormal;
}

TGlassPanel* TSCTightMeasure::MeasuredPanel() const {
    // A composite leaves before AsTightMeasure is called. The cast below gives null when the edge
    // is missing or is no TEdge, so callers must expect a null panel for simple measures too.
    if (FTightMeasure->IsComposite())
        return nullptr;
    const auto* edge = dynamic_cast<const TEdge*>(FTightMeasure->AsTightMeasure().Edge());
    return edge != nullptr ? edge->Parent() : nullptr;
}

int TSCTightMeasure::SquareSize() const {
    // Read from Measure even for an outage: the Outage style carries only general sizes and has no
    // square size.
    return BuildViewStyle().Measure.Properties().SquareSize;
}

// Runs at the start of a paint, so it sets only what differs and avoids asking for needless
// updates. A new text or font changes the label's size and calls for centring again; a new colour
// does not.
void TSCTightMeasure::RefreshLabel() {
    if (!FLabel)
        return;
    const TssCanvasProperties& style = CurrentStyle();
    const QString text = MeasureText();
    bool changed = false;
    if (FLabel->text() != text) {
        FLabel->setText(text);
        changed = true;
    }
    if (FLabel->font() != style.Font) {
        FLabel->setFont(style.Font);
        changed = true;
    }
    if (FLabel->palette().color(QPalette::WindowText) != style.FontColor) {
        QPalette palette = FLabel->palette();
        palette.setColor(QPalette::WindowText, style.FontColor);
        FLabel->setPalette(palette);
    }
    if (changed) {
        FLabel->adjustSize();
        CentreLabel();
    }
}

// Works in the parent's coordinates. A control 16 wide at x 100, with a label 30 wide and an
// offset of -4, puts the label at -4 + 100 + 8 - 15 = 89. Vertically the label sits a further 2
// pixels up.
void TSCTightMeasure::CentreLabel() {
    if (!FLabel)
        return;
    FLabel->move(HorzLabelOffset() + x() + width() / 2 - FLabel->width() / 2,
                 VertLabelOffset() + y() + height() / 2 - FLabel->height() / 2 - 2);
}

bool TSCTightMeasure::LabelShown() const {
    // Not isVisible: a label whose window is not on screen yet still counts as shown, so the line
    // keeps its gap.
    return FLabel && !FLabel->isHidden();
}

void TSCTightMeasure::DrawSquare(QPainter& APainter, int ALeft, int ATop) const {
    // Pixels from (ALeft, ATop) to (ALeft + S - 1, ATop + S - 1).
    const int s = SquareSize();
    // With a pen one pixel wide drawRect covers one pixel more than the given size, so 7 draws a
    // square of 8.
    APainter.drawRect(QRect(ALeft, ATop, s - 1, s - 1));
    if (HasOutage()) {
        APainter.drawLine(ALeft, ATop, ALeft + s - 1, ATop + s - 1);
        APainter.drawLine(ALeft, ATop + s - 1, ALeft + s - 1, ATop);
    }
}

void TSCTightMeasure::moveEvent(QMoveEvent* AEvent) {
    TSCCustom::moveEvent(AEvent);
    CentreLabel();
}

void TSCTightMeasure::resizeEvent(QResizeEvent* AEvent) {
    TSCCustom::resizeEvent(AEvent);
    CentreLabel();
}

bool TSCTightMeasure::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched != FLabelObject)
        return TSCCustom::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The label's presses are the control's: the schematic under it sees none.
        return true;
    // Only a left release still inside the label is a click; dragging off it first cancels. Other
    // releases are swallowed as well.
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() == Qt::LeftButton && FLabel->rect().contains(mouse->position().toPoint()))
            Click();
        return true;
    }
    case QEvent::ToolTip: {
        // Built anew at each request, so the tip follows the outage as it is now. With ShowHint
        // off the text is empty and a tip still on screen is hidden.
        const QString hint = CurrentHint();
        FLabel->setToolTip(hint);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), hint, FLabel);
        return true;
    }
    default:
        return false;
    }
}

// ---- TSCTightMeasureHorz -------------------------------------------------------------------

TSCTightMeasureHorz::TSCTightMeasureHorz(TTightMeasureBase* arMeasure, QWidget* arParent)
    : TSCTightMeasure(arMeasure) {
    // Only the thickness is set here; the length along the run is left to SetWidth or SetBounds.
    SetHeight(BuildViewStyle().Measure.Properties().Height);
    SetParent(arParent);
}

// Taking a base measure as a notch moves its line from the bottom to the top and its label offset
// from 2 to -2. The measure itself keeps its kind.
TTightMeasureKind TSCTightMeasureHorz::EffectiveKind() const {
    const K kind = TightMeasure()->Kind();
    if (kind == K::tmkBase && !TightMeasure()->IsComposite()) {
        const TGlassPanel* panel = MeasuredPanel();
        if (panel != nullptr && panel->HasNib())
            return K::tmkNotchLeftHorz;
    }
    return kind;
}

// At a height of 16 the line lies at 7 for rakes and radii, at 3 for heads and notches, and at 11
// for the rest.
int TSCTightMeasureHorz::LineY() const {
    switch (EffectiveKind()) {
    case K::tmkRakeLeftHorz:
    case K::tmkRakeRightHorz:
    case K::tmkRadiusLeftHorz:
    case K::tmkRadiusRightHorz:
        return height() / 2 - 1;
    case K::tmkHead:
    case K::tmkNotchLeftHorz:
    case K::tmkNotchRightHorz:
        return 3;
    default:
        return height() - 5;
    }
}

int TSCTightMeasureHorz::VertLabelOffset() const {
    switch (EffectiveKind()) {
    case K::tmkBase:
        return 2;
    case K::tmkHead:
    case K::tmkNotchLeftHorz:
    case K::tmkNotchRightHorz:
        return -2;
    default:
        return 0;
    }
}

namespace {

// The dimension line along AOrientation at AAt across it, over ALength pixels; with AGap of 0 or
// more it is broken for the label round its middle by that many pixels.
void DrawDimensionLine(QPainter& APainter, Qt::Orientation AOrientation, int AAt, int ALength, int AGap) {
    const auto line = [&](int AFrom, int ATo) {
        if (AOrientation == Qt::Horizontal)
            APainter.drawLine(AFrom, AAt, ATo, AAt);
        else
            APainter.drawLine(AAt, AFrom, AAt, ATo);
    };
    if (AGap < 0) {
        line(0, ALength - 1);
        return;
    }
    // A length of 100 has its middle at 99 / 2 = 49, so a gap of 20 leaves 0 to 39 and 59 to 99.
    line(0, (ALength - 1) / 2 - AGap / 2);
    line((ALength - 1) / 2 + AGap / 2, ALength - 1);
}

} // namespace

void TSCTightMeasureHorz::paintEvent(QPaintEvent*) {
    RefreshLabel();
    QPainter painter(this);
    const TssCanvasProperties& style = CurrentStyle();
    ApplyCanvasStyle(painter, style);
    const int w = width();
    const int h = height();
    const int s = SquareSize();
    const K kind = EffectiveKind();
    const int b = LineY();

    // The gap is measured from the text and font RefreshLabel has just given the label, so the two
    // agree.
    DrawDimensionLine(painter, Qt::Horizontal, b, w,
                      LabelShown() ? QFontMetrics(style.Font).horizontalAdvance(MeasureText()) : -1);
    painter.drawLine(0, 0, 0, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);

    const bool centreLine = kind == K::tmkRakeLeftHorz || kind == K::tmkRakeRightHorz ||
                            kind == K::tmkRadiusLeftHorz || kind == K::tmkRadiusRightHorz;
    if (centreLine)
        return;
    const bool topLine = kind == K::tmkHead || kind == K::tmkNotchLeftHorz || kind == K::tmkNotchRightHorz;
    // On a bottom line the squares stand on it, on a top line they hang below it.
    const int top = topLine ? b : b - s + 1;
    // For squares of 8, a bottom line at 11 gives a top of 11 - 8 + 1 = 4, rows 4 to 11; a top
    // line at 3 gives rows 3 to 10.
    DrawSquare(painter, 0, top);
    DrawSquare(painter, w - s, top);
}

// ---- TSCTightMeasureVert -------------------------------------------------------------------

TSCTightMeasureVert::TSCTightMeasureVert(TTightMeasureBase* arMeasure, QWidget* arParent)
    : TSCTightMeasure(arMeasure) {
    SetWidth(BuildViewStyle().Measure.Properties().Width);
    SetParent(arParent);
}

TTightMeasureKind TSCTightMeasureVert::EffectiveKind() const {
    return NotchVertKind(TightMeasure()->Kind(), MeasuredPanel());
}

// At a width of 16 the line lies at 3, 11 or 7. The notch heights need no case, as EffectiveKind
// has already made them left or right.
int TSCTightMeasureVert::LineX() const {
    switch (EffectiveKind()) {
    case K::tmkLeft:
    case K::tmkLeftStepDown:
        return 3;
    case K::tmkRight:
    case K::tmkRightStepUp:
        return width() - 5;
    case K::tmkRakeLeftVert:
    case K::tmkRakeRightVert:
    case K::tmkTransom:
    case K::tmkDoor:
    case K::tmkRadiusLeftVert:
    case K::tmkRadiusRightVert:
        return width() / 2 - 1;
    default:
        return 0;
    }
}

// The step kinds share the line's place with left and right but leave the label centred.
int TSCTightMeasureVert::HorzLabelOffset() const {
    switch (EffectiveKind()) {
    case K::tmkLeft:
        return -4;
    case K::tmkRight:
        return 4;
    default:
        return 0;
    }
}

void TSCTightMeasureVert::paintEvent(QPaintEvent*) {
    RefreshLabel();
    QPainter painter(this);
    const TssCanvasProperties& style = CurrentStyle();
    ApplyCanvasStyle(painter, style);
    const int w = width();
    const int h = height();
    const int s = SquareSize();
    const K kind = EffectiveKind();
    const int x = LineX();

    // The gap runs along the line, so here the font's height counts and not the text's width.
    DrawDimensionLine(painter, Qt::Vertical, x, h, LabelShown() ? QFontMetrics(style.Font).height() : -1);
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, h - 1, w - 1, h - 1);

    // Left-hand squares start on the line and right-hand ones end on it; other kinds are finished
    // once the ticks are drawn.
    int left = 0;
    if (kind == K::tmkLeft || kind == K::tmkLeftStepDown)
        left = x;
    else if (kind == K::tmkRight || kind == K::tmkRightStepUp)
        left = x - s + 1;
    else
        return;
    DrawSquare(painter, left, 0);
    DrawSquare(painter, left, h - s);
}

} // namespace vardell
