// The design editor's "Hardware Selector" tab and the design's own series editor in it, on the
// demo jobs against the local back end: choosing a series or a kit, re-applying and clearing the
// series, the finish, the automatic hardware question, and the positions the design needs.
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "designer/DesignerFixture.h"
#include "forms/designer/ufrmBOPartSeries.h"
#include "forms/designer/ufrmPartSeriesData.h"
#include "forms/designer/ufrmPartSeriesHeadSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

using P = TSeriesPosition;

// Must match the text in the combo exactly, because Choose finds the item with findText, which
// compares whole strings and case by default.
constexpr const char* cHingedSeries = "Hinged door with support bar";

// Helpers for driving the tab as a user would and reading the design afterwards. Edits made
// directly on the design go through a TShowerUpdate in an inner block, so that the update has
// ended before RunPending lets the editor catch up.
class TPartSeriesTabTest : public TDesignerTest {
protected:
    // The editor on AName with the "Hardware Selector" tab current.
    TfrmBOPartSeries& OpenTab(const std::string& AName = "Main bathroom") {
        // The hosted form is fetched after its tab is current and the pending work has run. The
        // returned reference belongs to the editor and must not be used once Editor has been
        // reset.
        OpenEditor(AName);
        Editor->grpTabs->SetCurrentTab(Editor->grpPartSeries);
        RunPending();
        auto* tab = dynamic_cast<TfrmBOPartSeries*>(Editor->HostedForm(TShowerEditorForm::sefPartSeries));
        EXPECT_NE(tab, nullptr) << "the tab is registered";
        return *tab;
    }

    static TfrmBOPartSeriesData& SeriesEditor(TfrmBOPartSeries& ATab) { return *ATab.SeriesData(); }

    // Searches the list from the start and returns the first match. An unknown code is recorded as
    // a failure because -1 is also the id of an empty position, and a comparison of the two would
    // otherwise pass unnoticed.
    static int PartId(const std::string& AItemCode) {
        const std::shared_ptr<IPartMasterList> parts = GetPartMasterList();
        for (int i = 0; i < parts->Count(); ++i)
            if (parts->Item(i)->ItemCode() == AItemCode)
                return parts->Item(i)->Id();
        ADD_FAILURE() << "no part " << AItemCode;
        return -1;
    }

    // The design's parts by item code, sorted.
    static std::vector<std::string> ItemCodes(const TShower& AShower, bool AOnlyAutoAdded = false) {
        // A code appears once for each part that carries it, so comparing two lists also compares
        // quantities. Sorting makes the result independent of the order in which the parts were
        // placed.
        std::vector<std::string> codes;
        for (const auto& part : AShower.Parts())
            if (!AOnlyAutoAdded || part->AutoAdded())
                codes.push_back(part->ItemCode());
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // The user's choice of the item with AText in a combo.
    static void Choose(QComboBox& ACombo, const char* AText) {
        const int index = ACombo.findText(QString::fromUtf8(AText));
        // Leaves this helper only; the calling test goes on, and its later checks may fail as a
        // consequence.
        ASSERT_GE(index, 0) << AText;
        // Qt reports a current index when it changes, so choosing the item that is already current
        // sends no change signal.
        ACombo.setCurrentIndex(index);
        RunPending();
    }

    static std::vector<std::string> Texts(const QComboBox& ACombo) {
        std::vector<std::string> texts;
        for (int i = 0; i < ACombo.count(); ++i)
            texts.push_back(ACombo.itemText(i).toStdString());
        return texts;
    }

    // The design without parts and without automatic hardware.
    void RemoveAllParts() {
        {
            // Automatic hardware goes off in the same update that removes the parts. Left on, the
            // recalculation could place the series' parts again, and the count checked below would
            // not be 0.
            TShowerUpdate update(&Shower());
            Shower().SetAutoHardware(false);
            Shower().RemoveHardware(false);
        }
        RunPending();
        ASSERT_EQ(Shower().Parts().Count(), 0);
    }

    // A part added by hand (not by the automatic hardware).
    void AddPartByHand(const std::string& AItemCode) {
        // The clone is owned here until it is moved into the design, so the catalogue's own part
        // is never altered.
        std::unique_ptr<TPart> part = GetPartMasterList()->ClonePart(PartId(AItemCode));
        ASSERT_NE(part, nullptr);
        // This flag separates the part from those the series places: it keeps the part out of
        // ItemCodes(..., true) and lets it survive clearing and re-applying.
        part->SetAutoAdded(false);
        {
            TShowerUpdate update(&Shower());
            Shower().Parts().Add(std::move(part));
        }
        RunPending();
    }

    // The captions of the shown items among APositions, in screen order.
    static std::vector<std::string> Shown(TfrmBOPartSeriesData& AEditor,
                                          std::initializer_list<TSeriesPosition> APositions) {
        // Each caption is paired with its index in the parent group, because the order of
        // APositions need not be the order on the screen. For example, the pairs (3, "Glass
        // Hinge") and (1, "Wall Hinge") come out as Wall Hinge, Glass Hinge.
        std::vector<std::pair<int, std::string>> shown;
        for (const TSeriesPosition position : APositions) {
            TLayoutItem* item = AEditor.ItemOf(position);
            if (!item->isHidden())
                shown.emplace_back(item->ParentGroup()->IndexOf(item), item->Caption().toStdString());
        }
        // Pairs sort by index first. Indexes can be compared only within one group, so the
        // positions passed in should share a parent.
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> captions;
        for (const auto& [index, caption] : shown)
            captions.push_back(caption);
        return captions;
    }
};

// The array behind a list at namespace scope lives as long as the list, so handing it to Shown by
// value is fine and copies no elements.
constexpr std::initializer_list<TSeriesPosition> cHinges = {P::spHingeWall, P::spHingeGlass90,
                                                            P::spHingeGlass135, P::spHingeGlass180};
// Includes the transom pivot, so an empty result from Shown means that this one is hidden as well.
constexpr std::initializer_list<TSeriesPosition> cPivots = {
    P::spPivotTop,    P::spPivotBottom,  P::spPivotWall,    P::spPivotGlass180, P::spPivotTransom,
    P::spPivotLeft90, P::spPivotRight90, P::spPivotLeft135, P::spPivotRight135};

} // namespace

TEST_F(TPartSeriesTabTest, TheHardwareSelectorTabShowsTheDesignsSeries) {
    TfrmBOPartSeries& tab = OpenTab();
    EXPECT_EQ(tab.windowTitle().toStdString(), "Part Series Details");
    EXPECT_TRUE(Editor->grpTabs->TabVisible(Editor->grpPartSeries));
    EXPECT_EQ(Editor->HostItem(TShowerEditorForm::sefPartSeries)->Control(), &tab);
    // The order of the rows is part of the check.
    EXPECT_EQ(Texts(*tab.cbxPartSeries), (std::vector<std::string>{cHingedSeries, "Barn door slider"}));
    EXPECT_EQ(tab.cbxPartSeries->currentText().toStdString(), cHingedSeries);
    // The series combo and the slider kit combo take turns: a hinged design shows the first, and
    // the slider test below expects the reverse.
    EXPECT_FALSE(tab.lciPartSeries->isHidden());
    EXPECT_TRUE(tab.lciSliderKit->isHidden());
    EXPECT_EQ(tab.chkAutoPosition->isChecked(), Shower().AutoHardware());
    EXPECT_EQ(tab.btnReapplySeries->toolTip().toStdString(), "Re-Apply Auto Hardware");
    EXPECT_EQ(tab.btnClearSeries->toolTip().toStdString(), "Clear Hardware");
    // The embedded editor shows the design's own positions.
    TfrmBOPartSeriesData& editor = SeriesEditor(tab);
    // The value of the list is a part id and its text the item code, so both the link to the
    // design and the display are checked.
    EXPECT_EQ(editor.ListOf(P::spDoorHandle)->EditValue().AsInteger(),
              Shower().PartSeries().DoorHandle().Id());
    EXPECT_EQ(editor.ListOf(P::spDoorHandle)->currentText().toStdString(), "HD-300");
    ASSERT_NE(editor.HeadSupportFrame(), nullptr);
    // The catalogue's editor hosts a TfrmPartSeriesHeadSupport in this place; the design's editor
    // must create its own class.
    EXPECT_EQ(editor.HeadSupportFrame()->ClassName(), "TfrmBOPartSeriesHeadSupport")
        << "the design's own frame";
    EXPECT_EQ(editor.HeadSupportFrame()->cbxHeadSupportType->currentText().toStdString(), "Support Bar");
}

TEST_F(TPartSeriesTabTest, ADemoSeriesTurnsAutomaticHardwareOnAndPlacesItsPartsInOneRecalculation) {
    TfrmBOPartSeries& tab = OpenTab();
    // Remembered before anything is removed, as the yardstick for what the series must place
    // again.
    const std::vector<std::string> placed = ItemCodes(Shower());
    ASSERT_FALSE(placed.empty());
    {
        // The series goes first and the parts follow, which leaves the design with an empty combo,
        // no parts and the automatic hardware off. Everything found after the choice below
        // therefore comes from that choice.
        TShowerUpdate update(&Shower());
        Shower().SetPartSeries(nullptr);
    }
    RemoveAllParts();
    EXPECT_TRUE(tab.cbxPartSeries->currentText().isEmpty());
    EXPECT_FALSE(tab.chkAutoPosition->isChecked());

    // Created after the preparation, so the updates above do not count.
    TNotifyCounter counter(Shower());
    Choose(*tab.cbxPartSeries, cHingedSeries);
    // Choosing a series stores it, turns the automatic hardware on and places the parts. A count
    // above 1 would mean that these steps reach the design as separate updates.
    EXPECT_EQ(counter.Count, 1) << "one update, one recalculation";
    EXPECT_TRUE(Shower().AutoHardware());
    EXPECT_TRUE(tab.chkAutoPosition->isChecked());
    // The stored series also names its support bar, which the demo design was saved without.
    std::vector<std::string> expected = placed;
    expected.push_back("SB-19");
    // The new code was added at the end, while ItemCodes returns a sorted list, so the expectation
    // has to be sorted again before the two are compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ItemCodes(Shower(), true), expected);
    EXPECT_EQ(Shower().PartSeries().DoorHandle().Id(), PartId("HD-300"));
    EXPECT_EQ(Shower().PartSeries().HeadSupport().Id(), PartId("SB-19"));
    // Nothing was left for a later recalculation to place.
    { TShowerUpdate update(&Shower()); }
    RunPending();
    // A further update gives the same list, so placing neither adds duplicates nor completes
    // something the first pass left out.
    EXPECT_EQ(ItemCodes(Shower(), true), expected);
    EXPECT_EQ(tab.cbxPartSeries->currentText().toStdString(), cHingedSeries);
}

TEST_F(TPartSeriesTabTest, ASliderListsOnlyTheKitsOfItsDoorCount) {
    TfrmBOPartSeries& tab = OpenTab("Show home en-suite");
    // A double-door kit beside the demo's single-door one.
    std::unique_ptr<TPart> twin = GetPartMasterList()->ClonePart(PartId("SK-BARN"));
    ASSERT_NE(twin, nullptr);
    // The clone carries the id and code of the original, so both must change for the two kits to
    // be told apart.
    twin->SetId(990001);
    twin->SetItemCode("SK-DUO");
    // The cast to a reference throws if the properties are of another class, so a wrong part ends
    // the test here.
    dynamic_cast<TPPSliderKit&>(*twin->Properties()).SetDoubleDoor(true);
    GetPartMasterList()->Add(std::move(twin));
    // Adding to the catalogue does not touch the design, so the design is notified by hand to make
    // the tab read its kits again.
    Shower().Notify();
    RunPending();

    EXPECT_TRUE(tab.lciPartSeries->isHidden());
    EXPECT_FALSE(tab.lciSliderKit->isHidden());
    EXPECT_EQ(Texts(*tab.cbxSliderKit), (std::vector<std::string>{"SK-BARN"})) << "one door";
    EXPECT_EQ(tab.cbxSliderKit->currentText().toStdString(), "SK-BARN");
    TfrmBOPartSeriesData& editor = SeriesEditor(tab);
    // The slider uses the hinge side seal position under another caption; the position itself
    // stays the same.
    EXPECT_EQ(editor.ItemOf(P::spDoorVinylHingeSide)->Caption().toStdString(), "Overlap Side");
    for (TLayoutGroup* group :
         {editor.grpStandardHinges, editor.grpPivotHinges, editor.grpOperableTransom, editor.grpHeadSupport})
        EXPECT_TRUE(group->isHidden()) << group->objectName().toStdString();
    // The kit's seals only.
    EXPECT_EQ(Texts(*editor.ListOf(P::spDoorVinylHandleSide)), (std::vector<std::string>{"SL-BW", "SL-MAG"}));
    EXPECT_EQ(Texts(*editor.ListOf(P::spClampWall)), (std::vector<std::string>{"WC-90"}));

    // Two doors side by side: the double-door kits only.
    {
        TShowerUpdate update(&Shower());
        // Panel 0 becomes a door beside the one that is already there. The kit list must then swap
        // SK-BARN for SK-DUO, although SK-BARN was the design's kit until now.
        Chain().at(0)->SetPanelType(TPanelType::DoorHingedRight);
    }
    RunPending();
    // The list below means nothing unless the design really counts as having two doors.
    ASSERT_TRUE(Shower().HasDoubleDoor());
    EXPECT_EQ(Texts(*tab.cbxSliderKit), (std::vector<std::string>{"SK-DUO"})) << "two doors";

    TNotifyCounter counter(Shower());
    Choose(*tab.cbxSliderKit, "SK-DUO");
    EXPECT_EQ(counter.Count, 1);
    // The kit is stored as an optional id, so the expected value is wrapped to compare both
    // presence and number.
    EXPECT_EQ(Shower().PartSeries().SliderKitId(), std::optional<int>(990001));
    EXPECT_TRUE(Shower().AutoHardware());
}

TEST_F(TPartSeriesTabTest, ReApplyingAsksOnlyWhenTheDesignHasParts) {
    // Answers serves twice: it holds the replies handed to the message boxes, and its length is
    // the number of questions expected. An empty list therefore demands that nothing is asked.
    struct TCase {
        const char* Name;
        bool WithParts;
        std::vector<TMsgDlgBtn> Answers;
        bool Reapplied;
    };
    const TCase cases[] = {
        {"without parts it asks nothing", false, {}, true},
        {"with parts No keeps them", true, {TMsgDlgBtn::mbNo}, false},
        {"with parts Yes places the series again", true, {TMsgDlgBtn::mbYes}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmBOPartSeries& tab = OpenTab();
        // Only the parts placed automatically are kept for comparison, since those are what
        // re-applying must restore.
        const std::vector<std::string> placed = ItemCodes(Shower(), true);
        if (c.WithParts) {
            // The part is added while the automatic hardware is still on, and only then is it
            // turned off. The design keeps its parts, and a later change of AutoHardware to true
            // can come from the button alone.
            AddPartByHand("SUR-INST");
            {
                TShowerUpdate update(&Shower());
                Shower().SetAutoHardware(false);
            }
            RunPending();
        } else {
            RemoveAllParts();
        }
        // Taken after the preparation, so in the row answered No it includes the part added by
        // hand.
        const std::vector<std::string> before = ItemCodes(Shower());
        // Questions from the preparation are dropped so that index 0 is the one asked by the
        // click.
        Asked->Messages.clear();
        Asked->MessageAnswers.assign(c.Answers.begin(), c.Answers.end());
        QTest::mouseClick(tab.btnReapplySeries, Qt::LeftButton);
        RunPending();

        ASSERT_EQ(Asked->Messages.size(), c.Answers.size());
        if (!c.Answers.empty()) {
            EXPECT_EQ(Asked->Messages[0].Text, rsReapplySeries);
            EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
            EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
        }
        // The automatic hardware was off in each row before the click, so this value shows whether
        // the series was applied.
        EXPECT_EQ(Shower().AutoHardware(), c.Reapplied);
        EXPECT_EQ(tab.chkAutoPosition->isChecked(), c.Reapplied);
        if (c.Reapplied) {
            EXPECT_EQ(ItemCodes(Shower(), true), placed);
            // With n parts placed by the series, a design that also has SUR-INST holds n + 1,
            // which leaves 1; without it the difference is 0.
            EXPECT_EQ(Shower().Parts().Count() - static_cast<int>(placed.size()), c.WithParts ? 1 : 0)
                << "the part added by hand stays";
        } else {
            EXPECT_EQ(ItemCodes(Shower()), before);
        }
        // The editor is closed before the next row opens its own, and tab is not used after this
        // point.
        Editor.reset();
        RunPending();
    }
}

TEST_F(TPartSeriesTabTest, TickingAutoApplyAsksBeforeTheAutomaticPartsGoAndARefusalUnticksIt) {
    TfrmBOPartSeries& tab = OpenTab();
    const std::vector<std::string> before = ItemCodes(Shower());
    TNotifyCounter counter(Shower());
    // The box starts ticked, so this click turns the automatic hardware off. That direction
    // removes nothing and therefore asks nothing.
    QTest::mouseClick(tab.chkAutoPosition, Qt::LeftButton);
    EXPECT_FALSE(Shower().AutoHardware());
    EXPECT_EQ(ItemCodes(Shower()), before) << "unticking keeps every part";
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_EQ(counter.Count, 1);

    // The second click would turn it on again and replace the automatic parts, which is why the
    // question comes up. The answer must be queued before the click.
    Asked->MessageAnswers = {TMsgDlgBtn::mbNo};
    QTest::mouseClick(tab.chkAutoPosition, Qt::LeftButton);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, rsReapplySeries);
    // After a refusal both the design and the box have to be off. Qt has already ticked the box by
    // the click itself, so the form must set it back.
    EXPECT_FALSE(Shower().AutoHardware());
    EXPECT_FALSE(tab.chkAutoPosition->isChecked()) << "the reload unticks the refused box";
    EXPECT_EQ(ItemCodes(Shower()), before);
}

TEST_F(TPartSeriesTabTest, ClearingTheSeriesKeepsThePartsAddedByHand) {
    TfrmBOPartSeries& tab = OpenTab();
    AddPartByHand("SUR-INST");
    AddPartByHand("KN-40");
    // Without automatic parts the final list would hold the two hand-added ones anyway, and the
    // test would prove nothing.
    ASSERT_GT(ItemCodes(Shower(), true).size(), 0u);
    TNotifyCounter counter(Shower());
    QTest::mouseClick(tab.btnClearSeries, Qt::LeftButton);
    RunPending();
    EXPECT_EQ(counter.Count, 1);
    // Sorted by ItemCodes, hence KN-40 first although it was added second.
    EXPECT_EQ(ItemCodes(Shower()), (std::vector<std::string>{"KN-40", "SUR-INST"}));
    EXPECT_FALSE(Shower().AutoHardware());
    EXPECT_FALSE(tab.chkAutoPosition->isChecked());
    // Clearing empties the series itself and not just its parts: its id and the positions' ids go
    // back to -1.
    EXPECT_EQ(Shower().PartSeries().Id(), -1);
    EXPECT_EQ(Shower().PartSeries().DoorHandle().Id(), -1);
    EXPECT_TRUE(tab.cbxPartSeries->currentText().isEmpty());
    // Unlike re-applying, clearing goes ahead without a question even though the design has parts.
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(TPartSeriesTabTest, AFinishRequotesTheDesignWithoutRecalculatingIt) {
    TfrmBOPartSeries& tab = OpenTab();
    EXPECT_EQ(Texts(*tab.cbxPartCatalogueFinish),
              (std::vector<std::string>{"Chrome plated", "Satin stainless"}));
    // Fixes the starting finish, so that the choice of satin below is a real change whatever the
    // demo job was saved with.
    Choose(*tab.cbxPartCatalogueFinish, "Chrome plated");
    // A part the recalculation would place again, taken away without one.
    TPart* handle = nullptr;
    for (const auto& part : Shower().Parts())
        if (part->ItemCode() == "HD-300")
            handle = part.get();
    ASSERT_NE(handle, nullptr);
    // Removed directly and not inside a TShowerUpdate, so that no recalculation puts the handle
    // back. The pointer must not be used after this line.
    Shower().Parts().Remove(handle);
    // The quote is made anew without the handle. Otherwise chromeCost would include it, and the
    // final comparison would cover two different sets of parts.
    Shower().GenerateQuote();
    const int parts = Shower().Parts().Count();
    const Currency chromeCost = Shower().Quote().CostTotal();

    TNotifyCounter counter(Shower());
    Choose(*tab.cbxPartCatalogueFinish, "Satin stainless");
    // The finish still tells the design's listeners once, although the parts are not placed again.
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(Shower().Parts().Count(), parts) << "not recalculated: the handle is still missing";
    EXPECT_EQ(Shower().PartFinish().Description(), "Satin stainless");
    const int satin = Shower().PartFinish().Id();
    for (const auto& part : Shower().Parts()) {
        // Parts that do not come in satin are skipped, since the chosen finish cannot be expected
        // on them.
        if (part->Finishes().Contains(satin)) {
            EXPECT_EQ(part->PartFinish().Id(), satin) << part->ItemCode();
        }
    }
    EXPECT_GT(Shower().Quote().CostTotal(), chromeCost) << "the quote is priced in the new finish";
    EXPECT_EQ(tab.cbxPartCatalogueFinish->currentText().toStdString(), "Satin stainless");
}

// Which hinges the series editor offers for the door of "Main bathroom", hinged left on the side
// panel, by the side panel's kind and the angle between the two.
TEST_F(TPartSeriesTabTest, TheStandardHingesShownFollowTheDoorsHingeSide) {
    // Shown lists captions, and the glass hinges of 90, 135 and 180 all appear as "Glass Hinge".
    // Glass therefore names the position that must be the visible one.
    struct TCase {
        const char* Name;
        TPanelType SideType;
        double Angle;
        std::vector<std::string> Shown;
        TSeriesPosition Glass;
    };
    // The wall hinge is offered where the side panel is a nib or has its notch towards the door. A
    // plain panel, or a notch on the far side, leaves the glass hinge alone, and the angle then
    // selects which glass hinge it is.
    const TCase cases[] = {
        {"a plain panel in line", TPanelType::SidePanel, 180, {"Glass Hinge"}, P::spHingeGlass180},
        {"a nib panel at 135", TPanelType::SideNib, 135, {"Wall Hinge", "Glass Hinge"}, P::spHingeGlass135},
        {"a notch facing the door at 90",
         TPanelType::SideNotchRight,
         90,
         {"Wall Hinge", "Glass Hinge"},
         P::spHingeGlass90},
        {"a notch on the far side", TPanelType::SideNotchLeft, 180, {"Glass Hinge"}, P::spHingeGlass180},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmBOPartSeries& tab = OpenTab();
        TfrmBOPartSeriesData& editor = SeriesEditor(tab);
        {
            // Kind and angle change in one update, so the design is not recalculated with the new
            // kind and the old angle.
            TShowerUpdate update(&Shower());
            TGlassPanel* side = Chain().at(0);
            side->SetPanelType(c.SideType);
            side->RightJunction()->SetAngle(c.Angle);
        }
        RunPending();
        // The recalculation might have altered the door or the angle, and the expected hinges hold
        // only for this arrangement.
        ASSERT_TRUE(Chain().at(1)->IsDoorHingedLeft());
        EXPECT_EQ(Chain().at(0)->RightJunction()->Angle(), c.Angle);
        EXPECT_TRUE(editor.StandardHingesActive());
        EXPECT_EQ(Shown(editor, cHinges), c.Shown);
        EXPECT_FALSE(editor.ItemOf(c.Glass)->isHidden());
        EXPECT_EQ(Shown(editor, cPivots), std::vector<std::string>{})
            << "the pivot group shows its help lines";
        EXPECT_FALSE(editor.lciPivotHelp1->isHidden());
        // Control() hands out a general widget, so the label's text is read through its Qt
        // property.
        EXPECT_EQ(editor.lciPivotHelp1->Control()->property("text").toString().toStdString(),
                  "Select Pivot Hinges to");
        // Help lines belong to the group not in use, so the standard group must not show its own.
        EXPECT_TRUE(editor.lciStandardHelp1->isHidden());
        Editor.reset();
        RunPending();
    }
}

TEST_F(TPartSeriesTabTest, ThePivotButtonPutsTheDesignOnPivotsAndShowsThePivotsItNeeds) {
    TfrmBOPartSeries& tab = OpenTab();
    TfrmBOPartSeriesData& editor = SeriesEditor(tab);
    TNotifyCounter counter(Shower());
    // The design's editor stores the switch at once, whereas the catalogue's form waits for
    // SaveData. That is why the design can be checked right after the click.
    QTest::mouseClick(editor.grpPivotHingesParentButton1, Qt::LeftButton);
    RunPending();
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(Asked->Messages.empty()) << "the automatic hardware is on";
    EXPECT_EQ(Shower().PartSeries().HingeType(), THingeType::htPivot);
    // Going over to pivots clears the hinge positions in the design, the same rule the catalogue's
    // form applies on saving.
    EXPECT_EQ(Shower().PartSeries().HingeWall().Id(), -1);
    EXPECT_EQ(Shower().PartSeries().HingeGlass180().Id(), -1);
    EXPECT_FALSE(editor.StandardHingesActive());
    // The door hangs beside the side panel in line: the glass pivot of 180 and the bottom one.
    EXPECT_EQ(Shown(editor, cPivots), (std::vector<std::string>{"Top Pivot", "Bottom Pivot"}));
    // The caption "Top Pivot" alone would not tell which position is behind it, so the glass pivot
    // is checked by its position.
    EXPECT_FALSE(editor.ItemOf(P::spPivotGlass180)->isHidden());
    EXPECT_EQ(editor.ListOf(P::spPivotBottom)->currentText().toStdString(), "PV-TB");
    EXPECT_EQ(Shown(editor, cHinges), std::vector<std::string>{});
    EXPECT_FALSE(editor.lciStandardHelp2->isHidden());
    EXPECT_TRUE(editor.lciPivotHelp2->isHidden());
}

// With the automatic hardware off a change asks to turn it on; either answer stores the change.
TEST_F(TPartSeriesTabTest, WithAutomaticHardwareOffAChangeAsksAndNoStillStores) {
    // Messages holds the expected texts in the order they appear, and PlacedHandle is the handle
    // actually in the design afterwards, which need not be the one stored in the series.
    struct TCase {
        TMsgDlgBtn Answer;
        bool AutoHardware;
        std::vector<std::string> Messages;
        const char* PlacedHandle;
    };
    // Yes asks once and places KN-40. No brings a second message, and since nothing is placed
    // again the design keeps HD-300 while the series already names KN-40.
    const TCase cases[] = {
        {TMsgDlgBtn::mbYes, true, {rsTurnOnAutoHardware}, "KN-40"},
        {TMsgDlgBtn::mbNo, false, {rsTurnOnAutoHardware, rsAutoHardwareOff}, "HD-300"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.AutoHardware ? "Yes" : "No");
        TfrmBOPartSeries& tab = OpenTab();
        // Turns the automatic hardware off through the box, which asks nothing in this direction.
        QTest::mouseClick(tab.chkAutoPosition, Qt::LeftButton);
        ASSERT_FALSE(Shower().AutoHardware());
        Asked->Messages.clear();
        // Two answers are queued for both rows. After Yes the second one is left over, so the list
        // is emptied at the end of the row.
        Asked->MessageAnswers = {c.Answer, TMsgDlgBtn::mbOK};
        TNotifyCounter counter(Shower());
        Choose(*SeriesEditor(tab).ListOf(P::spDoorHandle), "KN-40");

        std::vector<std::string> asked;
        for (const TAskedMessage& message : Asked->Messages)
            asked.push_back(message.Text);
        EXPECT_EQ(asked, c.Messages);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
        if (Asked->Messages.size() > 1) {
            EXPECT_EQ(Asked->Messages[1].Type, TMsgDlgType::mtInformation);
        }
        // Storing the part and turning the hardware on, if chosen, count as one update together.
        EXPECT_EQ(counter.Count, 1);
        EXPECT_EQ(Shower().PartSeries().DoorHandle().Id(), PartId("KN-40")) << "stored either way";
        EXPECT_TRUE(Shower().PartSeries().DoorHandle().Selected());
        EXPECT_EQ(Shower().AutoHardware(), c.AutoHardware);
        EXPECT_EQ(tab.chkAutoPosition->isChecked(), c.AutoHardware);
        std::vector<std::string> handles;
        for (const auto& part : Shower().Parts())
            if (part->PartType() == TPartType::ptHandle)
                handles.push_back(part->ItemCode());
        // Comparing the whole list also rules out that the old handle stays beside the new one.
        EXPECT_EQ(handles, std::vector<std::string>{c.PlacedHandle});
        Asked->MessageAnswers.clear();
        Editor.reset();
        RunPending();
    }
}

TEST_F(TPartSeriesTabTest, UntickingAClampStoresItAndTheDesignLeavesItsClampsOff) {
    TfrmBOPartSeries& tab = OpenTab();
    TfrmBOPartSeriesData& editor = SeriesEditor(tab);
    // The click below toggles, so it unticks only if the channel is selected in the design and
    // ticked in the editor to begin with.
    ASSERT_TRUE(Shower().PartSeries().ChannelFloor().Selected());
    ASSERT_TRUE(editor.BoxOf(P::spChannelFloor)->isChecked());
    // Counts afresh at each call, so the same check works before and after the click.
    const auto channels = [this] {
        int count = 0;
        for (const auto& part : Shower().Parts())
            count += part->ItemCode() == "CH-U10" ? 1 : 0;
        return count;
    };
    ASSERT_GT(channels(), 0);
    TNotifyCounter counter(Shower());
    // A click on the caption toggles the box, and this editor passes the change straight to the
    // design.
    QTest::mouseClick(editor.ItemOf(P::spChannelFloor)->CaptionLabel(), Qt::LeftButton);
    RunPending();
    EXPECT_EQ(counter.Count, 1);
    EXPECT_FALSE(Shower().PartSeries().ChannelFloor().Selected());
    EXPECT_EQ(Shower().PartSeries().ChannelFloor().Id(), PartId("CH-U10")) << "the part stays chosen";
    // The position still names CH-U10, but a position that is not selected places nothing, so the
    // recalculation drops the channels.
    EXPECT_EQ(channels(), 0);
    EXPECT_FALSE(editor.BoxOf(P::spChannelFloor)->isChecked());
}

} // namespace vardell

namespace vardell {

namespace {

// The four sides an operable transom can be clamped to, one wall position and three glass ones
// told apart by angle.
constexpr std::initializer_list<TSeriesPosition> cOperable = {P::spOperableWall, P::spOperableGlass90,
                                                              P::spOperableGlass135, P::spOperableGlass180};
constexpr std::initializer_list<TSeriesPosition> cGlassClamps = {P::spClampGlass90, P::spClampGlass135,
                                                                 P::spClampGlass180};

} // namespace

// "Loft wet room": a side panel, then two doors under one transom, a wall on either side.
TEST_F(TPartSeriesTabTest, TheOperableTransomClampsShownFollowTheTransomsSides) {
    // In the row for the fixed transom Shown is empty, which stands for a visible group with no
    // items in it.
    struct TCase {
        const char* Name;
        TTransomType Type;
        std::vector<std::string> Shown;
    };
    const TCase cases[] = {
        {"a fixed transom shows the group without items", TTransomType::FixedTransom, {}},
        {"an operable one: glass on the left door's side, the wall on the right door's",
         TTransomType::OperableTransom,
         {"Wall Transom", "Glass Transom"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmBOPartSeries& tab = OpenTab("Loft wet room");
        TfrmBOPartSeriesData& editor = SeriesEditor(tab);
        // Guards the index 0 used below.
        ASSERT_EQ(Shower().Transoms().Count(), 1);
        {
            TShowerUpdate update(&Shower());
            Shower().Transoms()[0]->SetTransomType(c.Type);
        }
        RunPending();
        // The group depends on there being a transom, and its items depend on the transom's type,
        // so this holds for both rows.
        EXPECT_FALSE(editor.grpOperableTransom->isHidden());
        EXPECT_EQ(Shown(editor, cOperable), c.Shown);
        if (!c.Shown.empty()) {
            // "Glass Transom" does not say which angle is meant, so the position of 180 is checked
            // directly.
            EXPECT_FALSE(editor.ItemOf(P::spOperableGlass180)->isHidden());
        }
        Editor.reset();
        RunPending();
    }
}

TEST_F(TPartSeriesTabTest, WithoutDoorsTheDoorGroupsHideAndFixedNeighboursShowTheirGlassClamps) {
    TfrmBOPartSeries& tab = OpenTab();
    TfrmBOPartSeriesData& editor = SeriesEditor(tab);
    // Taken before the change, so that the clamps found later can be put down to the door becoming
    // a fixed panel.
    EXPECT_EQ(Shown(editor, cGlassClamps), std::vector<std::string>{}) << "no two fixed panels meet";
    EXPECT_TRUE(editor.grpOperableTransom->isHidden()) << "no transom";
    // The same four groups are checked again at the end with the opposite result, which rules out
    // that they were hidden all along.
    for (TLayoutGroup* group :
         {editor.grpStandardHinges, editor.grpPivotHinges, editor.grpDoorFittings, editor.grpHeadSupport})
        EXPECT_FALSE(group->isHidden()) << group->objectName().toStdString();
    // The door becomes a fixed panel: it meets the side panel in line and the return at 90.
    {
        TShowerUpdate update(&Shower());
        // Without its door the design has fixed panels on both sides of two junctions: 180 towards
        // the side panel and 90 towards the return, one glass clamp position for each.
        Chain().at(1)->SetPanelType(TPanelType::SidePanel);
    }
    RunPending();
    ASSERT_FALSE(Shower().HasDoor());
    // The order is that of the screen, and the clamp of 135 must stay hidden because no junction
    // has that angle.
    EXPECT_EQ(Shown(editor, cGlassClamps), (std::vector<std::string>{"Glass 90°", "Glass 180°"}));
    for (TLayoutGroup* group :
         {editor.grpStandardHinges, editor.grpPivotHinges, editor.grpDoorFittings, editor.grpHeadSupport})
        EXPECT_TRUE(group->isHidden()) << group->objectName().toStdString();
}

} // namespace vardell
