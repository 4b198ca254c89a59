#pragma once
// The edges of a panel outline in the vector model: each holds a start, a mid and an end pair of
// front/back points, in the walking order of the outline. Straight edges, edges with an elbow and
// the quarter-ellipse radius edges of the top corners.

#include "geometry/OwnedList.h"
#include "geometry/unitVMVector.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {

class TEdge;
class TVMCutoutList;
class TVMEdge;
class TVMGlassPanel;

// A front/back pair that belongs to an edge.
class TVMEdgeVectorPair : public TVMVectorFrontBack {
public:
    // Zero points.
    explicit TVMEdgeVectorPair(TVMEdge* AParent);
    // Copies of the given points.
    TVMEdgeVectorPair(TVMEdge* AParent, const TVMVectorFrontBack& AFrontBack);
    TVMEdgeVectorPair(TVMEdge* AParent, const TVMVector& AFront, const TVMVector& ABack);

    TVMEdge* parent() const { return mrParent; }
    // The face point a mitre moves inwards, and the other one. A mitred edge that is not one of
    // the four vertical kinds has neither: EkwDeveloperException.
    TVMVector& inner();
    TVMVector& outer();

private:
    bool InnerIsFront() const;

    TVMEdge* mrParent;
};

// An ordered list of edge pairs with the lists of their front and of their back points.
class TVMEdgeVectorPairList {
public:
    explicit TVMEdgeVectorPairList(bool AOwnsObjects = true);
    TVMEdgeVectorPairList(const TVMEdgeVectorPairList&) = delete;
    TVMEdgeVectorPairList& operator=(const TVMEdgeVectorPairList&) = delete;
    ~TVMEdgeVectorPairList();

    std::size_t Count() const { return FItems.size(); }
    // Appends APair (an owning list takes it over), its front point to front() and its back point
    // to back(); returns its index.
    std::size_t add(TVMEdgeVectorPair* APair);
    TVMEdgeVectorPair* mrGetItem(std::size_t AIndex) const;
    void Clear();

    TVMVectorList& front() { return moFrontPairs; }
    TVMVectorList& back() { return moBackPairs; }

private:
    bool FOwnsObjects;
    std::vector<TVMEdgeVectorPair*> FItems;
    TVMVectorList moFrontPairs{false};
    TVMVectorList moBackPairs{false};
};

// One edge of a panel outline.
class TVMEdge {
public:
    TVMEdge(const TVMEdge&) = delete;
    TVMEdge& operator=(const TVMEdge&) = delete;
    virtual ~TVMEdge();

    TVMGlassPanel* parent() const { return mrParent; }
    TEdge* edge() const { return mrEdge; }
    TVMEdgeVectorPair& StartPair() { return *moStartPair; }
    TVMEdgeVectorPair& midPair() { return *moMidPair; }
    TVMEdgeVectorPair& EndPair() { return *moEndPair; }
    // The cutouts of this edge in placing order, owned.
    TVMCutoutList& VMCutouts() { return *moVMCutouts; }

    // Rebuilds VMCutouts from the design edge's cutouts, sorted along the walking direction.
    virtual void processCutouts() = 0;
    // The direction at the start point: getAngleAt(StartPair().front()).
    double angle();
    // The direction of the edge at APoint in degrees, [0, 360): 0 walking down, 90 walking right,
    // 180 walking up, 270 walking left.
    virtual double getAngleAt(const TVMVector& APoint) = 0;

    // New copies of the outer point of the start and of the end pair.
    std::unique_ptr<TVMVector> GetDXFStartPoint();
    std::unique_ptr<TVMVector> GetDXFEndPoint();

protected:
    TVMEdge(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
            const TVMVectorFrontBack& AEndPair);

    // The direction of the segment from A to B.
    static double SegmentAngle(const TVMVector& A, const TVMVector& B);

    TVMGlassPanel* mrParent;
    TEdge* mrEdge;
    std::unique_ptr<TVMEdgeVectorPair> moStartPair;
    std::unique_ptr<TVMEdgeVectorPair> moMidPair;
    std::unique_ptr<TVMEdgeVectorPair> moEndPair;
    std::unique_ptr<TVMCutoutList> moVMCutouts;
};

class TVMEdgeStraight : public TVMEdge {
public:
    TVMEdgeStraight(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
                    const TVMVectorFrontBack& AEndPair);
    void processCutouts() override;
    double getAngleAt(const TVMVector& APoint) override;
};

class TVMEdgeElbow : public TVMEdge {
public:
    TVMEdgeElbow(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
                 const TVMVectorFrontBack& AEndPair);
    void processCutouts() override;
    double getAngleAt(const TVMVector& APoint) override;

    // Where the stepped or sloping lower part of the edge meets its vertical part.
    TVMEdgeVectorPair& elbowPair() { return *moElbowPair; }

private:
    std::unique_ptr<TVMEdgeVectorPair> moElbowPair;
};

class TVMEdgeRadius : public TVMEdge {
public:
    TVMEdgeRadius(TVMGlassPanel* AParent, TEdge* AEdge, const TVMVectorFrontBack& AStartPair,
                  const TVMVectorFrontBack& AEndPair);
    // A radius edge takes no cutouts: any design cutout on it is left out of the model and logged.
    void processCutouts() override;
    // A radius edge has no single direction: EkwDeveloperException.
    double getAngleAt(const TVMVector& APoint) override;

    TVMVector& ellipseCentre() { return *moEllipseCentre; }
    // The intermediate points of the arc, from the start towards the end.
    TVMEdgeVectorPairList& radiusPairs() { return *moRadiusPairs; }

private:
    std::unique_ptr<TVMVector> moEllipseCentre;
    std::unique_ptr<TVMEdgeVectorPairList> moRadiusPairs;
};

// The edges of one panel in walking order, owned.
class TVMEdgeList : public TOwnedList<TVMEdge> {
public:
    TVMEdgeList()
        : TOwnedList("TVMEdgeList") {}

    TVMEdge* mrGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TVMEdge> AItem) { SetItem(AIndex, std::move(AItem)); }
    // The first edge made from AEdge; nullptr when none.
    TVMEdge* itemBy(const TEdge* AEdge) const;
};

} // namespace vardell
