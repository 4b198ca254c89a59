/*
 * Turns a cutout on a glass edge into points and outline edges in model coordinates. The
 * constructor sets a local frame, X running inwards and Y along the edge, builds the outline there
 * relative to the start point, fits it to a leaning or elbowed edge, then rotates it and moves it
 * into place. Outline edges point into the point list, so moving a point moves the edges that use
 * it. The order matters: the frame needs the start point, the outline needs the frame, and fitting
 * may shift the start point before the final move. A list class keeps finished cutouts, owned or
 * merely referenced.
 */
#include "geometry/unitVMCutout.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "geometry/unitVMEdge.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace vardell {

namespace {

// Degrees in one radian: multiplying turns radians into degrees, dividing turns degrees into the
// radians std::tan expects.
constexpr double cDegrees = 180.0 / std::numbers::pi;

// A copy of AVector turned by minus AAngle: model coordinates seen along the local axes.
TVMVector Turned(const TVMVector& AVector, double AAngle) {
    // RotateXY works in place, so a copy is turned and the edge or start point passed in keeps its
    // model coordinates. Rotating a result by plus the same angle leads back to the model.
    TVMVector Result(AVector.X(), AVector.Y(), AVector.Z());
    Result.RotateXY(-AAngle);
    return Result;
}

// The X at which the line through A and B crosses the horizontal line at AY; none when the line
// is horizontal itself.
std::optional<double> XAtY(const TVMVector& A, const TVMVector& B, double AY) {
    const double Dy = B.Y() - A.Y();
    if (Dy == 0) {
        return std::nullopt;
    }
    // The line is not cut off at A and B, so AY may lie beyond either. For A (0, 0), B (10, 100)
    // and AY 150 the result is 150 * 10 / 100 = 15.
    return A.X() + (AY - A.Y()) * (B.X() - A.X()) / Dy;
}

// Where the line through P1 and P2 crosses the line through Q1 and Q2; none for parallel lines.
std::optional<TVMVector> Crossing(const TVMVector& P1, const TVMVector& P2, const TVMVector& Q1,
                                  const TVMVector& Q2) {
    const double Px = P2.X() - P1.X();
    const double Py = P2.Y() - P1.Y();
    const double Qx = Q2.X() - Q1.X();
    const double Qy = Q2.Y() - Q1.Y();
    const double Denominator = Px * Qy - Py * Qx;
    if (Denominator == 0 || !std::isfinite(Denominator)) {
        return std::nullopt;
    }
    // T is 0 at P1 and 1 at P2 but is not held to that range, so the crossing may lie beyond the
    // points that define the lines.
    const double T = ((Q1.X() - P1.X()) * Qy - (Q1.Y() - P1.Y()) * Qx) / Denominator;
    return TVMVector(P1.X() + T * Px, P1.Y() + T * Py);
}

// The crossings of the circle about AC with radius AR and the segment from A to B: the one nearer
// A and the farther one, each missing when it falls outside the segment.
struct TSegmentCrossings {
    std::optional<TVMVector> Near;
    std::optional<TVMVector> Far;
};

TSegmentCrossings CircleCrossings(const TVMVector& A, const TVMVector& B, const TVMVector& AC, double AR) {
    TSegmentCrossings Result;
    const double Dx = B.X() - A.X();
    const double Dy = B.Y() - A.Y();
    const double Fx = A.X() - AC.X();
    const double Fy = A.Y() - AC.Y();
    const double QA = Dx * Dx + Dy * Dy;
    const double QB = 2 * (Fx * Dx + Fy * Dy);
    const double QC = Fx * Fx + Fy * Fy - AR * AR;
    const double Discriminant = QB * QB - 4 * QA * QC;
    // The comparisons are negated so that NaN is refused as well. A segment without length, and a
    // circle that misses the line or just touches it, give no crossings.
    if (!(QA > 0) || !(Discriminant > 0)) {
        return Result;
    }
    const double Root = std::sqrt(Discriminant);
    // The range test uses the axis along which the segment is longer. On an upright segment both
    // ends share one X, and rounding could push a real crossing out of so narrow a range.
    const bool Steep = std::abs(Dy) > std::abs(Dx);
    const auto OnSegment = [&](double AT) -> std::optional<TVMVector> {
        const TVMVector P(A.X() + AT * Dx, A.Y() + AT * Dy);
        const double Value = Steep ? P.Y() : P.X();
        const double From = Steep ? A.Y() : A.X();
        const double To = Steep ? B.Y() : B.X();
        if (Value < std::min(From, To) || Value > std::max(From, To)) {
            return std::nullopt;
        }
        return P;
    };
    Result.Near = OnSegment((-QB - Root) / (2 * QA));
    Result.Far = OnSegment((-QB + Root) / (2 * QA));
    return Result;
}

// The angle in degrees whose cosine is AValue, AValue kept within [-1, 1].
double ArcCosDegrees(double AValue) {
    // Rounding can carry a quotient of a distance and a radius slightly past 1, for which acos
    // would give NaN.
    return std::acos(std::clamp(AValue, -1.0, 1.0)) * cDegrees;
}

template <class TShape>
TShape& ShapeOf(TCutout& ACutout) {
    // A cutout without properties ends in the same error, since a dynamic_cast of null gives null.
    // The dereference below relies on the raise not returning.
    auto* Shape = dynamic_cast<TShape*>(ACutout.Properties());
    if (Shape == nullptr) {
        RaiseDeveloperError("TVMCutout: the cutout's properties do not match its kind");
    }
    return *Shape;
}

} // namespace

// --- Hole sizes ------------------------------------------------------------------------------

double CutoutHoleDiameter(const TCutout& ACutout) {
    // Zero also stands for properties of another type, so the result alone does not tell a missing
    // hole from one of size zero. The other hole getters work the same way.
    auto* Holes = dynamic_cast<TCPHoleSingle*>(ACutout.Properties());
    return Holes != nullptr ? Holes->HoleDiameter().Value() : 0.0;
}

double CutoutHoleOffsetInwards(const TCutout& ACutout) {
    auto* Holes = dynamic_cast<TCPHoleSingle*>(ACutout.Properties());
    return Holes != nullptr ? Holes->HoleOffsetInwards().Value() : 0.0;
}

double CutoutHole2OffsetAlong(const TCutout& ACutout) {
    // Counted from the first hole, not from the start of the cutout, as BuildOutline adds it to
    // the first hole's position.
    auto* Holes = dynamic_cast<TCPHoleDouble*>(ACutout.Properties());
    return Holes != nullptr ? Holes->Hole2OffsetAlong().Value() : 0.0;
}

double CutoutHole2OffsetInwards(const TCutout& ACutout) {
    auto* Holes = dynamic_cast<TCPHoleDouble*>(ACutout.Properties());
    return Holes != nullptr ? Holes->Hole2OffsetInwards().Value() : 0.0;
}

double CutoutHole3OffsetAlong(const TCutout& ACutout) {
    // Counted from the second hole: with 60 to the second and 40 here, the third hole lies 100
    // along from the first.
    auto* Holes = dynamic_cast<TCPHoleTriple*>(ACutout.Properties());
    return Holes != nullptr ? Holes->Hole3OffsetAlong().Value() : 0.0;
}

double CutoutHole3OffsetInwards(const TCutout& ACutout) {
    auto* Holes = dynamic_cast<TCPHoleTriple*>(ACutout.Properties());
    return Holes != nullptr ? Holes->Hole3OffsetInwards().Value() : 0.0;
}

// --- Outline edges --------------------------------------------------------------------------

TVMCutoutEdgeStraight::TVMCutoutEdgeStraight(TVMVector* aStartPoint, TVMVector* aEndPoint)
    : mrStartPoint(aStartPoint)
    , mrEndPoint(aEndPoint) {}

// Nothing to turn: both ends are points of the cutout's point list, which is rotated on its own.
// Turning them here would rotate them twice.
void TVMCutoutEdgeStraight::RotateXY(double /*afAngleInDegrees*/) {}

TVMCutoutEdgeEllipse::TVMCutoutEdgeEllipse(TVMVector* aCenterPoint, double afWidth, double afHeight, double afAngle)
    : mrCenterPoint(aCenterPoint)
    , mfWidth(afWidth)
    , mfHeight(afHeight)
    , mfAngle(afAngle) {}

void TVMCutoutEdgeEllipse::RotateXY(double afAngleInDegrees) {
    // The centre turns with the point list, so just the tilt changes. One subtraction is enough
    // while tilt and turn are both below 360: 300 plus 90 becomes 30.
    mfAngle += afAngleInDegrees;
    if (mfAngle >= 360) {
        mfAngle -= 360;
    }
}

TVMCutoutEdgeArc::TVMCutoutEdgeArc(TVMVector* aCenterPoint, double afRadius, double afAngleStart,
                                   double afAngleFinish)
    : mrCenterPoint(aCenterPoint)
    , mfRadius(afRadius)
    , mfAngleStart(afAngleStart)
    , mfAngleFinish(afAngleFinish) {}

void TVMCutoutEdgeArc::RotateXY(double afAngleInDegrees) {
    // Both ends change by the same amount, which keeps the arc's sweep. A negative result gets one
    // full turn added, so 0 less 90 becomes 270.
    mfAngleStart -= afAngleInDegrees;
    if (mfAngleStart < 0) {
        mfAngleStart += 360;
    }
    mfAngleFinish -= afAngleInDegrees;
    if (mfAngleFinish < 0) {
        mfAngleFinish += 360;
    }
}

// --- TVMCutoutEdgeList ----------------------------------------------------------------------

void TVMCutoutEdgeList::RotateXY(double afAngleInDegrees) {
    for (const auto& Item : *this) {
        Item->RotateXY(afAngleInDegrees);
    }
}

// --- TVMCutout ------------------------------------------------------------------------------

TVMCutout::TVMCutout(TVMEdge* arVMEdge, TCutout* arCutout, const TPointDouble& axStartPoint)
    : mrVMEdge(arVMEdge)
    , mrEdge(nullptr)
    , mrCutout(arCutout)
    , moStartPoint(std::make_unique<TVMVector>())
    , moEndPoint(std::make_unique<TVMVector>())
    , moCentrePoint(std::make_unique<TVMVector>())
    , moCutoutPoints(std::make_unique<TVMVectorList>(true))
    , moCutoutEdges(std::make_unique<TVMCutoutEdgeList>()) {
    // The initialisers above merely store the two pointers, so this check comes before their first
    // use.
    if (mrVMEdge == nullptr || mrCutout == nullptr) {
        RaiseDeveloperError("TVMCutout: nil edge or cutout");
    }
    mrEdge = mrVMEdge->edge();
    // All three points begin at the given position. The start must be set before SetLocalFrame,
    // which asks for the edge's angle at that point.
    moStartPoint->Assign(axStartPoint.X, axStartPoint.Y);
    moEndPoint->Assign(axStartPoint.X, axStartPoint.Y);
    moCentrePoint->Assign(axStartPoint.X, axStartPoint.Y);
    SetLocalFrame();
    BuildOutline();
}

TVMCutout::~TVMCutout() = default;

TVMVector& TVMCutout::centrePoint() {
    // Worked out anew on each call, because building the outline can move both ends. The returned
    // reference is to the shared member, so the next call overwrites X and Y set through it.
    moCentrePoint->SetX((moStartPoint->X() + moEndPoint->X()) / 2);
    moCentrePoint->SetY((moStartPoint->Y() + moEndPoint->Y()) / 2);
    return *moCentrePoint;
}

double TVMCutout::angle() {
    // Taken at the present start point, so on an edge whose direction changes the answer may
    // differ once fitting has moved the start.
    return mrVMEdge->getAngleAt(*moStartPoint);
}

bool TVMCutout::breaksEdge() const {
    return mrCutout->IsEdgeCutout();
}

void TVMCutout::SetLocalFrame() {
    mfRotationAngle = 0;
    mfShearAngle = 0;
    mfShearOffset = 0;
    // Read once, before the outline is built; the rotation and shear derived from it stay as they
    // are even if the start point moves later.
    const double A = angle();
    switch (mrEdge->EdgeType()) {
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        // The outline is turned by the nominal right angle of the side, and what remains is kept
        // as shear. A bottom edge at 92 degrees gets rotation 90 and shear 2, so the cutout stays
        // square while its ends follow the leaning edge.
        mfRotationAngle = 90;
        mfShearAngle = A - 90;
        break;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
        mfRotationAngle = 180;
        mfShearAngle = A - 180;
        break;
    case TEdgeType::etTop:
        mfRotationAngle = 270;
        mfShearAngle = A - 270;
        break;
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRakeRight:
        // On a rake the cutout turns fully with the edge, so no lean is left to correct and the
        // shear offset comes out as zero.
        mfRotationAngle = A;
        mfShearAngle = 0;
        break;
    default:
        mfRotationAngle = 0;
        // Brings angles just under a full turn down to small negative ones: 358 becomes -2, a lean
        // the other way, instead of a shear of 358.
        mfShearAngle = A < 270 ? A : A - 360;
        break;
    }
    // How far the edge departs from the nominal direction over the cutout's height, without sign;
    // ShearMove restores the sign from the angle. Height 100 and shear 2 give about 3.5.
    mfShearOffset = std::abs(mrCutout->Height().Value() * std::tan(mfShearAngle / cDegrees));
}

TVMVector* TVMCutout::AddPoint(double AX, double AY) {
    auto Point = std::make_unique<TVMVector>(AX, AY);
    // The list takes ownership, while outline edges keep the plain pointer returned here. A point
    // must therefore stay in the list as long as an edge refers to it.
    TVMVector* Result = Point.get();
    moCutoutPoints->Add(std::move(Point));
    return Result;
}

void TVMCutout::AddStraight(TVMVector* AStart, TVMVector* AEnd) {
    moCutoutEdges->Add(std::make_unique<TVMCutoutEdgeStraight>(AStart, AEnd));
}

void TVMCutout::AddCircle(TVMVector* ACentre, double ADiameter) {
    // A circle is an ellipse with equal half-axes, hence half the diameter twice.
    moCutoutEdges->Add(std::make_unique<TVMCutoutEdgeEllipse>(ACentre, ADiameter / 2, ADiameter / 2, 0));
}

void TVMCutout::AddArc(TVMVector* ACentre, double ARadius, double AAngleStart, double AAngleFinish) {
    moCutoutEdges->Add(std::make_unique<TVMCutoutEdgeArc>(ACentre, ARadius, AAngleStart, AAngleFinish));
}

void TVMCutout::AddRoundedCorners(double ANotchAlong, double ANotchInwards, double ACornerRadius) {
    // Lays out the first seven points, arc centres included so that they move and turn with the
    // rest. Along 100, inwards 50 and radius 10 give a leg to (40, 0), an arc about (40, 10), a
    // leg from (50, 10) to (50, 90) and an arc about (40, 90) ending at (40, 100). The list must
    // be empty beforehand, because callers fetch that last point by index 6. They add the closing
    // leg themselves, so that hole centres can go in before the final point.
    const double NA = ANotchAlong;
    const double NI = ANotchInwards;
    const double R = ACornerRadius;
    TVMVector* P1 = AddPoint(0, 0);
    TVMVector* P2 = AddPoint(NI - R, 0);
    TVMVector* P3 = AddPoint(NI - R, R);
    TVMVector* P4 = AddPoint(NI, R);
    TVMVector* P5 = AddPoint(NI, NA - R);
    TVMVector* P6 = AddPoint(NI - R, NA - R);
    AddPoint(NI - R, NA);
    AddStraight(P1, P2);
    AddArc(P3, R, 270, 0);
    AddStraight(P4, P5);
    AddArc(P6, R, 0, 90);
}

const TVMVector* TVMCutout::ElbowPoint() const {
    // Both tests must hold: the edge object has to carry an elbow and the outage has to be of that
    // kind. The result points into the edge's own data and is not to be freed.
    auto* Elbow = dynamic_cast<TVMEdgeElbow*>(mrVMEdge);
    if (Elbow == nullptr || !mrEdge->Outage().IsElbow()) {
        return nullptr;
    }
    return &Elbow->elbowPair().front();
}

bool TVMCutout::SpansElbow() const {
    const TVMVector* Elbow = ElbowPoint();
    if (Elbow == nullptr) {
        return false;
    }
    // A left edge is followed upwards and a right edge downwards. The comparisons are strict, so
    // an elbow level with either end does not count: from 100 with height 50, an elbow at 120 is
    // spanned and one at 150 is not.
    const double H = mrCutout->Height().Value();
    const double StartY = moStartPoint->Y();
    switch (mrEdge->EdgeType()) {
    case TEdgeType::etLeft:
        return Elbow->Y() > StartY && Elbow->Y() < StartY + H;
    case TEdgeType::etRight:
        return Elbow->Y() < StartY && Elbow->Y() > StartY - H;
    default:
        return false;
    }
}

double TVMCutout::ShearMove() const {
    // Positive when the edge leans inwards towards the far end of the cutout, negative when it
    // leans outwards.
    if (mfShearAngle < 0) {
        return -mfShearOffset;
    }
    return mfShearAngle > 0 ? mfShearOffset : 0;
}

void TVMCutout::MovePoints(double ADX, double ADY, bool ALastOnly) {
    const std::size_t Count = moCutoutPoints->Count();
    if (Count == 0) {
        return;
    }
    // Either the last point alone moves, or all but the first. The first is the start of the
    // outline and stays at the local origin.
    for (std::size_t I = ALastOnly ? Count - 1 : 1; I < Count; ++I) {
        moCutoutPoints->mGetItem(I)->Translate(ADX, ADY, 0);
    }
}

void TVMCutout::ApplyHoleStep() {
    if (SpansElbow() || (mfShearOffset == 0 && mfShearAngle == 0)) {
        return;
    }
    // Holes are measured from the outermost part of the edge. If it leans outwards the whole
    // group, first point included, shifts with it; if it leans inwards the start is already
    // outermost and nothing moves.
    const double S = ShearMove();
    if (S < 0) {
        for (std::size_t I = 0; I < moCutoutPoints->Count(); ++I) {
            moCutoutPoints->mGetItem(I)->Translate(S, 0, 0);
        }
    }
}

void TVMCutout::ApplyNotchStep() {
    if (moCutoutPoints->Count() == 0) {
        return;
    }
    double S = 0;
    if (SpansElbow()) {
        // Measured on the elbow's second leg, at the far end of the cutout.
        const TVMVector& Elbow = *ElbowPoint();
        const TVMVector& End = mrVMEdge->EndPair().front();
        const double H = mrCutout->Height().Value();
        if (mrEdge->EdgeType() == TEdgeType::etLeft) {
            const std::optional<double> X = XAtY(Elbow, End, moStartPoint->Y() + H);
            if (!X) {
                return;
            }
            // Local X points inwards, which is plus X in the model on a left edge and minus X on a
            // right one, hence the swapped subtraction in the other branch.
            S = *X - moStartPoint->X();
        } else {
            const std::optional<double> X = XAtY(Elbow, End, moStartPoint->Y() - H);
            if (!X) {
                return;
            }
            S = moStartPoint->X() - *X;
        }
    } else {
        if (mfShearOffset == 0 && mfShearAngle == 0) {
            return;
        }
        S = ShearMove();
    }
    // For a notch 50 deep and 100 along, S of 3 moves just the last point, to (3, 100), where the
    // edge now is. S of -3 moves all but the first, giving (47, 0), (47, 100) and (-3, 100), so
    // that the depth counts from the outermost point.
    if (S >= 0) {
        MovePoints(S, 0, true);
    } else {
        MovePoints(S, 0, false);
    }
}

void TVMCutout::ApplyVNotchStep(double AQ2X, double AQ2Y) {
    if (moCutoutPoints->Count() == 0) {
        return;
    }
    // Sloping legs have to be crossed with the edge, so the work is done in turned model
    // coordinates, where the edge runs roughly along Y. The outline points themselves stay
    // relative to the start.
    const double Rotation = mfRotationAngle;
    const double H = mrCutout->Height().Value();
    const TVMVector S = Turned(*moStartPoint, Rotation);
    const TVMVector F(S.X(), S.Y() + H);
    TVMVector NearA = Turned(mrVMEdge->StartPair().front(), Rotation);
    TVMVector NearB = Turned(mrVMEdge->EndPair().front(), Rotation);
    TVMVector FarA = NearA;
    TVMVector FarB = NearB;
    if (const TVMVector* ElbowFront = ElbowPoint()) {
        const TVMVector Elbow = Turned(*ElbowFront, Rotation);
        // Near is the stretch of edge where the notch starts and Far the one where it ends. They
        // differ just when the elbow lies between; otherwise both are set to the leg that holds
        // the whole notch.
        NearB = Elbow;
        FarA = Elbow;
        if (!SpansElbow()) {
            if (Elbow.Y() > F.Y()) {
                FarA = NearA;
                FarB = NearB;
            } else {
                NearA = FarA;
                NearB = FarB;
            }
        }
    }
    // Where the real edge lies at the height of the far end. Comparing it with the start decides
    // which end of the V must be fitted.
    const std::optional<double> GX = XAtY(FarA, FarB, F.Y());
    if (!GX) {
        return;
    }
    double Dx = 0;
    double Dy = 0;
    if (*GX >= S.X()) {
        // The far leg of the V, from the end of the notch inwards, meets the real edge.
        const TVMVector LegA(S.X(), F.Y());
        const TVMVector LegB(S.X() + AQ2X, F.Y() - AQ2Y);
        const std::optional<TVMVector> E = Crossing(LegA, LegB, FarA, FarB);
        if (!E) {
            return;
        }
        // With legs running 40 in and 30 along, a length of 100 and an edge leaning in by 10, the
        // far leg meets the edge at about (9.3, 93). The last point moves there from (0, 100) and
        // the slope of the leg is kept.
        Dx = E->X() - S.X();
        Dy = F.Y() - E->Y();
        if (Dx >= 0) {
            MovePoints(Dx, -Dy, true);
        } else {
            MovePoints(Dx, Dy, false);
        }
        return;
    }
    // The real edge lies outside at the far end: the whole V moves out to it, and it starts
    // where its near leg meets the real edge.
    const TVMVector LegA(*GX, S.Y());
    const TVMVector LegB(*GX + AQ2X, S.Y() + AQ2Y);
    const std::optional<TVMVector> E = Crossing(LegA, LegB, NearA, NearB);
    if (!E) {
        return;
    }
    // The crossing is in turned coordinates, so it is rotated back before it replaces the start
    // point, which BuildOutline later uses to place the outline.
    TVMVector NewStart(E->X(), E->Y());
    NewStart.RotateXY(Rotation);
    moStartPoint->Assign(NewStart.X(), NewStart.Y());
    // Points are relative to the start, so the shift is taken from the new one. With the same V
    // and an edge leaning out by 10, the start goes to about (-0.7, 7) and the other points move
    // by (-9.3, -7), which puts the last one at (-10, 100) on the edge.
    Dx = *GX - E->X();
    Dy = S.Y() - E->Y();
    if (Dx >= 0) {
        MovePoints(Dx, -Dy, true);
    } else {
        MovePoints(Dx, Dy, false);
    }
}

void TVMCutout::BuildRoundNotch() {
    TCPNotchRound& Shape = ShapeOf<TCPNotchRound>(*mrCutout);
    const double Rotation = mfRotationAngle;
    const double R = Shape.HoleDiameter().Value() / 2;
    const TVMVector S = Turned(*moStartPoint, Rotation);
    // The centre lies straight inwards from the given start point. That start is just a reference
    // for the circle; the notch really begins where the circle cuts the edge.
    const TVMVector C(S.X() + Shape.HoleOffsetInwards().Value(), S.Y());
    const TVMVector EdgeStart = Turned(mrVMEdge->StartPair().front(), Rotation);
    const TVMVector EdgeEnd = Turned(mrVMEdge->EndPair().front(), Rotation);
    TSegmentCrossings Hits;
    if (const TVMVector* ElbowFront = ElbowPoint()) {
        const TVMVector Elbow = Turned(*ElbowFront, Rotation);
        // The first leg is tried before the second, and a crossing missing there is taken from the
        // second, so a circle over the elbow gets one crossing from each leg.
        Hits = CircleCrossings(EdgeStart, Elbow, C, R);
        if (!Hits.Near || !Hits.Far) {
            const TSegmentCrossings Second = CircleCrossings(Elbow, EdgeEnd, C, R);
            if (!Hits.Near) {
                Hits.Near = Second.Near;
            }
            if (!Hits.Far) {
                Hits.Far = Second.Far;
            }
        }
    } else {
        Hits = CircleCrossings(EdgeStart, EdgeEnd, C, R);
    }
    if (!Hits.Near || !Hits.Far) {
        // The circle does not cut the glass edge twice: no notch to outline, and the cutout
        // ends where it starts.
        return;
    }
    const TVMVector& N = *Hits.Near;
    const TVMVector& F = *Hits.Far;
    // Coordinates are relative to the near crossing, which becomes the new start below. The far
    // crossing has to be added last, because BuildOutline takes the last point as the end of the
    // notch.
    AddPoint(0, 0);
    TVMVector* Centre = AddPoint(C.X() - N.X(), C.Y() - N.Y());
    AddPoint(F.X() - N.X(), F.Y() - N.Y());
    // An arc cosine covers 0 to 180 degrees, which suits the far crossing on the upper half of the
    // circle; the near one on the lower half is taken from 360. With radius 5 and both crossings 3
    // outwards of the centre, the angles are about 126.9 and 233.1.
    AddArc(Centre, R, ArcCosDegrees((F.X() - C.X()) / R), 360 - ArcCosDegrees((N.X() - C.X()) / R));
    TVMVector NewStart(N.X(), N.Y());
    NewStart.RotateXY(Rotation);
    moStartPoint->Assign(NewStart.X(), NewStart.Y());
}

void TVMCutout::BuildOutline() {
    TCutout& Cutout = *mrCutout;
    // The fitting steps below run just for edges with an outage. The round notch needs none, as it
    // is computed from the real edge directly.
    const bool HasOutage = mrEdge->Outage().OutageType() != TOutageType::otNone;
    switch (Cutout.CutoutType()) {
    case TCutoutType::ctHoleSingle:
    case TCutoutType::ctHoleCountersunk: {
        TCPHoleSingle& Shape = ShapeOf<TCPHoleSingle>(Cutout);
        // A single hole is level with the start point, so a lean along the cutout's height does
        // not affect it and no step is applied.
        AddCircle(AddPoint(Shape.HoleOffsetInwards().Value(), 0), Shape.HoleDiameter().Value());
        break;
    }
    case TCutoutType::ctHoleDouble: {
        TCPHoleDouble& Shape = ShapeOf<TCPHoleDouble>(Cutout);
        const double Off = Shape.HoleOffsetInwards().Value();
        const double D = Shape.HoleDiameter().Value();
        AddCircle(AddPoint(Off, 0), D);
        AddCircle(AddPoint(Off + Shape.Hole2OffsetInwards().Value(), Shape.Hole2OffsetAlong().Value()), D);
        if (HasOutage) {
            ApplyHoleStep();
        }
        break;
    }
    case TCutoutType::ctHoleTriple: {
        TCPHoleTriple& Shape = ShapeOf<TCPHoleTriple>(Cutout);
        const double Off = Shape.HoleOffsetInwards().Value();
        const double D = Shape.HoleDiameter().Value();
        const double Along2 = Shape.Hole2OffsetAlong().Value();
        const double X2 = Off + Shape.Hole2OffsetInwards().Value();
        const double X3 = X2 + Shape.Hole3OffsetInwards().Value();
        const double Y3 = Along2 + Shape.Hole3OffsetAlong().Value();
        // A handle's holes run the other way along the edge when its position bar sits on the
        // other side of the pull.
        bool Mirrored = false;
        if (TPart* Part = Cutout.ParentPart()) {
            if (const auto* Handle = dynamic_cast<const TPPHandle*>(Part->Properties())) {
                const TEdgeType Type = mrEdge->EdgeType();
                Mirrored = (Type == TEdgeType::etLeft && !Handle->PositionBarBelowPull()) ||
                           (Type == TEdgeType::etRight && Handle->PositionBarBelowPull());
            }
        }
        // Mirroring swaps the first two holes and carries the third past the start. With offsets
        // of 60 and 40, the positions 0, 60 and 100 become 60, 0 and -40.
        const auto Along = [&](double AY) { return Mirrored ? Along2 - AY : AY; };
        AddCircle(AddPoint(Off, Along(0)), D);
        AddCircle(AddPoint(X2, Along(Along2)), D);
        AddCircle(AddPoint(X3, Along(Y3)), D);
        if (HasOutage) {
            ApplyHoleStep();
        }
        break;
    }
    case TCutoutType::ctHoleQuadruple: {
        TCPHoleQuadruple& Shape = ShapeOf<TCPHoleQuadruple>(Cutout);
        const double Off = Shape.HoleOffsetInwards().Value();
        const double D = Shape.HoleDiameter().Value();
        const double X2 = Off + Shape.Hole2OffsetInwards().Value();
        const double Along2 = Shape.Hole2OffsetAlong().Value();
        // The four holes form a rectangle, so two offsets from the first hole are enough to place
        // them all.
        AddCircle(AddPoint(Off, 0), D);
        AddCircle(AddPoint(X2, 0), D);
        AddCircle(AddPoint(X2, Along2), D);
        AddCircle(AddPoint(Off, Along2), D);
        if (HasOutage) {
            ApplyHoleStep();
        }
        break;
    }
    case TCutoutType::ctRectangle:
    case TCutoutType::ctMouseEars:
    case TCutoutType::ctMouseEarsAlt: {
        double NA = 0;
        double NI = 0;
        if (Cutout.CutoutType() == TCutoutType::ctRectangle) {
            TCPRectangle& Shape = ShapeOf<TCPRectangle>(Cutout);
            NA = Shape.NotchAlong().Value();
            NI = Shape.NotchInwards().Value();
        } else {
            TCPMouseEars& Shape = ShapeOf<TCPMouseEars>(Cutout);
            NA = Shape.NotchAlong().Value();
            NI = Shape.NotchInwards().Value();
        }
        // Three sides are outlined; the fourth is the opening at the glass edge. Mouse ears get
        // the same plain rectangle, and just the type of their properties differs.
        TVMVector* P1 = AddPoint(0, 0);
        TVMVector* P2 = AddPoint(NI, 0);
        TVMVector* P3 = AddPoint(NI, NA);
        TVMVector* P4 = AddPoint(0, NA);
        AddStraight(P1, P2);
        AddStraight(P2, P3);
        AddStraight(P3, P4);
        if (HasOutage) {
            ApplyNotchStep();
        }
        break;
    }
    case TCutoutType::ctRoundedRectangle: {
        TCPRoundedRectangle& Shape = ShapeOf<TCPRoundedRectangle>(Cutout);
        const double NA = Shape.NotchAlong().Value();
        AddRoundedCorners(NA, Shape.NotchInwards().Value(), Shape.CornerRadius().Value());
        TVMVector* P7 = moCutoutPoints->mGetItem(6);
        AddStraight(P7, AddPoint(0, NA));
        if (HasOutage) {
            ApplyNotchStep();
        }
        break;
    }
    case TCutoutType::ctRoundedRectangleSingleHole: {
        TCPNotchRectRoundedSingleHole& Shape = ShapeOf<TCPNotchRectRoundedSingleHole>(Cutout);
        const double NA = Shape.NotchAlong().Value();
        AddRoundedCorners(NA, Shape.NotchInwards().Value(), Shape.CornerRadius().Value());
        TVMVector* P7 = moCutoutPoints->mGetItem(6);
        // The hole goes in before the closing point: the last point in the list must be the end of
        // the notch, both for the fitting step and for the end point.
        TVMVector* Hole = AddPoint(Shape.HoleOffsetInwards().Value(), Shape.HoleOffsetAlong().Value());
        AddStraight(P7, AddPoint(0, NA));
        AddCircle(Hole, Shape.HoleDiameter().Value());
        if (HasOutage) {
            ApplyNotchStep();
        }
        break;
    }
    case TCutoutType::ctRoundedRectangleDoubleHole: {
        TCPNotchRectRoundedDoubleHole& Shape = ShapeOf<TCPNotchRectRoundedDoubleHole>(Cutout);
        const double NA = Shape.NotchAlong().Value();
        const double D = Shape.HoleDiameter().Value();
        AddRoundedCorners(NA, Shape.NotchInwards().Value(), Shape.CornerRadius().Value());
        TVMVector* P7 = moCutoutPoints->mGetItem(6);
        const double X1 = Shape.Hole1OffsetInwards().Value();
        const double Y1 = Shape.Hole1OffsetAlong().Value();
        TVMVector* Hole1 = AddPoint(X1, Y1);
        // The second hole is placed from the first, not from the corner of the notch.
        TVMVector* Hole2 =
            AddPoint(X1 + Shape.Hole2OffsetInwards().Value(), Y1 + Shape.Hole2OffsetAlong().Value());
        AddStraight(P7, AddPoint(0, NA));
        AddCircle(Hole1, D);
        AddCircle(Hole2, D);
        if (HasOutage) {
            ApplyNotchStep();
        }
        break;
    }
    case TCutoutType::ctUNotch: {
        TCPUNotch& Shape = ShapeOf<TCPUNotch>(Cutout);
        const double NA = Shape.NotchAlong().Value();
        const double D = Shape.HoleDiameter().Value();
        const double Off = Shape.HoleOffsetInwards().Value();
        TVMVector* Q1 = AddPoint(0, 0);
        // The legs slope when the notch is wider than its arc. Along 100, diameter 40 and offset
        // 60 give legs to (60, 30) and from (60, 70), with the arc centred at (60, 50).
        TVMVector* Q2 = AddPoint(Off, (NA - D) / 2);
        TVMVector* Q3 = AddPoint(Off, NA / 2);
        TVMVector* Q4 = AddPoint(Off, (NA + D) / 2);
        TVMVector* Q5 = AddPoint(0, NA);
        AddStraight(Q1, Q2);
        AddArc(Q3, D / 2, 270, 90);
        AddStraight(Q4, Q5);
        if (HasOutage) {
            // With equal widths the legs run straight inwards, so sliding the end along X keeps it
            // on its leg. Sloping legs need the crossing with the edge instead.
            if (NA == D) {
                ApplyNotchStep();
            } else {
                ApplyVNotchStep(Off, (NA - D) / 2);
            }
        }
        break;
    }
    case TCutoutType::ctRound:
        BuildRoundNotch();
        break;
    default:
        // The double countersunk hole, the key holes and the rounded notch with a key hole have
        // no outline.
        break;
    }

    // Rotation turns about the local origin, so it has to come before the move. The edges are
    // turned too, for the angles of their arcs and ellipses, which the points do not carry.
    moCutoutPoints->RotateXY(mfRotationAngle);
    moCutoutEdges->RotateXY(mfRotationAngle);
    // Read just here because fitting may have replaced the start point; the local points are
    // relative to the new one.
    moCutoutPoints->Move(moStartPoint->AsPointDouble());
    // A cutout that leaves the edge whole, or has no points, ends where it starts, so centrePoint
    // then gives the start itself.
    if (breaksEdge() && moCutoutPoints->Count() > 0) {
        const TVMVector& Last = *moCutoutPoints->mGetItem(moCutoutPoints->Count() - 1);
        moEndPoint->Assign(Last.X(), Last.Y());
    } else {
        moEndPoint->Assign(moStartPoint->X(), moStartPoint->Y());
    }
}

// --- TVMCutoutList --------------------------------------------------------------------------

TVMCutoutList::TVMCutoutList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects) {}

TVMCutoutList::~TVMCutoutList() {
    Clear();
}

std::size_t TVMCutoutList::Add(TVMCutout* ACutout) {
    // No null gets into the list, which is why ItemByCutout can use its items unchecked. An owning
    // list takes over a plain pointer as well and deletes it later, so the same cutout must not be
    // added twice.
    if (ACutout == nullptr) {
        RaiseDeveloperError("TVMCutoutList: nil cutout");
    }
    FItems.push_back(ACutout);
    return FItems.size() - 1;
}

std::size_t TVMCutoutList::Add(std::unique_ptr<TVMCutout> ACutout) {
    if (!ACutout) {
        RaiseDeveloperError("TVMCutoutList: nil cutout");
    }
    // Such a list does not delete its items, so a cutout handed over this way would be left
    // without an owner.
    if (!FOwnsObjects) {
        RaiseDeveloperError("TVMCutoutList: a list that does not own its cutouts cannot take one over");
    }
    // Ownership is given up after the insertion has succeeded. If push_back throws, the unique_ptr
    // still holds the cutout and frees it.
    FItems.push_back(ACutout.get());
    ACutout.release();
    return FItems.size() - 1;
}

TVMCutout* TVMCutoutList::mGetItem(std::size_t AIndex) const {
    if (AIndex >= FItems.size()) {
        RaiseDeveloperError("TVMCutoutList: index out of range");
    }
    return FItems[AIndex];
}

void TVMCutoutList::mSetItem(std::size_t AIndex, TVMCutout* ACutout) {
    if (AIndex >= FItems.size() || ACutout == nullptr) {
        RaiseDeveloperError("TVMCutoutList: bad index or nil cutout");
    }
    TVMCutout* Old = FItems[AIndex];
    FItems[AIndex] = ACutout;
    // Putting the same pointer back must not delete it. The slot is overwritten first, so the list
    // does not hold the old cutout while it is destroyed.
    if (FOwnsObjects && Old != ACutout) {
        delete Old;
    }
}

void TVMCutoutList::Clear() {
    std::vector<TVMCutout*> Items;
    // The items are taken out first, so the list is already empty while the cutouts are being
    // deleted.
    Items.swap(FItems);
    if (FOwnsObjects) {
        for (TVMCutout* Item : Items) {
            delete Item;
        }
    }
}

TVMCutout* TVMCutoutList::ItemByCutout(const TCutout* ACutout) const {
    // Compares identity, not content, and returns the first match. The result still belongs to
    // whoever owns the item.
    for (TVMCutout* Item : FItems) {
        if (Item->cutout() == ACutout) {
            return Item;
        }
    }
    return nullptr;
}

} // namespace vardell
