#include "geometry/unit3DObjects.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr double Pi = std::numbers::pi;

void ExpectVector(const T3DVector& AActual, double AX, double AY, double AZ, double AEps = 1e-9) {
    EXPECT_NEAR(AActual.X, AX, AEps);
    EXPECT_NEAR(AActual.Y, AY, AEps);
    EXPECT_NEAR(AActual.Z, AZ, AEps);
}

T3DVector Corner(const T3DMesh& AMesh, std::size_t ATriangle, int ACorner) {
    return AMesh.Vertices[AMesh.Indices[3 * ATriangle + ACorner]].Position;
}

// The triangle's normal from its winding (anticlockwise seen from the side it points to),
// its length twice the triangle's area.
T3DVector WindingNormal(const T3DMesh& AMesh, std::size_t ATriangle) {
    const T3DVector A = Corner(AMesh, ATriangle, 0);
    return Cross(Corner(AMesh, ATriangle, 1) - A, Corner(AMesh, ATriangle, 2) - A);
}

double MeshArea(const T3DMesh& AMesh) {
    double Sum = 0;
    for (std::size_t K = 0; K < AMesh.TriangleCount(); ++K) {
        Sum += Length(WindingNormal(AMesh, K)) / 2;
    }
    return Sum;
}

// Every index names a vertex of the mesh.
void ExpectIndicesInRange(const T3DMesh& AMesh) {
    ASSERT_EQ(AMesh.Indices.size() % 3, 0U);
    for (std::uint32_t Index : AMesh.Indices) {
        ASSERT_LT(Index, AMesh.Vertices.size());
    }
}

double OutlineArea(const std::vector<T3DContourPoint>& AOutline) {
    double Sum = 0;
    for (std::size_t K = 0; K < AOutline.size(); ++K) {
        const T3DContourPoint& A = AOutline[K];
        const T3DContourPoint& B = AOutline[(K + 1) % AOutline.size()];
        Sum += A.X * B.Y - B.X * A.Y;
    }
    return std::abs(Sum) / 2;
}

// Strictly inside the outline, by counting crossings of a ray to the right.
bool InsideOutline(const std::vector<T3DContourPoint>& AOutline, double AX, double AY) {
    bool Inside = false;
    for (std::size_t K = 0, J = AOutline.size() - 1; K < AOutline.size(); J = K++) {
        const T3DContourPoint& A = AOutline[K];
        const T3DContourPoint& B = AOutline[J];
        if ((A.Y > AY) != (B.Y > AY) && AX < (B.X - A.X) * (AY - A.Y) / (B.Y - A.Y) + A.X) {
            Inside = !Inside;
        }
    }
    return Inside;
}

std::unique_ptr<T3DPolygon> PolygonOver(const std::vector<T3DContourPoint>& AOutline, double AZ = 0) {
    auto Polygon = std::make_unique<T3DPolygon>();
    for (const T3DContourPoint& Point : AOutline) {
        Polygon->AddNode(T3DVector{Point.X, Point.Y, AZ});
    }
    return Polygon;
}

std::vector<T3DContourPoint> Reversed(std::vector<T3DContourPoint> AOutline) {
    return std::vector<T3DContourPoint>(AOutline.rbegin(), AOutline.rend());
}

// A panel outline 1000 x 2000 with a 100 x 100 radius corner top right sampled by ASamples
// arcs, a U notch 200 wide and 150 deep in the bottom and a step outage bottom left.
std::vector<T3DContourPoint> GlassOutline(int ASamples) {
    std::vector<T3DContourPoint> Result{{0, 150}, {100, 150}, {100, 0}, {400, 0}, {400, 150}, {600, 150}, {600, 0}, {1000, 0}};
    for (int K = 0; K <= ASamples; ++K) {
        const double Angle = Pi / 2 * K / ASamples;
        Result.push_back(T3DContourPoint{900 + 100 * std::cos(Angle), 1900 + 100 * std::sin(Angle)});
    }
    Result.push_back(T3DContourPoint{0, 2000});
    return Result;
}

struct TOutlineCase {
    const char* Name;
    std::vector<T3DContourPoint> Outline;
};

std::vector<TOutlineCase> ConcaveOutlines() {
    std::vector<TOutlineCase> Result;
    Result.push_back({"L", {{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 400}, {0, 400}}});
    Result.push_back({"comb", {{0, 0}, {500, 0}, {500, 300}, {400, 300}, {400, 50}, {300, 50}, {300, 300},
                               {200, 300}, {200, 50}, {100, 50}, {100, 300}, {0, 300}}});
    Result.push_back({"glass with notches", GlassOutline(14)});
    Result.push_back({"glass with a fine radius", GlassOutline(300)});
    std::vector<T3DContourPoint> Star;
    for (int K = 0; K < 14; ++K) {
        const double Radius = K % 2 == 0 ? 500 : 120;
        Star.push_back(T3DContourPoint{Radius * std::cos(2 * Pi * K / 14), Radius * std::sin(2 * Pi * K / 14)});
    }
    Result.push_back({"star", Star});
    // A C profile: a box section with a slot between two lips.
    Result.push_back({"C", {{0, 0}, {44, 0}, {44, 34}, {32, 34}, {32, 30}, {40, 30}, {40, 4}, {4, 4}, {4, 30},
                            {12, 30}, {12, 34}, {0, 34}}});
    return Result;
}

} // namespace

// --- Polygons -------------------------------------------------------------------------------------

TEST(T3DPolygonTest, ConcaveOutlinesAreCoveredExactlyByTheirTriangles) {
    for (const TOutlineCase& Case : ConcaveOutlines()) {
        for (bool Backwards : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Backwards ? " clockwise" : " anticlockwise"));
            const std::vector<T3DContourPoint> Outline = Backwards ? Reversed(Case.Outline) : Case.Outline;
            auto Polygon = PolygonOver(Outline, 7);
            const T3DMesh& Mesh = *Polygon->Mesh();
            ExpectIndicesInRange(Mesh);
            EXPECT_EQ(Mesh.TriangleCount(), Outline.size() - 2);
            EXPECT_NEAR(MeshArea(Mesh), OutlineArea(Outline), 1e-6 * OutlineArea(Outline));
            for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
                const T3DVector A = Corner(Mesh, K, 0);
                const T3DVector B = Corner(Mesh, K, 1);
                const T3DVector C = Corner(Mesh, K, 2);
                EXPECT_TRUE(InsideOutline(Outline, (A.X + B.X + C.X) / 3, (A.Y + B.Y + C.Y) / 3)) << "triangle " << K;
                EXPECT_GT(Length(WindingNormal(Mesh, K)), 0) << "triangle " << K;
                EXPECT_DOUBLE_EQ(A.Z, 7);
            }
        }
    }
}

TEST(T3DPolygonTest, APolygonInATiltedPlaneKeepsItsArea) {
    // The L outline stood up in a plane through the Y axis at 30 degrees to the XY plane.
    const std::vector<T3DContourPoint> Outline = ConcaveOutlines()[0].Outline;
    const double C = std::cos(Pi / 6);
    const double S = std::sin(Pi / 6);
    T3DPolygon Polygon;
    for (const T3DContourPoint& Point : Outline) {
        Polygon.AddNode(T3DVector{Point.X * C, Point.Y, Point.X * S + 40});
    }
    Polygon.SetSides(T3DPolygon::TSides::Top);
    const T3DMesh& Mesh = *Polygon.Mesh();
    EXPECT_EQ(Mesh.TriangleCount(), Outline.size() - 2);
    EXPECT_NEAR(MeshArea(Mesh), OutlineArea(Outline), 1e-6);
    for (const T3DVertex& Vertex : Mesh.Vertices) {
        ExpectVector(Vertex.Normal, -S, 0, C);
    }
}

TEST(T3DPolygonTest, RepeatedNodesAClosingNodeAndStraightRunsAreHarmless) {
    // A 400 x 300 rectangle with its first corner repeated, a closing node and nodes along a
    // straight run on its bottom and its left side.
    const std::vector<T3DContourPoint> Outline{{0, 0},   {0, 0},   {100, 0}, {200, 0},   {300, 0},  {400, 0},
                                               {400, 0}, {400, 300}, {0, 300}, {0, 200}, {0, 100}, {0, 0}};
    auto Polygon = PolygonOver(Outline);
    const T3DMesh& Mesh = *Polygon->Mesh();
    ExpectIndicesInRange(Mesh);
    EXPECT_NEAR(MeshArea(Mesh), 400.0 * 300, 1e-6);
    for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
        EXPECT_GT(WindingNormal(Mesh, K).Z, 0) << "triangle " << K;
    }
    // At most n - 2 triangles over the nine distinct nodes, and none of them without area.
    EXPECT_LE(Mesh.TriangleCount(), 7U);
}

TEST(T3DPolygonTest, DegenerateOutlinesGiveAnEmptyMesh) {
    const std::vector<std::vector<T3DVector>> Cases{
        {},
        {{1, 2, 3}},
        {{0, 0, 0}, {10, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}},
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
        {{0, 0, 0}, {10, 10, 10}, {30, 30, 30}, {20, 20, 20}},
    };
    for (std::size_t K = 0; K < Cases.size(); ++K) {
        SCOPED_TRACE(K);
        T3DPolygon Polygon;
        for (const T3DVector& Node : Cases[K]) {
            Polygon.AddNode(Node);
        }
        const T3DMesh* Mesh = Polygon.Mesh();
        ASSERT_NE(Mesh, nullptr);
        EXPECT_EQ(Mesh->TriangleCount(), 0U);
    }
}

TEST(T3DPolygonTest, SidesGiveTheNormalsAndWinding) {
    // Anticlockwise seen from +Z: the node order's normal is +Z.
    const std::vector<T3DContourPoint> Outline = ConcaveOutlines()[1].Outline;
    struct TCase {
        T3DPolygon::TSides Sides;
        bool TwoSided;
        double NormalZ;
    };
    for (const TCase& Case : {TCase{T3DPolygon::TSides::Top, false, 1}, TCase{T3DPolygon::TSides::Bottom, false, -1},
                              TCase{T3DPolygon::TSides::Both, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(Case.Sides));
        auto Polygon = PolygonOver(Outline);
        Polygon->SetSides(Case.Sides);
        const T3DMesh& Mesh = *Polygon->Mesh();
        EXPECT_EQ(Mesh.TwoSided, Case.TwoSided);
        ASSERT_EQ(Mesh.TriangleCount(), Outline.size() - 2);
        for (std::size_t K = 0; K < Mesh.TriangleCount(); ++K) {
            EXPECT_GT(WindingNormal(Mesh, K).Z * Case.NormalZ, 0) << "triangle " << K;
            for (int J = 0; J < 3; ++J) {
                ExpectVector(Mesh.Vertices[Mesh.Indices[3 * K + J]].Normal, 0, 0, Case.NormalZ);
            }
        }
    }
}

TEST(T3DPolygonTest, TheMeshFollowsChangedNodes) {
    T3DPolygon Polygon;
    Polygon.AddNode(T3DVector{0, 0, 0});
    Polygon.AddNode(T3DVector{10, 0, 0});
    EXPECT_EQ(Polygon.Mesh()->TriangleCount(), 0U);
    Polygon.AddNode(T3DVector{10, 10, 0});
    EXPECT_EQ(Polygon.Mesh()->TriangleCount(), 1U);
    EXPECT_NEAR(MeshArea(*Polygon.Mesh()), 50, 1e-9);
    Polygon.AddNode(T3DVector{0, 10, 0});
    EXPECT_NEAR(MeshArea(*Polygon.Mesh()), 100, 1e-9);
    Polygon.ClearNodes();
    EXPECT_EQ(Polygon.Mesh()->TriangleCount(), 0U);
}
