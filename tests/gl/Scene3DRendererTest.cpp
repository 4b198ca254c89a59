// The renderer on hand-made scenes, through offscreen snapshots: the projection against the
// camera model, the depth order, hidden subtrees, culling and back sides, the lighting, the
// light that follows the camera, lines and the order of transparent surfaces.

#include "GLSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell::gltest {
namespace {

constexpr int cWidth = 728;
constexpr int cHeight = 525;

class T3DRendererTest : public ::testing::Test {
protected:
    QImage Snap(TTestScene& AScene, int AWidth = cWidth, int AHeight = cHeight, double ADpi = 96) {
        QImage Result = Snapshots.Snapshot(AScene.Scene, *AScene.Camera, QSize(AWidth, AHeight), ADpi);
        EXPECT_EQ(Result.size(), QSize(AWidth, AHeight));
        return Result;
    }

    T3DSnapshotRenderer Snapshots;
};

TEST_F(T3DRendererTest, AnEmptySceneIsAllBackground) {
    TTestScene Scene;
    const QImage Picture = Snap(Scene);
    EXPECT_TRUE(InkBounds(Picture).isEmpty());
    EXPECT_TRUE(IsBackground(Picture.pixelColor(0, 0)));
}

// The on-screen size of a length is the camera model's, whatever the focal length, the DPI and
// where the object stands; Y runs up the scene and down the picture.
TEST_F(T3DRendererTest, ObjectsLandWhereTheCameraModelProjectsThem) {
    struct TCase {
        double FocalLength;
        double Dpi;
        T3DVector Position;
    };
    for (const TCase& Case : {TCase{131.25, 96, {0, 0, 0}}, TCase{131.25, 72, {0, 0, 0}},
                              TCase{80, 96, {600, 300, 0}}, TCase{60, 120, {-200, -150, 1000}}}) {
        SCOPED_TRACE("focal length " + std::to_string(Case.FocalLength) + ", dpi " +
                     std::to_string(Case.Dpi) + ", at " + std::to_string(Case.Position.X) + ", " +
                     std::to_string(Case.Position.Y));
        TTestScene Scene(Case.FocalLength);
        Scene.Material("red", T3DColor{1, 0, 0, 1});
        Scene.Add(std::make_unique<TTestQuad>("quad", 1000, 2000, true), "red", Case.Position);
        const QImage Picture = Snap(Scene, cWidth, cHeight, Case.Dpi);
        const QRect Ink = InkBounds(Picture);
        const QPointF TopLeft =
            Scene.Project(Case.Position + T3DVector{-500, 1000, 0}, cWidth, cHeight, Case.Dpi);
        const QPointF BottomRight =
            Scene.Project(Case.Position + T3DVector{500, -1000, 0}, cWidth, cHeight, Case.Dpi);
        EXPECT_NEAR(Ink.left(), TopLeft.x(), 1.0);
        EXPECT_NEAR(Ink.top(), TopLeft.y(), 1.0);
        EXPECT_NEAR(Ink.right() + 1, BottomRight.x(), 1.0);
        EXPECT_NEAR(Ink.bottom() + 1, BottomRight.y(), 1.0);
        EXPECT_TRUE(Near(PixelAt(Picture, (TopLeft + BottomRight) / 2), QColor(255, 0, 0)));
    }
}

namespace {

// Adds the near object first or last, so a test sees the tree order make no difference.
template <class TAddNear, class TAddFar>
void AddInOrder(bool ANearFirst, TAddNear AAddNear, TAddFar AAddFar) {
    if (ANearFirst) {
        AAddNear();
        AAddFar();
    } else {
        AAddFar();
        AAddNear();
    }
}

} // namespace

TEST_F(T3DRendererTest, TheNearerOfTwoOpaqueBoxesHidesTheFartherInEitherTreeOrder) {
    for (bool NearFirst : {true, false}) {
        SCOPED_TRACE(NearFirst ? "near box first" : "far box first");
        TTestScene Scene;
        Scene.Material("red", T3DColor{1, 0, 0, 1});
        Scene.Material("blue", T3DColor{0, 0, 1, 1});
        auto AddNear = [&] {
            Scene.Add(std::make_unique<TTestBox>("near", 400, 400, 400), "red", {0, 0, 1000});
        };
        auto AddFar = [&] {
            Scene.Add(std::make_unique<TTestBox>("far", 1600, 1600, 400), "blue", {0, 0, 0});
        };
        AddInOrder(NearFirst, AddNear, AddFar);
        const QImage Picture = Snap(Scene);
        EXPECT_TRUE(Near(PixelAt(Picture, Scene.Project({0, 0, 1200}, cWidth, cHeight)), QColor(255, 0, 0)));
        EXPECT_TRUE(
            Near(PixelAt(Picture, Scene.Project({600, 600, 200}, cWidth, cHeight)), QColor(0, 0, 255)));
    }
}

// An invisible object hides what it holds; a visible one carries its children with its own
// position and turn.
TEST_F(T3DRendererTest, ChildrenFollowTheirParentsMatrixAndVisibility) {
    TTestScene Scene;
    Scene.Material("green", T3DColor{0, 1, 0, 1});
    auto* Hidden = Scene.Scene.Objects().AddChild(std::make_unique<T3DDummyCube>("hidden"));
    Hidden->SetVisible(false);
    Scene.Add(std::make_unique<TTestQuad>("under hidden", 3000, 3000, true), "green", {0, 0, 0}, Hidden);
    auto* Moved = Scene.Scene.Objects().AddChild(std::make_unique<T3DDummyCube>("moved"));
    Moved->SetPosition(1000, 0, 0);
    Moved->SetRollAngle(90); // the child's X runs up the scene
    Scene.Add(std::make_unique<TTestQuad>("under moved", 200, 100, true), "green", {500, 0, 0}, Moved);

    const QImage Picture = Snap(Scene);
    // The child stands at (1000, 500): 100 wide (its local Y) and 200 high (its local X).
    const QRect Ink = InkBounds(Picture);
    const QPointF TopLeft = Scene.Project({950, 600, 0}, cWidth, cHeight);
    const QPointF BottomRight = Scene.Project({1050, 400, 0}, cWidth, cHeight);
    EXPECT_NEAR(Ink.left(), TopLeft.x(), 1.0);
    EXPECT_NEAR(Ink.top(), TopLeft.y(), 1.0);
    EXPECT_NEAR(Ink.right() + 1, BottomRight.x(), 1.0);
    EXPECT_NEAR(Ink.bottom() + 1, BottomRight.y(), 1.0);

    Moved->SetVisible(false);
    EXPECT_TRUE(InkBounds(Snap(Scene)).isEmpty());
    Hidden->SetVisible(true);
    EXPECT_TRUE(Near(PixelAt(Snap(Scene), QPointF(cWidth / 2.0, cHeight / 2.0)), QColor(0, 255, 0)));
}

// A one-sided surface seen from behind is not drawn; a two-sided one shows its back colours.
TEST_F(T3DRendererTest, BackSidesShowTheBackColoursOrNothing) {
    struct TCase {
        bool TwoSided;
        double Turn;
        std::optional<QColor> Expected;
    };
    for (const TCase& Case : {TCase{true, 0, QColor(255, 0, 0)}, TCase{true, 180, QColor(0, 0, 255)},
                              TCase{false, 0, QColor(255, 0, 0)}, TCase{false, 180, std::nullopt}}) {
        SCOPED_TRACE(std::string(Case.TwoSided ? "two-sided" : "one-sided") + ", turned " +
                     std::to_string(Case.Turn));
        TTestScene Scene;
        T3DMaterial& Material = Scene.Material("front red, back blue", T3DColor{1, 0, 0, 1});
        Material.BackProperties().Ambient = T3DColor{0, 0, 1, 1};
        auto* Quad =
            Scene.Add(std::make_unique<TTestQuad>("quad", 1000, 1000, Case.TwoSided), Material.Name(), {});
        Quad->SetTurnAngle(Case.Turn);
        const QColor Centre = Snap(Scene).pixelColor(cWidth / 2, cHeight / 2);
        if (Case.Expected) {
            EXPECT_TRUE(Near(Centre, *Case.Expected));
        } else {
            EXPECT_TRUE(IsBackground(Centre));
        }
    }
}

// ambient = material ambient x light ambient; diffuse = material diffuse x light diffuse x
// |n.l|, so a surface turned 60 degrees from the light takes half the diffuse light, either way
// round; a surface without a material takes the library defaults.
TEST_F(T3DRendererTest, SurfacesAreLitByTheFirstLight) {
    struct TCase {
        bool WithMaterial;
        double Turn;
        double Facing;
    };
    const T3DColor LightAmbient{0.38, 0.38, 0.38, 1};
    const T3DColor LightDiffuse{0.42, 0.42, 0.42, 1};
    for (const TCase& Case : {TCase{true, 0, 1.0}, TCase{true, 60, 0.5}, TCase{true, -60, 0.5},
                              TCase{false, 0, 1.0}, TCase{false, 60, 0.5}}) {
        SCOPED_TRACE(std::string(Case.WithMaterial ? "material" : "no material") + ", turned " +
                     std::to_string(Case.Turn));
        TTestScene Scene;
        Scene.Light->SetAmbient(LightAmbient);
        Scene.Light->SetDiffuse(LightDiffuse);
        // A second light later in the tree must not count.
        auto* Other = Scene.Scene.Objects().AddChild(std::make_unique<T3DLightSource>("other"));
        Other->SetAmbient(T3DColor{1, 0, 0, 1});
        T3DColor Ambient{0.2, 0.2, 0.2, 1};
        T3DColor Diffuse{0.8, 0.8, 0.8, 1};
        std::string MaterialName;
        if (Case.WithMaterial) {
            Ambient = T3DColor{1, 0.5, 0.25, 1};
            Diffuse = T3DColor{0.5, 0.8, 0.2, 1};
            T3DMaterial& Material = Scene.Material("lit", Ambient);
            Material.FrontProperties().Diffuse = Diffuse;
            MaterialName = Material.Name();
        }
        auto* Quad = Scene.Add(std::make_unique<TTestQuad>("quad", 1000, 1000, true), MaterialName, {});
        Quad->SetTurnAngle(Case.Turn);
        const QColor Expected = ToQColor(T3DColor{Ambient.R * 0.38 + Diffuse.R * 0.42 * Case.Facing,
                                                  Ambient.G * 0.38 + Diffuse.G * 0.42 * Case.Facing,
                                                  Ambient.B * 0.38 + Diffuse.B * 0.42 * Case.Facing, 1});
        EXPECT_TRUE(Near(Snap(Scene).pixelColor(cWidth / 2, cHeight / 2), Expected, 4));
    }
}

// The first visible light counts, and the diffuse term follows |n.l|: a light behind a
// surface lights the side the camera sees as much as one in front.
TEST_F(T3DRendererTest, TheFirstVisibleLightLightsBothSides) {
    TTestScene Scene;
    Scene.Light->SetVisible(false);
    auto* Behind = Scene.Scene.Objects().AddChild(std::make_unique<T3DLightSource>("behind"));
    Behind->SetPosition(0, 0, -3000);
    Behind->SetAmbient(T3DColor{0.38, 0.38, 0.38, 1});
    Behind->SetDiffuse(T3DColor{0.42, 0.42, 0.42, 1});
    Scene.Add(std::make_unique<TTestQuad>("quad", 1000, 1000, false), "", {});
    // The library defaults: 0.2 x 0.38 + 0.8 x 0.42.
    const double Expected = 0.2 * 0.38 + 0.8 * 0.42;
    EXPECT_TRUE(Near(Snap(Scene).pixelColor(cWidth / 2, cHeight / 2),
                     ToQColor(T3DColor{Expected, Expected, Expected, 1}), 4));
}

// A flat square about the origin facing ANormal, lit the same on both sides.
class TFacingQuad : public T3DDrawable {
public:
    TFacingQuad(std::string AName, const T3DVector& ANormal, double ASide)
        : T3DDrawable(std::move(AName))
        , FNormal(Normalised(ANormal))
        , FSide(ASide) {}

protected:
    void BuildMesh(T3DMesh& AMesh) const override {
        const T3DVector U = Normalised(Cross(T3DVector{0, 1, 0}, FNormal)) * (FSide / 2);
        const T3DVector V = Normalised(Cross(FNormal, U)) * (FSide / 2);
        AddQuad(AMesh, T3DVector{}, U, V);
        AMesh.TwoSided = true;
    }

private:
    T3DVector FNormal;
    double FSide;
};

// The light under the camera keeps its place in the view when the camera moves round its
// target, so a surface that faces the camera stays fully lit. The light stands far behind the
// eye, so one placed by a wrong turn of the view lights the surface at a slant.
TEST_F(T3DRendererTest, ALightUnderTheCameraMovesWithTheView) {
    for (const auto& [Pitch, Turn] :
         {std::pair{0.0, 90.0}, std::pair{0.0, -90.0}, std::pair{30.0, 90.0}, std::pair{-25.0, 140.0}}) {
        SCOPED_TRACE("camera moved by " + std::to_string(Pitch) + ", " + std::to_string(Turn));
        TTestScene Scene;
        Scene.Light->SetPosition(0, 0, 20000);
        Scene.Light->SetAmbient(T3DColor{0.2, 0.2, 0.2, 1});
        Scene.Light->SetDiffuse(T3DColor{0.6, 0.6, 0.6, 1});
        T3DMaterial& White = Scene.Material("white", T3DColor{1, 1, 1, 1});
        White.FrontProperties().Diffuse = T3DColor{1, 1, 1, 1};
        White.BackProperties().Diffuse = T3DColor{1, 1, 1, 1};
        Scene.Camera->MoveAroundTarget(Pitch, Turn);
        const T3DVector Eye = Scene.Camera->AbsolutePosition();
        ASSERT_NEAR(std::hypot(Eye.X, Eye.Y, Eye.Z), 5000, 1);
        if (Pitch != 0) {
            ASSERT_GT(std::abs(Eye.Y), 1000.0);
        }
        Scene.Add(std::make_unique<TFacingQuad>("quad", Eye, 1000), "white", {});
        EXPECT_TRUE(Near(Snap(Scene).pixelColor(cWidth / 2, cHeight / 2), QColor(204, 204, 204), 4));
    }
}

TEST_F(T3DRendererTest, LinesAreDrawnInTheirColourAndWidth) {
    TTestScene Scene;
    auto* Line = Scene.Scene.Objects().AddChild(std::make_unique<T3DLines>("line"));
    Line->AddNode(T3DVector{-1000, 0, 0});
    Line->AddNode(T3DVector{1000, 0, 0});
    Line->AddNode(T3DVector{1000, 800, 0});
    Line->SetLineColor(T3DColor{0, 0, 1, 1});
    Line->SetLineWidth(3);
    const QImage Picture = Snap(Scene);
    const QRect Blue =
        Bounds(Picture, [](const QColor& C) { return C.blue() > 200 && C.red() < 60 && C.green() < 60; });
    const QPointF Start = Scene.Project({-1000, 0, 0}, cWidth, cHeight);
    const QPointF Corner = Scene.Project({1000, 0, 0}, cWidth, cHeight);
    const QPointF End = Scene.Project({1000, 800, 0}, cWidth, cHeight);
    EXPECT_NEAR(Blue.left(), Start.x(), 2.0);
    EXPECT_NEAR(Blue.right(), Corner.x(), 2.0);
    EXPECT_NEAR(Blue.top(), End.y(), 2.0);
    EXPECT_NEAR(Blue.bottom(), Corner.y(), 2.0);
    // Three pixels thick across the middle of the first segment.
    int Thickness = 0;
    for (int Y = 0; Y < cHeight; ++Y) {
        Thickness +=
            Picture.pixelColor(cWidth / 2, Y).blue() > 200 && Picture.pixelColor(cWidth / 2, Y).red() < 60;
    }
    EXPECT_GE(Thickness, 2);
    EXPECT_LE(Thickness, 4);

    Line->SetVisible(false);
    EXPECT_TRUE(InkBounds(Snap(Scene)).isEmpty());
}

// Two half-transparent quads over each other give the nearer over the farther over the
// background, whichever comes first in the tree; an opaque surface in front hides a transparent
// one behind it, and one behind shows through, changed.
TEST_F(T3DRendererTest, TransparentSurfacesBlendBackToFront) {
    for (bool NearFirst : {true, false}) {
        SCOPED_TRACE(NearFirst ? "near quad first" : "far quad first");
        TTestScene Scene;
        Scene.Material("red glass", T3DColor{1, 0, 0, 1}, 0.5, true);
        Scene.Material("blue glass", T3DColor{0, 0, 1, 1}, 0.5, true);
        auto AddNear = [&] {
            Scene.Add(std::make_unique<TTestQuad>("near", 600, 600, true), "red glass", {0, 0, 500});
        };
        auto AddFar = [&] {
            Scene.Add(std::make_unique<TTestQuad>("far", 800, 600, true), "blue glass", {500, 0, 0});
        };
        AddInOrder(NearFirst, AddNear, AddFar);
        const QImage Picture = Snap(Scene);
        // Blue over white: (0.5, 0.5, 1); red over that: (0.75, 0.25, 0.5).
        EXPECT_TRUE(
            Near(PixelAt(Picture, Scene.Project({200, 0, 500}, cWidth, cHeight)), QColor(191, 64, 128)));
        // Red alone over white, blue alone over white.
        EXPECT_TRUE(
            Near(PixelAt(Picture, Scene.Project({-250, 0, 500}, cWidth, cHeight)), QColor(255, 128, 128)));
        EXPECT_TRUE(
            Near(PixelAt(Picture, Scene.Project({800, 0, 0}, cWidth, cHeight)), QColor(128, 128, 255)));
    }

    TTestScene Scene;
    Scene.Material("red glass", T3DColor{1, 0, 0, 1}, 0.5, true);
    Scene.Material("green", T3DColor{0, 1, 0, 1});
    Scene.Add(std::make_unique<TTestQuad>("glass", 2000, 600, true), "red glass", {0, 0, 0});
    Scene.Add(std::make_unique<TTestBox>("in front", 200, 200, 200), "green", {-500, 0, 500});
    Scene.Add(std::make_unique<TTestBox>("behind", 200, 200, 200), "green", {500, 0, -500});
    const QImage Picture = Snap(Scene);
    EXPECT_TRUE(Near(PixelAt(Picture, Scene.Project({-500, 0, 600}, cWidth, cHeight)), QColor(0, 255, 0)));
    EXPECT_TRUE(Near(PixelAt(Picture, Scene.Project({500, 0, -400}, cWidth, cHeight)), QColor(128, 128, 0)));
}

// A transparent surface drawn first never hides one drawn after it, even where the first is
// nearer: the transparent pass writes no depth.
TEST_F(T3DRendererTest, ATransparentSurfaceNeverHidesAnotherTransparentOne) {
    TTestScene Scene;
    Scene.Material("red glass", T3DColor{1, 0, 0, 1}, 0.5, true);
    Scene.Material("blue glass", T3DColor{0, 0, 1, 1}, 0.5, true);
    // A tall quad leaning its top towards the camera: both its triangles lie farther on
    // average than the small quad, yet its top is in front of it.
    auto* Leaning =
        Scene.Add(std::make_unique<TTestQuad>("leaning", 600, 4000, true), "red glass", {0, 0, -1500});
    Leaning->SetPitchAngle(-45);
    Scene.Add(std::make_unique<TTestQuad>("small", 200, 200, true), "blue glass", {0, 1300, -1000});
    const QImage Picture = Snap(Scene);
    const QColor Both = PixelAt(Picture, Scene.Project({0, 1300, -1000}, cWidth, cHeight));
    // The leaning quad alone over white would be (255, 128, 128); the blue one takes green out.
    EXPECT_LT(Both.green(), 100) << Both.red() << ", " << Both.green() << ", " << Both.blue();
    EXPECT_TRUE(
        Near(PixelAt(Picture, Scene.Project({0, 141, -1500 + 141}, cWidth, cHeight)), QColor(255, 128, 128)));
}

} // namespace
} // namespace vardell::gltest
