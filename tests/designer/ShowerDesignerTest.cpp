// The Builder tab: the schematic it builds from a design, the tool bar's changes to the design,
// and the menus' add, insert, remove and design commands, driven with clicks and the scripted
// dialogs in the real editor against the demo back end.
#include "designer/DesignerFixture.h"

#include "business/CatalogueRows.h"
#include "data_access/Storage.h"
#include "entities/AccountIntf.h"
#include "forms/designer/Templates.h"
#include "forms/designer/ufrmPartSeriesHeadSupport.h"
#include "forms/designer/ufrmTemplateSelector.h"
#include "forms/designer/ufrmTemplates.h"
#include "forms/designer/unitStyleSheet.h"
#include "forms/framework/EditRepository.h"
#include "models/CacheIntf.h"

#include <QListView>
#include <QScrollArea>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>

namespace vardell {

namespace {

using ShowerDesignerTest = TDesignerTest;
using P = TPanelInsertKind;
using T = TPanelType;

// The account's shower defaults, as the session holds them.
std::shared_ptr<IShowerDefaults> AccountDefaults() {
    // The pointer leads to the session's own defaults, not to test data. A test that changes the
    // glass or the stamps through it does so before opening the designer, so that the designer
    // starts from the changed values.
    return SessionDataCache()->GetMyAccount()->GetShowerDefaults();
}

// The catalogue product's id of that thickness (millimetres) and type description, or -1.
struct TCatalogueGlass {
    // All three ids stay -1 when nothing matches, so callers check for a product id above 0 before
    // they use the result.
    int ThicknessId = -1;
    int TypeId = -1;
    int ProductId = -1;
};
// Walks the product rows one by one, builds each product from its id and stops at the first that
// matches both values. The thickness is compared as an exact double, so pass the nominal figure,
// such as 10 or 12, and not a converted one.
TCatalogueGlass FindGlass(double AMillimetres, const std::string& AType) {
    TCatalogueGlass found;
    TDBGlassCatalogue& catalogue = DAStorage().GlassCatalogues().Catalogue();
    TMemDataTable& products = catalogue.Products();
    // The table belongs to the shared storage, and a filter left on it would hide rows from this
    // search. The filter is not put back afterwards, and the table's cursor stays on the matching
    // row or at the end.
    products.SetFiltered(false);
    for (products.First(); !products.Eof(); products.Next()) {
        const int id = static_cast<int>(products.FieldValue(products.FieldIndex("Id")).AsInteger());
        // The product is a temporary owned by this loop pass, and a row whose product comes back
        // null is skipped. Only the ids are copied out, so nothing in the result refers to it
        // later.
        std::unique_ptr<TGlassProduct> product = GetGlassProduct(DAStorage(), id);
        if (product && product->GlassType().Description() == AType &&
            product->Thickness().ValueMetric() == AMillimetres) {
            found = {product->Thickness().Id(), product->GlassType().Id(), id};
            break;
        }
    }
    return found;
}

// Pins the pixel layout of the schematic first, then the colours and the selection. The boxes come
// from left to right, which is why index i also names the joint between box i and box i + 1.
TEST_F(ShowerDesignerTest, MainBathroomShowsThreeBoxesTwoJunctionsAndTheSelectionInItsColour) {
    OpenDesigner();
    const std::vector<TSCGlassPanel*> boxes = PanelBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->y(), 32) << i;
        EXPECT_EQ(boxes[i]->size(), QSize(120, 180)) << i;
        if (i > 0) {
            // A step of 135 is a box of 120 plus a gap of 15 to the next one.
            EXPECT_EQ(boxes[i]->x() - boxes[i - 1]->x(), 135) << i;
        }
    }
    const std::vector<TSCJunction*> junctions = Controls<TSCJunction>();
    ASSERT_EQ(junctions.size(), 2u);
    const char* angles[] = {"180°", "90°"};
    for (size_t i = 0; i < junctions.size(); ++i) {
        // The gap is 15 wide, so its middle lies 7 past the box's right edge, and the junction is
        // 31 wide, so its left edge lies 15 before that middle. For a box at x = 100 the junction
        // starts at 100 + 120 + 7 - 15 = 212 and its middle pixel is 227, the middle of the gap
        // from 220 to 234.
        EXPECT_EQ(junctions[i]->geometry(), QRect(boxes[i]->x() + 120 + 7 - 15, 2, 31, 35))
            << "centred over the joint " << i;
        EXPECT_EQ(junctions[i]->Junction()->AngleText(), angles[i]);
        // The junction ends at 2 + 35 = 37 while the boxes begin at 32, so the two overlap by 5
        // pixels.
        EXPECT_GT(junctions[i]->y() + junctions[i]->height(), boxes[i]->y()) << "the point reaches the boxes";
    }

    // The extreme-left panel is selected; a grab shows it in the focused colour.
    ASSERT_EQ(Shower().SelectedPanel(), boxes[0]->Panel());
    // Samples one pixel at half the width and 12 above the bottom edge, which is (60, 168) in a
    // box of 120 by 180. The grab paints the box in its present state, so each call shows the
    // current selection.
    const auto fill = [](TSCGlassPanel* ABox) {
        return ABox->grab().toImage().pixelColor(ABox->width() / 2, ABox->height() - 12);
    };
    EXPECT_EQ(fill(boxes[0]), QColor(193, 215, 255));
    EXPECT_EQ(fill(boxes[1]), QColor(229, 238, 255));
    EXPECT_EQ(fill(boxes[2]), QColor(229, 238, 255));

    // A press on the middle box selects it at once, without a change of the design.
    TNotifyCounter notified(Shower());
    // Events are not pumped between the click and the checks below, so the selection and the new
    // colours must come from the mouse handling itself. The same box pointers are used again
    // afterwards, which holds because a selection does not rebuild the schematic.
    QTest::mousePress(boxes[1], Qt::LeftButton, {}, QPoint(60, 150));
    QTest::mouseRelease(boxes[1], Qt::LeftButton, {}, QPoint(60, 150));
    EXPECT_EQ(Shower().SelectedPanel(), boxes[1]->Panel());
    EXPECT_EQ(fill(boxes[0]), QColor(229, 238, 255));
    EXPECT_EQ(fill(boxes[1]), QColor(193, 215, 255));
    // Selecting a panel must not count as an edit, or a mere click would look like a changed
    // design.
    EXPECT_EQ(notified.Count, 0);

    // The wall boxes stand beside the outer boxes.
    TfrmBOShowerDesigner& designer = Designer();
    // Visibility is asked relative to the designer, so the answer depends on the wall box and the
    // parents between them, not on whether the window itself is on screen.
    EXPECT_TRUE(designer.chkLeftWall->isVisibleTo(&designer));
    EXPECT_EQ(designer.chkLeftWall->x(), 3);
    EXPECT_EQ(boxes[0]->x(), designer.chkLeftWall->x() + designer.chkLeftWall->width() + 16);
    EXPECT_EQ(designer.chkRightWall->x(), boxes[2]->x() + 120 + 16);
}

// Measures are looked up after the recalculation and matched to boxes through the panel they
// measure, so the test does not depend on the order in which the controls are found.
TEST_F(ShowerDesignerTest, AfterARecalculationTheBaseMeasuresStandUnderTheirBoxes) {
    OpenShapedDesigner();
    // The answer has to be in place before the click, because the question is asked while the
    // click is being handled.
    Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
    Designer().btnRecalculate->click();
    RunPending();
    const std::vector<TSCGlassPanel*> boxes = PanelBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    int simpleBases = 0;
    int wholeWidths = 0;
    for (TSCTightMeasure* measure : Controls<TSCTightMeasure>()) {
        // Composite base measures are left out because the geometry below describes a measure that
        // belongs to a single box.
        if (measure->TightMeasure()->Kind() != TTightMeasureKind::tmkBase ||
            measure->TightMeasure()->IsComposite())
            continue;
        ++simpleBases;
        TSCGlassPanel* box = BoxOf(measure->MeasuredPanel());
        ASSERT_NE(box, nullptr);
        // The return's bottom-left notch (50 wide) comes before its base.
        const int notch = measure->MeasuredPanel()->HasLeftNotch() ? 50 : 0;
        // The measure starts where the box ends, at 32 + 180 = 212. Under the return it is moved
        // right by 50 and is 70 wide, under the other two panels it has the full 120.
        EXPECT_EQ(measure->geometry(), QRect(box->x() + notch, 212, 120 - notch, 16));
        wholeWidths += notch == 0 ? 1 : 0;
    }
    // The counts keep the loop from passing without having checked anything: three bases must be
    // found, and exactly one of them must be the shortened one.
    EXPECT_EQ(simpleBases, 3);
    EXPECT_EQ(wholeWidths, 2);
    for (TSCTightMeasure* measure : Controls<TSCTightMeasure>())
        EXPECT_NE(measure->TightMeasure()->Kind(), TTightMeasureKind::tmkHead)
            << "head measures are not shown";
}

// Builds the editor by hand instead of through the fixture's opening call, because the selection
// has to be cleared and both observers attached before the editor is shown.
TEST_F(ShowerDesignerTest, OpeningADesignWithoutSelectionSelectsTheLeftPanelWithoutANotification) {
    Editor = TfrmCustom::Create<TfrmBOShowerEditor>(nullptr, CopyOf(CachedJob("Main bathroom")), &FContainer);
    TShower& shower = *Editor->Shower();
    shower.SetSelectedPanel(nullptr);
    ASSERT_EQ(shower.SelectedPanel(), nullptr);
    // Attached before the editor is shown, so the notification of the load is counted too. A count
    // of 2 would mean that the automatic selection had sent one of its own.
    TNotifyCounter notified(shower);
    struct TSelectionCounter : IqvObserver {
        void Update(TkwInterfacedObject*) override { ++Count; }
        int Count = 0;
    } selections;
    shower.AttachSelectedPanelChanged(&selections);
    Editor->show();
    RunPending();
    // The observer lives on this test's stack while the shower belongs to the editor, so it is
    // taken off before it goes out of scope.
    shower.DetachSelectedPanelChanged(&selections);
    EXPECT_EQ(shower.SelectedPanel(), shower.ExtremeLeftPanel());
    EXPECT_EQ(notified.Count, 1) << "the load's own notification only";
    EXPECT_EQ(selections.Count, 0);
    // Notifications must be on once loading is over, or later edits would not reach the schematic.
    // The OK button below stays disabled because the automatic selection is not an edit by the
    // user.
    EXPECT_TRUE(shower.NotifyUpdates());
    EXPECT_FALSE(Editor->btnOk->isEnabled());
}

// Runs the question twice on the same editor. The refused case has to come first, since it expects
// the three original panels and the accepted case removes them.
TEST_F(ShowerDesignerTest, ClearShowerActsOnOkOnlyAndLeavesAnEmptySchematicWhoseAddMenuWorks) {
    OpenDesigner();
    struct TCase {
        TMsgDlgBtn Answer;
        size_t Panels;
        int Notifications;
    };
    for (const TCase& c : {TCase{TMsgDlgBtn::mbCancel, 3, 0}, TCase{TMsgDlgBtn::mbOK, 0, 1}}) {
        TNotifyCounter notified(Shower());
        Asked->MessageAnswers = {c.Answer};
        // Messages pile up in the fixture, so they are cleared in each round to make the count of
        // 1 below mean this click alone.
        Asked->Messages.clear();
        Designer().btnClearShower->click();
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, rsClearShowerQuestion);
        EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}));
        EXPECT_EQ(Chain().size(), c.Panels);
        EXPECT_EQ(PanelBoxes().size(), c.Panels);
        // Clearing three panels counts as one change: a notification for each removed panel would
        // give 3 here.
        EXPECT_EQ(notified.Count, c.Notifications);
    }
    TfrmBOShowerDesigner& designer = Designer();
    EXPECT_TRUE(Controls<TSCJunction>().empty());
    EXPECT_TRUE(Controls<TSCTightMeasure>().empty());
    // With no outer boxes to stand beside, both wall boxes disappear. They come back with the
    // first panel, as the end of the test shows for the left one.
    EXPECT_FALSE(designer.chkLeftWall->isVisibleTo(&designer));
    EXPECT_FALSE(designer.chkRightWall->isVisibleTo(&designer));

    QMenu& menu = OpenAddMenu();
    Choose(menu, designer.actPanelSide);
    EXPECT_EQ(ChainTypes(), std::vector<TPanelType>{T::SidePanel});
    EXPECT_EQ(PanelBoxes().size(), 1u);
    EXPECT_TRUE(designer.chkLeftWall->isVisibleTo(&designer));
}

// Goes through all insert kinds for both shower types and compares each item with a set, so an
// item that is wrongly enabled fails just as one that is wrongly disabled.
TEST_F(ShowerDesignerTest, AnEmptyShowerOffersExactlyTheAddItemsThatNeedNoPanel) {
    struct TCase {
        TShowerType Type;
        std::set<P> Enabled;
    };
    const std::set<P> swing = {P::pikSide,          P::pikDoorHingedLeft180, P::pikDoorHingedRight180,
                               P::pikDoorDouble180, P::pikDoorDouble90,      P::pikGap180};
    std::set<P> slider = swing;
    // The sets differ in one item: a slider does not offer the double door at 90 degrees on an
    // empty design.
    slider.erase(P::pikDoorDouble90);
    OpenDesigner();
    for (const TCase& c : {TCase{TShowerType::stSwing, swing}, TCase{TShowerType::stSlider, slider}}) {
        // The design is emptied before the type is set, so the second round starts without panels
        // as well.
        Shower().ClearDesign();
        Shower().SetShowerType(c.Type);
        RunPending();
        QMenu& menu = OpenAddMenu();
        for (int i = 0; i < cPanelInsertKindCount; ++i) {
            // The action array is indexed by the numeric value of the insert kind. A change to the
            // enumeration's order has to be matched in the arrays of actions.
            QAction* action = Designer().AddActions[static_cast<size_t>(i)];
            EXPECT_EQ(action->isEnabled(), c.Enabled.count(static_cast<P>(i)) == 1)
                << action->objectName().toStdString()
                << (c.Type == TShowerType::stSlider ? " slider" : " swing");
        }
        // The menu is closed before the next round changes the shower under it.
        menu.hide();
    }
}

// A raked corner at the right end leaves no straight edge to join another panel to, so just the
// three gap kinds stay enabled.
TEST_F(ShowerDesignerTest, ARakedRightEndOffersOnlyTheGaps) {
    OpenDesigner();
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Designer().btnClearShower->click();
    Choose(OpenAddMenu(), Designer().actPanelSide);
    // Set straight on the corner, not through a menu command, so that the test depends on the
    // shape alone.
    Shower().ExtremeRightPanel()->TopRightCorner()->SetCornerType(TCornerType::Rake);
    // The menu is opened again after the corner has changed, so that the states read below belong
    // to the raked panel. They can still be read from the actions once it is hidden.
    OpenAddMenu().hide();
    for (int i = 0; i < cPanelInsertKindCount; ++i) {
        const auto kind = static_cast<P>(i);
        const bool gap = kind == P::pikGap180 || kind == P::pikGap135 || kind == P::pikGap90;
        EXPECT_EQ(Designer().AddActions[static_cast<size_t>(i)]->isEnabled(), gap)
            << Designer().AddActions[static_cast<size_t>(i)]->objectName().toStdString();
    }
}

// Each case opens an editor of its own, as an insertion would shift the positions that the next
// case relies on.
TEST_F(ShowerDesignerTest, InsertBeforeAndAfterTheLeftmostPanelInsertAtItsSides) {
    struct TCase {
        bool Before;
        // The place of the new gap in the chain: 0 when inserted before the leftmost panel, which
        // moves that panel to 1, and 1 when inserted after it, which leaves the panel at 0.
        size_t GapAt;
    };
    for (const TCase& c : {TCase{true, 0}, TCase{false, 1}}) {
        OpenDesigner();
        TGlassPanel* leftmost = Shower().ExtremeLeftPanel();
        QMenu& menu = OpenPanelMenu(leftmost);
        TfrmBOShowerDesigner& designer = Designer();
        QMenu* sub = c.Before ? designer.mnuInsertBefore : designer.mnuInsertAfter;
        ASSERT_TRUE(sub->menuAction()->isVisible());
        const TPanelInsertActions& items =
            c.Before ? designer.InsertBeforeActions : designer.InsertAfterActions;
        {
            // The inner block ends the counter's life before the editor is reset, since the editor
            // owns the shower that the counter watches.
            TNotifyCounter notified(Shower());
            Choose(menu, items[static_cast<size_t>(P::pikGap180)]);
            const std::vector<TGlassPanel*> chain = Chain();
            ASSERT_EQ(chain.size(), 4u);
            EXPECT_TRUE(chain[c.GapAt]->IsGap()) << (c.Before ? "before" : "after");
            EXPECT_EQ(chain[c.Before ? 1 : 0], leftmost);
            EXPECT_EQ(notified.Count, 1);
            EXPECT_EQ(PanelBoxes().size(), 4u);
        }
        Editor.reset();
    }
}

// The pair is compared from left to right. A swing shower gets hinges on the outer sides, left
// then right, and a slider gets the same two doors the other way round.
TEST_F(ShowerDesignerTest, ADoubleDoorStartsWithTheRightHingedDoorOnlyInASlider) {
    struct TCase {
        TShowerType Type;
        std::vector<TPanelType> Made;
    };
    OpenDesigner();
    for (const TCase& c : {TCase{TShowerType::stSwing, {T::DoorHingedLeft, T::DoorHingedRight}},
                           TCase{TShowerType::stSlider, {T::DoorHingedRight, T::DoorHingedLeft}}}) {
        // The doors of the previous round are removed and the pending work is done before the
        // counter starts, so it sees nothing but the two insertions.
        Shower().ClearDesign();
        Shower().SetShowerType(c.Type);
        RunPending();
        TNotifyCounter notified(Shower());
        Choose(OpenAddMenu(), Designer().actDoorDouble180);
        EXPECT_EQ(ChainTypes(), c.Made);
        EXPECT_EQ(notified.Count, 2) << "each door is its own change";
    }
}

// Compares the visible items as a list, so their order counts as well as their presence. An item
// added to the menu or moved within it has to be changed here too.
TEST_F(ShowerDesignerTest, ThePanelMenuShowsTheItemsOfThePanelsKind) {
    OpenShapedDesigner();
    const std::vector<TGlassPanel*> chain = Chain();
    ASSERT_EQ(chain.size(), 3u);
    struct TCase {
        size_t Panel;
        std::vector<std::string> Items;
    };
    // Main bathroom: a side panel with a raked top-right corner, a door hinged left, a return with
    // a radiused top-left corner and a bottom-left notch.
    const TCase cases[] = {
        {0,
         {"Add Left Rake", "Add Left Radius", "Add Left Notch", "Add Right Notch", "Add Buttress/Kneewall",
          "Insert Before...", "Insert After...", "Remove Panel", "Edit Panel"}},
        {1,
         {"Add Fixed Transom", "Add Operable Transom", "Add Gap Transom", "Switch Door Left/Right",
          "Insert Before...", "Insert After...", "Remove Door", "Edit Panel"}},
        {2,
         {"Add Right Rake", "Add Right Radius", "Remove Left Notch", "Insert Before...", "Remove Panel",
          "Edit Panel"}},
    };
    // An occupied corner drops its add items. The first panel has a raked top-right corner and so
    // lacks the right rake and right radius, and the return has a bottom-left notch and so offers
    // its removal in place of adding it.
    for (const TCase& c : cases) {
        QMenu& menu = OpenPanelMenu(chain[c.Panel]);
        EXPECT_EQ(Shower().SelectedPanel(), chain[c.Panel]) << "the right press selects first";
        EXPECT_EQ(VisibleItems(menu), c.Items) << c.Panel;
        menu.hide();
    }
}

// The command has no panel argument: it works on the selection, which the right press that opens
// the menu has just moved to the door.
TEST_F(ShowerDesignerTest, RemoveDoorTakesTheSelectedPanelOut) {
    OpenDesigner();
    TGlassPanel* door = Chain()[1];
    QMenu& menu = OpenPanelMenu(door);
    TNotifyCounter notified(Shower());
    Choose(menu, Designer().actRemoveDoor);
    // The side panel and the return become neighbours and keep their own types.
    EXPECT_EQ(ChainTypes(), (std::vector<TPanelType>{T::SidePanel, T::ReturnPanel}));
    EXPECT_EQ(notified.Count, 1);
    EXPECT_EQ(PanelBoxes().size(), 2u);
}

// A recalculation may change many measures, yet it must reach the observers as a single
// notification. The refused question comes first and must leave the count at 0.
TEST_F(ShowerDesignerTest, RecalculateAsksAndNotifiesExactlyOnceOnYes) {
    OpenDesigner();
    struct TCase {
        TMsgDlgBtn Answer;
        int Notifications;
    };
    for (const TCase& c : {TCase{TMsgDlgBtn::mbNo, 0}, TCase{TMsgDlgBtn::mbYes, 1}}) {
        TNotifyCounter notified(Shower());
        Asked->Messages.clear();
        Asked->MessageAnswers = {c.Answer};
        Designer().btnRecalculate->click();
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, rsRecalculateQuestion);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtWarning);
        EXPECT_EQ(notified.Count, c.Notifications);
    }
}

// The slope is worked out from head measures, so both a design without panels and one whose panel
// is still unmeasured have to be turned down with a message.
TEST_F(ShowerDesignerTest, HeadSlopeIsRefusedUntilTheHeadIsMeasured) {
    // Without panels, and with a new panel whose head is not measured yet.
    for (const bool withPanel : {false, true}) {
        SCOPED_TRACE(withPanel ? "an unmeasured panel" : "no panels");
        OpenDesigner();
        Shower().ClearDesign();
        // A panel inserted straight into the design has not been through a recalculation, which is
        // what leaves its head unmeasured.
        if (withPanel)
            Shower().InsertPanel(0, TPanelType::SidePanel, TShowerConfiguration::scInline);
        RunPending();
        ASSERT_EQ(Chain().size(), withPanel ? 1u : 0u);
        // The text form covers the design as a whole, so comparing it before and after catches a
        // change that sent no notification.
        const std::string before = Shower().ToString();
        {
            TNotifyCounter notified(Shower());
            Asked->Messages.clear();
            Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
            Designer().btnHeadSlope->click();
            RunPending();
            ASSERT_EQ(Asked->Messages.size(), 1u);
            // Only the expected sentence is searched for, so the message may carry other text
            // around it.
            EXPECT_NE(Asked->Messages[0].Text.find(rsHeadSlopeNeedsMeasures), std::string::npos);
            EXPECT_EQ(notified.Count, 0);
            EXPECT_EQ(Shower().ToString(), before);
        }
        Editor.reset();
    }
}

// Two separate conditions are tested. Validity decides whether the command is enabled, while a
// stock panel leaves it enabled and is refused with a message when the command runs.
TEST_F(ShowerDesignerTest, EditPanelNeedsAValidDesignAndRefusesAStockPanel) {
    OpenShapedDesigner();
    TfrmBOShowerDesigner& designer = Designer();
    EXPECT_FALSE(Shower().IsValid());
    EXPECT_FALSE(designer.actEditPanel->isEnabled()) << "an invalid design";
    EXPECT_FALSE(designer.btnEditPanel->isEnabled());

    // The same design read as valid, its left panel a stock panel.
    std::string text = Shower().ToString();
    const std::string invalid = "IsValid=\"false\"";
    // If the attribute were missing, find would give npos and replace would throw, so a changed
    // text format stops the test here instead of letting it go on with an invalid design.
    text.replace(text.find(invalid), invalid.size(), "IsValid=\"true\"");
    Shower().FromString(text);
    // The panel is fetched again after the design has been read from text, as pointers taken
    // before that may no longer be good.
    Shower().Panels().GetItem(0)->SetStockPanel(std::make_unique<TPart>());
    // The stock panel was set directly on the panel, so the designer is told by hand and the
    // pending work is run before the actions are checked.
    Shower().Notify();
    RunPending();
    ASSERT_TRUE(Shower().IsValid());
    EXPECT_TRUE(designer.actEditPanel->isEnabled());
    Shower().SetSelectedPanel(Shower().Panels().GetItem(0));
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    // Counting starts after the selection and the preparation, so that only the refused edit is
    // watched.
    TNotifyCounter notified(Shower());
    const std::string before = Shower().ToString();
    // A double-click on the box edits the panel once the click has finished.
    TSCGlassPanel* box = BoxOf(Shower().Panels().GetItem(0));
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(60, 150));
    EXPECT_TRUE(Asked->Messages.empty()) << "not inside the click";
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_NE(Asked->Messages[0].Text.find(rsCannotEditStockPanel), std::string::npos);
    EXPECT_EQ(notified.Count, 0);
    EXPECT_EQ(Shower().ToString(), before) << "the refusal changes nothing";
    EXPECT_EQ(PanelBoxes().size(), 3u) << "the schematic stays";
}

// A shower needs something to hold it. Without a head support the last wall box is disabled once
// the other is cleared, and with one both walls may be cleared.
TEST_F(ShowerDesignerTest, WallsCanBothGoOnlyWithAHeadSupport) {
    struct TCase {
        bool HeadSupport;
        bool RightWallEnabledAfter;
    };
    for (const TCase& c : {TCase{false, false}, TCase{true, true}}) {
        OpenDesigner();
        TfrmBOShowerDesigner& designer = Designer();
        TfrmBOPartSeriesHeadSupport* frame = designer.HeadSupportFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->chkHeadSupport->isVisibleTo(&designer)) << "the frame stands in the tool bar";
        if (c.HeadSupport) {
            // A glass lid chosen in the tool bar's frame.
            frame->cbxHeadSupportType->SetEditValue(
                TVariant(static_cast<int>(THeadSupportType::hstGlassHeader)));
            RunPending();
            // Choosing the type may tick the box already. Clicking it regardless could take the
            // support off again, so it is set only when it is still clear.
            if (!frame->chkHeadSupport->isChecked())
                frame->chkHeadSupport->setChecked(true);
            RunPending();
            ASSERT_TRUE(Shower().PartSeries().HeadSupport().IsSpecified());
        }
        ASSERT_TRUE(designer.chkLeftWall->isEnabled());
        ASSERT_TRUE(designer.chkRightWall->isEnabled());
        // A ceiling-high design and a head support exclude each other, so the ceiling box is
        // enabled only in the case without the support, and the glass header's edit item shows
        // only in the case with it.
        EXPECT_EQ(designer.chkToCeiling->isEnabled(), !c.HeadSupport);
        EXPECT_EQ(designer.lciEditGlassHeader->isVisibleTo(&designer), c.HeadSupport);
        {
            TNotifyCounter notified(Shower());
            QTest::mouseClick(designer.chkLeftWall, Qt::LeftButton, {},
                              QPoint(designer.chkLeftWall->width() - 6, 8));
            EXPECT_FALSE(Shower().LeftWall());
            EXPECT_TRUE(Shower().RightWall());
            EXPECT_EQ(notified.Count, 1);
            // This is the rule under test: after the left wall has gone, the right one can be
            // cleared only if the head support can take over.
            EXPECT_EQ(designer.chkRightWall->isEnabled(), c.RightWallEnabledAfter)
                << (c.HeadSupport ? "with" : "without") << " a head support";
            // The cleared left box has to stay enabled in both cases, or the user could not put
            // that wall back.
            EXPECT_TRUE(designer.chkLeftWall->isEnabled()) << "the right wall is still ticked";
        }
        Editor.reset();
    }
}

TEST_F(ShowerDesignerTest, ToCeilingAndTheMeasuringSystemChangeTheDesignOnce) {
    OpenDesigner();
    TfrmBOShowerDesigner& designer = Designer();
    TNotifyCounter notified(Shower());
    // The expected values are taken from the state found here, so the test holds whichever way the
    // demo design starts.
    const bool ceiling = Shower().ToCeiling();
    QTest::mouseClick(designer.chkToCeiling, Qt::LeftButton, {},
                      QPoint(6, designer.chkToCeiling->height() / 2));
    EXPECT_EQ(Shower().ToCeiling(), !ceiling);
    EXPECT_EQ(notified.Count, 1);
    EXPECT_EQ(designer.chkToCeiling->isChecked(), !ceiling);

    QTest::mouseClick(designer.rbMeasureCentreLine, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(Shower().VoidMeasureSystem(), TVoidMeasureSystem::vmCentreline);
    // Moving the choice clears one radio button and sets another, which is two toggles. The design
    // must be written for just one of them, or the count would be 3 here.
    EXPECT_EQ(notified.Count, 2) << "one change for the move of the choice";
    QTest::mouseClick(designer.rbMeasureExteriorGlass, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(Shower().VoidMeasureSystem(), TVoidMeasureSystem::vmExteriorGlass);
    EXPECT_EQ(notified.Count, 3);
    EXPECT_TRUE(designer.rbMeasureExteriorGlass->isChecked());
    EXPECT_FALSE(designer.rbMeasureCentreLine->isChecked());
}

// Changing the thickness may also change the glass type. The type is kept if a product exists in
// the new thickness, otherwise the type of the account's default product is used.
TEST_F(ShowerDesignerTest, ANewThicknessKeepsTheGlassTypeOrFallsBackToTheDefaultProducts) {
    const TCatalogueGlass defaultGlass = FindGlass(10, "Clear");
    ASSERT_GT(defaultGlass.ProductId, 0);
    // Set before any designer opens, so that the fallback type is known to be Clear in each case.
    AccountDefaults()->GetGlass()->SetProductId(defaultGlass.ProductId);
    struct TCase {
        double From;
        const char* FromType;
        double To;
        const char* Expected;
    };
    const TCase cases[] = {
        {8, "Bronze", 10, "Bronze"}, // offered in 10 mm too
        {8, "Bronze", 12, "Clear"},  // not offered: the default product's type
        {10, "Low iron", 8, "Low iron"},
        {10, "Satin (frosted)", 12, "Clear"},
    };
    for (const TCase& c : cases) {
        OpenDesigner();
        const TCatalogueGlass from = FindGlass(c.From, c.FromType);
        ASSERT_GT(from.ProductId, 0) << c.FromType;
        {
            // The update object is confined to the block, so it has ended before the pending work
            // runs and the tool bar shows the starting glass.
            TShowerUpdate update(&Shower());
            Shower().SetGlass(GetGlassProduct(DAStorage(), from.ProductId));
        }
        RunPending();
        TfrmBOShowerDesigner& designer = Designer();
        ASSERT_EQ(designer.cbxGlassType->currentText().toStdString(), c.FromType);
        // In the case from 8 mm Bronze to 12 mm this finds 12 mm Clear. The default product is 10
        // mm, so the expected glass takes its type from the default but its thickness from the
        // user's choice.
        const TCatalogueGlass to = FindGlass(c.To, c.Expected);
        {
            TNotifyCounter notified(Shower());
            // The position is looked up by the thickness id, as the order of the list is not part
            // of this test.
            const int index = designer.cbxGlassThickness->Properties().IndexOfValue(TVariant(to.ThicknessId));
            ASSERT_GE(index, 0);
            designer.cbxGlassThickness->setCurrentIndex(index);
            RunPending();
            EXPECT_EQ(Shower().Glass().GlassType().Description(), c.Expected) << c.FromType << " to " << c.To;
            EXPECT_EQ(Shower().Glass().Id(), to.ProductId);
            EXPECT_EQ(designer.cbxGlassType->currentText().toStdString(), c.Expected);
            // Thickness and type can both change in one step, as from Bronze to Clear, and still
            // make a single notification.
            EXPECT_EQ(notified.Count, 1);
        }
        Editor.reset();
    }
}

// A design may hold a type id that the catalogue list does not have. The description then decides
// which entry is shown.
TEST_F(ShowerDesignerTest, AGlassTypeIdNotInTheListIsFoundByItsDescription) {
    OpenDesigner();
    const TCatalogueGlass glass = FindGlass(8, "Satin (frosted)");
    std::unique_ptr<TGlassProduct> product = GetGlassProduct(DAStorage(), glass.ProductId);
    // Changes just this copy of the product; its description stays as it was and is the one link
    // left to the list.
    product->GlassType().SetId(987654);
    {
        TShowerUpdate update(&Shower());
        Shower().SetGlass(std::move(product));
    }
    RunPending();
    EXPECT_EQ(Designer().cbxGlassType->currentText().toStdString(), "Satin (frosted)");
    // The box holds the id of the list's own entry and not the 987654 that the design brought
    // along.
    EXPECT_EQ(Designer().cbxGlassType->EditValue().AsInteger(), glass.TypeId);
}

// The design keeps the treatments chosen in the tool bar, and each glass panel has a list of its
// own. A change is passed to the panels as an addition or a removal, so entries that only a panel
// has survive.
TEST_F(ShowerDesignerTest, TreatmentsChangeEveryGlassPanelAndLeaveThePanelsOwnOnes) {
    OpenDesigner();
    TfrmBOShowerDesigner& designer = Designer();
    ASSERT_EQ(designer.cbxGlassTreatments->ItemCount(), 2);
    ASSERT_EQ(designer.cbxGlassTreatments->ItemText(0).toStdString(), "Easy-clean coating");
    TGlassPanel* door = Chain()[1];
    // Written directly into the door's list before the counter starts. It stands for a treatment
    // that the tool bar does not offer.
    door->GlassTreatments().push_back("Sandblasted logo");

    TNotifyCounter notified(Shower());
    designer.cbxGlassTreatments->SetChecked(0, true);
    EXPECT_EQ(notified.Count, 1);
    EXPECT_EQ(Shower().GlassTreatments(), std::vector<std::string>{"Easy-clean coating"});
    for (TGlassPanel* panel : Chain())
        EXPECT_NE(
            std::find(panel->GlassTreatments().begin(), panel->GlassTreatments().end(), "Easy-clean coating"),
            panel->GlassTreatments().end());
    // The new treatment is added at the end, behind the panel's own entry. Replacing the list by
    // the design's would lose the logo.
    EXPECT_EQ(door->GlassTreatments(), (std::vector<std::string>{"Sandblasted logo", "Easy-clean coating"}));

    designer.cbxGlassTreatments->SetChecked(1, true);
    designer.cbxGlassTreatments->SetChecked(0, false);
    EXPECT_EQ(Shower().GlassTreatments(), std::vector<std::string>{"Heat soak test"});
    // The door's list went from logo and coating to logo, coating and soak test, and then lost the
    // coating. The three ticks made three notifications in all.
    EXPECT_EQ(door->GlassTreatments(), (std::vector<std::string>{"Sandblasted logo", "Heat soak test"}));
    EXPECT_EQ(Chain()[0]->GlassTreatments(), std::vector<std::string>{"Heat soak test"});
    EXPECT_EQ(notified.Count, 3);
    EXPECT_EQ(designer.cbxGlassTreatments->DisplayText().toStdString(), "Heat soak test");
}

TEST_F(ShowerDesignerTest, TheStampListsTheAccountsStampsAndNoStamp) {
    // The list is filled before the designer opens, which is when the box takes its items from it.
    AccountDefaults()->GetGlass()->GetStampDefaults()->GetGlassStampList() = {"SafetyMark", "HarbourGlass",
                                                                              "Tempered"};
    OpenDesigner();
    TfrmBOShowerDesigner& designer = Designer();
    std::vector<std::string> items;
    for (int i = 0; i < designer.cbxGlassStamp->count(); ++i)
        items.push_back(designer.cbxGlassStamp->itemText(i).toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"No Stamp", "SafetyMark", "HarbourGlass", "Tempered"}));
    ASSERT_EQ(Shower().GlassStamp(), std::optional<std::string>("Tempered")) << "the demo design's stamp";
    EXPECT_EQ(designer.cbxGlassStamp->currentText().toStdString(), "Tempered");
    // Index 0 is the entry for no stamp, so the account's stamps are one place further on: index 2
    // is the second of them, HarbourGlass.
    designer.cbxGlassStamp->setCurrentIndex(2);
    RunPending();
    EXPECT_EQ(Shower().GlassStamp(), std::optional<std::string>("HarbourGlass"));
    designer.cbxGlassStamp->setCurrentIndex(0);
    RunPending();
    // No stamp is stored as an empty optional. The text of the entry must not end up in the design
    // as if it were a stamp's name.
    EXPECT_EQ(Shower().GlassStamp(), std::nullopt);
    EXPECT_EQ(designer.cbxGlassStamp->currentText().toStdString(), "No Stamp");
}

// With a notch at both ends, only the left one moves and shortens the measure: in a box of 120 it
// starts at 50 and is 70 wide, not 20.
TEST_F(ShowerDesignerTest, ABaseMeasureUnderTwoBottomNotchesStartsAfterTheLeftOne) {
    OpenDesigner();
    TGlassPanel* side = Chain()[0];
    {
        TShowerUpdate update(&Shower());
        side->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
        side->BottomRightCorner()->SetCornerType(TCornerType::Notch);
        // Asks for the measures to be made when the design is calculated, since the corners are
        // changed here without a click on the recalculate button. Without them there would be no
        // base measure to look at.
        Shower().SetGenerateTightMeasuresOnCalculate(true);
    }
    RunPending();
    TSCGlassPanel* box = BoxOf(side);
    ASSERT_NE(box, nullptr);
    TSCTightMeasure* base = nullptr;
    for (TSCTightMeasure* measure : Controls<TSCTightMeasure>())
        if (measure->MeasuredPanel() == side && measure->TightMeasure()->Kind() == TTightMeasureKind::tmkBase)
            base = measure;
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->x(), box->x() + 50);
    EXPECT_EQ(base->width(), box->width() - 50);
    EXPECT_EQ(base->y(), box->y() + box->height());
    QMenu& menu = OpenPanelMenu(side);
    // While both notches are there, the menu offers to remove the left one only.
    EXPECT_TRUE(Designer().actRemoveLeftNotch->isVisible());
    EXPECT_FALSE(Designer().actRemoveRightNotch->isVisible());
    menu.hide();
}

// The same editor serves both rounds, with Cancel first, because OK replaces the design that the
// cancelled round compares with.
TEST_F(ShowerDesignerTest, LoadFromTemplateReplacesTheDesignInOneNotificationOnOkOnly) {
    OpenDesigner();
    const std::string before = Shower().ToString();
    struct TCase {
        int Result;
        bool Replaced;
    };
    for (const TCase& c : {TCase{mrCancel, false}, TCase{mrOk, true}}) {
        TNotifyCounter notified(Shower());
        TTemplate* chosen = nullptr;
        // Offscreen the cards have no pictures, which the browser says once.
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        // Queued before the click, as it runs in place of the modal loop while the click is
        // handled. It captures locals by reference, which is fine because it is used up within the
        // same round.
        Asked->ModalActions.push_back([&chosen, &c](QWidget* AForm) {
            auto* selector = dynamic_cast<TfrmTemplateSelector*>(AForm);
            EXPECT_NE(selector, nullptr);
            // The lambda returns a result code, and a fatal assertion can be used only in a
            // function returning void. So a wrong form is reported above and then left by an
            // explicit return.
            if (selector == nullptr)
                return int(mrCancel);
            // Shown as the modal show shows it; the browser comes with the selector's timer.
            selector->show();
            RunPending();
            // The timer is stopped and its signal sent by hand, so the browser appears without
            // waiting and the timer cannot fire a second time during the pending work.
            selector->Timer1->stop();
            EXPECT_TRUE(QMetaObject::invokeMethod(selector->Timer1, "timeout", Qt::DirectConnection));
            RunPending();
            chosen = selector->Template();
            selector->hide();
            return c.Result;
        });
        Designer().btnUseTemplate->click();
        RunPending();
        // The list of forms is not cleared between the rounds, so it holds one entry after Cancel
        // and two after OK. Both must be the same selector.
        ASSERT_EQ(Asked->ModalForms.size(), c.Replaced ? 2u : 1u);
        EXPECT_EQ(Asked->ModalForms.back(), Designer().TemplateSelector()) << "made once and kept";
        if (!c.Replaced) {
            EXPECT_EQ(notified.Count, 0);
            EXPECT_EQ(Shower().ToString(), before);
            continue;
        }
        ASSERT_NE(chosen, nullptr);
        // Taking over a template replaces all panels, but observers must see it as one change and
        // not as a clearing followed by insertions.
        EXPECT_EQ(notified.Count, 1);
        EXPECT_NE(Shower().ToString(), before);
        EXPECT_EQ(Shower().TemplateId(), chosen->DBTemplateId());
        EXPECT_EQ(PanelBoxes().size(), Chain().size());
    }
}

// A notch at the bottom needs something beside it to sit on. If the left neighbour is a plain side
// panel, the command turns that neighbour into a kneewall in addition to notching the chosen
// panel.
TEST_F(ShowerDesignerTest, AddLeftNotchBesideAPlainFixedPanelGivesItAKneewallAndSelectsIt) {
    OpenDesigner();
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Designer().btnClearShower->click();
    RunPending();
    Choose(OpenAddMenu(), Designer().actPanelSide);
    Choose(OpenAddMenu(), Designer().actPanelSide);
    const std::vector<TGlassPanel*> chain = Chain();
    ASSERT_EQ(chain.size(), 2u);
    QMenu& menu = OpenPanelMenu(chain[1]);
    TNotifyCounter notified(Shower());
    Choose(menu, Designer().actAddLeftNotch);
    EXPECT_TRUE(chain[1]->HasLeftNotch());
    EXPECT_EQ(chain[0]->PanelType(), T::SideNib) << "the neighbour became a kneewall";
    // The selection moves from the panel whose menu was used to its changed neighbour.
    EXPECT_EQ(Shower().SelectedPanel(), chain[0]);
    // Two panels change here, so the test asks for at least one notification and leaves the exact
    // number open.
    EXPECT_GE(notified.Count, 1);
    // The kneewall's box is a nib's height shorter; the notched panel offers its removal.
    EXPECT_EQ(BoxOf(chain[0])->height(), 180 - 30);
    QMenu& again = OpenPanelMenu(chain[1]);
    // Adding and removing take each other's place: a corner that is notched offers only the
    // removal.
    EXPECT_TRUE(Designer().actRemoveLeftNotch->isVisible());
    EXPECT_FALSE(Designer().actAddLeftNotch->isVisible());
    again.hide();
}

// One command of each family, chosen in the panel's menu, reaches the design and the schematic.
TEST_F(ShowerDesignerTest, EachCommandFamilyOfThePanelMenuChangesTheDesign) {
    struct TCase {
        const char* Name;
        const char* Job; // nullptr: "Main bathroom" with its corner shapes
        size_t Panel;
        // A pointer to a member and not to an action, because each case opens a new designer and
        // its actions do not exist yet when the table is written.
        QAction* TfrmBOShowerDesigner::*Action;
        // Judges the result from the shower and the panel the menu was opened on. The transom case
        // needs the shower too, as it also checks the list of transoms.
        std::function<bool(TShower&, TGlassPanel&)> Done;
    };
    const TCase cases[] = {
        {"left rake", "Main bathroom", 0, &TfrmBOShowerDesigner::actAddLeftRake,
         [](TShower&, TGlassPanel& P) { return P.HasLeftRake(); }},
        {"right radius", "Main bathroom", 2, &TfrmBOShowerDesigner::actAddRightRadius,
         [](TShower&, TGlassPanel& P) { return P.HasRightRadius(); }},
        {"remove left notch", nullptr, 2, &TfrmBOShowerDesigner::actRemoveLeftNotch,
         [](TShower&, TGlassPanel& P) { return !P.HasNotch(); }},
        {"kneewall", "Main bathroom", 0, &TfrmBOShowerDesigner::actAddNib,
         [](TShower&, TGlassPanel& P) { return P.PanelType() == T::SideNib; }},
        {"switch door", "Main bathroom", 1, &TfrmBOShowerDesigner::actSwitchDoor,
         [](TShower&, TGlassPanel& P) { return P.PanelType() == T::DoorHingedRight; }},
        {"fixed transom", "Main bathroom", 1, &TfrmBOShowerDesigner::actAddFixedTransom,
         [](TShower& S, TGlassPanel& P) {
             return P.HasTransom() && S.Transoms().Count() == 1 &&
                    S.Transoms().GetItem(0)->TransomType() == TTransomType::FixedTransom;
         }},
        {"slider inner/outer", "Show home en-suite", 1, &TfrmBOShowerDesigner::actSwitchSlider,
         [](TShower&, TGlassPanel& P) { return !P.IsInner(); }},
    };
    for (const TCase& c : cases) {
        // The case that removes a notch needs a panel that already has one, so it uses the shaped
        // design. The other cases start from the plain job they name.
        if (c.Job == nullptr)
            OpenShapedDesigner();
        else
            OpenDesigner(c.Job);
        TGlassPanel* panel = Chain().at(c.Panel);
        QMenu& menu = OpenPanelMenu(panel);
        {
            // The counter lets go of the design before the editor, which owns it, goes.
            TNotifyCounter notified(Shower());
            // The member pointer is applied to the designer of this round. The panel pointer taken
            // before stays in use below, as these commands alter the panel and do not replace it.
            Choose(menu, Designer().*c.Action);
            EXPECT_TRUE(c.Done(Shower(), *panel)) << c.Name;
            EXPECT_GE(notified.Count, 1) << c.Name;
        }
        EXPECT_EQ(PanelBoxes().size(), Chain().size()) << c.Name << ": the schematic was rebuilt";
        Editor.reset();
    }
}

// Adds and removes a transom through the menus and follows the boxes, which share the height of a
// full box while the transom is there.
TEST_F(ShowerDesignerTest, ATransomStandsAboveItsDoorAndGoesAgainWithItsRemoveItem) {
    OpenDesigner();
    TGlassPanel* door = Chain()[1];
    Choose(OpenPanelMenu(door), Designer().actAddFixedTransom);
    ASSERT_TRUE(door->HasTransom());
    TGlassPanel* transomPanel = door->Transom()->Panel();
    ASSERT_NE(transomPanel, nullptr);
    TSCGlassPanel* doorBox = BoxOf(door);
    TSCGlassPanel* transomBox = BoxOf(transomPanel);
    ASSERT_NE(transomBox, nullptr);
    EXPECT_EQ(transomBox->geometry(), QRect(doorBox->x(), 32, 120, 38));
    // The two boxes split the full 180: 38 for the transom, 2 between them and 140 for the door.
    // The door runs from 72 to 212 and so keeps its bottom edge.
    EXPECT_EQ(doorBox->geometry(), QRect(transomBox->x(), 72, 120, 140));
    const int doorLeft = doorBox->x(); // the boxes are made again after every change

    // The transom's own menu offers only its removal.
    QMenu& menu = OpenPanelMenu(transomPanel);
    EXPECT_EQ(VisibleItems(menu), (std::vector<std::string>{"Remove Fixed Transom", "Edit Panel"}));
    Choose(menu, Designer().actRemoveFixedTransom);
    EXPECT_FALSE(door->HasTransom());
    EXPECT_EQ(Shower().Transoms().Count(), 0);
    ASSERT_NE(BoxOf(door), nullptr);
    // The door has its full height back at the same place. Its box is looked up anew, because the
    // earlier pointer belongs to a schematic that has been replaced.
    EXPECT_EQ(BoxOf(door)->geometry(), QRect(doorLeft, 32, 120, 180));
    // The selected transom panel no longer exists, so the selection has to pass to the door
    // beneath it.
    EXPECT_EQ(Shower().SelectedPanel(), door);
}

// The insert items beside Main bathroom's door (hinged left, a side panel before it and a return
// after it): what may stand next to a door there.
TEST_F(ShowerDesignerTest, TheInsertItemsBesideADoorOfferWhatMayStandNextToIt) {
    // All states are read from one opening of the menu, before anything is inserted, and the same
    // menu then serves the insertion.
    OpenDesigner();
    TGlassPanel* door = Chain()[1];
    ASSERT_TRUE(door->IsDoorHingedLeft());
    QMenu& menu = OpenPanelMenu(door);
    TfrmBOShowerDesigner& designer = Designer();
    struct TCase {
        P Kind;
        bool Before;
        bool After;
    };
    const TCase cases[] = {
        {P::pikSide, true, true},
        {P::pikReturn135, true, true},
        {P::pikReturn90, true, true},
        {P::pikDoorHingedLeft180, false, false},
        {P::pikDoorHingedLeft135, false, false},
        {P::pikDoorHingedLeft90, false, false},
        {P::pikDoorHingedRight180, false, true},
        {P::pikDoorHingedRight135, false, false},
        {P::pikDoorHingedRight90, false, true},
        {P::pikDoorDouble180, false, false},
        {P::pikDoorDouble90, false, false},
        {P::pikGap180, true, true},
        {P::pikGap135, true, true},
        {P::pikGap90, true, true},
    };
    for (const TCase& c : cases) {
        const auto at = static_cast<size_t>(c.Kind);
        // Both arrays are indexed by the insert kind, and the two sides are checked separately
        // because they differ: a right-hinged door at 180 or 90 degrees may follow this door but
        // not come before it.
        EXPECT_EQ(designer.InsertBeforeActions[at]->isEnabled(), c.Before)
            << designer.InsertBeforeActions[at]->objectName().toStdString();
        EXPECT_EQ(designer.InsertAfterActions[at]->isEnabled(), c.After)
            << designer.InsertAfterActions[at]->objectName().toStdString();
    }
    // A right door inserted after it makes a double door: the pair has no switch item.
    TNotifyCounter notified(Shower());
    Choose(menu, designer.InsertAfterActions[static_cast<size_t>(P::pikDoorHingedRight180)]);
    EXPECT_EQ(ChainTypes(),
              (std::vector<TPanelType>{T::SidePanel, T::DoorHingedLeft, T::DoorHingedRight, T::ReturnPanel}));
    EXPECT_EQ(notified.Count, 1);
    // Position 1 is still the original left door, now half of a pair. Switching it alone would
    // break the pair, so that item is hidden while a transom can still be added.
    QMenu& pair = OpenPanelMenu(Chain()[1]);
    EXPECT_FALSE(designer.actSwitchDoor->isVisible());
    EXPECT_TRUE(designer.actAddFixedTransom->isVisible());
    pair.hide();
}

// The recalculation comes first because it makes the measures that are clicked later. The text of
// the design is taken after that and after the junctions are disabled, so those steps do not count
// as changes.
TEST_F(ShowerDesignerTest, AClickOnAJunctionOrAMeasureChangesNothing) {
    OpenDesigner();
    Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
    Designer().btnRecalculate->click();
    RunPending();
    // A disabled junction opens no editor.
    for (int i = 0; i < Shower().Junctions().Count(); ++i)
        Shower().Junctions().GetItem(i)->SetEnabled(false);
    const std::string before = Shower().ToString();
    TNotifyCounter notified(Shower());
    std::vector<TSCCustom*> clicked;
    for (TSCJunction* junction : Controls<TSCJunction>())
        clicked.push_back(junction);
    const std::vector<TSCTightMeasure*> measures = Controls<TSCTightMeasure>();
    // Without this check the test could pass without having clicked a single measure, and taking
    // the first one would be undefined on an empty list.
    ASSERT_FALSE(measures.empty());
    clicked.push_back(measures.front());
    for (TSCCustom* control : clicked)
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
    // Work that a click has put off, as the double-click on a panel does, gets its turn here,
    // before the design and the list of dialogs are checked.
    RunPending();
    EXPECT_EQ(notified.Count, 0);
    EXPECT_TRUE(Asked->ModalForms.empty()) << "no editor opens yet";
    EXPECT_EQ(Shower().ToString(), before);
}

} // namespace

} // namespace vardell
