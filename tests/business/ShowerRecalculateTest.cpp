/*
 * Drives the recalculation of a shower design and checks where it stops and what it leaves behind.
 * Most tests add panels, enter measures and close an update bracket, which starts the run; the
 * outcome is then read from the alerts, the validity flag, the parts and the edge lengths. Other
 * tests call a single step, such as positioning cutouts or sizing the glass header, on lengths set
 * by hand. Panels have to exist before measures can be placed on their edges. The part master list
 * and the alert services are reached through global functions, so tests fill and reset them with
 * care.
 */
#include "business/Alerts.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassHeader.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "business/StockPanel.h"
#include "business/Transom.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using P = TPartType;

// Alerts are found by their whole text, so these strings have to match the design's messages to
// the letter.
constexpr const char* cNoPanels = "At least 1 Panel or Door is required.";
constexpr const char* cOverallsMissing = "All of the overalls have not been entered.";
constexpr const char* cDoorOrTransom = "You must enter the door or transom measure.";

// The sell prices of the design's part lines, in quote order.
std::vector<Currency> PartSellPrices(TShower& AShower) {
    // The prices are per piece: a line that covers two equal parts gives one entry with the price
    // of one.
    std::vector<Currency> prices;
    for (const auto& item : AShower.Quote().QuoteItems()) {
        if (item->ItemType() == TQuoteItemType::qitPart) {
            prices.push_back(item->SellPrice());
        }
    }
    return prices;
}

// Adds to the shower fixture the steps that the tests share: starting a run, entering measures and
// placing parts. The part master list comes from the base, and tests fill it themselves.
class ShowerRecalculateTest : public TWithPartMasterLists<TShowerTest> {
protected:
    // Closes one bracket around nothing: the design recalculates and tells its observers.
    void Recalculate() { TShowerUpdate update(Shower.get()); }

    // The design's measures are the test's own: none are generated from the panels.
    void KeepOnlyOwnMeasures() {
        // Both steps are needed. Clearing alone would let the next recalculation generate the
        // measures again.
        Shower->TightMeasures().Clear();
        Shower->SetGenerateTightMeasuresOnCalculate(false);
    }

    // A part of the design on AEdge with its cutout (when it has one) placed from AFrom at 50.
    TPart* AddPlacedPart(P AType, TEdge* AEdge, int AId, const std::string& AItemCode, bool AAutoAdded,
                         TOffsetPosition AFrom = TOffsetPosition::opFromTop) {
        // The cutout is given a manual position and an offset of 50, so a later value of 50 tells
        // a test that a positioning step left the offset alone. A part without a cutout is
        // returned as it was added.
        TPart* part = AddDesignPart(*Shower, AType, AEdge, AId, AItemCode);
        part->SetAutoAdded(AAutoAdded);
        if (TCutout* cutout = part->Cutout()) {
            cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
            cutout->SetOffsetPosition(AFrom);
            cutout->SetOffsetAmount(TLength(50.0));
        }
        return part;
    }

    std::vector<std::string> ItemCodes() const {
        std::vector<std::string> codes;
        for (const auto& part : Shower->Parts()) {
            codes.push_back(part->ItemCode());
        }
        return codes;
    }

    // IndexOf gives a negative value when no alert has this text, and 0 is a valid find, hence the
    // comparison.
    bool HasAlert(const std::string& AMessage) const { return Shower->Alerts().IndexOf(AMessage) >= 0; }

    void EnterMeasures(double AWall, double ABase) { EnterLevelMeasures(*Shower, AWall, ABase); }

    // Three fixed panels between two walls, measured and recalculated through to the end.
    std::vector<TGlassPanel*> MeasuredThreePanels() {
        // Panels first, then measures, then the run: the measures refer to the panels' edges, and
        // the run stops early while overalls are missing.
        auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
        EnterMeasures(2000, 900);
        Recalculate();
        return panels;
    }
};

// A catalogue that runs an action, once, when the design first asks it for an edge finish.
class THookedCatalogue : public TTestCatalogue {
public:
    // Empty means that nothing runs. It has to be set again for every further use because the
    // first call consumes it.
    std::function<void()> Hook;
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int AId) const override {
        if (Hook) {
            // The action is moved out and the member cleared before it runs, since the action may
            // itself make the design ask for an edge finish and would otherwise start again. The
            // explicit null is needed because a moved-from std::function is not guaranteed to be
            // empty. The casts are there because the catalogue call is const.
            const std::function<void()> hook = std::move(const_cast<THookedCatalogue*>(this)->Hook);
            const_cast<THookedCatalogue*>(this)->Hook = nullptr;
            hook();
        }
        return TTestCatalogue::GetEdgeFinishType(AId);
    }
};

// ---------------------------------------------------------------------------------------------
// Stops

TEST_F(ShowerRecalculateTest, ADesignWithoutPanelsStopsWithItsOneFailure) {
    // An alert from before the run has to be gone afterwards, which shows that the run starts by
    // clearing the list.
    Shower->Alerts().Add(std::make_unique<TAlertHint>("left over"));
    TCountingObserver observer;
    Shower->Attach(&observer);
    Recalculate();
    Shower->Detach(&observer);
    EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{cNoPanels});
    EXPECT_FALSE(Shower->IsValid());
    EXPECT_FALSE(Shower->Calculating());
    // A run that stops early still tells the observers, and does so once.
    EXPECT_EQ(observer.Updates, 1);
    EXPECT_FALSE(Shower->Alerts().AllowSave());
}

// A left measure of 0 counts as not entered, while a head of 0 is accepted. For a door under a
// transom one of the two heights is enough; a measure of 0 and an absent measure count the same.
TEST_F(ShowerRecalculateTest, TheOverallCheckStopsOnAMissingMeasureAndOnADoorWithoutEitherHeight) {
    // Cases: the measures added (kind and length; -1 adds no measure of that kind) and the
    // failure expected (nullptr: the check passes).
    struct TCase {
        const char* What;
        double Left;
        double Head;
        double Transom;
        double Door;
        const char* Failure;
    };
    const TCase cases[] = {
        {"all entered", 2000, 2000, 500, 1900, nullptr},
        {"a zero head is allowed", 2000, 0, 500, 1900, nullptr},
        {"a zero left measure", 0, 2000, 500, 1900, cOverallsMissing},
        {"door and transom both 0", 2000, 2000, 0, 0, cDoorOrTransom},
        {"only the door entered", 2000, 2000, 0, 1900, nullptr},
        {"only the transom entered", 2000, 2000, 500, 0, nullptr},
        {"door 0 and no transom measure", 2000, 2000, -1, 0, cDoorOrTransom},
        {"transom 0 and no door measure", 2000, 2000, 0, -1, cDoorOrTransom},
        {"neither measure", 2000, 2000, -1, -1, cDoorOrTransom},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Shower = NewShower();
        const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        TTransom* transom = AddTransom(*Shower, panels[1]);
        // The generated measures have to go first, or their empty lengths would decide the check
        // instead of the lengths in the table.
        KeepOnlyOwnMeasures();
        AddMeasure(*Shower, panels[0]->LeftEdge(), TKind::tmkLeft, c.Left);
        AddMeasure(*Shower, panels[0]->TopEdge(), TKind::tmkHead, c.Head);
        if (c.Transom >= 0) {
            AddMeasure(*Shower, transom->Panel()->LeftEdge(), TKind::tmkTransom, c.Transom);
        }
        if (c.Door >= 0) {
            AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkDoor, c.Door);
        }
        Recalculate();
        // A failing case must give this one message and nothing else. A passing case only rules
        // out the two overall messages, because the run goes on and later steps may raise alerts
        // of their own.
        if (c.Failure != nullptr) {
            EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{c.Failure});
            EXPECT_FALSE(Shower->IsValid());
        } else {
            EXPECT_FALSE(HasAlert(cOverallsMissing));
            EXPECT_FALSE(HasAlert(cDoorOrTransom));
        }
        EXPECT_FALSE(Shower->Calculating());
    }
}

// The same zero door measure that fails under a transom is accepted here, because the design has
// no transom to form the pair with.
TEST_F(ShowerRecalculateTest, ADoorMeasureOfZeroWithoutATransomIsNoPairAndPasses) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    KeepOnlyOwnMeasures();
    AddMeasure(*Shower, panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
    AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkDoor, 0);
    Recalculate();
    EXPECT_FALSE(HasAlert(cOverallsMissing));
    EXPECT_FALSE(HasAlert(cDoorOrTransom));
}

// ---------------------------------------------------------------------------------------------
// Removing hardware

TEST_F(ShowerRecalculateTest, RemovingHardwareDeletesTheAutomaticPartsOrAllAndResetsTheFreeEdgeFinishes) {
    // Three finishes tell the edges apart: 3 is the default, 4 is for mitres, and 9 below is one
    // chosen for a single edge.
    Catalogue->EdgeFinishes[3] = "POL";
    Catalogue->EdgeFinishes[4] = "MIT";
    for (const bool onlyAutoAdded : {true, false}) {
        SCOPED_TRACE(onlyAutoAdded);
        Shower = NewShower();
        Defaults->GetGlass()->SetDefaultEdgeFinishId(3);
        Defaults->GetGlass()->SetEdgeFinishIdMitres(4);
        const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
        AddPlacedPart(P::ptWallClamp, panels[0]->LeftEdge(), 1, "AUTO1", true);
        AddPlacedPart(P::ptGlassHinge, panels[1]->LeftEdge(), 2, "USER", false);
        AddPlacedPart(P::ptHandle, panels[1]->RightEdge(), 3, "AUTO2", true);
        // The mitre is overridden on this edge, so the reset has to give it finish 4 and not the
        // default 3.
        TEdge* mitred = panels[1]->BottomEdge();
        mitred->SetOverrideMitre(true);
        mitred->SetMitre(45);
        // The override flag protects this edge: it must keep finish 9 even when all hardware is
        // removed.
        TEdge* chosen = panels[0]->TopEdge();
        auto own = std::make_unique<TGlassEdgeFinishType>();
        own->SetId(9);
        chosen->SetFinishType(std::move(own));
        chosen->SetFinishOverridden(true);

        TCountingObserver observer;
        Shower->Attach(&observer);
        Shower->RemoveHardware(onlyAutoAdded);
        Shower->Detach(&observer);

        // With true the user's hinge stays; with false nothing does. The finishes are expected to
        // come out the same either way.
        EXPECT_EQ(ItemCodes(), onlyAutoAdded ? std::vector<std::string>{"USER"} : std::vector<std::string>{});
        // Outside the recalculation it brackets itself: one recalculation, one notification.
        EXPECT_EQ(observer.Updates, 1);
        EXPECT_EQ(Shower->UpdateCount(), 0);
        ASSERT_NE(chosen->FinishType(), nullptr);
        EXPECT_EQ(chosen->FinishType()->Id(), 9);
        ASSERT_NE(mitred->FinishType(), nullptr);
        EXPECT_EQ(mitred->FinishType()->Id(), 4);
        for (const TGlassPanel* panel : panels) {
            for (const TEdge* edge : panel->Edges()) {
                if (edge != chosen && edge != mitred) {
                    ASSERT_NE(edge->FinishType(), nullptr);
                    EXPECT_EQ(edge->FinishType()->Id(), 3);
                }
            }
        }
    }
}

// A part goes only if it was added automatically, sits on a top edge and is positioned. Each part
// that stays breaks one of these conditions, and the two that go sit on different panels, so the
// step has to cover the whole design.
TEST_F(ShowerRecalculateTest, OnlyPositionedAutomaticPartsOnTopEdgesAreRemovedAsTopEdgeParts) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    AddPlacedPart(P::ptGlassClamp, panels[0]->TopEdge(), 1, "AUTO-TOP", true);
    AddPlacedPart(P::ptGlassClamp, panels[0]->TopEdge(), 2, "USER-TOP", false);
    AddPlacedPart(P::ptGlassClamp, panels[1]->LeftEdge(), 3, "AUTO-LEFT", true);
    TPart* unplaced = AddPlacedPart(P::ptGlassHinge, panels[1]->TopEdge(), 4, "AUTO-UNPLACED", true);
    // The part needs a cutout to count as unplaced, so it gets a single hole first and then loses
    // its position. The assertions around this confirm that set-up before the step under test
    // runs.
    unplaced->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
    ASSERT_TRUE(unplaced->HasCutout());
    unplaced->Cutout()->SetPosition(TCutoutPosition::NotPositioned);
    ASSERT_FALSE(unplaced->IsPositioned());
    AddPlacedPart(P::ptGlassClamp, panels[1]->TopEdge(), 5, "AUTO-TOP-2", true);
    Shower->RemoveAutoAddedTopEdgeParts();
    EXPECT_EQ(ItemCodes(), (std::vector<std::string>{"USER-TOP", "AUTO-LEFT", "AUTO-UNPLACED"}));
}

// ---------------------------------------------------------------------------------------------
// Positioning the automatic hardware cutouts

TEST_F(ShowerRecalculateTest, AnAutomaticWallClampIsCentredOnAShortEdgeElseInsetByTheThresholds) {
    // The clamp is inset by 100 on edges shorter than the threshold of 500 and by 60 from there
    // on. Below 200, twice the 100 inset, it is centred instead: 199 is centred, 200 gets the
    // inset. A centred cutout keeps its stored offset of 50.
    const auto hardware = Defaults->GetHardware();
    hardware->GetClampInset1()->GetThreshold().Assign(TLength(500.0));
    hardware->GetClampInset1()->GetValue().Assign(TLength(100.0));
    hardware->GetClampInsetElse()->GetValue().Assign(TLength(60.0));
    struct TCase {
        double EdgeLength;
        bool AutoAdded;
        bool AutoHardware;
        TOffsetPosition From;
        TCutoutPosition Position;
        double Offset;
    };
    // The last three cases change one condition each: a part the user added, automatic hardware
    // switched off, and an offset measured from the top. In all three the placed position and
    // offset have to stay.
    const TCase cases[] = {
        {150, true, true, TOffsetPosition::opFromLeft, TCutoutPosition::AlignToCentre, 50},
        {199, true, true, TOffsetPosition::opFromRight, TCutoutPosition::AlignToCentre, 50},
        {200, true, true, TOffsetPosition::opFromLeft, TCutoutPosition::ManuallyPositioned, 100},
        {499, true, true, TOffsetPosition::opFromRight, TCutoutPosition::ManuallyPositioned, 100},
        {500, true, true, TOffsetPosition::opFromLeft, TCutoutPosition::ManuallyPositioned, 60},
        {150, false, true, TOffsetPosition::opFromLeft, TCutoutPosition::ManuallyPositioned, 50},
        {150, true, false, TOffsetPosition::opFromLeft, TCutoutPosition::ManuallyPositioned, 50},
        {150, true, true, TOffsetPosition::opFromTop, TCutoutPosition::ManuallyPositioned, 50},
    };
    const auto panels = AddPanels(*Shower, {{cSide, cInline}});
    TEdge* edge = panels[0]->BottomEdge();
    for (const TCase& c : cases) {
        // The number packs the case into one value: length 150 with both flags set reads 15011.
        SCOPED_TRACE(c.EdgeLength * 100 + c.AutoAdded * 10 + c.AutoHardware);
        // Clearing the parts destroys the clamp of the previous case, so its pointer must not be
        // kept across rounds.
        Shower->Parts().Clear();
        TPart* clamp = AddPlacedPart(P::ptWallClamp, edge, 1, "WC", c.AutoAdded, c.From);
        edge->Length().SetValue(c.EdgeLength);
        Shower->SetAutoHardware(c.AutoHardware);
        Shower->PositionAutoHardwareCutouts();
        EXPECT_EQ(clamp->Cutout()->Position(), c.Position);
        EXPECT_EQ(clamp->Cutout()->StoredOffsetAmount().Value(), c.Offset);
    }
}

// The door edge is 1900, so half the door is 950. A minimum of 1000 raises it to 1000, a maximum
// of 900 lowers it to 900, and a handle strictly between the limits is centred. A maximum of 0
// sets no limit. Without centring the default height is used, and a default of 0 leaves the handle
// as it was placed.
TEST_F(ShowerRecalculateTest, AnAutomaticHandleTakesTheHeightTheSliderKitGivesForItsDoor) {
    constexpr int cKitId = 70;
    struct TCase {
        const char* What;
        bool CentreOnDoor;
        double Min;
        double Max;
        double Default;
        TCutoutPosition Position;
        TOffsetPosition From;
        double Offset;
    };
    const TCase cases[] = {
        {"half the door below the minimum", true, 1000, 0, 0, TCutoutPosition::ManuallyPositioned,
         TOffsetPosition::opFromBottom, 1000},
        {"half the door at the minimum", true, 950, 0, 0, TCutoutPosition::ManuallyPositioned,
         TOffsetPosition::opFromBottom, 950},
        {"half the door above the maximum", true, 0, 900, 0, TCutoutPosition::ManuallyPositioned,
         TOffsetPosition::opFromBottom, 900},
        {"between the two", true, 800, 1000, 0, TCutoutPosition::AlignToCentre, TOffsetPosition::opFromBottom,
         50},
        {"the default height", false, 0, 0, 1050, TCutoutPosition::ManuallyPositioned,
         TOffsetPosition::opFromBottom, 1050},
        {"no default height", false, 0, 0, 0, TCutoutPosition::ManuallyPositioned, TOffsetPosition::opFromTop,
         50},
    };
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    TEdge* edge = panels[1]->RightEdge();
    edge->Length().SetValue(1900);
    // The design only names the kit by its id. The kit's heights come from the part of that id in
    // the master list, which each case replaces.
    Shower->PartSeries().SetSliderKitId(cKitId);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        GetPartMasterList()->Clear();
        auto kitPart = std::make_unique<TPart>();
        kitPart->SetId(cKitId);
        kitPart->SetPartType(P::ptSliderKit);
        // The cast to a reference throws if the properties are of another type, so a wrong part
        // type cannot pass unnoticed.
        auto& kit = dynamic_cast<TPPSliderKit&>(*kitPart->Properties());
        kit.SetDoorHandleCenterOnDoor(c.CentreOnDoor);
        kit.SetDoorHandleMinHeight(c.Min);
        kit.SetDoorHandleMaxHeight(c.Max);
        kit.SetDoorHandleDefaultHeight(c.Default);
        GetPartMasterList()->Add(std::move(kitPart));
        Shower->Parts().Clear();
        TPart* handle = AddPlacedPart(P::ptHandle, edge, 1, "H", true);
        Shower->PositionAutoHardwareCutouts();
        EXPECT_EQ(handle->Cutout()->Position(), c.Position);
        // The side the offset is measured from is compared only for a manual position; for a
        // centred handle the test makes no claim about it.
        if (c.Position == TCutoutPosition::ManuallyPositioned) {
            EXPECT_EQ(handle->Cutout()->OffsetPosition(), c.From);
        }
        EXPECT_EQ(handle->Cutout()->StoredOffsetAmount().Value(), c.Offset);
    }
}

// The limit itself does not count as shorter: with a limit of 2000 a door edge of 1900 centres the
// handle, and one of 2000 leaves it as placed.
TEST_F(ShowerRecalculateTest, AnAutomaticHandleIsCentredOnADoorShorterThanTheHardwareDefaults) {
    const auto hardware = Defaults->GetHardware();
    hardware->SetCentreHandlesOnDoorsLessThan(true);
    hardware->GetCentreHandlesOnDoorsLessThanValue().Assign(TLength(2000.0));
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    TEdge* edge = panels[1]->RightEdge();
    for (const double length : {1900.0, 2000.0}) {
        SCOPED_TRACE(length);
        Shower->Parts().Clear();
        TPart* handle = AddPlacedPart(P::ptHandle, edge, 1, "H", true);
        edge->Length().SetValue(length);
        Shower->PositionAutoHardwareCutouts();
        EXPECT_EQ(handle->Cutout()->Position(),
                  length < 2000 ? TCutoutPosition::AlignToCentre : TCutoutPosition::ManuallyPositioned);
    }
}

// With a door on the side the offset starts from, the fitting moves towards the far end: 1000 -
// 100 - 50 = 850. With glass on that side it sits at 100. A width of 500 equals the threshold and
// still counts as narrow. The fitting is not an automatic part, yet it is moved; only a locked
// cutout prevents that.
TEST_F(ShowerRecalculateTest, AStandoffFittingInsetFollowsThePanelWidthAndTheDoorBesideIt) {
    struct TCase {
        const char* What;
        int Panel;
        TOffsetPosition From;
        double TopLength;
        bool Locked;
        double Offset;
    };
    // Panels: a door, then a fixed panel, then a fixed panel.
    const TCase cases[] = {
        {"from the left, a door before", 1, TOffsetPosition::opFromLeft, 1000, false, 850},
        {"from the left, glass before", 2, TOffsetPosition::opFromLeft, 1000, false, 100},
        {"from the right, glass after", 1, TOffsetPosition::opFromRight, 1000, false, 100},
        {"a narrow panel", 1, TOffsetPosition::opFromLeft, 500, false, 50},
        {"a locked cutout", 1, TOffsetPosition::opFromLeft, 1000, true, 50},
    };
    const auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}, {cSide, cInline}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Shower->Parts().Clear();
        TGlassPanel* panel = panels[static_cast<size_t>(c.Panel)];
        panel->TopEdge()->Length().SetValue(c.TopLength);
        TPart* fitting = AddPlacedPart(P::ptStandoffFitting, panel->TopEdge(), 1, "SO", false, c.From);
        auto& properties = dynamic_cast<TPPStandoffFitting&>(*fitting->Properties());
        properties.SetHoleInsetChangesOnWidth(true);
        properties.SetHoleInsetPanelWidthThreshold(500);
        properties.SetHoleInsetAwayFromDoor(100);
        properties.SetHoleInsetAwayFromOther(50);
        fitting->Cutout()->SetPositionLocked(c.Locked);
        Shower->PositionAutoHardwareCutouts();
        EXPECT_EQ(fitting->Cutout()->StoredOffsetAmount().Value(), c.Offset);
    }
}

// ---------------------------------------------------------------------------------------------
// Glass header

TEST_F(ShowerRecalculateTest, TheGlassHeaderSpansTheDoorPlaneLessItsWallClearances) {
    // The three tops add up to 400 + 800 + 300 = 1500, and a clearance of 5 at each wall leaves
    // 1490.
    Defaults->GetGlass()->GetGlassHeaderWallClearance().Assign(TLength(5.0));
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}});
    const double tops[] = {400, 800, 300};
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i]->TopEdge()->TightLength().SetValue(tops[i]);
    }
    TGlassHeader& header = Shower->GlassHeader();
    Shower->UpdateGlassHeaderLength();
    EXPECT_EQ(header.TightLength().Value(), 1500);
    EXPECT_EQ(header.Length().Value(), 1490);

    // An overridden length keeps the user's 1234. The tight length still follows the panels: 500 +
    // 800 + 300 = 1600.
    header.SetOverrideLength(true);
    header.Length().SetValue(1234);
    panels[0]->TopEdge()->TightLength().SetValue(500);
    Shower->UpdateGlassHeaderLength();
    EXPECT_EQ(header.TightLength().Value(), 1600);
    EXPECT_EQ(header.Length().Value(), 1234);
}

TEST_F(ShowerRecalculateTest, TheGlassHeaderTakesTheDoorGlassWhereItOverlapsAFixedPanelAtTheEndOfItsPlane) {
    // The square corner keeps the return's 700 out of the door's plane. The door and the fixed
    // panel give 1100, and the 10 mm of door glass bring it to 1110. Only one end meets a wall, so
    // a single clearance comes off and 1105 remains.
    Defaults->GetGlass()->GetGlassHeaderWallClearance().Assign(TLength(5.0));
    const auto panels = AddPanels(*Shower, {{cReturn, cInline}, {cLeftDoor, cSquare}, {cSide, cInline}});
    panels[1]->LeftJunction()->SetIntersection(TJunctionIntersection::LeftPanelOverlaps);
    // These assertions confirm the overlap, the fixed neighbour and the two-panel plane before the
    // lengths are judged, so a wrong set-up is not mistaken for a wrong sum.
    ASSERT_EQ(panels[1]->LeftJunction()->Intersection(), TJunctionIntersection::LeftPanelOverlaps);
    ASSERT_TRUE(panels[1]->PrevIsFixed());
    ASSERT_EQ(Shower->GetPlane(panels[1]).size(), 2u);
    panels[0]->TopEdge()->TightLength().SetValue(700);
    panels[1]->TopEdge()->TightLength().SetValue(800);
    panels[2]->TopEdge()->TightLength().SetValue(300);
    panels[1]->Glass().Thickness().Assign(10 / 25.4, 10.0);
    Shower->UpdateGlassHeaderLength();
    // The return stands at a corner, outside the door's plane; the door's glass is 10 mm.
    EXPECT_EQ(Shower->GlassHeader().TightLength().Value(), 1110);
    EXPECT_EQ(Shower->GlassHeader().Length().Value(), 1105);

    // Without a door there is nothing to size.
    auto fixedOnly = NewShower();
    AddPanels(*fixedOnly, {{cSide, cInline}});
    // The 42 is a marker: it has to be still there after the call, because a design without a door
    // is left as it is.
    fixedOnly->GlassHeader().TightLength().SetValue(42);
    fixedOnly->UpdateGlassHeaderLength();
    EXPECT_EQ(fixedOnly->GlassHeader().TightLength().Value(), 42);
}

// ---------------------------------------------------------------------------------------------
// Finishes

TEST_F(ShowerRecalculateTest, TheFinishAlertsFollowTheSeveritiesAndThePartsThatOfferFinishes) {
    struct TCase {
        TAlertDefaultSeverity ShowerSeverity;
        TAlertDefaultSeverity PartSeverity;
        bool ShowerHasFinish;
        std::vector<std::string> Expected;
    };
    using S = TAlertDefaultSeverity;
    const std::string showerAlert = "TShowerFinishNotAssignedAlert";
    const std::string partAlert = "TPartFinishNotAssignedAlert";
    // A missing shower finish comes first, and while it is reported no part alert is raised. The
    // part alert appears once the shower has a finish or the shower severity is off. Two parts of
    // id 5 give one alert, for the first of them.
    const TCase cases[] = {
        {S::adsHint, S::adsOff, false, {"keep", showerAlert}},
        {S::adsHint, S::adsWarning, false, {"keep", showerAlert}},
        {S::adsHint, S::adsWarning, true, {"keep", partAlert}},
        {S::adsOff, S::adsWarning, false, {"keep", partAlert}},
        {S::adsOff, S::adsOff, false, {"keep"}},
    };
    // Only part 5 is listed with a finish. Part 6 is in the list without any and part 8 is not in
    // the list, so neither can raise the part alert although both stand before part 5 in the
    // design.
    auto offering = std::make_unique<TPart>();
    offering->SetId(5);
    GetPartMasterList()->Add(std::move(offering), TPartFinishIdList{7});
    auto bare = std::make_unique<TPart>();
    bare->SetId(6);
    GetPartMasterList()->Add(std::move(bare));
    const auto panels = AddPanels(*Shower, {{cSide, cInline}});
    AddDesignPart(*Shower, P::ptWallClamp, panels[0]->LeftEdge(), 6, "NO-FINISHES");
    AddDesignPart(*Shower, P::ptWallClamp, panels[0]->LeftEdge(), 8, "NOT-IN-MASTER");
    TPart* first = AddDesignPart(*Shower, P::ptWallClamp, panels[0]->LeftEdge(), 5, "FIVE");
    AddDesignPart(*Shower, P::ptWallClamp, panels[0]->LeftEdge(), 5, "FIVE-AGAIN");
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ShowerSeverity) * 100 + static_cast<int>(c.PartSeverity) * 10 +
                     c.ShowerHasFinish);
        Defaults->GetAlerts()->SetShowerPartFinishNotAssignedSeverity(c.ShowerSeverity);
        Defaults->GetAlerts()->SetIndividualPartFinishNotAssignedSeverity(c.PartSeverity);
        Shower->PartFinish().SetId(c.ShowerHasFinish ? 3 : -1);
        Shower->Alerts().Clear();
        // Old alerts of both kinds are planted with a failure severity around one of another kind.
        // The check has to drop its own two kinds and leave the third in place.
        Shower->Alerts().Add(std::make_unique<TShowerFinishNotAssignedAlert>(S::adsFailure));
        Shower->Alerts().Add(std::make_unique<TAlertHint>("keep"));
        Shower->Alerts().Add(
            std::make_unique<TPartFinishNotAssignedAlert>(S::adsFailure, first->AlertPart()));
        Shower->ValidateFinishes();
        std::vector<std::string> found;
        for (const auto& alert : Shower->Alerts()) {
            found.push_back(alert->ClassName() == "TAlertHint" ? alert->Message() : alert->ClassName());
        }
        EXPECT_EQ(found, c.Expected);
        // The kept hint is at index 0, so an alert raised by this check is at index 1. Its
        // severity of hint or warning shows that it is new, since the planted ones were failures.
        const TAlertBase* last = Shower->Alerts().Count() > 1 ? Shower->Alerts()[1] : nullptr;
        if (const auto* part = dynamic_cast<const TPartFinishNotAssignedAlert*>(last)) {
            EXPECT_EQ(part->Part(), first->AlertPart());
            EXPECT_EQ(part->Severity(), TAlertSeverity::asWarning);
        } else if (last != nullptr) {
            EXPECT_EQ(last->Severity(), TAlertSeverity::asHint);
        }
    }
}

TEST_F(ShowerRecalculateTest, ChoosingAPartFinishFromAnAlertGivesItToThePartsOfThatIdWithoutOne) {
    // The alerts look up parts and finishes through these global services, here backed by the
    // lists the test fills.
    SetAlertServices({std::dynamic_pointer_cast<IAlertPartMasterList>(GetPartMasterList()),
                      std::dynamic_pointer_cast<IAlertFinishMasterList>(GetPartCatalogueFinishMasterList())});
    // The destructor clears the services at the end of the test, also when an assertion returns
    // early, so they do not leak into the next test.
    struct TServicesOff {
        ~TServicesOff() { SetAlertServices({}); }
    } servicesOff;
    auto master = std::make_unique<TPart>();
    master->SetId(5);
    // Finish 7 is listed before 3, which makes it the first menu entry.
    GetPartMasterList()->Add(std::move(master), TPartFinishIdList{7, 3});
    auto chrome = std::make_unique<TPartCatalogueFinish>();
    chrome->SetId(7);
    chrome->SetFinishCode("CP");
    chrome->SetDescription("Chrome");
    GetPartCatalogueFinishMasterList()->Add(std::move(chrome));
    auto black = std::make_unique<TPartCatalogueFinish>();
    black->SetId(3);
    black->SetFinishCode("MB");
    black->SetDescription("Matte Black");
    GetPartCatalogueFinishMasterList()->Add(std::move(black));

    const auto panels = AddPanels(*Shower, {{cSide, cInline}});
    TPart* first = AddDesignPart(*Shower, P::ptWallClamp, panels[0]->LeftEdge(), 5, "FIVE");
    TPart* second = AddDesignPart(*Shower, P::ptWallClamp, panels[0]->RightEdge(), 5, "FIVE");
    TPart* finished = AddDesignPart(*Shower, P::ptWallClamp, panels[0]->RightEdge(), 5, "FIVE");
    finished->SetPartCatalogueFinishId(3);
    ASSERT_EQ(finished->PartFinish().Id(), 3);

    // Sell prices are the part Id plus the finish Id (-1 without a finish); the two parts
    // without a finish share a line.
    Shower->SetJobPrices(std::make_shared<TPartPrices>());
    Shower->GenerateQuote();
    // The two parts without a finish share a line at 5 - 1 = 4, and the part with finish 3 has its
    // own at 5 + 3 = 8.
    EXPECT_EQ(PartSellPrices(*Shower), (std::vector<Currency>{Currency(4.0), Currency(8.0)}));

    TPartFinishNotAssignedAlert alert(TAlertDefaultSeverity::adsWarning, first->AlertPart());
    TAlertPopupMenu menu;
    int callBacks = 0;
    alert.AddToPopupMenu(menu, [&](TAlertBase*) { ++callBacks; });
    ASSERT_FALSE(menu.Items.empty());
    ASSERT_EQ(menu.Items[0].Caption, "Apply Finish \"CP\" (Chrome)");
    // The click reaches every part of id 5 that has no finish, not just the one the alert names,
    // and leaves the part with finish 3 alone.
    menu.Items[0].OnClick();
    EXPECT_EQ(first->PartFinish().Id(), 7);
    EXPECT_EQ(second->PartFinish().Id(), 7);
    EXPECT_EQ(finished->PartFinish().Id(), 3);
    EXPECT_TRUE(alert.Completed());
    EXPECT_EQ(callBacks, 1);
    // The design was repriced with the finish.
    EXPECT_EQ(PartSellPrices(*Shower), (std::vector<Currency>{Currency(12.0), Currency(8.0)}));
    // Two pieces at 12 and one at 8 make 32.
    EXPECT_EQ(Shower->Price().SellPriceOriginal(), Currency(32.0));
}

// Follows a stock panel from the alert's menu into the design: it is applied to the door, priced,
// validated and finally taken off again through the same menu.
TEST_F(ShowerRecalculateTest, ChoosingAStockPanelFromAnAlertAppliesItToTheDesignPanel) {
    constexpr int cGlassType = 4;
    auto stockPart = std::make_unique<TPart>();
    stockPart->SetId(1);
    stockPart->SetItemCode("SP1");
    stockPart->SetDescription("Stock door");
    stockPart->SetPartType(P::ptStockPanel);
    auto& stock = dynamic_cast<TPPStockPanel&>(*stockPart->Properties());
    stock.SetIsDoor(true);
    stock.SetWidth(900);
    stock.SetHeight(1900);
    stock.SetWidthTolerancePlus(5);
    stock.SetWidthToleranceMinus(10);
    stock.SetGlassThickness(10);
    stock.SetGlassTypeId(cGlassType);
    GetPartMasterList()->Add(std::move(stockPart));

    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    // Size, glass type and thickness are all given the stock part's values, so the fit does not
    // depend on the tolerances.
    SetPanelSize(*door, 900, 1900);
    door->Glass().GlassType().SetId(cGlassType);
    door->Glass().Thickness().Assign(10 / 25.4, 10.0);

    Shower->SetJobPrices(std::make_shared<TPartPrices>());
    Shower->GenerateQuote();
    // Before the choice the door is quoted as glass, so there is no part line yet.
    EXPECT_TRUE(PartSellPrices(*Shower).empty());

    TStockPanelAvailableAlert alert(door);
    TAlertPopupMenu menu;
    alert.AddToPopupMenu(menu, {});
    ASSERT_EQ(menu.Items.size(), 3u);
    ASSERT_EQ(menu.Items[0].Caption, "Use Stock Panel SP1 (Stock door)");
    menu.Items[0].OnClick();
    ASSERT_TRUE(door->IsStockPanel());
    EXPECT_EQ(door->GetStockPanel()->Id(), 1);
    // The design was repriced: the stock panel part's line at its cost of 1 and sell price of
    // 1 - 1 (no finish) stands in for the door's glass.
    const TQuoteItem* stockLine = Shower->Quote().QuoteItems().GetItemByItemCode("SP1");
    ASSERT_NE(stockLine, nullptr);
    EXPECT_EQ(stockLine->CostPrice(), Currency(1.0));
    EXPECT_EQ(Shower->Price().CostPrice(), Currency(1.0));
    // The panel was validated into the design's alerts: a stock door lacks its hinges.
    bool validated = false;
    // The message is compared only by its ending, the panel's name with the stock panel suffix, so
    // the check does not depend on which shortcoming is reported first.
    for (const std::string& message : AlertMessages(*Shower)) {
        validated = validated || message.ends_with(door->AsString(true) + " (Stock Panel)");
    }
    EXPECT_TRUE(validated);
    // The third entry takes the stock panel off again, and the menu built before the first click
    // still works for it.
    menu.Items[2].OnClick();
    EXPECT_FALSE(door->IsStockPanel());
}

// ---------------------------------------------------------------------------------------------
// The pipeline through to its end, and its later stops

TEST_F(ShowerRecalculateTest,
       ThreeFixedPanelsGetTheirMeasuresInOrderOnceAndGenerateNothingMoreTheSecondTime) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    struct TEntry {
        TTightMeasureKind Kind;
        bool Composite;
        // The defaulted comparison also provides equality, which the comparison of the two lists
        // needs.
        auto operator<=>(const TEntry&) const = default;
    };
    const auto entries = [this] {
        std::vector<TEntry> list;
        for (const auto& measure : Shower->TightMeasures()) {
            list.push_back({measure->Kind(), measure->IsComposite()});
        }
        return list;
    };
    // The order is left, base, right, head. Base and head each start with a composite measure,
    // followed by one for each of the three panels, which makes ten in all.
    const std::vector<TEntry> expected = {
        {TKind::tmkLeft, false}, {TKind::tmkBase, true},   {TKind::tmkBase, false}, {TKind::tmkBase, false},
        {TKind::tmkBase, false}, {TKind::tmkRight, false}, {TKind::tmkHead, true},  {TKind::tmkHead, false},
        {TKind::tmkHead, false}, {TKind::tmkHead, false},
    };
    EXPECT_EQ(entries(), expected);
    // The flag is off once the measures exist, so the test has to switch it on again to make the
    // second run try.
    EXPECT_FALSE(Shower->GenerateTightMeasuresOnCalculate());
    // Addresses are compared, not values: the second run has to keep the same measure objects,
    // since replacing them would lose what was entered.
    std::vector<const TTightMeasureBase*> first;
    for (const auto& measure : Shower->TightMeasures()) {
        first.push_back(measure.get());
    }
    Shower->SetGenerateTightMeasuresOnCalculate(true);
    Recalculate();
    std::vector<const TTightMeasureBase*> second;
    for (const auto& measure : Shower->TightMeasures()) {
        second.push_back(measure.get());
    }
    EXPECT_EQ(second, first);
    // Nothing is entered yet: the overall check stops the run.
    EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{cOverallsMissing});
    EXPECT_FALSE(Shower->IsValid());
    (void)panels;
}

// A full set of measures takes the run to its last step. The edges then have lengths, and the
// alerts of the validation are present without making the design invalid.
TEST_F(ShowerRecalculateTest, AMeasuredDesignRunsThroughToItsValidationAndIsValid) {
    const auto panels = MeasuredThreePanels();
    EXPECT_TRUE(Shower->IsValid());
    EXPECT_FALSE(Shower->Calculating());
    for (const TGlassPanel* panel : panels) {
        EXPECT_GT(panel->BottomEdge()->Length().Value(), 0);
        EXPECT_GT(panel->LeftEdge()->Length().Value(), 0);
    }
    // The validation ran: the design's finish alert and the panels' own alerts are there.
    EXPECT_TRUE(HasAlert("You have not selected a Hardware Finish"));
    EXPECT_TRUE(HasAlert(panels[0]->AsString(true) + " requires channel or clamps"));
}

// With no measures at all the overall check finds nothing to reject, so the run gets as far as the
// edges and stops there because the panel's edges have no length.
TEST_F(ShowerRecalculateTest, AnEdgeLeftUncalculatedStopsTheRun) {
    AddPanels(*Shower, {{cSide, cInline}});
    KeepOnlyOwnMeasures();
    Recalculate();
    EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{"Edge found that has not been calculated."});
    EXPECT_FALSE(Shower->IsValid());
}

TEST_F(ShowerRecalculateTest, AnUnresolvedHeadSlopeStopsTheRunAndTakesTheAutomaticHardwareAway) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}});
    // Left 2000 and right 2010 give a rise of 10 across the panel. The remaining kind, the head,
    // gets 0, which the overall check accepts, so the run reaches the slope check.
    for (const auto& measure : Shower->TightMeasures()) {
        const double length = measure->Kind() == TKind::tmkLeft    ? 2000
                              : measure->Kind() == TKind::tmkRight ? 2010
                              : measure->Kind() == TKind::tmkBase  ? 900
                                                                   : 0;
        measure->StoredLength().Assign(length / 25.4, length);
    }
    AddPlacedPart(P::ptWallClamp, panels[0]->LeftEdge(), 1, "AUTO", true);
    AddPlacedPart(P::ptWallClamp, panels[0]->RightEdge(), 2, "USER", false);
    // An empty clearance is planted on the bottom edge to show that the run clears the old
    // clearances before it stops.
    auto clearance = std::make_unique<TEdgeClearance>();
    panels[0]->BottomEdge()->TightGap().Clearances().Add(std::move(clearance));
    Recalculate();
    EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{"Unresolved Head Slope of 10mm Rise exists."});
    EXPECT_FALSE(Shower->IsValid());
    EXPECT_EQ(ItemCodes(), std::vector<std::string>{"USER"});
    EXPECT_EQ(panels[0]->BottomEdge()->TightGap().Clearances().Count(), 0);
}

// A missing kit stops the run without making the design invalid, but the design cannot be saved.
// Choosing a kit id is enough for the run to go on; no such part is in the master list here.
TEST_F(ShowerRecalculateTest, ASliderWithoutAKitStopsAfterItsClearancesAndStaysValid) {
    Shower->SetShowerType(TShowerType::stSlider);
    MeasuredThreePanels();
    EXPECT_EQ(AlertMessages(*Shower), std::vector<std::string>{"You must select a Slider Kit."});
    EXPECT_TRUE(Shower->IsValid());
    EXPECT_FALSE(Shower->Alerts().AllowSave());

    // With a kit the run goes on to the validation.
    Shower->PartSeries().SetSliderKitId(70);
    Recalculate();
    EXPECT_FALSE(HasAlert("You must select a Slider Kit."));
    EXPECT_TRUE(HasAlert("You have not selected a Hardware Finish"));
}

TEST_F(ShowerRecalculateTest, WithoutAutomaticHardwareTheUsersPartsStayButAutomaticTopEdgePartsGo) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    // Adding panels turns the automatic hardware on.
    Shower->SetAutoHardware(false);
    EnterMeasures(2000, 900);
    // The three parts cover the combinations that matter: automatic on a top edge, automatic on a
    // side, and the user's own on a top edge.
    AddPlacedPart(P::ptGlassClamp, panels[0]->TopEdge(), 1, "AUTO-TOP", true);
    AddPlacedPart(P::ptWallClamp, panels[2]->RightEdge(), 2, "AUTO-SIDE", true);
    AddPlacedPart(P::ptGlassClamp, panels[2]->TopEdge(), 3, "USER-TOP", false);
    Recalculate();
    // With automatic hardware off only the automatic top edge part is removed. Once it is on, the
    // automatic part on the side goes too, and the user's part survives both runs.
    EXPECT_EQ(ItemCodes(), (std::vector<std::string>{"AUTO-SIDE", "USER-TOP"}));
    Shower->SetAutoHardware(true);
    Recalculate();
    EXPECT_EQ(ItemCodes(), std::vector<std::string>{"USER-TOP"});
}

TEST_F(ShowerRecalculateTest, AWallOverADoorGivesTheTransomTheRest) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    TTransom* transom = AddTransom(*Shower, panels[1]);
    EnterMeasures(2400, 900);
    // The transom measure is present but 0, so its height is derived from the wall: 2400 less the
    // door's 1900 leaves 500. The entered door height is what satisfies the check on the pair.
    AddMeasure(*Shower, transom->Panel()->LeftEdge(), TKind::tmkTransom, 0);
    AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkDoor, 1900);
    Recalculate();
    EXPECT_FALSE(HasAlert(cDoorOrTransom));
    EXPECT_EQ(panels[1]->LeftOverall().Value(), 1900);
    EXPECT_EQ(transom->Panel()->LeftOverall().Value(), 500);
}

TEST_F(ShowerRecalculateTest, StockPanelsThatFitAreOfferedAndTakenWhenTheDefaultsSaySo) {
    // The first run is needed for its results: the stock part below copies the middle panel's
    // calculated size, and before the run there is none.
    const auto panels = MeasuredThreePanels();
    ASSERT_TRUE(Shower->IsValid());
    const TGlassPanel* panel = panels[1];
    // A stock fixed panel of exactly the size the recalculation gives the middle panel.
    auto stockPart = std::make_unique<TPart>();
    stockPart->SetId(1);
    stockPart->SetItemCode("SP1");
    stockPart->SetPartType(P::ptStockPanel);
    auto& stock = dynamic_cast<TPPStockPanel&>(*stockPart->Properties());
    stock.SetIsFixed(true);
    stock.SetWidth(panels[1]->Width().Value());
    stock.SetHeight(panels[1]->Height().Value());
    stock.SetGlassThickness(panels[1]->Thickness());
    stock.SetGlassTypeId(panels[1]->Glass().GlassType().Id());
    GetPartMasterList()->Add(std::move(stockPart));
    // The outer panels may fit the stock part as well, so the expected panels are worked out by
    // the same search instead of being written down. The assertions make sure that the list is not
    // empty and contains the middle panel.
    std::vector<const IAlertPanel*> fitting;
    for (const TGlassPanel* each : panels) {
        if (!StockPartsForPanel(*each).empty()) {
            fitting.push_back(each);
        }
    }
    ASSERT_FALSE(fitting.empty());
    ASSERT_NE(std::find(fitting.begin(), fitting.end(), panel), fitting.end())
        << "the stock panel is of the middle panel's size";

    // The panels are returned in alert order, so comparing them with the list above also checks
    // that the offers follow the order of the panels.
    const auto stockAlertPanels = [this] {
        std::vector<const IAlertPanel*> offered;
        for (const auto& alert : Shower->Alerts()) {
            if (const auto* stockAlert = dynamic_cast<const TStockPanelAvailableAlert*>(alert.get())) {
                offered.push_back(stockAlert->Panel());
            }
        }
        return offered;
    };
    Recalculate();
    EXPECT_EQ(stockAlertPanels(), fitting);
    EXPECT_FALSE(panel->IsStockPanel());

    Defaults->GetGlass()->SetAutoSelectStockPanel(true);
    Recalculate();
    // Taking the stock panel automatically does not withdraw the offer: the alerts stay the same
    // as in the run before.
    EXPECT_EQ(stockAlertPanels(), fitting);
    ASSERT_TRUE(panel->IsStockPanel());
    EXPECT_EQ(panel->GetStockPanel()->Id(), 1);
    // The panel holds a part of its own, not the one in the master list, so clearing that list
    // below leaves no dangling pointer in the panel.
    EXPECT_NE(panel->GetStockPanel(), GetPartMasterList()->ItemById(1));

    // Nothing fits any more: the stock panel goes and nothing is offered.
    GetPartMasterList()->Clear();
    Recalculate();
    EXPECT_TRUE(stockAlertPanels().empty());
    EXPECT_FALSE(panel->IsStockPanel());
}

// ---------------------------------------------------------------------------------------------
// Re-entrancy

TEST_F(ShowerRecalculateTest, ABracketClosedInsideTheRunNeitherRecalculatesNorNotifies) {
    auto hooked = std::make_shared<THookedCatalogue>();
    // The products are carried over so that the new catalogue offers the same glass. It is
    // registered before the new shower is made, so the design asks the hooked catalogue from the
    // start.
    hooked->Products = Catalogue->Products;
    Catalogue = hooked;
    SetDesignServices({Catalogue, Notifier});
    Shower = NewShower();
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    EnterMeasures(2000, 900);

    TCountingObserver observer;
    Shower->Attach(&observer);
    bool hookRan = false;
    bool calculatingInside = false;
    // Starts at -1 so that a hook that did not run cannot be taken for one that saw no updates.
    int updatesInside = -1;
    bool markerKept = false;
    // The hook is set only after the panels and measures are in place. Set earlier, it could be
    // used up by a finish request outside the run under test.
    hooked->Hook = [&] {
        hookRan = true;
        calculatingInside = Shower->Calculating();
        // A setter that brackets itself, and a bracketed change of the part list.
        Shower->RecalculateJunctions(-1);
        // Validating the design clears or rebuilds alerts, so a marker that survives the closed
        // bracket shows that no nested run took place.
        Shower->Alerts().Add(std::make_unique<TAlertHint>("marker"));
        Shower->Parts().BeginUpdate();
        Shower->Parts().EndUpdate();
        markerKept = Shower->Alerts().IndexOf("marker") >= 0;
        updatesInside = observer.Updates;
    };
    Recalculate();
    Shower->Detach(&observer);

    // This is asserted first because the values below mean something only if the hook ran.
    ASSERT_TRUE(hookRan) << "the run asks for edge finishes while it removes the hardware";
    EXPECT_TRUE(calculatingInside);
    EXPECT_EQ(updatesInside, 0);
    EXPECT_TRUE(markerKept) << "the part list's end of update validated the design inside the run";
    // However many brackets closed inside, the observers hear of the run once, after it has
    // finished, and the update count is back at 0.
    EXPECT_EQ(observer.Updates, 1);
    EXPECT_FALSE(Shower->Calculating());
    EXPECT_EQ(Shower->UpdateCount(), 0);
    EXPECT_TRUE(Shower->IsValid());
    (void)panels;
}

} // namespace
} // namespace vardell
