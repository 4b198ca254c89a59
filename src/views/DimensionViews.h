#pragma once
// Dimension views: the measured lengths drawn around a panel. Each dimension is a leaf with two
// extension lines, a dimension line half an arrow out from its start, two solid arrowheads when
// there is room for them, and its value as text beside the line. The dimensions of one side of a
// panel view are stacked in rows in a dimension list, whose base line lies one row (the double
// text height) beyond a corner of the panel view's edge container.

#include "views/ShowerView.h"

#include <string>

namespace vardell {

class TZRValue;

// The dimensions of one side of a panel view. The list turns with its side, starts one row out
// from its corner of the panel view's edge container and is as long as its dimensions together.
class TDimensionViewList : public TkwViewObjectContainer {
public:
    using TkwViewObjectContainer::TkwViewObjectContainer;

    std::string ClassName() const override { return "TDimensionViewList"; }
    // The corner of the edge container the list starts from.
    virtual TPointDouble ListOrigin() const = 0;
    // The angle of the texts of the list's dimensions.
    virtual int TextOrientation() const = 0;

    // ListOrigin moved one row (DoubleTextHeight) away from the panel.
    TPointDouble StartPoint() const override;
    // Away from the panel: a quarter turn clockwise from the list's rotation.
    double HeightRotation() const override;
    // The highest row of the dimensions other than AIgnoreMe; 0 when there is none.
    int MaxTranslateIndex(const TkwViewObjectBase* AIgnoreMe) const;

protected:
    // The edge container of the panel view that owns the list; EkwDeveloperException naming the
    // list when there is no panel view or it has no edge container yet.
    const TkwViewObjectContainer& EdgeContainer() const;
};

class TDimensionViewListBottom : public TDimensionViewList {
public:
    using TDimensionViewList::TDimensionViewList;

    std::string ClassName() const override { return "TDimensionViewListBottom"; }
    double Rotation() const override { return 0; }
    TPointDouble ListOrigin() const override;
    int TextOrientation() const override { return 0; }
    TLayerType LayerType() const override { return TLayerType::layEdgeDimensions; }
};

class TDimensionViewListRight : public TDimensionViewList {
public:
    using TDimensionViewList::TDimensionViewList;

    std::string ClassName() const override { return "TDimensionViewListRight"; }
    double Rotation() const override { return 90; }
    TPointDouble ListOrigin() const override;
    int TextOrientation() const override { return 90; }
    TLayerType LayerType() const override { return TLayerType::layEdgeDimensions; }
};

class TDimensionViewListTop : public TDimensionViewList {
public:
    using TDimensionViewList::TDimensionViewList;

    std::string ClassName() const override { return "TDimensionViewListTop"; }
    double Rotation() const override { return 180; }
    TPointDouble ListOrigin() const override;
    int TextOrientation() const override { return 0; }
    TLayerType LayerType() const override { return TLayerType::layEdgeDimensions; }
};

class TDimensionViewListLeft : public TDimensionViewList {
public:
    using TDimensionViewList::TDimensionViewList;

    std::string ClassName() const override { return "TDimensionViewListLeft"; }
    double Rotation() const override { return 270; }
    TPointDouble ListOrigin() const override;
    int TextOrientation() const override { return 90; }
    TLayerType LayerType() const override { return TLayerType::layEdgeDimensions; }
};

// The lists of the cutouts' dimensions: placed as their sides' lists, drawn on the cutout layer.
class TDimensionViewListBottomCutouts : public TDimensionViewListBottom {
public:
    using TDimensionViewListBottom::TDimensionViewListBottom;

    std::string ClassName() const override { return "TDimensionViewListBottomCutouts"; }
    TLayerType LayerType() const override { return TLayerType::layCutouts; }
};

class TDimensionViewListRightCutouts : public TDimensionViewListRight {
public:
    using TDimensionViewListRight::TDimensionViewListRight;

    std::string ClassName() const override { return "TDimensionViewListRightCutouts"; }
    TLayerType LayerType() const override { return TLayerType::layCutouts; }
};

class TDimensionViewListTopCutouts : public TDimensionViewListTop {
public:
    using TDimensionViewListTop::TDimensionViewListTop;

    std::string ClassName() const override { return "TDimensionViewListTopCutouts"; }
    TLayerType LayerType() const override { return TLayerType::layCutouts; }
};

class TDimensionViewListLeftCutouts : public TDimensionViewListLeft {
public:
    using TDimensionViewListLeft::TDimensionViewListLeft;

    std::string ClassName() const override { return "TDimensionViewListLeftCutouts"; }
    TLayerType LayerType() const override { return TLayerType::layCutouts; }
};

// What every dimension shares: the value it shows (held, not owned), its row, the direction its
// text moves off the line, and the drawing. Each kind places itself by overriding StartPoint and
// Length; the base has no start of its own.
class TDimensionViewBase : public TkwViewObject {
public:
    TDimensionViewBase(TkwViewObjectBase* AOwner, const TZRValue* AValue);

    std::string ClassName() const override { return "TDimensionViewBase"; }
    const TZRValue* Value() const { return FValue; }

    // A dimension ends its length along the line; its height is never part of the end point.
    bool EndPointIncludesHeight() const override { return false; }
    // The angle of the text: the list's, 0 in no list.
    virtual int TextOrientation() const;
    // The direction in which the text moves off the dimension line.
    virtual double TextOffsetRotation() const { return HeightRotation(); }
    // The row in the list.
    virtual int TranslateIndex() const { return 1; }

    // Raises EkwDeveloperException: every kind computes its own start.
    TPointDouble StartPoint() const override;
    // The list's rotation when in a list, else the owner's, else 0.
    double Rotation() const override;
    // A quarter turn clockwise from the line.
    double HeightRotation() const override;
    // The leaf's box widened by the end of the second extension line.
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override;
    // Extension lines, dimension line, arrowheads when the line is longer than three arrows, and
    // the value as text; the layer is popped also when drawing raises.
    void Draw2D(IVirtual2DCanvas& ACanvas) override;

protected:
    // The list that holds the dimension; nullptr in no list. A parent that is not a dimension
    // list raises EkwDeveloperException.
    TDimensionViewList* ParentList() const;

private:
    void DrawOnLayer(IVirtual2DCanvas& ACanvas);
    void DrawArrowheads(IVirtual2DCanvas& ACanvas, const TPointDouble& AStart, const TPointDouble& AEnd,
                        double ALengthRotation, double AHeightRotation);

    const TZRValue* FValue;
};

} // namespace vardell
