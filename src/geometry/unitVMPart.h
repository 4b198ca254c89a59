#pragma once
// The hardware of a panel in the vector model: a start point that places a part on its panel
// and, for the kinds drawn from plain geometry (channels, hinge, pivot and clamp bodies, handle
// blocks, water bars), vectors and faces in a local frame. Local X points across the edge into
// the glass, local Y runs along the edge in its walking direction and local Z is the model's Z
// (front face 0, back face minus the glass thickness).

#include "geometry/unitVMVector.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vardell {

class TEdge;
class TPart;
class TVMCutout;
class TVMEdge;
class TVMShower;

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
class TVMPartList {
public:
    TVMPartList() = default;
    TVMPartList(const TVMPartList&) = delete;
    TVMPartList& operator=(const TVMPartList&) = delete;

    std::size_t Count() const { return FItems.size(); }
    std::size_t Add(std::unique_ptr<TVMPart> APart);
    TVMPart* mGetItem(std::size_t AIndex) const;
    void mSetItem(std::size_t AIndex, std::unique_ptr<TVMPart> APart);
    void Clear();

private:
    std::vector<std::unique_ptr<TVMPart>> FItems;
};

} // namespace vardell
