#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/HeadSlope.h"
#include "business/Outage.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// A design built through its own API whose brackets do not recalculate, so that a test adds
// the measures it wants and runs the application steps itself, in the pipeline's order.
class MeasureApplication : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
    }

    std::vector<TGlassPanel*> Build(const std::vector<TPanelStep>& APanels) {
        return AddPanels(*Shower, APanels);
    }
    TTightMeasure* Measure(TEdge* AEdge, TKind AKind, double ALength) {
        return AddMeasure(*Shower, AEdge, AKind, ALength);
    }
    bool Apply() {
        Shower->CalculateHeadMeasures();
        Shower->RemoveAllAdjustments();
        return Shower->ApplyTightMeasures();
    }
};

// A table's case prints as its name in the test's messages.
template <typename TCase>
requires requires(const TCase& ACase, std::ostream& AOut) {
    AOut << ACase.Name;
}
void PrintTo(const TCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

double ValueOf(const TZRValue& AValue) {
    return AValue.Value();
}

bool IsElbowOutage(TOutageType AType) {
    return AType == TOutageType::otElbowLeftLeft || AType == TOutageType::otElbowLeftRight ||
           AType == TOutageType::otElbowRightLeft || AType == TOutageType::otElbowRightRight;
}

} // namespace

// --- Head measures ----------------------------------------------------------------------------

namespace {

struct THeadMeasureCase {
    std::string Name;
    TOutageType LeftLean;
    double LeftAmount;
    TOutageType RightLean;
    double RightAmount;
    double Head;
};

class AppliedHeadMeasures : public MeasureApplication,
                            public ::testing::WithParamInterface<THeadMeasureCase> {};

} // namespace

TEST_P(AppliedHeadMeasures, TheHeadIsTheBaseWidenedByTheWallsLeaningOut) {
    const THeadMeasureCase& c = GetParam();
    TGlassPanel* panel = Build({{cSide, cInline}})[0];
    Measure(panel->BottomEdge(), TKind::tmkBase, 800);
    SetOutage(Measure(panel->LeftEdge(), TKind::tmkLeft, 2000)->Outage(), c.LeftLean, c.LeftAmount);
    SetOutage(Measure(panel->RightEdge(), TKind::tmkRight, 2000)->Outage(), c.RightLean, c.RightAmount);
    TTightMeasure* head = Measure(panel->TopEdge(), TKind::tmkHead, 5);
    head->SetLengthLocked(true); // a head is derived whatever its lock says

    Shower->CalculateHeadMeasures();
    EXPECT_EQ(head->Length().Value(), c.Head);
}

INSTANTIATE_TEST_SUITE_P(
    MeasureApplication, AppliedHeadMeasures,
    ::testing::Values(
        THeadMeasureCase{"Plumb", TOutageType::otNone, 0, TOutageType::otNone, 0, 800},
        THeadMeasureCase{"BothLeanOut", TOutageType::otVertLeft, 5, TOutageType::otVertRight, 3, 808},
        THeadMeasureCase{"BothLeanIn", TOutageType::otVertRight, 5, TOutageType::otVertLeft, 3, 792},
        THeadMeasureCase{"BothLeanLeft", TOutageType::otVertLeft, 5, TOutageType::otVertLeft, 3, 802}),
    [](const auto& AInfo) { return AInfo.param.Name; });

TEST_F(MeasureApplication, AHeadTakesTheNotchesAndLosesTheRakeAndAStepMeasureStandsForTheWall) {
    TGlassPanel* panel = Build({{cSide, cInline}})[0];
    panel->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
    panel->TopRightCorner()->SetCornerType(TCornerType::Rake);
    Measure(panel->BottomEdge(), TKind::tmkBase, 700);
    Measure(EdgeOf(*panel, TEdgeType::etNotchLeftHorz), TKind::tmkNotchLeftHorz, 100);
    // The notch's vertical edge leans left by 2: the head over it is 2 wider.
    SetOutage(Measure(EdgeOf(*panel, TEdgeType::etNotchLeftVert), TKind::tmkNotchLeftVert, 200)->Outage(),
              TOutageType::otVertLeft, 2);
    Measure(EdgeOf(*panel, TEdgeType::etRakeRight), TKind::tmkRakeRightVert, 300);
    Measure(EdgeOf(*panel, TEdgeType::etRakeRight), TKind::tmkRakeRightHorz, 150);
    SetOutage(Measure(panel->LeftEdge(), TKind::tmkLeftStepDown, 1800)->Outage(), TOutageType::otVertLeft, 4);
    TTightMeasure* head = Measure(panel->TopEdge(), TKind::tmkHead, 0);

    Shower->CalculateHeadMeasures();
    EXPECT_EQ(head->Length().Value(), 700 + 100 + 2 - 150 + 4);
}

TEST_F(MeasureApplication, AHeadCompositeIsTheSumOfItsHeadsAndADoubleTransomCountsBothDoors) {
    const auto panels = Build({{cSide, cInline}, {cLeftDoor, cInline}, {cRightDoor, cInline}});
    TTransom* transom = AddTransom(*Shower, panels[1], panels[2]);
    Measure(panels[0]->BottomEdge(), TKind::tmkBase, 600);
    Measure(panels[1]->BottomEdge(), TKind::tmkBase, 800);
    Measure(panels[2]->BottomEdge(), TKind::tmkBase, 700);
    SetOutage(Measure(panels[0]->LeftEdge(), TKind::tmkLeft, 2000)->Outage(), TOutageType::otVertLeft, 5);
    TTightMeasure* sideHead = Measure(panels[0]->TopEdge(), TKind::tmkHead, 0);
    TTightMeasure* transomHead = Measure(transom->Panel()->TopEdge(), TKind::tmkHead, 0);
    TCompositeTightMeasure* composite = AddComposite(*Shower, TKind::tmkHead, {sideHead, transomHead});
    composite->StoredLength().SetValue(9999); // a stale whole is replaced

    Shower->CalculateHeadMeasures();
    EXPECT_EQ(sideHead->Length().Value(), 605);
    EXPECT_EQ(transomHead->Length().Value(), 1500);
    EXPECT_EQ(composite->Length().Value(), 2105);
}

// --- Walls and walking ---------------------------------------------------------------------

TEST_F(MeasureApplication, AFirstPanelTakesTheLeftWallAndItsNeighbourCarriesItOn) {
    const auto panels = Build({{cSide, cInline}, {cSide, cInline}});
    Measure(panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
    Measure(panels[0]->BottomEdge(), TKind::tmkBase, 700);
    Measure(panels[1]->BottomEdge(), TKind::tmkBase, 900);
    Measure(panels[1]->RightEdge(), TKind::tmkRight, 2000);

    ASSERT_TRUE(Apply());
    for (TGlassPanel* panel : panels) {
        EXPECT_EQ(ValueOf(panel->LeftOverall()), 2000);
        EXPECT_EQ(ValueOf(panel->RightOverall()), 2000);
        EXPECT_EQ(panel->LeftEdge()->TightLength().Value(), 2000);
        // The working lengths start from the tight ones.
        EXPECT_EQ(panel->RightEdge()->Length().Value(), panel->RightEdge()->TightLength().Value());
    }
    EXPECT_EQ(ValueOf(panels[0]->BottomOverall()), 700);
    EXPECT_EQ(ValueOf(panels[1]->BottomOverall()), 900);
    EXPECT_EQ(panels[1]->BottomEdge()->TightLength().Value(), 900);
}

TEST_F(MeasureApplication, OnlyARightWallIsWalkedFromTheRight) {
    Shower->SetLeftWall(false);
    const auto panels = Build({{cSide, cInline}, {cSide, cInline}});
    Measure(panels[1]->RightEdge(), TKind::tmkRight, 2000);
    // The head rises 10 to the right over the second panel, as entered.
    SetOutage(Measure(panels[1]->TopEdge(), TKind::tmkHead, 0)->Outage(), TOutageType::otHorzRise, 10);
    // A stale left measure on the first panel is not the wall side and is not used.
    Measure(panels[0]->LeftEdge(), TKind::tmkLeft, 1500);

    ASSERT_TRUE(Apply());
    EXPECT_EQ(ValueOf(panels[1]->RightOverall()), 2000);
    EXPECT_EQ(ValueOf(panels[1]->LeftOverall()), 1990);
    EXPECT_EQ(ValueOf(panels[0]->RightOverall()), 1990);
    EXPECT_EQ(ValueOf(panels[0]->LeftOverall()), 1990);
    EXPECT_EQ(panels[0]->LeftEdge()->Length().Value(), 1990);
}

TEST_F(MeasureApplication, ARightWallThatDisagreesCorrectsTheHeightAndLeavesAnUnresolvedHeadSlope) {
    TGlassPanel* panel = Build({{cSide, cInline}})[0];
    Measure(panel->LeftEdge(), TKind::tmkLeft, 2000);
    Measure(panel->RightEdge(), TKind::tmkRight, 2010);
    Measure(panel->BottomEdge(), TKind::tmkBase, 900);
    Measure(panel->TopEdge(), TKind::tmkHead, 0);

    EXPECT_FALSE(Apply());
    EXPECT_EQ(ValueOf(panel->LeftOverall()), 2000);
    EXPECT_EQ(ValueOf(panel->RightOverall()), 2010);
    EXPECT_EQ(panel->RightEdge()->TightLength().Value(), 2010);
    EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{"Unresolved Head Slope of 10mm Rise exists."});
    // The walk stopped before the working lengths.
    EXPECT_EQ(panel->RightEdge()->Length().Value(), 0);

    Shower->Alerts().Clear();
    Shower->HeadSlope().ApplyEvenlyAcrossShower();
    ASSERT_TRUE(Apply());
    EXPECT_EQ(panel->LeftEdge()->Length().Value(), 2000);
    EXPECT_EQ(panel->RightEdge()->Length().Value(), 2010);
}

TEST_F(MeasureApplication, TopCornersAndNotchesTakeTheirMeasures) {
    TGlassPanel* panel = Build({{cSide, cInline}})[0];
    panel->TopLeftCorner()->SetCornerType(TCornerType::Rake);
    panel->BottomRightCorner()->SetCornerType(TCornerType::Notch);
    Measure(panel->LeftEdge(), TKind::tmkLeft, 1700);
    Measure(EdgeOf(*panel, TEdgeType::etRakeLeft), TKind::tmkRakeLeftVert, 300);
    Measure(EdgeOf(*panel, TEdgeType::etRakeLeft), TKind::tmkRakeLeftHorz, 400);
    Measure(EdgeOf(*panel, TEdgeType::etNotchRightVert), TKind::tmkNotchRightVert, 200);
    Measure(EdgeOf(*panel, TEdgeType::etNotchRightHorz), TKind::tmkNotchRightHorz, 100);
    Measure(panel->BottomEdge(), TKind::tmkBase, 700);

    ASSERT_TRUE(Apply());
    EXPECT_EQ(panel->TopLeftCorner()->TightHeight().Value(), 300);
    EXPECT_EQ(panel->TopLeftCorner()->TightWidth().Value(), 400);
    EXPECT_EQ(EdgeOf(*panel, TEdgeType::etRakeLeft)->TightLength().Value(), 500);
    EXPECT_EQ(ValueOf(panel->LeftOverall()), 2000);
    EXPECT_EQ(EdgeOf(*panel, TEdgeType::etNotchRightVert)->TightLength().Value(), 200);
    EXPECT_EQ(ValueOf(panel->BottomOverall()), 800);
    // The right side stands on the notch.
    EXPECT_EQ(ValueOf(panel->RightOverall()), 2000);
    EXPECT_EQ(panel->RightEdge()->TightLength().Value(), 1800);
    EXPECT_EQ(panel->TopLeftCorner()->Height().Value(), 300);
}

// --- Steps ----------------------------------------------------------------------------------

namespace {

struct TMeasuredStepCase {
    std::string Name;
    std::optional<double> OwnMeasure;       // on the stepping panel's side
    std::optional<double> NeighbourMeasure; // on the other panel's facing side
    double Step;
};

class AppliedStepDown : public MeasureApplication, public ::testing::WithParamInterface<TMeasuredStepCase> {};

} // namespace

TEST_P(AppliedStepDown, APanelBelowItsNeighbourIsTallerByTheStep) {
    const TMeasuredStepCase& c = GetParam();
    const auto panels = Build({{TPanelType::SideNib, cInline}, {cSide, cInline}});
    ASSERT_TRUE(panels[1]->StepsDownFromPrev());
    Measure(panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
    if (c.OwnMeasure) {
        Measure(panels[1]->LeftEdge(), TKind::tmkLeftStepDown, *c.OwnMeasure);
    }
    if (c.NeighbourMeasure) {
        Measure(panels[0]->RightEdge(), TKind::tmkRightStepUp, *c.NeighbourMeasure);
    }
    panels[1]->StepToPrev().SetValue(55); // stale: never used

    Shower->RemoveAllAdjustments();
    Shower->ApplyTightMeasures();
    EXPECT_EQ(ValueOf(panels[1]->StepToPrev()), c.Step);
    EXPECT_EQ(ValueOf(panels[1]->LeftOverall()), 2000 + c.Step);
}

INSTANTIATE_TEST_SUITE_P(MeasureApplication, AppliedStepDown,
                         ::testing::Values(TMeasuredStepCase{"OwnStepMeasure", 100, 80, 100},
                                           TMeasuredStepCase{"NeighboursStepUpMeasure", std::nullopt, 80, 80},
                                           TMeasuredStepCase{"NoStepFound", std::nullopt, std::nullopt, 0}),
                         [](const auto& AInfo) { return AInfo.param.Name; });

namespace {

class AppliedStepUp : public MeasureApplication, public ::testing::WithParamInterface<TMeasuredStepCase> {};

} // namespace

TEST_P(AppliedStepUp, APanelAboveItsNeighbourIsShorterByTheStep) {
    const TMeasuredStepCase& c = GetParam();
    const auto panels = Build({{cSide, cInline}, {TPanelType::SideNib, cInline}});
    ASSERT_TRUE(panels[1]->StepsUpFromPrev());
    Measure(panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
    if (c.NeighbourMeasure) {
        Measure(panels[0]->RightEdge(), TKind::tmkRightStepUp, *c.NeighbourMeasure);
    }
    if (c.OwnMeasure) {
        Measure(panels[1]->LeftEdge(), TKind::tmkLeftStepDown, *c.OwnMeasure);
    }
    panels[1]->StepToPrev().SetValue(55);

    Shower->RemoveAllAdjustments();
    Shower->ApplyTightMeasures();
    EXPECT_EQ(ValueOf(panels[1]->StepToPrev()), c.Step);
    EXPECT_EQ(ValueOf(panels[1]->LeftOverall()), 2000 - c.Step);
}

INSTANTIATE_TEST_SUITE_P(MeasureApplication, AppliedStepUp,
                         ::testing::Values(TMeasuredStepCase{"NeighboursStepUpMeasure", 60, 100, 100},
                                           TMeasuredStepCase{"OwnStepDownMeasure", 60, std::nullopt, 60},
                                           TMeasuredStepCase{"NoStepFound", std::nullopt, std::nullopt, 0}),
                         [](const auto& AInfo) { return AInfo.param.Name; });

TEST_F(MeasureApplication, WalkedFromTheRightAStepDownTakesItsMeasureOffTheHeight) {
    Shower->SetLeftWall(false);
    const auto panels = Build({{TPanelType::SideNib, cInline}, {cSide, cInline}});
    Measure(panels[1]->RightEdge(), TKind::tmkRight, 2000);
    Measure(panels[1]->LeftEdge(), TKind::tmkLeftStepDown, 120);

    Shower->RemoveAllAdjustments();
    Shower->ApplyTightMeasures();
    EXPECT_EQ(ValueOf(panels[1]->StepToPrev()), 120);
    EXPECT_EQ(ValueOf(panels[0]->RightOverall()), 1880);
}

// --- Doors under transoms -----------------------------------------------------------------------

namespace {

struct TTransomSplitCase {
    std::string Name;
    std::optional<double> Door;
    std::optional<double> Transom;
    double DoorOverall;
    double TransomOverall;
};

class AppliedTransomSplit : public MeasureApplication,
                            public ::testing::WithParamInterface<TTransomSplitCase> {};

} // namespace

TEST_P(AppliedTransomSplit, TheWallHeightIsSharedByTheMeasuredPart) {
    const TTransomSplitCase& c = GetParam();
    TGlassPanel* door = Build({{cLeftDoor, cInline}})[0];
    TGlassPanel* transomPanel = AddTransom(*Shower, door)->Panel();
    Measure(door->LeftEdge(), TKind::tmkLeft, 2400);
    Measure(door->BottomEdge(), TKind::tmkBase, 900);
    if (c.Door) {
        Measure(door->LeftEdge(), TKind::tmkDoor, *c.Door);
    }
    if (c.Transom) {
        Measure(transomPanel->LeftEdge(), TKind::tmkTransom, *c.Transom);
    }

    ASSERT_TRUE(Apply());
    EXPECT_EQ(ValueOf(door->LeftOverall()), c.DoorOverall);
    EXPECT_EQ(ValueOf(transomPanel->LeftOverall()), c.TransomOverall);
    EXPECT_EQ(door->LeftEdge()->Length().Value(), c.DoorOverall);
    EXPECT_EQ(transomPanel->LeftEdge()->Length().Value(), c.TransomOverall);
}

INSTANTIATE_TEST_SUITE_P(
    MeasureApplication, AppliedTransomSplit,
    ::testing::Values(TTransomSplitCase{"DoorMeasured", 1900, 0, 1900, 500},
                      TTransomSplitCase{"TransomMeasured", 0, 450, 1950, 450},
                      TTransomSplitCase{"TransomMeasuredDoorMissing", std::nullopt, 450, 1950, 450},
                      TTransomSplitCase{"DoorMeasuredTransomMissing", 1900, std::nullopt, 1900, 500},
                      TTransomSplitCase{"NeitherMeasure", std::nullopt, std::nullopt, 2400, 0}),
    [](const auto& AInfo) { return AInfo.param.Name; });

TEST_F(MeasureApplication, ADoorAndTransomAfterAFixedPanelSplitTheCarriedHeight) {
    const auto panels = Build({{cSide, cInline}, {cLeftDoor, cInline}});
    TGlassPanel* transomPanel = AddTransom(*Shower, panels[1])->Panel();
    Measure(panels[0]->LeftEdge(), TKind::tmkLeft, 2400);
    Measure(panels[1]->LeftEdge(), TKind::tmkDoor, 1900);
    Measure(transomPanel->LeftEdge(), TKind::tmkTransom, 0);

    ASSERT_TRUE(Apply());
    EXPECT_EQ(ValueOf(panels[1]->LeftOverall()), 1900);
    EXPECT_EQ(ValueOf(transomPanel->LeftOverall()), 500);
    EXPECT_EQ(ValueOf(transomPanel->RightOverall()), 500);
}

TEST_F(MeasureApplication, WalkedFromTheRightTheLastDoorSplitsTheRightWall) {
    Shower->SetLeftWall(false);
    TGlassPanel* door = Build({{cLeftDoor, cInline}})[0];
    TGlassPanel* transomPanel = AddTransom(*Shower, door)->Panel();
    Measure(door->RightEdge(), TKind::tmkRight, 2400);
    Measure(door->LeftEdge(), TKind::tmkDoor, 1900);

    ASSERT_TRUE(Apply());
    EXPECT_EQ(ValueOf(door->RightOverall()), 1900);
    EXPECT_EQ(ValueOf(transomPanel->RightOverall()), 500);
    EXPECT_EQ(ValueOf(transomPanel->LeftOverall()), 500);
}

namespace {

struct TTransomOutageCase {
    std::string Name;
    TOutageType Type;
    double Amount;      // a plain lean
    double ElbowHeight; // an elbow: its height, low and high outages
    double Low;
    double High;
    double Wall;
    double Door;
    TOutageType DoorType;
    double DoorAmount;
    double DoorHigh;
    TOutageType TransomType;
    double TransomAmount;
    double TransomLow;
};

class AppliedTransomOutageSplit : public MeasureApplication,
                                  public ::testing::WithParamInterface<TTransomOutageCase> {};

} // namespace

TEST_P(AppliedTransomOutageSplit, TheWallsOutageIsSharedByHeight) {
    const TTransomOutageCase& c = GetParam();
    TGlassPanel* door = Build({{cLeftDoor, cInline}})[0];
    TGlassPanel* transomPanel = AddTransom(*Shower, door)->Panel();
    TTightMeasure* wall = Measure(door->LeftEdge(), TKind::tmkLeft, c.Wall);
    SetOutage(wall->Outage(), c.Type, c.Amount);
    wall->Outage().Elbow().Height().SetValue(c.ElbowHeight);
    wall->Outage().Elbow().LowOutage().SetValue(c.Low);
    wall->Outage().Elbow().HighOutage().SetValue(c.High);
    Measure(door->LeftEdge(), TKind::tmkDoor, c.Door);

    ASSERT_NO_THROW(Shower->ApplyTightMeasures());
    const TOutage& doorOutage = door->LeftEdge()->TightOutage();
    const TOutage& transomOutage = transomPanel->LeftEdge()->TightOutage();
    EXPECT_EQ(doorOutage.OutageType(), c.DoorType);
    EXPECT_EQ(doorOutage.Amount().Value(), c.DoorAmount);
    EXPECT_EQ(doorOutage.Elbow().HighOutage().Value(), c.DoorHigh);
    EXPECT_EQ(transomOutage.OutageType(), c.TransomType);
    EXPECT_EQ(transomOutage.Amount().Value(), c.TransomAmount);
    EXPECT_EQ(transomOutage.Elbow().LowOutage().Value(), c.TransomLow);
    if (IsElbowOutage(c.DoorType)) {
        EXPECT_EQ(doorOutage.Elbow().Height().Value(), c.ElbowHeight);
        EXPECT_EQ(doorOutage.Elbow().LowOutage().Value(), c.Low);
    }
    if (IsElbowOutage(c.TransomType)) {
        EXPECT_EQ(transomOutage.Elbow().Height().Value(), c.ElbowHeight);
        EXPECT_EQ(transomOutage.Elbow().HighOutage().Value(), c.High);
    }
}

namespace {

constexpr TOutageType cNone = TOutageType::otNone;
constexpr TOutageType cLeans = TOutageType::otVertLeft;
constexpr TOutageType cRight = TOutageType::otVertRight;
constexpr TOutageType cElbowLR = TOutageType::otElbowLeftRight;

} // namespace

INSTANTIATE_TEST_SUITE_P(
    MeasureApplication, AppliedTransomOutageSplit,
    ::testing::Values(
        // 10 over 2400: 1900 / 2400 of it (7.9) on the door, 500 / 2400 (2.1) on the transom.
        TTransomOutageCase{"Lean", cLeans, 10, 0, 0, 0, 2400, 1900, cLeans, 8, 0, cLeans, 2, 0},
        TTransomOutageCase{"LeanOnTheDoorOnly", cRight, 10, 0, 0, 0, 2400, 2400, cRight, 10, 0, cNone, 0, 0},
        // The elbow at 1500 lies in the door: the door keeps it with 400 / 900 of the high outage.
        TTransomOutageCase{"ElbowInTheDoor", cElbowLR, 0, 1500, 6, 9, 2400, 1900, cElbowLR, 0, 4, cRight, 5,
                           0},
        // The elbow at 2000 lies in the transom: the door leans as the wall below it.
        TTransomOutageCase{"ElbowInTheTransom", cElbowLR, 0, 2000, 20, 9, 2400, 1900, cLeans, 19, 0, cElbowLR,
                           0, 1},
        TTransomOutageCase{"ElbowAtTheDoorsTop", cElbowLR, 0, 1900, 6, 9, 2400, 1900, cLeans, 6, 0, cRight, 9,
                           0},
        TTransomOutageCase{"ZeroWall", cLeans, 10, 0, 0, 0, 0, 1900, cNone, 0, 0, cNone, 0, 0},
        TTransomOutageCase{"ElbowAtTheWallsTop", cElbowLR, 0, 2000, 6, 9, 2000, 2100, cNone, 0, 0, cNone, 0,
                           0},
        TTransomOutageCase{"ElbowAtTheFloor", cElbowLR, 0, 0, 6, 9, 2400, 1900, cNone, 0, 0, cNone, 0, 0},
        TTransomOutageCase{"HorizontalTypeIsNotShared", TOutageType::otHorzRise, 10, 0, 0, 0, 2400, 1900,
                           cNone, 0, 0, cNone, 0, 0}),
    [](const auto& AInfo) { return AInfo.param.Name; });

TEST_F(MeasureApplication, ARightWallOverATransomSharesItsLeanByHeight) {
    TGlassPanel* door = Build({{cLeftDoor, cInline}})[0];
    TGlassPanel* transomPanel = AddTransom(*Shower, door)->Panel();
    Measure(door->LeftEdge(), TKind::tmkLeft, 2400);
    Measure(door->LeftEdge(), TKind::tmkDoor, 1900);
    Measure(door->BottomEdge(), TKind::tmkBase, 900);
    SetOutage(Measure(transomPanel->TopEdge(), TKind::tmkHead, 0)->Outage(), TOutageType::otHorzRise, 10);
    SetOutage(Measure(door->RightEdge(), TKind::tmkRight, 2410)->Outage(), TOutageType::otVertRight, 10);

    ASSERT_TRUE(Apply());
    EXPECT_EQ(ValueOf(transomPanel->RightOverall()), 510);
    // 1900 / 2410 of the lean (7.9) on the door, whose top grows by it, and 510 / 2410 (2.1) on the
    // transom.
    const TOutage& doorOutage = door->RightEdge()->TightOutage();
    EXPECT_EQ(doorOutage.OutageType(), TOutageType::otVertRight);
    EXPECT_EQ(doorOutage.Amount().Value(), 8);
    EXPECT_EQ(door->TopEdge()->TightLength().Value(), 908);
    EXPECT_EQ(ValueOf(transomPanel->BottomOverall()), 908);
    EXPECT_EQ(transomPanel->BottomEdge()->TightLength().Value(), 908);
    EXPECT_EQ(transomPanel->RightEdge()->TightOutage().OutageType(), TOutageType::otVertRight);
    EXPECT_EQ(transomPanel->RightEdge()->TightOutage().Amount().Value(), 2);
}

TEST_F(MeasureApplication, ARightWallOverATransomOfNoHeightSharesNothing) {
    TGlassPanel* door = Build({{cLeftDoor, cInline}})[0];
    TGlassPanel* transomPanel = AddTransom(*Shower, door)->Panel();
    Measure(door->LeftEdge(), TKind::tmkLeft, 0);
    SetOutage(Measure(door->RightEdge(), TKind::tmkRight, 2400)->Outage(), TOutageType::otVertRight, 10);

    ASSERT_NO_THROW(Shower->ApplyTightMeasures());
    EXPECT_EQ(transomPanel->RightEdge()->TightLength().Value(), 2400);
    EXPECT_EQ(ValueOf(transomPanel->RightOverall()), 2400);
    EXPECT_EQ(door->RightEdge()->TightOutage().OutageType(), TOutageType::otNone);
    EXPECT_EQ(transomPanel->RightEdge()->TightOutage().OutageType(), TOutageType::otNone);
}

TEST_F(MeasureApplication, ARightWallOverATransomLowerThanTheDoorChangesNothing) {
    TGlassPanel* door = Build({{cLeftDoor, cInline}})[0];
    TGlassPanel* transomPanel = AddTransom(*Shower, door)->Panel();
    Measure(door->LeftEdge(), TKind::tmkLeft, 2400);
    Measure(door->LeftEdge(), TKind::tmkDoor, 1900);
    SetOutage(Measure(door->RightEdge(), TKind::tmkRight, 1800)->Outage(), TOutageType::otVertRight, 10);

    Shower->ApplyTightMeasures();
    EXPECT_EQ(ValueOf(transomPanel->RightOverall()), 500);
    EXPECT_EQ(door->RightEdge()->TightOutage().OutageType(), TOutageType::otNone);
}

// --- Through the recalculation ------------------------------------------------------------------

namespace {

// A design that recalculates whenever its outermost bracket closes, hardware and all.
class MeasureApplicationRecalculated : public TWithPartMasterLists<TShowerTest> {};

} // namespace

TEST_F(MeasureApplicationRecalculated, A2400WallOverA1900DoorGivesA500Transom) {
    TGlassPanel* door = nullptr;
    TGlassPanel* transomPanel = nullptr;
    {
        TShowerUpdate update(Shower.get());
        door = Shower->AddPanel(cLeftDoor, cInline);
        transomPanel = AddTransom(*Shower, door)->Panel();
    }
    // The door and transom heights and the head over the transom come with the transom, as the
    // design editor adds them.
    TTightMeasure* doorHeight = AddMeasure(*Shower, door->LeftEdge(), TKind::tmkDoor);
    AddMeasure(*Shower, transomPanel->LeftEdge(), TKind::tmkTransom);
    AddMeasure(*Shower, transomPanel->TopEdge(), TKind::tmkHead);
    TTightMeasure* wall = Shower->GetMeasure(door->LeftEdge(), TKind::tmkLeft);
    TTightMeasure* rightWall = Shower->GetMeasure(door->RightEdge(), TKind::tmkRight);
    TTightMeasure* base = Shower->GetMeasure(door->BottomEdge(), TKind::tmkBase);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(rightWall, nullptr);
    ASSERT_NE(base, nullptr);
    {
        TShowerUpdate update(Shower.get());
        wall->AssignLength("2400");
        rightWall->AssignLength("2400");
        doorHeight->AssignLength("1900");
        base->AssignLength("900");
    }
    EXPECT_TRUE(Shower->IsValid()) << ::testing::PrintToString(AlertMessages(*Shower));
    EXPECT_EQ(ValueOf(door->LeftOverall()), 1900);
    EXPECT_EQ(ValueOf(transomPanel->LeftOverall()), 500);
    EXPECT_EQ(transomPanel->LeftEdge()->TightLength().Value(), 500);
}
