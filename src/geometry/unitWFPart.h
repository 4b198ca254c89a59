#pragma once
// A hardware part in the wire frame: a simple outline (a box for hinges, pivots, clamps and
// handles, a strip for channels and slider tracks) turned to the edge the part sits on and moved
// to its start point. Y is the vector model's Y negated.

#include "geometry/OwnedList.h"
#include "geometry/unitVMConst.h"
#include "geometry/unitVMVector.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {

class TPart;
class TVMPart;

// The width of handle, channel and track outlines.
inline constexpr TDualConst WFOutlineWidth = DualConst(1, 25);

class TWFPart {
public:
    explicit TWFPart(TVMPart* arVMPart);
    TWFPart(const TWFPart&) = delete;
    TWFPart& operator=(const TWFPart&) = delete;

    // The outline's points in drawing order: the first is moved to, each further one lined to.
    TVMVectorList& Vectors() { return *moVectors; }
    const TVMVectorList& Vectors() const { return *moVectors; }
    TVMPart* VMPart() const { return mrVMPart; }
    TPart* Part() const;

    void RotateXY(double afAngle);
    void RotateXZ(double afAngle);
    void Translate(double afDX, double afDY, double afDZ);
    // Negate X, or Y, of every point.
    void FlipHorizontal();
    void FlipVertical();

private:
    void BuildHandleOutline();
    void BuildChannelOutline();
    void BuildSliderTrackOutline();

    std::unique_ptr<TVMVectorList> moVectors;
    TVMPart* mrVMPart;
};

// Parts, owned.
class TWFPartList : public TOwnedList<TWFPart> {
public:
    TWFPartList()
        : TOwnedList("TWFPartList") {}

    TWFPart* mrGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TWFPart> AItem) { SetItem(AIndex, std::move(AItem)); }
};

} // namespace vardell
