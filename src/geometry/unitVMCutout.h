#pragma once
// The cutouts of a vector-model edge: where each begins and ends on the glass edge, its centre,
// the direction of the edge there, and an outline of its shape as points joined by straight
// segments, circles and arcs. The outline is worked in a local frame (X into the glass, Y along
// the edge in its walking direction, origin at the start point) and then turned and moved into
// the model's coordinates.

#include "core/Draw.h"
#include "geometry/OwnedList.h"
#include "geometry/unitVMVector.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

class TCutout;
class TEdge;
class TVMEdge;

// The hole sizes of a cutout (its diameter, and each hole's offsets from the edge and along
// it), each 0 when the cutout's kind has no such hole.
double CutoutHoleDiameter(const TCutout& ACutout);
double CutoutHoleOffsetInwards(const TCutout& ACutout);
double CutoutHole2OffsetAlong(const TCutout& ACutout);
double CutoutHole2OffsetInwards(const TCutout& ACutout);
double CutoutHole3OffsetAlong(const TCutout& ACutout);
double CutoutHole3OffsetInwards(const TCutout& ACutout);

// One edge of a cutout's outline.
class TVMCutoutEdge {
public:
    TVMCutoutEdge() = default;
    TVMCutoutEdge(const TVMCutoutEdge&) = delete;
    TVMCutoutEdge& operator=(const TVMCutoutEdge&) = delete;
    virtual ~TVMCutoutEdge() = default;

    // Turns what the edge holds itself (angles); its points turn with the cutout's point list.
    virtual void RotateXY(double afAngleInDegrees) = 0;
};

// A segment between two points of the outline (not owned).
class TVMCutoutEdgeStraight : public TVMCutoutEdge {
public:
    TVMCutoutEdgeStraight(TVMVector* aStartPoint, TVMVector* aEndPoint);
    TVMVector* StartPoint() const { return mrStartPoint; }
    TVMVector* EndPoint() const { return mrEndPoint; }
    void RotateXY(double afAngleInDegrees) override;

private:
    TVMVector* mrStartPoint;
    TVMVector* mrEndPoint;
};

// An ellipse about a point of the outline (not owned); the circle of a hole has Width = Height =
// half its diameter.
class TVMCutoutEdgeEllipse : public TVMCutoutEdge {
public:
    TVMCutoutEdgeEllipse(TVMVector* aCenterPoint, double afWidth, double afHeight, double afAngle);
    TVMVector* CenterPoint() const { return mrCenterPoint; }
    double Width() const { return mfWidth; }
    double Height() const { return mfHeight; }
    double Angle() const { return mfAngle; }
    // Angle + afAngleInDegrees, less 360 when that reaches 360.
    void RotateXY(double afAngleInDegrees) override;

private:
    TVMVector* mrCenterPoint;
    double mfWidth;
    double mfHeight;
    double mfAngle;
};

// A circular arc about a point of the outline (not owned), counter-clockwise from AngleStart to
// AngleFinish, angles measured from the local X axis towards the local Y axis.
class TVMCutoutEdgeArc : public TVMCutoutEdge {
public:
    TVMCutoutEdgeArc(TVMVector* aCenterPoint, double afRadius, double afAngleStart, double afAngleFinish);
    TVMVector* CenterPoint() const { return mrCenterPoint; }
    double Radius() const { return mfRadius; }
    double AngleStart() const { return mfAngleStart; }
    double AngleFinish() const { return mfAngleFinish; }
    // Each angle - afAngleInDegrees, plus 360 when that falls below 0.
    void RotateXY(double afAngleInDegrees) override;

private:
    TVMVector* mrCenterPoint;
    double mfRadius;
    double mfAngleStart;
    double mfAngleFinish;
};

// The edges of one outline, owned.
class TVMCutoutEdgeList : public TOwnedList<TVMCutoutEdge> {
public:
    TVMCutoutEdgeList()
        : TOwnedList("TVMCutoutEdgeList") {}

    TVMCutoutEdge* mGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TVMCutoutEdge> AItem) {
        SetItem(AIndex, std::move(AItem));
    }
    // RotateXY of every edge in order.
    void RotateXY(double afAngleInDegrees);
};

// One placed cutout of a vector-model edge.
class TVMCutout {
public:
    // Placed on arVMEdge, beginning at axStartPoint on the edge's front line (for a round notch
    // the point level with its centre). Builds the local frame and the outline.
    TVMCutout(TVMEdge* arVMEdge, TCutout* arCutout, const TPointDouble& axStartPoint);
    TVMCutout(const TVMCutout&) = delete;
    TVMCutout& operator=(const TVMCutout&) = delete;
    ~TVMCutout();

    TVMEdge* VMEdge() const { return mrVMEdge; }
    TEdge* edge() const { return mrEdge; }
    TCutout* cutout() const { return mrCutout; }

    TVMVector& StartPoint() { return *moStartPoint; }
    // Where the cutout leaves the edge; the start point for a cutout that does not break it.
    TVMVector& EndPoint() { return *moEndPoint; }
    // Halfway between the start and the end point in X and Y, recomputed on every read.
    TVMVector& centrePoint();
    // The vector-model edge's direction at the start point (TVMEdge::getAngleAt).
    double angle();
    // The cutout opens the edge (a notch) rather than lying inside the glass.
    bool breaksEdge() const;

    // The outline in model coordinates.
    const TVMVectorList& CutoutPoints() const { return *moCutoutPoints; }
    TVMCutoutEdgeList& edges() { return *moCutoutEdges; }

    // The local frame: its turn into the model, and the real edge's deviation from its nominal
    // direction with the sideways move that gives over the cutout's height.
    double RotationAngle() const { return mfRotationAngle; }
    double ShearAngle() const { return mfShearAngle; }
    double ShearOffset() const { return mfShearOffset; }

    const std::string& legendCode() const { return msLegendCode; }
    void SetlegendCode(const std::string& AValue) { msLegendCode = AValue; }

private:
    // The turn into the model and the real edge's deviation, from the edge type and angle().
    void SetLocalFrame();
    // The kind's points and edges in the local frame, its outage step, then the turn and move
    // into the model; the end point of a notch.
    void BuildOutline();
    TVMVector* AddPoint(double AX, double AY);
    void AddStraight(TVMVector* AStart, TVMVector* AEnd);
    void AddCircle(TVMVector* ACentre, double ADiameter);
    void AddArc(TVMVector* ACentre, double ARadius, double AAngleStart, double AAngleFinish);
    // The corner points P1 to P7 of a rounded rectangle, with its first straight and both arcs.
    void AddRoundedCorners(double ANotchAlong, double ANotchInwards, double ACornerRadius);
    // The front point of the vector-model edge's elbow; nullptr when the edge has none.
    const TVMVector* ElbowPoint() const;
    bool SpansElbow() const;
    // How far the real edge moves into the glass over the cutout's height (negative: out).
    double ShearMove() const;
    void ApplyHoleStep();
    void ApplyNotchStep();
    void ApplyVNotchStep(double AQ2X, double AQ2Y);
    void BuildRoundNotch();
    // Moves the points after the first by (ADX, ADY), or only the last when ALastOnly.
    void MovePoints(double ADX, double ADY, bool ALastOnly);

    TVMEdge* mrVMEdge;
    TEdge* mrEdge;
    TCutout* mrCutout;
    std::unique_ptr<TVMVector> moStartPoint;
    std::unique_ptr<TVMVector> moEndPoint;
    std::unique_ptr<TVMVector> moCentrePoint;
    std::unique_ptr<TVMVectorList> moCutoutPoints;
    std::unique_ptr<TVMCutoutEdgeList> moCutoutEdges;
    double mfRotationAngle = 0;
    double mfShearAngle = 0;
    double mfShearOffset = 0;
    std::string msLegendCode;
};

// Cutouts in placing order; the list of an edge owns them, the panel's look-up lists do not.
class TVMCutoutList {
public:
    explicit TVMCutoutList(bool AOwnsObjects = true);
    TVMCutoutList(const TVMCutoutList&) = delete;
    TVMCutoutList& operator=(const TVMCutoutList&) = delete;
    ~TVMCutoutList();

    bool OwnsObjects() const { return FOwnsObjects; }
    std::size_t Count() const { return FItems.size(); }
    // Appends ACutout (an owning list takes it over); returns its index. Nil raises.
    std::size_t Add(TVMCutout* ACutout);
    // Only an owning list takes a cutout over this way; one that does not own its items raises.
    std::size_t Add(std::unique_ptr<TVMCutout> ACutout);
    TVMCutout* mGetItem(std::size_t AIndex) const;
    // Replaces the item at AIndex; an owning list frees the item it replaces.
    void mSetItem(std::size_t AIndex, TVMCutout* ACutout);
    void Clear();
    // The first item placed for ACutout; nullptr when none.
    TVMCutout* ItemByCutout(const TCutout* ACutout) const;

private:
    bool FOwnsObjects;
    std::vector<TVMCutout*> FItems;
};

} // namespace vardell
