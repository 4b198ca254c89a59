#pragma once
// The hardware of a panel in the vector model: a start point that places a part on its panel
// and, for the kinds drawn from plain geometry (channels, hinge, pivot and clamp bodies, handle
// blocks, water bars), vectors and faces in a local frame. Local X points across the edge into
// the glass, local Y runs along the edge in its walking direction and local Z is the model's Z
// (front face 0, back face minus the glass thickness).

#include "geometry/OwnedList.h"
#include "geometry/unitVMVector.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {

class TEdge;
class TGlassPanel;
class TPart;
class TPPHeadChannel;
class TVMCutout;
class TVMEdge;
class TVMGlassPanel;
class TVMShower;

// A transom panel stands for the left door of its transom (when it has one); any other panel
// for itself.
TGlassPanel* TransomDoorOrSelf(TGlassPanel* APanel);

// The panels joined to APanel's left in a straight line (left junctions of exactly 180 degrees),
// nearest first. The walk is bounded by the design's panel count, so a damaged chain of
// junctions cannot hold it.
std::vector<TGlassPanel*> StraightRunToTheLeft(TGlassPanel* APanel);

class TVMPart {
public:
    // A part placed along an edge (profiles, water bars, door guides without a cutout).
    TVMPart(TVMShower* AParent, TPart* arPart, TVMEdge* arVMEdge);
    // A part placed by one of its cutouts: the cutout's edge, the cutout's parent part.
    TVMPart(TVMShower* AParent, TVMCutout* arVMCutout);
    TVMPart(const TVMPart&) = delete;
    TVMPart& operator=(const TVMPart&) = delete;
    ~TVMPart();

    TVMShower* parent() const { return FParent; }
    TVMEdge* VMEdge() const { return mrVMEdge; }
    // Nil for a part placed along an edge.
    TVMCutout* VMCutout() const { return mrVMCutout; }
    TEdge* Edge() const { return mrEdge; }
    TPart* Part() const { return mrPart; }

    // Where the part sits on its panel, recomputed into the part's own vector on every read.
    TVMVector& StartPoint();
    TVMFaceList& VMFaces() { return *moVMFaces; }
    // The vectors the faces refer to, relative to the start point.
    TVMVectorList& VMVectors() { return *moVMVectors; }

private:
    // The start point of a part placed by a cutout, by the type of its design edge.
    void PlaceAtCutout();
    // The glass thickness of the part's panel (of its edge's panel when the part has none).
    double GlassThickness() const;
    TVMVector* AddVector(double AX, double AY, double AZ);
    // A face over the vectors at AFirst + each corner.
    void AddFace(std::size_t AFirst, std::initializer_list<std::size_t> ACorners);
    // Eight vectors and six faces: AWidth along X, ADepth along Z above AZ0, from the corner
    // (AX0, AY0) to the corner (AX1, AY1).
    void AddBox(double AWidth, double ADepth, double AX0, double AY0, double AZ0, double AX1, double AY1);
    // A box on the front face; a width or height of 0 takes the handle size.
    void AddHandleBlock(double AWidth, double AHeight, double AX0, double AY0);
    // Sixteen vectors and ten faces wrapping the glass edge: legs ALegLength long, walls AWall
    // thick, from (AX0, AY0) to (AX1, AY1), between the inner faces AFrontZ and ABackZ.
    void AddChannel(double ALegLength, double AWall, double AX0, double AY0, double AFrontZ, double AX1,
                    double AY1, double ABackZ);
    // A hinge, pivot or clamp body centred on the start point along the edge.
    void BuildBody(double AGlassGap, double ADepth, double AWall, double AHeight);
    void BuildChannelProfile();
    void BuildWaterBar();
    void BuildHandle();
    // Where a head channel on a top edge ends: at the top of the first panel of its run of
    // straight junctions, allowing for the door clearance.
    double HeadChannelEndY(const TPPHeadChannel& AHeadChannel) const;
    // The vector-model panel of APanel: the own edge's panel, else the shower's; nullptr when
    // the model does not hold it.
    TVMGlassPanel* VMPanelOf(const TGlassPanel* APanel) const;
    // The vector-model edge of AEdge, looked up as VMPanelOf its panel; nullptr when none.
    TVMEdge* VMEdgeOf(const TEdge* AEdge) const;

    TVMShower* FParent;
    TVMEdge* mrVMEdge;
    TVMCutout* mrVMCutout = nullptr;
    TEdge* mrEdge;
    TPart* mrPart;
    std::unique_ptr<TVMVector> moStartPoint;
    std::unique_ptr<TVMFaceList> moVMFaces;
    std::unique_ptr<TVMVectorList> moVMVectors;
};

// Parts, owned.
class TVMPartList : public TOwnedList<TVMPart> {
public:
    TVMPartList()
        : TOwnedList("TVMPartList") {}

    TVMPart* mGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TVMPart> AItem) { SetItem(AIndex, std::move(AItem)); }
};

} // namespace vardell
