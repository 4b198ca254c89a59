// The 3D engine: the scene it starts with, building a design's scene and throwing the last one
// away, the camera reset, the view turned by the design's rotation, fitting to a window, turning
// and zooming, the wire-frame switch and the door animation.

#include "geometry/unit3DEngine.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "geometry/unit3DConst.h"
#include "geometry/unit3DGlassPanel.h"
#include "geometry/unit3DShower.h"

#include "business/DesignFixture.h"
#include "geometry/Scene3DDesignTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vardell {
namespace {

class T3DEngineTest : public T3DDesignTest {};

TEST(T3DEngine, StartsWithACameraALightThatMovesWithItATargetAndAnEmptyShowerCube) {
    T3DEngine Engine;
    T3DScene& Scene = Engine.Scene();
    EXPECT_EQ(Scene.ObjectSorting(), T3DScene::TObjectSorting::RenderFarthestFirst);
    T3DDummyCube& Root = Scene.Objects();
    EXPECT_EQ(Engine.Camera().Parent(), &Root);
    EXPECT_EQ(Engine.LightSource().Parent(), &Engine.Camera());
    EXPECT_EQ(Engine.Target().Parent(), &Root);
    EXPECT_EQ(Engine.Shower3D().Parent(), &Root);
    EXPECT_EQ(Root.Count(), 3u);
    EXPECT_EQ(Engine.Camera().TargetObject(), &Engine.Target());
    const T3DLightSource& Light = Engine.LightSource();
    for (const double Component : {Light.Diffuse().R, Light.Diffuse().G, Light.Diffuse().B}) {
        EXPECT_DOUBLE_EQ(Component, 0.42);
    }
    for (const double Component : {Light.Ambient().R, Light.Ambient().G, Light.Ambient().B}) {
        EXPECT_DOUBLE_EQ(Component, 0.38);
    }
    EXPECT_DOUBLE_EQ(Light.Position().X, 0);
    EXPECT_DOUBLE_EQ(Light.Position().Y, 0);
    EXPECT_DOUBLE_EQ(Light.Position().Z, 2000);
    EXPECT_EQ(Engine.Shower3D().Count(), 0u);
    EXPECT_EQ(Engine.ViewState(), vsSolid);
    EXPECT_FALSE(Engine.WireFrame());
    EXPECT_EQ(Engine.Shower(), nullptr);
    EXPECT_EQ(Engine.Current3DShower(), nullptr);
}

TEST_F(T3DEngineTest, ADesignIsBuiltInOneUpdateIntoTheShowerCubeWithTheCameraReset) {
    Design({{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    T3DScene& Scene = Engine().Scene();
    const auto Revision = Scene.Revision();
    Engine().Camera().SetPosition(10, 20, 30);
    Engine().Camera().SetDepthOfView(5);
    Engine().Camera().SetNearPlaneBias(3);
    T3DShower* Built = Build();
    ASSERT_NE(Built, nullptr);
    EXPECT_EQ(Scene.Revision(), Revision + 1);
    EXPECT_FALSE(Scene.IsUpdating());
    EXPECT_EQ(Engine().Shower(), Shower.get());
    ASSERT_EQ(Engine().Shower3D().Count(), 1u);
    EXPECT_EQ(Engine().Shower3D().Child(0), Built);
    EXPECT_EQ(&Built->shower(), Shower.get());
    EXPECT_EQ(Built->panels().Count(), 3u);
    ExpectNear(Engine().Camera().Position(), {0, 250, 5000});
    EXPECT_DOUBLE_EQ(Engine().Camera().DepthOfView(), 100000);
    EXPECT_DOUBLE_EQ(Engine().Camera().NearPlaneBias(), 1);

    // Each update throws the last scene away and builds a new one.
    T3DShower* Again = Build();
    ASSERT_NE(Again, nullptr);
    ASSERT_EQ(Engine().Shower3D().Count(), 1u);
    EXPECT_EQ(Engine().Shower3D().Child(0), Again);
    EXPECT_EQ(Again->panels().Count(), 3u);
    EXPECT_EQ(Scene.Revision(), Revision + 2);
}

TEST_F(T3DEngineTest, NoDesignOrAnInvalidOneLeavesAnEmptySceneAndFocalLength100) {
    AddInlinePanels(*Shower, {cSide, cSide});
    ASSERT_FALSE(Shower->IsValid());
    auto Valid = NewShower();
    std::swap(Valid, Shower);
    SingleFixedPanel();
    std::swap(Valid, Shower);
    ASSERT_TRUE(Valid->IsValid());
    for (TShower* Design : {static_cast<TShower*>(nullptr), Shower.get()}) {
        SCOPED_TRACE(Design == nullptr ? "nil" : "invalid");
        Engine().UpdateShower(Valid.get());
        ASSERT_NE(Engine().Current3DShower(), nullptr);
        Engine().Camera().SetFocalLength(250);
        Engine().UpdateShower(Design);
        EXPECT_EQ(Engine().Shower(), Design);
        EXPECT_EQ(Engine().Current3DShower(), nullptr);
        EXPECT_EQ(Engine().Shower3D().Count(), 0u);
        EXPECT_DOUBLE_EQ(Engine().Camera().FocalLength(), 100);
        EXPECT_FALSE(Engine().Scene().IsUpdating());
        // Fitting and animating then do nothing, and neither does the wire-frame switch harm.
        Engine().FitToWindow(500, 500);
        Engine().SetAnimateAngle(30);
        Engine().SetWireFrame(true);
        Engine().SetWireFrame(false);
        EXPECT_DOUBLE_EQ(Engine().Camera().FocalLength(), 100);
        EXPECT_EQ(Engine().Shower3D().Count(), 0u);
    }
    // Without a design the view is not reset; with an invalid one it is turned square.
    Engine().UpdateShower(nullptr);
    Engine().Shower3D().SetTurnAngle(20);
    Engine().ResetView();
    EXPECT_DOUBLE_EQ(Engine().Shower3D().TurnAngle(), 20);
    Engine().UpdateShower(Shower.get());
    Engine().ResetView();
    EXPECT_DOUBLE_EQ(Engine().Shower3D().TurnAngle(), 0);
    Engine().UpdateShower(nullptr);
    Valid.reset();
}

TEST_F(T3DEngineTest, FittingToAWindowTakesTheTighterOfTheTwoSides) {
    TGlassPanel* Panel = SingleFixedPanel();
    ASSERT_NE(Build(), nullptr);
    struct TCase {
        double Width, Height, FocalLength;
    };
    // 1000 wide and 2000 high: 500 x min(height / 2000, width / 1000).
    for (const TCase& C : std::vector<TCase>{{500, 500, 125}, {100, 1000, 50}, {-500, -500, 125}, {728, 525, 131.25}}) {
        SCOPED_TRACE(std::to_string(C.Width) + " x " + std::to_string(C.Height));
        Engine().FitToWindow(C.Width, C.Height);
        EXPECT_DOUBLE_EQ(Engine().Camera().FocalLength(), C.FocalLength);
    }
    // A design of no width is fitted by its height alone.
    Panel->BottomEdge()->Length().SetValue(0);
    Panel->TopEdge()->Length().SetValue(0);
    ASSERT_DOUBLE_EQ(Engine().Current3DShower()->ExtremeRight() - Engine().Current3DShower()->ExtremeLeft(), 0);
    Engine().FitToWindow(500, 400);
    EXPECT_DOUBLE_EQ(Engine().Camera().FocalLength(), 100);
}

TEST_F(T3DEngineTest, ADesignOfNoHeightIsFittedByItsWidthAndOneOfNoSizeKeepsTheFocalLength) {
    TGlassPanel* Panel = SingleFixedPanel();
    Flatten(*Panel, 1000, 0);
    ASSERT_NE(Build(), nullptr);
    ASSERT_DOUBLE_EQ(Engine().Current3DShower()->ExtremeTop(), 0);
    ASSERT_DOUBLE_EQ(Engine().Current3DShower()->ExtremeBottom(), 0);
    Engine().FitToWindow(400, 500);
    EXPECT_DOUBLE_EQ(Engine().Camera().FocalLength(), 200);
    Panel->BottomEdge()->Length().SetValue(0);
    Panel->TopEdge()->Length().SetValue(0);
    Engine().FitToWindow(500, 500);
    EXPECT_DOUBLE_EQ(Engine().Camera().FocalLength(), 200);
}

TEST_F(T3DEngineTest, TheViewTurnsByHalfTheRotationOfTheExtremeRightPanel) {
    // The second panel's rotation follows its junction's angle: 180 - angle.
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cSide, cCustom}});
    struct TCase {
        double JunctionAngle, Rotation, Turn;
    };
    for (const TCase& C : std::vector<TCase>{{180, 0, 0},
                                             {90, 90, -45},
                                             {0, 180, -45},
                                             {190, 350, 0},
                                             {170, 10, -5},
                                             {10, 170, -85},
                                             {350, 190, -95}}) {
        SCOPED_TRACE(C.Rotation);
        Panels[1]->LeftJunction()->SetAngle(C.JunctionAngle);
        ASSERT_NEAR(Shower->ExtremeRightPanel()->AbsRotation(), C.Rotation, 1e-9);
        ASSERT_NE(Build(), nullptr);
        EXPECT_NEAR(Engine().Current3DShower()->RotationAngle(), C.Rotation, 1e-9);
        EXPECT_NEAR(Engine().Shower3D().TurnAngle(), C.Turn, 1e-9);
        EXPECT_DOUBLE_EQ(Engine().Shower3D().PitchAngle(), 0);
        // Turned by hand, the view comes back to the same place, only turned.
        Engine().Shower3D().SetPitchAngle(30);
        Engine().Shower3D().SetTurnAngle(77);
        Engine().ResetView();
        EXPECT_NEAR(Engine().Shower3D().TurnAngle(), C.Turn, 1e-9);
        EXPECT_DOUBLE_EQ(Engine().Shower3D().PitchAngle(), 0);
        const T3DMatrix Expected = T3DMatrix::Rotation({0, 1, 0}, C.Turn);
        const T3DMatrix Actual = Engine().Shower3D().Orientation();
        for (int Row = 0; Row < 3; ++Row) {
            for (int Column = 0; Column < 3; ++Column) {
                EXPECT_NEAR(Actual.M[Row][Column], Expected.M[Row][Column], 1e-9);
            }
        }
    }
}

TEST_F(T3DEngineTest, RotatingMovesTheCameraRoundItsTargetAndZoomingAddsToTheFocalLength) {
    SingleFixedPanel();
    ASSERT_NE(Build(), nullptr);
    T3DCamera& Camera = Engine().Camera();
    const double Distance = Camera.DistanceToTarget();
    // A drag to the right turns the camera to the left of the design.
    Engine().Rotate(10, 0);
    EXPECT_NEAR(Camera.DistanceToTarget(), Distance, 1e-6);
    EXPECT_NEAR(Camera.Position().Y, 250, 1e-6);
    EXPECT_NEAR(std::atan2(Camera.Position().X, Camera.Position().Z) * 180 / std::numbers::pi, -10, 1e-6);
    // Up and down by the other delta.
    Engine().ResetCameraPosition();
    const double Elevation = std::atan2(250.0, 5000.0) * 180 / std::numbers::pi;
    Engine().Rotate(0, 20);
    EXPECT_NEAR(Camera.DistanceToTarget(), Distance, 1e-6);
    EXPECT_NEAR(Camera.Position().X, 0, 1e-6);
    EXPECT_NEAR(std::asin(Camera.Position().Y / Distance) * 180 / std::numbers::pi, Elevation + 20, 1e-6);

    Camera.SetFocalLength(125);
    Engine().Zoom(15);
    EXPECT_DOUBLE_EQ(Camera.FocalLength(), 140);
    Engine().Zoom(-40);
    EXPECT_DOUBLE_EQ(Camera.FocalLength(), 100);
}

TEST_F(T3DEngineTest, TheWireFrameSwitchPassesOnlyARealChangeAndItsStateSurvivesUpdates) {
    Design({{cSide, cInline}, {cLeftDoor, cInline}});
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    // The 3D shower holds no state until one is set; setting the engine's own does nothing.
    Engine().SetWireFrame(false);
    EXPECT_EQ(Scene->ViewState(), vsNone);
    EXPECT_FALSE(Engine().WireFrame());

    Engine().SetWireFrame(true);
    EXPECT_TRUE(Engine().WireFrame());
    EXPECT_EQ(Engine().ViewState(), vsWireFrame);
    EXPECT_EQ(Scene->ViewState(), vsWireFrame);
    T3DGlassPanel& First = *Scene->panels().mrGetItem(0);
    EXPECT_FALSE(First.FrontGlassFace()->plane().Visible());
    // The same value again changes nothing: a plane shown by hand stays.
    First.FrontGlassFace()->plane().SetVisible(true);
    Engine().SetWireFrame(true);
    EXPECT_TRUE(First.FrontGlassFace()->plane().Visible());

    // A new scene is built in the engine's state.
    Scene = Build();
    ASSERT_NE(Scene, nullptr);
    for (const T3DGlassPanel* Panel : Scene->panels()) {
        EXPECT_EQ(Panel->ViewState(), vsWireFrame);
        EXPECT_FALSE(Panel->FrontGlassFace()->plane().Visible());
    }
    Engine().SetWireFrame(false);
    EXPECT_EQ(Engine().ViewState(), vsSolid);
    for (const T3DGlassPanel* Panel : Scene->panels()) {
        EXPECT_TRUE(Panel->FrontGlassFace()->plane().Visible());
    }
}

TEST_F(T3DEngineTest, TheAnimationAngleReachesTheDoors) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cSquare}});
    ASSERT_DOUBLE_EQ(Panels[1]->AbsRotation(), 90);
    ASSERT_NE(Build(), nullptr);
    Engine().SetAnimateAngle(30);
    EXPECT_DOUBLE_EQ(PanelOf(Panels[1])->TurnAngle(), 60);
    Engine().SetAnimateAngle(0);
    EXPECT_DOUBLE_EQ(PanelOf(Panels[1])->TurnAngle(), 90);
}

} // namespace
} // namespace vardell
