// The renderer's draw list and projection, which need no OpenGL: the order of transparent
// triangles, the runs of opaque ones, where a camera's children go, a projection that cannot
// clip, and where the projection puts points on screen and in depth.

#include "gl/GLSceneFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace vardell::gltest {
namespace {

// The draw list puts transparent triangles farthest first, by the view depth of each centroid,
// and opaque ones in one run per material and sidedness.
TEST(T3DDrawListTest, TransparentTrianglesComeFarthestFirst) {
    TTestScene Scene;
    Scene.Material("glass", T3DColor{1, 1, 1, 1}, 0.5, true);
    Scene.Material("other glass", T3DColor{1, 0, 1, 1}, 0.5, true);
    Scene.Material("solid", T3DColor{1, 1, 1, 1});
    const double Depths[] = {300, -800, 1200, 0, -100, 2500};
    for (std::size_t Index = 0; Index < std::size(Depths); ++Index) {
        auto* Box = Scene.Add(std::make_unique<TTestBox>("glass box", 100, 100, 100),
                              Index % 2 ? "glass" : "other glass",
                              {static_cast<double>(Index) * 150, 0, Depths[Index]});
        Box->SetTurnAngle(static_cast<double>(Index) * 25);
        Scene.Add(std::make_unique<TTestBox>("solid box", 100, 100, 100), "solid", {0, 300, Depths[Index]});
    }
    Scene.Camera->MoveAroundTarget(20, 30);
    const T3DDrawList List = Build3DDrawList(Scene.Scene, *Scene.Camera);
    ASSERT_EQ(List.Opaque.size(), 1U);
    EXPECT_EQ(List.Opaque[0].VertexCount, std::size(Depths) * 12 * 3);

    const T3DMatrix View = Scene.Camera->ViewMatrix();
    std::vector<double> Order;
    std::size_t Vertices = 0;
    for (const T3DDrawList::TSurfaceRun& Run : List.Transparent) {
        ASSERT_NE(Run.Material, nullptr);
        EXPECT_TRUE(Run.Material->IsTransparent());
        for (std::size_t First = Run.FirstVertex; First < Run.FirstVertex + Run.VertexCount; First += 3) {
            T3DVector Centroid;
            for (std::size_t Corner = 0; Corner < 3; ++Corner) {
                const float* Vertex = &List.SurfaceVertices[(First + Corner) * T3DDrawList::cFloatsPerVertex];
                Centroid = Centroid + T3DVector{Vertex[0], Vertex[1], Vertex[2]} * (1.0 / 3.0);
            }
            Order.push_back(-View.TransformPoint(Centroid).Z);
        }
        Vertices += Run.VertexCount;
    }
    EXPECT_EQ(Vertices, std::size(Depths) * 12 * 3);
    EXPECT_TRUE(std::is_sorted(Order.begin(), Order.end(), std::greater<>()));
    ASSERT_TRUE(List.HasLight);
    // 2000 behind the eye, along the line from the target through the camera.
    const T3DVector Eye = Scene.Camera->AbsolutePosition();
    const T3DVector Expected = Eye + Normalised(Eye) * 2000.0;
    EXPECT_NEAR(List.LightPosition.X, Expected.X, 1e-6);
    EXPECT_NEAR(List.LightPosition.Y, Expected.Y, 1e-6);
    EXPECT_NEAR(List.LightPosition.Z, Expected.Z, 1e-6);
}

// Whatever a camera holds sits in its view frame: a marker 1000 ahead of the eye in the view
// lands on the line of sight, 1000 towards the target, wherever the camera has moved.
TEST(T3DDrawListTest, ACamerasChildrenSitInItsViewFrame) {
    for (const auto& [Pitch, Turn] : {std::pair{0.0, 0.0}, std::pair{30.0, 90.0}, std::pair{-20.0, 135.0}}) {
        SCOPED_TRACE("camera moved by " + std::to_string(Pitch) + ", " + std::to_string(Turn));
        TTestScene Scene;
        Scene.Material("solid", T3DColor{1, 1, 1, 1});
        Scene.Add(std::make_unique<TTestBox>("marker", 10, 10, 10), "solid", {0, 0, -1000},
                                 Scene.Camera);
        Scene.Camera->MoveAroundTarget(Pitch, Turn);
        const T3DDrawList List = Build3DDrawList(Scene.Scene, *Scene.Camera);
        ASSERT_EQ(List.Opaque.size(), 1U);
        T3DVector Centre;
        const std::size_t Count = List.Opaque[0].VertexCount;
        ASSERT_GT(Count, 0U);
        for (std::size_t Index = 0; Index < Count; ++Index) {
            const float* Vertex = &List.SurfaceVertices[Index * T3DDrawList::cFloatsPerVertex];
            Centre = Centre + T3DVector{Vertex[0], Vertex[1], Vertex[2]} * (1.0 / static_cast<double>(Count));
        }
        const T3DVector Eye = Scene.Camera->AbsolutePosition();
        const T3DVector Expected = Eye - Normalised(Eye) * 1000.0;
        EXPECT_NEAR(Centre.X, Expected.X, 1e-3);
        EXPECT_NEAR(Centre.Y, Expected.Y, 1e-3);
        EXPECT_NEAR(Centre.Z, Expected.Z, 1e-3);
    }
}

TEST(T3DDrawListTest, AProjectionNeedsADepthOfViewBeyondTheNearPlane) {
    TTestScene Scene;
    Scene.Camera->SetDepthOfView(40); // the near plane is 50 at 5000 from the target
    EXPECT_THROW(Camera3DProjection(*Scene.Camera, 100, 100, 96), EkwDeveloperException);
    Scene.Camera->SetDepthOfView(60);
    EXPECT_NO_THROW(Camera3DProjection(*Scene.Camera, 100, 100, 96));
}

// A scene point through the view and the column-major projection, in normalised device
// coordinates (X right, Y up, Z from -1 at the near plane to +1 at the far one).
std::array<double, 3> ToDevice(const T3DGLMatrix& AProjection, const T3DMatrix& AView, const T3DVector& APoint) {
    const T3DVector InView = AView.TransformPoint(APoint);
    const double Point[4] = {InView.X, InView.Y, InView.Z, 1};
    double Clip[4] = {};
    for (int Row = 0; Row < 4; ++Row) {
        for (int Column = 0; Column < 4; ++Column) {
            Clip[Row] += static_cast<double>(AProjection.M[Column * 4 + Row]) * Point[Column];
        }
    }
    return {Clip[0] / Clip[3], Clip[1] / Clip[3], Clip[2] / Clip[3]};
}

// The projection shows a point at the pixel T3DCamera::Project gives it, whatever the viewport's
// shape, the DPI or where the camera has moved, and its depth runs from -1 at the near plane to
// +1 at the depth of view.
TEST(T3DDrawListTest, AProjectionPutsAPointWhereTheCameraDoesAndSpansItsPlanesInDepth) {
    struct TCase {
        int Width;
        int Height;
        double Dpi;
        double Pitch;
        double Turn;
        double DepthOfView;
    };
    for (const TCase& Case : {TCase{728, 525, 96, 0, 0, 100000}, TCase{100, 300, 144, 30, 90, 12000},
                              TCase{640, 200, 72, -20, 135, 7000}}) {
        SCOPED_TRACE(std::to_string(Case.Width) + " x " + std::to_string(Case.Height) + " at " +
                     std::to_string(Case.Dpi) + " dpi, moved by " + std::to_string(Case.Pitch) + ", " +
                     std::to_string(Case.Turn));
        TTestScene Scene(50);
        Scene.Camera->SetDepthOfView(Case.DepthOfView);
        Scene.Camera->MoveAroundTarget(Case.Pitch, Case.Turn);
        const T3DGLMatrix Projection = Camera3DProjection(*Scene.Camera, Case.Width, Case.Height, Case.Dpi);
        const T3DMatrix View = Scene.Camera->ViewMatrix();
        for (const T3DVector& Point : {T3DVector{}, T3DVector{400, -250, 100}, T3DVector{-900, 600, -1500},
                                       T3DVector{30, 1200, 800}}) {
            SCOPED_TRACE("point " + std::to_string(Point.X) + ", " + std::to_string(Point.Y) + ", " +
                         std::to_string(Point.Z));
            const QPointF Expected = Scene.Project(Point, Case.Width, Case.Height, Case.Dpi);
            const std::array<double, 3> Device = ToDevice(Projection, View, Point);
            EXPECT_NEAR((Device[0] + 1) / 2 * Case.Width, Expected.x(), 1e-3);
            EXPECT_NEAR((1 - Device[1]) / 2 * Case.Height, Expected.y(), 1e-3);
            EXPECT_GT(Device[2], -1);
            EXPECT_LT(Device[2], 1);
        }
        // On the line of sight and off it, at the near plane and at the depth of view.
        const T3DMatrix ViewToScene = Scene.Camera->ViewToScene();
        for (const auto& [Depth, Expected] :
             {std::pair{Scene.Camera->NearPlane(), -1.0}, std::pair{Case.DepthOfView, 1.0}}) {
            for (const T3DVector& Offset : {T3DVector{}, T3DVector{0.2, -0.1, 0}}) {
                const T3DVector Point =
                    ViewToScene.TransformPoint(T3DVector{Offset.X * Depth, Offset.Y * Depth, -Depth});
                EXPECT_NEAR(ToDevice(Projection, View, Point)[2], Expected, 1e-5) << "at depth " << Depth;
            }
        }
    }
}

} // namespace
} // namespace vardell::gltest
