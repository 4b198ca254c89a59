#pragma once
// The clearance pictures of the installation sheet: each panel of one row of the shower drawn as
// a template of fixed size, not to scale, with its outline (notches, rakes, radius corners), the
// edge lengths, mitre marks, the clearances the installer leaves at walls, floor, ceiling and
// between panels, a door-swing indicator on doors, the transom box above a door that carries one,
// the glass description and a numbered marker between panels that meet at an angle.

#include "core/ZRValue.h"
#include "views/DimensionViews.h"
#include "views/PrimitiveViews.h"
#include "views/ShowerView.h"

#include <string>
#include <utility>

namespace vardell {

class TEdge;
class TGlassPanel;
class TPanelTemplateEdgeView;
class TTransom;

// The root of the clearance picture of one row of panels.
class TClearanceView : public TAbstractViewBase {
public:
    explicit TClearanceView(int ARow);

    std::string ClassName() const override { return "TClearanceView"; }
    TLayerType LayerType() const override { return TLayerType::layShower; }
    // ASubject is the design: a door template for each door of the row and a panel template for
    // every other panel of it that is not really a transom. A row the design does not have is a
    // programming error (EkwDeveloperException).
    void Update(TkwInterfacedObject* ASubject) override;

    int Row() const { return FRow; }

private:
    int FRow;
};

class TPanelTemplateView : public TkwViewObjectContainer {
public:
    // The panel is the design's and must be given: without it EkwDeveloperException. Its edges
    // must form a closed ring.
    TPanelTemplateView(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel);

    std::string ClassName() const override { return "TPanelTemplateView"; }
    TLayerType LayerType() const override;
    double Length() const override;
    double Height() const override;
    // (0, 0) for the first template of the row; else the gap on from where the previous one
    // ends, raised or lowered where notches and nibs make the outlines step.
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    // Measures the panel text, then draws the template.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    TGlassPanel& GlassPanel() const { return *FGlassPanel; }
    TPanelTemplateEdgeView* LeftEdge() const { return FLeftEdge; }
    TPanelTemplateEdgeView* TopEdge() const { return FTopEdge; }

    // The glass description, or the type name of a gap panel.
    std::string PanelText() const;
    // Above the template's top-left corner, half the template length along.
    TPointDouble TextCentre() const;
    // In the middle of the gap to the previous template, two thirds up.
    TPointDouble JunctionPoint() const;

private:
    TGlassPanel* FGlassPanel;
    TPanelTemplateEdgeView* FLeftEdge = nullptr;
    TPanelTemplateEdgeView* FTopEdge = nullptr;
    double FTextHeight = 0;
};

// A door: shorter by the transom box and its gap when it carries a transom, with the transom box
// above it when it is the transom's left door, and the door-swing indicator.
class TDoorPanelTemplateView : public TPanelTemplateView {
public:
    TDoorPanelTemplateView(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel);

    std::string ClassName() const override { return "TDoorPanelTemplateView"; }
    double Height() const override;

    // Where the indicator's two lines meet, and the lower end of its first line.
    TPointDouble IndicatorBase() const;
    TPointDouble IndicatorApex() const;
};

// The transom box above its left door's template, spanning both doors of a double transom.
class TTransomPanelTemplateView : public TPanelTemplateView {
public:
    // The transom must be given and have its panel: without them EkwDeveloperException.
    TTransomPanelTemplateView(TkwViewObjectBase* AOwner, TTransom* ATransom);

    std::string ClassName() const override { return "TTransomPanelTemplateView"; }
    double Length() const override;
    double Height() const override;
    // Above the owning door template by the door's height and the transom gap.
    TPointDouble StartPoint() const override;

    TTransom& Transom() const { return *FTransom; }

private:
    TTransom* FTransom;
};

// A line of the door-swing indicator, always on the door indicator layer.
class TDoorPanelIndicatorView : public TLineView {
public:
    TDoorPanelIndicatorView(TkwViewObjectBase* AOwner, TPointDoubleMethod AStartPoint, TPointDoubleMethod AEndPoint)
        : TLineView(AOwner, std::move(AStartPoint), std::move(AEndPoint), TLayerType::layDoorIndicator) {}

    std::string ClassName() const override { return "TDoorPanelIndicatorView"; }
};

// One edge of a template, starting where the previous edge ended.
class TPanelTemplateEdgeView : public TkwViewObjectContainer {
public:
    // The owner is the edge's template; the edge must be given: without it EkwDeveloperException.
    TPanelTemplateEdgeView(TkwViewObjectBase* AOwner, TEdge* AEdge);

    std::string ClassName() const override { return "TPanelTemplateEdgeView"; }
    TLayerType LayerType() const override;
    // The template length of the edge's kind.
    double Length() const override;
    double Rotation() const override;
    TPointDouble EndPoint() const override;
    // The children, then the edge's length beside it (not on rakes and radii).
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    TEdge& Edge() const { return *FEdge; }
    // Whether the edge gets a clearance dimension at its start or at its end.
    bool NeedsStartClearance() const;
    bool NeedsEndClearance() const;
    // The centre of the length text for a text of the size given.
    TPointDouble LabelPoint(double ATextHeight, double ATextWidth) const;

private:
    TPanelTemplateView& Template() const;
    TPointDouble MiddlePoint() const;
    TPointDouble RadiusCentre() const;
    bool IsGapEdge() const;

    TEdge* FEdge;
};

// The mitre mark of a mitred template edge: a line inside the edge, solid for a front mitre.
class TPanelTemplateEdgeMitreView : public TkwViewObject {
public:
    TPanelTemplateEdgeMitreView(TkwViewObjectBase* AOwner, TEdge* AEdge, TPointDoubleMethod AStartPoint,
                                TPointDoubleMethod AEndPoint);

    std::string ClassName() const override { return "TPanelTemplateEdgeMitreView"; }
    TLayerType LayerType() const override { return TLayerType::layEdgeMitres; }
    TPointDouble StartPoint() const override { return FStartPoint(); }
    TPointDouble EndPoint() const override { return FEndPoint(); }
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

private:
    TEdge* FEdge;
    TPointDoubleMethod FStartPoint;
    TPointDoubleMethod FEndPoint;
};

// The clearance at one end of a template edge: the edge's tight gap and its neighbour's together,
// drawn a fixed length out from the edge.
class TEdgeClearanceDimensionView : public TDimensionViewBase {
public:
    // The edge must be given: without it EkwDeveloperException.
    TEdgeClearanceDimensionView(TkwViewObjectBase* AOwner, TEdge* AEdge, TPointDoubleMethod AStartPoint);

    std::string ClassName() const override { return "TEdgeClearanceDimensionView"; }
    int TextOrientation() const override { return 0; }
    // A quarter turn clockwise from the edge.
    double Rotation() const override;
    TPointDouble StartPoint() const override { return FStartPoint(); }
    // 12 in / 300 mm upright, 22 in / 550 mm across.
    double Length() const override;

    const TZRValue& TotalClearance() const { return FTotalClearance; }

private:
    TEdge* FEdge;
    TPointDoubleMethod FStartPoint;
    TZRValue FTotalClearance{TUnitType::utLinear};
};

} // namespace vardell
