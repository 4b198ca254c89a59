// The 3D panels of whole designs: the faces and edges each panel is made of, the parts it
// holds and where they hang, its placement in plan and the door animation, the glass header and
// the solid and wire-frame states.

#include "geometry/unit3DGlassPanel.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassHeader.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "geometry/unit3DConst.h"
#include "geometry/unit3DPart.h"
#include "geometry/unit3DShower.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"
#include "geometry/unitVMShower.h"

#include "business/DesignFixture.h"
#include "geometry/Scene3DDesignTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vardell {
namespace {

constexpr double Eps = 1e-6;

class T3DGlassPanelTest : public T3DDesignTest {
protected:
    // A part of AType on AEdge, added after the design was worked out.
    TPart* AddPart(TPartType AType, TEdge* AEdge) { return AddDesignPart(*Shower, AType, AEdge); }

    // The part objects that hang in AHolder.
    static std::vector<T3DPart*> PartsIn(const T3DSceneObject& AHolder) {
        std::vector<T3DPart*> Result;
        for (std::size_t I = 0; I < AHolder.Count(); ++I) {
            if (auto* Part = dynamic_cast<T3DPart*>(AHolder.Child(I))) {
                Result.push_back(Part);
            }
        }
        return Result;
    }

    // Every face of the panel (front, back, each edge's) is shown whole, or only its outline.
    static void ExpectSolid(const T3DGlassPanel& APanel) {
        for (T3DFace* Face : {APanel.FrontGlassFace(), APanel.BackGlassFace()}) {
            EXPECT_TRUE(Shown(Face->plane()));
            ASSERT_NE(Face->frame(), nullptr);
            EXPECT_TRUE(Shown(*Face->frame()));
        }
        for (const T3DEdge* Edge : APanel.Edges3D()) {
            for (T3DFace* Face : Edge->faces()) {
                EXPECT_TRUE(Shown(Face->plane()));
            }
            for (const T3DPlane* Plane : Edge->strip()) {
                EXPECT_TRUE(Shown(*Plane));
            }
        }
    }
    static void ExpectOutlinesOnly(const T3DGlassPanel& APanel) {
        for (T3DFace* Face : {APanel.FrontGlassFace(), APanel.BackGlassFace()}) {
            EXPECT_FALSE(Shown(Face->plane()));
            ASSERT_NE(Face->frame(), nullptr);
            EXPECT_TRUE(Shown(*Face->frame()));
        }
        for (const T3DEdge* Edge : APanel.Edges3D()) {
            for (T3DFace* Face : Edge->faces()) {
                EXPECT_FALSE(Shown(*Face));
            }
            for (const T3DPlane* Plane : Edge->strip()) {
                EXPECT_FALSE(Shown(*Plane));
            }
        }
    }
    static void ExpectNothingShown(const T3DGlassPanel& APanel) {
        for (T3DFace* Face : {APanel.FrontGlassFace(), APanel.BackGlassFace()}) {
            EXPECT_FALSE(Shown(*Face));
        }
        for (const T3DEdge* Edge : APanel.Edges3D()) {
            for (T3DFace* Face : Edge->faces()) {
                EXPECT_FALSE(Shown(*Face));
            }
        }
    }
};

TEST_F(T3DGlassPanelTest, EachPanelHoldsItsFrontAndBackFacesAndANamedFacePerEdgeInItsBitsContainer) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    ASSERT_EQ(Scene->panels().Count(), 3u);
    for (std::size_t I = 0; I < 3; ++I) {
        SCOPED_TRACE("panel " + std::to_string(I));
        T3DGlassPanel& Panel = *Scene->panels().mrGetItem(I);
        TVMGlassPanel& VMPanel = *Scene->VMShower().VMPanels().mGetItem(I);
        EXPECT_EQ(Panel.glassPanel(), Panels[I]);
        EXPECT_EQ(&Panel.VMGlassPanel(), &VMPanel);
        EXPECT_EQ(Scene->panels().itemBy(Panels[I]), &Panel);
        // The bits container is the panel's first and only child; the parts cube is inside it.
        ASSERT_EQ(Panel.Count(), 1u);
        EXPECT_EQ(Panel.Child(0), &Panel.BitsContainer());
        EXPECT_EQ(Panel.PartsCube().Parent(), &Panel.BitsContainer());

        T3DFace* Front = BitsFace(Panel, "front");
        T3DFace* Back = BitsFace(Panel, "back");
        ASSERT_NE(Front, nullptr);
        ASSERT_NE(Back, nullptr);
        EXPECT_EQ(Front, Panel.FrontGlassFace());
        EXPECT_EQ(Back, Panel.BackGlassFace());
        // The glass with its outline in the edge colour.
        for (T3DFace* Face : {Front, Back}) {
            EXPECT_EQ(Face->plane().polygon().MaterialName(), "matGlassFace");
            ASSERT_NE(Face->frame(), nullptr);
            const T3DColor Colour = Face->frame()->lines().LineColor();
            EXPECT_DOUBLE_EQ(Colour.R, 192.0 / 255);
            EXPECT_DOUBLE_EQ(Colour.G, 192.0 / 255);
            EXPECT_DOUBLE_EQ(Colour.B, 192.0 / 255);
            EXPECT_DOUBLE_EQ(Colour.A, 1);
        }
        // The outline's points, the front at Z = 0 and the back 10 behind.
        TVMEdgeVectorPairList& Pairs = VMPanel.pairs();
        ASSERT_EQ(Front->plane().polygon().Nodes().size(), Pairs.Count());
        for (std::size_t K = 0; K < Pairs.Count(); ++K) {
            ExpectNear(Front->plane().polygon().Nodes()[K], ScenePoint(*Pairs.front().mGetItem(K)));
            ExpectNear(Back->plane().polygon().Nodes()[K], ScenePoint(*Pairs.back().mGetItem(K)));
            EXPECT_NEAR(Back->plane().polygon().Nodes()[K].Z, -10, Eps);
        }
        EXPECT_DOUBLE_EQ(Panel.extremeTop(), -2000);
        EXPECT_DOUBLE_EQ(Panel.extremeBottom(), 0);

        // One 3D edge per vector-model edge, each with a face "edge<type>" across the glass.
        ASSERT_EQ(Panel.Edges3D().size(), VMPanel.VMEdges().Count());
        ASSERT_EQ(Panel.Edges3D().size(), 4u);
        const std::vector<std::string> Names = {"edge0", "edge1", "edge2", "edge3"};
        for (std::size_t E = 0; E < 4; ++E) {
            SCOPED_TRACE("edge " + std::to_string(E));
            T3DEdge& Edge = *Panel.Edges3D()[E];
            TVMEdge& VMEdge = *VMPanel.VMEdges().mrGetItem(E);
            EXPECT_EQ(Edge.Parent(), &Panel.BitsContainer());
            EXPECT_EQ(&Edge.VMEdge(), &VMEdge);
            EXPECT_EQ(Edge.edge(), VMEdge.edge());
            EXPECT_EQ(&Edge.StartPoint(), &VMEdge.StartPair().front());
            EXPECT_EQ(&Edge.EndPoint(), &VMEdge.EndPair().front());
            EXPECT_EQ(&Edge.midPoint(), &VMEdge.midPair().front());
            ASSERT_EQ(Edge.faces().Count(), 1u);
            ASSERT_EQ(Edge.Count(), 1u);
            T3DFace& Face = *Edge.faces().mrGetItem(0);
            EXPECT_EQ(Face.Name(), "edge" + std::to_string(static_cast<int>(VMEdge.edge()->EdgeType())));
            EXPECT_EQ(Face.Name(), Names[E]);
            EXPECT_EQ(Face.frame(), nullptr);
            EXPECT_EQ(Face.plane().polygon().MaterialName(), "matGlassFace");
            ExpectNodes(Face.plane().polygon(),
                        {ScenePoint(VMEdge.StartPair().front()), ScenePoint(VMEdge.EndPair().front()),
                         ScenePoint(VMEdge.EndPair().back()), ScenePoint(VMEdge.StartPair().back())});
        }
    }
    EXPECT_EQ(Scene->panels().itemBy(nullptr), nullptr);
}

TEST_F(T3DGlassPanelTest, TheFaceLookUpsFindOnlyTheirPanelsOwnChildren) {
    SingleFixedPanel();
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    T3DGlassPanel& Panel = *Scene->panels().mrGetItem(0);
    // The faces hang in the bits container, not in the panel itself.
    EXPECT_EQ(Panel.frontFace(), nullptr);
    EXPECT_EQ(Panel.backFace(), nullptr);
    EXPECT_EQ(Panel.flatFrame(), nullptr);
    TVMVectorList None(true);
    auto Made = std::make_unique<T3DFace>(None, EdgeColour, Scene->MaterialLibrary(), "matGlassFace", false);
    Made->SetName("back");
    T3DFace* Back = Panel.AddChild(std::move(Made));
    EXPECT_EQ(Panel.backFace(), Back);
    EXPECT_EQ(Panel.frontFace(), nullptr);
    T3DSceneObject* Flat = Panel.AddChild(std::make_unique<T3DDummyCube>("flatFrame"));
    EXPECT_EQ(Panel.flatFrame(), Flat);
}

TEST_F(T3DGlassPanelTest, AnEdgeWithAnElbowHasAFaceOnEachSideOfTheElbow) {
    TGlassPanel* Panel = SingleFixedPanel();
    MakeElbow(*Panel->LeftEdge(), TOutageType::otElbowLeftLeft, 1500, 50);
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    T3DGlassPanel& Panel3D = *Scene->panels().mrGetItem(0);
    ASSERT_EQ(Panel3D.Edges3D()[0]->edge(), Panel->LeftEdge());
    auto* VMElbow = dynamic_cast<TVMEdgeElbow*>(&Panel3D.Edges3D()[0]->VMEdge());
    ASSERT_NE(VMElbow, nullptr);
    const T3DEdge& Edge = *Panel3D.Edges3D()[0];
    ASSERT_EQ(Edge.faces().Count(), 2u);
    for (T3DFace* Face : Edge.faces()) {
        EXPECT_EQ(Face->Name(), "edge0");
    }
    TVMEdgeVectorPair& Start = VMElbow->StartPair();
    TVMEdgeVectorPair& Bend = VMElbow->elbowPair();
    TVMEdgeVectorPair& End = VMElbow->EndPair();
    ExpectNodes(Edge.faces().mrGetItem(0)->plane().polygon(),
                {ScenePoint(Start.front()), ScenePoint(Bend.front()), ScenePoint(Bend.back()),
                 ScenePoint(Start.back())});
    ExpectNodes(
        Edge.faces().mrGetItem(1)->plane().polygon(),
        {ScenePoint(Bend.front()), ScenePoint(End.front()), ScenePoint(End.back()), ScenePoint(Bend.back())});
}

TEST_F(T3DGlassPanelTest, ARadiusCornerIsAStripOfQuadrilateralsThatNeverCrossThemselves) {
    TGlassPanel* Panel = SingleFixedPanel();
    ShapeCorner(*Panel->TopLeftCorner(), TCornerType::Radius, 100, 100);
    Flatten(*Panel, 1000, 2000);
    Panel->TopEdge()->Length().SetValue(900);
    Panel->LeftEdge()->Length().SetValue(1900);
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    T3DGlassPanel& Panel3D = *Scene->panels().mrGetItem(0);
    const T3DEdge* Radius = nullptr;
    for (const T3DEdge* Edge : Panel3D.Edges3D()) {
        if (Edge->edge()->EdgeType() == TEdgeType::etRadiusLeft) {
            Radius = Edge;
        }
    }
    ASSERT_NE(Radius, nullptr);
    auto& VMRadius = dynamic_cast<TVMEdgeRadius&>(Radius->VMEdge());
    ASSERT_EQ(VMRadius.radiusPairs().Count(), 14u);
    // Plain polygons, unnamed and not among the faces.
    ASSERT_EQ(Radius->strip().size(), 15u);
    EXPECT_EQ(Radius->faces().Count(), 0u);
    EXPECT_EQ(Radius->Count(), 15u);
    // The strip runs from the start pair through every arc pair to the end pair.
    std::vector<const TVMEdgeVectorPair*> Along = {&VMRadius.StartPair()};
    for (std::size_t K = 0; K < 14; ++K) {
        Along.push_back(VMRadius.radiusPairs().mrGetItem(K));
    }
    Along.push_back(&VMRadius.EndPair());
    for (std::size_t K = 0; K < 15; ++K) {
        SCOPED_TRACE("polygon " + std::to_string(K));
        const T3DPlane& Plane = *Radius->strip()[K];
        EXPECT_TRUE(Plane.Name().empty());
        EXPECT_EQ(Plane.polygon().MaterialName(), "matGlassFace");
        const std::vector<T3DVector>& N = Plane.polygon().Nodes();
        ASSERT_EQ(N.size(), 4u);
        // Across the glass, along one face, back across, along the other face: the first two
        // nodes are the one pair, the last two the next, each pair taken opposite ways round.
        const TVMEdgeVectorPair& A = *Along[K];
        const TVMEdgeVectorPair& B = *Along[K + 1];
        const bool FrontFirst = K % 2 == 0;
        ExpectNear(N[0], ScenePoint(FrontFirst ? A.front() : A.back()));
        ExpectNear(N[1], ScenePoint(FrontFirst ? A.back() : A.front()));
        ExpectNear(N[2], ScenePoint(FrontFirst ? B.back() : B.front()));
        ExpectNear(N[3], ScenePoint(FrontFirst ? B.front() : B.back()));
        EXPECT_NEAR(N[1].Z, N[2].Z, Eps);
        EXPECT_NEAR(N[3].Z, N[0].Z, Eps);
        EXPECT_NE(N[0].Z, N[1].Z);
        // So each draws two triangles.
        EXPECT_EQ(Plane.polygon().Mesh()->TriangleCount(), 2u);
    }
}

TEST_F(T3DGlassPanelTest, ARightHingedSwingDoorIsPlacedAtItsRightEndWithItsGlassShiftedBack) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cRightDoor, cInline}});
    Flatten(*Panels[1], 700, 2000);
    ASSERT_DOUBLE_EQ(Panels[1]->AbsXZ().X, 1000);
    ASSERT_DOUBLE_EQ(Panels[1]->AbsRotation(), 0);
    ASSERT_NE(Build(), nullptr);
    T3DGlassPanel* Door = PanelOf(Panels[1]);
    ASSERT_NE(Door, nullptr);
    ExpectNear(Door->Position(), {1700, 0, 0});
    EXPECT_DOUBLE_EQ(Door->BitsContainer().X(), -700);
    ExpectNear(Door->channelCube().Position(), {1000, 0, 0});
    EXPECT_DOUBLE_EQ(Door->channelCube().TurnAngle(), 0);
    // The glass still stands from 1000 to 1700 in the design's frame.
    T3DShower& Scene = *Engine().Current3DShower();
    const T3DMatrix ToShower = Door->LocalMatrix() * Door->BitsContainer().LocalMatrix();
    const TVMEdgeVectorPair& Right = Door->Edges3D()[2]->VMEdge().StartPair();
    ExpectNear(ToShower.TransformPoint(ScenePoint(Right.front())), {1700, -2000, 0});
    // Swung open, it turns about that end: the hinge end stays, the free end moves.
    Scene.SetAnimateAngle(30);
    const T3DMatrix Swung = Door->LocalMatrix() * Door->BitsContainer().LocalMatrix();
    ExpectNear(Swung.TransformPoint(ScenePoint(Right.front())), {1700, -2000, 0});
    const TVMEdgeVectorPair& Left = Door->Edges3D()[0]->VMEdge().StartPair();
    const T3DVector Free = Swung.TransformPoint(ScenePoint(Left.front()));
    EXPECT_NEAR(Free.X, 1700 - 700 * std::cos(std::numbers::pi / 6), 1e-6);
    EXPECT_NEAR(std::abs(Free.Z), 700 * std::sin(std::numbers::pi / 6), 1e-6);
    // The channel cube stays where it was.
    ExpectNear(Door->channelCube().Position(), {1000, 0, 0});

    // A left-hinged door, and the panel before it, stand at their own start.
    T3DGlassPanel* Side = PanelOf(Panels[0]);
    ExpectNear(Side->Position(), {0, 0, 0});
    EXPECT_DOUBLE_EQ(Side->BitsContainer().X(), 0);
}

TEST_F(T3DGlassPanelTest, ARightHingedDoorTurnedInPlanIsHingedWhereItsWidthAlongItsRotationEnds) {
    // The door stands at 90 degrees after the square corner.
    const std::vector<TGlassPanel*> Panels =
        Design({{cSide, cInline}, {cLeftDoor, cSquare}, {cRightDoor, cInline}});
    TGlassPanel* DoorPanel = Panels[2];
    ASSERT_TRUE(DoorPanel->IsDoorHingedRight());
    ASSERT_DOUBLE_EQ(DoorPanel->AbsRotation(), 90);
    const TPointDouble At = DoorPanel->AbsXZ();
    const double Width = DoorPanel->Width().Value();
    ASSERT_GT(Width, 0);
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    T3DGlassPanel* Door = PanelOf(DoorPanel);
    ASSERT_NE(Door, nullptr);
    // The hinge is the plan point moved its width along the rotation, not along X.
    TPointDouble Hinge = At;
    Hinge.TranslateXZ(Width, 90);
    ASSERT_GT(std::abs(Hinge.Z - At.Z), Width / 2);
    ExpectNear(Door->Position(), {Hinge.X, 0, -Hinge.Z});
    EXPECT_DOUBLE_EQ(Door->TurnAngle(), 90);
    EXPECT_DOUBLE_EQ(Door->BitsContainer().X(), -Width);
    ExpectNear(Door->channelCube().Position(), {At.X, 0, -At.Z});
    // Turned about that hinge and shifted back, the glass's left end is still at the plan point
    // in the scene, top and bottom.
    const T3DEdge& LeftEdge = *Door->Edges3D()[0];
    ASSERT_EQ(LeftEdge.edge(), DoorPanel->LeftEdge());
    ASSERT_EQ(LeftEdge.faces().Count(), 1u);
    const std::vector<T3DVector> Ends = ScenePoints(LeftEdge.faces().mrGetItem(0)->plane().polygon());
    ASSERT_EQ(Ends.size(), 4u);
    const T3DMatrix ShowerToScene = Scene->AbsoluteMatrix();
    for (const TVMVector* End :
         {&LeftEdge.VMEdge().StartPair().front(), &LeftEdge.VMEdge().EndPair().front()}) {
        ASSERT_NEAR(End->X(), 0, Eps);
        ASSERT_NEAR(End->Z(), 0, Eps);
    }
    ExpectNear(Ends[0], ShowerToScene.TransformPoint(
                            {At.X, ScenePoint(LeftEdge.VMEdge().StartPair().front()).Y, -At.Z}));
    ExpectNear(Ends[1], ShowerToScene.TransformPoint(
                            {At.X, ScenePoint(LeftEdge.VMEdge().EndPair().front()).Y, -At.Z}));
}

TEST_F(T3DGlassPanelTest, APanelTurnedInPlanStandsAtItsPlanPointWithZReversed) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cReturn, cSquare}});
    const TPointDouble At = Panels[1]->AbsXZ();
    ASSERT_DOUBLE_EQ(Panels[1]->AbsRotation(), 90);
    ASSERT_NE(At.Z, 0);
    ASSERT_NE(Build(), nullptr);
    T3DGlassPanel* Return = PanelOf(Panels[1]);
    ASSERT_NE(Return, nullptr);
    ExpectNear(Return->Position(), {At.X, 0, -At.Z});
    EXPECT_DOUBLE_EQ(Return->rotationAngle(), 90);
    EXPECT_DOUBLE_EQ(Return->TurnAngle(), 90);
    ExpectNear(Return->channelCube().Position(), {At.X, 0, -At.Z});
    EXPECT_DOUBLE_EQ(Return->channelCube().TurnAngle(), 90);
    // Its far end lies where the plan puts it: the plan point moved its width along the
    // rotation, Z reversed.
    TPointDouble FarEnd = At;
    FarEnd.TranslateXZ(1000, 90);
    const T3DMatrix ToShower = Return->LocalMatrix() * Return->BitsContainer().LocalMatrix();
    const TVMEdgeVectorPair& Right = Return->Edges3D()[2]->VMEdge().StartPair();
    ExpectNear(ToShower.TransformPoint(ScenePoint(Right.front())), {FarEnd.X, -2000, -FarEnd.Z});
}

TEST_F(T3DGlassPanelTest, ASlidingDoorSlidesItsGlassWhileTheTrackStaysPut) {
    Shower->SetShowerType(TShowerType::stSlider);
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cInline}}, 900);
    ASSERT_TRUE(Shower->IsSlider());
    ASSERT_DOUBLE_EQ(Panels[1]->TopOverall().Value(), 900);
    TPart* TrackPart = AddPart(TPartType::ptSliderTrack, nullptr);
    dynamic_cast<TPPSliderTrack&>(*TrackPart->Properties()).SetEdge(Panels[1]->TopEdge());
    ASSERT_EQ(TrackPart->Edge(), Panels[1]->TopEdge());
    ASSERT_NE(Build(), nullptr);
    T3DGlassPanel* Door = PanelOf(Panels[1]);
    ASSERT_NE(Door, nullptr);
    ASSERT_EQ(PartsIn(Door->channelCube()).size(), 1u);
    const T3DPart* Track = PartsIn(Door->channelCube())[0];
    EXPECT_EQ(Track->part()->PartType(), TPartType::ptSliderTrack);
    const T3DVector TrackAt = Track->AbsolutePosition();
    const T3DVector PanelAt = Door->AbsolutePosition();
    // Before any slide the glass stands at the door's own start.
    EXPECT_DOUBLE_EQ(Door->BitsContainer().X(), 0);

    Engine().SetAnimateAngle(50);
    EXPECT_DOUBLE_EQ(Door->BitsContainer().X(), -450);
    ExpectNear(Track->AbsolutePosition(), TrackAt);
    ExpectNear(Door->AbsolutePosition(), PanelAt);
    EXPECT_DOUBLE_EQ(Door->TurnAngle(), 0);
    // The fixed panel does not slide.
    EXPECT_DOUBLE_EQ(PanelOf(Panels[0])->BitsContainer().X(), 0);
    Engine().SetAnimateAngle(0);
    EXPECT_DOUBLE_EQ(Door->BitsContainer().X(), 0);
}

TEST_F(T3DGlassPanelTest, InASliderARightHingedDoorStaysAtItsPlanPointWithItsGlassUnshifted) {
    Shower->SetShowerType(TShowerType::stSlider);
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cRightDoor, cInline}}, 900);
    ASSERT_TRUE(Shower->IsSlider());
    TGlassPanel* DoorPanel = Panels[1];
    ASSERT_TRUE(DoorPanel->IsDoorHingedRight());
    const TPointDouble At = DoorPanel->AbsXZ();
    ASSERT_DOUBLE_EQ(At.X, 900);
    ASSERT_NE(Build(), nullptr);
    T3DGlassPanel* Door = PanelOf(DoorPanel);
    ASSERT_NE(Door, nullptr);
    ExpectNear(Door->Position(), {At.X, 0, -At.Z});
    EXPECT_DOUBLE_EQ(Door->BitsContainer().X(), 0);
    ExpectNear(Door->channelCube().Position(), {At.X, 0, -At.Z});
    // It slides its glass to the right and stays where it stands.
    Engine().SetAnimateAngle(50);
    EXPECT_DOUBLE_EQ(Door->BitsContainer().X(), 450);
    ExpectNear(Door->Position(), {At.X, 0, -At.Z});
}

TEST_F(T3DGlassPanelTest, SlidingAnyPanelButALeftHingedDoorMovesItsGlassToTheRight) {
    TGlassPanel* Panel = SingleFixedPanel();
    ASSERT_NE(Build(), nullptr);
    T3DGlassPanel* Fixed = PanelOf(Panel);
    ASSERT_NE(Fixed, nullptr);
    const double TopOverall = Panel->TopOverall().Value();
    ASSERT_GT(TopOverall, 0);
    Fixed->SetSliderAnimationPercent(25);
    EXPECT_DOUBLE_EQ(Fixed->BitsContainer().X(), TopOverall / 4);
    // The slide sets the glass's place; it does not add to it.
    Fixed->SetSliderAnimationPercent(25);
    EXPECT_DOUBLE_EQ(Fixed->BitsContainer().X(), TopOverall / 4);
    Fixed->shiftLeft(100);
    EXPECT_DOUBLE_EQ(Fixed->BitsContainer().X(), TopOverall / 4 - 100);
    Fixed->shiftLeft(-30);
    EXPECT_DOUBLE_EQ(Fixed->BitsContainer().X(), TopOverall / 4 - 70);
}

TEST_F(T3DGlassPanelTest, ChannelsTracksAndFloorGuidesStayWithThePanelWhileOtherPartsMoveWithTheGlass) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cInline}});
    TGlassPanel* Side = Panels[0];
    TGlassPanel* Door = Panels[1];
    AddPart(TPartType::ptChannel, Side->BottomEdge());
    AddPart(TPartType::ptHeadChannel, Side->TopEdge());
    AddPart(TPartType::ptVinylProfile, Side->LeftEdge());
    TPart* FloorGuide = AddPart(TPartType::ptDoorGuide, Door->BottomEdge());
    TPart* TopGuide = AddPart(TPartType::ptDoorGuide, Door->TopEdge());
    dynamic_cast<TPPDoorGuide&>(*TopGuide->Properties()).SetTopMounted(true);
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);

    T3DGlassPanel* Side3D = PanelOf(Side);
    T3DGlassPanel* Door3D = PanelOf(Door);
    ASSERT_NE(Side3D, nullptr);
    ASSERT_NE(Door3D, nullptr);
    // The vinyl profile is in the vector model but not drawn.
    ASSERT_EQ(Scene->VMShower().VMPanels().itemBy(Side)->VMParts().Count(), 3u);
    ASSERT_EQ(Side3D->parts().Count(), 2u);
    const std::vector<T3DPart*> SideChannels = PartsIn(Side3D->channelCube());
    ASSERT_EQ(SideChannels.size(), 2u);
    EXPECT_EQ(SideChannels[0]->part()->PartType(), TPartType::ptChannel);
    EXPECT_EQ(SideChannels[1]->part()->PartType(), TPartType::ptHeadChannel);
    EXPECT_EQ(Side3D->parts().mrGetItem(0), SideChannels[0]);
    EXPECT_EQ(Side3D->parts().mrGetItem(1), SideChannels[1]);
    EXPECT_TRUE(PartsIn(Side3D->PartsCube()).empty());

    ASSERT_EQ(Door3D->parts().Count(), 2u);
    const std::vector<T3DPart*> DoorChannels = PartsIn(Door3D->channelCube());
    const std::vector<T3DPart*> DoorMoving = PartsIn(Door3D->PartsCube());
    ASSERT_EQ(DoorChannels.size(), 1u);
    ASSERT_EQ(DoorMoving.size(), 1u);
    EXPECT_EQ(DoorChannels[0]->part(), FloorGuide);
    EXPECT_EQ(DoorMoving[0]->part(), TopGuide);
    // The swinging door takes its top-mounted guide along and leaves the floor guide.
    const T3DVector FloorAt = DoorChannels[0]->AbsolutePosition();
    const T3DVector TopAt = DoorMoving[0]->AbsolutePosition();
    Engine().SetAnimateAngle(40);
    ExpectNear(DoorChannels[0]->AbsolutePosition(), FloorAt);
    EXPECT_GT(Length(DoorMoving[0]->AbsolutePosition() - TopAt), 1);
}

TEST_F(T3DGlassPanelTest, ClipsHeadBarsVinylSiliconMiscellaneousHardwareAndSurchargesGetNoPartObject) {
    TGlassPanel* Panel = SingleFixedPanel();
    // A channel the view does draw, as a control.
    TPart* Channel = AddPart(TPartType::ptChannel, Panel->BottomEdge());
    for (const TPartType Type : {TPartType::ptMiniClip, TPartType::ptHeadBar, TPartType::ptVinylProfile,
                                 TPartType::ptSilicon, TPartType::ptMiscellaneous, TPartType::ptSurcharge}) {
        SCOPED_TRACE("part type " + std::to_string(static_cast<int>(Type)));
        auto Skipped = std::make_unique<TPart>(Shower.get());
        Skipped->SetPartType(Type);
        T3DShower Scene(*Shower, vsSolid);
        // Placed in the panel's model along its left edge, as the model places its profiles.
        TVMGlassPanel& VMPanel = *Scene.VMShower().VMPanels().itemBy(Panel);
        ASSERT_EQ(VMPanel.VMParts().Count(), 1u);
        TVMEdge* Along = VMPanel.VMEdges().itemBy(Panel->LeftEdge());
        ASSERT_NE(Along, nullptr);
        VMPanel.VMParts().Add(std::make_unique<TVMPart>(&Scene.VMShower(), Skipped.get(), Along));
        Scene.renderShower();
        const T3DGlassPanel& Panel3D = *Scene.panels().itemBy(Panel);
        ASSERT_EQ(Panel3D.parts().Count(), 1u);
        EXPECT_EQ(Panel3D.parts().mrGetItem(0)->part(), Channel);
        EXPECT_EQ(PartsIn(Panel3D.channelCube()).size(), 1u);
        EXPECT_TRUE(PartsIn(Panel3D.PartsCube()).empty());
    }
}

TEST_F(T3DGlassPanelTest, TheGlassHeaderLiesFlatAlongTheTopAndReachesFurtherWhereThePlaneTurnsForward) {
    const std::vector<TGlassPanel*> Panels = Design(
        {{cSide, cInline}, {cLeftDoor, cInline}, {cReturn, cQuadrant}}, 1000, [&](std::vector<TGlassPanel*>&) {
            Shower->PartSeries().HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
            Shower->PartSeries().HeadSupport().SetSelected(true);
        });
    ASSERT_TRUE(Shower->PartSeries().HeadSupport().GlassHeaderInUse());
    TGlassHeader& Header = Shower->GlassHeader();
    Header.Length().SetValue(1500);
    Header.Width().SetValue(100);
    ASSERT_DOUBLE_EQ(Header.LeftAngle(), 90);
    ASSERT_DOUBLE_EQ(Header.RightAngle(), 135);
    ASSERT_NE(Build(), nullptr);
    T3DGlassPanel* First = PanelOf(Panels[0]);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(First->GlassHeader3D(), nullptr);
    EXPECT_EQ(First->GlassHeader(), &Header);
    const T3DGlassHeader& Header3D = *First->GlassHeader3D();
    EXPECT_EQ(Header3D.Parent(), &First->channelCube());
    EXPECT_EQ(&Header3D.GlassHeader(), &Header);
    ASSERT_NE(Header3D.face(), nullptr);
    EXPECT_EQ(Header3D.face()->Name(), "front");
    EXPECT_EQ(Header3D.FindChild("front"), Header3D.face());
    EXPECT_EQ(Header3D.face()->plane().polygon().MaterialName(), "matGlassFace");
    ASSERT_NE(Header3D.face()->frame(), nullptr);
    // Across the top of the plane, one above it, its length along the glass and its width
    // behind the front face; the right end reaches Width x tan 45 further at the front edge.
    const T3DMatrix InChannelCube = Header3D.LocalMatrix();
    const std::vector<T3DVector> Expected = {{0, 1, 0}, {1500, 1, 0}, {1600, 1, -100}, {0, 1, -100}};
    const std::vector<T3DVector>& Nodes = Header3D.face()->plane().polygon().Nodes();
    ASSERT_EQ(Nodes.size(), 4u);
    for (std::size_t I = 0; I < 4; ++I) {
        SCOPED_TRACE(I);
        ExpectNear(InChannelCube.TransformPoint(Nodes[I]), Expected[I]);
    }
    // Only that panel carries it.
    EXPECT_EQ(PanelOf(Panels[1])->GlassHeader3D(), nullptr);
    EXPECT_EQ(PanelOf(Panels[2])->GlassHeader3D(), nullptr);
    EXPECT_EQ(PanelOf(Panels[1])->GlassHeader(), nullptr);
}

TEST_F(T3DGlassPanelTest, TheGlassHeaderShowsOnlyItsOutlineInTheWireFrameStateInBothDirections) {
    const std::vector<TGlassPanel*> Panels =
        Design({{cSide, cInline}, {cLeftDoor, cInline}}, 1000, [&](std::vector<TGlassPanel*>&) {
            Shower->PartSeries().HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
            Shower->PartSeries().HeadSupport().SetSelected(true);
        });
    Shower->GlassHeader().Length().SetValue(1500);
    Shower->GlassHeader().Width().SetValue(100);
    // Whole when solid, the outline frame without its plane in the wire frame.
    const auto Expect = [&](bool AWireFrame) {
        T3DGlassPanel* Carrier = PanelOf(Panels[0]);
        ASSERT_NE(Carrier, nullptr);
        ASSERT_NE(Carrier->GlassHeader3D(), nullptr);
        const T3DFace* Face = Carrier->GlassHeader3D()->face();
        ASSERT_NE(Face, nullptr);
        ASSERT_NE(Face->frame(), nullptr);
        EXPECT_EQ(Shown(Face->plane()), !AWireFrame);
        EXPECT_TRUE(Shown(*Face->frame()));
    };
    for (const bool BuiltInWireFrame : {false, true}) {
        SCOPED_TRACE(BuiltInWireFrame ? "built in wire frame" : "built solid");
        Engine().SetWireFrame(BuiltInWireFrame);
        ASSERT_NE(Build(), nullptr);
        Expect(BuiltInWireFrame);
        Engine().SetWireFrame(!BuiltInWireFrame);
        Expect(!BuiltInWireFrame);
        Engine().SetWireFrame(BuiltInWireFrame);
        Expect(BuiltInWireFrame);
    }
}

TEST_F(T3DGlassPanelTest, AGlassHeaderIsCutBackOnlyAtAnEndBetweenSquareAndStraight) {
    const std::vector<TGlassPanel*> Panels =
        Design({{cReturn, cInline}, {cSide, cSquare}, {cLeftDoor, cInline}, {cReturn, cSquare}}, 800,
               [&](std::vector<TGlassPanel*>&) {
                   Shower->PartSeries().HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
                   Shower->PartSeries().HeadSupport().SetSelected(true);
               });
    TGlassHeader& Header = Shower->GlassHeader();
    Header.SetOverrideLength(true);
    Header.Length().SetValue(1600);
    Header.Width().SetValue(100);
    struct TCase {
        double Left, Right, LeftReach, RightReach;
    };
    const double Tan30 = 100 * std::tan(std::numbers::pi / 6);
    for (const TCase& C : std::vector<TCase>{{90, 90, 0, 0},
                                             {135, 90, 100, 0},
                                             {90, 120, 0, Tan30},
                                             {270, 225, 0, 0},
                                             {45, 60, 0, 0}}) {
        SCOPED_TRACE(std::to_string(C.Left) + " " + std::to_string(C.Right));
        Panels[1]->LeftJunction()->SetAngle(C.Left);
        Panels[2]->RightJunction()->SetAngle(C.Right);
        ASSERT_DOUBLE_EQ(Header.LeftAngle(), C.Left);
        ASSERT_DOUBLE_EQ(Header.RightAngle(), C.Right);
        ASSERT_NE(Build(), nullptr);
        // The first panel of the door's plane carries it, not the panel before the plane.
        T3DGlassPanel* Carrier = PanelOf(Panels[1]);
        ASSERT_NE(Carrier, nullptr);
        EXPECT_EQ(PanelOf(Panels[0])->GlassHeader3D(), nullptr);
        EXPECT_EQ(PanelOf(Panels[2])->GlassHeader3D(), nullptr);
        ASSERT_NE(Carrier->GlassHeader3D(), nullptr);
        const TVMVectorList& V = Carrier->GlassHeader3D()->Vectors();
        ASSERT_EQ(V.Count(), 4u);
        const std::vector<std::vector<double>> Corners = {
            {0, 0}, {0, 1600}, {100, 1600 + C.RightReach}, {100, -C.LeftReach}};
        for (std::size_t I = 0; I < 4; ++I) {
            EXPECT_NEAR(V.mGetItem(I)->X(), Corners[I][0], Eps);
            EXPECT_NEAR(V.mGetItem(I)->Y(), Corners[I][1], Eps);
        }
    }

    // Without the series' glass header no panel carries one.
    Shower->PartSeries().HeadSupport().SetSelected(false);
    ASSERT_NE(Build(), nullptr);
    for (TGlassPanel* Panel : Panels) {
        EXPECT_EQ(PanelOf(Panel)->GlassHeader3D(), nullptr);
    }
}

TEST_F(T3DGlassPanelTest, TheWireFrameStateShowsTheOutlinesAndTheSolidStateEverythingInBothDirections) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cLeftDoor, cInline}});
    ShapeCorner(*Panels[0]->TopLeftCorner(), TCornerType::Radius, 100, 100);
    Flatten(*Panels[0], 1000, 2000);
    Panels[0]->TopEdge()->Length().SetValue(900);
    Panels[0]->LeftEdge()->Length().SetValue(1900);
    AddPart(TPartType::ptChannel, Panels[0]->BottomEdge());
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    T3DGlassPanel* Side = PanelOf(Panels[0]);
    ASSERT_NE(Side, nullptr);
    ASSERT_EQ(Side->parts().Count(), 1u);
    const T3DPart& Channel = *Side->parts().mrGetItem(0);
    ASSERT_GT(Channel.Count(), 1u);
    const auto ExpectPartSolid = [&] {
        for (std::size_t I = 0; I < Channel.Count(); ++I) {
            EXPECT_TRUE(Shown(*Channel.Child(I)));
        }
    };
    const auto ExpectPartWireFrame = [&] {
        EXPECT_TRUE(Shown(*Channel.Child(0)));
        for (std::size_t I = 1; I < Channel.Count(); ++I) {
            EXPECT_FALSE(Shown(*Channel.Child(I)));
        }
    };
    {
        SCOPED_TRACE("built solid");
        for (TGlassPanel* Panel : Panels) {
            ExpectSolid(*PanelOf(Panel));
        }
        ExpectPartSolid();
    }
    Engine().SetWireFrame(true);
    EXPECT_EQ(Scene->ViewState(), vsWireFrame);
    {
        SCOPED_TRACE("switched to wire frame");
        for (TGlassPanel* Panel : Panels) {
            EXPECT_EQ(PanelOf(Panel)->ViewState(), vsWireFrame);
            ExpectOutlinesOnly(*PanelOf(Panel));
        }
        EXPECT_EQ(Channel.ViewState(), vsWireFrame);
        ExpectPartWireFrame();
    }
    Engine().SetWireFrame(false);
    {
        SCOPED_TRACE("switched back to solid");
        for (TGlassPanel* Panel : Panels) {
            ExpectSolid(*PanelOf(Panel));
        }
        ExpectPartSolid();
    }
    // Built in the wire-frame state, a scene looks as one switched to it, and switches back.
    Engine().SetWireFrame(true);
    Scene = Build();
    ASSERT_NE(Scene, nullptr);
    Side = PanelOf(Panels[0]);
    const T3DPart& Rebuilt = *Side->parts().mrGetItem(0);
    {
        SCOPED_TRACE("built in wire frame");
        for (TGlassPanel* Panel : Panels) {
            EXPECT_EQ(PanelOf(Panel)->ViewState(), vsWireFrame);
            ExpectOutlinesOnly(*PanelOf(Panel));
        }
        EXPECT_TRUE(Shown(*Rebuilt.Child(0)));
        EXPECT_FALSE(Shown(*Rebuilt.Child(1)));
    }
    Engine().SetWireFrame(false);
    {
        SCOPED_TRACE("built in wire frame, switched to solid");
        for (TGlassPanel* Panel : Panels) {
            ExpectSolid(*PanelOf(Panel));
        }
        for (std::size_t I = 0; I < Rebuilt.Count(); ++I) {
            EXPECT_TRUE(Shown(*Rebuilt.Child(I)));
        }
    }
}

TEST_F(T3DGlassPanelTest, AGapPanelBuildsHiddenAndStaysHiddenWhateverTheState) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cGap, cInline}, {cLeftDoor, cInline}});
    ASSERT_TRUE(Panels[1]->IsGap());
    for (const bool BuiltInWireFrame : {false, true}) {
        SCOPED_TRACE(BuiltInWireFrame ? "built in wire frame" : "built solid");
        Engine().SetWireFrame(BuiltInWireFrame);
        ASSERT_NE(Build(), nullptr);
        T3DGlassPanel* Gap = PanelOf(Panels[1]);
        ASSERT_NE(Gap, nullptr);
        ASSERT_EQ(Gap->Edges3D().size(), 4u);
        ExpectNothingShown(*Gap);
        Engine().SetWireFrame(!BuiltInWireFrame);
        EXPECT_EQ(Gap->ViewState(), BuiltInWireFrame ? vsSolid : vsWireFrame);
        ExpectNothingShown(*Gap);
        Engine().SetWireFrame(BuiltInWireFrame);
        ExpectNothingShown(*Gap);
        // Its neighbours are glass and show.
        EXPECT_TRUE(Shown(*PanelOf(Panels[0])->FrontGlassFace()->frame()));
    }
}

TEST_F(T3DGlassPanelTest, ThePanelListRefersToItsPanelsAndRejectsWhatIsNotThere) {
    const std::vector<TGlassPanel*> Panels = Design({{cSide, cInline}, {cSide, cInline}});
    T3DShower* Scene = Build();
    ASSERT_NE(Scene, nullptr);
    T3DGlassPanelList List;
    EXPECT_EQ(List.Add(Scene->panels().mrGetItem(1)), 0u);
    EXPECT_EQ(List.Add(Scene->panels().mrGetItem(0)), 1u);
    EXPECT_EQ(List.itemBy(Panels[0]), Scene->panels().mrGetItem(0));
    List.mSetItem(1, Scene->panels().mrGetItem(1));
    // The first item of a design panel wins.
    EXPECT_EQ(List.itemBy(Panels[1]), List.mrGetItem(0));
    EXPECT_EQ(List.itemBy(Panels[0]), nullptr);
    EXPECT_THROW(List.mrGetItem(2), EkwDeveloperException);
    EXPECT_THROW(List.mSetItem(2, Scene->panels().mrGetItem(0)), EkwDeveloperException);
    EXPECT_THROW(List.Add(nullptr), EkwDeveloperException);
    EXPECT_THROW(List.mSetItem(0, nullptr), EkwDeveloperException);
    List.Clear();
    EXPECT_EQ(List.Count(), 0u);
    // Clearing the list frees nothing: the scene still holds the panels.
    EXPECT_EQ(Scene->panels().Count(), 2u);
}

} // namespace
} // namespace vardell
