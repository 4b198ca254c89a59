#pragma once
// The small scene objects the 3D panels and parts are made of: a filled polygon, a closed
// outline and a face combining the two, built from vector-model points; and the parametric
// solids (a disk, a rectangular bar, U, W and C channel profiles and a bent pipe handle). Each
// is a grouping object holding its drawing object, so that callers move, turn and hide it as
// one. Vector-model points become scene points (X, -Y, Z): the model's Y points down, the
// scene's up. The caller adds each object to the scene tree.

#include "geometry/OwnedList.h"
#include "geometry/unit3DObjects.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vardell {

class TVMVector;
class TVMVectorList;

// A vector-model point as a scene point: the model's Y points down, the scene's up.
T3DVector ScenePoint(const TVMVector& AVector);

// A two-sided polygon over the vectors in order, in the library's material of that name.
class T3DPlane : public T3DDummyCube {
public:
    T3DPlane(const TVMVectorList& arVMVectorList, const T3DMaterialLibrary& arMatLib, const std::string& asMatName);

    // Moves the polygon by afByX along X.
    void shift(double afByX);
    T3DPolygon& polygon() const { return *moPolygon; }

private:
    T3DPolygon* moPolygon;
};

// The closed outline of the vectors: a line set through them and back to the first, width 1,
// anti-aliased, without node markers.
class T3DFrame : public T3DDummyCube {
public:
    T3DFrame(const TVMVectorList& arVMVectorList, const T3DColor& aeColor);

    void shift(double afByX);
    T3DLines& lines() const { return *moLines; }

private:
    T3DLines* moLines;
};

// A plane with, when ADrawLines, its outline frame (the frame is the first child).
class T3DFace : public T3DDummyCube {
public:
    T3DFace(const TVMVectorList& arVMVectorList, const T3DColor& aeColor, const T3DMaterialLibrary& arMatLib,
            const std::string& asMatName, bool ADrawLines);

    // nullptr when built without lines.
    T3DFrame* frame() const { return mrFrame; }
    T3DPlane& plane() const { return *mrPlane; }

private:
    T3DFrame* mrFrame = nullptr;
    T3DPlane* mrPlane = nullptr;
};

// Faces that hang in the scene tree; the list only refers to them.
class T3DFaceList : public TRefList<T3DFace> {
public:
    T3DFaceList()
        : TRefList("T3DFaceList") {}
};

// --- Solids: each holds one drawing object, its only child, in the library's material -------

// A round pipe of ADiameter along X from 0 to ADepth, 100 slices, all parts, turned -90 so that
// its axis runs out of the glass.
class T3DDisk : public T3DDummyCube {
public:
    T3DDisk(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double ADiameter, double ADepth);
    T3DPipe& pipe() const { return *FPipe; }

private:
    T3DPipe* FPipe;
};

// A box: the contour AWidth x AHeight extruded by ALength, turned 90 so that the length runs
// along X; Z position AWidth / 2.
class T3DRectangularBar : public T3DDummyCube {
public:
    T3DRectangularBar(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AHeight, double AWidth,
                      double ALength);
    T3DExtrusionSolid& solid() const { return *FSolid; }

private:
    T3DExtrusionSolid* FSolid;
};

// A U channel of wall AThickness open at the top round an AInnerWidth x AInnerHeight slot.
class T3DUProfile : public T3DDummyCube {
public:
    T3DUProfile(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AInnerHeight,
                double AInnerWidth, double AThickness, double ALength);
    T3DExtrusionSolid& solid() const { return *FSolid; }

private:
    T3DExtrusionSolid* FSolid;
};

// Two U channels side by side sharing a middle wall of AMiddleThickness.
class T3DWProfile : public T3DDummyCube {
public:
    T3DWProfile(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AInnerHeight,
                double AInnerWidth, double AThickness, double AMiddleThickness, double ALength);
    T3DExtrusionSolid& solid() const { return *FSolid; }

private:
    T3DExtrusionSolid* FSolid;
};

// A closed box section with a slot between two lips of depth AOverhangInnerHeight.
class T3DCProfile : public T3DDummyCube {
public:
    T3DCProfile(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AInnerHeight,
                double AInnerWidth, double AOverhangInnerHeight, double AThickness, double ALength);
    T3DExtrusionSolid& solid() const { return *FSolid; }

private:
    T3DExtrusionSolid* FSolid;
};

// A U-shaped bar of ADiameter: two legs of ADepth standing off the glass and a bar of ALength
// parallel to it, the corners rounded.
class T3DPipeHandle : public T3DDummyCube {
public:
    T3DPipeHandle(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double ADiameter, double ALength,
                  double ADepth);
    T3DPipe& pipe() const { return *FPipe; }

private:
    T3DPipe* FPipe;
};

} // namespace vardell
