/*
 * Checks which tight measures a shower design gets, in what order, and how neighbouring ones are
 * joined into composite runs. Most tests build a row of panels with update notifications off, ask
 * for a generation themselves and compare the whole list as short texts such as "Base(1,2)", so a
 * wrong order fails as surely as a wrong measure. Where existing measures have to survive, the
 * object addresses are compared too. A flag on the shower says that a generation is due; changes
 * to the design raise it and generating clears it. The last tests let a recalculation generate by
 * itself and cut composites directly.
 */
#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Looked up by the numeric value of the kind, so the order here has to follow the enumeration. A
// kind inserted in the middle of it without a name here would shift the texts of all later kinds.
constexpr std::array<const char*, 21> cKindNames = {
    "None",           "Left",           "Base",           "Right",          "Head",
    "RakeLeftVert",   "RakeLeftHorz",   "RakeRightVert",  "RakeRightHorz",  "NotchLeftVert",
    "NotchLeftHorz",  "NotchRightVert", "NotchRightHorz", "LeftStepDown",   "RightStepUp",
    "Transom",        "Door",           "RadiusLeftVert", "RadiusLeftHorz", "RadiusRightVert",
    "RadiusRightHorz"};

// A kind with a value of 21 or more has no name here, and at() then throws instead of giving a
// wrong text.
std::string KindName(TTightMeasureKind AKind) {
    return cKindNames.at(static_cast<size_t>(AKind));
}

// "Base 2" for the base measure of the panel with Index 2; "Base(1,2,3)" for a composite.
std::string Describe(TTightMeasureBase& AMeasure) {
    // Composites are recognised by the cast and handled first; only what remains is asked for its
    // plain tight measure.
    if (auto* composite = dynamic_cast<TCompositeTightMeasure*>(&AMeasure)) {
        std::string text = KindName(composite->Kind()) + "(";
        for (const TTightMeasure* child : composite->Measures()) {
            // The text ends in "(" only before the first child, so the comma goes between
            // children: "Base(", "Base(1", "Base(1,2". A composite without children reads
            // "Base()".
            if (text.back() != '(') {
                text += ",";
            }
            // The number is the index of the panel, not of the child measure, so two different
            // measures of one panel look alike inside a composite. A measure without an edge shows
            // as "?".
            text += child->Edge() != nullptr ? std::to_string(child->Edge()->PanelIndex()) : "?";
        }
        return text + ")";
    }
    auto& measure = AMeasure.AsTightMeasure();
    return KindName(measure.Kind()) + " " +
           (measure.Edge() != nullptr ? std::to_string(measure.Edge()->PanelIndex()) : "?");
}

// Gives the tests a shower that does not recalculate by itself, and helpers that read its measures
// as texts or as addresses.
class TightMeasureGenerationTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        // The designs are built without recalculating, so that every generation here is one
        // the test asks for.
        Shower->DisableNotifyUpdates();
    }

    // Inline panels of the types, numbered 1.. from the left.
    std::vector<TGlassPanel*> Build(const std::vector<TPanelType>& ATypes) {
        return AddInlinePanels(*Shower, ATypes);
    }

    // The measure list in order, each measure described.
    std::vector<std::string> Measures() const {
        std::vector<std::string> texts;
        for (const auto& item : Shower->TightMeasures()) {
            texts.push_back(Describe(*item));
        }
        return texts;
    }

    // Generates and answers the list; checks the numbering and the composites' links.
    std::vector<std::string> Generate() {
        Shower->GenerateTightMeasures();
        // A generation has to clear the request for itself. As this stands in the helper, it is
        // checked again for each test that generates through it.
        EXPECT_FALSE(Shower->GenerateTightMeasuresOnCalculate());
        const TShowerTightMeasureList& list = Shower->TightMeasures();
        for (int position = 0; position < list.Count(); ++position) {
            // Measures are numbered from 1 while list positions start at 0, so the first item must
            // carry Index 1.
            EXPECT_EQ(list[position]->Index(), position + 1);
            if (const auto* composite = dynamic_cast<const TCompositeTightMeasure*>(list[position])) {
                EXPECT_GE(composite->Measures().Count(), 1);
                for (const TTightMeasure* child : composite->Measures()) {
                    // The link has to hold both ways: the composite lists the child and the child
                    // names that composite as its parent.
                    EXPECT_EQ(child->Parent(), composite);
                    // A composite only refers to its children; they also stand in the design's own
                    // list as items of their own.
                    EXPECT_GE(list.IndexOf(child), 0) << "a child outside the design's list";
                }
            }
        }
        return Measures();
    }

    // Addresses in list order. Equal texts do not prove that a measure was kept, because one made
    // anew for the same edge would also read "Base 1"; equal addresses are needed for that.
    std::vector<const TTightMeasureBase*> Identities() const {
        std::vector<const TTightMeasureBase*> items;
        for (const auto& item : Shower->TightMeasures()) {
            items.push_back(item.get());
        }
        return items;
    }

    // Answers null when the edge has no measure of that kind, which the tests use to show that a
    // measure is gone.
    TTightMeasure* Measure(TEdge* AEdge, TTightMeasureKind AKind) const {
        return Shower->GetMeasure(AEdge, AKind);
    }

    // A transom over the doors with the measures the editor makes for it: the head on its top,
    // the transom beside it and the door beside the left door. The panels are numbered again.
    TGlassPanel* AddTransomWithMeasures(TGlassPanel* ALeftDoor, TGlassPanel* ARightDoor = nullptr) {
        // With one door the right one stays null; with two, the transom spans both but is still
        // placed after the left door in the row.
        TGlassPanel* transomPanel =
            AddTransom(*Shower, ALeftDoor, ARightDoor, TTransomPanelPlace::AfterTheLeftDoor)->Panel();
        AddMeasure(*Shower, transomPanel->TopEdge(), TKind::tmkHead);
        // The measures are added as head, door, transom, while the expected lists have the transom
        // before the door and the head much later. Generation therefore has to reorder them, not
        // just keep them.
        AddMeasure(*Shower, ALeftDoor->LeftEdge(), TKind::tmkDoor, 1900);
        AddMeasure(*Shower, transomPanel->LeftEdge(), TKind::tmkTransom);
        // The texts show panel indexes, so the new panel has to be counted first. With a transom
        // over the second of three panels it becomes 3 and the last panel moves from 3 to 4.
        Shower->ReindexPanels();
        return transomPanel;
    }
};

using TDesignCase = std::vector<TPanelType>;
using TExpected = std::vector<std::string>;

// --- The basic run ------------------------------------------------------------------------

TEST_F(TightMeasureGenerationTest, ThreeFixedPanelsBetweenWallsMakeOneBaseRunAndOneHeadRun) {
    Build({cSide, cSide, cSide});
    // Adding panels raises the flag even though notifications are off. ASSERT stops here, as the
    // list below would otherwise prove little about when a generation is due.
    ASSERT_TRUE(Shower->GenerateTightMeasuresOnCalculate());

    // The order goes from the left wall along the base to the right wall, then along the head. A
    // composite stands directly before the first of its children.
    EXPECT_EQ(Generate(), (TExpected{"Left 1", "Base(1,2,3)", "Base 1", "Base 2", "Base 3", "Right 3",
                                     "Head(1,2,3)", "Head 1", "Head 2", "Head 3"}));
}

TEST_F(TightMeasureGenerationTest, GeneratingTwiceKeepsTheMeasuresAndWhatWasEnteredInThem) {
    auto panels = Build({cSide, cSide, cSide});
    Generate();
    TTightMeasure* left = Measure(panels[0]->LeftEdge(), TKind::tmkLeft);
    TTightMeasure* base = Measure(panels[1]->BottomEdge(), TKind::tmkBase);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(base, nullptr);
    // Lengths, locks and an outage are entered so that a measure replaced by a new one would show
    // up as lost values as well as a changed address.
    left->AssignLength("2000", true);
    left->Outage().SetOutageType(TOutageType::otVertLeft);
    left->Outage().Amount().Assign(4);
    base->AssignLength("700", true);
    // Taken after the entries and before the second generation, so the comparison covers only what
    // that generation does.
    const auto before = Identities();
    const auto texts = Measures();

    EXPECT_EQ(Generate(), texts);
    EXPECT_EQ(Identities(), before);
    EXPECT_EQ(left->Length().ValueMetric(), 2000);
    EXPECT_TRUE(left->LengthLocked());
    EXPECT_EQ(left->Outage().Amount().ValueMetric(), 4);
    EXPECT_EQ(base->Length().ValueMetric(), 700);
    EXPECT_TRUE(base->LengthLocked());
}

// A design and the list position of a junction that splits its runs (-1 for none).
struct TTwiceCase {
    TDesignCase Panels;
    // The default has to lie outside the valid positions, because 0 already names the junction
    // between the first two panels.
    int SplitJunction = -1;
};

// Every design here, generated a second time, keeps the same measure objects in the same order.
class GeneratingTwice : public TightMeasureGenerationTest,
                        public ::testing::WithParamInterface<TTwiceCase> {};

TEST_P(GeneratingTwice, ChangesNothing) {
    Build(GetParam().Panels);
    // The split is set before the first generation, so both runs see the same design and any
    // difference comes from generating again.
    if (GetParam().SplitJunction >= 0) {
        Shower->Junctions()[GetParam().SplitJunction]->SetSplitDimensions(true);
    }
    const auto first = Generate();
    const auto before = Identities();
    EXPECT_EQ(Generate(), first);
    // The texts could match although the objects were replaced; this comparison also covers the
    // composites, which must not be rebuilt for an unchanged design.
    EXPECT_EQ(Identities(), before);
}

// Junction positions count from 0 at the left: 1 in a row of four splits between panels 2 and 3,
// and 2 in a row of five between 3 and 4. The cases with nibs and notches matter because one panel
// can then have measures in two base runs.
INSTANTIATE_TEST_SUITE_P(
    Designs, GeneratingTwice,
    ::testing::Values(TTwiceCase{{cSide}}, TTwiceCase{{cSide, cSide, cSide, cSide}},
                      TTwiceCase{{cSide, cSide, cSide, cSide}, 1},
                      TTwiceCase{{cSide, cSide, cSide, cSide, cSide}, 2},
                      TTwiceCase{{cSide, cLeftDoor, cRightDoor, cSide}},
                      TTwiceCase{{TPanelType::SideNib, cSide, TPanelType::SideNib, cSide}},
                      // The panel's own base stays out of the run of the nib its notch stands on.
                      TTwiceCase{{TPanelType::SideNib, TPanelType::SideNotchLeft, cSide}},
                      TTwiceCase{{TPanelType::SideNib, TPanelType::SideNotchLeft, TPanelType::SideNotchLeft}},
                      TTwiceCase{{TPanelType::SideNotchRight, TPanelType::SideNib, cSide, cSide}},
                      TTwiceCase{{cSide, TPanelType::SideNibNotchLeft, TPanelType::SideNotchRight, cSide},
                                 0}));

// --- Split junctions ----------------------------------------------------------------------

struct TSplitCase {
    int Junction;         // the list position of the junction that splits
    bool AfterGenerating; // split after a first generation, or before any
    TExpected Expected;
};

class SplitJunctions : public TightMeasureGenerationTest, public ::testing::WithParamInterface<TSplitCase> {};

// Both routes must end in the same list: cutting runs that already have composites, and making the
// runs of a design that was split from the start.
TEST_P(SplitJunctions, SeparateTheRunsOnTheirTwoSides) {
    Build({cSide, cSide, cSide});
    if (GetParam().AfterGenerating) {
        Generate();
    }
    Shower->Junctions()[GetParam().Junction]->SetSplitDimensions(true);
    // After a first generation the flag was clear, so here it shows that setting the split asks
    // for a new one. Without that generation it is still set from building the panels.
    EXPECT_TRUE(Shower->GenerateTightMeasuresOnCalculate());
    EXPECT_EQ(Generate(), GetParam().Expected);
}

// Junction 0 lies between panels 1 and 2, which leaves panel 1 alone. A run of one gets no
// composite, so "Base 1" and "Head 1" stand by themselves while 2 and 3 share theirs.
const TExpected cSplitFirst{"Left 1",  "Base 1", "Base(2,3)", "Base 2", "Base 3",
                            "Right 3", "Head 1", "Head(2,3)", "Head 2", "Head 3"};
// Junction 1 lies between panels 2 and 3, so this time the last panel is the one left without a
// composite.
const TExpected cSplitSecond{"Left 1",  "Base(1,2)", "Base 1", "Base 2", "Base 3",
                             "Right 3", "Head(1,2)", "Head 1", "Head 2", "Head 3"};

INSTANTIATE_TEST_SUITE_P(Cases, SplitJunctions,
                         ::testing::Values(TSplitCase{0, true, cSplitFirst},
                                           TSplitCase{0, false, cSplitFirst},
                                           TSplitCase{1, true, cSplitSecond},
                                           TSplitCase{1, false, cSplitSecond}));

TEST_F(TightMeasureGenerationTest, JoiningASplitJunctionAgainMakesOneRunOfTheSameMeasures) {
    Build({cSide, cSide, cSide, cSide});
    const auto joined = Generate();
    // Remembered from before the split, so the check at the end spans both the split and the
    // joining.
    const auto measures = Identities();
    TJunction* junction = Shower->Junctions()[1];

    junction->SetSplitDimensions(true);
    // Both halves have two panels, so both need a composite where there was one before: the single
    // base run 1 to 4 becomes (1,2) and (3,4), and the head run likewise.
    EXPECT_EQ(Generate(),
              (TExpected{"Left 1", "Base(1,2)", "Base 1", "Base 2", "Base(3,4)", "Base 3", "Base 4",
                         "Right 4", "Head(1,2)", "Head 1", "Head 2", "Head(3,4)", "Head 3", "Head 4"}));
    junction->SetSplitDimensions(false);
    EXPECT_EQ(Generate(), joined);
    for (const auto& item : Shower->TightMeasures()) {
        // Composites are left out, since splitting and joining may replace them. The plain
        // measures hold what was entered and must be the same objects throughout.
        if (!item->IsComposite()) {
            EXPECT_NE(std::find(measures.begin(), measures.end(), item.get()), measures.end())
                << Describe(*item) << " was made anew";
        }
    }
}

TEST_F(TightMeasureGenerationTest, ASplitInsideALongRunLeavesARunOnEachSide) {
    Build({cSide, cSide, cSide, cSide, cSide});
    Generate();
    Shower->Junctions()[2]->SetSplitDimensions(true);
    // Position 2 is the junction after the third panel, so five panels part into 3 and 2, with the
    // right end measure still after the last base.
    EXPECT_EQ(Generate(), (TExpected{"Left 1", "Base(1,2,3)", "Base 1", "Base 2", "Base 3", "Base(4,5)",
                                     "Base 4", "Base 5", "Right 5", "Head(1,2,3)", "Head 1", "Head 2",
                                     "Head 3", "Head(4,5)", "Head 4", "Head 5"}));
}

// --- Steps, nibs and notches --------------------------------------------------------------

struct TFloorCase {
    TDesignCase Panels;
    TExpected Expected;
};

// Rows with raised or notched bottoms, where neighbouring bases do not all lie on one level.
class FloorLevels : public TightMeasureGenerationTest, public ::testing::WithParamInterface<TFloorCase> {};

TEST_P(FloorLevels, GiveStepMeasuresAndSeparateBaseRuns) {
    Build(GetParam().Panels);
    EXPECT_EQ(Generate(), GetParam().Expected);
}

// The floor breaks only the base runs; in each case one head run spans all panels. The numbers in
// a composite are panel indexes, so with nib, left notch and side panel "Base(1,2)" holds "Base 1"
// and "NotchLeftHorz 2", while "Base(2,3)" holds "Base 2" and "Base 3". Panel 2 thus appears in
// both, with a different measure in each.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorLevels,
    ::testing::Values(
        // Down from a nibbed panel: the base join is not level.
        TFloorCase{
            {TPanelType::SideNib, cSide},
            {"Left 1", "Base 1", "LeftStepDown 2", "Base 2", "Right 2", "Head(1,2)", "Head 1", "Head 2"}},
        // Up to a nibbed panel at the end of the row.
        TFloorCase{
            {cSide, TPanelType::SideNib},
            {"Left 1", "Base 1", "RightStepUp 1", "Base 2", "Right 2", "Head(1,2)", "Head 1", "Head 2"}},
        // A panel between two nibbed ones steps down from the left and up to the right.
        TFloorCase{{TPanelType::SideNib, cSide, TPanelType::SideNib},
                   {"Left 1", "Base 1", "LeftStepDown 2", "Base 2", "RightStepUp 2", "Base 3", "Right 3",
                    "Head(1,2,3)", "Head 1", "Head 2", "Head 3"}},
        // No step down where not every panel to the left has a nib.
        TFloorCase{{cSide, TPanelType::SideNib, cSide},
                   {"Left 1", "Base 1", "RightStepUp 1", "Base 2", "Base 3", "Right 3", "Head(1,2,3)",
                    "Head 1", "Head 2", "Head 3"}},
        // Two nibbed panels share their raised run.
        TFloorCase{{TPanelType::SideNib, TPanelType::SideNib, cSide},
                   {"Left 1", "Base(1,2)", "Base 1", "Base 2", "LeftStepDown 3", "Base 3", "Right 3",
                    "Head(1,2,3)", "Head 1", "Head 2", "Head 3"}},
        // A notch at the bottom left stands on the nib's level: its horizontal edge joins the
        // nibbed panel's run, the panel's own base the run on its right.
        TFloorCase{{TPanelType::SideNib, TPanelType::SideNotchLeft, cSide},
                   {"Left 1", "Base(1,2)", "Base 1", "NotchLeftHorz 2", "NotchLeftVert 2", "Base(2,3)",
                    "Base 2", "Base 3", "Right 3", "Head(1,2,3)", "Head 1", "Head 2", "Head 3"}},
        // A notch at the bottom right: its horizontal edge joins the next nibbed panel.
        TFloorCase{{TPanelType::SideNotchRight, TPanelType::SideNib},
                   {"Left 1", "Base 1", "NotchRightVert 1", "Base(1,2)", "NotchRightHorz 1", "Base 2",
                    "Right 2", "Head(1,2)", "Head 1", "Head 2"}},
        // A notch beside a panel on the floor is a step: nothing joins across it.
        TFloorCase{{cSide, TPanelType::SideNotchLeft},
                   {"Left 1", "Base 1", "NotchLeftHorz 2", "NotchLeftVert 2", "Base 2", "Right 2",
                    "Head(1,2)", "Head 1", "Head 2"}}));

TEST_F(TightMeasureGenerationTest, AStepMeasureGoesWhenTheFloorIsLevelAgainAndTheBasesJoin) {
    auto panels = Build({TPanelType::SideNib, cSide});
    Generate();
    // Makes sure the step was there to begin with; otherwise its absence below would show nothing
    // about removal.
    ASSERT_NE(Measure(panels[1]->LeftEdge(), TKind::tmkLeftStepDown), nullptr);

    // Both panels now stand on the floor, so the step loses its reason and the two single bases
    // become one run that needs a composite.
    panels[0]->SetPanelType(cSide);
    EXPECT_EQ(Generate(), (TExpected{"Left 1", "Base(1,2)", "Base 1", "Base 2", "Right 2", "Head(1,2)",
                                     "Head 1", "Head 2"}));
}

TEST_F(TightMeasureGenerationTest, APanelThatGetsANibLeavesTheBaseRun) {
    auto panels = Build({cSide, cSide, cSide});
    Generate();

    // The opposite change: the run (1,2,3) has to let go of its last child and shrink to (1,2),
    // and a step up appears on panel 2, the one beside the raised panel.
    panels[2]->SetPanelType(TPanelType::SideNib);
    EXPECT_EQ(Generate(), (TExpected{"Left 1", "Base(1,2)", "Base 1", "Base 2", "RightStepUp 2", "Base 3",
                                     "Right 3", "Head(1,2,3)", "Head 1", "Head 2", "Head 3"}));
}

// --- Doors and transoms -------------------------------------------------------------------

TEST_F(TightMeasureGenerationTest, ANewSwingDoorGetsTheDefaultDoorWidthLocked) {
    // The first value is imperial and the second metric: 30 inches times 25.4 is 762 millimetres.
    Defaults->GetDoorWidth().Assign(30, 762);
    auto panels = Build({cSide, cLeftDoor, cSide});
    Generate();
    TTightMeasure* door = Measure(panels[1]->BottomEdge(), TKind::tmkBase);
    TTightMeasure* fixed = Measure(panels[0]->BottomEdge(), TKind::tmkBase);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(fixed, nullptr);

    // The default width counts as a given length, so it is locked like an entered one.
    EXPECT_TRUE(door->LengthLocked());
    EXPECT_EQ(door->Length().ValueMetric(), 762);
    EXPECT_EQ(door->Length().ValueImperial(), 30) << "both measuring systems are copied";
    // The default is for doors; a fixed panel in the same row stays open with nothing stored.
    EXPECT_FALSE(fixed->LengthLocked());
    EXPECT_EQ(fixed->StoredLength().ValueMetric(), 0);
}

TEST_F(TightMeasureGenerationTest, AnEnteredDoorWidthIsKept) {
    Defaults->GetDoorWidth().Assign(30, 762);
    auto panels = Build({cSide, cLeftDoor});
    Generate();
    TTightMeasure* door = Measure(panels[1]->BottomEdge(), TKind::tmkBase);
    ASSERT_NE(door, nullptr);
    // The first generation has already put 762 here, so this replaces a default, and the next
    // generation must not put it back.
    door->AssignLength("700");

    Generate();
    EXPECT_EQ(door->Length().ValueMetric(), 700);
}

TEST_F(TightMeasureGenerationTest, ASliderDoorKeepsAnOpenBase) {
    Defaults->GetDoorWidth().Assign(30, 762);
    // Set before the door exists, so the door's first generation already sees a slider. The
    // default width above is there to show that it is not used.
    Shower->SetShowerType(TShowerType::stSlider);
    auto panels = Build({cSide, cLeftDoor});
    Generate();
    TTightMeasure* door = Measure(panels[1]->BottomEdge(), TKind::tmkBase);
    ASSERT_NE(door, nullptr);

    EXPECT_FALSE(door->LengthLocked());
    EXPECT_EQ(door->Length().ValueMetric(), 0);
}

TEST_F(TightMeasureGenerationTest, ATransomOverADoorIsMeasuredBesideItAndItsTopJoinsTheHeadRun) {
    Defaults->GetDoorWidth().Assign(30, 762);
    auto panels = Build({cSide, cLeftDoor, cSide});
    TGlassPanel* transomPanel = AddTransomWithMeasures(panels[1]);
    // The expected texts rest on this numbering: door 2, transom 3 and the right panel 4.
    ASSERT_EQ(transomPanel->Index(), 3);
    ASSERT_EQ(panels[2]->Index(), 4);

    // The base run passes over 3, the transom, which does not reach the floor, and the head run
    // passes over 2, the door, whose place at the top the transom takes. The measures beside the
    // opening come just before the base of the door.
    EXPECT_EQ(Generate(), (TExpected{"Left 1", "Base(1,2,4)", "Base 1", "Transom 3", "Door 2", "Base 2",
                                     "Base 4", "Right 4", "Head(1,3,4)", "Head 1", "Head 3", "Head 4"}));
    EXPECT_EQ(Measure(panels[1]->TopEdge(), TKind::tmkHead), nullptr)
        << "the door under a transom has no head";
}

TEST_F(TightMeasureGenerationTest, TheHeadRunGoesOnAcrossATransomInsideIt) {
    Defaults->GetDoorWidth().Assign(30, 762);
    auto panels = Build({cSide, cSide, cLeftDoor, cSide});
    AddTransomWithMeasures(panels[2]);
    // The door is 3, its transom 4 and the last panel 5, so the head run goes from 2 straight to 4
    // and stays one composite.
    EXPECT_EQ(Generate(),
              (TExpected{"Left 1", "Base(1,2,3,5)", "Base 1", "Base 2", "Transom 4", "Door 3", "Base 3",
                         "Base 5", "Right 5", "Head(1,2,4,5)", "Head 1", "Head 2", "Head 4", "Head 5"}));
}

TEST_F(TightMeasureGenerationTest, TheHeadRunGoesOnAcrossTwoTransoms) {
    Defaults->GetDoorWidth().Assign(30, 762);
    // After both transoms are added the row reads side 1, door 2, transom 3, side 4, door 5,
    // transom 6, side 7.
    auto panels = Build({cSide, cLeftDoor, cSide, cLeftDoor, cSide});
    AddTransomWithMeasures(panels[1]);
    AddTransomWithMeasures(panels[3]);
    const auto measures = Generate();
    // Has to stop the test, because stepping back six from the end of a shorter list would be
    // undefined.
    ASSERT_GE(measures.size(), 6U);
    // The head run closes the list, so its composite and five children are the last six texts.
    // Doors 2 and 5 are missing from it.
    EXPECT_EQ(std::vector<std::string>(measures.end() - 6, measures.end()),
              (TExpected{"Head(1,3,4,6,7)", "Head 1", "Head 3", "Head 4", "Head 6", "Head 7"}));
}

TEST_F(TightMeasureGenerationTest, ADoubleTransomIsMeasuredOnceOverItsLeftDoor) {
    Defaults->GetDoorWidth().Assign(30, 762);
    auto panels = Build({cSide, cLeftDoor, cRightDoor, cSide});
    // The row becomes side 1, left door 2, transom 3, right door 4 and side 5, because the transom
    // is placed after the left door.
    TGlassPanel* transomPanel = AddTransomWithMeasures(panels[1], panels[2]);
    ASSERT_EQ(transomPanel->Index(), 3);
    // A measure generation does not name keeps its place after the named ones.
    AddMeasure(*Shower, panels[0]->RightEdge(), TKind::tmkNone);

    // The right door gets a base but no door or transom measure of its own, and the one head over
    // both doors makes the run (1,3,5).
    EXPECT_EQ(Generate(),
              (TExpected{"Left 1", "Base(1,2,4,5)", "Base 1", "Transom 3", "Door 2", "Base 2", "Base 4",
                         "Base 5", "Right 5", "Head(1,3,5)", "Head 1", "Head 3", "Head 5", "None 1"}));
}

// --- Walls --------------------------------------------------------------------------------

struct TWallCase {
    bool LeftWall;
    bool RightWall;
    TExpected Expected;
};

// Covers the four combinations of walls on a row of two plain panels; only the end measures differ
// between them.
class Walls : public TightMeasureGenerationTest, public ::testing::WithParamInterface<TWallCase> {};

TEST_P(Walls, DecideTheEndMeasures) {
    // Set before there are panels, so no measure is removed on the way.
    Shower->SetLeftWall(GetParam().LeftWall);
    Shower->SetRightWall(GetParam().RightWall);
    Build({cSide, cSide});
    EXPECT_EQ(Generate(), GetParam().Expected);
}

// A wall brings the measure on its side. Without any wall the left one is still made, so the left
// measure is missing only when the right wall stands alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Walls,
    ::testing::Values(
        TWallCase{true,
                  true,
                  {"Left 1", "Base(1,2)", "Base 1", "Base 2", "Right 2", "Head(1,2)", "Head 1", "Head 2"}},
        TWallCase{true, false, {"Left 1", "Base(1,2)", "Base 1", "Base 2", "Head(1,2)", "Head 1", "Head 2"}},
        TWallCase{false, true, {"Base(1,2)", "Base 1", "Base 2", "Right 2", "Head(1,2)", "Head 1", "Head 2"}},
        // Free-standing: the left measure is the reference height.
        TWallCase{
            false, false, {"Left 1", "Base(1,2)", "Base 1", "Base 2", "Head(1,2)", "Head 1", "Head 2"}}));

TEST_F(TightMeasureGenerationTest, TakingTheWallsAwayRemovesTheirMeasuresAndTheLastOneBringsTheLeftBack) {
    auto panels = Build({cSide, cSide});
    Generate();
    TEdge* leftEdge = panels[0]->LeftEdge();
    // The outage is set on the edge to show that taking the wall away clears it together with the
    // measure; a type other than otNone is needed for the reset to be seen.
    leftEdge->TightOutage().SetOutageType(TOutageType::otVertLeft);
    leftEdge->TightOutage().Amount().Assign(5);
    TEdge* rightEdge = panels[1]->RightEdge();
    rightEdge->TightOutage().SetOutageType(TOutageType::otVertRight);
    rightEdge->TightOutage().Amount().Assign(5);

    Shower->SetLeftWall(false);
    // Looked up before any generation, so the measure has to go as soon as the wall does.
    EXPECT_EQ(Measure(leftEdge, TKind::tmkLeft), nullptr);
    EXPECT_EQ(leftEdge->TightOutage().StoredOutageType(), TOutageType::otNone);
    // Removing the measure is not enough: the rest of the list has to be generated again, so the
    // flag must be up.
    EXPECT_TRUE(Shower->GenerateTightMeasuresOnCalculate());
    EXPECT_EQ(Generate(),
              (TExpected{"Base(1,2)", "Base 1", "Base 2", "Right 2", "Head(1,2)", "Head 1", "Head 2"}));

    Shower->SetRightWall(false);
    EXPECT_EQ(Measure(rightEdge, TKind::tmkRight), nullptr);
    EXPECT_EQ(rightEdge->TightOutage().StoredOutageType(), TOutageType::otNone);
    EXPECT_TRUE(Shower->GenerateTightMeasuresOnCalculate());
    // With the last wall gone the left measure returns as the reference height, although the left
    // wall was taken away earlier and its measure with it.
    EXPECT_EQ(Generate(),
              (TExpected{"Left 1", "Base(1,2)", "Base 1", "Base 2", "Head(1,2)", "Head 1", "Head 2"}));
}

TEST_F(TightMeasureGenerationTest, TheRightWallAloneTakesTheReferenceFromTheLeftMeasure) {
    Shower->SetLeftWall(false);
    Shower->SetRightWall(false);
    auto panels = Build({cSide, cSide});
    Generate();
    // With both walls off this is the free-standing case, and the left measure has to exist before
    // its removal can be tested.
    ASSERT_NE(Measure(panels[0]->LeftEdge(), TKind::tmkLeft), nullptr);

    Shower->SetRightWall(true);
    // No generation lies between, so setting the right wall itself removes the left measure.
    EXPECT_EQ(Measure(panels[0]->LeftEdge(), TKind::tmkLeft), nullptr);
    EXPECT_EQ(Generate(),
              (TExpected{"Base(1,2)", "Base 1", "Base 2", "Right 2", "Head(1,2)", "Head 1", "Head 2"}));
}

TEST_F(TightMeasureGenerationTest, WithoutPanelsTheListEndsEmpty) {
    // A composite without children and a measure without an edge are leftovers that no panel
    // accounts for; the generation has to drop both and cope with the null edge.
    AddComposite(*Shower, TKind::tmkBase, {});
    AddMeasure(*Shower, nullptr, TKind::tmkLeft);
    Shower->GenerateTightMeasures();
    EXPECT_TRUE(Shower->TightMeasures().Empty());
    // Having nothing to make still counts as a finished generation.
    EXPECT_FALSE(Shower->GenerateTightMeasuresOnCalculate());
}

// --- Shaped corners at the ends -----------------------------------------------------------

TEST_F(TightMeasureGenerationTest, RakesAndRadiiAtTheEndsAreMeasuredAcrossAndUp) {
    auto panels = Build({cSide, cSide});
    panels[0]->TopLeftCorner()->SetCornerType(TCornerType::Rake);
    panels[1]->TopRightCorner()->SetCornerType(TCornerType::Radius);

    // The two ends mirror each other. On the left the horizontal part comes first, then the
    // vertical part and the wall; on the right the wall comes first, then the vertical and the
    // horizontal part.
    EXPECT_EQ(Generate(), (TExpected{"RakeLeftHorz 1", "RakeLeftVert 1", "Left 1", "Base(1,2)", "Base 1",
                                     "Base 2", "Right 2", "RadiusRightVert 2", "RadiusRightHorz 2",
                                     "Head(1,2)", "Head 1", "Head 2"}));
    // The text gives only the panel, so this checks the edge as well: the measure belongs to the
    // rake's own edge, not to the left or top edge.
    EXPECT_NE(Measure(panels[0]->Edges().ItemByType(TEdgeType::etRakeLeft), TKind::tmkRakeLeftHorz), nullptr);
}

TEST_F(TightMeasureGenerationTest, ARightRakeAndALeftRadiusToo) {
    auto panels = Build({cSide});
    panels[0]->TopLeftCorner()->SetCornerType(TCornerType::Radius);
    panels[0]->TopRightCorner()->SetCornerType(TCornerType::Rake);

    // With a single panel both ends fall on panel 1, and neither its base nor its head needs a
    // composite.
    EXPECT_EQ(Generate(), (TExpected{"RadiusLeftHorz 1", "RadiusLeftVert 1", "Left 1", "Base 1", "Right 1",
                                     "RakeRightVert 1", "RakeRightHorz 1", "Head 1"}));
}

// --- Inside the recalculation ------------------------------------------------------------

class TightMeasureRecalculationTest : public TWithPartMasterLists<TShowerTest> {};

// This fixture does not turn the notifications off, so adding panels recalculates without the test
// asking for it.
TEST_F(TightMeasureRecalculationTest, TheRecalculationGeneratesTheMeasuresOfNewPanelsOnce) {
    AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    // The test has not generated anything itself, so a clear flag means that the recalculation
    // did.
    EXPECT_FALSE(Shower->GenerateTightMeasuresOnCalculate());
    std::vector<std::string> texts;
    for (const auto& item : Shower->TightMeasures()) {
        texts.push_back(Describe(*item));
    }
    EXPECT_EQ(texts, (TExpected{"Left 1", "Base(1,2,3)", "Base 1", "Base 2", "Base 3", "Right 3",
                                "Head(1,2,3)", "Head 1", "Head 2", "Head 3"}));
}

// --- Splitting a composite ----------------------------------------------------------------

struct TCutCase {
    int Children;
    // Counted from 0. The child at this position belongs to the part after the cut.
    int At;
    TExpected Expected; // the list after the cut, the composites last
};

class SplittingAComposite : public TightMeasureGenerationTest,
                            public ::testing::WithParamInterface<TCutCase> {};

TEST_P(SplittingAComposite, CutsBeforeTheMeasure) {
    // As many fixed panels as children, each with one base measure added by hand. No generation
    // runs, so the list holds only what the test put there and what the cut changes.
    std::vector<TPanelType> types(static_cast<size_t>(GetParam().Children), cSide);
    auto panels = Build(types);
    std::vector<TTightMeasure*> children;
    for (TGlassPanel* panel : panels) {
        children.push_back(AddMeasure(*Shower, panel->BottomEdge(), TKind::tmkBase));
    }
    // Of a different kind from its children, so that a composite made by the cut shows whether it
    // took its kind from the old composite or from the measures.
    TCompositeTightMeasure* composite = AddComposite(*Shower, TKind::tmkHead, children);

    Shower->SplitComposite(composite, children[static_cast<size_t>(GetParam().At)]);
    EXPECT_EQ(Measures(), GetParam().Expected);
    for (TTightMeasure* child : children) {
        // After a cut a child may have no parent at all; one that still has a parent must not
        // point to a composite that has left the list.
        if (child->Parent() != nullptr) {
            EXPECT_GE(Shower->TightMeasures().IndexOf(child->Parent()), 0);
        }
    }
}

// A cut at 0 has nothing before it and changes nothing. With five children and a cut at 2 the old
// composite keeps 3, 4 and 5, and a new one at the end of the list takes 1 and 2, hence
// "Head(3,4,5)" before "Head(1,2)". With three children and a cut at 1 the first part is a single
// child, so no new composite is made for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplittingAComposite,
    ::testing::Values(
        TCutCase{4, 0, {"Base 1", "Base 2", "Base 3", "Base 4", "Head(1,2,3,4)"}},
        // The first child alone needs no composite.
        TCutCase{4, 1, {"Base 1", "Base 2", "Base 3", "Base 4", "Head(2,3,4)"}},
        // At the second-to-last child the last two leave.
        TCutCase{5, 3, {"Base 1", "Base 2", "Base 3", "Base 4", "Base 5", "Head(1,2,3)"}},
        TCutCase{4, 2, {"Base 1", "Base 2", "Base 3", "Base 4", "Head(1,2)"}},
        // At the last child it leaves alone.
        TCutCase{4, 3, {"Base 1", "Base 2", "Base 3", "Base 4", "Head(1,2,3)"}},
        // Further in, the part before moves to a new composite of the same kind.
        TCutCase{5, 2, {"Base 1", "Base 2", "Base 3", "Base 4", "Base 5", "Head(3,4,5)", "Head(1,2)"}},
        // A composite left with one child goes.
        TCutCase{2, 1, {"Base 1", "Base 2"}}, TCutCase{3, 1, {"Base 1", "Base 2", "Base 3", "Head(2,3)"}}));

} // namespace
} // namespace vardell
