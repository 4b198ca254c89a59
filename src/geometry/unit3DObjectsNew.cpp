/*
 * Builds the scene objects by filling a drawing object (polygon, line set, extrusion or pipe) and
 * handing it to its grouping object through AddChild, which takes ownership and returns the plain
 * pointer kept in the field. Flat shapes take their nodes from a vector list through ScenePoint;
 * solids compute a contour or a node path from their measures. The turns and offsets at the end of
 * the solids' constructors fix where their origins lie. Callers place the solids by those origins,
 * so changing an offset here moves the parts built from that solid.
 */
#include "geometry/unit3DObjectsNew.h"

#include "geometry/unitVMVector.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

T3DVector ScenePoint(const TVMVector& AVector) {
    return T3DVector{AVector.X(), -AVector.Y(), AVector.Z()};
}

namespace {

// The solids' extrusions lie with their length along the parent's X: turn 90 sends the
// extrusion axis (the solid's own Z) to X and the contour's X to -Z.
T3DExtrusionSolid* AddExtrusion(T3DDummyCube& AOwner, const T3DMaterialLibrary& AMatLib, const std::string& AMatName,
                                std::vector<T3DContourPoint> AContour, double ALength, const T3DSolidParts& AParts) {
    auto Solid = std::make_unique<T3DExtrusionSolid>();
    Solid->SetMaterial(AMatLib, AMatName);
    Solid->SetParts(AParts);
    Solid->AddContour(std::move(AContour));
    Solid->SetHeight(ALength);
    return AOwner.AddChild(std::move(Solid));
}

// Used for the rectangular bar; the channel profiles draw all parts.
constexpr T3DSolidParts cOutsideAndEnds{true, false, true, true};

} // namespace

// --- T3DPlane ----------------------------------------------------------------------------------

T3DPlane::T3DPlane(const TVMVectorList& arVMVectorList, const T3DMaterialLibrary& arMatLib,
                   const std::string& asMatName) {
    auto Polygon = std::make_unique<T3DPolygon>();
    Polygon->SetSides(T3DPolygon::TSides::Both);
    Polygon->SetMaterial(arMatLib, asMatName);
    for (std::size_t I = 0; I < arVMVectorList.Count(); ++I) {
        // No closing node is needed here, unlike in T3DFrame: a polygon joins its last node to its
        // first by itself.
        Polygon->AddNode(ScenePoint(*arVMVectorList.mGetItem(I)));
    }
    moPolygon = AddChild(std::move(Polygon));
}

// Moves the polygon inside this object and leaves the object's own position alone. Calls add up: 5
// and then 3 move it by 8.
void T3DPlane::shift(double afByX) {
    moPolygon->SetX(moPolygon->X() + afByX);
}

// --- T3DFrame ----------------------------------------------------------------------------------

T3DFrame::T3DFrame(const TVMVectorList& arVMVectorList, const T3DColor& aeColor) {
    auto Lines = std::make_unique<T3DLines>();
    Lines->SetLineColor(aeColor);
    Lines->SetLineWidth(1);
    Lines->SetAntiAliased(true);
    Lines->SetNodesVisible(false);
    for (std::size_t I = 0; I < arVMVectorList.Count(); ++I) {
        Lines->AddNode(ScenePoint(*arVMVectorList.mGetItem(I)));
    }
    // The line set ends at its last node, so the first vector is added again to close the outline:
    // four corners give five nodes. An empty list has no first vector to read and stays without
    // nodes.
    if (arVMVectorList.Count() > 0) {
        Lines->AddNode(ScenePoint(*arVMVectorList.mGetItem(0)));
    }
    moLines = AddChild(std::move(Lines));
}

// A face's frame and plane hold separate drawing objects, so shifting a face takes this call and
// the plane's shift by the same amount, or the outline leaves the fill.
void T3DFrame::shift(double afByX) {
    moLines->SetX(moLines->X() + afByX);
}

// --- T3DFace -----------------------------------------------------------------------------------

T3DFace::T3DFace(const TVMVectorList& arVMVectorList, const T3DColor& aeColor, const T3DMaterialLibrary& arMatLib,
                 const std::string& asMatName, bool ADrawLines) {
    if (ADrawLines) {
        mrFrame = AddChild(std::make_unique<T3DFrame>(arVMVectorList, aeColor));
    }
    mrPlane = AddChild(std::make_unique<T3DPlane>(arVMVectorList, arMatLib, asMatName));
}

// --- Solids ------------------------------------------------------------------------------------

T3DDisk::T3DDisk(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double ADiameter, double ADepth) {
    auto Pipe = std::make_unique<T3DPipe>();
    Pipe->SetMaterial(AMatLib, AMatName);
    Pipe->SetRadius(ADiameter / 2);
    Pipe->SetSlices(100);
    Pipe->SetParts(T3DSolidParts::All());
    Pipe->SetSplineMode(T3DPipe::TSplineMode::CubicSpline);
    Pipe->AddNode(T3DVector{0, 0, 0});
    Pipe->AddNode(T3DVector{ADepth, 0, 0});
    // The axis out of the front face.
    Pipe->SetTurnAngle(-90);
    FPipe = AddChild(std::move(Pipe));
}

T3DRectangularBar::T3DRectangularBar(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AHeight,
                                     double AWidth, double ALength) {
    FSolid = AddExtrusion(*this, AMatLib, AMatName, {{0, 0}, {AWidth, 0}, {AWidth, AHeight}, {0, AHeight}}, ALength,
                          cOutsideAndEnds);
    FSolid->SetTurnAngle(90);
    // The turn sends the contour's X to Z 0 to -AWidth, and this centres it: a width of 10 lies
    // between Z 5 and -5. Y still runs from 0 to AHeight and X from 0 to ALength, so callers
    // centre the height themselves.
    FSolid->SetZ(AWidth / 2);
}

T3DUProfile::T3DUProfile(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AInnerHeight,
                         double AInnerWidth, double AThickness, double ALength) {
    const double T = AThickness;
    const double IW = AInnerWidth;
    const double IH = AInnerHeight;
    // With T 2, IW 10 and IH 20 the contour is 14 wide and 22 high, and the slot lies between 2
    // and 12 with its floor at 2.
    FSolid = AddExtrusion(*this, AMatLib, AMatName,
                          {{0, 0},
                           {2 * T + IW, 0},
                           {2 * T + IW, T + IH},
                           {T + IW, T + IH},
                           {T + IW, T},
                           {T, T},
                           {T, T + IH},
                           {0, T + IH}},
                          ALength, T3DSolidParts::All());
    FSolid->SetTurnAngle(90);
    // Moves the slot to Z 0 to -IW and its floor to Y 0, so that glass with its front face at Z 0
    // and its lower edge at Y 0 fits straight in.
    FSolid->SetPosition(0, -T, T);
}

T3DWProfile::T3DWProfile(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AInnerHeight,
                         double AInnerWidth, double AThickness, double AMiddleThickness, double ALength) {
    const double T = AThickness;
    const double IW = AInnerWidth;
    const double IH = AInnerHeight;
    const double M = AMiddleThickness;
    // With T 2, IW 10 and M 3 the contour is 27 wide, with slots from 2 to 12 and from 15 to 25.
    FSolid = AddExtrusion(*this, AMatLib, AMatName,
                          {{0, 0},
                           {2 * (T + IW) + M, 0},
                           {2 * (T + IW) + M, T + IH},
                           {T + 2 * IW + M, T + IH},
                           {T + 2 * IW + M, T},
                           {T + IW + M, T},
                           {T + IW + M, T + IH},
                           {T + IW, T + IH},
                           {T + IW, T},
                           {T, T},
                           {T, T + IH},
                           {0, T + IH}},
                          ALength, T3DSolidParts::All());
    FSolid->SetTurnAngle(90);
    // Puts the first slot at Z 0 to -IW; the second begins behind the middle wall, at Z -(IW + M).
    FSolid->SetPosition(0, -T, T);
}

T3DCProfile::T3DCProfile(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double AInnerHeight,
                         double AInnerWidth, double AOverhangInnerHeight, double AThickness, double ALength) {
    const double T = AThickness;
    const double IW = AInnerWidth;
    const double IH = AInnerHeight;
    const double OH = AOverhangInnerHeight;
    // The inner height runs along the contour's X here. With T 2, IH 30, IW 20 and OH 8 the slot
    // goes through the wall between Y 22 and 24, from X 10 to X 24. Twice OH has to stay below IH,
    // or the lips meet.
    FSolid = AddExtrusion(*this, AMatLib, AMatName,
                          {{0, 0},
                           {2 * T + IH, 0},
                           {2 * T + IH, 2 * T + IW},
                           {T + IH - OH, 2 * T + IW},
                           {T + IH - OH, T + IW},
                           {T + IH, T + IW},
                           {T + IH, T},
                           {T, T},
                           {T, T + IW},
                           {T + OH, T + IW},
                           {T + OH, 2 * T + IW},
                           {0, 2 * T + IW}},
                          ALength, T3DSolidParts::All());
    FSolid->SetTurnAngle(90);
    FSolid->SetRollAngle(90);
    FSolid->SetPosition(0, -T, T);
}

T3DPipeHandle::T3DPipeHandle(const T3DMaterialLibrary& AMatLib, const std::string& AMatName, double ADiameter,
                             double ALength, double ADepth) {
    auto Pipe = std::make_unique<T3DPipe>();
    Pipe->SetMaterial(AMatLib, AMatName);
    Pipe->SetRadius(ADiameter / 2);
    Pipe->SetParts(T3DSolidParts::All());

    // The corners are quarter circles of radius a, sampled at unit steps of the measuring
    // system in use; the square roots stay real because k and i never pass a.
    const double a = ADiameter / 20;
    // The fraction is dropped: a diameter of 30 gives a = 1.5 and n = 1, so each corner is sampled
    // at 0 and 1.
    const int n = static_cast<int>(std::trunc(a));
    Pipe->AddNode(T3DVector{0, ADepth, 0});
    Pipe->AddNode(T3DVector{0, a, 0});
    for (int k = 0; k <= n; ++k) {
        // Goes from the leg at (0, a) round towards the bar: for a = 1.5, k = 1 gives X 1.5 -
        // 1.118 = 0.382 and Y 0.5.
        Pipe->AddNode(T3DVector{a - std::sqrt(a * a - double(k) * k), a - k, 0});
    }
    Pipe->AddNode(T3DVector{ALength - a, 0, 0});
    for (int i = 0; i <= n; ++i) {
        // The other corner climbs from the bar: for a = 1.5, i = 1 gives X ALength - 1.5 + 1.414
        // and Y 1.
        Pipe->AddNode(T3DVector{ALength - a + std::sqrt(a * a - (i - a) * (i - a)), double(i), 0});
    }
    Pipe->AddNode(T3DVector{ALength, ADepth, 0});

    // Legs off the glass: pitching sends the legs' Y to -Z, and the shift brings their ends
    // back onto the front face.
    Pipe->SetZ(Pipe->Z() + ADepth);
    // With ADepth 50 the bar comes to Z 50 and the leg ends to Z 0.
    Pipe->SetPitchAngle(90);
    FPipe = AddChild(std::move(Pipe));
}

} // namespace vardell
