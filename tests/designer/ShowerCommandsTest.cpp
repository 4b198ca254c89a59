// The designer's editing commands on real designs laid out panel by panel, as the tab's menus
// lay them out.

#include "forms/designer/ShowerCommands.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using TRuns = std::vector<std::vector<std::string>>;

// Runs the designer's editing commands against a small design and checks what they leave behind:
// panel types, corners, measures, composites, transoms, hardware, selection and the number of
// notifications. A test lays panels out into the fixture's Shower, arranges measures or
// composites, runs a command inside Notifications and then reads the same design again. Composites
// are written and compared as lists of short names, which SetRuns turns into measures and Runs
// turns back into text. Tests that walk a table of cases mostly put a new design into Shower
// first, so panel pointers from Layout belong to the case that made them.
class TShowerCommandsTest : public TShowerTest {
protected:
    // Lays the panels out from left to right, each joined to the one before with AConfiguration
    // (1 = 180°), as the add items of the empty schematic do.
    std::vector<TGlassPanel*> Layout(const std::vector<TPanelType>& ATypes,
                                     TShowerConfiguration AConfiguration = TShowerConfiguration::scInline) {
        std::vector<TGlassPanel*> panels;
        for (const TPanelType type : ATypes) {
            // The insert position is the count read afresh on each pass, so a panel goes in behind
            // those already there. The returned vector is 0-based while Index and the names built
            // from it start at 1: panels[1] is the panel whose base measure is "b2".
            panels.push_back(Shower->InsertPanel(Shower->Panels().Count(), type, AConfiguration));
        }
        return panels;
    }

    // The number of notifications while AAction runs.
    int Notifications(const std::function<void()>& AAction) {
        TCountingObserver observer;
        // AAction must work on this same Shower. If it put another design into the fixture, the
        // Detach below would go to a design the observer was not attached to.
        Shower->Attach(&observer);
        AAction();
        // The observer is a local, so it has to be detached before the function returns and its
        // address stops being valid.
        Shower->Detach(&observer);
        return observer.Updates;
    }

    // Callers dereference the result directly, so the panel must have a base measure on its bottom
    // edge.
    TTightMeasure* Base(const TGlassPanel* APanel) {
        return Shower->GetMeasure(APanel->BottomEdge(), TKind::tmkBase);
    }

    // The design's composites of AKind, in list order, each as its members' names: "b2" the
    // base measure of the second panel, "nl2"/"nr2" its left/right notch's horizontal measure,
    // "h2" its head measure.
    TRuns Runs(TTightMeasureKind AKind = TKind::tmkBase) {
        TRuns runs;
        for (const auto& item : Shower->TightMeasures()) {
            // The kind is compared on the composite itself. Single measures are passed over, so a
            // measure that stands alone does not show up as a run of one, and a design without
            // composites gives an empty list.
            if (!item->IsComposite() || item->Kind() != AKind) {
                continue;
            }
            std::vector<std::string> names;
            // Member order is kept, so comparing two TRuns checks the order within a run as well
            // as its members.
            for (TTightMeasure* member : item->AsCompositeTightMeasure().Measures()) {
                names.push_back(Name(member));
            }
            runs.push_back(names);
        }
        return runs;
    }

    // The edge alone decides the name; the kind is not looked at. Two measures on the same edge
    // would share a name, and a measure on a side edge comes out as "?".
    std::string Name(const TTightMeasure* AMeasure) {
        for (const auto& panel : Shower->Panels()) {
            // The index is read at the time of the call, so a name follows the panel's present
            // place. Once a transom panel has been inserted behind a door, the panel that came
            // next is no longer found under its old number.
            const std::string index = std::to_string(panel->Index());
            if (AMeasure->Edge() == panel->BottomEdge()) {
                return "b" + index;
            }
            if (AMeasure->Edge() == panel->TopEdge()) {
                return "h" + index;
            }
            if (AMeasure->Edge() == panel->Edges().ItemByType(TEdgeType::etNotchLeftHorz)) {
                return "nl" + index;
            }
            if (AMeasure->Edge() == panel->Edges().ItemByType(TEdgeType::etNotchRightHorz)) {
                return "nr" + index;
            }
        }
        return "?";
    }

    // Replaces every base composite of the design by runs of the named measures.
    void SetRuns(const TRuns& ARuns) {
        // Walks from the end because Remove shortens the list: going forward, the item behind a
        // removed one would slide into its place and be skipped.
        for (int position = Shower->TightMeasures().Count() - 1; position >= 0; --position) {
            const TTightMeasureBase* item = Shower->TightMeasures()[position];
            // Only the composites go. The single base measures stay in the list, and the loop
            // below relies on that when it looks them up by name.
            if (item->IsComposite() && item->Kind() == TKind::tmkBase) {
                Shower->TightMeasures().Remove(item);
            }
        }
        for (const auto& run : ARuns) {
            std::vector<TTightMeasure*> members;
            for (const std::string& name : run) {
                members.push_back(ByName(name));
            }
            AddComposite(*Shower, TKind::tmkBase, members);
        }
    }

    TTightMeasure* ByName(const std::string& AName) {
        for (const auto& item : Shower->TightMeasures()) {
            // The composite test has to come first, since AsTightMeasure is meant for single
            // measures. With several matches, the first in list order is returned.
            if (!item->IsComposite() && Name(&item->AsTightMeasure()) == AName) {
                return &item->AsTightMeasure();
            }
        }
        // ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand in
        // a function that returns a pointer. The test is marked as failed but goes on.
        ADD_FAILURE() << "no measure " << AName;
        return nullptr;
    }

    int MeasuresOf(TTightMeasureKind AKind) {
        int count = 0;
        for (const auto& item : Shower->TightMeasures()) {
            // A composite carries the kind of its members, so counting it too would give one too
            // many: three base measures joined in one run count as 3, not 4.
            count += item->Kind() == AKind && !item->IsComposite() ? 1 : 0;
        }
        return count;
    }

    // The design as written reads back into a new design unchanged (panels, transoms and
    // measures all linked by their indexes).
    void ExpectReadsBack() {
        const std::string text = Shower->ToString();
        std::unique_ptr<TShower> copy = NewShower();
        // An assertion that fails here leaves this helper only; the calling test carries on with
        // its next statement.
        ASSERT_NO_THROW(copy->FromString(text));
        EXPECT_EQ(copy->ToString(), text);
        // Counts the transoms directly as well, so a transom that vanished in reading is reported
        // as such and not just as a difference in the text.
        EXPECT_EQ(copy->Transoms().Count(), Shower->Transoms().Count());
    }

    // The direction lies in the type and the size in the amount, so both are written together: a
    // fall of 4 is otHorzFall with 4, not a rise with a negative number.
    static void SetOutage(TOutage& AOutage, TOutageType AType, double AAmount) {
        AOutage.SetOutageType(AType);
        AOutage.Amount().Assign(AAmount);
    }
};

// ---------------------------------------------------------------------------------------------
// Notches

TEST_F(TShowerCommandsTest, AddNotchBesideAPlainFixedPanelGivesItAKneewallAndCarriesTheStep) {
    // The rows differ in what stands on the notched side: a plain fixed panel, which turns into
    // its nib type, or a nibbed panel, a door or nothing, where the types stay as they were.
    // SelectedAfter follows the same split, as the selection moves to the neighbour only when the
    // command changed it.
    struct TCase {
        const char* Name;
        std::vector<TPanelType> Panels;
        int Panel; // 0-based
        TPanelSide Side;
        double Step; // a step measure of that length on that side, 0 for none
        std::vector<TPanelType> TypesAfter;
        int SelectedAfter; // 0-based, -1 for the panel the command was given
    };
    using T = TPanelType;
    const TCase cases[] = {
        {"side panel on the left, with a step",
         {T::SidePanel, T::SidePanel},
         1,
         TPanelSide::psLeft,
         150,
         {T::SideNib, T::SidePanel},
         0},
        {"return on the right",
         {T::SidePanel, T::ReturnPanel, T::ReturnPanel},
         1,
         TPanelSide::psRight,
         0,
         {T::SidePanel, T::ReturnPanel, T::ReturnNib},
         2},
        {"neighbour nibbed already",
         {T::SideNib, T::SidePanel},
         1,
         TPanelSide::psLeft,
         240,
         {T::SideNib, T::SidePanel},
         -1},
        {"neighbour is a door",
         {T::SidePanel, T::DoorHingedLeft},
         0,
         TPanelSide::psRight,
         0,
         {T::SidePanel, T::DoorHingedLeft},
         -1},
        {"no neighbour",
         {T::SidePanel, T::SidePanel},
         0,
         TPanelSide::psLeft,
         0,
         {T::SidePanel, T::SidePanel},
         -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new design for each case, so the notch and nib made by the case before do not count as
        // part of this one.
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout(c.Panels);
        TGlassPanel* panel = panels[static_cast<size_t>(c.Panel)];
        const bool left = c.Side == TPanelSide::psLeft;
        if (c.Step != 0) {
            TEdge* edge = left ? panel->LeftEdge() : panel->RightEdge();
            // A step is named from the side of the panel it stands on: a left edge carries a step
            // down and a right edge a step up. The check after the command looks for the same
            // pair.
            const TKind kind = left ? TKind::tmkLeftStepDown : TKind::tmkRightStepUp;
            TTightMeasure* step = Shower->GetMeasure(edge, kind);
            // Layout can already have made the step when the neighbour is nibbed, so one is added
            // only if the lookup finds none. That keeps a single step measure on the edge.
            if (step == nullptr) {
                step = AddMeasure(*Shower, edge, kind);
            }
            step->Length().Assign(c.Step);
        }
        // The commanded panel is selected beforehand, so a row with -1 shows that the command left
        // the selection alone, and the others that it moved it.
        Shower->SetSelectedPanel(panel);

        // Corner, neighbour type, measures and selection may all change in one command, yet the
        // observer must hear of it exactly once.
        EXPECT_EQ(Notifications([&] { ShowerAddNotch(*Shower, *panel, c.Side); }), 1);

        EXPECT_EQ((left ? panel->BottomLeftCorner() : panel->BottomRightCorner())->CornerType(),
                  TCornerType::Notch);
        std::vector<TPanelType> types;
        // The types are read through the pointers taken before the command, which shows that the
        // neighbour changes its type in place and is not replaced by another panel.
        for (TGlassPanel* each : panels) {
            types.push_back(each->PanelType());
        }
        EXPECT_EQ(types, c.TypesAfter);
        EXPECT_EQ(Shower->SelectedPanel(),
                  c.SelectedAfter < 0 ? panel : panels[static_cast<size_t>(c.SelectedAfter)]);
        TTightMeasure* height = Shower->GetMeasure(
            panel->Edges().ItemByType(left ? TEdgeType::etNotchLeftVert : TEdgeType::etNotchRightVert),
            left ? TKind::tmkNotchLeftVert : TKind::tmkNotchRightVert);
        ASSERT_NE(height, nullptr);
        // The length entered for the step becomes the notch's height. In the first row 150 moves
        // from the left step to the left notch's vertical measure; without a step the height
        // starts at 0.
        EXPECT_EQ(height->Length().Value(), c.Step);
        // The step measure itself has to be gone from the panel's side edge, or the same height
        // would be asked for twice.
        EXPECT_EQ(Shower->GetMeasure(left ? panel->LeftEdge() : panel->RightEdge(),
                                     left ? TKind::tmkLeftStepDown : TKind::tmkRightStepUp),
                  nullptr);
        ExpectReadsBack();
    }
}

// Calls the same command three times on a panel notched on both sides: the first call takes the
// left notch, the second the right one, and the third finds nothing to do.
TEST_F(TShowerCommandsTest, RemoveNotchTakesTheLeftNotchFirst) {
    std::vector<TGlassPanel*> panels =
        Layout({TPanelType::SidePanel, TPanelType::SidePanel, TPanelType::SidePanel});
    TGlassPanel* middle = panels[1];
    // The corners are set directly and not through ShowerAddNotch, which would turn the plain
    // neighbours into nibs and so change the base runs checked at the end.
    middle->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
    middle->BottomRightCorner()->SetCornerType(TCornerType::Notch);
    Notifications([&] {
        // The notch measures are made when this update object is destroyed at the end of the
        // lambda, so the request to generate them has to be set while it is still alive. The count
        // returned by Notifications is of no interest here.
        TShowerUpdate update(Shower.get());
        Shower->SetGenerateTightMeasuresOnCalculate(true);
    });
    ASSERT_NE(Shower->GetMeasure(middle->Edges().ItemByType(TEdgeType::etNotchLeftVert)), nullptr);
    // Hardware on the left notch's edge must go with that notch, which is why the part count is
    // already 0 after the first step.
    AddDesignPart(*Shower, TPartType::ptGlassClamp, middle->Edges().ItemByType(TEdgeType::etNotchLeftVert));

    struct TStep {
        TCornerType Left;
        TCornerType Right;
        int Notifications;
    };
    const TStep steps[] = {
        {TCornerType::Normal, TCornerType::Notch, 1},
        {TCornerType::Normal, TCornerType::Normal, 1},
        {TCornerType::Normal, TCornerType::Normal, 0},
    };
    for (const TStep& step : steps) {
        // The step number comes from pointer subtraction, which works only because the loop
        // variable is a reference into the array. A copy would have an unrelated address.
        SCOPED_TRACE(static_cast<int>(&step - steps));
        EXPECT_EQ(Notifications([&] { ShowerRemoveNotch(*Shower, *middle); }), step.Notifications);
        EXPECT_EQ(middle->BottomLeftCorner()->CornerType(), step.Left);
        EXPECT_EQ(middle->BottomRightCorner()->CornerType(), step.Right);
        EXPECT_EQ(MeasuresOf(TKind::tmkNotchLeftVert) + MeasuresOf(TKind::tmkNotchLeftHorz), 0);
        // After the first step the right notch must still have its height measure, so the count
        // goes 1, 0, 0 while the left notch's measures are gone from the start.
        EXPECT_EQ(MeasuresOf(TKind::tmkNotchRightVert), step.Right == TCornerType::Notch ? 1 : 0);
        EXPECT_EQ(Shower->Parts().Count(), 0);
    }
    // The base measures run under all three panels again.
    EXPECT_EQ(Runs(), (TRuns{{"b1", "b2", "b3"}}));
    ExpectReadsBack();
}

// Checks how the base measures on both sides of a former notch are put into one run, depending on
// which of them already belong to a composite. Where only one side has a composite the other
// measure is added to its near end: with b3 and b4 joined and b2 alone, the result is b2, b3, b4.
TEST_F(TShowerCommandsTest, JoinAcrossARemovedNotchFollowsTheCompositesOnBothSides) {
    struct TCase {
        const char* Name;
        // Counted from 1 to match the names in the runs, unlike the panel fields of the other
        // tables, and turned into a 0-based position at the call.
        int Panel; // 1-based
        TPanelSide Side;
        TRuns Before;
        TRuns After;
    };
    const TPanelSide L = TPanelSide::psLeft;
    const TPanelSide R = TPanelSide::psRight;
    const TCase cases[] = {
        {"right, both in composites", 2, R, {{"b1", "b2"}, {"b3", "b4"}}, {{"b1", "b2", "b3", "b4"}}},
        {"right, only the panel's", 2, R, {{"b1", "b2"}}, {{"b1", "b2", "b3"}}},
        {"right, only the neighbour's", 2, R, {{"b3", "b4"}}, {{"b2", "b3", "b4"}}},
        {"right, neither", 2, R, {}, {{"b2", "b3"}}},
        {"left, both in composites", 3, L, {{"b1", "b2"}, {"b3", "b4"}}, {{"b1", "b2", "b3", "b4"}}},
        {"left, only the panel's", 3, L, {{"b3", "b4"}}, {{"b2", "b3", "b4"}}},
        {"left, only the neighbour's", 3, L, {{"b1", "b2"}}, {{"b1", "b2", "b3"}}},
        {"left, neither", 3, L, {}, {{"b2", "b3"}}},
        {"one run already", 2, R, {{"b1", "b2", "b3"}}, {{"b1", "b2", "b3"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout(
            {TPanelType::SidePanel, TPanelType::SidePanel, TPanelType::SidePanel, TPanelType::SidePanel});
        // Layout joins the level panels into a run by itself, so the starting composites have to
        // be replaced by those of the case.
        SetRuns(c.Before);
        // The last argument is the notch's own measure, to be taken out of its composite. There is
        // none here, so only the joining is tested.
        ShowerJoinBaseMeasuresAcrossNotch(*Shower, *panels[static_cast<size_t>(c.Panel - 1)], c.Side,
                                          nullptr);
        // One list covers both outcomes: when two composites are merged the second must disappear,
        // and a pair that already shares a run must not be joined again.
        EXPECT_EQ(Runs(), c.After);
    }
}

TEST_F(TShowerCommandsTest, JoinTakesTheNotchMeasureOutAndStopsAtANibbedNeighbour) {
    struct TCase {
        const char* Name;
        TPanelType Next;
        TRuns After;
    };
    const TCase cases[] = {
        // The notch's composite is left with one member and goes; the bases are joined anew.
        {"plain neighbour", TPanelType::SidePanel, {{"b1", "b2"}}},
        // Without a level neighbour nothing joins.
        {"nibbed neighbour", TPanelType::SideNib, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        // This panel type brings its right notch with it, so the notch's horizontal measure exists
        // without a command having been run.
        std::vector<TGlassPanel*> panels = Layout({TPanelType::SideNotchRight, c.Next});
        TTightMeasure* notch = Shower->GetMeasure(panels[0]->Edges().ItemByType(TEdgeType::etNotchRightHorz));
        ASSERT_NE(notch, nullptr);
        // The starting run is set by hand so that both cases begin alike, with the notch measure
        // joined to the neighbour's base whatever type that neighbour has.
        SetRuns({{"nr1", "b2"}});
        ShowerJoinBaseMeasuresAcrossNotch(*Shower, *panels[0], TPanelSide::psRight, notch);
        // The notch measure must be out of its composite in both cases, even when no join follows.
        EXPECT_EQ(notch->Parent(), nullptr);
        EXPECT_EQ(Runs(), c.After);
    }
}

// ---------------------------------------------------------------------------------------------
// Nibs

TEST_F(TShowerCommandsTest, SplittingABaseMeasureOutOfItsCompositeKeepsTheRestConsistent) {
    // Members is the length of the starting run, counted from b1, and Position the 0-based place
    // of the measure taken out. A remainder of one measure is no run: of four, taking out position
    // 1 leaves b1 alone and b3, b4 joined. Of five, taking out position 2 leaves two on each side,
    // so the run becomes two.
    struct TCase {
        int Members;
        int Position;
        TRuns After;
    };
    const TCase cases[] = {
        {2, 0, {}},
        {2, 1, {}},
        {3, 1, {}},
        {3, 0, {{"b2", "b3"}}},
        {3, 2, {{"b1", "b2"}}},
        {4, 0, {{"b2", "b3", "b4"}}},
        {4, 1, {{"b3", "b4"}}},
        {4, 2, {{"b1", "b2"}}},
        {4, 3, {{"b1", "b2", "b3"}}},
        {5, 2, {{"b1", "b2"}, {"b4", "b5"}}},
        {6, 2, {{"b1", "b2"}, {"b4", "b5", "b6"}}},
        {6, 3, {{"b1", "b2", "b3"}, {"b5", "b6"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Members) + " members, at " + std::to_string(c.Position));
        Shower = NewShower();
        // The row has six panels whatever the case, so the bases behind the starting run stand
        // alone, and the comparison below also shows that they are not drawn in.
        std::vector<TGlassPanel*> panels = Layout(std::vector<TPanelType>(6, TPanelType::SidePanel));
        std::vector<std::string> run;
        for (int member = 1; member <= c.Members; ++member) {
            run.push_back("b" + std::to_string(member));
        }
        SetRuns({run});
        ShowerSplitBaseMeasure(*Shower, *panels[static_cast<size_t>(c.Position)]);
        EXPECT_EQ(Runs(), c.After);
        // Runs would not list a lone measure, so the one split out is checked separately for
        // having no composite left.
        EXPECT_EQ(Base(panels[static_cast<size_t>(c.Position)])->Parent(), nullptr);
    }
}

// The third of five panels is joined again with what stands beside it. A neighbour brings its
// whole composite along, but a lone neighbour brings only itself: with b1 and b2 joined, the
// result is b1 to b4, and b5 stays out.
TEST_F(TShowerCommandsTest, RejoiningABaseMeasureJoinsTheLevelNeighbours) {
    struct TCase {
        const char* Name;
        TRuns Before;
        TRuns After;
    };
    const TCase cases[] = {
        {"both sides in composites", {{"b1", "b2"}, {"b4", "b5"}}, {{"b1", "b2", "b3", "b4", "b5"}}},
        {"left side only", {{"b1", "b2"}}, {{"b1", "b2", "b3", "b4"}}},
        {"right side only", {{"b4", "b5"}}, {{"b2", "b3", "b4", "b5"}}},
        {"neither", {}, {{"b2", "b3", "b4"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout(std::vector<TPanelType>(5, TPanelType::SidePanel));
        SetRuns(c.Before);
        ShowerRejoinBaseMeasure(*Shower, *panels[2]);
        EXPECT_EQ(Runs(), c.After);
    }
}

// Adds a nib to the middle panel of three and removes it again, checking that the second command
// restores the type, the base run and the steps that the first one changed.
TEST_F(TShowerCommandsTest, AddAndRemoveNibChangeTheTypeAndTheBaseRuns) {
    struct TCase {
        TPanelType Plain;
        TPanelType Nib;
    };
    const TCase cases[] = {
        {TPanelType::SidePanel, TPanelType::SideNib},
        {TPanelType::ReturnPanel, TPanelType::ReturnNib},
        {TPanelType::Gap, TPanelType::GapNib},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Plain));
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout({TPanelType::SidePanel, c.Plain, TPanelType::SidePanel});
        // The single run has to be there before the nib, or the later check that no run is left
        // would prove nothing.
        ASSERT_EQ(Runs(), (TRuns{{"b1", "b2", "b3"}}));

        EXPECT_EQ(Notifications([&] { ShowerAddNib(*Shower, *panels[1]); }), 1);
        EXPECT_EQ(panels[1]->PanelType(), c.Nib);
        EXPECT_TRUE(panels[1]->HasNib());
        // The nibbed panel stands higher: its base runs alone, and the panel before it steps up
        // to it (a step down is measured only from a row of nibbed panels from the wall).
        EXPECT_EQ(Runs(), TRuns{});
        EXPECT_EQ(Base(panels[1])->Parent(), nullptr);
        EXPECT_NE(Shower->GetMeasure(panels[0]->RightEdge(), TKind::tmkRightStepUp), nullptr);
        // The sum covers the whole design, so the one step is the one found on the first panel's
        // right edge and the third panel has none.
        EXPECT_EQ(MeasuresOf(TKind::tmkRightStepUp) + MeasuresOf(TKind::tmkLeftStepDown), 1);
        ExpectReadsBack();

        EXPECT_EQ(Notifications([&] { ShowerRemoveNib(*Shower, *panels[1]); }), 1);
        EXPECT_EQ(panels[1]->PanelType(), c.Plain);
        EXPECT_FALSE(panels[1]->HasNib());
        // The base run must be back in its full length and order: taking the nib away joins b2 to
        // both neighbours again.
        EXPECT_EQ(Runs(), (TRuns{{"b1", "b2", "b3"}}));
        EXPECT_EQ(MeasuresOf(TKind::tmkRightStepUp) + MeasuresOf(TKind::tmkLeftStepDown), 0);
        ExpectReadsBack();
    }
}

// ---------------------------------------------------------------------------------------------
// Top corners and doors

TEST_F(TShowerCommandsTest, RakesAndRadiiComeAndGoWithTheirMeasuresAndHardware) {
    // Rakes and radii share one table because both add commands have the same signature, held in
    // Add, and both are taken away by ShowerRemoveTopCorner. Left shapes go on the first panel and
    // right shapes on the second, so they lie at the outer ends of the row.
    struct TCase {
        const char* Name;
        std::function<void(TShower&, TGlassPanel&, TPanelSide)> Add;
        TCornerType Type;
        TEdgeType Edge;
        TKind Horizontal;
        TKind Vertical;
        TPanelSide Side;
        int Panel;
    };
    const TCase cases[] = {
        {"left rake", ShowerAddRake, TCornerType::Rake, TEdgeType::etRakeLeft, TKind::tmkRakeLeftHorz,
         TKind::tmkRakeLeftVert, TPanelSide::psLeft, 0},
        {"right rake", ShowerAddRake, TCornerType::Rake, TEdgeType::etRakeRight, TKind::tmkRakeRightHorz,
         TKind::tmkRakeRightVert, TPanelSide::psRight, 1},
        {"left radius", ShowerAddRadius, TCornerType::Radius, TEdgeType::etRadiusLeft,
         TKind::tmkRadiusLeftHorz, TKind::tmkRadiusLeftVert, TPanelSide::psLeft, 0},
        {"right radius", ShowerAddRadius, TCornerType::Radius, TEdgeType::etRadiusRight,
         TKind::tmkRadiusRightHorz, TKind::tmkRadiusRightVert, TPanelSide::psRight, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout({TPanelType::SidePanel, TPanelType::SidePanel});
        TGlassPanel& panel = *panels[static_cast<size_t>(c.Panel)];
        TCorner* corner = c.Side == TPanelSide::psLeft ? panel.TopLeftCorner() : panel.TopRightCorner();
        // Switched off beforehand so that the check after the command shows the command itself
        // switching automatic hardware on.
        Shower->SetAutoHardware(false);

        EXPECT_EQ(Notifications([&] { c.Add(*Shower, panel, c.Side); }), 1);
        EXPECT_EQ(corner->CornerType(), c.Type);
        EXPECT_TRUE(Shower->AutoHardware());
        // The shape's edge exists only as long as the corner has that shape. It is found here and
        // must be null after the removal, so the pointer is not used past that point.
        TEdge* edge = panel.Edges().ItemByType(c.Edge);
        ASSERT_NE(edge, nullptr);
        EXPECT_NE(Shower->GetMeasure(edge, c.Horizontal), nullptr);
        EXPECT_NE(Shower->GetMeasure(edge, c.Vertical), nullptr);
        // A part is put on the new edge to show that the removal takes the hardware along with the
        // edge it is mounted on.
        AddDesignPart(*Shower, TPartType::ptWallClamp, edge);
        ASSERT_EQ(Shower->Parts().Count(), 1);

        // Switched off a second time, since adding the shape turned it on and the removal has to
        // do so independently.
        Shower->SetAutoHardware(false);
        EXPECT_EQ(Notifications([&] { ShowerRemoveTopCorner(*Shower, panel, c.Side); }), 1);
        EXPECT_EQ(corner->CornerType(), TCornerType::Normal);
        EXPECT_EQ(panel.Edges().ItemByType(c.Edge), nullptr);
        EXPECT_EQ(MeasuresOf(c.Horizontal) + MeasuresOf(c.Vertical), 0);
        EXPECT_EQ(Shower->Parts().Count(), 0);
        EXPECT_TRUE(Shower->AutoHardware());
        // A square corner has nothing to remove.
        EXPECT_EQ(Notifications([&] { ShowerRemoveTopCorner(*Shower, panel, c.Side); }), 0);
    }
}

// Replaces one top shape directly by another, without a removal in between. The radius's edge goes
// with the corner change, so its two measures must go as well and make way for the rake's two.
TEST_F(TShowerCommandsTest, ARakeInPlaceOfARadiusLeavesNoMeasureOnTheFreedEdge) {
    // The vector is a temporary, but the pointer copied out of it stays good because the panel
    // belongs to the design.
    TGlassPanel* panel = Layout({TPanelType::SidePanel})[0];
    ShowerAddRadius(*Shower, *panel, TPanelSide::psRight);
    ASSERT_EQ(MeasuresOf(TKind::tmkRadiusRightHorz) + MeasuresOf(TKind::tmkRadiusRightVert), 2);

    EXPECT_EQ(Notifications([&] { ShowerAddRake(*Shower, *panel, TPanelSide::psRight); }), 1);

    EXPECT_EQ(panel->TopRightCorner()->CornerType(), TCornerType::Rake);
    EXPECT_EQ(MeasuresOf(TKind::tmkRadiusRightHorz) + MeasuresOf(TKind::tmkRadiusRightVert), 0);
    EXPECT_EQ(MeasuresOf(TKind::tmkRakeRightHorz) + MeasuresOf(TKind::tmkRakeRightVert), 2);
    // Every measure left stands on an edge the panel still has.
    for (const auto& item : Shower->TightMeasures()) {
        if (item->IsComposite()) {
            continue;
        }
        const ITightMeasureEdge* edge = item->AsTightMeasure().Edge();
        bool found = false;
        for (const TEdge* own : panel->Edges()) {
            // Only addresses are compared and the measure's edge is not dereferenced, so an edge
            // that no longer exists is reported as not found instead of being read. One panel in
            // the design means its edges are the full set to search.
            found = found || static_cast<const ITightMeasureEdge*>(own) == edge;
        }
        EXPECT_TRUE(found) << static_cast<int>(item->Kind());
    }
}

// Switching the hinge side must also square both top corners and drop their measures, whichever
// way the door turns.
TEST_F(TShowerCommandsTest, SwitchDoorTurnsTheHingeAndRemovesTheTopShapes) {
    struct TCase {
        TPanelType Before;
        TPanelType After;
    };
    const TCase cases[] = {
        {TPanelType::DoorHingedLeft, TPanelType::DoorHingedRight},
        {TPanelType::DoorHingedRight, TPanelType::DoorHingedLeft},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Before));
        Shower = NewShower();
        TGlassPanel* door = Layout({c.Before})[0];
        // The two corners get different shapes, so the removal is tested for a rake and a radius
        // within the same command.
        ShowerAddRake(*Shower, *door, TPanelSide::psLeft);
        ShowerAddRadius(*Shower, *door, TPanelSide::psRight);
        // One measure is sampled from each shape, giving 2. It makes sure that the zero counts
        // after the switch come from a real removal.
        ASSERT_EQ(MeasuresOf(TKind::tmkRakeLeftHorz) + MeasuresOf(TKind::tmkRadiusRightVert), 2);
        Shower->SetAutoHardware(false);

        EXPECT_EQ(Notifications([&] { ShowerSwitchDoor(*Shower, *door); }), 1);
        EXPECT_EQ(door->PanelType(), c.After);
        EXPECT_EQ(door->TopLeftCorner()->CornerType(), TCornerType::Normal);
        EXPECT_EQ(door->TopRightCorner()->CornerType(), TCornerType::Normal);
        for (const TKind kind : {TKind::tmkRakeLeftHorz, TKind::tmkRakeLeftVert, TKind::tmkRadiusRightHorz,
                                 TKind::tmkRadiusRightVert}) {
            EXPECT_EQ(MeasuresOf(kind), 0);
        }
        EXPECT_TRUE(Shower->AutoHardware());
    }
}

// Switches twice: the first call must invert the door's place and the second must bring the
// starting value back.
TEST_F(TShowerCommandsTest, SwitchSliderInnerOuterInvertsTheDoorsPlace) {
    // The type is set before the panels go in, so the door is laid out as part of a slider.
    Shower->SetShowerType(TShowerType::stSlider);
    std::vector<TGlassPanel*> panels = Layout({TPanelType::SidePanel, TPanelType::DoorHingedRight});
    TGlassPanel* door = panels[1];
    // The starting place is read and not assumed, so the test holds whichever place the layout
    // gives the door.
    const bool before = door->IsInner();
    EXPECT_EQ(Notifications([&] { ShowerSwitchSliderInnerOuter(*Shower, *door); }), 1);
    EXPECT_EQ(door->IsInner(), !before);
    EXPECT_EQ(Notifications([&] { ShowerSwitchSliderInnerOuter(*Shower, *door); }), 1);
    EXPECT_EQ(door->IsInner(), before);
}

// ---------------------------------------------------------------------------------------------
// Transoms

TEST_F(TShowerCommandsTest, AddTransomSpansADoubleDoorWhereTheJunctionAllows) {
    using T = TPanelType;
    // LeftDoor and RightDoor are the 0-based doors the transom should span; over a single door
    // LeftDoor is that door, whatever its hinge side. Two doors are spanned only if the left one
    // is hinged left, the right one is hinged right and the junction between them does not split
    // the dimensions. A head gap gets a panel of type Gap, the other types a TransomPanel.
    struct TCase {
        const char* Name;
        std::vector<TPanelType> Panels;
        int Door; // 0-based, the selected door
        TTransomType Type;
        bool SplitBetween; // the junction between panels 1 and 2 splits the dimensions
        int LeftDoor;
        int RightDoor; // -1 for none
        TPanelType PanelType;
    };
    const TCase cases[] = {
        {"double, from the left door",
         {T::SidePanel, T::DoorHingedLeft, T::DoorHingedRight},
         1,
         TTransomType::FixedTransom,
         false,
         1,
         2,
         T::TransomPanel},
        {"double, from the right door",
         {T::SidePanel, T::DoorHingedLeft, T::DoorHingedRight},
         2,
         TTransomType::OperableTransom,
         false,
         1,
         2,
         T::TransomPanel},
        {"split junction",
         {T::SidePanel, T::DoorHingedLeft, T::DoorHingedRight},
         1,
         TTransomType::FixedTransom,
         true,
         1,
         -1,
         T::TransomPanel},
        {"single door, gap",
         {T::SidePanel, T::DoorHingedLeft, T::SidePanel},
         1,
         TTransomType::HeadGap,
         false,
         1,
         -1,
         T::Gap},
        {"doors hinged apart",
         {T::DoorHingedRight, T::DoorHingedLeft},
         1,
         TTransomType::FixedTransom,
         false,
         1,
         -1,
         T::TransomPanel},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout(c.Panels);
        if (c.SplitBetween) {
            panels[1]->RightJunction()->SetSplitDimensions(true);
            // An update with nothing in it opens and closes at once, so the design goes through
            // its end-of-update work with the split set before the command runs. The count is not
            // used.
            Notifications([&] { TShowerUpdate update(Shower.get()); });
        }
        TGlassPanel* leftDoor = panels[static_cast<size_t>(c.LeftDoor)];
        TGlassPanel* rightDoor = c.RightDoor < 0 ? nullptr : panels[static_cast<size_t>(c.RightDoor)];
        // What the user entered over the doors: the left door's head with a rise of 10, the
        // right door's top with a fall of 4.
        TTightMeasure* head = Shower->GetMeasure(leftDoor->TopEdge());
        ASSERT_NE(head, nullptr);
        head->SetOutageLocked(true);
        SetOutage(leftDoor->TopEdge()->TightOutage(), TOutageType::otHorzRise, 10);
        if (rightDoor != nullptr) {
            // Only the edge of the right door gets the fall. Its head measure is expected to
            // disappear, so the combined outage has to be worked out from the edges.
            SetOutage(rightDoor->TopEdge()->TightOutage(), TOutageType::otHorzFall, 4);
        }
        const int panelCount = Shower->Panels().Count();

        EXPECT_EQ(
            Notifications([&] { ShowerAddTransom(*Shower, *panels[static_cast<size_t>(c.Door)], c.Type); }),
            1);

        ASSERT_EQ(Shower->Transoms().Count(), 1);
        TTransom* transom = Shower->Transoms()[0];
        EXPECT_EQ(transom->TransomType(), c.Type);
        EXPECT_EQ(transom->LeftDoor(), leftDoor);
        EXPECT_EQ(transom->RightDoor(), rightDoor);
        ASSERT_NE(transom->Panel(), nullptr);
        TGlassPanel* panel = transom->Panel();
        EXPECT_EQ(panel->PanelType(), c.PanelType);
        EXPECT_EQ(Shower->Panels().Count(), panelCount + 1);
        // The transom's panel goes directly behind the left door in the list, even when a right
        // door follows. With the left door at 2 the transom is at 3 and the right door moves to 4.
        EXPECT_EQ(panel->Index(), leftDoor->Index() + 1);
        // The head measure moved up to the transom; the outages went with it.
        EXPECT_EQ(Shower->GetMeasure(panel->TopEdge()), head);
        EXPECT_EQ(Shower->GetMeasure(leftDoor->TopEdge()), nullptr);
        // The door's own edge must be cleared, otherwise the same outage would be held both there
        // and on the transom's top edge.
        EXPECT_EQ(leftDoor->TopEdge()->TightOutage().OutageType(), TOutageType::otNone);
        EXPECT_EQ(leftDoor->TopEdge()->TightOutage().Amount().Value(), 0);
        const TOutage& moved = panel->TopEdge()->TightOutage();
        if (rightDoor != nullptr) {
            // Rise 10 and fall 4 make a rise of 6 over both doors.
            EXPECT_EQ(moved.OutageType(), TOutageType::otHorzRise);
            EXPECT_EQ(moved.Amount().Value(), 6);
            // The combined value has to reach the head measure too, since it had been holding the
            // left door's entry alone.
            EXPECT_EQ(head->Outage().OutageType(), TOutageType::otHorzRise);
            EXPECT_EQ(head->Outage().Amount().Value(), 6);
            EXPECT_EQ(Shower->GetMeasure(rightDoor->TopEdge()), nullptr);
            EXPECT_EQ(rightDoor->TopEdge()->TightOutage().OutageType(), TOutageType::otNone);
        } else {
            EXPECT_EQ(moved.OutageType(), TOutageType::otHorzRise);
            EXPECT_EQ(moved.Amount().Value(), 10);
        }
        EXPECT_NE(Shower->GetMeasure(panel->LeftEdge(), TKind::tmkTransom), nullptr);
        EXPECT_NE(Shower->GetMeasure(leftDoor->LeftEdge(), TKind::tmkDoor), nullptr);
        // Even over two doors there is one transom measure and one door measure, both on left
        // edges; the right door does not get its own.
        EXPECT_EQ(MeasuresOf(TKind::tmkTransom), 1);
        EXPECT_EQ(MeasuresOf(TKind::tmkDoor), 1);
        ExpectReadsBack();
    }
}

// Takes a transom off two doors and divides its outage between them in proportion to their top
// lengths. A fall of 15 over 600 and 900 gives 15 * 600 / 1500 = 6 on the left and 9 on the right.
// With both lengths 0 there is no proportion to follow, and each door gets half, 7.5.
TEST_F(TShowerCommandsTest, RemovingADoubleTransomSharesItsOutageByTheDoorsTopLengths) {
    struct TCase {
        const char* Name;
        bool Imperial;
        double LeftLength;
        double RightLength;
        bool FromTransomPanel;
        double Left;
        double Right;
    };
    const TCase cases[] = {
        {"600 and 900", false, 600, 900, false, 6, 9},
        {"900 and 600, from the transom panel", false, 900, 600, true, 9, 6},
        {"no top lengths yet", true, 0, 0, true, 7.5, 7.5},
        {"no top lengths yet, metric", false, 0, 0, false, 7.5, 7.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        if (c.Imperial) {
            UseImperial();
        }
        // Side panels at both ends keep the moved head measure in a run with others after the
        // transom is added, which the check of its parent below confirms. The case without such a
        // run has its own test.
        std::vector<TGlassPanel*> panels = Layout({TPanelType::SidePanel, TPanelType::DoorHingedLeft,
                                                   TPanelType::DoorHingedRight, TPanelType::SidePanel});
        TGlassPanel* leftDoor = panels[1];
        TGlassPanel* rightDoor = panels[2];
        ShowerAddTransom(*Shower, *leftDoor, TTransomType::FixedTransom);
        ASSERT_EQ(Shower->Transoms().Count(), 1);
        TGlassPanel* transomPanel = Shower->Transoms()[0]->Panel();
        TTightMeasure* head = Shower->GetMeasure(transomPanel->TopEdge());
        ASSERT_NE(head, nullptr);
        ASSERT_NE(head->Parent(), nullptr);
        head->SetOutageLocked(true);
        SetOutage(head->Outage(), TOutageType::otHorzFall, 15);
        // The outage is written to the edge as well as to the measure, so both hold the same fall
        // before the command reads them.
        SetOutage(transomPanel->TopEdge()->TightOutage(), TOutageType::otHorzFall, 15);
        // The lengths are assigned to the edges after the transom is in place, so these are the
        // values the command finds when it works out the shares.
        leftDoor->TopEdge()->TightLength().Assign(c.LeftLength);
        rightDoor->TopEdge()->TightLength().Assign(c.RightLength);
        // The selected panel is the one the command is given. A selected transom panel disappears,
        // so the selection must fall to the left door; a selected right door stays selected.
        Shower->SetSelectedPanel(c.FromTransomPanel ? transomPanel : rightDoor);

        EXPECT_EQ(Notifications(
                      [&] { ShowerRemoveTransom(*Shower, c.FromTransomPanel ? *transomPanel : *rightDoor); }),
                  1);

        EXPECT_EQ(Shower->Transoms().Count(), 0);
        EXPECT_EQ(Shower->Panels().Count(), 4);
        EXPECT_FALSE(leftDoor->HasTransom());
        EXPECT_FALSE(rightDoor->HasTransom());
        EXPECT_EQ(Shower->SelectedPanel(), c.FromTransomPanel ? leftDoor : rightDoor);
        for (TGlassPanel* door : {leftDoor, rightDoor}) {
            EXPECT_EQ(door->TopEdge()->TightOutage().OutageType(), TOutageType::otHorzFall);
        }
        EXPECT_EQ(leftDoor->TopEdge()->TightOutage().Amount().Value(), c.Left);
        EXPECT_EQ(rightDoor->TopEdge()->TightOutage().Amount().Value(), c.Right);
        // The measure that had moved up to the transom comes back to the left door as the same
        // object, now holding only that door's share.
        EXPECT_EQ(Shower->GetMeasure(leftDoor->TopEdge()), head);
        EXPECT_EQ(head->Outage().Amount().Value(), c.Left);
        TTightMeasure* rightHead = Shower->GetMeasure(rightDoor->TopEdge(), TKind::tmkHead);
        ASSERT_NE(rightHead, nullptr);
        // The right door's head measure is made by the command and must take over the lock, so
        // that its share is kept as an entered value like the one on the left.
        EXPECT_TRUE(rightHead->OutageLocked());
        EXPECT_EQ(rightHead->Outage().OutageType(), TOutageType::otHorzFall);
        EXPECT_EQ(rightHead->Outage().Amount().Value(), c.Right);
        // The new head measure stands beside the moved one in the head run.
        ASSERT_NE(rightHead->Parent(), nullptr);
        EXPECT_EQ(rightHead->Parent(), head->Parent());
        EXPECT_EQ(rightHead->Parent()->Measures().IndexOf(rightHead),
                  head->Parent()->Measures().IndexOf(head) + 1);
        EXPECT_EQ(MeasuresOf(TKind::tmkTransom) + MeasuresOf(TKind::tmkDoor), 0);
        ExpectReadsBack();
    }
}

// With nothing but the two doors, the head measure on the transom stands alone. Removing the
// transom gives the right door a head measure again, and since there is no run to insert it into,
// the command has to create one.
TEST_F(TShowerCommandsTest, RemovingADoubleTransomOutsideAHeadRunMakesOne) {
    std::vector<TGlassPanel*> panels = Layout({TPanelType::DoorHingedLeft, TPanelType::DoorHingedRight});
    ShowerAddTransom(*Shower, *panels[0], TTransomType::FixedTransom);
    TGlassPanel* transomPanel = Shower->Transoms()[0]->Panel();
    TTightMeasure* head = Shower->GetMeasure(transomPanel->TopEdge());
    ASSERT_NE(head, nullptr);
    // Taking the right door's head measure out left a run of one, which went.
    ASSERT_EQ(head->Parent(), nullptr);

    EXPECT_EQ(Notifications([&] { ShowerRemoveTransom(*Shower, *panels[0]); }), 1);

    TTightMeasure* rightHead = Shower->GetMeasure(panels[1]->TopEdge(), TKind::tmkHead);
    ASSERT_NE(rightHead, nullptr);
    // The names count from 1 without a gap because the transom's panel has left the list, so the
    // doors are panels 1 and 2 again.
    EXPECT_EQ(Runs(TKind::tmkHead), (TRuns{{"h1", "h2"}}));
    EXPECT_EQ(Shower->GetMeasure(panels[0]->TopEdge()), head);
}

// Over a single door nothing is shared: the full outage of 12 returns to the door's top edge and
// the same head measure moves back down. The lock on that measure survives for a fixed transom but
// is released after a head gap.
TEST_F(TShowerCommandsTest, RemovingASingleTransomGivesTheDoorItsOutageBack) {
    struct TCase {
        TTransomType Type;
        bool OutageLockedAfter;
    };
    const TCase cases[] = {
        {TTransomType::FixedTransom, true},
        {TTransomType::HeadGap, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout({TPanelType::SidePanel, TPanelType::DoorHingedLeft});
        TGlassPanel* door = panels[1];
        ShowerAddTransom(*Shower, *door, c.Type);
        TGlassPanel* transomPanel = Shower->Transoms()[0]->Panel();
        TTightMeasure* head = Shower->GetMeasure(transomPanel->TopEdge());
        ASSERT_NE(head, nullptr);
        // Locked in both cases, so the unlocked result after a head gap comes from the command and
        // not from the starting state.
        head->SetOutageLocked(true);
        SetOutage(transomPanel->TopEdge()->TightOutage(), TOutageType::otHorzRise, 12);
        // A part mounted on the transom's own panel has to disappear with that panel, which the
        // part count below checks.
        AddDesignPart(*Shower, TPartType::ptTransomClamp, transomPanel->LeftEdge());

        EXPECT_EQ(Notifications([&] { ShowerRemoveTransom(*Shower, *door); }), 1);

        EXPECT_EQ(Shower->Transoms().Count(), 0);
        EXPECT_EQ(Shower->Panels().Count(), 2);
        EXPECT_EQ(Shower->Parts().Count(), 0);
        EXPECT_EQ(Shower->GetMeasure(door->TopEdge()), head);
        EXPECT_EQ(head->OutageLocked(), c.OutageLockedAfter);
        EXPECT_EQ(door->TopEdge()->TightOutage().OutageType(), TOutageType::otHorzRise);
        EXPECT_EQ(door->TopEdge()->TightOutage().Amount().Value(), 12);
        // Both extra height measures exist only for the sake of the transom, so neither may remain
        // once it is gone.
        EXPECT_EQ(MeasuresOf(TKind::tmkTransom) + MeasuresOf(TKind::tmkDoor), 0);
        // Removing it again finds no transom and changes nothing.
        EXPECT_EQ(Notifications([&] { ShowerRemoveTransom(*Shower, *door); }), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// A measured design

class TMeasuredShowerCommandsTest : public TWithPartMasterLists<TShowerCommandsTest> {};

// Starts from a design that calculates without failures, adds a shape that needs a new measure and
// takes it away again. The design must then be valid without anything being entered a second time,
// so the commands may not lose the measures that were there before.
TEST_F(TMeasuredShowerCommandsTest, EachShapeAskedForItsMeasuresAndTakenAwayLeavesTheDesignCalculated) {
    using TCommand = std::function<void(TShower&, std::vector<TGlassPanel*>&)>;
    struct TCase {
        const char* Name;
        TCommand Add;
        const char* Missing; // the failure the new shape gives until it is measured
        TCommand Remove;
    };
    // Compared as whole strings with the design's alerts, so the wording here has to match them
    // exactly.
    const char* overalls = "All of the overalls have not been entered.";
    const char* doorOrTransom = "You must enter the door or transom measure.";
    const TCase cases[] = {
        {"double transom",
         [](TShower& AShower, auto& APanels) {
             // Added from the right door and removed below from the left one, so either door of
             // the pair is accepted by both commands as a way to reach the transom.
             ShowerAddTransom(AShower, *APanels[2], TTransomType::FixedTransom);
         },
         doorOrTransom, [](TShower& AShower, auto& APanels) { ShowerRemoveTransom(AShower, *APanels[1]); }},
        {"head gap",
         [](TShower& AShower, auto& APanels) {
             // The head gap goes over the left door but is removed through the transom's own
             // panel, which is looked up in the design because Add does not return it.
             ShowerAddTransom(AShower, *APanels[1], TTransomType::HeadGap);
         },
         doorOrTransom,
         [](TShower& AShower, auto&) { ShowerRemoveTransom(AShower, *AShower.Transoms()[0]->Panel()); }},
        {"notch",
         [](TShower& AShower, auto& APanels) { ShowerAddNotch(AShower, *APanels[3], TPanelSide::psRight); },
         overalls, [](TShower& AShower, auto& APanels) { ShowerRemoveNotch(AShower, *APanels[3]); }},
        {"rake",
         [](TShower& AShower, auto& APanels) { ShowerAddRake(AShower, *APanels[3], TPanelSide::psRight); },
         overalls,
         [](TShower& AShower, auto& APanels) {
             ShowerRemoveTopCorner(AShower, *APanels[3], TPanelSide::psRight);
         }},
        {"kneewall", [](TShower& AShower, auto& APanels) { ShowerAddNib(AShower, *APanels[0]); }, overalls,
         [](TShower& AShower, auto& APanels) { ShowerRemoveNib(AShower, *APanels[0]); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Layout({TPanelType::SidePanel, TPanelType::DoorHingedLeft,
                                                   TPanelType::DoorHingedRight, TPanelType::SidePanel});
        {
            // The braces end the update before the validity check below, so the measures are
            // entered as one change and the design is calculated by the time it is asked.
            TShowerUpdate update(Shower.get());
            EnterLevelMeasures(*Shower, 2000, 800);
        }
        // Fatal on purpose: if the plain design were not valid to begin with, the failures
        // expected after the new shape would say nothing about that shape.
        ASSERT_TRUE(Shower->IsValid());

        c.Add(*Shower, panels);
        EXPECT_FALSE(Shower->IsValid());
        // The whole list is compared, so the new shape must give this one failure and no other
        // beside it.
        EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{c.Missing});

        c.Remove(*Shower, panels);
        EXPECT_TRUE(Shower->IsValid());
        EXPECT_EQ(Shower->Panels().Count(), 4);
        for (int index = 1; index <= 4; ++index) {
            // Pointers are compared, not types, so the four panels must be the original objects in
            // their original order, with any transom panel gone from between them.
            EXPECT_EQ(Shower->Panels().ItemBy(index), panels[static_cast<size_t>(index - 1)]);
        }
        ExpectReadsBack();
    }
}

} // namespace
} // namespace vardell
