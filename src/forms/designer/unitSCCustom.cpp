/*
 * Turns Qt's hover, tooltip, mouse and context-menu events into the control's Hot state and its
 * event properties, and offers two painting helpers that descendants share. A left click is
 * recognised on release, and FDoubleClicked carries the knowledge of a double-click from its event
 * to the release that follows. Changes of Hot schedule a repaint of the control and its parent,
 * while hint changes go through ApplyHint to the Qt tooltip.
 */
#include "forms/designer/unitSCCustom.h"

#include "forms/designer/unitStyleSheet.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace vardell {

void ApplyCanvasStyle(QPainter& APainter, const TssCanvasProperties& AStyle) {
    APainter.setRenderHint(QPainter::Antialiasing, false);
    APainter.setRenderHint(QPainter::TextAntialiasing, true);
    APainter.setBrush(AStyle.Brush);
    APainter.setPen(AStyle.Pen);
    APainter.setFont(AStyle.Font);
}

void DrawTextAt(QPainter& APainter, const TssCanvasProperties& AStyle, int ALeft, int ATop,
                const QString& AText) {
    // The pen is put back at the end so that a caller can go on drawing with its own; the font
    // stays changed.
    const QPen pen = APainter.pen();
    APainter.setPen(AStyle.FontColor);
    APainter.setFont(AStyle.Font);
    // Qt places text by its baseline, so the ascent is added to the top: ATop 7 with an ascent of
    // 11 draws at y 18.
    APainter.drawText(QPoint(ALeft, ATop + QFontMetrics(AStyle.Font).ascent()), AText);
    APainter.setPen(pen);
}

TSCCustom::TSCCustom(QWidget* AOwner)
    : QWidget(AOwner) {
    setCursor(Qt::PointingHandCursor);
    // During construction this reaches the CurrentHint of this class, not a descendant's override;
    // the override takes effect at a later ApplyHint or tooltip request.
    ApplyHint();
}

void TSCCustom::SetEnabled(bool AValue) {
    // Kept beside Qt's own flag, which also turns false when a parent widget is disabled;
    // mbEnabled changes only through this setter.
    mbEnabled = AValue;
    setEnabled(AValue);
    update();
}

void TSCCustom::SetHot(bool AValue) {
    if (mbHot == AValue)
        return;
    mbHot = AValue;
    RepaintWithParent();
}

void TSCCustom::SetHint(const QString& AValue) {
    FHint = AValue;
    ApplyHint();
}

void TSCCustom::SetShowHint(bool AValue) {
    FShowHint = AValue;
    ApplyHint();
}

QString TSCCustom::CurrentHint() const {
    return FShowHint ? FHint : QString();
}

void TSCCustom::ApplyHint() {
    setToolTip(CurrentHint());
}

void TSCCustom::Click() {
    FireEvent(OnClick, this);
}

void TSCCustom::DblClick() {
    FireEvent(OnDblClick, this);
}

void TSCCustom::RepaintWithParent() {
    update();
    if (QWidget* parent = parentWidget())
        parent->update();
}

// The hint is asked for again at each tooltip request, because a descendant may compute it from
// data that changed since the last ApplyHint. Returning true keeps QWidget from handling the
// request a second time.
bool TSCCustom::event(QEvent* AEvent) {
    if (AEvent->type() == QEvent::ToolTip) {
        const QString hint = CurrentHint();
        setToolTip(hint);
        if (hint.isEmpty()) {
            QToolTip::hideText();
            AEvent->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), hint, this);
        }
        return true;
    }
    return QWidget::event(AEvent);
}

void TSCCustom::enterEvent(QEnterEvent* AEvent) {
    QWidget::enterEvent(AEvent);
    SetHot(true);
}

void TSCCustom::leaveEvent(QEvent* AEvent) {
    QWidget::leaveEvent(AEvent);
    SetHot(false);
}

// A handler may change the design, whose rebuild frees this control: nothing of the control is
// touched once a handler ran unless it is still there.
void TSCCustom::mousePressEvent(QMouseEvent* AEvent) {
    AEvent->accept();
    FDoubleClicked = false;
    if (OnMouseDown)
        OnMouseDown(this, AEvent->button(), AEvent->modifiers(), AEvent->position().toPoint());
}

void TSCCustom::mouseReleaseEvent(QMouseEvent* AEvent) {
    AEvent->accept();
    // Releasing outside the control cancels the click, as does a button other than the left one.
    const bool clicked = AEvent->button() == Qt::LeftButton && !FDoubleClicked &&
                         rect().contains(AEvent->position().toPoint());
    // Reset before the handler runs, since the control may be gone afterwards; clicked has already
    // taken the old value.
    FDoubleClicked = false;
    const QPointer<TSCCustom> alive(this);
    if (OnMouseUp)
        OnMouseUp(this, AEvent->button(), AEvent->modifiers(), AEvent->position().toPoint());
    if (clicked && alive)
        Click();
}

void TSCCustom::mouseDoubleClickEvent(QMouseEvent* AEvent) {
    // Follows the second press of a double-click, which came as a press of its own; its release
    // makes no second click.
    AEvent->accept();
    if (AEvent->button() == Qt::LeftButton) {
        // Set before the handler for the same reason: DblClick may end with this control freed.
        FDoubleClicked = true;
        DblClick();
    }
}

void TSCCustom::contextMenuEvent(QContextMenuEvent* AEvent) {
    if (FPopupMenu == nullptr) {
        // An ignored event travels on to the parent widget, which can then open a menu of its own.
        AEvent->ignore();
        return;
    }
    FPopupMenu->popup(AEvent->globalPos());
    AEvent->accept();
}

} // namespace vardell
