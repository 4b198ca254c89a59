// The 3D shower of whole designs: its material library, the panels it makes, its extremes and
// the centring that puts the middle of the design at the origin, the view state it hands on and
// the door animation.

#include "geometry/unit3DShower.h"

#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "geometry/unit3DConst.h"
#include "geometry/unit3DGlassPanel.h"
#include "geometry/unitVMShower.h"

#include "business/DesignFixture.h"
#include "geometry/Scene3DDesignTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vardell {
namespace {

constexpr double Eps = 1e-6;

// Starts inside out, with Low at the largest double and High at the smallest, so the first point
// added sets both corners: after (3, 4, 5) alone, Low and High are both (3, 4, 5). Without points
// the two limits cancel out and Middle() gives 0.
struct TBox {
    T3DVector Low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                  std::numeric_limits<double>::max()};
    T3DVector High{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   -std::numeric_limits<double>::max()};

    void Add(const T3DVector& A) {
        Low = T3DVector{std::min(Low.X, A.X), std::min(Low.Y, A.Y), std::min(Low.Z, A.Z)};
        High = T3DVector{std::max(High.X, A.X), std::max(High.Y, A.Y), std::max(High.Z, A.Z)};
    }
    T3DVector Middle() const { return (Low + High) * 0.5; }
};

class T3DShowerTest : public T3DDesignTest {
protected:
    // The box round the front faces of every panel, in the scene.
    static TBox FrontFaceBox(const T3DShower& AScene) {
        TBox Result;
        for (const T3DGlassPanel* Panel : AScene.panels()) {
            // The points are taken in scene coordinates, because the shift that centres the design
            // would not show in a panel's own coordinates.
            for (const T3DVector& Point : ScenePoints(Panel->FrontGlassFace()->plane().polygon())) {
                Result.Add(Point);
            }
        }
        return Result;
    }

    static void ExpectColour(const T3DColor& AActual, const T3DColor& AExpected) {
        EXPECT_DOUBLE_EQ(AActual.R, AExpected.R);
        EXPECT_DOUBLE_EQ(AActual.G, AExpected.G);
        EXPECT_DOUBLE_EQ(AActual.B, AExpected.B);
        EXPECT_DOUBLE_EQ(AActual.A, AExpected.A);
    }
};

TEST_F(T3DShowerTest, ItsLibraryHoldsTheFourMaterialsInOrderWithTheirColoursAndBlending) {
    SingleFixedPanel();
    T3DShower Scene(*Shower, vsSolid);
    const T3DMaterialLibrary& Library = Scene.MaterialLibrary();
    ASSERT_EQ(Library.Count(), 4u);
    struct TCase {
        std::string Name;
        T3DColor Ambient, Diffuse;
        bool Transparent;
    };
    const T3DColor Default{0.2, 0.2, 0.2, 1};
    // Blending is a setting of its own and does not follow from alpha: the highlight has a diffuse
    // alpha of 0.7 and is still not transparent, while the glass with 0.5 is.
    const std::vector<TCase> Cases = {
        {"matGlassFace", {1, 1, 1, 1}, {202.0 / 255, 244.0 / 255, 202.0 / 255, 0.5}, true},
        {"matHardwareFace", {0.8, 0.8, 0.8, 1}, {0.8, 0.8, 0.8, 1}, false},
        {"matHardwareFaceHighlight", Default, {0.3, 0.3, 1.0, 0.7}, false},
        {"matWaterBar", Default, {0.9, 0.81, 0.81, 1}, false},
    };
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const TCase& C = Cases[I];
        SCOPED_TRACE(C.Name);
        // Materials are fetched by index and then checked by name, so the order in the library
        // counts as well as the content.
        const T3DMaterial& Material = Library.Item(I);
        EXPECT_EQ(Material.Name(), C.Name);
        for (const T3DFaceProperties* Side : {&Material.FrontProperties(), &Material.BackProperties()}) {
            ExpectColour(Side->Ambient, C.Ambient);
            ExpectColour(Side->Diffuse, C.Diffuse);
        }
        EXPECT_EQ(Material.IsTransparent(), C.Transparent);
    }
    // Built but not rendered: the model is there, the scene empty, the view state unset.
    EXPECT_EQ(Scene.VMShower().VMPanels().Count(), 1u);
    EXPECT_EQ(Scene.Count(), 0u);
    EXPECT_EQ(Scene.ViewState(), vsNone);
    EXPECT_EQ(&Scene.shower(), Shower.get());
}

TEST_F(T3DShowerTest, RenderingGivesAChannelCubeAndAPanelPerVectorModelPanelAndRenderingAgainStartsAfresh) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    T3DShower Scene(*Shower, vsSolid);
    // The second round would find twelve children and six panels if rendering added to the scene
    // instead of clearing it first.
    for (int Round = 0; Round < 2; ++Round) {
        SCOPED_TRACE("render " + std::to_string(Round));
        Scene.renderShower();
        ASSERT_EQ(Scene.panels().Count(), 3u);
        ASSERT_EQ(Scene.Count(), 6u);
        for (std::size_t I = 0; I < 3; ++I) {
            // Panels are fetched again in each round, since a render builds new ones and pointers
            // from the round before must not be used.
            T3DGlassPanel* Panel = Scene.panels().mrGetItem(I);
            EXPECT_EQ(Panel->glassPanel(), Panels[I]);
            // The channel cube is a sibling of its panel and comes directly before it, so panel 1
            // has its cube at child 2 and itself at child 3.
            EXPECT_EQ(Scene.Child(2 * I), &Panel->channelCube());
            EXPECT_EQ(Scene.Child(2 * I + 1), Panel);
            EXPECT_EQ(&Panel->VMGlassPanel(), Scene.VMShower().VMPanels().mGetItem(I));
        }
        // The model's own part list is empty, so the shower has no parts of its own.
        EXPECT_EQ(Scene.parts().Count(), 0u);
    }
    Scene.clearShower();
    EXPECT_EQ(Scene.Count(), 0u);
    EXPECT_EQ(Scene.panels().Count(), 0u);
}

TEST_F(T3DShowerTest, TheExtremesAreThoseOfThePlanAndOfThePanelHeights) {
    // A U: the last panel turns back past the start, so the plan's left end is below 0.
    Design({{cReturn, cInline}, {cSide, cSquare}, {cReturn, cSquare}});
    T3DShower Scene(*Shower, vsSolid);
    Scene.renderShower();
    EXPECT_NEAR(Scene.ExtremeLeft(), -10, Eps);
    EXPECT_NEAR(Scene.ExtremeRight(), 1000, Eps);
    EXPECT_NEAR(Scene.ExtremeFront(), 1010, Eps);
    EXPECT_NEAR(Scene.ExtremeBack(), 0, Eps);
    // Top holds the lowest height value and Bottom the highest, so the overall height is Bottom
    // minus Top: 0 - (-2000) = 2000.
    EXPECT_NEAR(Scene.ExtremeTop(), -2000, Eps);
    EXPECT_NEAR(Scene.ExtremeBottom(), 0, Eps);
    // A rendered design is turned by half a turn; one without panels stays at 0, as a later test
    // checks.
    EXPECT_DOUBLE_EQ(Scene.RotationAngle(), 180);
}

TEST_F(T3DShowerTest, CentringPutsTheMiddleOfTheDesignAtTheOrigin) {
    struct TCase {
        std::string Name;
        std::vector<TPanelStep> Steps;
    };
    for (const TCase& C : std::vector<TCase>{{"in line", {{cSide, cInline}, {cLeftDoor, cInline}}},
                                             {"L", {{cSide, cInline}, {cReturn, cSquare}}},
                                             {"U reaching left of its start",
                                              {{cReturn, cInline}, {cSide, cSquare}, {cReturn, cSquare}}}}) {
        SCOPED_TRACE(C.Name);
        // Each case needs a new shower, or its panels would join those of the case before.
        Shower = NewShower();
        Design(C.Steps);
        T3DShower Scene(*Shower, vsSolid);
        Scene.renderShower();
        const TBox Box = FrontFaceBox(Scene);
        ExpectNear(Box.Middle(), {0, 0, 0});
        // The box is that of the plan extremes and the heights.
        EXPECT_NEAR(Box.High.X - Box.Low.X, Scene.ExtremeRight() - Scene.ExtremeLeft(), Eps);
        EXPECT_NEAR(Box.High.Z - Box.Low.Z, Scene.ExtremeFront() - Scene.ExtremeBack(), Eps);
        EXPECT_NEAR(Box.High.Y - Box.Low.Y, 2000, Eps);
    }
}

TEST_F(T3DShowerTest, AnOutlineReachingAboveTheFramesTopIsCentredToo) {
    // A top gap below zero lifts the glass above the frame's top: heights from -1950 to 50.
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cSide, cInline}});
    // The amount is given twice, in inches and in millimetres: -50 / 25.4 inches is -50 mm.
    Panels[0]->TopEdge()->TightGap().StoredAmount().Assign(-50 / 25.4, -50);
    T3DShower Scene(*Shower, vsSolid);
    Scene.renderShower();
    // The other panel still reaches down to -2000, so the design spans -2000 to 50 with its middle
    // at -975. Centring on half the frame height, at -1000, would leave the box 25 too high.
    ASSERT_NEAR(Scene.ExtremeBottom(), 50, Eps);
    ASSERT_NEAR(Scene.ExtremeTop(), -2000, Eps);
    const TBox Box = FrontFaceBox(Scene);
    EXPECT_NEAR(Box.Middle().Y, 0, Eps);
    EXPECT_NEAR(Box.Middle().X, 0, Eps);
}

TEST_F(T3DShowerTest, ADesignWithoutPanelsHasNoExtremesAndStaysAtTheOrigin) {
    T3DShower Scene(*Shower, vsSolid);
    Scene.renderShower();
    EXPECT_EQ(Scene.Count(), 0u);
    for (const double Extreme : {Scene.ExtremeLeft(), Scene.ExtremeRight(), Scene.ExtremeTop(),
                                 Scene.ExtremeBottom(), Scene.ExtremeFront(), Scene.ExtremeBack()}) {
        // With no panel to measure, the extremes have to read as exactly 0 and not as some
        // starting value of a search for the smallest and largest.
        EXPECT_EQ(Extreme, 0);
    }
    ExpectNear(Scene.Position(), {0, 0, 0});
    EXPECT_EQ(Scene.RotationAngle(), 0);
}

TEST_F(T3DShowerTest, TheViewStateIsHandedToEveryPanelOnlyWhenItChanges) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cInline}});
    T3DShower Scene(*Shower, vsSolid);
    Scene.renderShower();
    // The state given to the constructor goes to the panels as they are built, while the shower's
    // own state stays vsNone. The first SetViewState therefore counts as a change.
    EXPECT_EQ(Scene.ViewState(), vsNone);
    for (const T3DGlassPanel* Panel : Scene.panels()) {
        EXPECT_EQ(Panel->ViewState(), vsSolid);
    }
    Scene.SetViewState(vsWireFrame);
    EXPECT_EQ(Scene.ViewState(), vsWireFrame);
    for (const T3DGlassPanel* Panel : Scene.panels()) {
        EXPECT_EQ(Panel->ViewState(), vsWireFrame);
        EXPECT_FALSE(Panel->FrontGlassFace()->plane().Visible());
    }
    // The same state again is not passed on: a face shown by hand stays shown.
    T3DGlassPanel& First = *Scene.panels().mrGetItem(0);
    // Breaks the wire-frame state by hand on one face, as a marker: if the shower passed the state
    // on again, the face would be hidden once more.
    First.FrontGlassFace()->plane().SetVisible(true);
    Scene.SetViewState(vsWireFrame);
    EXPECT_TRUE(First.FrontGlassFace()->plane().Visible());
    // A later render builds in the state last set.
    Scene.renderShower();
    for (const T3DGlassPanel* Panel : Scene.panels()) {
        EXPECT_EQ(Panel->ViewState(), vsWireFrame);
        EXPECT_FALSE(Panel->FrontGlassFace()->plane().Visible());
    }
    Scene.SetViewState(vsSolid);
    for (const T3DGlassPanel* Panel : Scene.panels()) {
        EXPECT_TRUE(Panel->FrontGlassFace()->plane().Visible());
    }
}

TEST_F(T3DShowerTest, TheAnimationSwingsEachDoorAwayFromItsClosedPositionAndLeavesOtherPanels) {
    // Both doors stand at 90 degrees.
    const std::vector<TGlassPanel*> Panels =
        Design({{cSide, cInline}, {cLeftDoor, cSquare}, {cRightDoor, cInline}});
    ASSERT_DOUBLE_EQ(Panels[1]->AbsRotation(), 90);
    ASSERT_DOUBLE_EQ(Panels[2]->AbsRotation(), 90);
    T3DShower Scene(*Shower, vsSolid);
    Scene.renderShower();
    // The 3D panels exist only after the render and are looked up by their business panel.
    T3DGlassPanel& Side = *Scene.panels().itemBy(Panels[0]);
    T3DGlassPanel& Left = *Scene.panels().itemBy(Panels[1]);
    T3DGlassPanel& Right = *Scene.panels().itemBy(Panels[2]);
    struct TCase {
        double Angle, Left, Right;
    };
    // A left door turns to 90 minus the angle and a right door to 90 plus it: 30 gives 60 and 120,
    // -15 gives 105 and 75. Each angle counts from the closed position and not from the last one,
    // or -15 after 30 would leave the left door at 75.
    for (const TCase& C : std::vector<TCase>{{30, 60, 120}, {-15, 105, 75}, {0, 90, 90}}) {
        SCOPED_TRACE(C.Angle);
        Scene.SetAnimateAngle(C.Angle);
        EXPECT_DOUBLE_EQ(Left.TurnAngle(), C.Left);
        EXPECT_DOUBLE_EQ(Right.TurnAngle(), C.Right);
        EXPECT_DOUBLE_EQ(Side.TurnAngle(), 0);
        // The turn is the swing; the rotation the panel was placed with stays.
        EXPECT_DOUBLE_EQ(Left.rotationAngle(), 90);
        EXPECT_DOUBLE_EQ(Right.rotationAngle(), 90);
        // A swinging door does not slide, so its container keeps its X.
        EXPECT_DOUBLE_EQ(Left.BitsContainer().X(), 0);
    }
}

TEST_F(T3DShowerTest, InASliderTheAnimationValueIsAPercentageOfEachDoorsTop) {
    // The same SetAnimateAngle call slides the doors in a shower of this type and leaves their
    // turn at 0.
    Shower->SetShowerType(TShowerType::stSlider);
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}});
    T3DShower Scene(*Shower, vsSolid);
    Scene.renderShower();
    T3DGlassPanel& Left = *Scene.panels().itemBy(Panels[1]);
    T3DGlassPanel& Right = *Scene.panels().itemBy(Panels[2]);
    const double Top = Panels[1]->TopOverall().Value();
    // Pins the length that the percentage is taken of, so that the numbers below can be written
    // out.
    ASSERT_DOUBLE_EQ(Top, 1000);
    Scene.SetAnimateAngle(30);
    // 30 percent of 1000 is 300. The left door moves towards negative X and the right door towards
    // positive X, while the fixed panel stays at 0.
    EXPECT_DOUBLE_EQ(Left.BitsContainer().X(), -300);
    EXPECT_DOUBLE_EQ(Right.BitsContainer().X(), 300);
    EXPECT_DOUBLE_EQ(Left.TurnAngle(), 0);
    EXPECT_DOUBLE_EQ(Right.TurnAngle(), 0);
    EXPECT_DOUBLE_EQ(Scene.panels().itemBy(Panels[0])->BitsContainer().X(), 0);
}

} // namespace
} // namespace vardell
