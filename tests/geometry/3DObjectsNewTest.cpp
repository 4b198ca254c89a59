// The small scene objects of the 3D view: planes, frames and faces over vector-model points, the
// face list, and the solids with their contours, paths and placement. Placement is checked on
// scene points worked out through the solid's drawing object, so a rotation in the wrong sense
// or a position on the wrong object shows.

#include "geometry/unit3DObjectsNew.h"

#include "core/Exceptions.h"
#include "geometry/unit3DConst.h"
#include "geometry/unitVMVector.h"
#include "geometry/SceneExpect.h"
#include "geometry/VMVectorListOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr double Eps = 1e-9;

// A library with the 3D shower's material names.
class T3DObjectsNewTest : public ::testing::Test {
protected:
    T3DObjectsNewTest() {
        FLib.AddMaterial(cMatGlassFace);
        FLib.AddMaterial(cMatHardwareFace);
    }

    T3DMaterialLibrary FLib;
};

struct TBox {
    double MinX = std::numeric_limits<double>::max();
    double MaxX = std::numeric_limits<double>::lowest();
    double MinY = std::numeric_limits<double>::max();
    double MaxY = std::numeric_limits<double>::lowest();
    double MinZ = std::numeric_limits<double>::max();
    double MaxZ = std::numeric_limits<double>::lowest();

    void Add(const T3DVector& P) {
        MinX = std::min(MinX, P.X);
        MaxX = std::max(MaxX, P.X);
        MinY = std::min(MinY, P.Y);
        MaxY = std::max(MaxY, P.Y);
        MinZ = std::min(MinZ, P.Z);
        MaxZ = std::max(MaxZ, P.Z);
    }
};

void ExpectBox(const TBox& ABox, double AMinX, double AMaxX, double AMinY, double AMaxY, double AMinZ, double AMaxZ) {
    EXPECT_NEAR(ABox.MinX, AMinX, Eps);
    EXPECT_NEAR(ABox.MaxX, AMaxX, Eps);
    EXPECT_NEAR(ABox.MinY, AMinY, Eps);
    EXPECT_NEAR(ABox.MaxY, AMaxY, Eps);
    EXPECT_NEAR(ABox.MinZ, AMinZ, Eps);
    EXPECT_NEAR(ABox.MaxZ, AMaxZ, Eps);
}

// The scene box of every contour point at both ends of the extrusion.
TBox SceneBox(const T3DExtrusionSolid& ASolid) {
    TBox Result;
    for (const auto& Contour : ASolid.Contours()) {
        for (const T3DContourPoint& P : Contour) {
            Result.Add(InScene(ASolid, T3DVector{P.X, P.Y, 0}));
            Result.Add(InScene(ASolid, T3DVector{P.X, P.Y, ASolid.Height()}));
        }
    }
    return Result;
}

// Contour point AIndex at the start of the extrusion, in the scene.
T3DVector ContourInScene(const T3DExtrusionSolid& ASolid, std::size_t AIndex) {
    const T3DContourPoint& P = ASolid.Contours().at(0).at(AIndex);
    return InScene(ASolid, T3DVector{P.X, P.Y, 0});
}

void ExpectParts(const T3DSolidParts& AActual, bool AOutside, bool AInside, bool AStart, bool AStop) {
    EXPECT_EQ(AActual.Outside, AOutside);
    EXPECT_EQ(AActual.Inside, AInside);
    EXPECT_EQ(AActual.Start, AStart);
    EXPECT_EQ(AActual.Stop, AStop);
}

// A solid is a grouping object left where it is made, its only child the drawing object.
void ExpectSolidShell(const T3DDummyCube& ASolid, const T3DDrawable& ADrawing, const std::string& AMatName) {
    ASSERT_EQ(ASolid.Count(), 1u);
    EXPECT_EQ(ASolid.Child(0), &ADrawing);
    EXPECT_EQ(ADrawing.MaterialName(), AMatName);
    EXPECT_NE(ADrawing.Material(), nullptr);
    ExpectNear(ASolid.Position(), {0, 0, 0}, Eps);
    EXPECT_EQ(ASolid.TurnAngle(), 0);
    EXPECT_EQ(ASolid.RollAngle(), 0);
    EXPECT_EQ(ASolid.PitchAngle(), 0);
}

// --- Plane, frame, face --------------------------------------------------------------------------

TEST_F(T3DObjectsNewTest, PlaneTakesTheVectorsInOrderWithYFlipped) {
    auto Vectors = ListOf({{0, 0, 0}, {100, 0, 0}, {100, 200, -6}, {0, 200, -6}});
    T3DPlane Plane(*Vectors, FLib, cMatGlassFace);

    ASSERT_EQ(Plane.Count(), 1u);
    EXPECT_EQ(Plane.Child(0), &Plane.polygon());
    const auto& Nodes = Plane.polygon().Nodes();
    ASSERT_EQ(Nodes.size(), 4u);
    ExpectNear(Nodes[0], {0, 0, 0}, Eps);
    ExpectNear(Nodes[1], {100, 0, 0}, Eps);
    ExpectNear(Nodes[2], {100, -200, -6}, Eps);
    ExpectNear(Nodes[3], {0, -200, -6}, Eps);
    EXPECT_EQ(Plane.polygon().Sides(), T3DPolygon::TSides::Both);
    EXPECT_EQ(Plane.polygon().MaterialName(), cMatGlassFace);
    EXPECT_EQ(Plane.polygon().Material(), FLib.MaterialByName(cMatGlassFace));
}

TEST_F(T3DObjectsNewTest, PlaneWithAMaterialTheLibraryLacksFails) {
    auto Vectors = ListOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_THROW(T3DPlane(*Vectors, FLib, "matNoSuch"), EkwDeveloperException);
}

TEST_F(T3DObjectsNewTest, ShiftMovesTheDrawingObjectAlongX) {
    auto Vectors = ListOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    T3DPlane Plane(*Vectors, FLib, cMatGlassFace);
    Plane.shift(25);
    Plane.shift(-5);
    ExpectNear(Plane.polygon().Position(), {20, 0, 0}, Eps);
    ExpectNear(Plane.Position(), {0, 0, 0}, Eps);
    // The nodes stay in the polygon's own frame.
    ExpectNear(Plane.polygon().Nodes()[1], {10, 0, 0}, Eps);

    T3DFrame Frame(*Vectors, EdgeColour);
    Frame.shift(-7.5);
    ExpectNear(Frame.lines().Position(), {-7.5, 0, 0}, Eps);
    ExpectNear(Frame.Position(), {0, 0, 0}, Eps);
}

TEST_F(T3DObjectsNewTest, FrameATriangleClosesOnItsFirstVector) {
    auto Vectors = ListOf({{1, 2, 3}, {40, 2, 3}, {40, 50, 0}});
    T3DFrame Frame(*Vectors, EdgeColour);

    ASSERT_EQ(Frame.Count(), 1u);
    EXPECT_EQ(Frame.Child(0), &Frame.lines());
    const auto& Nodes = Frame.lines().Nodes();
    ASSERT_EQ(Nodes.size(), 4u);
    ExpectNear(Nodes[0], {1, -2, 3}, Eps);
    ExpectNear(Nodes[1], {40, -2, 3}, Eps);
    ExpectNear(Nodes[2], {40, -50, 0}, Eps);
    ExpectNear(Nodes[3], {1, -2, 3}, Eps);
}

TEST_F(T3DObjectsNewTest, FrameLinesInTheColourOneWideAntiAliasedWithoutMarkers) {
    auto Vectors = ListOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    const T3DColor Colour{0.1, 0.2, 0.3, 0.4};
    T3DFrame Frame(*Vectors, Colour);
    const T3DLines& Lines = Frame.lines();
    EXPECT_EQ(Lines.LineColor().R, 0.1);
    EXPECT_EQ(Lines.LineColor().G, 0.2);
    EXPECT_EQ(Lines.LineColor().B, 0.3);
    EXPECT_EQ(Lines.LineColor().A, 0.4);
    EXPECT_EQ(Lines.LineWidth(), 1);
    EXPECT_TRUE(Lines.AntiAliased());
    EXPECT_FALSE(Lines.NodesVisible());
}

TEST_F(T3DObjectsNewTest, FrameNoVectorsGiveNoNodes) {
    TVMVectorList Empty(true);
    T3DFrame Frame(Empty, EdgeColour);
    EXPECT_TRUE(Frame.lines().Nodes().empty());
}

TEST_F(T3DObjectsNewTest, FaceWithoutLinesHoldsThePlaneOnly) {
    auto Vectors = ListOf({{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 0}});
    T3DFace Face(*Vectors, EdgeColour, FLib, cMatGlassFace, false);

    ASSERT_EQ(Face.Count(), 1u);
    EXPECT_EQ(Face.frame(), nullptr);
    EXPECT_EQ(Face.Child(0), &Face.plane());
    EXPECT_EQ(Face.plane().polygon().Nodes().size(), 4u);
}

TEST_F(T3DObjectsNewTest, FaceWithLinesHoldsTheFrameFirstThenThePlane) {
    auto Vectors = ListOf({{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 0}});
    T3DFace Face(*Vectors, EdgeColour, FLib, cMatHardwareFace, true);

    ASSERT_EQ(Face.Count(), 2u);
    ASSERT_NE(Face.frame(), nullptr);
    EXPECT_EQ(Face.Child(0), Face.frame());
    EXPECT_EQ(Face.Child(1), &Face.plane());
    EXPECT_EQ(Face.frame()->lines().Nodes().size(), 5u);
    EXPECT_EQ(Face.frame()->lines().LineColor().R, EdgeColour.R);
    ExpectNear(Face.frame()->lines().Nodes()[2], {10, -20, 0}, Eps);
    EXPECT_EQ(Face.plane().polygon().MaterialName(), cMatHardwareFace);
    ExpectNear(Face.plane().polygon().Nodes()[2], {10, -20, 0}, Eps);
}

TEST_F(T3DObjectsNewTest, FaceListRefersToFacesInTheTree) {
    auto Vectors = ListOf({{0, 0, 0}, {10, 0, 0}, {10, 20, 0}});
    T3DDummyCube Owner;
    T3DFace* First = Owner.AddChild(std::make_unique<T3DFace>(*Vectors, EdgeColour, FLib, cMatGlassFace, false));
    T3DFace* Second = Owner.AddChild(std::make_unique<T3DFace>(*Vectors, EdgeColour, FLib, cMatGlassFace, true));

    T3DFaceList List;
    EXPECT_EQ(List.Add(First), 0u);
    EXPECT_EQ(List.Add(Second), 1u);
    ASSERT_EQ(List.Count(), 2u);
    EXPECT_EQ(List.mrGetItem(0), First);
    EXPECT_EQ(List.mrGetItem(1), Second);
    List.mSetItem(0, Second);
    EXPECT_EQ(List.mrGetItem(0), Second);

    // Emptying the list leaves the faces in the tree.
    List.Clear();
    EXPECT_EQ(List.Count(), 0u);
    EXPECT_EQ(Owner.Count(), 2u);
    EXPECT_EQ(Owner.Child(1), Second);
}

TEST_F(T3DObjectsNewTest, FaceListIndexOutsideTheListFails) {
    auto Vectors = ListOf({{0, 0, 0}, {10, 0, 0}, {10, 20, 0}});
    T3DFace Face(*Vectors, EdgeColour, FLib, cMatGlassFace, false);
    T3DFaceList List;
    EXPECT_THROW(List.mrGetItem(0), EkwDeveloperException);
    EXPECT_THROW(List.mSetItem(0, &Face), EkwDeveloperException);
    List.Add(&Face);
    EXPECT_THROW(List.mrGetItem(1), EkwDeveloperException);
    EXPECT_THROW(List.mSetItem(1, &Face), EkwDeveloperException);
    EXPECT_EQ(List.mrGetItem(0), &Face);
}

// --- Disk and rectangular bar ------------------------------------------------------------------

TEST_F(T3DObjectsNewTest, DiskIsASmoothPipeWhoseAxisRunsOutOfTheFrontFace) {
    T3DDisk Disk(FLib, cMatHardwareFace, 40, 15);
    const T3DPipe& Pipe = Disk.pipe();
    ExpectSolidShell(Disk, Pipe, cMatHardwareFace);
    EXPECT_EQ(Pipe.Radius(), 20);
    EXPECT_EQ(Pipe.Slices(), 100);
    EXPECT_EQ(Pipe.SplineMode(), T3DPipe::TSplineMode::CubicSpline);
    ExpectParts(Pipe.Parts(), true, true, true, true);

    ASSERT_EQ(Pipe.Nodes().size(), 2u);
    ExpectNear(Pipe.Nodes()[0].Position, {0, 0, 0}, Eps);
    ExpectNear(Pipe.Nodes()[1].Position, {15, 0, 0}, Eps);
    EXPECT_EQ(Pipe.Nodes()[0].RadiusFactor, 1);
    EXPECT_EQ(Pipe.Nodes()[1].RadiusFactor, 1);
    // In the scene the axis runs along +Z, out of the front face.
    ExpectNear(InScene(Pipe, Pipe.Nodes()[0].Position), {0, 0, 0}, Eps);
    ExpectNear(InScene(Pipe, Pipe.Nodes()[1].Position), {0, 0, 15}, Eps);
    // The circle's own Y stays up.
    ExpectNear(InScene(Pipe, T3DVector{0, 20, 0}), {0, 20, 0}, Eps);
}

TEST_F(T3DObjectsNewTest, RectangularBarRunsAlongXCentredOnTheGlassFace) {
    T3DRectangularBar Bar(FLib, cMatHardwareFace, 50, 12, 110);
    const T3DExtrusionSolid& Solid = Bar.solid();
    ExpectSolidShell(Bar, Solid, cMatHardwareFace);
    ExpectParts(Solid.Parts(), true, false, true, true);
    EXPECT_EQ(Solid.Height(), 110);
    ASSERT_EQ(Solid.Contours().size(), 1u);
    ASSERT_EQ(Solid.Contours()[0].size(), 4u);

    // Length along X from 0, height up from 0, width across the glass face centred on it.
    ExpectBox(SceneBox(Solid), 0, 110, 0, 50, -6, 6);
    // The contour's width runs towards the back.
    ExpectNear(ContourInScene(Solid, 1), {0, 0, -6}, Eps);
}

// --- Channel profiles ----------------------------------------------------------------------------

TEST_F(T3DObjectsNewTest, UProfileIs14By22WithTheGlassSlotUnderTheFrontFace) {
    // T = 2, IW = 10, IH = 20.
    T3DUProfile Profile(FLib, cMatHardwareFace, 20, 10, 2, 300);
    const T3DExtrusionSolid& Solid = Profile.solid();
    ExpectSolidShell(Profile, Solid, cMatHardwareFace);
    ExpectParts(Solid.Parts(), true, true, true, true);
    EXPECT_EQ(Solid.Height(), 300);
    ASSERT_EQ(Solid.Contours().size(), 1u);
    ASSERT_EQ(Solid.Contours()[0].size(), 8u);

    // 14 wide (Z), 22 high (Y), the length along X.
    ExpectBox(SceneBox(Solid), 0, 300, -2, 20, -12, 2);
    // The slot: its floor corners (T, T) and (T + IW, T) at Y = 0, spanning the glass from the
    // front face Z = 0 back to Z = -IW; its walls rise to the profile's top at Y = IH.
    ExpectNear(ContourInScene(Solid, 5), {0, 0, 0}, Eps);
    ExpectNear(ContourInScene(Solid, 4), {0, 0, -10}, Eps);
    ExpectNear(ContourInScene(Solid, 6), {0, 20, 0}, Eps);
    ExpectNear(ContourInScene(Solid, 3), {0, 20, -10}, Eps);
    // The outer corners.
    ExpectNear(ContourInScene(Solid, 0), {0, -2, 2}, Eps);
    ExpectNear(ContourInScene(Solid, 2), {0, 20, -12}, Eps);
}

TEST_F(T3DObjectsNewTest, WProfileIs30WideWithTwoSlotsEitherSideOfTheMiddleWall) {
    // T = 2, IW = 10, IH = 20, M = 6.
    T3DWProfile Profile(FLib, cMatHardwareFace, 20, 10, 2, 6, 250);
    const T3DExtrusionSolid& Solid = Profile.solid();
    ExpectSolidShell(Profile, Solid, cMatHardwareFace);
    ExpectParts(Solid.Parts(), true, true, true, true);
    EXPECT_EQ(Solid.Height(), 250);
    ASSERT_EQ(Solid.Contours().size(), 1u);
    ASSERT_EQ(Solid.Contours()[0].size(), 12u);

    ExpectBox(SceneBox(Solid), 0, 250, -2, 20, -28, 2);
    // First slot under the front face: Z from 0 to -10, floor at Y = 0.
    ExpectNear(ContourInScene(Solid, 9), {0, 0, 0}, Eps);
    ExpectNear(ContourInScene(Solid, 8), {0, 0, -10}, Eps);
    // The middle wall, 6 thick, up to the top.
    ExpectNear(ContourInScene(Solid, 7), {0, 20, -10}, Eps);
    ExpectNear(ContourInScene(Solid, 6), {0, 20, -16}, Eps);
    // Second slot: Z from -16 to -26.
    ExpectNear(ContourInScene(Solid, 5), {0, 0, -16}, Eps);
    ExpectNear(ContourInScene(Solid, 4), {0, 0, -26}, Eps);
    ExpectNear(ContourInScene(Solid, 3), {0, 20, -26}, Eps);
}

TEST_F(T3DObjectsNewTest, CProfileBoxStandsOutOfTheFrontFaceWithItsSlotFacingOut) {
    // T = 2, IW = 10, IH = 20, OH = 3: the box is 2T + IH = 24 by 2T + IW = 14.
    T3DCProfile Profile(FLib, cMatHardwareFace, 20, 10, 3, 2, 120);
    const T3DExtrusionSolid& Solid = Profile.solid();
    ExpectSolidShell(Profile, Solid, cMatHardwareFace);
    ExpectParts(Solid.Parts(), true, true, true, true);
    EXPECT_EQ(Solid.Height(), 120);
    ASSERT_EQ(Solid.Contours().size(), 1u);
    ASSERT_EQ(Solid.Contours()[0].size(), 12u);

    // Turned, then rolled about the turned axis: the contour's X runs up, its Y out of the
    // front face, the length along X. The box's 24 runs from Y = -T up to T + IH, its 14 from
    // Z = T out to 3T + IW.
    ExpectBox(SceneBox(Solid), 0, 120, -2, 22, 2, 16);
    // The cavity: IH high from Y = 0, IW deep from Z = 2T.
    ExpectNear(ContourInScene(Solid, 7), {0, 0, 4}, Eps);
    ExpectNear(ContourInScene(Solid, 6), {0, 20, 4}, Eps);
    ExpectNear(ContourInScene(Solid, 8), {0, 0, 14}, Eps);
    ExpectNear(ContourInScene(Solid, 5), {0, 20, 14}, Eps);
    // The slot in the outer wall between the lips, from Y = OH to IH - OH.
    ExpectNear(ContourInScene(Solid, 10), {0, 3, 16}, Eps);
    ExpectNear(ContourInScene(Solid, 3), {0, 17, 16}, Eps);
    ExpectNear(ContourInScene(Solid, 9), {0, 3, 14}, Eps);
    ExpectNear(ContourInScene(Solid, 4), {0, 17, 14}, Eps);
}

// --- Pipe handle ---------------------------------------------------------------------------------

TEST_F(T3DObjectsNewTest, MetricPipeHandleHasTwoSamplesPerCorner) {
    // Diameter 25: a = 1.25, n = 1.
    T3DPipeHandle Handle(FLib, cMatHardwareFace, 25, 200, 60);
    const T3DPipe& Pipe = Handle.pipe();
    ExpectSolidShell(Handle, Pipe, cMatHardwareFace);
    EXPECT_EQ(Pipe.Radius(), 12.5);
    ExpectParts(Pipe.Parts(), true, true, true, true);

    const auto& Nodes = Pipe.Nodes();
    ASSERT_EQ(Nodes.size(), 8u);
    ExpectNear(Nodes[0].Position, {0, 60, 0}, Eps);
    ExpectNear(Nodes[1].Position, {0, 1.25, 0}, Eps);
    // First corner, k = 0 and 1.
    ExpectNear(Nodes[2].Position, {0, 1.25, 0}, Eps);
    ExpectNear(Nodes[3].Position, {0.5, 0.25, 0}, Eps);
    ExpectNear(Nodes[4].Position, {198.75, 0, 0}, Eps);
    // Second corner, i = 0 and 1.
    ExpectNear(Nodes[5].Position, {198.75, 0, 0}, Eps);
    ExpectNear(Nodes[6].Position, {198.75 + std::sqrt(1.5), 1, 0}, Eps);
    ExpectNear(Nodes[7].Position, {200, 60, 0}, Eps);
    for (const auto& Node : Nodes) {
        EXPECT_EQ(Node.RadiusFactor, 1);
    }
}

TEST_F(T3DObjectsNewTest, ImperialPipeHandleHasOneSamplePerCorner) {
    // Diameter 1: a = 0.05, n = 0.
    T3DPipeHandle Handle(FLib, cMatHardwareFace, 1, 6, 2.5);
    const T3DPipe& Pipe = Handle.pipe();
    EXPECT_EQ(Pipe.Radius(), 0.5);

    const auto& Nodes = Pipe.Nodes();
    ASSERT_EQ(Nodes.size(), 6u);
    ExpectNear(Nodes[0].Position, {0, 2.5, 0}, Eps);
    ExpectNear(Nodes[1].Position, {0, 0.05, 0}, Eps);
    ExpectNear(Nodes[2].Position, {0, 0.05, 0}, Eps);
    ExpectNear(Nodes[3].Position, {5.95, 0, 0}, Eps);
    ExpectNear(Nodes[4].Position, {5.95, 0, 0}, Eps);
    ExpectNear(Nodes[5].Position, {6, 2.5, 0}, Eps);
}

// Every corner sample lies on its quarter circle of radius a, one per unit step.
TEST_F(T3DObjectsNewTest, PipeHandleCornersLieOnTheirQuarterCircles) {
    const double Diameters[] = {0.75, 1, 1.25, 19, 25, 32, 38.1, 60};
    const double ALength = 150;
    for (double Diameter : Diameters) {
        SCOPED_TRACE(Diameter);
        T3DPipeHandle Handle(FLib, cMatHardwareFace, Diameter, ALength, 40);
        const auto& Nodes = Handle.pipe().Nodes();
        const double a = Diameter / 20;
        const std::size_t PerCorner = static_cast<std::size_t>(std::trunc(a)) + 1;
        ASSERT_EQ(Nodes.size(), 2 * PerCorner + 4);
        for (std::size_t K = 0; K < PerCorner; ++K) {
            const T3DVector& P = Nodes[2 + K].Position;
            ASSERT_TRUE(std::isfinite(P.X));
            EXPECT_NEAR(std::hypot(P.X - a, P.Y - a), a, 1e-9);
            EXPECT_NEAR(P.Y, a - double(K), 1e-12);
            EXPECT_LE(P.X, a + 1e-12);
        }
        for (std::size_t I = 0; I < PerCorner; ++I) {
            const T3DVector& P = Nodes[3 + PerCorner + I].Position;
            ASSERT_TRUE(std::isfinite(P.X));
            EXPECT_NEAR(std::hypot(P.X - (ALength - a), P.Y - a), a, 1e-9);
            EXPECT_NEAR(P.Y, double(I), 1e-12);
            EXPECT_GE(P.X, ALength - a - 1e-12);
        }
    }
}

TEST_F(T3DObjectsNewTest, PipeHandleLegsStandOffTheGlassWithTheBarParallelToIt) {
    T3DPipeHandle Handle(FLib, cMatHardwareFace, 25, 200, 60);
    const T3DPipe& Pipe = Handle.pipe();
    const auto& Nodes = Pipe.Nodes();
    ASSERT_EQ(Nodes.size(), 8u);
    // The legs' ends on the front face, the bar ADepth out of it, the length along X.
    ExpectNear(InScene(Pipe, Nodes.front().Position), {0, 0, 0}, Eps);
    ExpectNear(InScene(Pipe, Nodes.back().Position), {200, 0, 0}, Eps);
    ExpectNear(InScene(Pipe, Nodes[4].Position), {198.75, 0, 60}, Eps);
    ExpectNear(InScene(Pipe, Nodes[1].Position), {0, 0, 58.75}, Eps);
    for (const auto& Node : Nodes) {
        const T3DVector P = InScene(Pipe, Node.Position);
        EXPECT_NEAR(P.Y, 0, Eps);
        EXPECT_GE(P.Z, -Eps);
        EXPECT_LE(P.Z, 60 + Eps);
    }
}

TEST_F(T3DObjectsNewTest, SolidsWithAMaterialTheLibraryLacksFail) {
    EXPECT_THROW(T3DDisk(FLib, "matNoSuch", 10, 5), EkwDeveloperException);
    EXPECT_THROW(T3DRectangularBar(FLib, "matNoSuch", 10, 5, 20), EkwDeveloperException);
    EXPECT_THROW(T3DUProfile(FLib, "matNoSuch", 20, 10, 2, 100), EkwDeveloperException);
    EXPECT_THROW(T3DWProfile(FLib, "matNoSuch", 20, 10, 2, 6, 100), EkwDeveloperException);
    EXPECT_THROW(T3DCProfile(FLib, "matNoSuch", 20, 10, 3, 2, 100), EkwDeveloperException);
    EXPECT_THROW(T3DPipeHandle(FLib, "matNoSuch", 25, 100, 50), EkwDeveloperException);
}

} // namespace
