#include "business/HeadSlope.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Exceptions.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vardell {
namespace {

// One panel's heights and the floor under it.
struct TPanelHeights {
    double Left;
    double Right;
    TOutageType FloorType = TOutageType::otNone;
    double Floor = 0;
};

void SetOutage(TOutage& AOutage, TOutageType AType, double AAmount) {
    AOutage.SetOutageType(AType);
    AOutage.Amount().Assign(AAmount);
}

class HeadSlopeTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        // Only the head slope's own steps run here.
        Shower->DisableNotifyUpdates();
    }

    // Inline fixed panels with those heights, left to right.
    std::vector<TGlassPanel*> Build(const std::vector<TPanelHeights>& AHeights) {
        std::vector<TPanelStep> steps(AHeights.size(), TPanelStep{cSide, cInline});
        std::vector<TGlassPanel*> panels = AddPanels(*Shower, steps);
        for (size_t i = 0; i < panels.size(); ++i) {
            SetHeights(panels[i], AHeights[i]);
        }
        return panels;
    }

    static void SetHeights(TGlassPanel* APanel, const TPanelHeights& AHeights) {
        APanel->LeftOverall().Assign(AHeights.Left);
        APanel->RightOverall().Assign(AHeights.Right);
        SetOutage(APanel->BottomEdge()->TightOutage(), AHeights.FloorType, AHeights.Floor);
    }

    // A head measure on the top edge with its tight length, as generation and application
    // leave them.
    TTightMeasure* AddHead(TEdge* ATop, double ATopLength) {
        ATop->TightLength().Assign(ATopLength);
        return AddMeasure(*Shower, ATop, TKind::tmkHead, ATopLength);
    }

    THeadSlope& Slope() { return Shower->HeadSlope(); }
};

// --- The calculated head slope --------------------------------------------------------------

struct TCalculateCase {
    std::vector<TPanelHeights> Panels;
    TOutageType Type;
    double Amount;
};

class CalculatedHeadSlope : public HeadSlopeTest, public ::testing::WithParamInterface<TCalculateCase> {};

TEST_P(CalculatedHeadSlope, IsTheRiseOfTheHeadFromLeftToRight) {
    Build(GetParam().Panels);
    // What was there before is replaced.
    SetOutage(Slope().AmountCalculated(), TOutageType::otHorzFall, 99);

    Slope().Calculate();
    EXPECT_EQ(Slope().AmountCalculated().StoredOutageType(), GetParam().Type);
    EXPECT_EQ(Slope().AmountCalculated().Amount().ValueMetric(), GetParam().Amount);
    EXPECT_EQ(Slope().Exists(), GetParam().Amount != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatedHeadSlope,
    ::testing::Values(TCalculateCase{{{2000, 2010}}, TOutageType::otHorzRise, 10},
                      TCalculateCase{{{2010, 2000}}, TOutageType::otHorzFall, 10},
                      // A floor that falls as much as the panel grows leaves the head level.
                      TCalculateCase{{{2000, 2010, TOutageType::otHorzFall, 10}}, TOutageType::otNone, 0},
                      TCalculateCase{{{2000, 2000, TOutageType::otHorzRise, 6}}, TOutageType::otHorzRise, 6},
                      TCalculateCase{{{2000, 2005}, {2005, 2012}}, TOutageType::otHorzRise, 12},
                      TCalculateCase{{{2000, 2000, TOutageType::otHorzFall, 3},
                                      {1990, 1990, TOutageType::otHorzFall, 4}},
                                     TOutageType::otHorzFall,
                                     7}));

TEST_F(HeadSlopeTest, ATransomCountsOnceThroughItsLeftDoor) {
    auto doors = AddPanels(*Shower, {{cLeftDoor, cInline}, {cRightDoor, cInline}});
    TGlassPanel* transomPanel = AddTransom(*Shower, doors[0], doors[1])->Panel();
    SetHeights(doors[0], {1900, 1900});
    SetHeights(doors[1], {1900, 1900});
    SetHeights(transomPanel, {500, 508});

    Slope().Calculate();
    EXPECT_EQ(Slope().AmountCalculated().StoredOutageType(), TOutageType::otHorzRise);
    EXPECT_EQ(Slope().AmountCalculated().Amount().ValueMetric(), 8);

    // The transom's top edge is the top-most edge of both doors, and is entered once.
    SetOutage(transomPanel->TopEdge()->TightOutage(), TOutageType::otHorzRise, 8);
    EXPECT_EQ(Slope().AmountSpecified().Amount().ValueMetric(), 8);
    EXPECT_TRUE(Slope().Resolved());
}

// --- Validation ---------------------------------------------------------------------------

TEST_F(HeadSlopeTest, AHeadThatRisesWithNothingEnteredIsUnresolved) {
    Build({{2000, 2010}});
    Slope().Calculate();
    EXPECT_TRUE(Slope().Exists());
    EXPECT_FALSE(Slope().Specified());
    EXPECT_TRUE(Slope().Unresolved());
    EXPECT_FALSE(Slope().Resolved());

    Slope().Validate();
    EXPECT_FALSE(Slope().IsValid());
    EXPECT_EQ(AlertMessages(*Shower),
              (std::vector<std::string>{"Unresolved Head Slope of 10mm Rise exists."}));
    EXPECT_FALSE(Shower->Alerts().AllowSave());
    try {
        Slope().ValidateInputs();
        ADD_FAILURE() << "an unresolved head slope is refused";
    } catch (const EkwException& e) {
        EXPECT_EQ(e.Message(), "Incorrect Head Slope entered.");
    }
}

struct TValidateCase {
    TPanelHeights Heights;
    TOutageType EnteredType;
    double Entered;
    std::vector<std::string> Alerts;
};

class ValidatedHeadSlope : public HeadSlopeTest, public ::testing::WithParamInterface<TValidateCase> {};

TEST_P(ValidatedHeadSlope, AgreesWithWhatWasEntered) {
    auto panels = Build({GetParam().Heights});
    SetOutage(panels[0]->TopEdge()->TightOutage(), GetParam().EnteredType, GetParam().Entered);
    Slope().Calculate();

    Slope().Validate();
    const bool valid = GetParam().Alerts.empty();
    EXPECT_EQ(AlertMessages(*Shower), GetParam().Alerts);
    EXPECT_EQ(Slope().IsValid(), valid);
    if (valid) {
        EXPECT_NO_THROW(Slope().ValidateInputs());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidatedHeadSlope,
    ::testing::Values(
        // Level, and nothing entered.
        TValidateCase{{2000, 2000}, TOutageType::otNone, 0, {}},
        TValidateCase{{2000, 2010}, TOutageType::otHorzRise, 10, {}},
        TValidateCase{{2010, 2000}, TOutageType::otHorzFall, 10, {}},
        TValidateCase{
            {2000, 2010}, TOutageType::otHorzRise, 4, {"Unresolved Head Slope of 6mm Rise exists."}},
        TValidateCase{
            {2000, 2010}, TOutageType::otHorzFall, 4, {"Unresolved Head Slope of 14mm Rise exists."}},
        TValidateCase{
            {2000, 2010}, TOutageType::otHorzRise, 14, {"Unresolved Head Slope of 4mm Fall exists."}},
        // The floor makes up for the heights: nothing exists, yet a slope was entered.
        TValidateCase{{2000, 2010, TOutageType::otHorzFall, 10},
                      TOutageType::otHorzRise,
                      10,
                      {"Head Slope entered (10mm Rise) but none exists."}}));

TEST_F(HeadSlopeTest, ValidatingAgainForgetsAnEarlierPass) {
    auto panels = Build({{2000, 2010}});
    SetOutage(panels[0]->TopEdge()->TightOutage(), TOutageType::otHorzRise, 10);
    Slope().Calculate();
    Slope().Validate();
    ASSERT_TRUE(Slope().IsValid());

    panels[0]->TopEdge()->TightOutage().Clear();
    Slope().Validate();
    EXPECT_FALSE(Slope().IsValid());
}

// --- Spreading the calculated slope -------------------------------------------------------

TEST_F(HeadSlopeTest, ApplyingEvenlySharesTheSlopeByTopLengthAndResolvesIt) {
    auto panels = Build({{2000, 2000}, {2000, 2009}});
    TTightMeasure* first = AddHead(panels[0]->TopEdge(), 1000);
    TTightMeasure* second = AddHead(panels[1]->TopEdge(), 500);
    Slope().Calculate();
    ASSERT_EQ(Slope().AmountCalculated().Amount().ValueMetric(), 9);

    Slope().ApplyEvenlyAcrossShower();
    EXPECT_EQ(first->Outage().StoredOutageType(), TOutageType::otHorzRise);
    EXPECT_EQ(first->Outage().Amount().ValueMetric(), 6);
    EXPECT_EQ(second->Outage().Amount().ValueMetric(), 3);
    EXPECT_EQ(panels[0]->TopEdge()->Outage().StoredOutageType(), TOutageType::otHorzRise);
    EXPECT_EQ(panels[0]->TopEdge()->Outage().Amount().ValueMetric(), 6);
    EXPECT_EQ(panels[1]->TopEdge()->Outage().Amount().ValueMetric(), 3);

    // Applying the measures carries their outages to the top edges.
    panels[0]->TopEdge()->AssignMeasure(*first);
    panels[1]->TopEdge()->AssignMeasure(*second);
    EXPECT_TRUE(Slope().Resolved());
    Slope().Validate();
    EXPECT_TRUE(Slope().IsValid());
    EXPECT_TRUE(AlertMessages(*Shower).empty());
}

TEST_F(HeadSlopeTest, UnderACompositeTheLastChildTakesWhatRoundingLeaves) {
    auto panels = Build({{2000, 2000}, {2000, 2000}, {2000, 2010}});
    std::vector<TTightMeasure*> heads;
    for (TGlassPanel* panel : panels) {
        heads.push_back(AddHead(panel->TopEdge(), 1000));
    }
    TCompositeTightMeasure* run = AddComposite(*Shower, TKind::tmkHead, heads);
    SetOutage(run->Outage(), TOutageType::otHorzFall, 50);
    Slope().Calculate();

    Slope().ApplyEvenlyAcrossShower();
    EXPECT_EQ(heads[0]->Outage().Amount().ValueMetric(), 3);
    EXPECT_EQ(heads[1]->Outage().Amount().ValueMetric(), 3);
    EXPECT_EQ(heads[2]->Outage().Amount().ValueMetric(), 4);
    EXPECT_EQ(run->Outage().StoredOutageType(), TOutageType::otHorzRise);
    EXPECT_EQ(run->Outage().Amount().ValueMetric(), 10);
    EXPECT_EQ(panels[2]->TopEdge()->Outage().Amount().ValueMetric(), 4);
}

TEST_F(HeadSlopeTest, ACompositeOverPartOfTheChainSharesOutOnlyItsPart) {
    auto panels = Build({{2000, 2000}, {2000, 2000}, {2000, 2010}});
    std::vector<TTightMeasure*> heads{AddHead(panels[0]->TopEdge(), 900), AddHead(panels[1]->TopEdge(), 700),
                                      AddHead(panels[2]->TopEdge(), 900)};
    TCompositeTightMeasure* run = AddComposite(*Shower, TKind::tmkHead, {heads[0], heads[1]});
    Slope().Calculate();
    ASSERT_EQ(Slope().AmountCalculated().Amount().ValueMetric(), 10);

    Slope().ApplyEvenlyAcrossShower();
    // 10 over 2500: 900 takes 4; the run's 1600 takes 6, of which its last part takes the 2 left.
    EXPECT_EQ(heads[0]->Outage().Amount().ValueMetric(), 4);
    EXPECT_EQ(heads[1]->Outage().Amount().ValueMetric(), 2);
    EXPECT_EQ(heads[2]->Outage().Amount().ValueMetric(), 4);
    EXPECT_EQ(run->Outage().Amount().ValueMetric(), 6);
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->TopEdge()->AssignMeasure(*heads[i]);
    EXPECT_TRUE(Slope().Resolved()) << "what was spread adds up to the head slope";
}

TEST_F(HeadSlopeTest, ATransomTopTakesItsShareOnceAndTheRightDoorNone) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}});
    TGlassPanel* transomPanel = AddTransom(*Shower, panels[1], panels[2])->Panel();
    SetHeights(panels[0], {2000, 2000});
    SetHeights(panels[1], {1900, 1900});
    SetHeights(panels[2], {1900, 1900});
    SetHeights(transomPanel, {100, 108});
    TTightMeasure* side = AddHead(panels[0]->TopEdge(), 500);
    TTightMeasure* transom = AddHead(transomPanel->TopEdge(), 1500);
    // The doors' own tops are under the transom and do not count.
    TTightMeasure* rightDoor = AddHead(panels[2]->TopEdge(), 750);
    panels[1]->TopEdge()->TightLength().Assign(750);
    Slope().Calculate();
    ASSERT_EQ(Slope().AmountCalculated().Amount().ValueMetric(), 8);

    Slope().ApplyEvenlyAcrossShower();
    EXPECT_EQ(side->Outage().Amount().ValueMetric(), 2);
    EXPECT_EQ(transom->Outage().Amount().ValueMetric(), 6);
    EXPECT_EQ(rightDoor->Outage().Amount().ValueMetric(), 0);
}

TEST_F(HeadSlopeTest, WithoutATopLengthNothingIsSpread) {
    auto panels = Build({{2000, 2010}});
    TTightMeasure* head = AddHead(panels[0]->TopEdge(), 0);
    SetOutage(head->Outage(), TOutageType::otHorzFall, 2);
    Slope().Calculate();

    Slope().ApplyEvenlyAcrossShower();
    EXPECT_EQ(head->Outage().StoredOutageType(), TOutageType::otHorzFall);
    EXPECT_EQ(head->Outage().Amount().ValueMetric(), 2);
}

TEST_F(HeadSlopeTest, APanelWithoutAHeadMeasureIsSkippedButItsTopStillCounts) {
    auto panels = Build({{2000, 2000}, {2000, 2012}});
    panels[0]->TopEdge()->TightLength().Assign(1000);
    TTightMeasure* head = AddHead(panels[1]->TopEdge(), 500);
    Slope().Calculate();

    Slope().ApplyEvenlyAcrossShower();
    EXPECT_EQ(head->Outage().Amount().ValueMetric(), 4);
    EXPECT_EQ(panels[0]->TopEdge()->Outage().Amount().ValueMetric(), 0);
    Slope().Clear();
    EXPECT_EQ(head->Outage().Amount().ValueMetric(), 0);
}

// --- Inside the recalculation ------------------------------------------------------------

// The head slope inside the design's own recalculation.
class HeadSlopeRecalculationTest : public TWithPartMasterLists<TShowerTest> {};

TEST_F(HeadSlopeRecalculationTest, ARisingHeadStopsTheDesignUntilTheSlopeIsAppliedEvenly) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}});
    {
        TShowerUpdate update(Shower.get());
        Shower->GetMeasure(panels[0]->LeftEdge(), TKind::tmkLeft)->AssignLength("2000", true);
        Shower->GetMeasure(panels[0]->RightEdge(), TKind::tmkRight)->AssignLength("2010", true);
        Shower->GetMeasure(panels[0]->BottomEdge(), TKind::tmkBase)->AssignLength("900", true);
    }
    EXPECT_FALSE(Shower->IsValid());
    EXPECT_EQ(AlertMessages(*Shower),
              (std::vector<std::string>{"Unresolved Head Slope of 10mm Rise exists."}));

    {
        TShowerUpdate update(Shower.get());
        Shower->HeadSlope().ApplyEvenlyAcrossShower();
    }
    EXPECT_TRUE(Shower->HeadSlope().Resolved());
    const auto messages = AlertMessages(*Shower);
    EXPECT_EQ(std::find(messages.begin(), messages.end(), "Unresolved Head Slope of 10mm Rise exists."),
              messages.end());
    EXPECT_EQ(panels[0]->TopEdge()->TightOutage().Amount().ValueMetric(), 10);
}

} // namespace
} // namespace vardell
