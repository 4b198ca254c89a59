#pragma once
// A tight measure's dimension in the schematic: a dimension line with end ticks and, for the
// measures taken against a wall, floor or ceiling, squares at its ends (crossed when the run is
// out of plumb or level), and a label with the measure's length (a head measure's outage) over
// the middle of the line. Clicking the dimension or its label edits the measure.

#include "forms/designer/unitSCCustom.h"

#include "core/Types.h"

#include <QLabel>
#include <QPointer>

namespace vardell {

class TBuilderControls;
class TGlassPanel;
class TTightMeasureBase;
class TssCanvasProperties;
class TssStyleCanvas;

inline constexpr const char* rsClickToEdit = "Click to edit";
inline constexpr const char* rsOutage = "Outage";

class TSCTightMeasure : public TSCCustom {
    Q_OBJECT
public:
    // Without a parent; the label is made with the control and freed with it. The measure is
    // not owned.
    explicit TSCTightMeasure(TTightMeasureBase* arMeasure);
    ~TSCTightMeasure() override;

    TTightMeasureBase* TightMeasure() const noexcept { return FTightMeasure; }

    // The list that holds the control (set when it is added to one); not owned.
    TBuilderControls* ParentCollection() const noexcept { return FParentCollection; }
    void SetParentCollection(TBuilderControls* AValue) noexcept { FParentCollection = AValue; }

    // The control and its label go onto AParent (the label above the control) and show.
    void SetParent(QWidget* AParent);

    // Moving or sizing the control keeps the label centred over it.
    void SetLeft(int AValue);
    void SetTop(int AValue);
    void SetWidth(int AValue);
    void SetHeight(int AValue);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // The label (owned by the control).
    QLabel* Label() const noexcept { return FLabel.data(); }

    // A head measure's outage, any other measure's length; without units or the inch hyphen.
    QString MeasureText() const;
    // "<outage type> Outage (Click to edit)" for an elbow, "<outage type> <amount> (Click to
    // edit)" for another outage, "Click to edit" without one.
    QString CurrentHint() const override;

    // The measure's styles (the outage look when it has an outage) and the one it paints with.
    const TssStyleCanvas& KindStyle() const;
    const TssCanvasProperties& CurrentStyle() const;

    // The panel whose edge a simple measure measures; nullptr for a composite.
    TGlassPanel* MeasuredPanel() const;

protected:
    // How far the label sits off the control's centre.
    virtual int HorzLabelOffset() const { return 0; }
    virtual int VertLabelOffset() const { return 0; }

    // The label shows the measure text in the current style's font, centred again when its size
    // changed.
    void RefreshLabel();
    void CentreLabel();
    bool LabelShown() const;
    // A square of side S with its top-left corner at (ALeft, ATop), crossed when the measure has
    // an outage.
    void DrawSquare(QPainter& APainter, int ALeft, int ATop) const;
    bool HasOutage() const;
    int SquareSize() const;

    void moveEvent(QMoveEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TTightMeasureBase* FTightMeasure;
    TBuilderControls* FParentCollection = nullptr;
    QPointer<QLabel> FLabel;
    // The label as the object its events come from: compared only, never cast, since the label
    // still sends events while it is being destroyed and is then no longer a QLabel.
    const QObject* FLabelObject;
};

class TSCTightMeasureHorz : public TSCTightMeasure {
    Q_OBJECT
public:
    // As high as the style sheet's measure height, on arParent.
    TSCTightMeasureHorz(TTightMeasureBase* arMeasure, QWidget* arParent);

    // The kind the drawing goes by: a simple base measure under a panel with nibs is drawn as a
    // left notch's width.
    TTightMeasureKind EffectiveKind() const;
    // The height of the dimension line.
    int LineY() const;

protected:
    int VertLabelOffset() const override;
    void paintEvent(QPaintEvent* AEvent) override;
};

class TSCTightMeasureVert : public TSCTightMeasure {
    Q_OBJECT
public:
    // As wide as the style sheet's measure width, on arParent.
    TSCTightMeasureVert(TTightMeasureBase* arMeasure, QWidget* arParent);

    // The kind the drawing goes by: a notch's height is drawn on the right when the panel's
    // bottom-left corner is a notch, else on the left.
    TTightMeasureKind EffectiveKind() const;
    // The x of the dimension line.
    int LineX() const;

protected:
    int HorzLabelOffset() const override;
    void paintEvent(QPaintEvent* AEvent) override;
};

} // namespace vardell
