// The part series editor as the catalogue uses it: the lists offer the parts of their position,
// the series changes only when the form is saved, and the saving rules of the positions, the
// hinge groups and the ticks.
#include "business/DesignFixture.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "forms/designer/ufrmPartSeriesData.h"
#include "forms/designer/ufrmPartSeriesHeadSupport.h"
#include "forms/framework/udtmSS.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

using P = TSeriesPosition;

// Positions in a series refer to a part by id, so these ids must differ from each other. None of
// them is -1, the id an empty position reports.
enum : int {
    cWallHinge = 1,
    cGlassHinge90 = 2,
    cGlassHinge135 = 3,
    cTopPivot = 4,
    cWallPivot = 5,
    cGlassPivot180 = 6,
    cWallClampA = 7,
    cWallClampB = 8,
    cChannel = 9,
    cHandle = 10,
    cSeal = 11,
    cWaterBar = 12,
    cGlassClamp90 = 13
};

// Each test starts with the same thirteen parts in the master list and a live data module. The
// expected lists in the tests depend on this set, so a part added in SetUp also changes what the
// combos offer.
class TPartSeriesDataTest : public TWithPartMasterLists<TShowerTest> {
protected:
    void SetUp() override {
        // The base set-up comes first because AddPart below writes into the list that
        // GetPartMasterList() returns.
        TWithPartMasterLists<TShowerTest>::SetUp();
        Module = std::make_unique<TdtmSS>();
        // dtmSS is a plain global pointer that owns nothing. Module holds the object, and TearDown
        // must reset both.
        dtmSS = Module.get();
        AddPart(cWallHinge, TPartType::ptWallHinge, "WH-1");
        // Glass parts need an angle because the lists of the glass positions go by it: GH-90
        // appears for the 90 hinge and not for the 135 one. No glass hinge or glass clamp of 180
        // is added, which is why those lists are expected to be empty.
        AddGlassPart<TPPGlassHinge>(cGlassHinge90, TPartType::ptGlassHinge, "GH-90", 90);
        AddGlassPart<TPPGlassHinge>(cGlassHinge135, TPartType::ptGlassHinge, "GH-135", 135);
        AddPart(cTopPivot, TPartType::ptTopBottomPivot, "PV-TB");
        AddPart(cWallPivot, TPartType::ptWallPivot, "PV-W");
        AddGlassPart<TPPGlassPivot>(cGlassPivot180, TPartType::ptGlassPivot, "GP-180", 180);
        // Two wall clamps exist so that a test can tell which part was stored, not merely that
        // some clamp was.
        AddPart(cWallClampA, TPartType::ptWallClamp, "WC-A");
        AddPart(cWallClampB, TPartType::ptWallClamp, "WC-B");
        AddPart(cChannel, TPartType::ptChannel, "CH-1");
        AddPart(cHandle, TPartType::ptHandle, "HD-1");
        AddPart(cSeal, TPartType::ptVinylProfile, "SL-1");
        AddPart(cWaterBar, TPartType::ptWaterBar, "WB-1");
        AddGlassPart<TPPGlassClamp>(cGlassClamp90, TPartType::ptGlassClamp, "GC-90", 90);
    }
    void TearDown() override {
        // The global is cleared before the module is destroyed, so nothing that runs during the
        // destruction finds a pointer to a dying object.
        dtmSS = nullptr;
        Module.reset();
        TWithPartMasterLists<TShowerTest>::TearDown();
    }

    // The list takes over the part, and the returned pointer is only borrowed from it. The type is
    // set before the part is added because AddGlassPart afterwards casts the properties to the
    // class that belongs to that type.
    static TPart* AddPart(int AId, TPartType AType, const std::string& AItemCode) {
        auto part = std::make_unique<TPart>(nullptr);
        part->SetId(AId);
        part->SetPartType(AType);
        part->SetItemCode(AItemCode);
        part->SetDescription("Part " + AItemCode);
        return GetPartMasterList()->Add(std::move(part));
    }
    // TProps must be the property class that goes with AType, otherwise the cast gives null. The
    // assertion then leaves this helper only, and SetUp carries on with the next part, so the item
    // code in the message tells which one failed.
    template <class TProps>
    static void AddGlassPart(int AId, TPartType AType, const std::string& AItemCode, double AAngle) {
        TPart* part = AddPart(AId, AType, AItemCode);
        auto* props = dynamic_cast<TProps*>(part->Properties());
        ASSERT_NE(props, nullptr) << AItemCode;
        props->SetAngle(AAngle);
    }

    // Sets the part and the selection together, as a ticked position has them. Tests that need a
    // part without a tick call SetId alone.
    static void Pick(TSeriesPart& APosition, int AId) {
        APosition.SetId(AId);
        APosition.SetSelected(true);
    }

    // Rows are returned in list order and include blank ones, so comparing the result also checks
    // the order and that no empty row was added.
    static std::vector<std::string> Texts(TLookupComboBox& ACombo) {
        std::vector<std::string> texts;
        for (int i = 0; i < ACombo.count(); ++i)
            texts.push_back(ACombo.itemText(i).toStdString());
        return texts;
    }

    // The form keeps working on ASeries itself, so the series must outlive it; the tests declare
    // the series first for that reason. The form is shown and its events are processed before it
    // is returned, so that mouse clicks and visibility checks meet a laid-out window.
    static TFormPtr<TfrmPartSeriesData> Open(TPartSeries& ASeries) {
        auto form = TfrmCustom::Create<TfrmPartSeriesData>(nullptr, &ASeries);
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Owner of the object behind dtmSS for the length of one test.
    std::unique_ptr<TdtmSS> Module;
};

} // namespace

TEST_F(TPartSeriesDataTest, EachListOffersThePartsOfItsPosition) {
    TPartSeries series(nullptr);
    auto form = Open(series);
    EXPECT_EQ(form->windowTitle().toStdString(), "Part Series");
    struct TCase {
        TSeriesPosition Position;
        std::vector<std::string> Offered;
    };
    // One part may serve several positions: PV-TB is offered for the top and the bottom pivot, and
    // GP-180 for the glass pivot of 180 and the transom pivot. An empty list means that no part of
    // the fixture fits, as with the left pivot of 90.
    const TCase cases[] = {
        {P::spHingeWall, {"WH-1"}},          {P::spHingeGlass90, {"GH-90"}},
        {P::spHingeGlass135, {"GH-135"}},    {P::spHingeGlass180, {}},
        {P::spPivotTop, {"PV-TB"}},          {P::spPivotBottom, {"PV-TB"}},
        {P::spPivotWall, {"PV-W"}},          {P::spPivotGlass180, {"GP-180"}},
        {P::spPivotTransom, {"GP-180"}},     {P::spPivotLeft90, {}},
        {P::spClampWall, {"WC-A", "WC-B"}},  {P::spClampFloor, {"WC-A", "WC-B"}},
        {P::spClampGlass90, {"GC-90"}},      {P::spClampGlass180, {}},
        {P::spChannelWall, {"CH-1"}},        {P::spChannelFloor, {"CH-1"}},
        {P::spDoorHandle, {"HD-1"}},         {P::spDoorVinylHandleSide, {"SL-1"}},
        {P::spDoorVinylHingeSide, {"SL-1"}}, {P::spDoorSweep, {"SL-1"}},
        {P::spWaterBar, {"WB-1"}},
    };
    for (const TCase& c : cases) {
        // The caption names the failing position, since the lists compared below do not.
        SCOPED_TRACE(form->ItemOf(c.Position)->Caption().toStdString());
        EXPECT_EQ(Texts(*form->ListOf(c.Position)), c.Offered);
    }
    // Exactly the twelve positions of clamps, channels and door fittings have a tick.
    int boxes = 0;
    // Goes through all positions, including those missing from the table above. BoxOf gives null
    // for a position without a tick, so a hinge adds 0 and a wall clamp adds 1.
    for (int i = 0; i < cSeriesPositionCount; ++i)
        boxes += form->BoxOf(static_cast<TSeriesPosition>(i)) != nullptr ? 1 : 0;
    EXPECT_EQ(boxes, 12);
}

TEST_F(TPartSeriesDataTest, LoadingShowsTheHingeGroupInUseAndNothingChangesBeforeSaving) {
    TPartSeries series(nullptr);
    // Both groups hold a part here, so the hinge type alone decides which group the form shows as
    // in use.
    series.SetHingeType(THingeType::htPivot);
    Pick(series.HingeWall(), cWallHinge);
    Pick(series.PivotTop(), cTopPivot);
    Pick(series.PivotTransom(), cGlassPivot180);
    Pick(series.ClampWall(), cWallClampB);
    series.ClampFloor().SetId(cWallClampA); // a part, not ticked
    auto form = Open(series);

    EXPECT_FALSE(form->StandardHingesActive());
    // The group in use shows its marker and hides its button, while the other group shows the
    // button that would switch to it. isVisibleTo(form) asks about visibility within the form,
    // whatever the state of the window.
    EXPECT_TRUE(form->grpPivotHingesMarker->isVisibleTo(form.get()));
    EXPECT_FALSE(form->grpPivotHingesParentButton1->isVisibleTo(form.get()));
    EXPECT_TRUE(form->grpStandardHingesParentButton1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ItemOf(P::spHingeWall)->isEnabled());
    EXPECT_TRUE(form->ItemOf(P::spPivotTop)->isEnabled());
    EXPECT_TRUE(form->ListOf(P::spHingeWall)->currentText().isEmpty()) << "the unused group shows nothing";
    EXPECT_EQ(form->ListOf(P::spPivotTop)->currentText().toStdString(), "PV-TB");
    EXPECT_EQ(form->ListOf(P::spPivotTransom)->currentText().toStdString(), "GP-180");
    EXPECT_TRUE(form->BoxOf(P::spClampWall)->isChecked());
    EXPECT_EQ(form->ListOf(P::spClampWall)->currentText().toStdString(), "WC-B");
    EXPECT_FALSE(form->BoxOf(P::spClampFloor)->isChecked());
    EXPECT_EQ(form->ListOf(P::spClampFloor)->currentText().toStdString(), "WC-A");
    // Filling the lists and boxes from the series must not count as an edit.
    EXPECT_FALSE(form->DataChanged());

    // A change shows in the form only; the series is the same until it is saved.
    form->ListOf(P::spDoorHandle)->SetEditValue(cHandle);
    // Switching the group enables the hinge items and disables the pivot items at once, but the
    // hinge type stays htPivot in the series because SaveData has not run.
    QTest::mouseClick(form->grpStandardHingesParentButton1, Qt::LeftButton);
    EXPECT_TRUE(form->StandardHingesActive());
    EXPECT_TRUE(form->ItemOf(P::spHingeWall)->isEnabled());
    EXPECT_FALSE(form->ItemOf(P::spPivotTop)->isEnabled());
    EXPECT_TRUE(form->DataChanged());
    EXPECT_EQ(series.HingeType(), THingeType::htPivot);
    EXPECT_EQ(series.DoorHandle().Id(), -1);
}

TEST_F(TPartSeriesDataTest, AClickOnATickCaptionTogglesItsBoxAndATickedBoxFocusesItsList) {
    TPartSeries series(nullptr);
    auto form = Open(series);
    // QApplication::focusWidget() reports the focus of the active window, so the form has to be
    // active for the check below.
    form->activateWindow();
    TLayoutItem* item = form->ItemOf(P::spChannelFloor);
    QTest::mouseClick(item->CaptionLabel(), Qt::LeftButton);
    EXPECT_TRUE(form->BoxOf(P::spChannelFloor)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->ListOf(P::spChannelFloor));
    // The second click brings the box back to where it started, yet the form still counts as
    // changed: it records that an edit took place, not whether the values differ.
    QTest::mouseClick(item->CaptionLabel(), Qt::LeftButton);
    EXPECT_FALSE(form->BoxOf(P::spChannelFloor)->isChecked());
    EXPECT_TRUE(form->DataChanged());
}

// What SaveData stores, case by case: each case prepares the series, changes the form and
// checks the series after one save (and, where it says so, after a second one).
TEST_F(TPartSeriesDataTest, SavingStoresThePositionsByTheirRules) {
    // Prepare fills the series before the form opens, Change works on the open form, and Check
    // sees the series after the save that the loop makes.
    struct TCase {
        const char* Name;
        std::function<void(TPartSeries&)> Prepare;
        std::function<void(TfrmPartSeriesData&)> Change;
        std::function<void(TPartSeries&)> Check;
    };
    const TCase cases[] = {
        {"pivots in use: pivot type, the four hinges cleared, the pivots kept",
         [](TPartSeries& S) {
             S.SetHingeType(THingeType::htStandard);
             Pick(S.HingeWall(), cWallHinge);
             Pick(S.HingeGlass90(), cGlassHinge90);
             Pick(S.HingeGlass135(), cGlassHinge135);
         },
         [](TfrmPartSeriesData& F) {
             // The group is switched before the pivots are chosen, in the order a user must
             // follow, since the items of the unused group are disabled.
             QTest::mouseClick(F.grpPivotHingesParentButton1, Qt::LeftButton);
             F.ListOf(P::spPivotTop)->SetEditValue(cTopPivot);
             F.ListOf(P::spPivotWall)->SetEditValue(cWallPivot);
         },
         [](TPartSeries& S) {
             EXPECT_EQ(S.HingeType(), THingeType::htPivot);
             // The first three hinges had parts and lose them on saving. The one of 180 was empty
             // from the start and must stay so.
             for (TSeriesPart* hinge :
                  {&S.HingeWall(), &S.HingeGlass90(), &S.HingeGlass135(), &S.HingeGlass180()})
                 EXPECT_EQ(hinge->Id(), -1);
             EXPECT_EQ(S.PivotTop().Id(), cTopPivot);
             // Pivots have no box, so having a part is enough to be selected.
             EXPECT_TRUE(S.PivotTop().Selected());
             EXPECT_EQ(S.PivotWall().Id(), cWallPivot);
         }},
        {"back to standard hinges: eight pivots cleared, the transom pivot keeps its part",
         [](TPartSeries& S) {
             S.SetHingeType(THingeType::htPivot);
             Pick(S.PivotTop(), cTopPivot);
             Pick(S.PivotBottom(), cTopPivot);
             Pick(S.PivotWall(), cWallPivot);
             Pick(S.PivotGlass180(), cGlassPivot180);
             Pick(S.PivotTransom(), cGlassPivot180);
         },
         [](TfrmPartSeriesData& F) {
             QTest::mouseClick(F.grpStandardHingesParentButton1, Qt::LeftButton);
             F.ListOf(P::spHingeWall)->SetEditValue(cWallHinge);
         },
         [](TPartSeries& S) {
             EXPECT_EQ(S.HingeType(), THingeType::htStandard);
             // The transom pivot is left out of this loop on purpose: it does not belong to the
             // choice between hinges and pivots and is checked separately below.
             for (TSeriesPart* pivot :
                  {&S.PivotTop(), &S.PivotBottom(), &S.PivotWall(), &S.PivotGlass180(), &S.PivotLeft90(),
                   &S.PivotRight90(), &S.PivotLeft135(), &S.PivotRight135()})
                 EXPECT_EQ(pivot->Id(), -1);
             EXPECT_EQ(S.PivotTransom().Id(), cGlassPivot180);
             EXPECT_EQ(S.HingeWall().Id(), cWallHinge);
         }},
        {"a part unticked and not selected becomes selected; saved again unticked it is deselected",
         [](TPartSeries& S) { S.ClampWall().SetId(cWallClampA); },
         [](TfrmPartSeriesData& F) {
             // The steps run as follows: the part has an id but no selection, so its box loads
             // unticked; the first save selects it; LoadData then shows the tick; the box is
             // unticked and the loop saves a second time. This time the position was selected
             // before, so the missing tick deselects it, and the id stays.
             EXPECT_FALSE(F.BoxOf(P::spClampWall)->isChecked());
             F.SaveData();
             EXPECT_TRUE(F.Series()->ClampWall().Selected()) << "after the first save";
             // Without reloading, the box would still show the state from before the first save,
             // and unticking it would change nothing.
             F.LoadData();
             EXPECT_TRUE(F.BoxOf(P::spClampWall)->isChecked());
             F.BoxOf(P::spClampWall)->SetChecked(false);
         },
         [](TPartSeries& S) {
             EXPECT_EQ(S.ClampWall().Id(), cWallClampA);
             EXPECT_FALSE(S.ClampWall().Selected());
         }},
        {"a part chosen for an empty position selects it with its box unticked", [](TPartSeries&) {},
         [](TfrmPartSeriesData& F) { F.ListOf(P::spDoorSweep)->SetEditValue(cSeal); },
         [](TPartSeries& S) {
             EXPECT_EQ(S.DoorSweep().Id(), cSeal);
             EXPECT_TRUE(S.DoorSweep().Selected());
         }},
        {"emptying a list clears its position",
         [](TPartSeries& S) {
             Pick(S.WaterBar(), cWaterBar);
             Pick(S.ChannelFloor(), cChannel);
         },
         [](TfrmPartSeriesData& F) {
             // Two ways to empty a list, a null value and no current row, must both end in id -1.
             F.ListOf(P::spWaterBar)->SetEditValue(TVariant::Null());
             F.ListOf(P::spChannelFloor)->setCurrentIndex(-1);
         },
         [](TPartSeries& S) {
             EXPECT_EQ(S.WaterBar().Id(), -1);
             EXPECT_FALSE(S.WaterBar().Selected());
             EXPECT_EQ(S.ChannelFloor().Id(), -1);
         }},
        {"positions without a box are selected whenever they have a part",
         [](TPartSeries& S) { Pick(S.HingeWall(), cWallHinge); },
         [](TfrmPartSeriesData& F) { F.ListOf(P::spHingeGlass135)->SetEditValue(cGlassHinge135); },
         [](TPartSeries& S) {
             // The wall hinge was not touched in the form, so saving must write back the same part
             // and selection.
             EXPECT_EQ(S.HingeWall().Id(), cWallHinge);
             EXPECT_TRUE(S.HingeWall().Selected());
             EXPECT_EQ(S.HingeGlass135().Id(), cGlassHinge135);
             EXPECT_TRUE(S.HingeGlass135().Selected());
             EXPECT_EQ(S.HingeGlass90().Id(), -1);
         }},
        {"a part no list offers shows empty and is cleared on saving",
         [](TPartSeries& S) { Pick(S.DoorHandle(), cWaterBar); },
         [](TfrmPartSeriesData& F) { EXPECT_TRUE(F.ListOf(P::spDoorHandle)->currentText().isEmpty()); },
         [](TPartSeries& S) { EXPECT_EQ(S.DoorHandle().Id(), -1); }},
    };
    // Each row gets its own series and form, so nothing carries over. In the last row the handle
    // position holds id 12, a water bar: the handle list has no such row, so it shows empty, and
    // saving stores that emptiness as -1.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPartSeries series(nullptr);
        c.Prepare(series);
        auto form = Open(series);
        c.Change(*form);
        form->SaveData();
        c.Check(series);
    }
}

TEST_F(TPartSeriesDataTest, TheHeadSupportFrameSitsInItsGroupAndSavesWithTheForm) {
    TPartSeries series(nullptr);
    auto form = Open(series);
    TfrmPartSeriesHeadSupport* frame = form->HeadSupportFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ClassName(), "TfrmPartSeriesHeadSupport");
    // IndexOf gives a position of 0 or more for a member of the group, so this proves that the
    // frame's item was moved into the form's own layout. The item that stood for the frame,
    // lciHeadSupport, is hidden.
    EXPECT_GE(form->grpHeadSupport->IndexOf(frame->lciHeadSupportBox), 0)
        << "the frame's rows are the group's";
    EXPECT_FALSE(form->lciHeadSupport->isVisibleTo(form.get()));
    const int index = frame->cbxHeadSupportType->findText(QStringLiteral("Clamps"));
    // findText returns -1 when the text is missing, and setting that index would silently empty
    // the combo, so the test stops here instead.
    ASSERT_GE(index, 0);
    frame->cbxHeadSupportType->setCurrentIndex(index);
    EXPECT_TRUE(form->DataChanged()) << "a change in the frame is the form's";
    // The fittings depend on the type chosen above, so the list is set up again before a wall
    // clamp is picked from it.
    frame->SetupFittingList();
    frame->cbxHeadSupport->SetEditValue(cWallClampB);
    // Saving the form is enough to store the frame's values; the frame is not saved separately.
    form->SaveData();
    EXPECT_EQ(series.HeadSupport().HeadSupportType(), THeadSupportType::hstClamps);
    EXPECT_EQ(series.HeadSupport().Id(), cWallClampB);
    EXPECT_TRUE(series.HeadSupport().Selected());
}
