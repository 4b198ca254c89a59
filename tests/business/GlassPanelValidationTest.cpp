/*
 * Checks which alerts a glass panel's Validate leaves on its shower for hinge limits, missing
 * hinges, handles and rollers, sliding space, curb slope, fixings, head support and minimum size.
 * A test lays out panels, sizes them and adds parts, then calls a helper that empties the shower's
 * alert list, validates one panel and hands back the message texts. Severity is part of the
 * result, because the helper's template argument picks the alert class. The slider tests derive
 * from a second fixture that starts with a three-panel row whose door has just enough room to
 * open.
 */
#include "business/GlassPanel.h"

#include "business/Alerts.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

using P = TPartType;

class GlassPanelValidationTest : public TWithGlassCatalogue<TShowerTest> {
protected:
    static void Size(TGlassPanel* APanel, double AWidth, double AHeight = 1900) {
        SetPanelSize(*APanel, AWidth, AHeight);
    }

    // AItemCode matters where a message quotes it, as in "Glass Hinge GH1". AEdge may be null for
    // a part that sits on no edge, such as the slider kit.
    TPart* AddPart(P AType, TEdge* AEdge, const std::string& AItemCode = "P") {
        return AddDesignPart(*Shower, AType, AEdge, 1, AItemCode);
    }

    // A glass hinge GH1 on the door's right edge whose 2-hinge width limit is 850 mm and whose
    // 3-hinge limit is 1000 mm.
    TPPGlassHinge& AddHinge(TGlassPanel* ADoor) {
        // The cast to a reference throws std::bad_cast if the part came with another kind of
        // properties, so a wrong setup ends the test at once.
        auto& hinge =
            dynamic_cast<TPPGlassHinge&>(*AddPart(P::ptGlassHinge, ADoor->RightEdge(), "GH1")->Properties());
        // Limits are given as an inch and millimetre pair; 33.5 inches is about 850 mm.
        hinge.MaxWidth2Hinges().Assign(33.5, 850);
        hinge.MaxWidth3Hinges().Assign(39.375, 1000);
        return hinge;
    }

    // The messages of the alerts of class T after validating APanel afresh.
    template <class T = TAlertBase>
    std::vector<std::string> Validated(TGlassPanel* APanel) {
        Shower->Alerts().Clear();
        APanel->Validate();
        std::vector<std::string> messages;
        for (const auto& alert : Shower->Alerts()) {
            // The typeid comparison demands the exact class, so an alert of a class derived from T
            // is left out. That keeps severities apart when a test expects an exact list.
            if (dynamic_cast<const T*>(alert.get()) != nullptr && typeid(*alert) == typeid(T)) {
                messages.push_back(alert->Message());
            }
        }
        return messages;
    }
    // Takes the messages without choosing an alert class, so a test that a text is absent also
    // notices it when it turns up at another severity.
    std::vector<std::string> All(TGlassPanel* APanel) {
        Shower->Alerts().Clear();
        APanel->Validate();
        return AlertMessages(*Shower);
    }
    static bool Contains(const std::vector<std::string>& AMessages, const std::string& AText) {
        for (const std::string& message : AMessages) {
            if (message.find(AText) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GlassPanelValidationTest, AWideDoorOverridesItsHingeLimitWithinTheTolerance) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    const std::string tooWide =
        "Door Panel (2) is too Wide (900mm) for Glass Hinge GH1. Max Width for 2 Hinges is 850mm";
    // With the override allowed, an excess below the tolerance is critical and one that reaches it
    // is a failure: for limit 850 and tolerance 100, 949 is critical and 950 fails. A tolerance of
    // 0 sets no upper bound, so even 2000 stays critical. With the override off, 851 already
    // fails, whatever the tolerance.
    const struct {
        bool AllowOverride;
        double Tolerance;
        double Width;
        bool Critical; // else a failure
    } cases[] = {
        {true, 100, 900, true}, {true, 100, 949, true},   {true, 100, 950, false},
        {true, 0, 2000, true},  {false, 100, 900, false}, {false, 0, 851, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.AllowOverride << " " << c.Tolerance << " " << c.Width);
        // Drops the hinges of the previous case. Otherwise the second case would have four and be
        // measured against the 3-hinge limit.
        Shower->Parts().Clear();
        for (int i = 0; i < 2; ++i) {
            TPPGlassHinge& hinge = AddHinge(door);
            hinge.SetMaxWidthAllowOverride(c.AllowOverride);
            hinge.SetMaxWidthTolerance(c.Tolerance);
        }
        Size(door, c.Width);
        // Each call clears and validates again, so asking for both classes does not double the
        // messages.
        const auto critical = Validated<TAlertCritical>(door);
        const auto failures = Validated<TAlertFailure>(door);
        const auto& found = c.Critical ? critical : failures;
        EXPECT_EQ(c.Critical ? failures.size() : critical.size(), 0u);
        ASSERT_EQ(found.size(), 1u); // the same message from both hinges is listed once
        // The full text contains the width, so only the 900 mm cases can be compared with it; the
        // others check the start.
        if (c.Width == 900) {
            EXPECT_EQ(found[0], tooWide);
        } else {
            EXPECT_TRUE(found[0].starts_with("Door Panel (2) is too Wide (")) << found[0];
        }
    }
    // Within the limit: nothing.
    Size(door, 850);
    EXPECT_FALSE(Contains(All(door), "too Wide"));
}

TEST_F(GlassPanelValidationTest, ThreeOrMoreHingesUseTheThreeHingeLimits) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 1050);
    for (int i = 0; i < 3; ++i) {
        AddHinge(door);
    }
    EXPECT_EQ(
        Validated<TAlertCritical>(door),
        (std::vector<std::string>{
            "Door Panel (2) is too Wide (1050mm) for Glass Hinge GH1. Max Width for 3 Hinges is 1000mm"}));
    // A fourth hinge keeps the 3-hinge limit. The later width of 950 lies between the two limits,
    // 850 and 1000, so its passing shows that the 2-hinge limit is no longer applied.
    AddHinge(door);
    EXPECT_TRUE(Contains(Validated<TAlertCritical>(door), "Max Width for 3 Hinges is 1000mm"));
    Size(door, 950);
    EXPECT_FALSE(Contains(All(door), "too Wide"));
}

TEST_F(GlassPanelValidationTest, AHeavyDoorFailsItsWallHinges) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 800, 2000);
    door->Glass().Weight().Assign(5.0, 25.0);
    // Guards the setup: the door must weigh more than the limit of 1 set below, or no alert could
    // be expected.
    ASSERT_GT(door->Weight().Value(), 1);
    for (int i = 0; i < 2; ++i) {
        auto& hinge =
            dynamic_cast<TPPWallHinge&>(*AddPart(P::ptWallHinge, door->RightEdge(), "WH1")->Properties());
        hinge.MaxWeight2Hinges().Assign(1.0, 1.0);
    }
    const auto failures = Validated<TAlertFailure>(door);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].starts_with("Door Panel (2) is too Heavy (")) << failures[0];
    EXPECT_TRUE(failures[0].find(") for Wall Hinge WH1. Max Weight for 2 Hinges is ") != std::string::npos)
        << failures[0];
}

TEST_F(GlassPanelValidationTest, ASwingDoorNeedsTwoHingesAndAHandle) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 900);
    TPPGlassHinge& hinge = AddHinge(door);
    // At 900 mm the door exceeds the 850 limit, and without override that would be a failure. The
    // exact one-entry list below therefore proves that the width check was skipped.
    hinge.SetMaxWidthAllowOverride(false);
    // One hinge: the failure, and no load check.
    EXPECT_EQ(Validated<TAlertFailure>(door), (std::vector<std::string>{"Door Panel (2) requires hinges"}));
    EXPECT_EQ(Validated<TAlertHint>(door), (std::vector<std::string>{"Door Panel (2) requires a handle"}));

    // A hole drilled on the handle edge (the left edge of a right-hinged door) counts as a handle;
    // one on the hinge edge does not.
    TCutout* hole = Shower->ManuallyAddedCutouts().Add(std::make_unique<TCutout>(Shower.get()));
    hole->SetCutoutType(TCutoutType::ctHoleSingle);
    hole->SetEdge(door->RightEdge());
    EXPECT_EQ(Validated<TAlertHint>(door).size(), 1u);
    hole->SetEdge(door->LeftEdge());
    EXPECT_TRUE(Validated<TAlertHint>(door).empty());
    // Moves the hole back to the hinge edge, where it does not count, so that the handle part
    // alone must clear the hint.
    hole->SetEdge(door->RightEdge());
    AddPart(P::ptHandle, door->LeftEdge());
    EXPECT_TRUE(Validated<TAlertHint>(door).empty());
}

// Starts from a slider whose 804 mm door is 4 mm wider than its neighbours, the largest difference
// accepted, and which has the two rollers it requires. Its own checks thus begin without failures.
class SlidingDoorValidation : public GlassPanelValidationTest {
protected:
    void SetUp() override {
        // Has to come first, since the lines below already use Shower.
        GlassPanelValidationTest::SetUp();
        Shower->SetShowerType(TShowerType::stSlider);
        Panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
        Size(Panels[0], 800);
        Size(Panels[1], 804);
        Size(Panels[2], 800);
        AddPart(P::ptDoorRoller, Panels[1]->TopEdge());
        AddPart(P::ptDoorRoller, Panels[1]->TopEdge());
    }
    TPPSliderKit& AddKit() {
        return dynamic_cast<TPPSliderKit&>(*AddPart(P::ptSliderKit, nullptr)->Properties());
    }

    std::vector<TGlassPanel*> Panels;
};

TEST_F(SlidingDoorValidation, ADoorNeedsANeighbourToSlideAlongAtMostFourMillimetresNarrower) {
    const std::string noSpace = "Inner Sliding Door (2) does not have space to slide open";
    ASSERT_EQ(Panels[1]->AsString(true), "Inner Sliding Door (2)");
    EXPECT_TRUE(Validated<TAlertFailure>(Panels[1]).empty());
    Size(Panels[1], 805);
    EXPECT_EQ(Validated<TAlertFailure>(Panels[1]), (std::vector<std::string>{noSpace}));
    // A neighbour with a nib gives no space.
    Size(Panels[1], 800);
    // The panel on the other side is still 800 wide and has no nib, yet the door fails, so only
    // this neighbour counts for a left door.
    Panels[0]->SetPanelType(TPanelType::SideNib);
    ASSERT_TRUE(Panels[0]->HasNib());
    EXPECT_EQ(Validated<TAlertFailure>(Panels[1]), (std::vector<std::string>{noSpace}));
}

TEST_F(SlidingDoorValidation, InInchesTheAllowanceIsThreeSixteenths) {
    UseImperial();
    Panels[0]->BottomEdge()->Length().SetValue(31.5);
    // 31.5 + 0.1875 = 31.6875 is accepted, while 31.75, a quarter inch wider, is not. These values
    // are exact in binary, so rounding of the inputs cannot blur the boundary.
    Panels[1]->BottomEdge()->Length().SetValue(31.6875); // 3/16 wider
    EXPECT_TRUE(Validated<TAlertFailure>(Panels[1]).empty());
    Panels[1]->BottomEdge()->Length().SetValue(31.75);
    EXPECT_EQ(Validated<TAlertFailure>(Panels[1]).size(), 1u);
}

TEST_F(SlidingDoorValidation, ADoorWithoutANeighbourOrRollersFails) {
    TGlassPanel* right = AddPanels(*Shower, {{cRightDoor, cInline}})[0];
    Size(right, 700);
    const auto failures = Validated<TAlertFailure>(right);
    // Expected texts are built from the panel's own name, so they do not depend on its number. The
    // comparison also fixes the order, rollers before space.
    EXPECT_EQ(failures,
              (std::vector<std::string>{right->AsString(true) + " requires 2 Door Rollers",
                                        right->AsString(true) + " does not have space to slide open"}));
}

TEST_F(SlidingDoorValidation, TheCurbSlopeLimitComesFromTheSliderKit) {
    const std::string slope = "Inner Sliding Door (2) adjacent slope causes problem";
    SetOutage(Panels[0]->BottomEdge()->Outage(), TOutageType::otHorzFall, 6);
    // Without a kit the check is skipped.
    EXPECT_FALSE(Contains(All(Panels[1]), "slope"));
    TPPSliderKit& kit = AddKit();
    // The fall is 6, so a limit of 5 fails and a limit of 6 passes: a slope equal to the limit is
    // allowed.
    kit.SetMaxCurbSlope(5);
    EXPECT_EQ(Validated<TAlertFailure>(Panels[1]), (std::vector<std::string>{slope}));
    kit.SetMaxCurbSlope(6);
    EXPECT_FALSE(Contains(All(Panels[1]), "slope"));
    // A rise of the neighbour's curb does not stop a left-hinged door.
    kit.SetMaxCurbSlope(5);
    SetOutage(Panels[0]->BottomEdge()->Outage(), TOutageType::otHorzRise, 6);
    EXPECT_FALSE(Contains(All(Panels[1]), "slope"));
}

TEST_F(SlidingDoorValidation, FixedPanelsOfASliderNeedFixingsUnlessTheKitSaysOtherwise) {
    const std::vector<std::string> warning{"Glass Panel (1) requires channel or clamps"};
    ASSERT_EQ(Panels[0]->AsString(true), "Glass Panel (1)");
    EXPECT_EQ(Validated<TAlertWarning>(Panels[0]), warning);
    TPPSliderKit& kit = AddKit();
    // Adding the kit changes nothing by itself; only its suppress flag removes the warning.
    EXPECT_EQ(Validated<TAlertWarning>(Panels[0]), warning);
    kit.SetSuppressFixedPanelFixtureWarning(true);
    EXPECT_TRUE(Validated<TAlertWarning>(Panels[0]).empty());
    // Turned off again so that the channel alone must clear the warning.
    kit.SetSuppressFixedPanelFixtureWarning(false);
    AddPart(P::ptChannel, Panels[0]->BottomEdge());
    EXPECT_TRUE(Validated<TAlertWarning>(Panels[0]).empty());
}

TEST_F(GlassPanelValidationTest, AFixedPanelCarryingADoorNeedsHeadSupport) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    TGlassPanel* fixed = panels[0];
    ASSERT_TRUE(fixed->RequiresHeadSupport());
    EXPECT_EQ(Validated<TAlertWarning>(fixed),
              (std::vector<std::string>{"Glass Panel (1) requires channel or clamps",
                                        "Head support required for Glass Panel (1)"}));
    // The clamp satisfies the need for fixings but not for head support, which shows the two
    // warnings are decided separately.
    AddPart(P::ptWallClamp, fixed->LeftEdge());
    EXPECT_EQ(Validated<TAlertWarning>(fixed),
              (std::vector<std::string>{"Head support required for Glass Panel (1)"}));
    // A transom over the door supports it.
    AddTransom(*Shower, panels[1]);
    EXPECT_TRUE(Validated<TAlertWarning>(fixed).empty());
}

TEST_F(GlassPanelValidationTest, PanelsBelowTheMinimumWidthAreTooNarrowOrTooShort) {
    // The one minimum width setting also limits the height: 800 x 250 is too short, and 250 x 300
    // is only too narrow because 300 equals the minimum.
    FCatalogue->Settings->GetGlassBlockSettings()->GetMinWidth().Assign(11.75, 300);
    TGlassPanel* fixed = AddPanels(*Shower, {{cSide, cInline}})[0];
    Size(fixed, 800, 250);
    EXPECT_EQ(
        Validated<TAlertCritical>(fixed),
        (std::vector<std::string>{"Glass Panel (1) is too Short (250mm). Minimum Panel Height is 300mm."}));
    Size(fixed, 250, 300);
    EXPECT_EQ(
        Validated<TAlertCritical>(fixed),
        (std::vector<std::string>{"Glass Panel (1) is too Narrow (250mm). Minimum Panel Width is 300mm."}));
    // A minimum of zero switches the check off; the panel is still 250 wide here.
    FCatalogue->Settings->GetGlassBlockSettings()->GetMinWidth().Assign(0.0, 0.0);
    EXPECT_TRUE(Validated<TAlertCritical>(fixed).empty());
}

TEST_F(GlassPanelValidationTest, GapsAndLoosePanelsHaveNothingToReport) {
    TGlassPanel* gap = AddPanels(*Shower, {{cSide, cInline}, {cGap, cInline}})[1];
    EXPECT_TRUE(All(gap).empty());
    // A panel with no shower has nowhere to report to, so the test asks only that Validate does
    // not throw, even for a hinged door without hinges.
    TGlassPanel loose(nullptr, TPanelType::DoorHingedLeft);
    EXPECT_NO_THROW(loose.Validate());
}

} // namespace
} // namespace vardell
