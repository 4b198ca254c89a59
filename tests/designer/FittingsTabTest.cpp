// The "Fitting Details" tab of the design editor on the demo designs against the demo back end:
// its rows, the finish of one part and of the design, adding and removing parts, and the
// double-click that opens the part position editor, driven through the grid and the scripted
// dialogs and checked in the design and its quote.
#include "designer/DesignerFixture.h"

#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/Quote.h"
#include "forms/designer/ufrmBOFittings.h"
#include "forms/designer/ufrmBOPartEditor.h"
#include "forms/designer/ufrmBOPartPositionEditor.h"
#include "forms/designer/ufrmPPHandle.h"
#include "forms/designer/ufrmPartSearch.h"
#include "business/CutoutShape.h"
#include "business/PartProperties.h"
#include "forms/framework/ZRValueEdit.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>
#include <set>

namespace vardell {

namespace {

class FittingsTabTest : public TDesignerTest {
protected:
    // The tab is looked up in the open editor on each call, so tests that close the editor and
    // open another do not hold on to the old tab.
    TfrmBOFittings& Fittings() {
        auto* tab = dynamic_cast<TfrmBOFittings*>(Editor->HostedForm(TShowerEditorForm::sefFittings));
        EXPECT_NE(tab, nullptr) << "the fittings tab is registered";
        return *tab;
    }

    TfrmBOFittings& OpenFittings(const std::string& AName = "Main bathroom") {
        OpenEditor(AName);
        return Fittings();
    }

    // AIndex is the part's own Index, not its place in the list. The result is null when no part
    // has it, which the removal tests rely on.
    TPart* PartOf(int AIndex) { return Shower().Parts().GetItemByIndex(AIndex); }

    // The part Index of every row, in row order.
    std::vector<int> RowIndexes() {
        TfrmBOFittings& tab = Fittings();
        std::vector<int> indexes;
        // Index is a column of the grid, so the list gives the parts behind the rows without
        // relying on item codes, which several parts may share.
        for (int i = 0; i < tab.tvFittings->RecordCount(); ++i)
            indexes.push_back(static_cast<int>(tab.tvFittings->Value(i, TfrmBOFittings::tvFittings_Index).AsInteger()));
        return indexes;
    }

    // The result is negative when the part has no row, as for a slider kit or a removed part.
    int RecordOf(int APartIndex) {
        return Fittings().tvFittings->FindRecordById(TDAValue::Integer(APartIndex));
    }

    // Focuses the row of the part, as a click on it does.
    void FocusRow(int APartIndex) {
        TfrmBOFittings& tab = Fittings();
        const int record = RecordOf(APartIndex);
        ASSERT_GE(record, 0) << "no row for part " << APartIndex;
        // The row is addressed through its item code cell. IndexOfRecord turns the record number
        // into a model index, and visualRect then gives that cell's place.
        const QModelIndex index = tab.grdFittings->IndexOfRecord(record).siblingAtColumn(
            TfrmBOFittings::tvFittings_ItemCode);
        const QRect cell = tab.grdFittings->visualRect(index);
        // The rectangle is in the viewport's coordinates, so the click goes to the viewport and
        // not to the grid widget around it.
        QTest::mouseClick(tab.grdFittings->viewport(), Qt::LeftButton, {}, cell.center());
        RunPending();
        ASSERT_EQ(tab.grdFittings->FocusedRecord(), record);
    }

    // A double-click on the part's row; the message it posts is run.
    void DoubleClickRow(int APartIndex) {
        // Focusing first makes the part the selected one before the double-click arrives, in the
        // order a user's clicks would do it.
        FocusRow(APartIndex);
        TfrmBOFittings& tab = Fittings();
        const QModelIndex index = tab.grdFittings->IndexOfRecord(RecordOf(APartIndex))
                                      .siblingAtColumn(TfrmBOFittings::tvFittings_ItemCode);
        QTest::mouseDClick(tab.grdFittings->viewport(), Qt::LeftButton, {},
                           tab.grdFittings->visualRect(index).center());
        // The editor is opened by a posted message, so nothing happens until the pending events
        // are run. Scripted answers and actions have to be queued before this method is called.
        RunPending();
    }

    // The finish codes the "Finish" cell of the part's row offers, as its drop-down lists them.
    std::vector<std::string> OfferedFinishes(int APartIndex, QComboBox** AEditor = nullptr) {
        TfrmBOFittings& tab = Fittings();
        std::vector<std::string> codes;
        const int record = RecordOf(APartIndex);
        // The list is read from the real cell editor, which stays open afterwards. Passing AEditor
        // hands out its combo box so that a test can go on to choose from it.
        EXPECT_TRUE(tab.grdFittings->EditCell(record, TfrmBOFittings::tvFittings_PartCatalogueFinishId));
        auto* combo = qobject_cast<QComboBox*>(tab.grdFittings->ActiveEditor());
        EXPECT_NE(combo, nullptr);
        if (combo == nullptr)
            return codes;
        for (int i = 0; i < combo->count(); ++i)
            codes.push_back(combo->itemText(i).toStdString());
        if (AEditor != nullptr)
            *AEditor = combo;
        return codes;
    }

    // The finish codes the master of the part offers.
    static std::vector<std::string> MasterFinishCodes(int APartId) {
        std::vector<std::string> codes;
        // A part id without a master gives null and so an empty list. Finish ids that the finish
        // master list does not know are passed over.
        const TPartFinishIdList* ids = GetPartMasterList()->FinishesById(APartId);
        if (ids == nullptr)
            return codes;
        for (int id : *ids)
            if (auto finish = GetPartCatalogueFinishMasterList()->GetPartFinish(id))
                codes.push_back(finish->FinishCode());
        return codes;
    }
};

TEST_F(FittingsTabTest, RowsListAutomaticPartsFirstThenThoseAddedByHandButNoSliderKit) {
    struct TCase {
        const char* Job;
        int ByHand; // a part made a hand-added one first (0: none)
    };
    // Both designs run once with automatic parts only and once with one part turned into a
    // hand-added one, so the grouping is seen with and without a second group.
    const TCase cases[] = {{"Main bathroom", 0}, {"Main bathroom", 3}, {"Show home en-suite", 0},
                           {"Show home en-suite", 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Job) + " " + std::to_string(c.ByHand));
        OpenFittings(c.Job);
        if (c.ByHand > 0) {
            // The flag is changed directly on the part, so the notification that follows is what
            // makes the tab reorder its rows.
            PartOf(c.ByHand)->SetAutoAdded(false);
            Shower().Notify();
            RunPending();
        }
        std::vector<int> expected;
        // Two passes over the same list build the expected order and keep the list's order within
        // each group. If parts 1, 3 and 5 follow each other and 3 was added by hand, the rows read
        // 1, 5, 3.
        for (bool autoAdded : {true, false})
            for (int i = 0; i < Shower().Parts().Count(); ++i) {
                const TPart* part = Shower().Parts()[i];
                if (part->AutoAdded() == autoAdded && part->PartType() != TPartType::ptSliderKit)
                    expected.push_back(part->Index());
            }
        EXPECT_EQ(RowIndexes(), expected);
        // The check depends on the job. For "Main bathroom" 1 is added, so having as many rows as
        // parts passes. For the sliding design the rows must be fewer than the parts, which shows
        // that something was left out.
        EXPECT_LT(static_cast<int>(expected.size()), Shower().Parts().Count() + (c.Job[0] == 'M' ? 1 : 0))
            << "a slider kit has no row";
        TfrmBOFittings& tab = Fittings();
        EXPECT_EQ(tab.lblFittingsCount->text(), QString::number(expected.size()));
        EXPECT_TRUE(tab.btnRemovePart->isEnabled());
        for (int record = 0; record < tab.tvFittings->RecordCount(); ++record) {
            // The row's Index leads back to the part, so each displayed text is compared with the
            // part's own value and not with a fixed string.
            const TPart* part = PartOf(RowIndexes()[static_cast<size_t>(record)]);
            EXPECT_EQ(tab.tvFittings->DisplayText(record, TfrmBOFittings::tvFittings_ItemCode).toStdString(),
                      part->GetItemCode());
            EXPECT_EQ(tab.tvFittings->DisplayText(record, TfrmBOFittings::tvFittings_PartType).toStdString(),
                      PartTypeText(part->PartType()));
            EXPECT_EQ(tab.tvFittings->DisplayText(record, TfrmBOFittings::tvFittings_Position).toStdString(),
                      part->PositionString());
            EXPECT_EQ(tab.tvFittings->Value(record, TfrmBOFittings::tvFittings_AutoAdded).AsBoolean(),
                      part->AutoAdded());
        }
        Editor.reset();
        RunPending();
    }
    // The slider kit of the sliding design is part 1.
    OpenFittings("Show home en-suite");
    ASSERT_EQ(PartOf(1)->PartType(), TPartType::ptSliderKit);
    // Having no row must not be mistaken for having no part: the assertion above shows that the
    // kit is in the design.
    EXPECT_EQ(RecordOf(1), -1);
}

TEST_F(FittingsTabTest, FocusingARowSelectsItsPart) {
    OpenFittings();
    // The order jumps up and down the list, so a selection that stayed on the previous row or
    // merely moved on by one would be noticed.
    for (int index : {5, 1, 3}) {
        FocusRow(index);
        EXPECT_EQ(Shower().SelectedPart(), PartOf(index));
    }
}

TEST_F(FittingsTabTest, AddingThreePartsGivesEachItsIndexAndRelabelsOnce) {
    OpenFittings();
    const int handleId = PartOf(5)->Id();
    const int before = Shower().Parts().Count();
    std::set<int> indexes;
    // The Indexes present before the addition are collected so that each new one can be tested
    // against them and against the other new ones.
    for (int i = 0; i < before; ++i)
        indexes.insert(Shower().Parts()[i]->Index());
    // The counter is attached after the editor has opened, so the notifications of opening are not
    // counted.
    TNotifyCounter notified(Shower());
    int asked = 0;
    // The callback is asked once for each part wanted and hands over a new clone each time, as
    // every part in the design needs its own object.
    Fittings().AddParts(3, [&] {
        ++asked;
        return GetPartMasterList()->ClonePart(handleId);
    });
    RunPending();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(notified.Count, 1) << "one relabelling, validation, quote and notification";
    ASSERT_EQ(Shower().Parts().Count(), before + 3);
    std::vector<int> added;
    // New parts go to the end of the list, so the places from before onwards are the three added
    // ones.
    for (int i = before; i < before + 3; ++i) {
        const TPart* part = Shower().Parts()[i];
        EXPECT_EQ(part->Id(), handleId);
        EXPECT_FALSE(part->AutoAdded());
        EXPECT_EQ(part->PartFinish().Id(), Shower().PartFinish().Id()) << "the design's finish";
        // Inserting into the set reports false for a value already there, which catches an Index
        // shared with an old part or with another new one.
        EXPECT_TRUE(indexes.insert(part->Index()).second) << "an Index of its own";
        added.push_back(part->Index());
    }
    const std::vector<int> rows = RowIndexes();
    EXPECT_TRUE(std::equal(added.begin(), added.end(), rows.end() - 3)) << "listed last, as added by hand";
    // A turn that finds no part adds nothing for it.
    int turn = 0;
    // The first turn gives null and the second a part, so the count rises from before + 3 to
    // before + 4. A turn without a part neither stops the later ones nor leaves a gap.
    Fittings().AddParts(2, [&]() -> std::unique_ptr<TPart> {
        return ++turn == 1 ? nullptr : GetPartMasterList()->ClonePart(handleId);
    });
    EXPECT_EQ(Shower().Parts().Count(), before + 4);
}

TEST_F(FittingsTabTest, AddPartTakesTheSearchsQuantityOfItsPartAndKeepsTheSearch) {
    OpenFittings();
    const int before = Shower().Parts().Count();
    TNotifyCounter notified(Shower());
    const auto drive = [&](int AQuantity, bool AOk) {
        // The action runs later, when the dialog is opened, so the quantity and the choice are
        // captured by value. References to drive's parameters would no longer be valid by then.
        Asked->ModalActions.push_back([&, AQuantity, AOk](QWidget* AForm) -> int {
            auto* search = dynamic_cast<TfrmPartSearch*>(AForm);
            EXPECT_NE(search, nullptr) << "the part search is shown";
            if (search == nullptr)
                return mrCancel;
            // The action shows the form itself, so that the focus, key and mouse events below
            // reach a visible window.
            search->show();
            RunPending();
            search->edtSearch->setFocus();
            // The same search form is used a second time and may still hold the earlier text, so
            // the box is emptied before the code is typed.
            search->edtSearch->selectAll();
            QTest::keyClick(search->edtSearch, Qt::Key_Delete);
            QTest::keyClicks(search->edtSearch, QStringLiteral("HD-300"));
            RunPending();
            // A single match makes record 0, which the double-click below picks, certain to be the
            // wanted part.
            EXPECT_EQ(search->tvData->RecordCount(), 1);
            search->edtQuantity->setValue(AQuantity);
            if (!AOk) {
                QTest::mouseClick(search->btnCancel, Qt::LeftButton);
                RunPending();
                return mrCancel;
            }
            const QRect cell = search->grdData->visualRect(
                search->grdData->IndexOfRecord(0).siblingAtColumn(search->tvDataItemCode));
            // The double-click on the row stands in for the OK button, and the modal result it
            // sets is passed on to the caller.
            QTest::mouseDClick(search->grdData->viewport(), Qt::LeftButton, {}, cell.center());
            RunPending();
            return search->ModalResult();
        });
    };
    drive(3, true);
    QTest::mouseClick(Fittings().btnAddPart, Qt::LeftButton);
    RunPending();
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    EXPECT_EQ(Shower().Parts().Count(), before + 3);
    // Three parts added in one go give one notification, as with AddParts.
    EXPECT_EQ(notified.Count, 1);
    std::set<int> indexes;
    for (int i = before; i < Shower().Parts().Count(); ++i) {
        EXPECT_EQ(Shower().Parts()[i]->ItemCode(), "HD-300");
        EXPECT_FALSE(Shower().Parts()[i]->AutoAdded());
        indexes.insert(Shower().Parts()[i]->Index());
        EXPECT_GE(RecordOf(Shower().Parts()[i]->Index()), 0) << "listed";
    }
    EXPECT_EQ(indexes.size(), 3u);
    TfrmPartSearch* search = Fittings().PartSearch();
    ASSERT_NE(search, nullptr);

    // Cancel adds nothing; the same search is shown again.
    drive(2, false);
    QTest::mouseClick(Fittings().btnAddPart, Qt::LeftButton);
    RunPending();
    ASSERT_EQ(Asked->ModalForms.size(), 2u);
    // The same form object comes back, so the tab keeps its search between uses instead of
    // creating a new one.
    EXPECT_EQ(Asked->ModalForms[1], search);
    EXPECT_EQ(Shower().Parts().Count(), before + 3);
}

TEST_F(FittingsTabTest, TheFinishCellOffersOnlyTheFinishesOfThePartsMasterAndSetsThatPartsFinish) {
    OpenFittings();
    const int handle = 5;
    const int current = PartOf(handle)->PartFinish().Id();
    // The handle's catalogue part narrowed to one finish other than the handle's, so that the
    // catalogue's other finishes are not offered.
    TPart* master = GetPartMasterList()->ItemById(PartOf(handle)->Id());
    ASSERT_NE(master, nullptr);
    const auto other = std::find_if(master->Finishes().begin(), master->Finishes().end(),
                                    [&](int AId) { return AId != current; });
    // The iterator is read just below, so the test has to end here when no other finish exists.
    ASSERT_NE(other, master->Finishes().end()) << "the demo handle comes in more than one finish";
    const int otherId = *other;
    master->Finishes() = TPartFinishIdList{otherId};
    // With a single finish in the catalogue an unfiltered list would look the same as a filtered
    // one, so this guards the meaning of the comparison below.
    ASSERT_GT(GetPartCatalogueFinishMasterList()->Count(), 1);
    const std::vector<std::string> expected = MasterFinishCodes(PartOf(handle)->Id());
    ASSERT_EQ(expected.size(), 1u);

    FocusRow(handle);
    QComboBox* combo = nullptr;
    EXPECT_EQ(OfferedFinishes(handle, &combo), expected);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 1);

    // Only that part takes the finish chosen.
    const int designFinish = Shower().PartFinish().Id();
    const int hingeFinish = PartOf(1)->PartFinish().Id();
    TNotifyCounter notified(Shower());
    combo->setCurrentIndex(0);
    // Qt sends activated only for a choice made by the user, and setting index 0 in code on a list
    // of one item may change nothing at all. The signal is therefore emitted by hand to play the
    // user's choice.
    emit combo->activated(0);
    RunPending();
    EXPECT_EQ(PartOf(handle)->PartFinish().Id(), otherId);
    EXPECT_EQ(PartOf(1)->PartFinish().Id(), hingeFinish);
    EXPECT_EQ(Shower().PartFinish().Id(), designFinish);
    EXPECT_EQ(notified.Count, 1);
    // The cell holds the finish id but displays the finish code, so the shown text is compared
    // with the code.
    EXPECT_EQ(Fittings().tvFittings->DisplayText(RecordOf(handle), TfrmBOFittings::tvFittings_PartCatalogueFinishId)
                  .toStdString(),
              expected.front());
    // The quote follows: a line of the handle's code with its new finish.
    EXPECT_NE(Shower().Quote().QuoteItems().GetItemByItemCode(PartOf(handle)->GetItemCode()), nullptr);
}

TEST_F(FittingsTabTest, APartWhoseMasterIsNotKnownOffersNoFinish) {
    OpenFittings();
    // The id is replaced by one for which the master list is expected to have no entry. The part
    // itself stays in the design and keeps its row, so the finish cell can still be opened.
    PartOf(5)->SetId(987654);
    Shower().Notify();
    RunPending();
    FocusRow(5);
    EXPECT_TRUE(OfferedFinishes(5).empty());
}

TEST_F(FittingsTabTest, TheSelectedPartFinishGoesToEveryPart) {
    OpenFittings();
    TfrmBOFittings& tab = Fittings();
    ASSERT_GE(tab.cbxPartCatalogueFinish->count(), 2);
    const TVariant current = tab.cbxPartCatalogueFinish->EditValue();
    int item = 0;
    // This stops at the first item whose key differs from the current finish. Choosing the current
    // one again would be no change and so no notification. If all items matched, item would equal
    // the count and the assertion below would end the test.
    while (item < tab.cbxPartCatalogueFinish->count() && tab.cbxPartCatalogueFinish->KeyOfItem(item) == current)
        ++item;
    ASSERT_LT(item, tab.cbxPartCatalogueFinish->count());
    const int chosen = static_cast<int>(tab.cbxPartCatalogueFinish->KeyOfItem(item).AsInteger());
    TNotifyCounter notified(Shower());
    tab.cbxPartCatalogueFinish->setCurrentIndex(item);
    RunPending();
    EXPECT_EQ(Shower().PartFinish().Id(), chosen);
    EXPECT_EQ(notified.Count, 1);
    for (int i = 0; i < Shower().Parts().Count(); ++i) {
        const TPart* part = Shower().Parts()[i];
        // A part that does not come in the chosen finish is left out of the check, as the choice
        // cannot be expected to reach it.
        if (part->Finishes().Contains(chosen)) {
            EXPECT_EQ(part->PartFinish().Id(), chosen) << part->ItemCode();
        }
    }
    // The box is read again after the notification, so a reload that fell back to the old finish
    // would show here.
    EXPECT_EQ(Fittings().cbxPartCatalogueFinish->EditValue(), TVariant(chosen));
}

TEST_F(FittingsTabTest, RemovingAPartAsksFirst) {
    struct TCase {
        const char* Name;
        bool ByHand;        // the part was added by hand
        TMsgDlgBtn Answer;
        bool Removed;
        // Removing an automatic part turns automatic hardware off, while removing one added by
        // hand leaves it on. Answering No changes nothing in either case.
        bool AutoHardwareAfter;
    };
    const TCase cases[] = {
        {"automatic, No", false, TMsgDlgBtn::mbNo, false, true},
        {"automatic, Yes", false, TMsgDlgBtn::mbYes, true, false},
        {"by hand, No", true, TMsgDlgBtn::mbNo, false, true},
        {"by hand, Yes", true, TMsgDlgBtn::mbYes, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenFittings();
        ASSERT_TRUE(Shower().AutoHardware());
        const int handle = 5;
        if (c.ByHand) {
            PartOf(handle)->SetAutoAdded(false);
            Shower().Notify();
            RunPending();
        }
        const int count = Shower().Parts().Count();
        FocusRow(handle);
        // Messages from opening the editor must not count, as exactly one question is expected
        // after the key press.
        Asked->Messages.clear();
        Asked->MessageAnswers.push_back(c.Answer);
        // The Delete key in the grid, as the button does.
        QTest::keyClick(Fittings().grdFittings, Qt::Key_Delete);
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, c.ByHand ? rsRemovePart : rsAutoHardwareRemovePart);
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
        // PartOf gives null for a part that is gone, so the comparison yields true exactly when
        // the part was removed and can be set against the expected flag.
        EXPECT_EQ(PartOf(handle) == nullptr, c.Removed);
        EXPECT_EQ(Shower().Parts().Count(), count - (c.Removed ? 1 : 0));
        EXPECT_EQ(Shower().AutoHardware(), c.AutoHardwareAfter);
        // A negative record means the row is gone too, so the grid is checked separately from the
        // design.
        EXPECT_EQ(RecordOf(handle) < 0, c.Removed);
        Editor.reset();
        RunPending();
    }
}

TEST_F(FittingsTabTest, TheButtonRemovesTooAndAListWithoutRowsHasItDisabled) {
    OpenFittings();
    FocusRow(5);
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbYes);
    QTest::mouseClick(Fittings().btnRemovePart, Qt::LeftButton);
    RunPending();
    EXPECT_EQ(PartOf(5), nullptr);
    EXPECT_FALSE(Shower().AutoHardware());
    // Every part gone: nothing to remove.
    {
        // The bracket joins both steps into one change. Automatic hardware is already off after
        // the removal above; setting it again makes the step independent of that, so the
        // recalculation does not place the hardware anew.
        TShowerUpdate update(&Shower());
        Shower().SetAutoHardware(false);
        Shower().RemoveHardware(false);
    }
    RunPending();
    EXPECT_EQ(Fittings().tvFittings->RecordCount(), 0);
    EXPECT_FALSE(Fittings().btnRemovePart->isEnabled());
    EXPECT_EQ(Fittings().lblFittingsCount->text(), QStringLiteral("0"));
}

TEST_F(FittingsTabTest, ADoubleClickOpensThePartPositionEditorUnlessThePartMayNotBeMoved) {
    struct TCase {
        const char* Name;
        const char* Job;
        int Part;
        std::vector<TMsgDlgBtn> Answers;
        std::string Message; // the one message shown ("": none)
        bool Opens;
    };
    // A hinge opens the editor without a word, a channel placed automatically is refused with a
    // message, and a kit item depends on the answer. The two kit cases differ in nothing but that
    // answer.
    const TCase cases[] = {
        {"an automatic hinge", "Main bathroom", 1, {}, "", true},
        {"an automatic channel", "Main bathroom", 3, {TMsgDlgBtn::mbOK}, rsNoAutoProfileEdit, false},
        {"a kit item, No", "Show home en-suite", 4, {TMsgDlgBtn::mbNo}, rsKitItemsPlacedAutomatically, false},
        {"a kit item, Yes", "Show home en-suite", 4, {TMsgDlgBtn::mbYes}, rsKitItemsPlacedAutomatically, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenFittings(c.Job);
        Asked->Messages.clear();
        Asked->ModalForms.clear();
        for (TMsgDlgBtn answer : c.Answers)
            Asked->MessageAnswers.push_back(answer);
        // -1 is no part's Index, so the comparison after the double-click fails if the scripted
        // action never ran or got another form.
        int placed = -1;
        // An action is queued only when the dialog is expected. Otherwise it would stay in the
        // queue and be used up by a later case.
        if (c.Opens)
            Asked->ModalActions.push_back([&](QWidget* AForm) {
                auto* dialog = dynamic_cast<TfrmBOPartPositionEditor*>(AForm);
                EXPECT_NE(dialog, nullptr);
                if (dialog != nullptr)
                    placed = dialog->Part()->Index();
                return mrCancel;
            });
        DoubleClickRow(c.Part);
        if (c.Message.empty()) {
            EXPECT_TRUE(Asked->Messages.empty());
        } else {
            ASSERT_EQ(Asked->Messages.size(), 1u);
            EXPECT_EQ(Asked->Messages[0].Text, c.Message);
        }
        // The number of modal forms is checked in both directions, so a dialog that opens although
        // the part may not be moved is caught too.
        EXPECT_EQ(Asked->ModalForms.size(), c.Opens ? 1u : 0u);
        if (c.Opens) {
            EXPECT_EQ(placed, c.Part) << "on the double-clicked part";
        }
        Editor.reset();
        RunPending();
    }
}

TEST_F(FittingsTabTest, FittingsOnAStockPanelAreNotEdited) {
    OpenFittings();
    const int handle = 5;
    TGlassPanel* door = PartOf(handle)->Panel();
    ASSERT_NE(door, nullptr);
    // Giving the door a part of type stock panel is what turns it into a stock panel, as the
    // assertion below confirms. The handle stays on it, so its row can still be focused.
    auto stock = std::make_unique<TPart>();
    stock->SetPartType(TPartType::ptStockPanel);
    door->SetStockPanel(std::move(stock));
    ASSERT_TRUE(door->IsStockPanel());
    FocusRow(handle);
    // The position editor by a double-click, the part editor by its button.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    DoubleClickRow(handle);
    QTest::mouseClick(Fittings().btnEditProperties, Qt::LeftButton);
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 2u);
    EXPECT_EQ(Asked->Messages[0].Text, rsNoFittingsOnStockPanel);
    EXPECT_EQ(Asked->Messages[1].Text, rsNoFittingsOnStockPanel);
    // Both attempts have to end at the message, without a dialog being created behind it.
    EXPECT_TRUE(Asked->ModalForms.empty());
}

TEST_F(FittingsTabTest, ThePartEditorShowsTheSelectedPartAndItsOkRelabelsTheDesign) {
    OpenFittings();
    FocusRow(5);
    // Attached after the row was focused, so that a notification caused by the selection is not
    // counted with those of the dialog.
    TNotifyCounter notified(Shower());
    Asked->ModalActions.push_back([&](QWidget* AForm) {
        auto* dialog = dynamic_cast<TfrmBOPartEditor*>(AForm);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return mrCancel;
        dialog->show();
        RunPending();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Part Properties Editor"));
        EXPECT_EQ(dialog->edtPartCode->text(), QStringLiteral("HD-300"));
        EXPECT_EQ(dialog->edtDescription->Text(), PartOf(5)->Description());
        EXPECT_EQ(dialog->cbxPartType->currentText(), QStringLiteral("Handle"));
        // The header of the editor is for reading: the part type cannot be changed and the code
        // cannot be typed over, even though the dialog is opened for editing.
        EXPECT_FALSE(dialog->cbxPartType->isEnabled());
        EXPECT_TRUE(dialog->edtPartCode->ReadOnly());
        return mrOk;
    });
    QTest::mouseClick(Fittings().btnEditProperties, Qt::LeftButton);
    RunPending();
    ASSERT_EQ(Asked->ModalForms.size(), 1u);
    // The copy applied (one notification), then the part list's bracket (one more).
    EXPECT_EQ(notified.Count, 2);
}

TEST_F(FittingsTabTest, ThePartEditorOfAHandleStoresItsFrameOnOkAndNothingOnCancel) {
    OpenFittings();
    const int handle = 5;
    // The hole is looked up from the part on each call instead of being kept, because OK applies a
    // copy to the design and a reference taken earlier might point to an object that was replaced.
    const auto hole = [&]() -> TCPHoleSingle& {
        return dynamic_cast<TCPHoleSingle&>(*dynamic_cast<TPPHandle*>(PartOf(handle)->Properties())->Cutout().Properties());
    };
    const double diameter = hole().HoleDiameter().Value();
    // The test types 13, so a handle that already had this diameter would make the OK case pass
    // without any change.
    ASSERT_NE(diameter, 13);
    // Cancel comes first, since it has to leave the original diameter in place for the OK pass to
    // start from.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        FocusRow(handle);
        // The whole design is kept as text, so that Cancel is checked against any change and not
        // just against the diameter.
        const std::string before = Shower().ToString();
        Asked->ModalActions.push_back([&](QWidget* AForm) -> int {
            auto* dialog = dynamic_cast<TfrmBOPartEditor*>(AForm);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr)
                return mrCancel;
            dialog->show();
            RunPending();
            auto* frame = dynamic_cast<TfrmPPHandle*>(dialog->Frame());
            EXPECT_NE(frame, nullptr) << "a handle's frame";
            if (frame == nullptr)
                return mrCancel;
            EXPECT_TRUE(frame->cbxHandleType->isVisible());
            EXPECT_TRUE(dialog->grpPartProperties->isAncestorOf(frame->cbxHandleType)) << "in the dialog's group";
            // What an account may change of a handle: not its type, its hole diameter.
            EXPECT_FALSE(frame->lciHandleType->isEnabled());
            EXPECT_TRUE(frame->lciHoleDiameter->isEnabled());
            // OK starts out disabled and is enabled by the first edit, so the state is checked on
            // both sides of the typing.
            EXPECT_FALSE(dialog->btnOk->isEnabled());
            frame->edtHoleDiameter->setFocus();
            frame->edtHoleDiameter->selectAll();
            // The old value is selected and deleted first; otherwise the typed digits could be
            // joined to it.
            QTest::keyClick(frame->edtHoleDiameter, Qt::Key_Delete);
            QTest::keyClicks(frame->edtHoleDiameter, QStringLiteral("13"));
            RunPending();
            EXPECT_TRUE(dialog->btnOk->isEnabled()) << "an edit in the frame enables OK";
            // The dialog works on a copy, so the design's diameter must still be the old one while
            // the new value is already in the box.
            EXPECT_DOUBLE_EQ(hole().HoleDiameter().Value(), diameter) << "nothing reaches the design before OK";
            QTest::mouseClick(ok ? dialog->btnOk : dialog->btnCancel, Qt::LeftButton);
            RunPending();
            // A result of mrNone means that the click did not close the dialog. It is turned into
            // a cancel so that the caller gets a definite answer and the checks below report the
            // failure.
            return dialog->ModalResult() == mrNone ? mrCancel : dialog->ModalResult();
        });
        QTest::mouseClick(Fittings().btnEditProperties, Qt::LeftButton);
        RunPending();
        if (ok) {
            EXPECT_DOUBLE_EQ(hole().HoleDiameter().Value(), 13);
        } else {
            EXPECT_DOUBLE_EQ(hole().HoleDiameter().Value(), diameter);
            EXPECT_EQ(Shower().ToString(), before);
        }
    }
}

TEST_F(FittingsTabTest, ThePartEditorOfAPartTypeWithoutAFrameShowsTheHeaderAlone) {
    OpenFittings("Show home en-suite");
    const int roller = 4;
    ASSERT_EQ(PartOf(roller)->PartType(), TPartType::ptDoorRoller);
    FocusRow(roller);
    // The checks stand inside the scripted action, so this flag proves that they ran. Without it
    // the test would pass even if no dialog had opened.
    bool shown = false;
    Asked->ModalActions.push_back([&](QWidget* AForm) -> int {
        auto* dialog = dynamic_cast<TfrmBOPartEditor*>(AForm);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return mrCancel;
        dialog->show();
        RunPending();
        shown = true;
        EXPECT_EQ(dialog->Frame(), nullptr);
        // The group is empty as well as the frame being null, so nothing of another part type's
        // frame is left in the dialog.
        EXPECT_EQ(dialog->grpPartProperties->Count(), 0);
        EXPECT_EQ(dialog->edtPartCode->Text(), PartOf(roller)->ItemCode());
        EXPECT_EQ(dialog->cbxPartType->currentText(), QStringLiteral("Door Roller"));
        return mrCancel;
    });
    QTest::mouseClick(Fittings().btnEditProperties, Qt::LeftButton);
    RunPending();
    EXPECT_TRUE(shown);
}

} // namespace

} // namespace vardell
