/*
 * Turns one edge of a glass panel into model points and places its cutouts. An edge is built from
 * a start and an end pair, each with a front and a back point, and its constructor derives the
 * points between. processCutouts is a separate step after construction: straight and elbow edges
 * share a routine that walks the cutouts from start to end and refills the edge's own list, while
 * a radius edge places none. Each new cutout reads the edge's direction back through getAngleAt.
 * Model Y grows downwards, so a left edge runs from small Y to large and a right edge the other
 * way.
 */
#include "geometry/unitVMEdge.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "core/Draw.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "geometry/unitVMCutout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace vardell {

namespace {

// Rakes and radius edges do not count as vertical here, so inner() and outer() raise for them when
// they are mitred, just as for horizontal edges.
bool IsVerticalEdgeType(TEdgeType AType) {
    return AType == TEdgeType::etLeft || AType == TEdgeType::etRight || AType == TEdgeType::etNotchLeftVert ||
           AType == TEdgeType::etNotchRightVert;
}

// The X where the horizontal line at AY crosses the line through A and B.
double CrossingX(double AY, const TVMVector& A, const TVMVector& B) {
    // A and B must differ in Y, or the two lines have no single crossing. With AY = 1000 and the
    // points (20, 1500) and (0, 0) the result is 20 * 1000 / 1500 = 13.33.
    const TLineDouble Horizontal = LineFromCoords(-10000, AY, 10000, AY);
    const TLineDouble Through = LineFromCoords(A.X(), A.Y(), B.X(), B.Y());
    return LineIntersection(Horizontal, Through).X;
}

// The comparison that puts the cutouts of an edge of AType in walking order; none for the radius
// edges, whose cutouts are never placed. Elevation Y runs up.
TBusinessObjectCompare WalkingOrder(TEdgeType AType) {
    // The walk goes down the left side, rightwards along the bottom, up the right side and
    // leftwards along the top. Elevation Y falls on the way down, hence the descending order for
    // left edges, although model Y grows there.
    switch (AType) {
    case TEdgeType::etLeft:
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etRakeLeft:
        return CompareAbsYDescending;
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return CompareAbsXAscending;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
    case TEdgeType::etRakeRight:
        return CompareAbsYAscending;
    case TEdgeType::etTop:
        return CompareAbsXDescending;
    default:
        return nullptr;
    }
}

// The line across the edge from AS to AN on which the cutout starts: the end the walk meets
// first, for a round notch its centre.
TLineDouble CutoutLine(TCutout& ACutout, TEdgeType AType, const TVMVector& AS, const TVMVector& AN,
                       double& AValue, bool& AHorizontal) {
    // H counts only when S is measured from the end where the walk finishes, because the walk then
    // meets the cutout's far end first. With S = 300, H = 100 and an edge between Y 0 and 2000, a
    // left edge gives 300 from the top and 2000 - 300 - 100 = 1600 from the bottom; a right edge
    // gives 400 and 1700.
    const double S = static_cast<double>(ACutout.StartAsMM());
    const double H = ACutout.Height().Value();
    // Half the height moves the line from the first end to the centre, whichever end S is measured
    // from. With S = 300 and H = 100 from the top, a left edge gives 300 + 50 and a right edge 300
    // + 100 - 50, both 350.
    const double E = ACutout.CutoutType() == TCutoutType::ctRound ? H / 2 : 0;
    const TOffsetPosition P = ACutout.OffsetPosition();
    switch (AType) {
    case TEdgeType::etLeft:
    case TEdgeType::etNotchLeftVert:
        AHorizontal = true;
        AValue = P == TOffsetPosition::opFromTop ? AS.Y() + S + E : AN.Y() - S - H + E;
        break;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
        AHorizontal = true;
        AValue = P == TOffsetPosition::opFromTop ? AN.Y() + S + H - E : AS.Y() - S - E;
        break;
    case TEdgeType::etTop:
        AHorizontal = false;
        AValue = P == TOffsetPosition::opFromLeft ? AN.X() + S + H - E : AS.X() - S - E;
        break;
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        AHorizontal = false;
        AValue = P == TOffsetPosition::opFromLeft ? AS.X() + S + E : AN.X() - S - H + E;
        break;
    default:
        // Other edge types get a line of no length at the origin. Cutouts whose own edge is a rake
        // do not come this way, since PlaceCutouts sends them to RakeStart.
        AHorizontal = false;
        AValue = 0;
        return LineFromCoords(0, 0, 0, 0);
    }
    return AHorizontal ? LineFromCoords(-10000, AValue, 10000, AValue) : LineFromCoords(AValue, -10000, AValue, 10000);
}

// The start of a cutout on a rake from AS to AN: its offset along the rake from the upper end
// (from the top) or the lower end (from the bottom).
TPointDouble RakeStart(TCutout& ACutout, TEdgeType AType, const TVMVector& AS, const TVMVector& AN) {
    // The extents lose their sign here, so the sums below fix the direction themselves: on both
    // rakes X must fall from AS to AN, while Y grows on a left rake and falls on a right one.
    const double A = std::abs(AS.X() - AN.X());
    const double B = std::abs(AS.Y() - AN.Y());
    const double Length = std::sqrt(A * A + B * B);
    // A rake of no length has no direction: the cutout sits at its ends.
    const double K = Length > 0 ? ACutout.OffsetAmount().Value() / Length : 0;
    // A left rake from (300, 0) to (0, 400) is 500 long; an offset of 100 gives K = 0.2, Dx = 60
    // and Dy = 80, so the start is (240, 80) from the top and (60, 320) from the bottom.
    const double Dx = A * K;
    const double Dy = B * K;
    const TOffsetPosition P = ACutout.OffsetPosition();
    const bool Left = AType == TEdgeType::etRakeLeft;
    TPointDouble Result;
    Result.X = (Left && P == TOffsetPosition::opFromTop) || (!Left && P == TOffsetPosition::opFromBottom) ? AS.X() - Dx
                                                                                                          : AN.X() + Dx;
    if (Left) {
        Result.Y = P == TOffsetPosition::opFromBottom ? AN.Y() - Dy : AS.Y() + Dy;
    } else {
        Result.Y = P == TOffsetPosition::opFromBottom ? AS.Y() - Dy : AN.Y() + Dy;
    }
    return Result;
}

// Rebuilds the edge's cutouts in walking order. AElbow is the elbow's front point of an elbow
// edge: the cutouts below it (on a left edge; above it on a right edge) lie on the leg from the
// elbow to the end, and once one reaches past it every later one does too.
void PlaceCutouts(TVMEdge& AVMEdge, const TVMVector* AElbow) {
    // Clearing first lets a second run replace the earlier cutouts instead of adding to them.
    TVMCutoutList& Placed = AVMEdge.VMCutouts();
    Placed.Clear();
    const TEdge& Edge = *AVMEdge.edge();
    const TEdgeType Type = Edge.EdgeType();
    // This is a local list of pointers, so dropping and sorting entries below leaves the edge's
    // own list as it was.
    TCutoutList Cutouts = Edge.GetCutouts(TElbowLocation::elNone);
    // A cutout without a shape has no extent along the edge and no outline: nothing to place.
    std::erase_if(Cutouts, [](const TCutout* ACutout) { return ACutout->Properties() == nullptr; });
    // The stable sort keeps cutouts that compare equal in the order the edge lists them. Without a
    // comparison that order stands for all of them.
    if (const TBusinessObjectCompare Order = WalkingOrder(Type)) {
        std::stable_sort(Cutouts.begin(), Cutouts.end(), [Order](const TCutout* A, const TCutout* B) {
            return Order(A, B) < 0;
        });
    }
    const TVMVector& S = AVMEdge.StartPair().front();
    const TVMVector& N = AVMEdge.EndPair().front();
    TLineDouble EdgeLine = AElbow != nullptr ? LineFromCoords(S.X(), S.Y(), AElbow->X(), AElbow->Y())
                                             : LineFromCoords(S.X(), S.Y(), N.X(), N.Y());
    // This goes one way: nothing puts EdgeLine back on the first leg, which is why the loop
    // depends on walking order. It reads AElbow, so it may be called only for an elbow edge.
    const auto ToSecondLeg = [&] { EdgeLine = LineFromCoords(AElbow->X(), AElbow->Y(), N.X(), N.Y()); };
    for (TCutout* Cutout : Cutouts) {
        TPointDouble Start;
        // The rake test and the type passed on come from the cutout's own edge, while the end
        // points are those of AVMEdge. RakeStart yields the point directly, without a crossing or
        // a choice of leg.
        if (Cutout->Edge() != nullptr && Cutout->Edge()->IsRake()) {
            Start = RakeStart(*Cutout, Cutout->Edge()->EdgeType(), S, N);
        } else {
            double Value = 0;
            bool Horizontal = false;
            const TLineDouble Line = CutoutLine(*Cutout, Type, S, N, Value, Horizontal);
            // Value is a Y only when Horizontal is set. The leg must be chosen before the crossing
            // is taken: with a left edge's elbow at Y 1500, a line at 1600 switches to the second
            // leg, while one at exactly 1500 stays on the first, where both legs meet anyway.
            if (AElbow != nullptr && Horizontal &&
                ((Type == TEdgeType::etLeft && Value > AElbow->Y()) ||
                 (Type == TEdgeType::etRight && Value < AElbow->Y()))) {
                ToSecondLeg();
            }
            // An edge of no length, or a leg that runs along the cutout's line, gives no single
            // point to start at: that cutout is left out, the others are still placed.
            const std::optional<TPointDouble> Crossing = TryLineIntersection(EdgeLine, Line);
            if (!Crossing) {
                Log().Warning("Vector model: cutout " + std::to_string(Cutout->Index()) + " (" +
                              Cutout->Description() + ") has no single point on its edge and is left out");
                continue;
            }
            Start = *Crossing;
        }
        // The constructor builds the outline at once and asks this edge for its direction at
        // Start, so the edge's pairs must be complete by now.
        auto VMCutout = std::make_unique<TVMCutout>(&AVMEdge, Cutout, Start);
        // The move hands over the pointer but leaves the object in place, so this reference still
        // holds after Add.
        TVMCutout& Added = *VMCutout;
        Placed.Add(std::move(VMCutout));
        // A cutout can start before the elbow and end beyond it. With a left edge's elbow at Y
        // 1500, one running from 1450 to 1550 is placed on the first leg, and the switch then
        // applies to the cutouts after it.
        if (AElbow != nullptr && ((Type == TEdgeType::etLeft && Added.EndPoint().Y() > AElbow->Y()) ||
                                  (Type == TEdgeType::etRight && Added.EndPoint().Y() < AElbow->Y()))) {
            ToSecondLeg();
        }
    }
}

} // namespace

// --- TVMEdgeVectorPair ----------------------------------------------------------------------

TVMEdgeVectorPair::TVMEdgeVectorPair(TVMEdge* AParent)
    : mrParent(AParent) {}

TVMEdgeVectorPair::TVMEdgeVectorPair(TVMEdge* AParent, const TVMVectorFrontBack& AFrontBack)
    : TVMVectorFrontBack(AFrontBack.front(), AFrontBack.back())
    , mrParent(AParent) {}

TVMEdgeVectorPair::TVMEdgeVectorPair(TVMEdge* AParent, const TVMVector& AFront, const TVMVector& ABack)
    : TVMVectorFrontBack(AFront, ABack)
    , mrParent(AParent) {}

// A mitred edge decides by its own mitre. An unmitred one takes the mitre of the neighbour that
// meets it at this pair; with no neighbour, or one not mitred at the front, the back point is the
// inner one.
bool TVMEdgeVectorPair::InnerIsFront() const {
    const TEdge* Edge = mrParent->edge();
    if (!Edge->IsMitred()) {
        // Only the parent's start pair looks back to the previous edge; any other pair, a mid or
        // elbow pair included, looks to the next.
        const TEdge* Neighbour = (this == &mrParent->StartPair()) ? Edge->PrevEdge() : Edge->NextEdge();
        return Neighbour != nullptr && Neighbour->IsFrontMitred();
    }
    return Edge->IsFrontMitred();
}

// The result refers to the pair's own point, so writing to it changes the edge.
TVMVector& TVMEdgeVectorPair::inner() {
    const TEdge* Edge = mrParent->edge();
    if (Edge->IsMitred() && !IsVerticalEdgeType(Edge->EdgeType())) {
        RaiseDeveloperError("TVMEdgeVectorPair.mrGetInnerPoint");
    }
    return InnerIsFront() ? front() : back();
}

// This is the opposite point to inner(), since both follow InnerIsFront, and it has the same limit
// on mitred edges.
TVMVector& TVMEdgeVectorPair::outer() {
    const TEdge* Edge = mrParent->edge();
    if (Edge->IsMitred() && !IsVerticalEdgeType(Edge->EdgeType())) {
        RaiseDeveloperError("TVMEdgeVectorPair.mrGetOuterPoint");
    }
    return InnerIsFront() ? back() : front();
}

// --- TVMEdgeVectorPairList ------------------------------------------------------------------

TVMEdgeVectorPairList::TVMEdgeVectorPairList(bool AOwnsObjects)
    : FOwnsObjects(AOwnsObjects) {}

TVMEdgeVectorPairList::~TVMEdgeVectorPairList() {
    Clear();
}

std::size_t TVMEdgeVectorPairList::add(TVMEdgeVectorPair* APair) {
    if (APair == nullptr) {
        RaiseDeveloperError("TVMEdgeVectorPairList: nil pair");
    }
    // The three lists grow together, so one index means the same pair in each.
    FItems.push_back(APair);
    moFrontPairs.Add(&APair->front());
    moBackPairs.Add(&APair->back());
    return FItems.size() - 1;
}

TVMEdgeVectorPair* TVMEdgeVectorPairList::mrGetItem(std::size_t AIndex) const {
    if (AIndex >= FItems.size()) {
        RaiseDeveloperError("TVMEdgeVectorPairList: index out of range");
    }
    return FItems[AIndex];
}

void TVMEdgeVectorPairList::Clear() {
    // The front and back lists were given addresses of points inside the pairs, so they are
    // emptied before any pair is deleted.
    moFrontPairs.Clear();
    moBackPairs.Clear();
    std::vector<TVMEdgeVectorPair*> Items;
    // After the swap the list is already empty while the pairs are being deleted, and a second
    // Clear finds nothing to free.
    Items.swap(FItems);
    if (FOwnsObjects) {
        for (TVMEdgeVectorPair* Item : Items) {
            delete Item;
        }
    }
}

// --- TVMEdge --------------------------------------------------------------------------------

TVMEdge::TVMEdge(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
                 const TVMVectorFrontBack& AEndPair)
    : mrParent(AParent)
    , mrEdge(AEdge)
    , moStartPair(std::make_unique<TVMEdgeVectorPair>(this, AStartPair))
    , moMidPair(std::make_unique<TVMEdgeVectorPair>(this))
    , moEndPair(std::make_unique<TVMEdgeVectorPair>(this, AEndPair))
    , moVMCutouts(std::make_unique<TVMCutoutList>(true)) {
    // The base constructor runs first, so the derived constructors can use mrEdge without testing
    // it again.
    if (mrEdge == nullptr) {
        RaiseDeveloperError("TVMEdge: nil edge");
    }
}

TVMEdge::~TVMEdge() = default;

// On a radius edge this raises, because getAngleAt does.
double TVMEdge::angle() {
    return getAngleAt(moStartPair->front());
}

// The caller owns the returned copy. outer() raises for a mitred edge that is not vertical, and so
// does this.
std::unique_ptr<TVMVector> TVMEdge::GetDXFStartPoint() {
    return std::make_unique<TVMVector>(moStartPair->outer());
}

std::unique_ptr<TVMVector> TVMEdge::GetDXFEndPoint() {
    return std::make_unique<TVMVector>(moEndPair->outer());
}

// The angle is 0 towards growing Y and 90 towards growing X, in the range from 0 to 360. In model
// coordinates a left edge walked downwards gives 0, the bottom 90, a right edge walked upwards 180
// and the top 270. Two equal points give 90.
double TVMEdge::SegmentAngle(const TVMVector& A, const TVMVector& B) {
    const double Dx = B.X() - A.X();
    const double Dy = B.Y() - A.Y();
    double Result = 90.0 - std::atan2(Dy, Dx) * 180.0 / std::numbers::pi;
    if (Result < 0) {
        Result += 360.0;
    } else if (Result >= 360.0) {
        Result -= 360.0;
    }
    return Result;
}

// --- TVMEdgeStraight ------------------------------------------------------------------------

TVMEdgeStraight::TVMEdgeStraight(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
                                 const TVMVectorFrontBack& AEndPair)
    : TVMEdge(AParent, AEdge, AStartPair, AEndPair) {
    // Front and back midpoints are worked out separately, as the two faces may end at different
    // points; each takes its Z from the start pair.
    const TVMVector& SF = moStartPair->front();
    const TVMVector& EF = moEndPair->front();
    const TVMVector& SB = moStartPair->back();
    const TVMVector& EB = moEndPair->back();
    moMidPair->front().Assign((SF.X() + EF.X()) / 2, (SF.Y() + EF.Y()) / 2, SF.Z());
    moMidPair->back().Assign((SB.X() + EB.X()) / 2, (SB.Y() + EB.Y()) / 2, SB.Z());
}

void TVMEdgeStraight::processCutouts() {
    PlaceCutouts(*this, nullptr);
}

double TVMEdgeStraight::getAngleAt(const TVMVector& /*APoint*/) {
    return SegmentAngle(moStartPair->front(), moEndPair->front());
}

// --- TVMEdgeElbow ---------------------------------------------------------------------------

TVMEdgeElbow::TVMEdgeElbow(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
                           const TVMVectorFrontBack& AEndPair)
    : TVMEdge(AParent, AEdge, AStartPair, AEndPair)
    , moElbowPair(std::make_unique<TVMEdgeVectorPair>(this)) {
    const TOutage& Outage = mrEdge->Outage();
    const TOutageType Kind = Outage.OutageType();
    const TEdgeType Type = mrEdge->EdgeType();
    if (Outage.IsElbow()) {
        // The elbow is measured from the lower end of the edge, which is the start of a right edge
        // and the end of a left one. From a lower end at (0, 2000), a low outage of 20 and a
        // height of 500 put it at Y 1500, with X -20 for the two left kinds and 20 otherwise.
        moElbowPair->Assign((Type == TEdgeType::etRight || Type == TEdgeType::etNotchRightVert) ? *moStartPair
                                                                                                : *moEndPair);
        const double Side = Outage.Elbow().LowOutage().GetValue();
        const double Dx =
            (Kind == TOutageType::otElbowLeftLeft || Kind == TOutageType::otElbowLeftRight) ? -Side : Side;
        const double Dy = -Outage.Elbow().Height().GetValue();
        moElbowPair->front().Translate(Dx, Dy, 0);
        moElbowPair->back().Translate(Dx, Dy, 0);
    }
    // The elbow lies at the lower end of the edge: the mid point is on the lower leg (elbow to
    // the lower end point) when it lies below the elbow, else on the upper leg. A left edge ends
    // at its lower end, a right edge starts there.
    const bool StartsLow = Type == TEdgeType::etRight || Type == TEdgeType::etNotchRightVert;
    // For a left edge from (0, 0) to (0, 2000) with its elbow at (20, 1500), the middle Y of 1000
    // is above the elbow, so the upper leg gives X = 13.33.
    const auto MidOf = [StartsLow](TVMVector& AMid, const TVMVector& AStart, const TVMVector& AEnd,
                                   const TVMVector& AElbow) {
        const double MidY = (AStart.Y() + AEnd.Y()) / 2;
        const TVMVector& Lower = StartsLow ? AStart : AEnd;
        const TVMVector& Upper = StartsLow ? AEnd : AStart;
        const double MidX = MidY >= AElbow.Y() ? CrossingX(MidY, AElbow, Lower) : CrossingX(MidY, AElbow, Upper);
        AMid.Assign(MidX, MidY, AStart.Z());
    };
    MidOf(moMidPair->front(), moStartPair->front(), moEndPair->front(), moElbowPair->front());
    MidOf(moMidPair->back(), moStartPair->back(), moEndPair->back(), moElbowPair->back());
}

void TVMEdgeElbow::processCutouts() {
    PlaceCutouts(*this, &moElbowPair->front());
}

// Only the point's Y is used. A point level with the elbow belongs to the second leg, from the
// elbow to the end.
double TVMEdgeElbow::getAngleAt(const TVMVector& APoint) {
    const TEdgeType Type = mrEdge->EdgeType();
    const double ElbowY = moElbowPair->front().Y();
    if ((Type == TEdgeType::etLeft && APoint.Y() < ElbowY) ||
        (Type == TEdgeType::etRight && APoint.Y() > ElbowY)) {
        return SegmentAngle(moStartPair->front(), moElbowPair->front());
    }
    return SegmentAngle(moElbowPair->front(), moEndPair->front());
}

// --- TVMEdgeRadius --------------------------------------------------------------------------

TVMEdgeRadius::TVMEdgeRadius(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
                             const TVMVectorFrontBack& AEndPair)
    : TVMEdge(AParent, AEdge, AStartPair, AEndPair)
    , moEllipseCentre(std::make_unique<TVMVector>(moStartPair->front()))
    , moRadiusPairs(std::make_unique<TVMEdgeVectorPairList>(true)) {
    const TEdgeType Type = mrEdge->EdgeType();
    TGlassPanel* Panel = mrEdge->Parent();
    // The centre begins as the start point. A left radius starts at its top, so the centre lies
    // one corner height below; a right radius starts at its side, so the centre lies one corner
    // width to the left. Without a panel or corner it stays at the start point.
    if (Type == TEdgeType::etRadiusLeft && Panel != nullptr && Panel->TopLeftCorner() != nullptr) {
        moEllipseCentre->SetY(moEllipseCentre->Y() + Panel->TopLeftCorner()->Height().GetValue());
    } else if (Type == TEdgeType::etRadiusRight && Panel != nullptr && Panel->TopRightCorner() != nullptr) {
        moEllipseCentre->SetX(moEllipseCentre->X() - Panel->TopRightCorner()->Width().GetValue());
    }
    const TVMVector& SF = moStartPair->front();
    const TVMVector& EF = moEndPair->front();
    const double Dx = EF.X() - SF.X();
    const double Dy = EF.Y() - SF.Y();
    const double CX = moEllipseCentre->X();
    const double CY = moEllipseCentre->Y();
    // The quarter is cut into 15 steps of 6 degrees, and these are the 14 points between the ends,
    // counted down so that they run from start to end. For a left radius from (300, 0) to (0, 200)
    // with its centre at (300, 200), I = 14 means 84 degrees and gives about (268.6, 1.1).
    for (int I = 14; I >= 1; --I) {
        const double T = I * std::numbers::pi / 30;
        TVMVector Front;
        if (Type == TEdgeType::etRadiusLeft) {
            Front.Assign(CX + Dx * std::cos(T), CY - Dy * std::sin(T), SF.Z());
        } else {
            // Turning the angle back by 90 degrees makes I = 14 the point nearest the start here
            // too: U runs from -6 to -84 degrees.
            const double U = T - std::numbers::pi / 2;
            Front.Assign(CX - Dx * std::cos(U), CY - Dy * std::sin(U), SF.Z());
        }
        const TVMVector Back(Front.X(), Front.Y(), moStartPair->back().Z());
        // The list was created as owning, so it frees these pairs.
        moRadiusPairs->add(new TVMEdgeVectorPair(this, Front, Back));
    }
}

void TVMEdgeRadius::processCutouts() {
    moVMCutouts->Clear();
    const TCutoutList Cutouts = mrEdge->GetCutouts(TElbowLocation::elNone);
    // The design allows cutouts on a radius edge, but a quarter ellipse has no straight line to
    // place them on: the model leaves them out, as the 2D views do.
    for (const TCutout* Cutout : Cutouts) {
        Log().Warning("Vector model: cutout " + std::to_string(Cutout->Index()) + " (" + Cutout->Description() +
                      ") lies on a radius edge and is left out");
    }
}

// A curve has no single direction, so code that handles mixed edges must not ask a radius edge for
// its angle.
double TVMEdgeRadius::getAngleAt(const TVMVector& /*APoint*/) {
    RaiseDeveloperError("TVMEdgeRadius.getAngleAt");
}

// --- TVMEdgeList ----------------------------------------------------------------------------

TVMEdge* TVMEdgeList::itemBy(const TEdge* AEdge) const {
    // Edges are matched by address, so an equal copy is not found. A null AEdge matches nothing,
    // because the TVMEdge constructor refuses one.
    return FindFirst([AEdge](const TVMEdge& AItem) { return AItem.edge() == AEdge; });
}

} // namespace vardell
