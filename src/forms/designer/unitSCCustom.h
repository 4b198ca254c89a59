#pragma once
// The base of the schematic's screen controls: a light owner-drawn widget bound to one business
// object. It shows the hand cursor and its hint as a tooltip, knows whether the mouse is over it
// (Hot) and hands clicks, double-clicks, presses and releases to its event properties; a
// right-click opens its popup menu. A control keeps no state besides its binding and Hot: the
// schematic frees and rebuilds its controls after every change of the design.

#include "forms/framework/Events.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QMenu;
class QPainter;

namespace vardell {

class TssCanvasProperties;

// The painter takes the style's brush, pen and font, drawing without antialiasing as the
// schematic's pixel-exact outlines need.
void ApplyCanvasStyle(QPainter& APainter, const TssCanvasProperties& AStyle);
// AText in the style's font and font colour with its top-left corner at (ALeft, ATop).
void DrawTextAt(QPainter& APainter, const TssCanvasProperties& AStyle, int ALeft, int ATop,
                const QString& AText);

// A press or release on a control: the control, the button, the modifier keys held and the point
// in the control's coordinates.
using TSCMouseEvent = std::function<void(QObject* ASender, Qt::MouseButton AButton,
                                         Qt::KeyboardModifiers AModifiers, QPoint APos)>;

class TSCCustom : public QWidget {
    Q_OBJECT
public:
    explicit TSCCustom(QWidget* AOwner = nullptr);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TSCMouseEvent OnMouseDown;
    TSCMouseEvent OnMouseUp;

    // Opened by a right-click at the mouse; not owned.
    QMenu* PopupMenu() const noexcept { return FPopupMenu; }
    void SetPopupMenu(QMenu* AValue) noexcept { FPopupMenu = AValue; }

    // A disabled control takes no clicks (they go to the schematic below it).
    bool Enabled() const noexcept { return mbEnabled; }
    virtual void SetEnabled(bool AValue);

    bool Hot() const noexcept { return mbHot; }
    void SetHot(bool AValue);

    // The hint, shown as the tooltip while hints are on.
    const QString& Hint() const noexcept { return FHint; }
    void SetHint(const QString& AValue);
    bool ShowHint() const noexcept { return FShowHint; }
    void SetShowHint(bool AValue);

    // Runs the click event, as a left click does.
    virtual void Click();
    // Runs the double-click event.
    void DblClick();

    // The hint as it shows now: empty while hints are off; a descendant may build it then.
    virtual QString CurrentHint() const;

protected:
    bool event(QEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

    // The control and then its parent are repainted.
    void RepaintWithParent();
    // The tooltip follows the hint and the hint switch.
    void ApplyHint();

    bool mbHot = false;
    bool mbEnabled = true;

private:
    QMenu* FPopupMenu = nullptr;
    QString FHint;
    bool FShowHint = true;
    // The press just handled was the second of a double-click, so its release is no click.
    bool FDoubleClicked = false;
};

} // namespace vardell
