#pragma once
// The marker above the joint of two panels: a box with a point aimed at the joint, showing the
// junction's angle. A click on it edits the junction; a junction that is not enabled is drawn
// greyed, keeps the default cursor and has no hint.

#include "forms/designer/unitSCCustom.h"

namespace vardell {

class TJunction;
class TssBuildViewStyle;
class TssCanvasProperties;

inline constexpr const char* rsClickToEditJunction = "Click to Edit Junction...";

class TSCJunction : public TSCCustom {
    Q_OBJECT
public:
    // Sized by the style sheet's junction sizes. Neither is owned.
    TSCJunction(QWidget* aOwner, TJunction* arJunction, TssBuildViewStyle* arStyleSheet);

    TJunction* Junction() const noexcept { return mrJunction; }

    // The canvas style the marker paints with now.
    const TssCanvasProperties& CurrentStyle() const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TJunction* mrJunction;
    TssBuildViewStyle* mrSS;
};

} // namespace vardell
