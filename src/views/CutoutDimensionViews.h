#pragma once
// The dimensions the cutout views make: the offset of a cutout from the end of its edge it is
// measured from, the inset of a hole from the edge, and the distance between two holes.

#include "views/DimensionViews.h"
#include "views/PrimitiveViews.h"

#include <string>

namespace vardell {

class TCutout;
class TCutoutViewBase;

// The offset of a cutout along its edge, in the row of the cutout's place among the edge's
// cutouts measured from the same end. Owned by a cutout view, held by a cutout dimension list.
class TCutoutOffsetDimensionView : public TDimensionViewBase {
public:
    // AOwner must be the cutout's view and ACutout given: otherwise EkwDeveloperException.
    TCutoutOffsetDimensionView(TkwViewObjectBase* AOwner, TCutout* ACutout);

    std::string ClassName() const override { return "TCutoutOffsetDimensionView"; }
    TLayerType LayerType() const override { return TLayerType::layCutoutDimensions; }
    // The edge end the cutout is measured from, projected along the cutout's inward direction
    // onto the list's base line and moved out by its row.
    TPointDouble StartPoint() const override;
    // The offset from that end; for holes less half the holes' extent along the edge.
    double Length() const override;
    double Height() const override;
    // The cutout's place among the edge's cutouts sorted from the end it is measured from.
    int TranslateIndex() const override;

    TCutout& Cutout() const { return *FCutout; }

private:
    TCutoutViewBase& CutoutView() const { return *FCutoutView; }
    TCutout* FCutout;
    TCutoutViewBase* FCutoutView;
};

// The inset of a hole from the edge, drawn beside the hole across the edge.
class THoleInsetDimensionView : public TDimensionViewBase {
public:
    // AOwner must be the hole's cutout view: otherwise EkwDeveloperException.
    THoleInsetDimensionView(TkwViewObjectBase* AOwner, const TZRValue* AValue, THoleView* AHole,
                            TPointDoubleMethod AStartPoint, TDoubleMethod AOffsetInwards, TDoubleMethod ARotation);

    std::string ClassName() const override { return "THoleInsetDimensionView"; }
    TLayerType LayerType() const override { return TLayerType::layCutoutDimensions; }
    TPointDouble StartPoint() const override;
    double Length() const override { return FOffsetInwards(); }
    // Into the glass.
    double Rotation() const override;
    int TextOrientation() const override { return 0; }
    double TextOffsetRotation() const override { return SideRotation(); }

private:
    // The side of the hole the dimension is drawn on.
    double SideRotation() const;
    TCutoutViewBase& CutoutView() const { return *FCutoutView; }
    TCutoutViewBase* FCutoutView;
    THoleView* FHole;
    TDoubleMethod FOffsetInwards;
    TDoubleMethod FRotation;
    TPointDoubleMethod FStartPoint;
};

// The distance between the centres of two holes, along the edge or into the glass. An internal
// one lies among its cutout view's children, the others in a cutout dimension list.
class TDistanceBetween2HolesDimensionView : public TDimensionViewBase {
public:
    // AOwner must be the holes' cutout view: otherwise EkwDeveloperException. AStartPoint may be
    // empty: the dimension then starts one row beside the first hole.
    TDistanceBetween2HolesDimensionView(TkwViewObjectBase* AOwner, const TZRValue* AValue, THoleView* AHole1,
                                        THoleView* AHole2, TPointDoubleMethod AStartPoint, TDoubleMethod ARotation,
                                        bool AIsInternal);

    std::string ClassName() const override { return "TDistanceBetween2HolesDimensionView"; }
    TLayerType LayerType() const override { return TLayerType::layCutoutDimensions; }
    TPointDouble StartPoint() const override;
    double Length() const override;
    double Height() const override;
    double Rotation() const override { return FRotation(); }
    int TextOrientation() const override;
    double TextOffsetRotation() const override;

    bool IsInternal() const { return FIsInternal; }

private:
    TCutoutViewBase& CutoutView() const { return *FCutoutView; }
    TCutoutViewBase* FCutoutView;
    THoleView* FHole1;
    THoleView* FHole2;
    TDoubleMethod FRotation;
    bool FIsInternal;
    TPointDoubleMethod FStartPoint;
};

} // namespace vardell
