/*
 * Exercises edits to a shower layout: inserting and removing panels, cleaning up adjustments and
 * clearances, switching the walls, and detecting a run that closes on itself. A test builds a
 * design with AddPanels, performs one or more edits, and checks that panel list, neighbour chain,
 * junctions, transoms, measures and selection still agree. Transom panels stand in the panel list
 * but not in the neighbour chain, so the two are checked separately. Edits normally end in a
 * recalculation that numbers panels and generates measures, so a test that counts measures first
 * clears the generated ones and either stops notification or looks inside an open TShowerUpdate
 * bracket.
 */
#include "business/Adjustment.h"
#include "business/Corner.h"
#include "business/Edge.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Exceptions.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// Adds helpers to the design fixture for controlling generated measures, walking the chain and
// checking measure edges. GoogleTest builds a new fixture object for each test, so turning
// notification off in one test does not reach the next. A test that replaces Shower with NewShower
// must turn it off again on the new design.
class LayoutEditingTest : public TShowerTest {
protected:
    // The design's measures are the test's own: the generated ones go, and the edits that
    // follow are not recalculated, so that nothing generates them again.
    void KeepOnlyOwnMeasures() {
        Shower->TightMeasures().Clear();
        Shower->DisableNotifyUpdates();
    }
    // The generated measures go; the edits that follow recalculate (and generate) as usual.
    void ClearGeneratedMeasures() { Shower->TightMeasures().Clear(); }

    // The panels along the chain from the extreme left panel.
    std::vector<TGlassPanel*> Chain() const {
        std::vector<TGlassPanel*> chain;
        TGlassPanel* panel = Shower->ExtremeLeftPanel();
        // The step limit ends the walk even if the links form a loop. With 3 panels at most 4
        // entries are collected, so a looping chain comes out too long and fails the comparison
        // instead of hanging the test.
        for (int step = 0; panel != nullptr && step <= Shower->Panels().Count(); ++step) {
            chain.push_back(panel);
            panel = panel->Next();
        }
        return chain;
    }

    // Every measure stands on an edge of a panel of the design (or on none).
    void ExpectNoMeasureOnAFreedPanel() const {
        // Edges are collected by address, and a measure's edge is only looked up in the set, never
        // dereferenced. A stale pointer therefore shows up as a failed expectation, not as a read
        // of freed memory.
        std::set<const ITightMeasureEdge*> edges;
        for (const auto& panel : Shower->Panels()) {
            for (const TEdge* edge : panel->Edges()) {
                edges.insert(edge);
            }
        }
        for (const auto& item : Shower->TightMeasures()) {
            // Composites fail this cast and are passed over. Their children are entries of the
            // same list, so they are still checked one by one.
            if (const auto* measure = dynamic_cast<const TTightMeasure*>(item.get())) {
                if (measure->Edge() != nullptr) {
                    EXPECT_EQ(edges.count(measure->Edge()), 1U) << "a measure points at a freed edge";
                }
            }
        }
    }

    // A transom panel over the doors, standing right after the left door, with its transom.
    TGlassPanel* AddTransomPanel(TGlassPanel* ALeftDoor, TGlassPanel* ARightDoor = nullptr) {
        // Without a right door the transom is a single one over the left door. The returned panel
        // belongs to the design and is gone once its transom is removed.
        return AddTransom(*Shower, ALeftDoor, ARightDoor, TTransomPanelPlace::AfterTheLeftDoor)->Panel();
    }
};

// --- Inserting --------------------------------------------------------------------------

TEST_F(LayoutEditingTest, APositionOutsideThePanelListIsAProgrammingError) {
    // With 2 panels the valid positions are 0 to 2, where 2 appends, so 3 is the first one too
    // high. The counts show that a refused insertion changes nothing, and an update count of 0
    // shows that no update bracket stays open after the exception.
    AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    for (const int position : {-1, 3, 100}) {
        SCOPED_TRACE(position);
        EXPECT_THROW(Shower->InsertPanel(position, cSide, cInline), EkwDeveloperException);
        EXPECT_EQ(Shower->Panels().Count(), 2);
        EXPECT_EQ(Shower->Junctions().Count(), 1);
        EXPECT_EQ(Shower->UpdateCount(), 0);
    }
}

TEST_F(LayoutEditingTest, TheFirstPanelHasNoJunctionAndTheSecondIsJoinedWithItsConfiguration) {
    // Not recalculated, so that the flags the insertion sets stay to be seen.
    Shower->DisableNotifyUpdates();
    // The configuration has nothing to act on here: it describes a joint with a neighbour, and the
    // first panel has none.
    TGlassPanel* side = Shower->InsertPanel(0, cSide, cInline);
    EXPECT_EQ(Shower->Panels().Count(), 1);
    EXPECT_EQ(Shower->Junctions().Count(), 0);
    EXPECT_EQ(Shower->SelectedPanel(), side);
    EXPECT_EQ(side->Index(), 1);

    TGlassPanel* side2 = Shower->AddPanel(cReturn, cSquare);
    ASSERT_EQ(Shower->Junctions().Count(), 1);
    // Positions in the lists start at 0, but Index starts at 1 for panels and junctions alike, so
    // the junction at position 0 has index 1.
    const TJunction* junction = Shower->Junctions()[0];
    EXPECT_EQ(junction->Index(), 1);
    EXPECT_EQ(junction->Angle(), 90);
    EXPECT_EQ(junction->LeftPanel(), side);
    EXPECT_EQ(junction->RightPanel(), side2);
    EXPECT_EQ(side->Next(), side2);
    EXPECT_EQ(side2->Prev(), side);
    EXPECT_EQ(Shower->SelectedPanel(), side2);
    // The number is already right although no recalculation has run, so the insertion itself
    // assigns it. The reindex flag checked next only asks for a renumbering at the next
    // calculation.
    EXPECT_EQ(side2->Index(), 2);
    EXPECT_TRUE(Shower->ReindexPanelsOnCalculate());
    EXPECT_TRUE(Shower->GenerateTightMeasuresOnCalculate());
}

// At the far left the new panel's configuration goes to the joint on its right, since there is
// nothing on its left. The quadrant gives 135 degrees between the new panel and the former first
// one, and the older junction moves from index 1 to 2.
TEST_F(LayoutEditingTest, InsertingAtTheFarLeftPutsTheNewJunctionFirstAndTakesTheLeftWallMeasure) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cSquare}});
    ClearGeneratedMeasures();
    TTightMeasure* left = AddMeasure(*Shower, panels[0]->LeftEdge(), TKind::tmkLeft, 2000);

    TGlassPanel* added = Shower->InsertPanel(0, cReturn, cQuadrant);

    ASSERT_EQ(Shower->Junctions().Count(), 2);
    EXPECT_EQ(Shower->Junctions()[0]->LeftPanel(), added);
    EXPECT_EQ(Shower->Junctions()[0]->RightPanel(), panels[0]);
    EXPECT_EQ(Shower->Junctions()[0]->Angle(), 135);
    EXPECT_EQ(Shower->Junctions()[0]->Index(), 1);
    EXPECT_EQ(Shower->Junctions()[1]->Index(), 2);
    EXPECT_EQ(Shower->Panels()[0], added);
    // The same measure object is moved to the new outermost edge. Its old edge now meets a
    // neighbour and no longer faces the wall.
    EXPECT_EQ(left->Edge(), added->LeftEdge());
    EXPECT_EQ(Chain(), (std::vector<TGlassPanel*>{added, panels[0], panels[1]}));
    EXPECT_EQ(added->Index(), 1);
    EXPECT_EQ(panels[1]->Index(), 3);

    // Without a left wall the measure stays where it is.
    Shower->SetLeftWall(false);
    // This measure is made after the wall was switched off, because switching it off removes the
    // left measures that exist at that moment. The next insertion makes its panel the second one,
    // and the measure must stay on it.
    TTightMeasure* kept = AddMeasure(*Shower, added->LeftEdge(), TKind::tmkLeft);
    Shower->InsertPanel(0, cSide, cInline);
    EXPECT_EQ(kept->Edge(), added->LeftEdge());
}

// An insertion in the middle splits one joint into two. The existing junction object keeps its 90
// degrees and its right panel and only gets a new left panel, while a new junction with the
// inserted panel's 135 degrees goes in front of it. Pointers to the old junction stay valid, but
// its index changes from 1 to 2.
TEST_F(LayoutEditingTest, InsertingBetweenKeepsTheOldJunctionOnTheRightOfTheNewPanel) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cReturn, cSquare}});
    TJunction* old = Shower->Junctions()[0];

    TGlassPanel* added = Shower->InsertPanel(1, cSide, cQuadrant);

    ASSERT_EQ(Shower->Junctions().Count(), 2);
    EXPECT_EQ(Shower->Junctions()[1], old);
    EXPECT_EQ(old->LeftPanel(), added);
    EXPECT_EQ(old->RightPanel(), panels[1]);
    EXPECT_EQ(old->Angle(), 90);
    const TJunction* created = Shower->Junctions()[0];
    EXPECT_EQ(created->LeftPanel(), panels[0]);
    EXPECT_EQ(created->RightPanel(), added);
    EXPECT_EQ(created->Angle(), 135);
    EXPECT_EQ(created->Index(), 1);
    EXPECT_EQ(old->Index(), 2);
    EXPECT_EQ(Chain(), (std::vector<TGlassPanel*>{panels[0], added, panels[1]}));
    EXPECT_EQ(Shower->Panels()[1], added);
    EXPECT_EQ(added->Index(), 2);
}

TEST_F(LayoutEditingTest, InsertingAtTheFarRightTakesTheRightWallMeasure) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    ClearGeneratedMeasures();
    TTightMeasure* right = AddMeasure(*Shower, panels[1]->RightEdge(), TKind::tmkRight, 2000);
    // Position 2 equals the panel count, so this appends. The new junction takes the new panel's
    // own configuration, 90 degrees for square, and becomes the last in the list.
    TGlassPanel* added = Shower->InsertPanel(2, cReturn, cSquare);
    EXPECT_EQ(right->Edge(), added->RightEdge());
    EXPECT_EQ(Shower->ExtremeRightPanel(), added);
    EXPECT_EQ(Shower->Junctions().Last()->Angle(), 90);
}

TEST_F(LayoutEditingTest, ACustomInsertTakesTheDesignsConfiguration) {
    // A custom design gives a custom junction an angle of 0 until it is changed.
    AddPanels(*Shower, {{cSide, cInline}, {cSide, cCustom}});
    EXPECT_EQ(Shower->Junctions()[0]->Angle(), 0);

    // In a square design a custom insert is square.
    Shower = NewShower();
    AddPanels(*Shower, {{cSide, cInline}, {cReturn, cSquare}, {cSide, cCustom}});
    EXPECT_EQ(Shower->Junctions()[1]->Angle(), 90);
}

// The test compares the panels with each other and does not fix which kind the first one gets.
// What must hold is the alternation: the second differs from the first, and the third matches the
// first again.
TEST_F(LayoutEditingTest, SlidingDoorsAlternateInnerAndOuter) {
    Shower->SetShowerType(TShowerType::stSlider);
    TGlassPanel* first = Shower->AddPanel(cRightDoor, cInline);
    TGlassPanel* second = Shower->AddPanel(cLeftDoor, cInline);
    EXPECT_NE(second->IsInner(), first->IsInner());
    const bool firstInner = first->IsInner();
    TGlassPanel* third = Shower->AddPanel(cRightDoor, cInline);
    EXPECT_EQ(third->IsInner(), firstInner);
}

TEST_F(LayoutEditingTest, InsertingAndRemovingSwitchAutomaticHardwareOn) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    // Switched off before each edit, so that the flag can only be true afterwards because that
    // edit set it.
    Shower->SetAutoHardware(false);
    Shower->AddPanel(cSide, cInline);
    EXPECT_TRUE(Shower->AutoHardware());
    Shower->SetAutoHardware(false);
    Shower->RemovePanel(panels[0]);
    EXPECT_TRUE(Shower->AutoHardware());
}

// The chain leads from the left door straight to the right door, so walking it alone would miss
// the transom panel. Numbering has to slip it in after its left door, which gives 1, 2, 3 for the
// transom panel, 4 and 5.
TEST_F(LayoutEditingTest, ReindexingNumbersTheChainWithTheTransomPanelAfterItsLeftDoor) {
    auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
    TGlassPanel* transomPanel = AddTransomPanel(panels[1], panels[2]);
    Shower->ReindexPanels();
    EXPECT_EQ(panels[0]->Index(), 1);
    EXPECT_EQ(panels[1]->Index(), 2);
    EXPECT_EQ(transomPanel->Index(), 3);
    EXPECT_EQ(panels[2]->Index(), 4);
    EXPECT_EQ(panels[3]->Index(), 5);
}

TEST_F(LayoutEditingTest, RecalculateJunctionsPassesOverTheIgnoredOne) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    // The split flag serves as a marker: it is set on each junction, and a junction that still has
    // it afterwards was not recalculated.
    for (const auto& junction : Shower->Junctions()) {
        junction->SetSplitDimensions(true);
    }
    // Recalculating a straight junction makes it unsplit.
    Shower->RecalculateJunctions(2);
    EXPECT_FALSE(Shower->Junctions()[0]->SplitDimensions());
    EXPECT_TRUE(Shower->Junctions()[1]->SplitDimensions());
    Shower->RecalculateJunctions(-1);
    EXPECT_FALSE(Shower->Junctions()[1]->SplitDimensions());
}

// --- Removing ---------------------------------------------------------------------------

TEST_F(LayoutEditingTest, RemovingTheLastPanelOrADoorWithItsTransomClearsTheDesign) {
    TGlassPanel* only = Shower->AddPanel(cSide, cInline);
    // The template id is a probe: it is empty again only if the whole design was cleared, which a
    // panel count of 0 alone would not show.
    Shower->SetTemplateId(4);
    Shower->RemovePanel(only);
    EXPECT_EQ(Shower->Panels().Count(), 0);
    EXPECT_EQ(Shower->TemplateId(), std::nullopt) << "the design was cleared";

    // Two panels stand in the list here, the door and its transom panel. The transom panel cannot
    // stay without a door, so removing the door leaves nothing and counts as removing the last
    // panel.
    TGlassPanel* door = Shower->AddPanel(cLeftDoor, cInline);
    AddTransomPanel(door);
    Shower->SetTemplateId(4);
    Shower->RemovePanel(door);
    EXPECT_EQ(Shower->Panels().Count(), 0);
    EXPECT_EQ(Shower->Transoms().Count(), 0);
    EXPECT_EQ(Shower->TemplateId(), std::nullopt);
}

// Two junctions meet at the middle panel. The left one survives and is relinked to the panel on
// the right, and the right one goes, so a pointer to the right junction must not be used after the
// removal.
TEST_F(LayoutEditingTest, RemovingAMiddlePanelJoinsItsNeighbours) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cReturn, cSquare}, {cSide, cQuadrant}});
    ClearGeneratedMeasures();
    TJunction* leftJunction = Shower->Junctions()[0];
    TTightMeasure* top = AddMeasure(*Shower, panels[1]->TopEdge(), TKind::tmkHead, 2000);
    TTightMeasure* bottom = AddMeasure(*Shower, panels[1]->BottomEdge(), TKind::tmkBase, 900);
    TTightMeasure* kept = AddMeasure(*Shower, panels[0]->BottomEdge(), TKind::tmkBase, 800);
    (void)top;
    (void)bottom;
    Shower->SetSelectedPanel(panels[1]);
    // Attached after the set-up, so the count covers the removal alone. Exactly one update means
    // that relinking, dropping measures and recalculating reach observers as a single change.
    TCountingObserver observer;
    Shower->Attach(&observer);

    Shower->RemovePanel(panels[1]);

    EXPECT_EQ(observer.Updates, 1);
    ASSERT_EQ(Shower->Panels().Count(), 2);
    ASSERT_EQ(Shower->Junctions().Count(), 1);
    EXPECT_EQ(Shower->Junctions()[0], leftJunction);
    EXPECT_EQ(leftJunction->LeftPanel(), panels[0]);
    EXPECT_EQ(leftJunction->RightPanel(), panels[2]);
    EXPECT_EQ(leftJunction->Index(), 1);
    EXPECT_EQ(panels[2]->Prev(), panels[0]);
    EXPECT_EQ(Chain(), (std::vector<TGlassPanel*>{panels[0], panels[2]}));
    EXPECT_EQ(panels[2]->Index(), 2) << "renumbered by the recalculation";
    // The removed panel was selected, so the selection has to move. The next panel is preferred,
    // and the previous one is taken when there is no next.
    EXPECT_EQ(Shower->SelectedPanel(), panels[2]);
    // The removed panel's measures went with it (the recalculation generates the others anew).
    EXPECT_GE(Shower->TightMeasures().IndexOf(kept), 0);
    ExpectNoMeasureOnAFreedPanel();
    Shower->Detach(&observer);
}

// When an end panel goes, its neighbour becomes the outermost panel. The wall measure moves to
// that neighbour's outer edge, and the step measure standing there is dropped, since the edge no
// longer meets another panel. The test does this on the left and then on the right, until one
// panel without junctions remains.
TEST_F(LayoutEditingTest, RemovingAnEndPanelHandsOverTheWallMeasureAndDropsTheStepMeasure) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    KeepOnlyOwnMeasures();
    TTightMeasure* left = AddMeasure(*Shower, panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
    AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkLeftStepDown, 20);
    TTightMeasure* right = AddMeasure(*Shower, panels[2]->RightEdge(), TKind::tmkRight, 2000);
    AddMeasure(*Shower, panels[1]->RightEdge(), TKind::tmkRightStepUp, 20);
    Shower->SetSelectedPanel(panels[0]);

    Shower->RemovePanel(panels[0]);
    EXPECT_EQ(left->Edge(), panels[1]->LeftEdge());
    EXPECT_EQ(Shower->GetMeasure(panels[1]->LeftEdge(), TKind::tmkLeftStepDown), nullptr);
    EXPECT_FALSE(panels[1]->HasPrev());
    EXPECT_EQ(Shower->ExtremeLeftPanel(), panels[1]);
    EXPECT_EQ(Shower->SelectedPanel(), panels[1]);

    Shower->RemovePanel(panels[2]);
    EXPECT_EQ(right->Edge(), panels[1]->RightEdge());
    EXPECT_EQ(Shower->GetMeasure(panels[1]->RightEdge(), TKind::tmkRightStepUp), nullptr);
    EXPECT_FALSE(panels[1]->HasNext());
    EXPECT_EQ(Shower->Junctions().Count(), 0);
    EXPECT_EQ(Shower->SelectedPanel(), panels[1]);
    ExpectNoMeasureOnAFreedPanel();
}

// The two step measures look in opposite directions: the left one can move to the left edge of the
// next panel, the right one to the right edge of the previous panel. Only the first panel has a
// nib, so one test covers both the moving and the dropping.
TEST_F(LayoutEditingTest, AStepMeasureMovesToANeighbourWithoutANibOnASquareCorner) {
    auto panels = AddPanels(*Shower, {{TPanelType::SideNib, cInline}, {cSide, cInline}, {cSide, cInline}});
    KeepOnlyOwnMeasures();
    TTightMeasure* stepDown = AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkLeftStepDown, 20);
    TTightMeasure* stepUp = AddMeasure(*Shower, panels[1]->RightEdge(), TKind::tmkRightStepUp, 20);
    Shower->RemovePanel(panels[1]);
    // The next panel has no nib and the corner is square: the step-down measure moves on; the
    // previous panel has a nib: the step-up measure goes.
    EXPECT_EQ(stepDown->Edge(), panels[2]->LeftEdge());
    EXPECT_EQ(Shower->TightMeasures().IndexOf(stepUp), -1);
    EXPECT_EQ(Shower->TightMeasures().Count(), 1);
    ExpectNoMeasureOnAFreedPanel();
}

TEST_F(LayoutEditingTest, RemovingAShapedPanelRemovesTheMeasuresOfItsShapedEdges) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    KeepOnlyOwnMeasures();
    TGlassPanel* shaped = panels[1];
    // Setting a corner type gives the panel additional edges: the rake adds one on the left, the
    // notch a horizontal and a vertical one on the right. Measures on these edges must go with the
    // panel as well, not just those on its four plain sides.
    shaped->TopLeftCorner()->SetCornerType(TCornerType::Rake);
    shaped->BottomRightCorner()->SetCornerType(TCornerType::Notch);
    TEdge* rake = shaped->Edges().ItemByType(TEdgeType::etRakeLeft);
    ASSERT_NE(rake, nullptr);
    TTightMeasure* vertical = AddMeasure(*Shower, rake, TKind::tmkRakeLeftVert, 100);
    TTightMeasure* horizontal = AddMeasure(*Shower, rake, TKind::tmkRakeLeftHorz, 100);
    AddMeasure(*Shower, shaped->Edges().ItemByType(TEdgeType::etNotchRightHorz), TKind::tmkNotchRightHorz,
               50);
    AddMeasure(*Shower, shaped->Edges().ItemByType(TEdgeType::etNotchRightVert), TKind::tmkNotchRightVert,
               50);
    // The rake measures run across two panels' runs, so each sits in a composite.
    TTightMeasure* otherVertical = AddMeasure(*Shower, panels[0]->TopEdge(), TKind::tmkRakeLeftVert, 100);
    TCompositeTightMeasure* composite =
        AddComposite(*Shower, TKind::tmkRakeLeftVert, {otherVertical, vertical});
    (void)horizontal;
    (void)composite;

    Shower->RemovePanel(shaped);

    // A composite left with one child goes with the removed child.
    EXPECT_EQ(Shower->TightMeasures().Count(), 1);
    EXPECT_EQ(Shower->TightMeasures()[0], otherVertical);
    EXPECT_EQ(otherVertical->Parent(), nullptr);
    ExpectNoMeasureOnAFreedPanel();
}

TEST_F(LayoutEditingTest, RemovingAChildOfALargerCompositeKeepsTheComposite) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    KeepOnlyOwnMeasures();
    std::vector<TTightMeasure*> bases;
    for (TGlassPanel* panel : panels) {
        bases.push_back(AddMeasure(*Shower, panel->BottomEdge(), TKind::tmkBase, 800));
    }
    TCompositeTightMeasure* composite = AddComposite(*Shower, TKind::tmkBase, bases);
    Shower->RemovePanel(panels[1]);
    // The list held three base measures and their composite. One child goes, and the composite
    // stays because it still joins two, so 4 entries become 3. The remaining children keep their
    // left to right order.
    ASSERT_EQ(Shower->TightMeasures().Count(), 3);
    ASSERT_GE(Shower->TightMeasures().IndexOf(composite), 0);
    EXPECT_EQ(composite->Measures().Count(), 2);
    EXPECT_EQ(composite->Measures()[0], bases[0]);
    EXPECT_EQ(composite->Measures()[1], bases[2]);
}

// The transom survives because a door remains under it. The right door takes the role of the left
// door, the transom becomes single, and the removed door's measure moves to the left edge of the
// door that stays. The transom panel is the same object, so its own measure does not move.
TEST_F(LayoutEditingTest, RemovingTheLeftDoorOfADoubleTransomLeavesASingleTransomOverTheRightDoor) {
    auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
    TGlassPanel* transomPanel = AddTransomPanel(panels[1], panels[2]);
    TTransom* transom = Shower->Transoms()[0];
    TTightMeasure* door = AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkDoor, 2000);
    TTightMeasure* transomMeasure = AddMeasure(*Shower, transomPanel->LeftEdge(), TKind::tmkTransom, 300);

    Shower->RemovePanel(panels[1]);

    ASSERT_EQ(Shower->Transoms().Count(), 1);
    EXPECT_EQ(transom->LeftDoor(), panels[2]);
    EXPECT_EQ(transom->RightDoor(), nullptr);
    EXPECT_FALSE(transom->IsDouble());
    EXPECT_EQ(transom->Panel(), transomPanel);
    EXPECT_EQ(door->Edge(), panels[2]->LeftEdge());
    EXPECT_EQ(transomMeasure->Edge(), transomPanel->LeftEdge());
    // The door that stays stands where the transom panel stood, the transom panel after it.
    const int doorPosition = Shower->Panels().IndexOf(panels[2]);
    EXPECT_EQ(Shower->Panels().IndexOf(transomPanel), doorPosition + 1);
    EXPECT_EQ(Shower->Panels().Count(), 4);
    EXPECT_EQ(panels[2]->Index(), 2);
    EXPECT_EQ(transomPanel->Index(), 3);
    ExpectNoMeasureOnAFreedPanel();
}

// The left door still carries the transom, so no roles change. The transom panel keeps list
// position 2, while the chain passes it by and links the left door directly to the last side
// panel.
TEST_F(LayoutEditingTest, RemovingTheRightDoorOfADoubleTransomOnlyShortensTheTransom) {
    auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}, {cSide, cInline}});
    TGlassPanel* transomPanel = AddTransomPanel(panels[1], panels[2]);
    Shower->RemovePanel(panels[2]);
    ASSERT_EQ(Shower->Transoms().Count(), 1);
    EXPECT_EQ(Shower->Transoms()[0]->LeftDoor(), panels[1]);
    EXPECT_EQ(Shower->Transoms()[0]->RightDoor(), nullptr);
    EXPECT_EQ(Shower->Panels().IndexOf(transomPanel), 2);
    EXPECT_EQ(panels[1]->Next(), panels[3]);
}

TEST_F(LayoutEditingTest, RemovingADoorWithASingleTransomRemovesTheTransomAndItsMeasures) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    KeepOnlyOwnMeasures();
    // Added after notification was turned off, so the transom brings no generated measures with it
    // and a final count of 0 is exact.
    TGlassPanel* transomPanel = AddTransomPanel(panels[1]);
    AddMeasure(*Shower, transomPanel->TopEdge(), TKind::tmkHead, 300);
    AddMeasure(*Shower, transomPanel->LeftEdge(), TKind::tmkTransom, 300);
    AddMeasure(*Shower, transomPanel->RightEdge(), TKind::tmkTransom, 300);
    AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkDoor, 2000);
    // The selected panel is not the one being removed, but it goes along with the door. The
    // selection must not stay on it and falls to the panel after the removed door.
    Shower->SetSelectedPanel(transomPanel);

    Shower->RemovePanel(panels[1]);

    EXPECT_EQ(Shower->Transoms().Count(), 0);
    EXPECT_EQ(Shower->Panels().Count(), 2);
    EXPECT_EQ(Shower->Panels().IndexOf(transomPanel), -1);
    EXPECT_EQ(Shower->TightMeasures().Count(), 0);
    EXPECT_EQ(Chain(), (std::vector<TGlassPanel*>{panels[0], panels[2]}));
    EXPECT_EQ(Shower->SelectedPanel(), panels[2]);
}

// The new selection depends on the removed panel and not on what was selected before. Even with
// nothing selected, removing the last panel selects the one before it.
TEST_F(LayoutEditingTest, RemovingAnUnselectedPanelSelectsFromItsOwnNeighbours) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    Shower->SetSelectedPanel(nullptr);
    Shower->RemovePanel(panels[2]);
    EXPECT_EQ(Shower->SelectedPanel(), panels[1]) << "the last panel's previous one";
    Shower->SetSelectedPanel(panels[1]);
    Shower->RemovePanel(panels[0]);
    EXPECT_EQ(Shower->SelectedPanel(), panels[1]) << "the first panel's next one";
}

TEST_F(LayoutEditingTest, OnlyAPanelOfTheDesignCanBeRemoved) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    // Built without a design, so it is a valid panel object that the design's list does not
    // contain.
    TGlassPanel foreign(nullptr);
    EXPECT_THROW(Shower->RemovePanel(&foreign), EkwDeveloperException);
    TGlassPanel* transomPanel = AddTransomPanel(panels[1]);
    // A transom panel is in the list but can go only by way of its door. Removing it directly
    // would leave the transom without its panel.
    EXPECT_THROW(Shower->RemovePanel(transomPanel), EkwDeveloperException);
    // A null panel is accepted and does nothing, unlike a panel that is foreign to the design. The
    // count of 4 covers the three panels and the transom panel.
    EXPECT_NO_THROW(Shower->RemovePanel(nullptr));
    EXPECT_EQ(Shower->Panels().Count(), 4);
    EXPECT_EQ(Shower->UpdateCount(), 0);
}

TEST_F(LayoutEditingTest, AHeadGapsGapPanelGoesOnlyWithItsTransom) {
    struct TCase {
        const char* Name;
        std::vector<TPanelStep> Panels;
        int PanelsLeft; // after the door went
    };
    const TCase cases[] = {
        {"beside a side panel", {{cSide, cInline}, {cLeftDoor, cInline}}, 1},
        // The door and its head gap are the whole design: removing the door clears it.
        {"alone", {{cLeftDoor, cInline}}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        auto panels = AddPanels(*Shower, c.Panels);
        // In both cases the door is the last step, so the back of the list is the door.
        TGlassPanel* door = panels.back();
        // Added without a junction, because a gap panel hangs on its transom and is not a link in
        // the chain.
        TGlassPanel* gap = AddUnjoinedPanel(*Shower, cGap);
        TTransom* transom = Shower->Transoms().Add(std::make_unique<TTransom>(Shower.get()));
        transom->SetTransomType(TTransomType::HeadGap);
        transom->SetPanel(gap);
        transom->SetLeftDoor(door);
        // The expected count of 3 is the side panel, the door and the gap, which holds only for
        // the first case. Alone, the door and the gap make 2.
        if (c.PanelsLeft > 0) {
            EXPECT_THROW(Shower->RemovePanel(gap), EkwDeveloperException);
            EXPECT_EQ(Shower->Panels().Count(), 3);
            EXPECT_EQ(Shower->Transoms()[0]->Panel(), gap);
        }
        Shower->RemovePanel(door);
        EXPECT_EQ(Shower->Panels().Count(), c.PanelsLeft);
        EXPECT_EQ(Shower->Transoms().Count(), 0);
    }
}

// The panel removed is the third, and the values checked are on the first, which is not even its
// neighbour. The reset therefore covers the whole design: centreline offsets, length adjustments,
// redistributions and clearances that belong to no part.
TEST_F(LayoutEditingTest, RemovingAPanelResetsAdjustmentsAndCushionClearances) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    panels[0]->SetCentrelineOffset(TLength(12));
    TEdge* edge = panels[0]->RightEdge();
    edge->TightLength().Assign(2000);
    auto adjustment = std::make_unique<TEdgeAdjustment>();
    adjustment->OwnAmount().Assign(0.25, 6);
    edge->Length().Adjustments().Add(std::move(adjustment));
    auto redistribution = std::make_unique<TEdgeAdjustment>();
    redistribution->OwnAmount().Assign(0.125, 3);
    edge->TightLength().Redistributions().Add(std::move(redistribution));
    auto cushion = std::make_unique<TEdgeClearance>();
    cushion->OwnAmount().Assign(0.125, 3);
    edge->TightGap().Clearances().Add(std::move(cushion));

    Shower->RemovePanel(panels[2]);

    EXPECT_EQ(panels[0]->CentrelineOffset(), TLength(0));
    EXPECT_EQ(edge->Length().Adjustments().Count(), 0);
    EXPECT_EQ(edge->TightLength().Redistributions().Count(), 0);
    EXPECT_EQ(edge->TightGap().Clearances().Count(), 0);
}

// A copy is recognised by its reference to the source entry, not by its amount. The target edge
// holds one such copy and one entry without a reference, so exactly the copy goes and the count
// falls from 2 to 1.
TEST_F(LayoutEditingTest, ARedistributedAdjustmentTakesItsCopiesWithIt) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    TEdge* source = panels[0]->RightEdge();
    TEdge* target = panels[1]->LeftEdge();
    auto original = std::make_unique<TEdgeAdjustment>();
    original->OwnAmount().Assign(0.25, 6);
    original->SetIsRedistributed(true);
    TEdgeAdjustment* sourceEntry = source->Length().Adjustments().Add(std::move(original));
    auto copy = std::make_unique<TEdgeAdjustment>();
    copy->OwnAmount().Assign(0.25, 6);
    copy->SetAdjustment(sourceEntry);
    target->Length().Adjustments().Add(std::move(copy));
    auto unrelated = std::make_unique<TEdgeAdjustment>();
    unrelated->OwnAmount().Assign(0.125, 3);
    target->Length().Adjustments().Add(std::move(unrelated));

    Shower->RemoveRedistributedAdjustment(sourceEntry);

    ASSERT_EQ(target->Length().Adjustments().Count(), 1);
    EXPECT_EQ(target->Length().Adjustments()[0]->Adjustment(), nullptr);
    EXPECT_EQ(source->Length().Adjustments().Count(), 1) << "the source itself stays";
}

TEST_F(LayoutEditingTest, RemovePartClearanceRemovesOnlyTheClearancesOfThatPartClearance) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    TPartClearance first;
    TPartClearance second;
    TEdgeClearanceList& left = panels[0]->RightEdge()->TightGap().Clearances();
    TEdgeClearanceList& right = panels[1]->LeftEdge()->TightGap().Clearances();
    // Adding by address makes an edge clearance that refers to the part clearance. The one added
    // as a new object further down refers to none, which makes it a cushion clearance.
    left.Add(&first);
    left.Add(&second);
    right.Add(&first);
    right.Add(std::make_unique<TEdgeClearance>());

    Shower->RemovePartClearance(&first);
    // A null argument must do nothing. If it were matched like a real one, it would remove the
    // cushion clearance on the right edge, whose part clearance is null.
    Shower->RemovePartClearance(nullptr);

    ASSERT_EQ(left.Count(), 1);
    EXPECT_EQ(left[0]->PartClearance(), &second);
    ASSERT_EQ(right.Count(), 1);
    EXPECT_EQ(right[0]->PartClearance(), nullptr);

    // Removing the cushion clearances keeps those of parts, and leaves gaps alone.
    Shower->RemoveNonPartClearances();
    EXPECT_EQ(left.Count(), 1);
    EXPECT_EQ(right.Count(), 0);
    // The design goes before the part clearances its edges still refer to.
    Shower.reset();
}

// --- Walls and 360 --------------------------------------------------------------------------

TEST_F(LayoutEditingTest, SwitchingTheWallsRemovesTheEndMeasuresThatNoLongerApply) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    ClearGeneratedMeasures();
    TTightMeasure* left = AddMeasure(*Shower, panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
    AddMeasure(*Shower, panels[1]->RightEdge(), TKind::tmkRight, 2000);
    panels[0]->LeftEdge()->TightOutage().SetOutageType(TOutageType::otVertLeft);
    panels[0]->LeftEdge()->TightOutage().Amount().Assign(0.25, 6);
    // Cleared so that it can be seen whether a wall switch asks for new measures. A switch that
    // changes the state sets it again, and one that repeats the current state leaves it alone.
    Shower->SetGenerateTightMeasuresOnCalculate(false);
    TCountingObserver observer;
    Shower->Attach(&observer);

    Shower->SetLeftWall(true);
    EXPECT_EQ(observer.Updates, 0) << "no change, nothing happens";
    EXPECT_FALSE(Shower->GenerateTightMeasuresOnCalculate());

    {
        // Inside a bracket, so that the measures are seen before a recalculation generates
        // the others anew.
        TShowerUpdate edit(Shower.get());
        Shower->SetLeftWall(false);
        EXPECT_FALSE(Shower->LeftWall());
        EXPECT_EQ(Shower->TightMeasures().IndexOf(left), -1);
        // The outage at the wall edge was set by hand above and goes together with the measure,
        // since both describe the fit against a wall that is no longer there.
        EXPECT_EQ(panels[0]->LeftEdge()->TightOutage().StoredOutageType(), TOutageType::otNone);
        EXPECT_TRUE(Shower->GenerateTightMeasuresOnCalculate());

        Shower->SetRightWall(false);
        EXPECT_EQ(Shower->GetMeasure(panels[1]->RightEdge(), TKind::tmkRight), nullptr);
        EXPECT_EQ(Shower->TightMeasures().Count(), 0);
    }
    // Both walls were switched inside one bracket, so observers hear once when it closes, not once
    // for each wall.
    EXPECT_EQ(observer.Updates, 1);

    // The right wall alone comes back: a left measure made meanwhile no longer applies.
    {
        TShowerUpdate edit(Shower.get());
        ClearGeneratedMeasures();
        AddMeasure(*Shower, panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
        // Switching one wall checks the measures at both ends. The left wall is still off, so the
        // left measure goes although this call concerns the right wall.
        Shower->SetRightWall(true);
        EXPECT_EQ(Shower->GetMeasure(panels[0]->LeftEdge(), TKind::tmkLeft), nullptr);
    }
    Shower->Detach(&observer);
}

TEST_F(LayoutEditingTest, TheWallsOfAnEmptyDesignOnlyChangeTheFlags) {
    Shower->SetGenerateTightMeasuresOnCalculate(false);
    Shower->SetLeftWall(false);
    Shower->SetRightWall(false);
    EXPECT_FALSE(Shower->LeftWall());
    EXPECT_FALSE(Shower->RightWall());
    // With no panels there is nothing to measure, so the switch does not ask for new measures, in
    // contrast to the same switch on a design with panels.
    EXPECT_FALSE(Shower->GenerateTightMeasuresOnCalculate());
}

// Four panels joined by three square corners come back to the start only if opposite sides match.
// Shortening the last side from 1000 to 996 leaves a gap of 4, which still counts as closed, while
// 994 leaves 6, which does not. Either wall alone rules out a 360 even when the sizes close
// exactly.
TEST_F(LayoutEditingTest, Is360WhenTheRunReturnsToItsStart) {
    struct TCase {
        std::vector<double> Widths;
        bool LeftWall;
        bool RightWall;
        bool Expected;
    };
    const std::vector<TCase> cases = {
        {{1000, 1000, 1000, 1000}, false, false, true}, {{1000, 1000, 1000, 994}, false, false, false},
        {{1000, 1000, 1000, 996}, false, false, true},  {{1000, 1000, 1000, 1000}, true, false, false},
        {{1000, 1000, 1000, 1000}, false, true, false},
    };
    for (const TCase& c : cases) {
        Shower = NewShower();
        auto panels =
            AddPanels(*Shower, {{cSide, cInline}, {cReturn, cSquare}, {cSide, cSquare}, {cReturn, cSquare}});
        // The sizes are the test's own: the walls' brackets do not recalculate them from measures.
        Shower->DisableNotifyUpdates();
        for (size_t i = 0; i < panels.size(); ++i) {
            panels[i]->BottomOverall().Assign(c.Widths[i]);
        }
        Shower->SetLeftWall(c.LeftWall);
        Shower->SetRightWall(c.RightWall);
        EXPECT_EQ(Shower->Is360(), c.Expected) << c.Widths[3] << " " << c.LeftWall << c.RightWall;
    }
}

// Parts are chosen by the panel they sit on and not by their type: the one that stays is a wall
// clamp, just like one of those that go. It also stands between the two deleted parts in the list,
// so the deletion has to carry on correctly past an entry it keeps.
TEST_F(LayoutEditingTest, RemovingAPanelDeletesThePartsOnIt) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    const auto addPart = [&](TGlassPanel* APanel, TPartType AType) {
        auto part = std::make_unique<TPart>(Shower.get());
        part->SetPartType(AType);
        part->SetPanel(APanel);
        part->SetEdge(APanel->LeftEdge());
        // The list takes ownership and Add returns a plain pointer, which stays usable only while
        // the design keeps the part.
        return Shower->Parts().Add(std::move(part));
    };
    addPart(panels[0], TPartType::ptWallClamp);
    TPart* kept = addPart(panels[1], TPartType::ptWallClamp);
    addPart(panels[0], TPartType::ptGlassClamp);

    Shower->RemovePanel(panels[0]);

    ASSERT_EQ(Shower->Parts().Count(), 1);
    EXPECT_EQ(Shower->Parts()[0], kept);
}

} // namespace
} // namespace vardell
