#pragma once
// The overhead strip of one glass panel: the glass thickness drawn as a fixed height, the ends
// cut back where the left or right edge is mitred, labelled "Overhead view". A glass panel view
// puts one above a panel with a mitred side; a junction view puts two side by side at the
// junction's angle so that the reader sees how the panels meet.

#include "views/ShowerView.h"

#include <string>

namespace vardell {

class TGlassPanel;
class TJunction;

class TGlassPanelTopDownViewBase : public TkwViewObjectContainer {
public:
    // The panel is the design's and must be given: without it EkwDeveloperException.
    TGlassPanelTopDownViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel);

    std::string ClassName() const override { return "TGlassPanelTopDownViewBase"; }
    TLayerType LayerType() const override { return TLayerType::latGlassPanelOverhead; }
    // The width of the panel view's edge container when drawn in a panel view, else the fixed
    // 50 in / 1300 mm.
    double Length() const override;
    // 0 in a panel view, in no list, first in its list or after a straight junction; else turned
    // from the previous strip by the panel's left junction.
    double Rotation() const override;
    double HeightRotation() const override;
    // Above the panel view's top dimensions at its left side; in a junction view at the junction
    // view's start or beside the first strip as the junction's intersection asks; else (0, 0).
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    // The strip's thickness, fixed by each kind.
    double Height() const override = 0;

    TGlassPanel& GlassPanel() const { return *FGlassPanel; }

    // The outline's corners, computed from the start point and the mitres on each call.
    TPointDouble FrontLeft() const;
    TPointDouble FrontRight() const;
    TPointDouble BackRight() const;
    TPointDouble BackLeft() const;
    TPointDouble TextCentre() const;

    // The cut-backs of the mitred ends: front and back at the left edge, front and back at the
    // right edge; 0 where the edge is not mitred that way.
    double LeftFrontCutBack() const;
    double LeftBackCutBack() const;
    double RightFrontCutBack() const;
    double RightBackCutBack() const;

private:
    TPointDouble StartPointInPanelView() const;
    TPointDouble StartPointInJunctionView() const;
    // The left junction of the panel, or nullptr.
    const TJunction* LeftJunction() const;

    TGlassPanel* FGlassPanel;
};

// The strip of the scaled panel views.
class TGlassPanelTopDownViewScaled : public TGlassPanelTopDownViewBase {
public:
    using TGlassPanelTopDownViewBase::TGlassPanelTopDownViewBase;

    std::string ClassName() const override { return "TGlassPanelTopDownViewScaled"; }
    // 4 in / 101 mm.
    double Height() const override;
};

// The strip of the standardised panel views and of the junction views.
class TGlassPanelTopDownViewStandardised : public TGlassPanelTopDownViewBase {
public:
    using TGlassPanelTopDownViewBase::TGlassPanelTopDownViewBase;

    std::string ClassName() const override { return "TGlassPanelTopDownViewStandardised"; }
    // 4 in / 101 mm.
    double Height() const override;
};

} // namespace vardell
