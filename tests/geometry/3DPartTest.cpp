/*
 * Builds 3D parts from business parts and checks what ends up in the scene: material, polygons,
 * roll, position, child visibility, and the list that refers to built parts. A test makes a part,
 * gives it a cutout type or other properties, and then places it with PlaceOn, PlaceByCutout or
 * PlaceAlong. Whatever has to show in the result, selection included, must be set before that
 * placement. LastVMPart() hands back the vector-model part behind the latest placement, so
 * expected coordinates are read from it straight after placing. The model's Y runs down and the
 * scene's runs up, which is why expected Y values carry a minus sign.
 */
#include "geometry/unit3DPart.h"

#include "business/Adjustment.h"
#include "core/Exceptions.h"
#include "geometry/unit3DPartFamily.h"

#include "core/RaisedMessage.h"
#include "geometry/3DPartFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr double Eps = 1e-9;

// The material names of every drawable object under AObject, in tree order.
void CollectMaterials(const T3DSceneObject& AObject, std::vector<std::string>& ANames) {
    // The pointer form of the cast gives null for an object that is not drawable. Such an object
    // adds no name, but its children are still visited below.
    if (const auto* Drawable = dynamic_cast<const T3DDrawable*>(&AObject)) {
        ANames.push_back(Drawable->MaterialName());
    }
    // The object's own name goes in before those of its children, so a parent always precedes what
    // hangs under it.
    for (std::size_t I = 0; I < AObject.Count(); ++I) {
        CollectMaterials(*AObject.Child(I), ANames);
    }
}

// Reads the flags of the direct children only, in child order, so that a whole part can be
// compared with one expected vector.
std::vector<bool> ChildrenVisible(const T3DSceneObject& AObject) {
    std::vector<bool> Result;
    for (std::size_t I = 0; I < AObject.Count(); ++I) {
        Result.push_back(AObject.Child(I)->Visible());
    }
    return Result;
}

class T3DPartTest : public T3DPartTestBase {
protected:
    // A glass hinge with a single hole on the panel's edge of AType.
    TPart* Hinge(TEdgeType AType) {
        TPart* Result = NewPart(TPartType::ptGlassHinge, EdgeOf(*Panel, AType));
        Result->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
        return Result;
    }

    // A knob handle on the left edge of APanel, its hole 60 in.
    TPart* Knob(TGlassPanel& APanel, bool ADoubleSided) {
        TPart* Result = NewPart(TPartType::ptHandle, APanel.LeftEdge());
        // A reference cast throws std::bad_cast when the properties are of another class, so a
        // wrong part type stops the test here instead of passing a null on.
        auto& Handle = dynamic_cast<TPPHandle&>(*Result->Properties());
        // The type has to be set for there to be anything to draw: a handle left at htUndefined
        // gets no children, as APartWithoutFacesHasNoFlatFrame shows.
        Handle.SetHandleType(THandleType::htKnob);
        Handle.SetDoubleSided(ADoubleSided);
        // No cutout type is set in this helper. The cast relies on the cutout being a single hole
        // by now and throws if it is not.
        dynamic_cast<TCPHoleSingle&>(*Result->Cutout()->Properties()).StoredHoleOffsetInwards().SetValue(60);
        return Result;
    }
};

} // namespace

// --- materials ------------------------------------------------------------------------------

TEST_F(T3DPartTest, EveryObjectOfAPartDrawsInItsOneMaterialAndSelectionWinsOverTheWaterBar) {
    struct TCase {
        const char* Name;
        TPartType Type;
        bool Selected;
        const char* Material;
    };
    // Each type comes unselected and selected. The last row settles the priority: a selected water
    // bar gets the highlight and not cMatWaterBar.
    const std::vector<TCase> Cases = {
        {"hinge", TPartType::ptGlassHinge, false, cMatHardwareFace},
        {"selected hinge", TPartType::ptGlassHinge, true, cMatHardwareFaceHighlight},
        {"handle", TPartType::ptHandle, false, cMatHardwareFace},
        {"selected handle", TPartType::ptHandle, true, cMatHardwareFaceHighlight},
        {"water bar", TPartType::ptWaterBar, false, cMatWaterBar},
        {"selected water bar", TPartType::ptWaterBar, true, cMatHardwareFaceHighlight},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPart* Part = nullptr;
        T3DPart* Built = nullptr;
        if (C.Type == TPartType::ptWaterBar) {
            // A water bar gets its edge through the edge list of its properties, so the part
            // itself is made without one.
            Part = NewPart(C.Type, nullptr);
            dynamic_cast<TPPWaterBar&>(*Part->Properties()).Edges().Add(Panel->BottomEdge());
        } else if (C.Type == TPartType::ptHandle) {
            Part = Knob(*Panel, true);
        } else {
            Part = Hinge(TEdgeType::etLeft);
        }
        if (C.Selected) {
            // This has to come before the placement below, because the material is settled while
            // the 3D part is built.
            Part->SetSelected(true);
        }
        // Confirms that the selection was taken, and that a part nobody selected starts out
        // unselected, before any material is judged.
        ASSERT_EQ(Part->Selected(), C.Selected);
        EXPECT_EQ(PartMaterialName(*Part), C.Material);
        if (C.Type == TPartType::ptWaterBar) {
            Built = &PlaceAlong(*Part, Panel->BottomEdge(), RunOf(TEdgeType::etBottom));
        } else {
            Built = &PlaceOn(*Part, TEdgeType::etLeft);
        }
        std::vector<std::string> Names;
        CollectMaterials(*Built, Names);
        // Each() also matches an empty list, so without this check a part that drew nothing would
        // pass.
        ASSERT_FALSE(Names.empty());
        EXPECT_THAT(Names, testing::Each(testing::StrEq(C.Material)));
    }
}

// The selection is made after the build, so the polygons keep the plain hardware material. Showing
// a changed selection takes another build.
TEST_F(T3DPartTest, APartSelectedAfterItIsBuiltKeepsItsMaterial) {
    TPart* Part = Hinge(TEdgeType::etLeft);
    T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft);
    Part->SetSelected(true);
    std::vector<std::string> Names;
    CollectMaterials(Built, Names);
    ASSERT_FALSE(Names.empty());
    EXPECT_THAT(Names, testing::Each(testing::StrEq(cMatHardwareFace)));
}

// --- polygons from the vector-model faces -----------------------------------------------------

TEST_F(T3DPartTest, AHingeIsOnePolygonPerFaceWithTheModelsYTurnedUp) {
    TPart* Part = Hinge(TEdgeType::etLeft);
    T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft);
    TVMPart& VMPart = LastVMPart();
    EXPECT_EQ(Built.part(), Part);
    EXPECT_EQ(Built.edge(), Panel->LeftEdge());
    EXPECT_EQ(&Built.VMPart(), &VMPart);
    const TVMVector& Start = VMPart.StartPoint();
    // The start point becomes the part's position with Y negated and Z at 0. A start of (100, 250)
    // would give (100, -250, 0).
    ExpectNear(Built.Position(), {Start.X(), -Start.Y(), 0});
    ASSERT_GT(VMPart.VMFaces().Count(), 1u);
    ASSERT_EQ(Built.Count(), VMPart.VMFaces().Count());
    // The flat frame is the first child itself and not a copy, the same child that stays visible
    // in the wire-frame state.
    EXPECT_EQ(Built.flatFrame(), Built.Child(0));
    for (std::size_t F = 0; F < VMPart.VMFaces().Count(); ++F) {
        SCOPED_TRACE("face " + std::to_string(F));
        // Model face F and child F belong together, so the order of the faces must survive the
        // build.
        const TVMFace& Face = *VMPart.VMFaces().mGetItem(F);
        auto& Polygon = ChildAs<T3DPolygon>(Built, F);
        // Negating Y mirrors a face and so reverses the winding of its nodes. With both sides
        // drawn, the face shows whichever way it winds.
        EXPECT_EQ(Polygon.Sides(), T3DPolygon::TSides::Both);
        ASSERT_EQ(Polygon.Nodes().size(), Face.Count());
        for (std::size_t N = 0; N < Face.Count(); ++N) {
            const TVMVector& V = *Face.mGetItem(N);
            // Only the sign of Y changes; X and Z are taken over as they are. The start point is
            // not added to the nodes, as it is already in the part's position.
            ExpectNear(Polygon.Nodes()[N], {V.X(), -V.Y(), V.Z()}, Eps);
        }
    }
}

TEST_F(T3DPartTest, APartWithoutFacesHasNoFlatFrame) {
    TPart* Part = NewPart(TPartType::ptHandle, Panel->LeftEdge());
    // The case depends on the handle having no type yet, so a different default has to fail here
    // and not in the counts below.
    ASSERT_EQ(dynamic_cast<TPPHandle&>(*Part->Properties()).HandleType(), THandleType::htUndefined);
    Part->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
    T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft);
    EXPECT_EQ(Built.Count(), 0u);
    // With no children there is no first one to hand out, so the answer is null and callers have
    // to allow for that.
    EXPECT_EQ(Built.flatFrame(), nullptr);
}

TEST_F(T3DPartTest, APolygonPartIsRolledOntoItsEdgeByTheEdgeType) {
    struct TCase {
        TEdgeType Type;
        double Roll;
    };
    // The roll follows a walk round the panel: down the left edge is 0, right along the bottom 90,
    // up the right edge 180 and left along the top 270. Horizontal notch edges roll like the
    // bottom edge, vertical ones like the left or right edge on their side.
    const std::vector<TCase> Cases = {
        {TEdgeType::etLeft, 0},           {TEdgeType::etBottom, 90},
        {TEdgeType::etRight, 180},        {TEdgeType::etTop, 270},
        {TEdgeType::etNotchLeftHorz, 90}, {TEdgeType::etNotchRightHorz, 90},
        {TEdgeType::etNotchLeftVert, 0},  {TEdgeType::etNotchRightVert, 180},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Type));
        // A rectangular panel has no notch edges; those are made for the case alone.
        std::unique_ptr<TEdge> OwnEdge;
        // EdgeOf gives null for an edge the panel does not have, which is how the notch types are
        // told apart here.
        TEdge* Edge = EdgeOf(*Panel, C.Type);
        if (Edge == nullptr) {
            // OwnEdge is declared outside this block so that the edge lives on through the
            // placement and the checks of this round.
            OwnEdge = std::make_unique<TEdge>(Panel, C.Type);
            Edge = OwnEdge.get();
        }
        TPart* Part = NewPart(TPartType::ptGlassHinge, Edge);
        Part->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
        // A notch edge has no run on this panel and borrows that of the left edge. The roll still
        // has to come from the type: etNotchRightVert expects 180 on a run that gives the left
        // edge 0.
        const TEdgeRun Run = RunOf(OwnEdge ? TEdgeType::etLeft : C.Type);
        T3DPart& Built = PlaceByCutout(*Part->Cutout(), Edge, Run);
        EXPECT_DOUBLE_EQ(Built.RollAngle(), C.Roll);
        // The roll turns the part's own frame: its X axis ends up at the roll angle from the
        // scene's X, towards Y.
        const T3DVector XAxis = Built.Orientation().TransformDirection({1, 0, 0});
        // A roll of 90 takes X to (0, 1, 0) and one of 270 takes it to (0, -1, 0), so a turn in
        // the wrong direction fails although the angle itself reads right.
        ExpectNear(XAxis, {std::cos(C.Roll * M_PI / 180), std::sin(C.Roll * M_PI / 180), 0});
    }
}

TEST_F(T3DPartTest, APolygonPartOnARakeEdgeIsRolledByTheEdgesDirection) {
    struct TCase {
        const char* Name;
        TEdgeType Type;
        TEdgeRun Run;
        double Angle;
    };
    // In each run the last pair is the middle of the first two points: (110 + 10) / 2 = 60 and (5
    // + 105) / 2 = 55. With Y running down, the angle is that of atan2(dx, dy). The left rake has
    // (-100, 100), which is -45 or 315 degrees; the right one has (-100, -100), which is -135 or
    // 225.
    const std::vector<TCase> Cases = {
        // Down and to the left: 45 degrees from walking down, towards walking left.
        {"rake left", TEdgeType::etRakeLeft, {110, 5, 10, 105, 60, 55}, 315},
        // Up and to the left, from the right edge's top to the top edge.
        {"rake right", TEdgeType::etRakeRight, {810, 105, 710, 5, 760, 55}, 225},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TEdge Rake(Panel, C.Type);
        TPart* Part = NewPart(TPartType::ptGlassClamp, &Rake);
        Part->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
        T3DPart& Built = PlaceByCutout(*Part->Cutout(), &Rake, C.Run);
        // The angle of the model's edge is asserted first, so a failure on the next line lies in
        // the roll and not in the run.
        ASSERT_NEAR(LastVMPart().VMEdge()->angle(), C.Angle, 1e-6);
        EXPECT_NEAR(Built.RollAngle(), C.Angle, 1e-6);
    }
}

// --- moves of pivots and glass-to-glass fittings ---------------------------------------------

TEST_F(T3DPartTest, AGlassPivotOnItsOwnCutoutMovesUpByItsClearance) {
    TGlassPanel* Next = AddGlass(cSide);
    TPart* Part = NewPart(TPartType::ptGlassPivot, nullptr);
    Part->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
    Part->CutoutAdj()->SetCutoutType(TCutoutType::ctHoleSingle);
    Part->SetEdge(Panel->RightEdge());
    Part->SetEdgeAdj(Next->LeftEdge());
    ASSERT_EQ(Part->CutoutAdj()->Edge(), Next->LeftEdge());
    ASSERT_NE(Part->Clearance(), nullptr);
    // The 7 is the whole expected move. It counts upwards in the scene, so a start point at model
    // Y 300 would end at -300 + 7 = -293.
    Part->Clearance()->OwnAmount().SetValue(7);

    T3DPart& OnMain = PlaceOn(*Part, TEdgeType::etRight);
    EXPECT_NEAR(OnMain.Y(), -LastVMPart().StartPoint().Y() + 7, Eps);
    // Placed by the cutout in the neighbouring glass it stays where it is placed.
    T3DPart& OnAdj = PlaceByCutout(*Part->CutoutAdj(), Next->LeftEdge(), RunOf(TEdgeType::etLeft));
    // LastVMPart() now stands for the second placement, so each expectation has to follow directly
    // on its own placement.
    EXPECT_NEAR(OnAdj.Y(), -LastVMPart().StartPoint().Y(), Eps);
}

TEST_F(T3DPartTest, AFittingOnADoubleHolePlacedByItsSecondCutoutMovesByHalfTheHoles) {
    TGlassPanel* Next = AddGlass(cSide);
    struct TCase {
        const char* Name;
        TGlassPanel* MainPanel;
        TEdgeType MainEdge;
        TGlassPanel* AdjPanel;
        TEdgeType AdjEdge;
        TCutoutType MainType, AdjType;
        // Placed by the second cutout, else by the main one.
        bool ByAdj;
        // The move along the edge in halves of the main cutout's height, up positive.
        double Halves;
    };
    constexpr TCutoutType Single = TCutoutType::ctHoleSingle;
    constexpr TCutoutType Double = TCutoutType::ctHoleDouble;
    // A notch is no double hole but has a height of its own.
    constexpr TCutoutType Notch = TCutoutType::ctRectangle;
    // Each double hole, main or second, adds one half to the move, always measured on the main
    // cutout's height. A main cutout on a right edge moves the part down, one on a left edge up.
    // With a height of 80, one double hole on a right edge gives -40 and two give -80. Placed by
    // the main cutout, the move is 0.
    const std::vector<TCase> Cases = {
        {"main double on a right edge: down", Panel, TEdgeType::etRight, Next, TEdgeType::etLeft, Double,
         Single, true, -1},
        {"main double on a left edge: up", Next, TEdgeType::etLeft, Panel, TEdgeType::etRight, Double, Single,
         true, +1},
        {"both double: down the main cutout's whole height", Panel, TEdgeType::etRight, Next,
         TEdgeType::etLeft, Double, Double, true, -2},
        {"both double on a left edge: up the whole height", Next, TEdgeType::etLeft, Panel,
         TEdgeType::etRight, Double, Double, true, +2},
        {"only the second double: by half the main cutout", Panel, TEdgeType::etRight, Next,
         TEdgeType::etLeft, Notch, Double, true, -1},
        // On the main cutout itself it does not move.
        {"main double, placed by the main cutout", Panel, TEdgeType::etRight, Next, TEdgeType::etLeft, Double,
         Single, false, 0},
        {"main double on a left edge, placed by the main cutout", Next, TEdgeType::etLeft, Panel,
         TEdgeType::etRight, Double, Single, false, 0},
        {"both double, placed by the main cutout", Panel, TEdgeType::etRight, Next, TEdgeType::etLeft, Double,
         Double, false, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPart* Part = NewPart(TPartType::ptGlassHinge, nullptr);
        Part->Cutout()->SetCutoutType(C.MainType);
        if (C.MainType == Double) {
            auto& Holes = dynamic_cast<TCPHoleDouble&>(*Part->Cutout()->Properties());
            Holes.HoleDiameter().SetValue(12);
            Holes.Hole2OffsetAlong().SetValue(80);
        } else {
            auto& Shape = dynamic_cast<TCPRectangle&>(*Part->Cutout()->Properties());
            Shape.NotchAlong().SetValue(60);
            Shape.NotchInwards().SetValue(10);
        }
        Part->CutoutAdj()->SetCutoutType(C.AdjType);
        if (C.AdjType == Double) {
            // Holes of another spacing than the main cutout's.
            auto& Holes = dynamic_cast<TCPHoleDouble&>(*Part->CutoutAdj()->Properties());
            Holes.HoleDiameter().SetValue(12);
            Holes.Hole2OffsetAlong().SetValue(40);
        }
        // Only the main edge is set. The part has to find the neighbour's edge for its second
        // cutout by itself, which the assertion on AdjEdge below confirms.
        Part->SetEdge(EdgeOf(*C.MainPanel, C.MainEdge));
        const double Height = Part->Cutout()->Height().Value();
        // With a height of 0 every expected move would be 0, and the rows could not be told apart.
        ASSERT_GT(Height, 0);
        // The two heights must differ, or a move measured on the second cutout would pass
        // unnoticed.
        ASSERT_NE(Part->CutoutAdj()->Height().Value(), Height);
        TEdge* AdjEdge = EdgeOf(*C.AdjPanel, C.AdjEdge);
        ASSERT_EQ(Part->CutoutAdj()->Edge(), AdjEdge);

        T3DPart& Built = C.ByAdj ? PlaceByCutout(*Part->CutoutAdj(), AdjEdge, RunOf(C.AdjEdge))
                                 : PlaceOn(*Part, C.MainEdge);
        // Halves counts half heights, hence the division by 2: -2 halves of a height of 80 are
        // -80.
        EXPECT_NEAR(Built.Y(), -LastVMPart().StartPoint().Y() + C.Halves * Height / 2, Eps);
    }
}

// --- view state -------------------------------------------------------------------------------

TEST_F(T3DPartTest, InTheSolidStateEveryChildShowsAndInTheWireFrameStateOnlyTheFirst) {
    TPart* Part = Hinge(TEdgeType::etLeft);
    T3DPart& Solid = PlaceOn(*Part, TEdgeType::etLeft, vsSolid);
    // With a single child both expected vectors would be equal and the states could not be
    // distinguished.
    ASSERT_GT(Solid.Count(), 2u);
    const std::vector<bool> All(Solid.Count(), true);
    std::vector<bool> FirstOnly(Solid.Count(), false);
    FirstOnly[0] = true;
    EXPECT_EQ(Solid.ViewState(), vsSolid);
    EXPECT_EQ(ChildrenVisible(Solid), All);

    Solid.SetViewState(vsWireFrame);
    EXPECT_EQ(Solid.ViewState(), vsWireFrame);
    EXPECT_EQ(ChildrenVisible(Solid), FirstOnly);
    Solid.SetViewState(vsSolid);
    EXPECT_EQ(ChildrenVisible(Solid), All);

    // Building straight into the wire-frame state must leave the same children visible as
    // switching to it later, and the way back to solid must work from there too.
    T3DPart& WireFrame = PlaceOn(*Part, TEdgeType::etLeft, vsWireFrame);
    EXPECT_EQ(WireFrame.ViewState(), vsWireFrame);
    EXPECT_EQ(ChildrenVisible(WireFrame), FirstOnly);
    WireFrame.SetViewState(vsSolid);
    EXPECT_EQ(ChildrenVisible(WireFrame), All);
    WireFrame.SetViewState(vsWireFrame);
    EXPECT_EQ(ChildrenVisible(WireFrame), FirstOnly);
}

TEST_F(T3DPartTest, ASolidPartShowsItsSolidInBothStates) {
    TPart* Part = Knob(*Panel, true);
    T3DPart& Built = PlaceOn(*Part, TEdgeType::etLeft, vsWireFrame);
    // The solid is the only child and therefore also the first, the one that the wire-frame state
    // leaves visible.
    ASSERT_EQ(Built.Count(), 1u);
    EXPECT_TRUE(Built.Child(0)->Visible());
    Built.SetViewState(vsSolid);
    EXPECT_TRUE(Built.Child(0)->Visible());
    Built.SetViewState(vsWireFrame);
    EXPECT_TRUE(Built.Child(0)->Visible());
}

// --- the part list ----------------------------------------------------------------------------

TEST_F(T3DPartTest, ThePartListRefersToPartsAndRefusesAnythingOutsideIt) {
    TPart* Part = Hinge(TEdgeType::etLeft);
    T3DPart& A = PlaceOn(*Part, TEdgeType::etLeft);
    T3DPart& B = PlaceOn(*Part, TEdgeType::etLeft);
    T3DPartList List;
    EXPECT_EQ(List.Add(&A), 0u);
    EXPECT_EQ(List.Add(&B), 1u);
    EXPECT_EQ(List.Count(), 2u);
    EXPECT_EQ(List.mrGetItem(1), &B);
    // B now stands at both indices, so duplicates are allowed. A list that deleted its parts would
    // delete B twice on Clear.
    List.mSetItem(0, &B);
    EXPECT_EQ(List.mrGetItem(0), &B);
    // Index 2 is one past the end of a list of two. The message has to name the index that was
    // asked for.
    EXPECT_THAT(Message([&] { List.mrGetItem(2); }), testing::HasSubstr("index 2"));
    // Setting at the index equal to the count is refused and does not append, even with a valid
    // part.
    EXPECT_THROW(List.mSetItem(2, &A), EkwDeveloperException);
    EXPECT_THROW(List.Add(nullptr), EkwDeveloperException);
    EXPECT_THROW(List.mSetItem(0, nullptr), EkwDeveloperException);
    List.Clear();
    EXPECT_EQ(List.Count(), 0u);
}

// --- the family's property class --------------------------------------------------------------

TEST_F(T3DPartTest, AMemberOfTheFamilyForAPartOfAnotherClassNamesBothClasses) {
    TPart* Part = Knob(*Panel, false);
    // The part carries handle properties while the family member wants those of a door roller, so
    // Create has to refuse it.
    const std::string Text =
        Message([&] { T3DBasePart<TPPDoorRoller>::Create<T3DDoorRoller>(*Part, MatLib, cMatHardwareFace); });
    // Three names are expected: the 3D class asked for, the property class it needs and the
    // property class the part really has.
    EXPECT_THAT(Text, testing::HasSubstr("T3DDoorRoller"));
    EXPECT_THAT(Text, testing::HasSubstr("TPPDoorRoller"));
    EXPECT_THAT(Text, testing::HasSubstr("TPPHandle"));
    // Message() yields only the text, so the call is made once more to check the type of the
    // exception.
    EXPECT_THROW(T3DBasePart<TPPDoorRoller>::Create<T3DDoorRoller>(*Part, MatLib, cMatHardwareFace),
                 EkwDeveloperException);
}
