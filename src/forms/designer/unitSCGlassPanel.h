#pragma once
// A glass panel's box in the schematic: its outline with the panel's rakes, radii and notches,
// filled in the style of its state, a wedge showing how a door opens, the panel's name and its
// glass. Gaps are drawn greyed and dotted.

#include "forms/designer/unitSCCustom.h"

#include <QPainterPath>

namespace vardell {

class TGlassPanel;
class TssBuildViewStyle;
class TssCanvasProperties;
class TssStyleCanvas;

inline constexpr const char* rsClickToSelectPanel = "Click to select this Glass Panel";

class TSCGlassPanel : public TSCCustom {
    Q_OBJECT
public:
    // Sized for the panel's kind from the style sheet: a transom's box, a door under a transom
    // and a panel with nibs are shorter than a plain panel, a double transom spans two doors.
    // A disabled control keeps the default cursor and shows no hint. Neither object is owned.
    TSCGlassPanel(QWidget* aOwner, TGlassPanel* aPanel, TssBuildViewStyle* aStyleSheet, bool IsEnabled);

    TGlassPanel* Panel() const noexcept { return mrPanel; }

    // The styles of the panel's kind, and the one it paints with now: the disabled style when
    // the control is disabled, else the focused one for the selected panel, else the hot one
    // while hovered, else the normal one.
    const TssStyleCanvas& KindStyle() const;
    const TssCanvasProperties& CurrentStyle() const;

    // The outline at the control's present size, clockwise from the top of the left side.
    QPainterPath Outline() const;

    // Whether the door wedge points right (to the control's right side); false for panels
    // that are not doors as well.
    bool DoorWedgePointsRight() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TGlassPanel* mrPanel;
    TssBuildViewStyle* mrSS;
};

} // namespace vardell
