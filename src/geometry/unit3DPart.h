#pragma once
// The 3D scene objects of the hardware: one T3DPart for each vector-model part. Hinges, pivots,
// clamps, channels and water bars are drawn from the vector-model faces as polygons; handles,
// door rollers, door guides, slider tracks, slider glass brackets and standoff fittings are built
// as solids from their part properties. Every object of a part draws in one material of the 3D
// shower's library, fixed when the part is built.
//
// A part's frame: it sits at (start X, -start Y, 0) of the vector-model part's start point; a
// solid's own X runs across the edge into the glass, Y up in the scene and Z out of the front
// face (front face Z = 0, back face Z = -t, t the glass thickness of the part's panel).

#include "geometry/OwnedList.h"
#include "geometry/unit3DConst.h"
#include "geometry/unit3DObjects.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vardell {

class TEdge;
class TPart;
class TVMPart;

// "matHardwareFaceHighlight" while APart is the design's selected part, otherwise
// "matWaterBar" for a water bar, otherwise "matHardwareFace".
std::string PartMaterialName(const TPart& APart);

class T3DPart : public T3DDummyCube {
public:
    // Builds the part at once: for handles, door rollers, door guides, slider tracks, slider glass
    // brackets and standoff fittings the family member of geometry/unit3DPartFamily.h as its one
    // child; for every other type one polygon per vector-model face. Then applies the view state.
    T3DPart(T3DViewState aeViewState, const T3DMaterialLibrary& arMatLib, TVMPart& arVMPart);

    TVMPart& VMPart() const { return mrVMPart; }
    TPart* part() const { return mrPart; }
    TEdge* edge() const { return mrEdge; }
    T3DViewState ViewState() const { return meViewState; }
    // The first child; nullptr when the part has none.
    T3DSceneObject* flatFrame() const;

    // In the solid state every child shows; in the wire-frame state only the first child.
    void SetViewState(T3DViewState AValue);

private:
    // The handle class of the handle's type; nothing for an undefined type.
    void BuildHandle(const std::string& AMatName);
    // One polygon per vector-model face, then the moves and the roll onto the edge.
    void BuildFaces(const std::string& AMatName);

    TVMPart& mrVMPart;
    TPart* mrPart;
    TEdge* mrEdge;
    const T3DMaterialLibrary& mrMatLib;
    T3DViewState meViewState;
};

// 3D parts that hang in the scene tree; the list only refers to them (the tree owns them).
class T3DPartList : public TRefList<T3DPart> {
public:
    T3DPartList()
        : TRefList("T3DPartList") {}
};

} // namespace vardell
