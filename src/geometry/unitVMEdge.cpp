#include "geometry/unitVMEdge.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "core/Draw.h"
#include "geometry/unitVMCutout.h"
#include "core/Raise.h"
#include "core/Types.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace vardell {

namespace {

bool IsVerticalEdgeType(TEdgeType AType) {
    return AType == TEdgeType::etLeft || AType == TEdgeType::etRight || AType == TEdgeType::etNotchLeftVert ||
           AType == TEdgeType::etNotchRightVert;
}

bool IsElbowOutage(TOutageType AType) {
    return AType == TOutageType::otElbowLeftLeft || AType == TOutageType::otElbowLeftRight ||
           AType == TOutageType::otElbowRightLeft || AType == TOutageType::otElbowRightRight;
}

// The X where the horizontal line at AY crosses the line through A and B.
double CrossingX(double AY, const TVMVector& A, const TVMVector& B) {
    const TLineDouble Horizontal = LineFromCoords(-10000, AY, 10000, AY);
    const TLineDouble Through = LineFromCoords(A.X(), A.Y(), B.X(), B.Y());
    return LineIntersection(Horizontal, Through).X;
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

bool TVMEdgeVectorPair::InnerIsFront() const {
    const TEdge* Edge = mrParent->edge();
    if (!Edge->IsMitred()) {
        const TEdge* Neighbour = (this == &mrParent->StartPair()) ? Edge->PrevEdge() : Edge->NextEdge();
        return Neighbour != nullptr && Neighbour->IsFrontMitred();
    }
    return Edge->IsFrontMitred();
}

TVMVector& TVMEdgeVectorPair::inner() {
    const TEdge* Edge = mrParent->edge();
    if (Edge->IsMitred() && !IsVerticalEdgeType(Edge->EdgeType())) {
        RaiseDeveloperError("TVMEdgeVectorPair.mrGetInnerPoint");
    }
    return InnerIsFront() ? front() : back();
}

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
    moFrontPairs.Clear();
    moBackPairs.Clear();
    std::vector<TVMEdgeVectorPair*> Items;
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
    if (mrEdge == nullptr) {
        RaiseDeveloperError("TVMEdge: nil edge");
    }
}

TVMEdge::~TVMEdge() = default;

double TVMEdge::angle() {
    return getAngleAt(moStartPair->front());
}

std::unique_ptr<TVMVector> TVMEdge::GetDXFStartPoint() {
    return std::make_unique<TVMVector>(moStartPair->outer());
}

std::unique_ptr<TVMVector> TVMEdge::GetDXFEndPoint() {
    return std::make_unique<TVMVector>(moEndPair->outer());
}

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
    const TVMVector& SF = moStartPair->front();
    const TVMVector& EF = moEndPair->front();
    const TVMVector& SB = moStartPair->back();
    const TVMVector& EB = moEndPair->back();
    moMidPair->front().Assign((SF.X() + EF.X()) / 2, (SF.Y() + EF.Y()) / 2, SF.Z());
    moMidPair->back().Assign((SB.X() + EB.X()) / 2, (SB.Y() + EB.Y()) / 2, SB.Z());
}

void TVMEdgeStraight::processCutouts() {
    RaiseDeveloperError("TVMEdgeStraight::processCutouts is not built yet");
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
    if (IsElbowOutage(Kind)) {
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
    RaiseDeveloperError("TVMEdgeElbow::processCutouts is not built yet");
}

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
    for (int I = 14; I >= 1; --I) {
        const double T = I * std::numbers::pi / 30;
        TVMVector Front;
        if (Type == TEdgeType::etRadiusLeft) {
            Front.Assign(CX + Dx * std::cos(T), CY - Dy * std::sin(T), SF.Z());
        } else {
            const double U = T - std::numbers::pi / 2;
            Front.Assign(CX - Dx * std::cos(U), CY - Dy * std::sin(U), SF.Z());
        }
        const TVMVector Back(Front.X(), Front.Y(), moStartPair->back().Z());
        moRadiusPairs->add(new TVMEdgeVectorPair(this, Front, Back));
    }
}

void TVMEdgeRadius::processCutouts() {
    RaiseDeveloperError("TVMEdgeRadius::processCutouts is not built yet");
}

double TVMEdgeRadius::getAngleAt(const TVMVector& /*APoint*/) {
    RaiseDeveloperError("TVMEdgeRadius.getAngleAt");
}

// --- TVMEdgeList ----------------------------------------------------------------------------

std::size_t TVMEdgeList::Add(std::unique_ptr<TVMEdge> AEdge) {
    if (!AEdge) {
        RaiseDeveloperError("TVMEdgeList: nil edge");
    }
    FItems.push_back(std::move(AEdge));
    return FItems.size() - 1;
}

TVMEdge* TVMEdgeList::mrGetItem(std::size_t AIndex) const {
    if (AIndex >= FItems.size()) {
        RaiseDeveloperError("TVMEdgeList: index out of range");
    }
    return FItems[AIndex].get();
}

void TVMEdgeList::mSetItem(std::size_t AIndex, std::unique_ptr<TVMEdge> AEdge) {
    if (AIndex >= FItems.size() || !AEdge) {
        RaiseDeveloperError("TVMEdgeList: bad index or nil edge");
    }
    FItems[AIndex] = std::move(AEdge);
}

TVMEdge* TVMEdgeList::itemBy(const TEdge* AEdge) const {
    for (const auto& Item : FItems) {
        if (Item->edge() == AEdge) {
            return Item.get();
        }
    }
    return nullptr;
}

} // namespace vardell
