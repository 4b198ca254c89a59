#pragma once
// The views of the notches that open on the glass edge: rectangular, rounded rectangular (plain,
// with one or two holes, or with a key hole), key hole, double key hole, U or V notch, mouse ears
// and round notches. Each draws its outline from its start point on the edge to its end point on
// the edge, so the edge line broken there and the notch make one outline. Every finished primitive
// is repeated with the same points in the grinding container, except for the round notch, which
// has no grinding outline and refuses to be drawn on a grinding layer.

#include "views/CutoutViews.h"

#include <string>
#include <vector>

namespace vardell {

// One piece of a notch outline: a line from one point to another, or the arc of a circle drawn
// counter-clockwise from one point to another. Every point and radius is a function of the view.
struct TCutoutOutlinePiece {
    TPointDoubleMethod From;
    TPointDoubleMethod To;
    // Arcs only.
    TPointDoubleMethod Centre;
    TDoubleMethod Radius;
};

TCutoutOutlinePiece OutlineLine(TPointDoubleMethod AFrom, TPointDoubleMethod ATo);
TCutoutOutlinePiece OutlineArc(TPointDoubleMethod ACentre, TDoubleMethod ARadius, TPointDoubleMethod AFrom,
                               TPointDoubleMethod ATo);

// Adds the pieces in order to the view's children on the view's own layer and, when AGrinding, the
// same pieces in the same order to its grinding container on the grinding cutout layer.
void AddCutoutOutline(TCutoutViewBase& AView, const std::vector<TCutoutOutlinePiece>& APieces, bool AGrinding);

// The hit of the circle on the segment from APoint to APoint moved 500 world units in the direction
// ARotation: the one nearer APoint (the second on a tie). No hit raises EkwDeveloperException with
// AMessage.
TPointDouble CircleRayHit(const TPointDouble& ACentre, double ARadius, const TPointDouble& APoint, double ARotation,
                          const std::string& AMessage);

class TRectangleCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRectangleCutoutView"; }
    double Length() const override;

protected:
    void CreatePrimitives() override;

private:
    // The notch's depth, and its floor's two corners.
    double Depth() const;
    TPointDouble FloorStart() const;
    TPointDouble FloorEnd() const;
};

class TRoundedRectangleCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRoundedRectangleCutoutView"; }
    double Length() const override;

    // The notch's dimensions drawn, each scaled; the kinds with holes read their own shape.
    virtual double ScaledNotchAlong() const;
    virtual double ScaledNotchInwards() const;
    virtual double ScaledCornerRadius() const;

protected:
    void CreatePrimitives() override;

    // The ends of the two sides, the centres of the two corners and the ends of the floor.
    TPointDouble SideEnd1() const;
    TPointDouble CornerCentre1() const;
    TPointDouble FloorStart() const;
    TPointDouble SideEnd2() const;
    TPointDouble CornerCentre2() const;
    TPointDouble FloorEnd() const;
};

// A rounded rectangle notch with a hole at its corner radius; the hole's diameter is written by
// it.
class TRoundedRectangleSingleHoleCutoutView : public TRoundedRectangleCutoutView {
public:
    using TRoundedRectangleCutoutView::TRoundedRectangleCutoutView;

    std::string ClassName() const override { return "TRoundedRectangleSingleHoleCutoutView"; }
    double ScaledNotchAlong() const override;
    double ScaledNotchInwards() const override;
    double ScaledCornerRadius() const override;
    virtual std::string HoleDiameterText() const;

    THoleView* InsetHole1() const { return FInsetHole1; }
    // The first hole's centre.
    TPointDouble Hole1Centre() const;

protected:
    void CreatePrimitives() override;
    // The first hole's offsets from the start point, scaled.
    virtual double ScaledHole1OffsetAlong() const;
    virtual double ScaledHole1OffsetInwards() const;
    // The direction along the edge the holes are laid out in: backwards when the cutout is
    // flipped.
    double HoleAlongRotation() const;
    // The drawn radius less the panel's grinding allowance.
    double GrindingHoleRadius() const;

private:
    THoleView* FInsetHole1 = nullptr;
};

class TRoundedRectangleDoubleHoleCutoutView : public TRoundedRectangleSingleHoleCutoutView {
public:
    using TRoundedRectangleSingleHoleCutoutView::TRoundedRectangleSingleHoleCutoutView;

    std::string ClassName() const override { return "TRoundedRectangleDoubleHoleCutoutView"; }
    double ScaledNotchAlong() const override;
    double ScaledNotchInwards() const override;
    double ScaledCornerRadius() const override;
    std::string HoleDiameterText() const override;

    THoleView* InsetHole2() const { return FInsetHole2; }
    // The second hole's centre: along the edge from the first, not moved inwards.
    TPointDouble Hole2Centre() const;

protected:
    void CreatePrimitives() override;
    double ScaledHole1OffsetAlong() const override;
    double ScaledHole1OffsetInwards() const override;

private:
    THoleView* FInsetHole2 = nullptr;
};

// A rounded rectangle notch with a key slot leaving its floor into a key hole.
class TRoundedRectangleSingleKeyHoleCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRoundedRectangleSingleKeyHoleCutoutView"; }
    double Length() const override;

protected:
    void CreatePrimitives() override;

private:
    TPointDouble SideEnd1() const;
    TPointDouble CornerCentre1() const;
    TPointDouble FloorStart() const;
    TPointDouble SideEnd2() const;
    TPointDouble CornerCentre2() const;
    TPointDouble FloorEnd() const;
    // Where the key slot leaves the floor, and where its sides meet the key hole.
    TPointDouble SlotStart1() const;
    TPointDouble SlotStart2() const;
    TPointDouble SlotEnd1() const;
    TPointDouble SlotEnd2() const;
    TPointDouble KeyHoleCentre() const;
    double KeyHoleRadius() const;
};

// A key hole: a slot from the edge into a hole.
class TKeyHoleCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TKeyHoleCutoutView"; }
    double Length() const override;

protected:
    void CreatePrimitives() override;

private:
    TPointDouble HoleCentre() const;
    double HoleRadius() const;
    TPointDouble SlotEnd() const;
    TPointDouble HoleMeetsStart() const;
    TPointDouble HoleMeetsSlotEnd() const;
};

// Two key holes side by side; the stretch of edge between their slots is drawn with them.
class TDoubleKeyHoleCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TDoubleKeyHoleCutoutView"; }
    double Length() const override;

protected:
    void CreatePrimitives() override;

private:
    double SlotWidth() const;
    double KeyHoleOffset() const;
    double HoleRadius() const;
    TPointDouble HoleCentre1() const;
    TPointDouble HoleCentre2() const;
    // The slots' edge points: the first slot from the start to S1, the second from S2 to S3.
    TPointDouble SlotPoint1() const;
    TPointDouble SlotPoint2() const;
    TPointDouble SlotPoint3() const;
    TPointDouble HoleMeets1() const;
    TPointDouble HoleMeets2() const;
    TPointDouble HoleMeets3() const;
    TPointDouble HoleMeets4() const;
};

// A half circle on two straight sides, or, wider along the edge than the circle, a V notch whose
// sides run slanted from the edge to the ends of the arc.
class TUNotchCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TUNotchCutoutView"; }
    double Length() const override;

protected:
    void CreatePrimitives() override;

private:
    double Radius() const;
    TPointDouble ArcCentre() const;
    TPointDouble ArcEnd1() const;
    TPointDouble ArcEnd2() const;
};

// A rectangular notch with a round ear at each end of its floor.
class TMouseEarsCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TMouseEarsCutoutView"; }
    double Length() const override;

protected:
    void CreatePrimitives() override;

private:
    double Radius() const;
    TPointDouble EarCentre1() const;
    TPointDouble EarCentre2() const;
    // Where the sides meet the ears, and where the floor meets them.
    TPointDouble SideMeetsEar1() const;
    TPointDouble SideMeetsEar2() const;
    TPointDouble FloorMeetsEar1() const;
    TPointDouble FloorMeetsEar2() const;
    TPointDouble FloorMeetsEar(const TPointDouble& AEarCentre) const;
};

// An arc of a circle cut into the edge; its centre may lie outside the glass.
class TRoundCutoutView : public TEdgeCutoutViewBase {
public:
    using TEdgeCutoutViewBase::TEdgeCutoutViewBase;

    std::string ClassName() const override { return "TRoundCutoutView"; }
    // The chord the circle cuts on the edge line; 0 when it does not cut it in two points.
    double Length() const override;
    // The grinding container, then always EkwDeveloperException: a round notch cannot be drawn
    // on a grinding layer.
    void DrawGrindingOutline(IVirtual2DCanvas& ACanvas) override;

protected:
    void CreatePrimitives() override;

private:
    double Radius() const;
    double CentreInwards() const;
    TPointDouble ArcCentre() const;
};

} // namespace vardell
