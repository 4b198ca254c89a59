#pragma once
// A design in the vector model: each glass panel's outline as front and back point pairs in
// walking order, with its edges, cutouts and hardware, and the whole shower's panels from left
// to right with their frames chained so that the tops of neighbours line up. Nothing is
// converted: lengths are the design's in the current measuring system, Y points down and the
// front face lies at Z = 0.

#include "geometry/OwnedList.h"
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"
#include "geometry/unitVMVector.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {

class TCutout;
class TEdge;
class TGlassPanel;
class TShower;
class TVMShower;

class TVMGlassPanel {
public:
    // Builds the outline of arGlassPanel with its frame at arStartingVector (the origin when
    // nil), then its cutouts and its hardware when asked.
    TVMGlassPanel(TGlassPanel* arGlassPanel, TVMShower* arParent, const TVMVector* arStartingVector,
                  bool abUpdateCutouts, bool abUpdateHardware);
    TVMGlassPanel(const TVMGlassPanel&) = delete;
    TVMGlassPanel& operator=(const TVMGlassPanel&) = delete;
    ~TVMGlassPanel();

    TVMShower* parent() const { return mrParent; }
    TGlassPanel* glassPanel() const { return mrGlassPanel; }
    // The left edge's start front point and the right edge's end front point.
    TVMVector& TopLeft() { return *mrTopLeft; }
    TVMVector& TopRight() { return *mrTopRight; }

    TVMCutoutList& distinctVMCutouts() { return *moDistinctVMCutouts; }
    TVMPartList& VMParts() { return *moVMParts; }
    // Every point pair of the outline in walking order, ending with the first pair again.
    TVMEdgeVectorPairList& pairs() { return *moPairs; }
    TVMEdgeList& VMEdges() { return *moVMXEdges; }

    double ExtremeLeft() const { return mfExtremeLeft; }
    double ExtremeRight() const { return mfExtremeRight; }
    double ExtremeTop() const { return mfExtremeTop; }
    double ExtremeBottom() const { return mfExtremeBottom; }
    double FrontFaceZ() const { return mfFrontFaceZ; }
    double BackFaceZ() const { return mfBackFaceZ; }
    double exteriorWidth() const { return mfExtremeExteriorRight - mfExtremeExteriorLeft; }
    double OverallWidth() const { return mfExtremeRight - mfExtremeLeft; }
    double OverallHeight() const { return mfExtremeBottom - mfExtremeTop; }

    // Empties distinctVMCutouts and places the cutouts of every edge again. The edges free the
    // cutouts they held, and the parts placed by cutouts (VMParts) refer to those: rebuild or
    // clear the hardware straight after (TVMShower::update does).
    void updateCutouts();
    // Empties distinctVMCutouts only; the edges keep their cutouts.
    void clearCutouts();
    void updateHardware();
    void clearHardware();

    // The first cutout, over the edges and their cutouts in order, placed for the design cutout
    // with that index; nullptr when none.
    TVMCutout* GetCutout(int aiCutoutIndex) const;
    TVMCutout* GetCutout(const TCutout* arCutout) const;
    // A new list, not owning, of every cutout of every edge in order.
    std::unique_ptr<TVMCutoutList> GetCutouts() const;

private:
    // Walks the panel's edges and builds the outline, the mitred corners and the bounds.
    void BuildOutline();
    // Adds AEdge from ACurrent to ANext, then moves ACurrent to ANext and AEdge to its next edge.
    void AddEdge(TEdge*& AEdge, TVMVector& ACurrent, const TVMVector& ANext);
    // Moves the mitred face's points of a vertical edge inwards along its neighbours.
    void MitreOffset(TEdge& AEdge, TVMVectorFrontBack& AStart, TVMVectorFrontBack& AEnd) const;

    TVMShower* mrParent;
    TGlassPanel* mrGlassPanel;
    TVMVector* mrTopLeft = nullptr;
    TVMVector* mrTopRight = nullptr;
    std::unique_ptr<TVMCutoutList> moDistinctVMCutouts;
    std::unique_ptr<TVMPartList> moVMParts;
    std::unique_ptr<TVMEdgeVectorPairList> moPairs;
    std::unique_ptr<TVMEdgeList> moVMXEdges;
    double mfExtremeLeft = 0;
    double mfExtremeRight = 0;
    double mfExtremeTop = 0;
    double mfExtremeBottom = 0;
    double mfFrontFaceZ = 0;
    double mfBackFaceZ = 0;
    double mfExtremeExteriorLeft = 0;
    double mfExtremeExteriorRight = 0;
};

// Panels, owned.
class TVMGlassPanelList : public TOwnedList<TVMGlassPanel> {
public:
    TVMGlassPanelList()
        : TOwnedList("TVMGlassPanelList") {}

    TVMGlassPanel* mGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TVMGlassPanel> AItem) {
        SetItem(AIndex, std::move(AItem));
    }
    // The first item made for arPanel; nullptr when none.
    TVMGlassPanel* itemBy(const TGlassPanel* arPanel) const;
};

class TVMShower {
public:
    // Models arParent (not owned; it must outlive the model). Empty until update.
    explicit TVMShower(TShower* arParent);
    TVMShower(const TVMShower&) = delete;
    TVMShower& operator=(const TVMShower&) = delete;
    ~TVMShower();

    TShower* ShowerParent() const { return FShowerParent; }
    TVMGlassPanelList& VMPanels() { return *moVMPanels; }
    TVMPartList& VMParts() { return *moVMParts; }

    void Clear();
    // With abUpdateGlass the panels are built again from left to right; without it every panel
    // updates or clears its cutouts and its hardware by the other two flags.
    void update(bool abUpdateGlass, bool abUpdateCutouts, bool abUpdateHardware);

private:
    TShower* FShowerParent;
    std::unique_ptr<TVMGlassPanelList> moVMPanels;
    std::unique_ptr<TVMPartList> moVMParts;
};

} // namespace vardell
