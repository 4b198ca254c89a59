#pragma once
// The floor plan of a whole shower: every panel as a strip as wide as the panel and three times
// as thick as its glass, laid out from the extreme left panel with the real junction angles,
// tight gaps, overlaps and mitres and labelled with the panel's width. A slider shows the
// offsets of its door-plane panels from the track's centreline and a line along that centreline.

#include "views/ShowerView.h"

#include <memory>
#include <string>

namespace vardell {

class TGlassPanel;

// The track line of a slider; drawn after the strips and left out of the plan's extents.
class TPlanViewBits : public TkwViewObjectContainer {
public:
    using TkwViewObjectContainer::TkwViewObjectContainer;

    std::string ClassName() const override { return "TPlanViewBits"; }
    TLayerType LayerType() const override { return TLayerType::layPlanViewCentreline; }
};

class TPlanView : public TAbstractViewBase {
public:
    TPlanView();
    ~TPlanView() override;

    std::string ClassName() const override { return "TPlanView"; }
    TLayerType LayerType() const override { return TLayerType::layPlanView; }
    // ASubject is the design; the strips and the track line are rebuilt and the observers told
    // once, afterwards.
    void Update(TkwInterfacedObject* ASubject) override;
    // The strips as a root view, then the track line.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    TPlanViewBits& Bits() const { return *FBits; }

private:
    std::unique_ptr<TPlanViewBits> FBits;
};

// One panel's strip. Its corners are found from its start point, which follows from the strip
// before it, so each strip must stand in the plan's list in panel order.
class TGlassPanelPlanViewBase : public TkwViewObjectContainer {
public:
    // The panel is the design's and must be given: without it EkwDeveloperException.
    TGlassPanelPlanViewBase(TkwViewObjectBase* AOwner, TGlassPanel* AGlassPanel);

    std::string ClassName() const override { return "TGlassPanelPlanViewBase"; }
    TLayerType LayerType() const override { return TLayerType::layPlanView; }
    // The panel's width.
    double Length() const override;
    // The strip's thickness.
    double Height() const override = 0;
    double Rotation() const override;
    double HeightRotation() const override;
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    // Measures the width text, then draws the strip.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

    TGlassPanel& GlassPanel() const { return *FGlassPanel; }

    TPointDouble FrontLeft() const;
    TPointDouble FrontRight() const;
    TPointDouble BackRight() const;
    TPointDouble BackLeft() const;
    // The centre of the width text: beside the strip's middle, behind an inner panel and in front
    // of any other, by the double text height and half the text's size.
    TPointDouble LabelPoint() const;

    double LeftFrontCutBack() const;
    double LeftBackCutBack() const;
    double RightFrontCutBack() const;
    double RightBackCutBack() const;

private:
    // The strip before this one in the plan; nullptr for the first.
    const TGlassPanelPlanViewBase* PreviousStrip() const;
    bool IsSlider() const;
    std::string WidthText() const;

    TGlassPanel* FGlassPanel;
    double FTextHeight = 0;
    double FTextWidth = 0;
};

// The strip as thick as the glass times the plan's thickness scale.
class TGlassPanelPlanViewScaled : public TGlassPanelPlanViewBase {
public:
    using TGlassPanelPlanViewBase::TGlassPanelPlanViewBase;

    std::string ClassName() const override { return "TGlassPanelPlanViewScaled"; }
    double Height() const override;
};

// The offset of a slider panel from the track's centreline, drawn across the strip at its left
// end with the arrows outside the extension lines.
class TPanelCentrelineDimensionView : public TkwViewObject {
public:
    // The strip must be given: without it EkwDeveloperException.
    TPanelCentrelineDimensionView(TkwViewObjectBase* AOwner, TGlassPanelPlanViewBase* AGlassPanelPlanView);

    std::string ClassName() const override { return "TPanelCentrelineDimensionView"; }
    TLayerType LayerType() const override { return TLayerType::layPlanViewDimension; }
    bool EndPointIncludesHeight() const override { return false; }
    double Length() const override;
    double Rotation() const override;
    double HeightRotation() const override;
    TPointDouble StartPoint() const override;
    void Draw2D(IVirtual2DCanvas& ACanvas) override;
    virtual int TextOrientation() const { return 0; }

    // The offset with its unit: from the centreline to an inner panel's front face, to an outer
    // panel's back face.
    std::string Text() const;

private:
    TGlassPanelPlanViewBase* FGlassPanelPlanView;
};

} // namespace vardell
