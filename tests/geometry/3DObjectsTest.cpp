/*
 * Checks the scene geometry classes with GoogleTest: polygon, pipe and extrusion meshes, the
 * object tree and its rotations, materials, the camera, and the scene's update counting. The mesh
 * tests build a solid through a small helper, fetch its mesh and compare it with figures worked
 * out independently, such as an outline's area, a triangle count or the distance from an axis.
 * Free functions near the top read corners, winding and area out of a mesh, and later sections
 * build their own helpers on them. A mesh is reached by reference through the object that made it,
 * so tests keep that object in a local variable while they read. Expected values are computed from
 * the input, not recorded from an earlier run.
 */
#include "geometry/unit3DObjects.h"

#include "core/Exceptions.h"
#include "geometry/SceneExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr double Pi = std::numbers::pi;

// Scene points are compared to this unless a test says otherwise.
constexpr double VectorEps = 1e-9;

// Triangle T owns the index entries 3T, 3T + 1 and 3T + 2, so triangle 2, corner 1 reads
// Indices[7]. ATriangle must be below TriangleCount() and ACorner 0 to 2; nothing is checked here,
// which is why several tests run ExpectIndicesInRange first.
T3DVector Corner(const T3DMesh& AMesh, std::size_t ATriangle, int ACorner) {
    return AMesh.Vertices[AMesh.Indices[3 * ATriangle + ACorner]].Position;
}

// The triangle's normal from its winding (anticlockwise seen from the side it points to),
// its length twice the triangle's area.
T3DVector WindingNormal(const T3DMesh& AMesh, std::size_t ATriangle) {
    // With corners (0, 0, 0), (10, 0, 0) and (10, 10, 0) the two edges from the first corner are
    // (10, 0, 0) and (10, 10, 0); their cross product is (0, 0, 100), twice the area of 50 and
    // pointing to +Z. Swapping the edges would flip every winding check below.
    const T3DVector A = Corner(AMesh, ATriangle, 0);
    return Cross(Corner(AMesh, ATriangle, 1) - A, Corner(AMesh, ATriangle, 2) - A);
}

// Adds the triangles' areas without sign, so overlapping triangles count twice and cannot cancel.
// Comparing the sum with the outline's area therefore shows up both gaps and overlaps, unless the
// two happen to balance; the tests add a check of where the triangles lie for that.
double MeshArea(const T3DMesh& AMesh) {
    double Sum = 0;
    for (std::size_t K = 0; K < AMesh.TriangleCount(); ++K) {
        Sum += Length(WindingNormal(AMesh, K)) / 2;
    }
    return Sum;
}

// Every index names a vertex of the mesh.
void ExpectIndicesInRange(const T3DMesh& AMesh) {
    // A remainder would mean a triangle cut short. A failed ASSERT here leaves this function, not
    // the test that called it.
    ASSERT_EQ(AMesh.Indices.size() % 3, 0U);
    for (std::uint32_t Index : AMesh.Indices) {
        ASSERT_LT(Index, AMesh.Vertices.size());
    }
}

// The shoelace sum: twice the signed area, positive for an anticlockwise walk, made positive at
// the end so that the direction does not matter. For the L outline the terms are 0, 30000, 20000,
// 30000, 40000 and 0, together 120000, giving 60000. An empty outline gives 0.
double OutlineArea(const std::vector<T3DContourPoint>& AOutline) {
    double Sum = 0;
    for (std::size_t K = 0; K < AOutline.size(); ++K) {
        const T3DContourPoint& A = AOutline[K];
        // The remainder joins the last point back to the first, so outlines are listed without a
        // closing point.
        const T3DContourPoint& B = AOutline[(K + 1) % AOutline.size()];
        Sum += A.X * B.Y - B.X * A.Y;
    }
    return std::abs(Sum) / 2;
}

// Strictly inside the outline, by counting crossings of a ray to the right.
bool InsideOutline(const std::vector<T3DContourPoint>& AOutline, double AX, double AY) {
    bool Inside = false;
    // J trails K by one and starts at the last point, so the closing edge is tested first. For an
    // empty outline the start value of J wraps round, but the loop body does not run and J is not
    // used as an index.
    for (std::size_t K = 0, J = AOutline.size() - 1; K < AOutline.size(); J = K++) {
        const T3DContourPoint& A = AOutline[K];
        const T3DContourPoint& B = AOutline[J];
        // The edge must have one end above AY and the other not, which leaves out level edges and
        // so keeps the division from being by zero. In a 10 x 10 square the point (5, 5) crosses
        // the right side at X = 10 and not the left at X = 0: one crossing, inside. An edge walked
        // out and back is crossed twice and changes nothing.
        if ((A.Y > AY) != (B.Y > AY) && AX < (B.X - A.X) * (AY - A.Y) / (B.Y - A.Y) + A.X) {
            Inside = !Inside;
        }
    }
    return Inside;
}

// Whether the centre of the triangle lies inside the outline (in X and Y).
bool CentreInsideOutline(const std::vector<T3DContourPoint>& AOutline, const T3DMesh& AMesh, std::size_t ATriangle) {
    const T3DVector A = Corner(AMesh, ATriangle, 0);
    const T3DVector B = Corner(AMesh, ATriangle, 1);
    const T3DVector C = Corner(AMesh, ATriangle, 2);
    // The mean of the corners lies strictly within a triangle that has area, so it does not fall
    // on the triangle's own edges. It is a single sample: a triangle could still reach outside
    // while its centre is inside, which the area comparison has to catch.
    return InsideOutline(AOutline, (A.X + B.X + C.X) / 3, (A.Y + B.Y + C.Y) / 3);
}

// Puts the outline at one height and leaves the polygon's sides at their default; tests that
// depend on the side call SetSides themselves. The caller owns the polygon and has to keep it
// while using its mesh.
std::unique_ptr<T3DPolygon> PolygonOver(const std::vector<T3DContourPoint>& AOutline, double AZ = 0) {
    auto Polygon = std::make_unique<T3DPolygon>();
    for (const T3DContourPoint& Point : AOutline) {
        Polygon->AddNode(T3DVector{Point.X, Point.Y, AZ});
    }
    return Polygon;
}

// Takes its own copy and leaves the caller's outline alone. The walk changes direction and also
// starts at what was the last point, so a triangulation that depends on its first node gets a
// different start too.
std::vector<T3DContourPoint> Reversed(std::vector<T3DContourPoint> AOutline) {
    return std::vector<T3DContourPoint>(AOutline.rbegin(), AOutline.rend());
}

// A panel outline 1000 x 2000 with a 100 x 100 radius corner top right sampled by ASamples
// arcs, a U notch 200 wide and 150 deep in the bottom and a step outage bottom left.
std::vector<T3DContourPoint> GlassOutline(int ASamples) {
    // The result has ASamples + 10 points: eight along the bottom, ASamples + 1 on the arc and the
    // top left corner. With 14 samples that is 24 points, hence 22 triangles. ASamples must be
    // above 0, or the angle below becomes 0 / 0.
    std::vector<T3DContourPoint> Result{{0, 150},   {100, 150}, {100, 0}, {400, 0},
                                        {400, 150}, {600, 150}, {600, 0}, {1000, 0}};
    for (int K = 0; K <= ASamples; ++K) {
        // Runs from 0, the point (1000, 1900), to a quarter circle, the point (900, 2000).
        // Starting from Pi keeps the whole expression in floating point; K / ASamples on its own
        // would be an integer division.
        const double Angle = Pi / 2 * K / ASamples;
        Result.push_back(T3DContourPoint{900 + 100 * std::cos(Angle), 1900 + 100 * std::sin(Angle)});
    }
    Result.push_back(T3DContourPoint{0, 2000});
    return Result;
}

// Name is a bare pointer and is not owned, which suits the string literals used for it here.
struct TOutlineCase {
    const char* Name;
    std::vector<T3DContourPoint> Outline;
};

// The order matters: other tests take the L by index 0 and the comb by index 1, so new outlines
// belong at the end. Each outline is listed anticlockwise, which the tests rely on when they trace
// a case as clockwise after reversing it.
std::vector<TOutlineCase> ConcaveOutlines() {
    std::vector<TOutlineCase> Result;
    Result.push_back({"L", {{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 400}, {0, 400}}});
    Result.push_back({"comb",
                      {{0, 0},
                       {500, 0},
                       {500, 300},
                       {400, 300},
                       {400, 50},
                       {300, 50},
                       {300, 300},
                       {200, 300},
                       {200, 50},
                       {100, 50},
                       {100, 300},
                       {0, 300}}});
    Result.push_back({"glass with notches", GlassOutline(14)});
    Result.push_back({"glass with a fine radius", GlassOutline(300)});
    std::vector<T3DContourPoint> Star;
    // Fourteen points, 2 Pi / 14 apart, take turns at radius 500 and 120. The line between two
    // neighbouring tips passes the centre at 500 x cos(Pi / 7), about 450, so the points at 120
    // are deep notches and half the corners are reflex.
    for (int K = 0; K < 14; ++K) {
        const double Radius = K % 2 == 0 ? 500 : 120;
        Star.push_back(
            T3DContourPoint{Radius * std::cos(2 * Pi * K / 14), Radius * std::sin(2 * Pi * K / 14)});
    }
    Result.push_back({"star", Star});
    // A C profile: a box section with a slot between two lips.
    Result.push_back({"C",
                      {{0, 0},
                       {44, 0},
                       {44, 34},
                       {32, 34},
                       {32, 30},
                       {40, 30},
                       {40, 4},
                       {4, 4},
                       {4, 30},
                       {12, 30},
                       {12, 34},
                       {0, 34}}});
    return Result;
}

} // namespace

// --- Polygons -------------------------------------------------------------------------------------

TEST(T3DPolygonTest, ConcaveOutlinesAreCoveredExactlyByTheirTriangles) {
    for (const TOutlineCase& Case : ConcaveOutlines()) {
        // Reversing the walk swaps which corners turn left and which turn right, so a
        // triangulation that took a fixed direction for granted would fail on one of the two.
        for (bool Backwards : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Backwards ? " clockwise" : " anticlockwise"));
            const std::vector<T3DContourPoint> Outline = Backwards ? Reversed(Case.Outline) : Case.Outline;
            auto Polygon = PolygonOver(Outline, 7);
            const T3DMesh& Mesh = *Polygon->Mesh();
            ExpectIndicesInRange(Mesh);
            // A simple outline of n points splits into n - 2 triangles: 4 for the L with its 6
            // points, 308 for the fine glass outline with its 310.
            EXPECT_EQ(Mesh.TriangleCount(), Outline.size() - 2);
            // The tolerance is relative because the areas differ so much: the C profile covers 480
            // and the glass almost two million.
            EXPECT_NEAR(MeshArea(Mesh), OutlineArea(Outline), 1e-6 * OutlineArea(Outline));
            for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
                EXPECT_TRUE(CentreInsideOutline(Outline, Mesh, K)) << "triangle " << K;
                // A triangle without area adds nothing to the sum above, so the area check alone
                // would let it through.
                EXPECT_GT(Length(WindingNormal(Mesh, K)), 0) << "triangle " << K;
                // The height 7 was given to each node; any other value here would mean that the
                // mesh dropped or recomputed Z.
                EXPECT_DOUBLE_EQ(Corner(Mesh, K, 0).Z, 7);
            }
        }
    }
}

TEST(T3DPolygonTest, APolygonInATiltedPlaneKeepsItsArea) {
    // The L outline stood up in a plane through the Y axis at 30 degrees to the XY plane.
    const std::vector<T3DContourPoint> Outline = ConcaveOutlines()[0].Outline;
    // The point (X, Y) goes to (X cos 30°, Y, X sin 30° + 40). This is a rotation about Y followed
    // by a shift, so lengths and areas stay those of the flat outline. The 40 keeps the plane from
    // passing through the origin.
    const double C = std::cos(Pi / 6);
    const double S = std::sin(Pi / 6);
    T3DPolygon Polygon;
    for (const T3DContourPoint& Point : Outline) {
        Polygon.AddNode(T3DVector{Point.X * C, Point.Y, Point.X * S + 40});
    }
    // Top asks for the normal that follows from the node order, which the check on the normals
    // below depends on.
    Polygon.SetSides(T3DPolygon::TSides::Top);
    const T3DMesh& Mesh = *Polygon.Mesh();
    EXPECT_EQ(Mesh.TriangleCount(), Outline.size() - 2);
    EXPECT_NEAR(MeshArea(Mesh), OutlineArea(Outline), 1e-6);
    for (const T3DVertex& Vertex : Mesh.Vertices) {
        // The outline's X direction becomes (C, 0, S) and its Y stays (0, 1, 0). Their cross
        // product is (-S, 0, C), here (-0.5, 0, 0.866).
        ExpectNear(Vertex.Normal, {-S, 0, C}, VectorEps);
    }
}

TEST(T3DPolygonTest, RepeatedNodesAClosingNodeAndStraightRunsAreHarmless) {
    // A 400 x 300 rectangle with its first corner repeated, a closing node and nodes along a
    // straight run on its bottom and its left side.
    const std::vector<T3DContourPoint> Outline{{0, 0},   {0, 0},     {100, 0}, {200, 0}, {300, 0}, {400, 0},
                                               {400, 0}, {400, 300}, {0, 300}, {0, 200}, {0, 100}, {0, 0}};
    auto Polygon = PolygonOver(Outline);
    const T3DMesh& Mesh = *Polygon->Mesh();
    ExpectIndicesInRange(Mesh);
    EXPECT_NEAR(MeshArea(Mesh), 400.0 * 300, 1e-6);
    for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
        // The nodes run anticlockwise, so a positive Z means that no triangle is turned over. A
        // triangle made of three nodes on one straight run would have Z = 0 and fail as well.
        EXPECT_GT(WindingNormal(Mesh, K).Z, 0) << "triangle " << K;
    }
    // At most n - 2 triangles over the nine distinct nodes, and none of them without area.
    EXPECT_LE(Mesh.TriangleCount(), 7U);
}

TEST(T3DPolygonTest, AnOutlineTouchingItselfAtACornerIsCoveredOnce) {
    // Two 10 x 10 squares meeting at (10, 10), walked as one outline through that point twice.
    for (bool Backwards : {false, true}) {
        SCOPED_TRACE(Backwards ? "clockwise" : "anticlockwise");
        // The shared corner (10, 10) stands twice in the list and both copies are needed: dropping
        // one as a duplicate would change the walk.
        const std::vector<T3DContourPoint> Forwards{{0, 0},   {10, 0},  {10, 10}, {20, 10},
                                                    {20, 20}, {10, 20}, {10, 10}, {0, 10}};
        const std::vector<T3DContourPoint> Outline = Backwards ? Reversed(Forwards) : Forwards;
        auto Polygon = PolygonOver(Outline);
        Polygon->SetSides(T3DPolygon::TSides::Top);
        const T3DMesh& Mesh = *Polygon->Mesh();
        // Twice 10 x 10. The squares meet in a point, so there is no shared area to allow for.
        EXPECT_NEAR(MeshArea(Mesh), 200, 1e-9);
        for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
            // Catches a triangle that bridges the two squares: (10, 0), (20, 10), (10, 10) has its
            // centre at (13.3, 6.7), outside both.
            EXPECT_TRUE(CentreInsideOutline(Outline, Mesh, K)) << "triangle " << K;
            // With Top the winding follows the node order, so a clockwise walk faces -Z and the
            // factor -1 turns the comparison round.
            EXPECT_GT(WindingNormal(Mesh, K).Z * (Backwards ? -1 : 1), 0) << "triangle " << K;
        }
    }
}

TEST(T3DPolygonTest, SpikesWithoutWidthGetNoTriangle) {
    // A 10 x 10 square with edges that run out and straight back: the triangles cover the
    // square and nothing outside it.
    const std::vector<T3DContourPoint> Square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // In each case an edge is walked out and back along the same line, or into the square in the
    // slit's case. That adds and takes away the same amount in the shoelace sum, so the enclosed
    // area stays 100 throughout. The case starting at the spike's tip makes sure that the first
    // node gets no special treatment.
    const std::vector<TOutlineCase> Cases{
        {"spike out", {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {10, 5}, {10, 10}, {0, 10}}},
        {"spike out from the first node", {{20, 5}, {10, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}},
        {"spike of two spans out",
         {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {20, 5}, {15, 5}, {10, 5}, {10, 10}, {0, 10}}},
        {"spike out at a corner", {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {10, 10}, {0, 10}}},
        {"two spikes out",
         {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {10, 5}, {10, 10}, {5, 10}, {5, 30}, {5, 10}, {0, 10}}},
        {"slit in", {{0, 0}, {5, 0}, {5, 5}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}},
    };
    // Points spread over a triangle: its centre and a point near each corner.
    const double Weights[4][3] = {
        {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.8, 0.1, 0.1}, {0.1, 0.8, 0.1}, {0.1, 0.1, 0.8}};
    // The centre alone is not enough here. The triangle (0, 0), (20, 5), (0, 10) has its centre at
    // (6.7, 5), inside the square, while the weights 0.1, 0.8, 0.1 give (16, 5), outside it. The
    // weights of a row add up to 1 and are above 0, so each sample lies strictly within a triangle
    // that has area.
    for (const TOutlineCase& Case : Cases) {
        for (bool Backwards : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Backwards ? " clockwise" : " anticlockwise"));
            const std::vector<T3DContourPoint> Outline = Backwards ? Reversed(Case.Outline) : Case.Outline;
            auto Polygon = PolygonOver(Outline);
            Polygon->SetSides(T3DPolygon::TSides::Top);
            const T3DMesh& Mesh = *Polygon->Mesh();
            ExpectIndicesInRange(Mesh);
            EXPECT_NEAR(MeshArea(Mesh), 100, 1e-9);
            for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
                const T3DVector A = Corner(Mesh, K, 0);
                const T3DVector B = Corner(Mesh, K, 1);
                const T3DVector C = Corner(Mesh, K, 2);
                // The limit is a little above 0 so that a sliver along a spike, with an area left
                // over from rounding, is refused too.
                EXPECT_GT(WindingNormal(Mesh, K).Z * (Backwards ? -1 : 1), 1e-9) << "triangle " << K;
                for (const auto& W : Weights) {
                    const double X = W[0] * A.X + W[1] * B.X + W[2] * C.X;
                    const double Y = W[0] * A.Y + W[1] * B.Y + W[2] * C.Y;
                    // Tested against the plain square and not against the outline with its spike,
                    // so the expected region does not depend on how crossings of a spike are
                    // counted.
                    EXPECT_TRUE(InsideOutline(Square, X, Y)) << "triangle " << K << " at " << X << ", " << Y;
                }
            }
        }
    }
}

TEST(T3DPolygonTest, DegenerateOutlinesGiveAnEmptyMesh) {
    // No node, one, two, three with just two distinct, four at one place, and four on a sloping
    // line out of order. None of them spans a plane.
    const std::vector<std::vector<T3DVector>> Cases{
        {},
        {{1, 2, 3}},
        {{0, 0, 0}, {10, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}},
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
        {{0, 0, 0}, {10, 10, 10}, {30, 30, 30}, {20, 20, 20}},
    };
    for (std::size_t K = 0; K < Cases.size(); ++K) {
        // The cases have no names; the trace gives the index of the one that failed.
        SCOPED_TRACE(K);
        T3DPolygon Polygon;
        for (const T3DVector& Node : Cases[K]) {
            Polygon.AddNode(Node);
        }
        const T3DMesh* Mesh = Polygon.Mesh();
        // Must stop the test on failure, since the next check goes through the pointer. An empty
        // polygon still has a mesh object, unlike the objects that draw no surface at all, whose
        // Mesh() is null.
        ASSERT_NE(Mesh, nullptr);
        EXPECT_EQ(Mesh->TriangleCount(), 0U);
    }
}

TEST(T3DPolygonTest, SidesGiveTheNormalsAndWinding) {
    // Anticlockwise seen from +Z: the node order's normal is +Z.
    const std::vector<T3DContourPoint> Outline = ConcaveOutlines()[1].Outline;
    // NormalZ is the Z of the unit normal expected at the vertices and, by its sign, of the
    // winding.
    struct TCase {
        T3DPolygon::TSides Sides;
        bool TwoSided;
        double NormalZ;
    };
    // Both is expected to set the TwoSided flag and keep the triangles of Top, not to add a second
    // set facing the other way; the triangle count below is the same for the three cases.
    for (const TCase& Case :
         {TCase{T3DPolygon::TSides::Top, false, 1}, TCase{T3DPolygon::TSides::Bottom, false, -1},
          TCase{T3DPolygon::TSides::Both, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(Case.Sides));
        auto Polygon = PolygonOver(Outline);
        Polygon->SetSides(Case.Sides);
        const T3DMesh& Mesh = *Polygon->Mesh();
        EXPECT_EQ(Mesh.TwoSided, Case.TwoSided);
        // The comb has 12 points, so 10 triangles.
        ASSERT_EQ(Mesh.TriangleCount(), Outline.size() - 2);
        for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
            // Multiplying by the expected Z lets one comparison serve both directions: for Bottom
            // a negative winding times -1 comes out positive.
            EXPECT_GT(WindingNormal(Mesh, K).Z * Case.NormalZ, 0) << "triangle " << K;
            for (int J = 0; J < 3; ++J) {
                ExpectNear(Mesh.Vertices[Mesh.Indices[3 * K + J]].Normal, {0, 0, Case.NormalZ}, VectorEps);
            }
        }
    }
}

// Asks for the mesh between changes, so a polygon that kept its first result would fail. Each
// check fetches the mesh afresh and does not hold a reference across a change of nodes.
TEST(T3DPolygonTest, TheMeshFollowsChangedNodes) {
    T3DPolygon Polygon;
    Polygon.AddNode(T3DVector{0, 0, 0});
    Polygon.AddNode(T3DVector{10, 0, 0});
    EXPECT_EQ(Polygon.Mesh()->TriangleCount(), 0U);
    Polygon.AddNode(T3DVector{10, 10, 0});
    EXPECT_EQ(Polygon.Mesh()->TriangleCount(), 1U);
    // The corner triangle is half of the 10 x 10 square; the fourth node completes it to 100.
    EXPECT_NEAR(MeshArea(*Polygon.Mesh()), 50, 1e-9);
    Polygon.AddNode(T3DVector{0, 10, 0});
    EXPECT_NEAR(MeshArea(*Polygon.Mesh()), 100, 1e-9);
    Polygon.ClearNodes();
    EXPECT_EQ(Polygon.Mesh()->TriangleCount(), 0U);
}

// --- Pipes ----------------------------------------------------------------------------------------

namespace {

// False if any coordinate is infinite or NaN.
bool Finite(const T3DVector& A) {
    return std::isfinite(A.X) && std::isfinite(A.Y) && std::isfinite(A.Z);
}

// Distance of APoint from the infinite line through AFrom along AAlong.
double DistanceFromLine(const T3DVector& APoint, const T3DVector& AFrom, const T3DVector& AAlong) {
    // The cross product of a unit vector with APoint - AFrom has the length of the part square to
    // the line. For the X axis and the point (5, 3, 4) it is (0, -4, 3), length 5. AAlong may have
    // any length but zero.
    return Length(Cross(Normalised(AAlong), APoint - AFrom));
}

// Every position and normal is a number, every normal has length 1 and every triangle is wound
// anticlockwise seen from the side its vertices' normals point to.
void ExpectSoundMesh(const T3DMesh& AMesh) {
    // An empty mesh passes this function without a single check, so tests that expect triangles
    // also compare the count.
    ExpectIndicesInRange(AMesh);
    for (const T3DVertex& Vertex : AMesh.Vertices) {
        ASSERT_TRUE(Finite(Vertex.Position));
        ASSERT_TRUE(Finite(Vertex.Normal));
        ASSERT_NEAR(Length(Vertex.Normal), 1, 1e-9);
    }
    for (std::size_t K = 0; K < AMesh.TriangleCount(); ++K) {
        const T3DVector Winding = WindingNormal(AMesh, K);
        for (int J = 0; J < 3; ++J) {
            // The vertices' normals may lean away from the flat triangle where the surface is
            // shaded smoothly, so only the sign of the product is asked for. A triangle without
            // area has a zero winding vector and fails too, as 0 is not above 0.
            EXPECT_GT(Dot(Winding, AMesh.Vertices[AMesh.Indices[3 * K + J]].Normal), 0) << "triangle " << K;
        }
    }
}

// Factor scales the pipe's radius at this node: a radius of 10 and a factor of 0.3 give 3.
struct TPipeNode {
    T3DVector Position;
    double Factor;
};

std::unique_ptr<T3DPipe> PipeThrough(const std::vector<TPipeNode>& ANodes, double ARadius,
                                     T3DSolidParts AParts,
                                     T3DPipe::TSplineMode AMode = T3DPipe::TSplineMode::Linear,
                                     int ASlices = 12) {
    // Sets up the path first and the radius, parts, mode and slices after it. Unless a test says
    // otherwise the path is a polyline and the rings have 12 corners, the number behind counts
    // such as 24 further down.
    auto Pipe = std::make_unique<T3DPipe>();
    for (const TPipeNode& Node : ANodes) {
        Pipe->AddNode(Node.Position, Node.Factor);
    }
    Pipe->SetRadius(ARadius);
    Pipe->SetParts(AParts);
    Pipe->SetSplineMode(AMode);
    Pipe->SetSlices(ASlices);
    return Pipe;
}

// The flags are positional. As the tests use them the first is the outside, the third the start
// cap and the fourth the stop cap; the second adds no triangles to an extrusion.
constexpr T3DSolidParts OutsideOnly{true, false, false, false};

// The triangles whose three corners lie in the plane through APoint square to ANormal.
std::vector<std::size_t> TrianglesInPlane(const T3DMesh& AMesh, const T3DVector& APoint,
                                          const T3DVector& ANormal) {
    // Picks out a cap or a shoulder ring by position alone, without relying on the order in which
    // a mesh lists its triangles. A wall triangle has corners at both ends of its span, so it is
    // not picked up in an end plane.
    std::vector<std::size_t> Result;
    for (std::size_t K = 0; K < AMesh.TriangleCount(); ++K) {
        bool In = true;
        for (int J = 0; J < 3; ++J) {
            // The distance of the corner from the plane. ANormal is brought to unit length here,
            // so callers may pass a whole axis such as To - From.
            In = In && std::abs(Dot(Corner(AMesh, K, J) - APoint, Normalised(ANormal))) < 1e-9;
        }
        if (In) {
            Result.push_back(K);
        }
    }
    return Result;
}

} // namespace

TEST(T3DPipeTest, AStraightPipesVerticesLieAtTheRadiusTimesTheFactor) {
    const T3DVector From{1, 2, 3};
    const T3DVector To{101, 52, -7};
    auto Pipe = PipeThrough({{From, 1}, {To, 2}}, 5, OutsideOnly);
    const T3DMesh& Mesh = *Pipe->Mesh();
    ExpectSoundMesh(Mesh);
    EXPECT_TRUE(Mesh.TwoSided);
    // Two rings of 12 vertices. The 12 faces between them have two triangles each, which gives the
    // 24 below.
    ASSERT_EQ(Mesh.Vertices.size(), 24U);
    EXPECT_EQ(Mesh.TriangleCount(), 24U);
    const T3DVector Axis = To - From;
    for (const T3DVertex& Vertex : Mesh.Vertices) {
        // The start ring at radius 5 square to the axis at From, the end ring at 10 at To.
        const double Along = Dot(Vertex.Position - From, Normalised(Axis));
        // The axis is (100, 50, -10), about 112.2 long. The distance along it tells the two rings
        // apart, and the check after it refuses a vertex anywhere between.
        const bool AtStart = std::abs(Along) < 1e-9;
        EXPECT_TRUE(AtStart || std::abs(Along - Length(Axis)) < 1e-9) << Along;
        EXPECT_NEAR(DistanceFromLine(Vertex.Position, From, Axis), AtStart ? 5 : 10, 1e-9);
    }
}

TEST(T3DPipeTest, AConstantPipeHasOutwardNormalsSquareToItsAxis) {
    const T3DVector From{0, 0, 0};
    const T3DVector To{0, 0, 40};
    auto Pipe = PipeThrough({{From, 1}, {To, 1}}, 3, OutsideOnly, T3DPipe::TSplineMode::Linear, 20);
    for (const T3DVertex& Vertex : Pipe->Mesh()->Vertices) {
        // The axis runs along Z through the origin, so a vertex's X and Y are its offset from the
        // axis, 3 long; dividing by 3 gives the unit normal. Z is 0 because a constant radius has
        // no slope.
        ExpectNear(Vertex.Normal, {Vertex.Position.X / 3, Vertex.Position.Y / 3, 0}, VectorEps);
    }
}

TEST(T3DPipeTest, ABentPipeKeepsItsRadiusAboutBothSpans) {
    // An L: the ring at the bend is stretched across it, so that it lies on both tubes.
    const T3DVector A{0, 0, 0};
    const T3DVector B{100, 0, 0};
    const T3DVector C{100, 0, -80};
    auto Pipe = PipeThrough({{A, 1}, {B, 1}, {C, 1}}, 6, OutsideOnly);
    const T3DMesh& Mesh = *Pipe->Mesh();
    ExpectSoundMesh(Mesh);
    for (const T3DVertex& Vertex : Mesh.Vertices) {
        const double First = DistanceFromLine(Vertex.Position, A, B - A);
        const double Second = DistanceFromLine(Vertex.Position, B, C - B);
        // A vertex at either end lies on just one of the tubes, so the nearer line counts. At the
        // bend a plain circle of radius 6 set across the corner would come within 6 x cos 45°,
        // about 4.24, of both lines; the ring has to reach out to about 8.49 in that direction.
        EXPECT_NEAR(std::min(First, Second), 6, 1e-9);
    }
}

TEST(T3DPipeTest, AShoulderMakesAFlatRingBetweenItsTwoRadii) {
    // A bolt of radius 3 behind a clamp disc of radius 8, as a round roller's profile begins:
    // the disc's front face at x = 0 faces along the path.
    auto Pipe = PipeThrough({{{-5, 0, 0}, 0.8}, {{0, 0, 0}, 0.8}, {{0, 0, 0}, 0.3}, {{10, 0, 0}, 0.3}}, 10,
                            OutsideOnly);
    const T3DMesh& Mesh = *Pipe->Mesh();
    ExpectSoundMesh(Mesh);
    const std::vector<std::size_t> Ring = TrianglesInPlane(Mesh, T3DVector{0, 0, 0}, T3DVector{1, 0, 0});
    // Twelve faces with two triangles each between the circle of radius 8 and the one of radius 3.
    // The two nodes at x = 0 differ in their factor alone, so this ring is the span between them.
    ASSERT_EQ(Ring.size(), 24U);
    bool Inner = false;
    bool Outer = false;
    for (std::size_t K : Ring) {
        EXPECT_GT(WindingNormal(Mesh, K).X, 0);
        for (int J = 0; J < 3; ++J) {
            const double Radius = DistanceFromLine(Corner(Mesh, K, J), T3DVector{}, T3DVector{1, 0, 0});
            EXPECT_TRUE(std::abs(Radius - 3) < 1e-9 || std::abs(Radius - 8) < 1e-9) << Radius;
            // Both flags are needed: the radius check above would also accept a ring with its
            // corners on a single circle.
            Inner = Inner || std::abs(Radius - 3) < 1e-9;
            Outer = Outer || std::abs(Radius - 8) < 1e-9;
        }
    }
    EXPECT_TRUE(Inner);
    EXPECT_TRUE(Outer);
}

TEST(T3DPipeTest, AShoulderOutwardsFacesBackAndKeepsItsRingInASpline) {
    // A growing step in a spline path: the ring faces back along the path, and the curve has
    // no NaN at the repeated node.
    auto Pipe = PipeThrough({{{0, 0, 0}, 0.3}, {{0, 20, 0}, 0.3}, {{0, 20, 0}, 1}, {{0, 30, 0}, 1}}, 10,
                            OutsideOnly, T3DPipe::TSplineMode::CubicSpline);
    const T3DMesh& Mesh = *Pipe->Mesh();
    ExpectSoundMesh(Mesh);
    const std::vector<std::size_t> Ring = TrianglesInPlane(Mesh, T3DVector{0, 20, 0}, T3DVector{0, 1, 0});
    // Without triangles in the plane the loop below would check nothing and the test would pass.
    ASSERT_FALSE(Ring.empty());
    for (std::size_t K : Ring) {
        // The radius grows from 3 to 10 at y = 20, so the exposed ring faces against the path. In
        // the previous test the radius shrinks and the ring faces along it.
        EXPECT_LT(WindingNormal(Mesh, K).Y, 0);
    }
}

TEST(T3DPipeTest, StartAndStopCloseTheEndsFacingAwayFromThePipe) {
    const T3DVector From{0, 0, 0};
    const T3DVector To{0, -50, 0};
    // A regular polygon of n corners and radius r covers n / 2 x r² x sin(2 Pi / n). The 16 in the
    // formula for Disc is the radius squared, not the number of slices, which happens to be the
    // same; the area is about 48.98.
    constexpr int Slices = 16;
    // The area of the 16-gon of radius 4 that closes each end.
    const double Disc = Slices / 2.0 * 16 * std::sin(2 * Pi / Slices);
    // Besides the parts, a case says how many triangles are expected in the plane of each end.
    struct TCase {
        T3DSolidParts Parts;
        std::size_t StartTriangles;
        std::size_t StopTriangles;
    };
    // The last case asks for both discs without the outside, so a cap must not depend on the tube
    // being drawn.
    for (const TCase& Case :
         {TCase{OutsideOnly, 0, 0}, TCase{{true, false, true, false}, Slices, 0},
          TCase{{true, false, false, true}, 0, Slices}, TCase{T3DSolidParts::All(), Slices, Slices},
          TCase{{false, false, true, true}, Slices, Slices}}) {
        SCOPED_TRACE(std::to_string(Case.StartTriangles) + " " + std::to_string(Case.StopTriangles) +
                     (Case.Parts.Outside ? " with the outside" : " without the outside"));
        auto Pipe = PipeThrough({{From, 1}, {To, 1}}, 4, Case.Parts, T3DPipe::TSplineMode::Linear, Slices);
        const T3DMesh& Mesh = *Pipe->Mesh();
        ExpectSoundMesh(Mesh);
        // The outside has 2 x 16 = 32 triangles and a disc 16, so the full pipe has 64. Sixteen
        // triangles for a 16-gon are two more than its corners alone would need: the disc is a fan
        // round a centre.
        EXPECT_EQ(Mesh.TriangleCount(),
                  (Case.Parts.Outside ? 2U * Slices : 0U) + Case.StartTriangles + Case.StopTriangles);
        const std::vector<std::size_t> Start = TrianglesInPlane(Mesh, From, To - From);
        const std::vector<std::size_t> Stop = TrianglesInPlane(Mesh, To, To - From);
        EXPECT_EQ(Start.size(), Case.StartTriangles);
        EXPECT_EQ(Stop.size(), Case.StopTriangles);
        double StartArea = 0;
        for (std::size_t K : Start) {
            // The path runs towards -Y, so facing away from the pipe means +Y at the start and -Y
            // at the stop.
            EXPECT_GT(WindingNormal(Mesh, K).Y, 0);
            StartArea += Length(WindingNormal(Mesh, K)) / 2;
        }
        double StopArea = 0;
        for (std::size_t K : Stop) {
            EXPECT_LT(WindingNormal(Mesh, K).Y, 0);
            StopArea += Length(WindingNormal(Mesh, K)) / 2;
        }
        // The area shows that the disc's triangles cover the end once; the count and the direction
        // alone would not.
        EXPECT_NEAR(StartArea, Case.StartTriangles ? Disc : 0, 1e-9);
        EXPECT_NEAR(StopArea, Case.StopTriangles ? Disc : 0, 1e-9);
    }
}

TEST(T3DPipeTest, ASplineRunsSmoothlyThroughItsNodesWithoutTwisting) {
    // A U-turn in the XY plane. Through each node the tube has the node's radius; the curve between
    // is finer than the polyline; frames carried without twist keep each slice at one height
    // above the plane, so the outside's vertices take no more heights than there are slices (an
    // odd number, so that a frame flipped over would show).
    constexpr int Slices = 7;
    const std::vector<TPipeNode> Nodes{
        {{0, 0, 0}, 1}, {{100, 0, 0}, 1}, {{150, 60, 0}, 1}, {{100, 120, 0}, 1}, {{0, 120, 0}, 1}};
    auto Spline = PipeThrough(Nodes, 10, OutsideOnly, T3DPipe::TSplineMode::CubicSpline, Slices);
    auto Polyline = PipeThrough(Nodes, 10, OutsideOnly, T3DPipe::TSplineMode::Linear, Slices);
    const T3DMesh& Mesh = *Spline->Mesh();
    ExpectSoundMesh(Mesh);
    // The polyline has four spans of 7 faces, 56 triangles, so the spline needs more than 168.
    EXPECT_GT(Mesh.TriangleCount(), 3 * Polyline->Mesh()->TriangleCount());
    std::vector<double> Heights;
    for (const T3DVertex& Vertex : Mesh.Vertices) {
        bool Known = false;
        for (double Height : Heights) {
            // Heights closer than 1e-6 count as one, so rounding along the curve does not add to
            // the list.
            Known = Known || std::abs(Height - Vertex.Position.Z) < 1e-6;
        }
        if (!Known) {
            Heights.push_back(Vertex.Position.Z);
        }
    }
    EXPECT_LE(Heights.size(), static_cast<std::size_t>(Slices));
    for (const TPipeNode& Node : Nodes) {
        SCOPED_TRACE(Node.Position.X);
        int AtRadius = 0;
        for (const T3DVertex& Vertex : Mesh.Vertices) {
            // This is the distance from the node itself, not from the axis: for radius 10 a vertex
            // must lie between 9.5 and 10.5 away. The band of 5 % leaves room for a ring that does
            // not sit exactly at the node.
            if (std::abs(Length(Vertex.Position - Node.Position) - 10 * Node.Factor) <
                0.05 * 10 * Node.Factor) {
                ++AtRadius;
            }
        }
        // At least as many vertices as one full ring has.
        EXPECT_GE(AtRadius, Slices);
    }
}

TEST(T3DPipeTest, AStraightSplineOfOneRadiusIsNotSubdivided) {
    // A disk: two nodes, one radius.
    auto Pipe = PipeThrough({{{0, 0, 0}, 1}, {{8, 0, 0}, 1}}, 20, T3DSolidParts::All(),
                            T3DPipe::TSplineMode::CubicSpline, 100);
    const T3DMesh& Mesh = *Pipe->Mesh();
    ExpectSoundMesh(Mesh);
    // One span of 100 faces gives 200 triangles and the two discs 100 each. A spline cut into two
    // pieces would already give 600.
    EXPECT_EQ(Mesh.TriangleCount(), 400U);
}

TEST(T3DPipeTest, AKnobsSplineFollowsItsRadiusFactors) {
    // Straight along X, but the radius changes: the spline subdivides it, keeps each node's
    // radius and never goes below zero.
    const std::vector<double> Factors{1, 1, 0.6, 0.9, 1};
    // The nodes stand 10 apart on the X axis with radii 25, 25, 15, 22.5 and 25.
    std::vector<TPipeNode> Nodes;
    for (std::size_t K = 0; K < Factors.size(); ++K) {
        Nodes.push_back({{10.0 * static_cast<double>(K), 0, 0}, Factors[K]});
    }
    auto Pipe = PipeThrough(Nodes, 25, T3DSolidParts::All(), T3DPipe::TSplineMode::CubicSpline);
    const T3DMesh& Mesh = *Pipe->Mesh();
    ExpectSoundMesh(Mesh);
    for (std::size_t K = 0; K < Nodes.size(); ++K) {
        SCOPED_TRACE(K);
        bool Found = false;
        for (const T3DVertex& Vertex : Mesh.Vertices) {
            if (std::abs(Vertex.Position.X - Nodes[K].Position.X) < 1e-9) {
                // One vertex at the right radius is enough, because others may share the same X: a
                // disc's centre lies in the plane of its end at radius 0.
                Found = Found || std::abs(DistanceFromLine(Vertex.Position, T3DVector{}, T3DVector{1, 0, 0}) -
                                          25 * Factors[K]) < 1e-9;
            }
        }
        EXPECT_TRUE(Found);
    }
    std::vector<double> Stations;
    for (const T3DVertex& Vertex : Mesh.Vertices) {
        Stations.push_back(Vertex.Position.X);
    }
    std::sort(Stations.begin(), Stations.end());
    // std::unique joins neighbours only, so the stations have to be sorted first. A pipe drawn
    // straight from node to node would leave 5 stations; more than 10 show that the spans were
    // divided.
    Stations.erase(std::unique(Stations.begin(), Stations.end(),
                               [](double A, double B) { return std::abs(A - B) < 1e-9; }),
                   Stations.end());
    EXPECT_GT(Stations.size(), 2 * Nodes.size());
}

TEST(T3DPipeTest, APipeNarrowingToAPointMakesNoTrianglesWithoutArea) {
    // A cone from radius 6 to a point and a span along it at radius 0.
    auto Pipe = PipeThrough({{{0, 0, 0}, 1}, {{0, 0, 30}, 0}, {{0, 0, 40}, 0}}, 6, T3DSolidParts::All());
    const T3DMesh& Mesh = *Pipe->Mesh();
    ExpectSoundMesh(Mesh);
    // The cone's 12 triangles and the start disc's 12; no stop disc at radius 0.
    EXPECT_EQ(Mesh.TriangleCount(), 24U);
    // Where a ring shrinks to a point, one of the two triangles of each face has two equal corners
    // and must be left out, hence 12 and not 24 for the cone. The last span has no radius at
    // either end and adds none.
    for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
        EXPECT_GT(Length(WindingNormal(Mesh, K)), 1e-6) << "triangle " << K;
    }
}

TEST(T3DPipeTest, TooFewNodesNoRadiusOrNoLengthGiveAnEmptyMesh) {
    struct TCase {
        const char* Name;
        std::vector<TPipeNode> Nodes;
        double Radius;
    };
    // Each case lacks something else: a path, a second node, a positive radius, or any distance
    // between the nodes.
    const std::vector<TCase> Cases{
        {"no nodes", {}, 5},
        {"one node", {{{1, 2, 3}, 1}}, 5},
        {"radius 0", {{{0, 0, 0}, 1}, {{10, 0, 0}, 1}}, 0},
        {"negative radius", {{{0, 0, 0}, 1}, {{10, 0, 0}, 1}}, -2},
        {"all at one place", {{{4, 4, 4}, 1}, {{4, 4, 4}, 1}, {{4, 4, 4}, 1}}, 5},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Both modes run through the same cases, as a spline needs spans with a length just as a
        // polyline does.
        for (T3DPipe::TSplineMode Mode : {T3DPipe::TSplineMode::Linear, T3DPipe::TSplineMode::CubicSpline}) {
            auto Pipe = PipeThrough(Case.Nodes, Case.Radius, T3DSolidParts::All(), Mode);
            EXPECT_EQ(Pipe->Mesh()->TriangleCount(), 0U);
            // Not even loose vertices may remain, which the triangle count would not show.
            EXPECT_TRUE(Pipe->Mesh()->Vertices.empty());
        }
    }
}

namespace {

// Every vertex of AOf lies within 1e-9 of some vertex of AIn.
void ExpectVerticesAmong(const T3DMesh& AOf, const T3DMesh& AIn) {
    for (std::size_t K = 0; K < AOf.Vertices.size(); ++K) {
        // Starts at infinity, so the check fails if AIn has no vertices. The search is over every
        // pair, which is fine for meshes of this size.
        double Nearest = HUGE_VAL;
        for (const T3DVertex& Other : AIn.Vertices) {
            Nearest = std::min(Nearest, Length(AOf.Vertices[K].Position - Other.Position));
        }
        EXPECT_LT(Nearest, 1e-9) << "vertex " << K;
    }
}

} // namespace

TEST(T3DPipeTest, ARepeatedNodeAtABendDrawsTheSameBend) {
    // The pipe handle's path repeats its corner nodes: the second copy keeps the bend's mitre
    // and the span of no length between the copies draws nothing.
    struct TCase {
        const char* Name;
        T3DVector A;
        T3DVector B;
        T3DVector C;
    };
    const std::vector<TCase> Cases{
        {"square bend", {0, 0, 0}, {100, 0, 0}, {100, 0, -80}},
        {"obtuse bend out of the axes", {0, 0, 0}, {60, 30, 10}, {90, 100, -40}},
    };
    for (const TCase& Case : Cases) {
        for (const T3DSolidParts& Parts : {OutsideOnly, T3DSolidParts::All()}) {
            // Parts.Start is set in just one of the two choices of parts, so it serves to name
            // them.
            SCOPED_TRACE(std::string(Case.Name) + (Parts.Start ? " closed" : " open"));
            auto Plain = PipeThrough({{Case.A, 1}, {Case.B, 1}, {Case.C, 1}}, 6, Parts);
            // The same path with the bend's node given twice at the same factor. In the shoulder
            // tests the factor changes at the repeated node and a ring appears; here nothing may
            // be added.
            auto Repeated = PipeThrough({{Case.A, 1}, {Case.B, 1}, {Case.B, 1}, {Case.C, 1}}, 6, Parts);
            const T3DMesh& Expected = *Plain->Mesh();
            const T3DMesh& Actual = *Repeated->Mesh();
            ExpectSoundMesh(Actual);
            EXPECT_EQ(Actual.TriangleCount(), Expected.TriangleCount());
            ExpectVerticesAmong(Actual, Expected);
            // The second call, with the meshes exchanged, is needed as well: the first would pass
            // if the mesh with the repeated node had lost a ring. Neither depends on the order or
            // number of the vertices, so a doubled ring at the bend is allowed.
            ExpectVerticesAmong(Expected, Actual);
            EXPECT_NEAR(MeshArea(Actual), MeshArea(Expected), 1e-9 * MeshArea(Expected));
        }
    }
}

TEST(T3DPipeTest, FewerThanThreeSlicesRaise) {
    T3DPipe Pipe;
    // The refused call must leave the slices as they were, at the default of 16. Three is the
    // smallest number that encloses an area, and it is accepted.
    EXPECT_THROW(Pipe.SetSlices(2), EkwDeveloperException);
    EXPECT_EQ(Pipe.Slices(), 16);
    Pipe.SetSlices(3);
    EXPECT_EQ(Pipe.Slices(), 3);
}

// --- Extrusion solids -----------------------------------------------------------------------------

namespace {

// A U of wall 2 round a slot 10 wide and 20 deep, open at the top.
const std::vector<T3DContourPoint> UContour{{0, 0},  {14, 0}, {14, 22}, {12, 22},
                                            {12, 2}, {2, 2},  {2, 22},  {0, 22}};

std::unique_ptr<T3DExtrusionSolid> Extrude(const std::vector<T3DContourPoint>& AContour, double AHeight,
                                           T3DSolidParts AParts) {
    // One contour, extruded from Z = 0 up to AHeight. The parts are a required argument because
    // the counts and the bounding box depend on them.
    auto Solid = std::make_unique<T3DExtrusionSolid>();
    Solid->AddContour(AContour);
    Solid->SetHeight(AHeight);
    Solid->SetParts(AParts);
    return Solid;
}

} // namespace

TEST(T3DExtrusionSolidTest, TheBoundingBoxIsTheContoursBoxTimesTheHeight) {
    auto Solid = Extrude(UContour, 50, T3DSolidParts::All());
    const T3DMesh& Mesh = *Solid->Mesh();
    // Has to stop the test when it fails, since the first vertex seeds both ends of the box on the
    // next line.
    ASSERT_FALSE(Mesh.Vertices.empty());
    T3DVector Low = Mesh.Vertices[0].Position;
    T3DVector High = Low;
    for (const T3DVertex& Vertex : Mesh.Vertices) {
        Low = T3DVector{std::min(Low.X, Vertex.Position.X), std::min(Low.Y, Vertex.Position.Y),
                        std::min(Low.Z, Vertex.Position.Z)};
        High = T3DVector{std::max(High.X, Vertex.Position.X), std::max(High.Y, Vertex.Position.Y),
                         std::max(High.Z, Vertex.Position.Z)};
    }
    ExpectNear(Low, {0, 0, 0}, VectorEps);
    // The contour is 14 wide and 22 high, and the solid grows towards +Z from 0 to the height of
    // 50.
    ExpectNear(High, {14, 22, 50}, VectorEps);
}

TEST(T3DExtrusionSolidTest, WallsFaceOutwardsOnAConcaveContourEitherWayRound) {
    for (bool Backwards : {false, true}) {
        SCOPED_TRACE(Backwards ? "clockwise" : "anticlockwise");
        const std::vector<T3DContourPoint> Contour = Backwards ? Reversed(UContour) : UContour;
        auto Solid = Extrude(Contour, 30, OutsideOnly);
        const T3DMesh& Mesh = *Solid->Mesh();
        ExpectSoundMesh(Mesh);
        // Two triangles for each of the 8 edges, the closing one included.
        ASSERT_EQ(Mesh.TriangleCount(), 2 * Contour.size());
        double WallArea = 0;
        for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
            const T3DVector Winding = WindingNormal(Mesh, K);
            WallArea += Length(Winding) / 2;
            // A wall stands along Z, so its normal is level.
            EXPECT_NEAR(Winding.Z, 0, 1e-9);
            // Just outside the wall is outside the contour, just inside is inside it.
            const T3DVector Centre =
                (Corner(Mesh, K, 0) + Corner(Mesh, K, 1) + Corner(Mesh, K, 2)) * (1.0 / 3);
            // 0.01 is far below the wall thickness of 2, so the step inwards stays within the wall
            // and the step outwards within the slot. Pointing away from the solid's middle would
            // be the wrong test here, because the slot's walls face each other.
            const T3DVector Step = Normalised(Winding) * 0.01;
            EXPECT_FALSE(InsideOutline(Contour, Centre.X + Step.X, Centre.Y + Step.Y)) << "triangle " << K;
            EXPECT_TRUE(InsideOutline(Contour, Centre.X - Step.X, Centre.Y - Step.Y)) << "triangle " << K;
        }
        // The walls cover the contour's perimeter times the height.
        double Perimeter = 0;
        for (std::size_t K = 0; K < Contour.size(); ++K) {
            const T3DContourPoint& A = Contour[K];
            const T3DContourPoint& B = Contour[(K + 1) % Contour.size()];
            Perimeter += std::hypot(B.X - A.X, B.Y - A.Y);
        }
        // The perimeter is 14 + 22 + 2 + 20 + 10 + 20 + 2 + 22 = 112, so the walls cover 3360.
        EXPECT_NEAR(WallArea, Perimeter * 30, 1e-9);
    }
}

TEST(T3DExtrusionSolidTest, StartAndStopCapsCoverTheContourFacingAwayFromTheSolid) {
    for (bool Backwards : {false, true}) {
        SCOPED_TRACE(Backwards ? "clockwise" : "anticlockwise");
        const std::vector<T3DContourPoint> Contour = Backwards ? Reversed(UContour) : UContour;
        auto Solid = Extrude(Contour, 30, T3DSolidParts::All());
        const T3DMesh& Mesh = *Solid->Mesh();
        ExpectSoundMesh(Mesh);
        const std::vector<std::size_t> Start = TrianglesInPlane(Mesh, T3DVector{0, 0, 0}, T3DVector{0, 0, 1});
        const std::vector<std::size_t> Stop = TrianglesInPlane(Mesh, T3DVector{0, 0, 30}, T3DVector{0, 0, 1});
        // Eight points give 6 triangles for each cap. The normals must be the same for both walks,
        // so the caps cannot simply take over the contour's own direction.
        ASSERT_EQ(Start.size(), Contour.size() - 2);
        ASSERT_EQ(Stop.size(), Contour.size() - 2);
        double StartArea = 0;
        double StopArea = 0;
        for (std::size_t K : Start) {
            EXPECT_LT(WindingNormal(Mesh, K).Z, 0);
            StartArea += Length(WindingNormal(Mesh, K)) / 2;
        }
        for (std::size_t K : Stop) {
            EXPECT_GT(WindingNormal(Mesh, K).Z, 0);
            StopArea += Length(WindingNormal(Mesh, K)) / 2;
        }
        // The U covers 14 x 22 less the slot's 10 x 20, which is 108. A cap laid across the slot
        // would cover more.
        EXPECT_NEAR(StartArea, OutlineArea(Contour), 1e-9);
        EXPECT_NEAR(StopArea, OutlineArea(Contour), 1e-9);
    }
}

TEST(T3DExtrusionSolidTest, PartsChooseTheSurfaces) {
    // For the U these are 16 wall triangles and 6 for a cap, so the cases expect 16, 6, 6, 28 and
    // 0.
    const std::size_t Walls = 2 * UContour.size();
    const std::size_t Cap = UContour.size() - 2;
    struct TCase {
        T3DSolidParts Parts;
        std::size_t Triangles;
    };
    for (const TCase& Case :
         {TCase{OutsideOnly, Walls}, TCase{{false, false, true, false}, Cap},
          TCase{{false, false, false, true}, Cap}, TCase{{true, true, true, true}, Walls + 2 * Cap},
          TCase{{false, true, false, false}, 0}}) {
        SCOPED_TRACE(Case.Triangles);
        // The solid is a temporary that lives until the end of this statement, long enough for its
        // mesh to be counted.
        EXPECT_EQ(Extrude(UContour, 5, Case.Parts)->Mesh()->TriangleCount(), Case.Triangles);
    }
}

TEST(T3DExtrusionSolidTest, EachContourIsExtrudedOnItsOwnAndBadOnesAreSkipped) {
    T3DExtrusionSolid Solid;
    Solid.SetParts(T3DSolidParts::All());
    Solid.SetHeight(10);
    // Two points and then three on one line: neither encloses an area, and neither may raise or
    // spoil the contours added later.
    Solid.AddContour({{0, 0}, {4, 0}});
    Solid.AddContour({{0, 0}, {5, 5}, {10, 10}});
    EXPECT_EQ(Solid.Mesh()->TriangleCount(), 0U);
    // A square with a repeated and a closing point, and a triangle apart from it.
    Solid.AddContour({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    Solid.AddContour({{5, 5}, {8, 5}, {5, 9}});
    const T3DMesh& Mesh = *Solid.Mesh();
    ExpectSoundMesh(Mesh);
    // The square is down to 4 points: 8 wall triangles and 2 for each cap. The triangle has 6 and
    // 1 for each cap. Together that is 20.
    EXPECT_EQ(Mesh.TriangleCount(), (8U + 2 * 2) + (6U + 2 * 1));
    // The contours stay in the solid; a height that is not positive is enough to leave the mesh
    // empty.
    for (double Height : {0.0, -3.0}) {
        Solid.SetHeight(Height);
        EXPECT_EQ(Solid.Mesh()->TriangleCount(), 0U) << Height;
    }
}

TEST(T3DExtrusionSolidTest, ASpikeInTheContourGetsNeitherWallNorCap) {
    // A 4 x 4 square with a spike of no width running out of its top edge and back.
    const std::vector<T3DContourPoint> Spiked{{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 9}, {2, 4}, {0, 4}};
    auto Solid = Extrude(Spiked, 10, T3DSolidParts::All());
    const T3DMesh& Mesh = *Solid->Mesh();
    ExpectSoundMesh(Mesh);
    // Goes by the indices, so it looks at the corners that triangles really use. A vertex out on
    // the spike that no triangle names would not count.
    for (std::uint32_t Index : Mesh.Indices) {
        EXPECT_LE(Mesh.Vertices[Index].Position.Y, 4 + VectorEps) << "a triangle out on the spike";
    }
    // The square's four walls, the top edge in two, and a cap of the square at each end.
    double WallArea = 0;
    for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
        const T3DVector Winding = WindingNormal(Mesh, K);
        // Leaves out the caps, whose winding points along Z.
        if (std::abs(Winding.Z) < 1e-9) {
            WallArea += Length(Winding) / 2;
        }
    }
    EXPECT_NEAR(WallArea, 16 * 10, 1e-9);
    // The node at (2, 4) stays as a point on the top edge, so there are 5 walls with 10 triangles,
    // and a cap over 5 points has 3: 16 in total.
    EXPECT_EQ(Mesh.TriangleCount(), 2 * 5 + 2 * 3U);
}

// --- The tree -------------------------------------------------------------------------------------

namespace {

// Counts its own destruction.
class TCountedObject : public T3DDummyCube {
public:
    // Keeps a reference to the caller's counter, which must outlive the object. The tests declare
    // the counter before the root for that reason: locals are destroyed in reverse order.
    TCountedObject(std::string AName, int& ADestroyed)
        : T3DDummyCube(std::move(AName))
        , FDestroyed(ADestroyed) {}
    // The destructor overrides a virtual one, so the count also rises when the object is deleted
    // through a pointer to its base class.
    ~TCountedObject() override { ++FDestroyed; }

private:
    int& FDestroyed;
};

} // namespace

TEST(T3DSceneObjectTest, AddChildAppendsAndReturnsTheChild) {
    T3DDummyCube Root("root");
    // The parent takes over the object and hands back a plain pointer of the type passed in, so no
    // cast is needed. That pointer is good for as long as the parent keeps the child.
    T3DPolygon* First = Root.AddChild(std::make_unique<T3DPolygon>("first"));
    T3DDummyCube* Second = Root.AddChild(std::make_unique<T3DDummyCube>("second"));
    ASSERT_EQ(Root.Count(), 2U);
    EXPECT_EQ(Root.Child(0), First);
    EXPECT_EQ(Root.Child(1), Second);
    EXPECT_EQ(First->Parent(), &Root);
    EXPECT_EQ(Second->Parent(), &Root);
    EXPECT_EQ(Root.Parent(), nullptr);
    EXPECT_EQ(First->Name(), "first");
    // A null child is refused and must not leave an empty place in the list, hence the count after
    // it.
    EXPECT_THROW(Root.AddChild(std::unique_ptr<T3DDummyCube>()), EkwDeveloperException);
    EXPECT_EQ(Root.Count(), 2U);
}

TEST(T3DSceneObjectTest, AChildOutOfRangeRaises) {
    T3DDummyCube Root("root");
    // Valid indices run from 0 to Count() - 1, so an empty object has none.
    EXPECT_THROW(Root.Child(0), EkwDeveloperException);
    Root.AddChild(std::make_unique<T3DDummyCube>("only"));
    EXPECT_NO_THROW(Root.Child(0));
    EXPECT_THROW(Root.Child(1), EkwDeveloperException);
}

TEST(T3DSceneObjectTest, FindChildLooksOnlyAtDirectChildren) {
    T3DDummyCube Root("root");
    T3DDummyCube* Bits = Root.AddChild(std::make_unique<T3DDummyCube>("bits"));
    T3DDummyCube* Front = Bits->AddChild(std::make_unique<T3DDummyCube>("front"));
    // The object exists two levels down. Callers have to go through "bits" to reach it.
    EXPECT_EQ(Root.FindChild("front"), nullptr);
    EXPECT_EQ(Root.FindChild("bits"), Bits);
    EXPECT_EQ(Bits->FindChild("front"), Front);
    EXPECT_EQ(Root.FindChild(""), nullptr);
    // Of two children with one name, the first.
    T3DDummyCube* Again = Root.AddChild(std::make_unique<T3DDummyCube>("front"));
    Root.AddChild(std::make_unique<T3DDummyCube>("front"));
    EXPECT_EQ(Root.FindChild("front"), Again);
}

TEST(T3DSceneObjectTest, RemoveChildHandsTheChildBack) {
    int Destroyed = 0;
    T3DDummyCube Root("root");
    T3DSceneObject* Kept = Root.AddChild(std::make_unique<TCountedObject>("kept", Destroyed));
    T3DSceneObject* Taken = Root.AddChild(std::make_unique<TCountedObject>("taken", Destroyed));
    T3DSceneObject* Grandchild = Kept->AddChild(std::make_unique<TCountedObject>("grandchild", Destroyed));
    // Asking the wrong parent gives null and does not raise; the grandchild stays where it is.
    EXPECT_EQ(Root.RemoveChild(Grandchild), nullptr);
    EXPECT_EQ(Kept->Count(), 1U);
    // Ownership comes back to the caller with the pointer. The object is alive, as the counter
    // still at 0 shows, and goes when Back is reset.
    std::unique_ptr<T3DSceneObject> Back = Root.RemoveChild(Taken);
    ASSERT_EQ(Back.get(), Taken);
    EXPECT_EQ(Back->Parent(), nullptr);
    ASSERT_EQ(Root.Count(), 1U);
    EXPECT_EQ(Root.Child(0), Kept);
    EXPECT_EQ(Destroyed, 0);
    Back.reset();
    EXPECT_EQ(Destroyed, 1);
}

TEST(T3DSceneObjectTest, DeleteChildrenFreesTheWholeSubtree) {
    int Destroyed = 0;
    T3DDummyCube Root("root");
    T3DSceneObject* First = Root.AddChild(std::make_unique<TCountedObject>("first", Destroyed));
    First->AddChild(std::make_unique<TCountedObject>("grandchild", Destroyed));
    Root.AddChild(std::make_unique<TCountedObject>("second", Destroyed));
    // Three objects go: the two children and the grandchild below the first. Calling it again on
    // the empty root changes nothing.
    Root.DeleteChildren();
    EXPECT_EQ(Root.Count(), 0U);
    EXPECT_EQ(Destroyed, 3);
    Root.DeleteChildren();
    EXPECT_EQ(Destroyed, 3);
    {
        // No explicit delete: the parent's own destructor has to take the child with it when the
        // block ends.
        T3DDummyCube Scope("scope");
        Scope.AddChild(std::make_unique<TCountedObject>("child", Destroyed));
    }
    EXPECT_EQ(Destroyed, 4);
}

TEST(T3DSceneObjectTest, HidingAnObjectLeavesItsChildrensFlags) {
    T3DDummyCube Root("root");
    T3DDummyCube* Child = Root.AddChild(std::make_unique<T3DDummyCube>("child"));
    EXPECT_TRUE(Root.Visible());
    EXPECT_TRUE(Child->Visible());
    // Visible() reports an object's own flag and not whether its parents are shown, so code that
    // draws has to look at the parents itself.
    Root.SetVisible(false);
    EXPECT_FALSE(Root.Visible());
    EXPECT_TRUE(Child->Visible());
    Child->SetVisible(false);
    Root.SetVisible(true);
    EXPECT_TRUE(Root.Visible());
    EXPECT_FALSE(Child->Visible());
}

TEST(T3DSceneObjectTest, GroupingObjectsLinesCamerasAndLightsDrawNoSurface) {
    // The objects are const, so Mesh() must be callable without changing them.
    const T3DDummyCube Cube;
    const T3DLines Lines;
    const T3DCamera Camera;
    const T3DLightSource Light;
    EXPECT_EQ(Cube.Mesh(), nullptr);
    EXPECT_EQ(Lines.Mesh(), nullptr);
    EXPECT_EQ(Camera.Mesh(), nullptr);
    EXPECT_EQ(Light.Mesh(), nullptr);
    const T3DPolygon Polygon;
    // A polygon without nodes returns a mesh with nothing in it. Null is kept for objects that
    // have no surface by their kind.
    EXPECT_NE(Polygon.Mesh(), nullptr);
}

// --- Rotations ------------------------------------------------------------------------------------

namespace {

T3DVector Image(const T3DSceneObject& AObject, const T3DVector& ADirection) {
    // Transforms a direction, so the object's position has no part in the result.
    return AObject.AbsoluteMatrix().TransformDirection(ADirection);
}

// Right angles leave no rounding: the images are compared exactly.
void ExpectExactly(const T3DVector& AActual, double AX, double AY, double AZ) {
    // Comparing with == treats -0.0 and 0.0 as equal, so the sign of a zero does not matter.
    EXPECT_EQ(AActual.X, AX);
    EXPECT_EQ(AActual.Y, AY);
    EXPECT_EQ(AActual.Z, AZ);
}

} // namespace

TEST(T3DSceneObjectTest, TheAnglesTurnTheAxesTheStatedWay) {
    T3DDummyCube Turned;
    Turned.SetTurnAngle(-90);
    // A positive turn is right-handed about Y and takes X to -Z, so -90 takes X to +Z. The axis
    // turned about must stay where it is, which the second check covers.
    ExpectExactly(Image(Turned, {1, 0, 0}), 0, 0, 1);
    ExpectExactly(Image(Turned, {0, 1, 0}), 0, 1, 0);
    T3DDummyCube TurnedBack;
    TurnedBack.SetTurnAngle(90);
    ExpectExactly(Image(TurnedBack, {1, 0, 0}), 0, 0, -1);

    T3DDummyCube Pitched;
    Pitched.SetPitchAngle(90);
    // A positive pitch takes Y to -Z. That is opposite to the right-handed turn about +X, which
    // would take Y to +Z.
    ExpectExactly(Image(Pitched, {0, 1, 0}), 0, 0, -1);
    ExpectExactly(Image(Pitched, {1, 0, 0}), 1, 0, 0);

    T3DDummyCube Rolled;
    Rolled.SetRollAngle(90);
    ExpectExactly(Image(Rolled, {1, 0, 0}), 0, 1, 0);
    ExpectExactly(Image(Rolled, {0, 0, 1}), 0, 0, 1);

    T3DDummyCube HalfTurned;
    HalfTurned.SetTurnAngle(180);
    ExpectExactly(Image(HalfTurned, {1, 0, 0}), -1, 0, 0);
    ExpectExactly(Image(HalfTurned, {0, 0, 1}), 0, 0, -1);

    // Other angles by the right-handed rule about the same axes.
    T3DDummyCube Thirty;
    Thirty.SetRollAngle(30);
    ExpectNear(Image(Thirty, {1, 0, 0}), {std::cos(Pi / 6), 0.5, 0}, 1e-12);
}

TEST(T3DSceneObjectTest, EachAngleTurnsAboutTheObjectsOwnAxesInTheOrderSet) {
    T3DDummyCube TurnThenRoll;
    // The same two angles set in the other order give another result, so the angles alone do not
    // describe the orientation: code that restores an object has to set them in the same order.
    TurnThenRoll.SetTurnAngle(90);
    TurnThenRoll.SetRollAngle(90);
    T3DDummyCube RollThenTurn;
    RollThenTurn.SetRollAngle(90);
    RollThenTurn.SetTurnAngle(90);
    // Turned first, the object's Z lies along the scene's X and the roll swings X up to Y.
    ExpectExactly(Image(TurnThenRoll, {1, 0, 0}), 0, 1, 0);
    ExpectExactly(Image(TurnThenRoll, {0, 0, 1}), 1, 0, 0);
    // Rolled first, its Y lies along -X and the turn takes X to -Z.
    ExpectExactly(Image(RollThenTurn, {1, 0, 0}), 0, 0, -1);
    ExpectExactly(Image(RollThenTurn, {0, 0, 1}), 0, 1, 0);
    EXPECT_EQ(TurnThenRoll.TurnAngle(), 90);
    EXPECT_EQ(TurnThenRoll.RollAngle(), 90);
    EXPECT_EQ(TurnThenRoll.PitchAngle(), 0);
}

TEST(T3DSceneObjectTest, SettingAnAngleAgainTurnsByTheChange) {
    T3DDummyCube Stepped;
    Stepped.SetTurnAngle(30);
    // Applies the difference of -120 to the 30 already there and ends at -90, the same as a single
    // turn. With one axis in play the steps simply add up.
    Stepped.SetTurnAngle(-90);
    ExpectNear(Image(Stepped, {1, 0, 0}), {0, 0, 1}, 1e-12);
    EXPECT_EQ(Stepped.TurnAngle(), -90);
    // A pitch set again after a roll turns by the change, 45, about the object's own X, which
    // the roll has not moved.
    T3DDummyCube Object;
    Object.SetPitchAngle(45);
    Object.SetRollAngle(90);
    Object.SetPitchAngle(90);
    const double C = std::cos(Pi / 4);
    // The steps are pitch 45, roll 90, pitch 45. X stays under the last pitch, goes to Y by the
    // roll and then to (0, C, -C) by the first pitch. Rebuilding from the final angles, pitch 90
    // and then roll 90, would give (0, 0, -1).
    ExpectNear(Image(Object, {1, 0, 0}), {0, C, -C}, 1e-12);
    ExpectNear(Image(Object, {0, 1, 0}), {-C, -0.5, -0.5}, 1e-12);
    Object.ResetRotations();
    // Resetting clears the stored angles as well as the orientation, so the next angle set counts
    // from 0.
    ExpectExactly(Image(Object, {1, 0, 0}), 1, 0, 0);
    ExpectExactly(Image(Object, {0, 1, 0}), 0, 1, 0);
    EXPECT_EQ(Object.PitchAngle(), 0);
    EXPECT_EQ(Object.RollAngle(), 0);
}

TEST(T3DMatrixTest, HugeAndInfiniteAnglesAreSafe) {
    const T3DVector Axis{0, 1, 0};
    // Whole numbers of quarter turns far beyond any integer type stay exact.
    for (double Angle : {90 * std::ldexp(1.0, 60), -90 * std::ldexp(1.0, 60), 90 * std::ldexp(1.0, 70),
                         90 * std::ldexp(1.0, 1000)}) {
        SCOPED_TRACE(Angle);
        // The angles are 90 times a power of two that is a multiple of 4, so the result is a whole
        // number of full turns. Turning the number of quarters into an integer would overflow.
        const T3DMatrix Rotation = T3DMatrix::Rotation(Axis, Angle);
        for (int Row = 0; Row < 4; ++Row) {
            for (int Column = 0; Column < 4; ++Column) {
                EXPECT_EQ(Rotation.M[Row][Column], Row == Column ? 1 : 0) << Row << ", " << Column;
            }
        }
    }
    // One quarter more than a large multiple of four, either way round.
    const double Odd = std::ldexp(1.0, 46) + 1;
    // 2^46 + 1 quarters leave a remainder of 1 after dividing by 4, so this is a turn by 90. The
    // product 90 x Odd still fits a double exactly; with a much larger power the extra quarter
    // would be lost before the call.
    ExpectExactly(T3DMatrix::Rotation(Axis, 90 * Odd).TransformDirection({1, 0, 0}), 0, 0, -1);
    ExpectExactly(T3DMatrix::Rotation(Axis, -90 * Odd).TransformDirection({1, 0, 0}), 0, 0, 1);
    // An infinite angle or one that is not a number has no rotation: its entries are NaN.
    for (double Angle : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(Angle);
        const T3DMatrix Rotation = T3DMatrix::Rotation(Axis, Angle);
        // NaN is not equal to itself, so it has to be tested with isnan. For a turn about Y the
        // angle enters these four entries.
        EXPECT_TRUE(std::isnan(Rotation.M[0][0]));
        EXPECT_TRUE(std::isnan(Rotation.M[0][2]));
        EXPECT_TRUE(std::isnan(Rotation.M[2][0]));
        EXPECT_TRUE(std::isnan(Rotation.M[2][2]));
    }
}

TEST(T3DSceneObjectTest, TheAbsoluteMatrixRunsThroughEveryParent) {
    T3DDummyCube Root("root");
    T3DDummyCube* Panel = Root.AddChild(std::make_unique<T3DDummyCube>("panel"));
    Panel->SetPosition(100, 0, 0);
    Panel->SetTurnAngle(-90);
    T3DDummyCube* Bits = Panel->AddChild(std::make_unique<T3DDummyCube>("bits"));
    Bits->SetX(10);
    T3DDummyCube* Part = Bits->AddChild(std::make_unique<T3DDummyCube>("part"));
    Part->SetPosition(0, 5, 2);
    Part->SetRollAngle(90);
    // Moved last on purpose: the change has to reach objects that were placed further down before
    // it.
    Root.SetPosition(0, 0, -1000);
    // The panel's X runs along the scene's +Z, its Z along -X.
    ExpectNear(Bits->AbsolutePosition(), {100, 0, -990}, VectorEps);
    // From the bits at (100, 0, -990), the part's Y of 5 stays and its Z of 2 runs along -X, which
    // gives (98, 5, -990).
    ExpectNear(Part->AbsolutePosition(), {98, 5, -990}, VectorEps);
    // The part's own roll takes its X to Y, so a point 1 along X ends up 1 higher.
    ExpectNear(Part->AbsoluteMatrix().TransformPoint({1, 0, 0}), {98, 6, -990}, VectorEps);
    // The roll takes Y to the parent's -X, and the panel's turn takes that to the scene's -Z.
    ExpectNear(Image(*Part, {0, 1, 0}), {0, 0, -1}, VectorEps);
    ExpectNear(Root.AbsolutePosition(), {0, 0, -1000}, VectorEps);
}

// --- Materials ------------------------------------------------------------------------------------

TEST(T3DMaterialTest, ANewMaterialHasTheLibraryDefaultsOnBothSides) {
    T3DMaterialLibrary Library;
    T3DMaterial& Material = Library.AddMaterial("matPlain");
    EXPECT_EQ(Material.Name(), "matPlain");
    // The same values are asked of both sides, so a side left unset would show.
    for (const T3DFaceProperties* Side : {&Material.FrontProperties(), &Material.BackProperties()}) {
        EXPECT_EQ(Side->Ambient.R, 0.2);
        EXPECT_EQ(Side->Ambient.G, 0.2);
        EXPECT_EQ(Side->Ambient.B, 0.2);
        EXPECT_EQ(Side->Ambient.A, 1);
        EXPECT_EQ(Side->Diffuse.R, 0.8);
        EXPECT_EQ(Side->Diffuse.G, 0.8);
        EXPECT_EQ(Side->Diffuse.B, 0.8);
        EXPECT_EQ(Side->Diffuse.A, 1);
    }
    EXPECT_EQ(Material.BlendingMode(), T3DBlendingMode::Opaque);
    EXPECT_FALSE(Material.IsTransparent());
    Material.SetBlendingMode(T3DBlendingMode::Transparency);
    EXPECT_TRUE(Material.IsTransparent());
    // The sides are separate.
    Material.FrontProperties().Diffuse = T3DColor{0.1, 0.2, 0.3, 0.5};
    // Had both sides shared one set of properties, the assignment above would read back here as
    // 0.1.
    EXPECT_EQ(Material.BackProperties().Diffuse.R, 0.8);
}

TEST(T3DMaterialTest, TheLibraryKeepsItsMaterialsByNameInOrder) {
    T3DMaterialLibrary Library;
    T3DMaterial& Glass = Library.AddMaterial("matGlassFace");
    T3DMaterial& Hardware = Library.AddMaterial("matHardwareFace");
    ASSERT_EQ(Library.Count(), 2U);
    // The first reference was taken before the second material was added. It must still name the
    // same object, so the library may not move its materials as it grows.
    EXPECT_EQ(&Library.Item(0), &Glass);
    EXPECT_EQ(&Library.Item(1), &Hardware);
    EXPECT_EQ(Library.MaterialByName("matHardwareFace"), &Hardware);
    EXPECT_EQ(Library.MaterialByName("matWaterBar"), nullptr);
    // Names are compared with regard to case. A name that is not found gives null, while an index
    // out of range raises.
    EXPECT_EQ(Library.MaterialByName("matglassface"), nullptr);
    EXPECT_THROW(Library.Item(2), EkwDeveloperException);
}

TEST(T3DMaterialTest, AnEmptyOrRepeatedNameRaises) {
    T3DMaterialLibrary Library;
    Library.AddMaterial("matGlassFace");
    // Refusing a repeated name is what keeps a lookup by name unambiguous. The count shows that
    // neither failed call left a material behind.
    EXPECT_THROW(Library.AddMaterial("matGlassFace"), EkwDeveloperException);
    EXPECT_THROW(Library.AddMaterial(""), EkwDeveloperException);
    EXPECT_EQ(Library.Count(), 1U);
}

TEST(T3DMaterialTest, ADrawableTakesALibraryMaterialByName) {
    // Declared before the polygon and so destroyed after it, as the polygon refers to the
    // library's own material, not to a copy.
    T3DMaterialLibrary Library;
    Library.AddMaterial("matGlassFace");
    T3DMaterial& Hardware = Library.AddMaterial("matHardwareFace");
    T3DPolygon Polygon;
    EXPECT_EQ(Polygon.Material(), nullptr);
    EXPECT_EQ(Polygon.MaterialName(), "");
    Polygon.SetMaterial(Library, "matHardwareFace");
    EXPECT_EQ(Polygon.Material(), &Hardware);
    EXPECT_EQ(Polygon.MaterialName(), "matHardwareFace");
    try {
        Polygon.SetMaterial(Library, "matNoSuchThing");
        // Reached only if the call did not raise.
        FAIL() << "an unknown material was taken";
    } catch (const EkwDeveloperException& E) {
        // The message has to carry the name that was asked for.
        EXPECT_NE(std::string(E.what()).find("matNoSuchThing"), std::string::npos) << E.what();
    }
    // The failed call changed nothing.
    EXPECT_EQ(Polygon.Material(), &Hardware);
    EXPECT_EQ(Polygon.MaterialName(), "matHardwareFace");
}

// --- Camera ---------------------------------------------------------------------------------------

namespace {

// A camera looking from AEye at a target object at ATarget, both children of one root.
struct TCameraRig {
    T3DDummyCube Root{"root"};
    // The root owns both objects; these pointers are good as long as the rig exists.
    T3DCamera* Camera = nullptr;
    T3DDummyCube* Target = nullptr;

    TCameraRig(const T3DVector& AEye, const T3DVector& ATarget) {
        Camera = Root.AddChild(std::make_unique<T3DCamera>("camera"));
        Target = Root.AddChild(std::make_unique<T3DDummyCube>("target"));
        Camera->SetPosition(AEye);
        Target->SetPosition(ATarget);
        // DistanceToTarget() and the view are worked out from this link, so the rig sets it before
        // a test uses the camera.
        Camera->SetTargetObject(Target);
    }
};

// The pixel height of the segment from ABottom to ATop.
double ProjectedHeight(const T3DCamera& ACamera, const T3DVector& ABottom, const T3DVector& ATop, int AWidth,
                       int AHeight) {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    EXPECT_TRUE(ACamera.Project(ABottom, AWidth, AHeight, 96, X1, Y1));
    EXPECT_TRUE(ACamera.Project(ATop, AWidth, AHeight, 96, X2, Y2));
    // Pixel Y grows downwards, so the bottom has the larger value and the difference is positive
    // for an upright segment.
    return Y1 - Y2;
}

} // namespace

TEST(T3DCameraTest, AnUprightSegmentSpansItsLengthTimesTheFocalScaleOverTheDistance) {
    // Square to the view at exactly 5000: 2000 x 2 x 131.25 x 96 / (25.4 x 5000) = 396.85 px,
    // whatever the viewport's size.
    TCameraRig Rig({0, 0, 5000}, {0, 0, 0});
    Rig.Camera->SetFocalLength(131.25);
    // No viewport size enters the formula, so both calls below expect the same number of pixels.
    const double Expected = 2000 * 2 * 131.25 * 96 / (25.4 * 5000);
    EXPECT_NEAR(ProjectedHeight(*Rig.Camera, {0, -1000, 0}, {0, 1000, 0}, 728, 525), Expected, 1e-9);
    EXPECT_NEAR(ProjectedHeight(*Rig.Camera, {0, -1000, 0}, {0, 1000, 0}, 500, 500), Expected, 1e-9);
    // The scale is about 992.13; times 2000 / 5000 it gives the 396.85 above.
    EXPECT_NEAR(Rig.Camera->ProjectionScale(96), 2 * 131.25 * 96 / 25.4, 1e-12);
    // The target shows at the viewport's centre.
    double X = 0;
    double Y = 0;
    ASSERT_TRUE(Rig.Camera->Project({0, 0, 0}, 728, 525, 96, X, Y));
    // Half of 728 and half of 525. The result is not rounded to whole pixels.
    EXPECT_NEAR(X, 364, 1e-9);
    EXPECT_NEAR(Y, 262.5, 1e-9);
    // Twice the focal length, twice the size.
    Rig.Camera->SetFocalLength(262.5);
    EXPECT_NEAR(ProjectedHeight(*Rig.Camera, {0, -1000, 0}, {0, 1000, 0}, 728, 525), 2 * Expected, 1e-9);
}

TEST(T3DCameraTest, FromTheEnginesStartingPlaceTheSpanFollowsTheDistance) {
    // The camera a little above the target, as the 3D view starts: distance about 5006.
    TCameraRig Rig({0, 250, 5000}, {0, 0, 0});
    Rig.Camera->SetFocalLength(131.25);
    const double Distance = Rig.Camera->DistanceToTarget();
    EXPECT_NEAR(Distance, std::hypot(250.0, 5000.0), 1e-9);
    // The segment is no longer square to the view: its top is nearer to the eye than its bottom
    // and it is slightly foreshortened. The formula is an approximation here, hence a tolerance of
    // 1 %.
    const double Expected = 2000 * 2 * 131.25 * 96 / (25.4 * Distance);
    EXPECT_NEAR(ProjectedHeight(*Rig.Camera, {0, -1000, 0}, {0, 1000, 0}, 728, 525), Expected,
                0.01 * Expected);
}

TEST(T3DCameraTest, TheViewMatrixLooksAtTheTargetWithTheScenesYUp) {
    TCameraRig Rig({300, 400, 1200}, {100, -50, 0});
    const T3DMatrix View = Rig.Camera->ViewMatrix();
    // The eye less the target is (200, 450, 1200). In the view frame the eye is the origin and the
    // camera looks along -Z, so the target lies at minus this distance.
    const double Distance = Length(T3DVector{200, 450, 1200});
    ExpectNear(View.TransformPoint({100, -50, 0}), {0, 0, -Distance}, VectorEps);
    ExpectNear(View.TransformPoint({300, 400, 1200}), {0, 0, 0}, VectorEps);
    // Above the target is up on the screen, and the camera's right is level.
    EXPECT_GT(View.TransformPoint({100, 50, 0}).Y, 0);
    EXPECT_NEAR(View.TransformDirection({0, 1, 0}).X, 0, 1e-12);
    // The first row of the view's rotation is the camera's right in scene coordinates; with no Y
    // in it the horizon stays level.
    const T3DVector Right{View.M[0][0], View.M[0][1], View.M[0][2]};
    EXPECT_NEAR(Right.Y, 0, 1e-12);
    // A point behind the camera does not project.
    double X = 0;
    double Y = 0;
    // This point is the eye plus the same (200, 450, 1200) again, on the line from the target
    // through the eye and beyond it.
    EXPECT_FALSE(Rig.Camera->Project({500, 850, 2400}, 100, 100, 96, X, Y));
}

TEST(T3DCameraTest, MoveAroundTargetKeepsTheDistanceAndStopsShortOfThePoles) {
    TCameraRig Rig({0, 0, 5000}, {0, 0, 0});
    Rig.Camera->MoveAroundTarget(0, 90);
    // The first argument tilts up and the second goes round: 90 takes the camera from +Z to +X.
    ExpectNear(Rig.Camera->Position(), {5000, 0, 0}, 1e-9);
    Rig.Camera->MoveAroundTarget(30, -90);
    // Back over +Z and 30 degrees up: Y is 5000 x sin 30° = 2500 and Z about 4330.
    ExpectNear(Rig.Camera->Position(), {0, 2500, 5000 * std::cos(Pi / 6)}, 1e-9);
    EXPECT_NEAR(Rig.Camera->DistanceToTarget(), 5000, 1e-9);
    // Far over the top: it stops just short of straight above and keeps its side.
    Rig.Camera->MoveAroundTarget(500, 0);
    EXPECT_NEAR(Rig.Camera->DistanceToTarget(), 5000, 1e-9);
    // Together with the next check this puts the camera within about 1.15 degrees of the vertical,
    // but not on it.
    EXPECT_GT(Rig.Camera->Y(), 4999);
    EXPECT_LT(Rig.Camera->Y(), 5000);
    // Swinging past the pole would bring the camera down on the far side, with Z below 0.
    EXPECT_GT(Rig.Camera->Z(), 0);
    // Exactly above the target the view would be parallel to the scene's Y and there would be no
    // level right to derive from the two, so the entries are checked here for being finite.
    const T3DMatrix View = Rig.Camera->ViewMatrix();
    for (int Row = 0; Row < 3; ++Row) {
        for (int Column = 0; Column < 4; ++Column) {
            EXPECT_TRUE(std::isfinite(View.M[Row][Column]));
        }
    }
    // The other pole is limited in the same way.
    Rig.Camera->MoveAroundTarget(-1000, 0);
    EXPECT_LT(Rig.Camera->Y(), -4999);
    EXPECT_NEAR(Rig.Camera->DistanceToTarget(), 5000, 1e-9);
}

TEST(T3DCameraTest, MoveAroundAMovedTargetUnderAMovedParent) {
    T3DDummyCube Root("root");
    T3DDummyCube* Rig = Root.AddChild(std::make_unique<T3DDummyCube>("rig"));
    Rig->SetPosition(1000, 0, 0);
    Rig->SetTurnAngle(90);
    T3DCamera* Camera = Rig->AddChild(std::make_unique<T3DCamera>("camera"));
    // Set in the rig's frame, not the scene's. The move below has to work out the new place in the
    // scene and store it in the parent's frame.
    Camera->SetPosition(0, 0, 100);
    T3DDummyCube* Target = Root.AddChild(std::make_unique<T3DDummyCube>("target"));
    Target->SetPosition(1000, 0, 0);
    Camera->SetTargetObject(Target);
    // The rig's turn puts its Z along the scene's X: the camera sits at (1100, 0, 0).
    ExpectNear(Camera->AbsolutePosition(), {1100, 0, 0}, VectorEps);
    Camera->MoveAroundTarget(0, 90);
    // The camera starts 100 along +X from the target, and 90 round takes +X to -Z, just as it took
    // +Z to +X without a parent.
    ExpectNear(Camera->AbsolutePosition(), {1000, 0, -100}, 1e-9);
    EXPECT_NEAR(Camera->DistanceToTarget(), 100, 1e-9);
}

TEST(T3DCameraTest, ViewToSceneUndoesTheViewMatrix) {
    // Moved round its target, under a moved and turned parent, so that the view frame's axes
    // are none of the scene's.
    T3DDummyCube Root("root");
    T3DDummyCube* Rig = Root.AddChild(std::make_unique<T3DDummyCube>("rig"));
    Rig->SetPosition(200, -100, 50);
    Rig->SetTurnAngle(30);
    T3DCamera* Camera = Rig->AddChild(std::make_unique<T3DCamera>("camera"));
    Camera->SetPosition(100, 400, 3000);
    T3DDummyCube* Target = Root.AddChild(std::make_unique<T3DDummyCube>("target"));
    Target->SetPosition(-150, 300, 20);
    Camera->SetTargetObject(Target);
    Camera->MoveAroundTarget(25, -70);
    const T3DMatrix View = Camera->ViewMatrix();
    const T3DMatrix ToScene = Camera->ViewToScene();
    // Multiplied in both orders, so the two matrices are each other's inverse on either side.
    for (const T3DMatrix& Product : {ToScene * View, View * ToScene}) {
        for (int Row = 0; Row < 4; ++Row) {
            for (int Column = 0; Column < 4; ++Column) {
                EXPECT_NEAR(Product.M[Row][Column], Row == Column ? 1 : 0, 1e-12) << Row << ", " << Column;
            }
        }
    }
    // A light 2000 behind the eye in the view frame sits 2000 back from the eye along the view.
    const T3DVector Eye = Camera->AbsolutePosition();
    // The unit vector from the target to the eye. It is the view frame's +Z, the direction away
    // from what the camera sees.
    const T3DVector Back = Normalised(Eye - Target->AbsolutePosition());
    const T3DVector Light = ToScene.TransformPoint({0, 0, 2000});
    const T3DVector Expected = Eye + Back * 2000;
    ExpectNear(Light, {Expected.X, Expected.Y, Expected.Z}, 1e-9);
    // The view frame's Y is the screen's up: level right, up above the target.
    EXPECT_NEAR(ToScene.TransformDirection({1, 0, 0}).Y, 0, 1e-12);
    EXPECT_GT(ToScene.TransformDirection({0, 1, 0}).Y, 0);
    // The view frame's origin is the eye, so this checks the translation by itself.
    ExpectNear(ToScene.TransformPoint({0, 0, 0}), {Eye.X, Eye.Y, Eye.Z}, 1e-9);
}

TEST(T3DCameraTest, TheNearPlaneGrowsWithTheDistance) {
    TCameraRig Rig({0, 0, 5000}, {0, 0, 0});
    // A hundredth of the distance at first, and the bias of 2 doubles it.
    EXPECT_NEAR(Rig.Camera->NearPlane(), 50, 1e-9);
    Rig.Camera->SetNearPlaneBias(2);
    EXPECT_NEAR(Rig.Camera->NearPlane(), 100, 1e-9);
    Rig.Camera->SetPosition(0, 0, 20);
    // At a distance of 20 a hundredth times the bias would be 0.4. The expected 2 shows that a
    // lower limit applies, so the near plane does not shrink towards zero close to the target.
    EXPECT_NEAR(Rig.Camera->NearPlane(), 2, 1e-9);
}

// --- Scene ----------------------------------------------------------------------------------------

TEST(T3DSceneTest, EndUpdateWithoutBeginUpdateRaises) {
    T3DScene Scene;
    // The calls must pair up. The failed ones do not count: after one good pair the revision is 1.
    EXPECT_THROW(Scene.EndUpdate(), EkwDeveloperException);
    Scene.BeginUpdate();
    Scene.EndUpdate();
    EXPECT_THROW(Scene.EndUpdate(), EkwDeveloperException);
    EXPECT_EQ(Scene.Revision(), 1U);
}

TEST(T3DSceneTest, RevisionCountsTheOutermostUpdates) {
    T3DScene Scene;
    EXPECT_EQ(Scene.Revision(), 0U);
    EXPECT_FALSE(Scene.IsUpdating());
    Scene.BeginUpdate();
    Scene.BeginUpdate();
    EXPECT_TRUE(Scene.IsUpdating());
    Scene.EndUpdate();
    EXPECT_TRUE(Scene.IsUpdating());
    // The inner EndUpdate lowers the nesting but does not count, so a reader of the revision sees
    // nested changes as one.
    EXPECT_EQ(Scene.Revision(), 0U);
    Scene.EndUpdate();
    EXPECT_FALSE(Scene.IsUpdating());
    EXPECT_EQ(Scene.Revision(), 1U);
    {
        // Opens the update when it is made and closes it when the block ends, which raises the
        // revision to 2.
        T3DSceneUpdate Update(Scene);
        EXPECT_TRUE(Scene.IsUpdating());
    }
    EXPECT_EQ(Scene.Revision(), 2U);
}

TEST(T3DSceneTest, AnUpdateClosesWhenAnExceptionLeavesItsScope) {
    T3DScene Scene;
    try {
        T3DSceneUpdate Update(Scene);
        // The new scene's root has no children, so this raises while the update is open.
        Scene.Objects().Child(0);
    } catch (const EkwDeveloperException&) {
    }
    EXPECT_FALSE(Scene.IsUpdating());
    // The update that was broken off still counts, since objects may have changed before the
    // exception.
    EXPECT_EQ(Scene.Revision(), 1U);
}

TEST(T3DSceneTest, TheRootHoldsTheObjects) {
    T3DScene Scene;
    EXPECT_EQ(Scene.ObjectSorting(), T3DScene::TObjectSorting::None);
    Scene.SetObjectSorting(T3DScene::TObjectSorting::RenderFarthestFirst);
    EXPECT_EQ(Scene.ObjectSorting(), T3DScene::TObjectSorting::RenderFarthestFirst);
    T3DCamera* Camera = Scene.Objects().AddChild(std::make_unique<T3DCamera>("camera"));
    // Objects() is the root itself, so the camera's parent can be compared with its address.
    EXPECT_EQ(Camera->Parent(), &Scene.Objects());
    EXPECT_EQ(Scene.Objects().FindChild("camera"), Camera);
}
