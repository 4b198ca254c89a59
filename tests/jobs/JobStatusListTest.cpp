// The job status list and its editor against the demo back end over loopback: new statuses take
// their place by sort order and are focused, Cancel restores the status, Delete and "Set Default"
// reach the server and the grid, the server's refusals keep the editor open.

#include "forms/FormsFixture.h"
#include "forms/TestFormSupport.h"

#include "core/SessionLookups.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Editors.h"
#include "forms/jobs/ListDataSource.h"
#include "forms/jobs/ufrmJobStatusEditor.h"
#include "forms/jobs/ufrmJobStatusList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Exercises the list page and its modal editor on four statuses whose sort orders leave gaps, so a
// new one can land between two others. SetUp brings the database, the session's shared list and
// its order into line before a page is opened. The tests then queue what the editor and the
// message boxes should do, trigger an action, run the pending events and compare three views of
// the outcome: the grid's rows, the shared status objects and the account's rows on the server.
// Grid records are positions in the shared list, so they are looked up by description just before
// use.
class JobStatusListPage : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        // A fatal failure in the base set-up does not stop this function by itself, and the
        // updates below need a working database.
        if (HasFatalFailure())
            return;
        // The demo statuses at sort orders 1, 3, 7 and 9.
        for (const auto& [description, order] : std::vector<std::pair<std::string, int>>{
                 {"Enquiry", 1}, {"Quoted", 3}, {"Ordered", 7}, {"Installed", 9}})
            Db().Execute("UPDATE \"JobStatus\" SET \"SortOrder\" = " + std::to_string(order) +
                         " WHERE \"Description\" = '" + description + "' AND \"AccountId\" = " + Account());
        // The updates went straight to the database, so the cached statuses still have their old
        // sort orders until they are reloaded.
        Cache->RefreshJobStatuses();
        // The shared list is sorted in place, so pages opened later start in this order. The
        // stable sort keeps statuses with equal sort orders in the order they were loaded.
        auto list = JobStatusList();
        std::stable_sort(list->begin(), list->end(), SortBySortOrder());
    }

    // The test owns the page through the returned pointer, so it is destroyed at the end of the
    // test body, before TearDown runs.
    TFormPtr<TfrmJobStatusList> Open() {
        auto page = TfrmCustom::Create<TfrmJobStatusList>(nullptr, &FContainer);
        page->resize(700, 400);
        page->show();
        RunPending();
        return page;
    }

    // The descriptions the grid shows, row by row.
    static std::vector<std::string> Shown(TfrmJobStatusList& APage) {
        // Goes from row to record through the view, so it follows what is displayed rather than
        // the order of the data. Column 2 holds the description.
        std::vector<std::string> texts;
        for (int i = 0; i < APage.tvData->VisibleRecordCount(); ++i)
            texts.push_back(
                APage.ListDataSource()->DisplayText(APage.tvData->VisibleRecord(i), 2).toStdString());
        return texts;
    }
    // Gives the position in the data source's list, which is also the record number that Focus
    // takes, or -1 when no status has this description.
    static int RecordOf(TfrmJobStatusList& APage, const std::string& ADescription) {
        const auto& list = *APage.ListDataSource()->List();
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& AStatus) {
            return AStatus->GetDescription() == ADescription;
        });
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    // Focuses ARecord as a click does, the actions updated.
    static bool Focus(TfrmJobStatusList& APage, int ARecord) {
        // The result is returned instead of asserted here, so that a test can stop with
        // ASSERT_TRUE when the record cannot be focused.
        const bool focused = APage.tvData->FocusRecord(ARecord);
        RunPending();
        return focused;
    }
    // Types the text key by key, so the editor notices the change as it would with a user. An
    // empty text only clears the edit.
    static void Replace(QLineEdit* AEdit, const QString& AText) {
        AEdit->selectAll();
        QTest::keyClick(AEdit, Qt::Key_Delete);
        QTest::keyClicks(AEdit, AText);
    }
    // The next editor shown is driven by AAction, with the editor shown as the user sees it.
    void WhenTheEditorOpens(std::function<int(TfrmJobStatusEditor&)> AAction) {
        // The function runs later, inside the modal call, so it keeps its own copy of AAction. It
        // must be queued before the action that opens the editor is triggered.
        Asked->ModalActions.push_back([this, AAction](QWidget* AForm) {
            auto* editor = dynamic_cast<TfrmJobStatusEditor*>(AForm);
            if (!editor) {
                // A wrong form is reported and cancelled, so the modal call still returns.
                ADD_FAILURE() << "not the job status editor";
                return static_cast<int>(mrCancel);
            }
            editor->show();
            RunPending();
            // The title is kept for each editor opened, which lets a test check both how many
            // there were and which.
            Editors.push_back(editor->windowTitle().toStdString());
            return AAction(*editor);
        });
    }
    // The result is read after the click: it is still mrNone when the save was refused, and the
    // editor then stays open.
    static int ClickOk(TfrmJobStatusEditor& AEditor) {
        QTest::mouseClick(AEditor.btnOk, Qt::LeftButton);
        return AEditor.ModalResult();
    }
    int64_t ServerSortOrder(const std::string& ADescription) {
        // The account is part of the condition, so a status of the same name in another account
        // cannot be picked up.
        return Db().QueryInt("SELECT \"SortOrder\" FROM \"JobStatus\" WHERE \"Description\" = '" +
                             ADescription + "' AND \"AccountId\" = " + Account());
    }
    // AWhere is added behind the account condition, so it must be empty or begin with " AND ".
    int64_t ServerCount(const std::string& AWhere) {
        return Db().QueryInt("SELECT COUNT(*) FROM \"JobStatus\" WHERE \"AccountId\" = " + Account() +
                             AWhere);
    }

    std::vector<std::string> Editors;
};

TEST_F(JobStatusListPage, ShowsTheStatusesBySortOrderWithoutSearchRowCopyOrPrint) {
    auto page = Open();
    EXPECT_EQ(page->windowTitle(), "Job Status List");
    EXPECT_EQ(Shown(*page), (std::vector<std::string>{"Enquiry", "Quoted", "Ordered", "Installed"}));
    EXPECT_FALSE(page->grpSearchTop->isVisible());
    EXPECT_FALSE(page->tbbCopy->isVisible());
    EXPECT_FALSE(page->cmdPrint->isVisible());
    EXPECT_TRUE(page->tbbSetDefault->isVisible());
    EXPECT_EQ(page->tbbSetDefault->toolTip(), "Set Default");
    EXPECT_FALSE(page->grpResultPages->isVisible());
    const TGridModel& model = *page->ListDataSource();
    std::vector<std::string> captions;
    // Only visible columns are collected, while column numbers elsewhere count hidden ones too:
    // Description comes second here but is column 2, counted from 0, in Shown.
    for (int i = 0; i < model.ColumnCount(); ++i)
        if (model.Column(i).Visible)
            captions.push_back(model.Column(i).Caption);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Sort", "Description", "Default?", "Active?", "Complete?"}));
}

TEST_F(JobStatusListPage, ANewStatusStandsByItsSortOrderAndIsFocused) {
    auto page = Open();
    WhenTheEditorOpens([](TfrmJobStatusEditor& AEditor) {
        // Nothing has been entered yet, so there is nothing to save.
        EXPECT_FALSE(AEditor.btnOk->isEnabled());
        EXPECT_FALSE(AEditor.lciAllowJobChanges->isVisible());
        Replace(AEditor.edtDescription, "Measured");
        // With the old number selected, the typed 5 replaces it instead of being added to its
        // digits.
        AEditor.edtSortOrder->selectAll();
        QTest::keyClicks(AEditor.edtSortOrder, "5");
        return ClickOk(AEditor);
    });
    page->actNew->trigger();
    RunPending();
    ASSERT_EQ(Editors, (std::vector<std::string>{"Job Status Editor"}));
    // 5 lies between Quoted at 3 and Ordered at 7, so the new status must appear as the third row
    // and not at the end.
    EXPECT_EQ(ServerSortOrder("Measured"), 5);
    EXPECT_EQ(Shown(*page),
              (std::vector<std::string>{"Enquiry", "Quoted", "Measured", "Ordered", "Installed"}));
    // The focus must follow the status to its sorted place, so the record is looked up after the
    // save.
    EXPECT_EQ(page->tvData->FocusedRecord(), RecordOf(*page, "Measured"));
    ASSERT_NE(page->JobStatus(), nullptr);
    EXPECT_EQ(page->JobStatus()->GetDescription(), "Measured");
}

TEST_F(JobStatusListPage, ACancelledNewStatusIsDroppedAndCancelAfterEditsRestoresTheStatus) {
    auto page = Open();
    const std::size_t before = JobStatusList()->size();
    WhenTheEditorOpens([](TfrmJobStatusEditor& AEditor) {
        Replace(AEditor.edtDescription, "Never Stored");
        QTest::mouseClick(AEditor.btnCancel, Qt::LeftButton);
        return AEditor.ModalResult();
    });
    page->actNew->trigger();
    RunPending();
    // The list must be back to its old length: a cancelled status may not stay behind in the
    // shared list.
    EXPECT_EQ(JobStatusList()->size(), before);
    EXPECT_EQ(ServerCount(" AND \"Description\" = 'Never Stored'"), 0);

    ASSERT_TRUE(Focus(*page, RecordOf(*page, "Quoted")));
    // The pointer is kept so that the very object the editor worked on can be checked after
    // Cancel.
    const std::shared_ptr<IJobStatus> quoted = page->JobStatus();
    ASSERT_NE(quoted, nullptr);
    WhenTheEditorOpens([](TfrmJobStatusEditor& AEditor) {
        EXPECT_EQ(AEditor.edtDescription->Text(), "Quoted");
        EXPECT_EQ(AEditor.edtSortOrder->value(), 3);
        Replace(AEditor.edtDescription, "Quoted Twice");
        QTest::mouseClick(AEditor.chkCompleted, Qt::LeftButton);
        // An enabled OK shows that the edits were noticed, so the Cancel below really has changes
        // to undo.
        EXPECT_EQ(AEditor.btnOk->isEnabled(), true);
        QTest::mouseClick(AEditor.btnCancel, Qt::LeftButton);
        return AEditor.ModalResult();
    });
    page->actEdit->trigger();
    RunPending();
    // Cancel has to restore both the text and the tick box on the shared object, as the grid and
    // other users of the list read from it.
    EXPECT_EQ(quoted->GetDescription(), "Quoted");
    EXPECT_FALSE(quoted->GetIsCompleted());
    EXPECT_EQ(Shown(*page), (std::vector<std::string>{"Enquiry", "Quoted", "Ordered", "Installed"}));
    EXPECT_EQ(ServerCount(" AND \"Description\" = 'Quoted'"), 1);
}

TEST_F(JobStatusListPage, AnEmptySortOrderSavesZero) {
    auto page = Open();
    ASSERT_TRUE(Focus(*page, RecordOf(*page, "Ordered")));
    WhenTheEditorOpens([](TfrmJobStatusEditor& AEditor) {
        AEditor.edtSortOrder->selectAll();
        // Selecting the text and pressing Delete leaves the number box blank, which is different
        // from typing 0.
        QTest::keyClick(AEditor.edtSortOrder, Qt::Key_Delete);
        // A blank sort order is accepted as input, so OK must not be blocked by it.
        EXPECT_TRUE(AEditor.btnOk->isEnabled());
        EXPECT_EQ(AEditor.edtSortOrder->text(), QString());
        return ClickOk(AEditor);
    });
    page->actEdit->trigger();
    RunPending();
    EXPECT_EQ(ServerSortOrder("Ordered"), 0);
    // Saved as 0, Ordered now comes before Enquiry at 1, which shows that an edit re-sorts the
    // grid as well.
    EXPECT_EQ(Shown(*page), (std::vector<std::string>{"Ordered", "Enquiry", "Quoted", "Installed"}));
}

TEST_F(JobStatusListPage, ARefusedSaveMarksItsEditKeepsTheEditorOpenAndCancelRestores) {
    auto page = Open();
    ASSERT_TRUE(Focus(*page, RecordOf(*page, "Enquiry")));
    const std::shared_ptr<IJobStatus> enquiry = page->JobStatus();
    WhenTheEditorOpens([this](TfrmJobStatusEditor& AEditor) {
        Replace(AEditor.edtDescription, "");
        QTest::keyClicks(AEditor.edtDescription, " ");
        AEditor.edtDescription->clear();
        // Queued before the click, because the refusal's message is answered while the click is
        // being handled.
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
        QTest::mouseClick(AEditor.btnOk, Qt::LeftButton);
        RunPending();
        // The refused save sets no modal result, so the editor stays open for a correction.
        EXPECT_EQ(AEditor.ModalResult(), mrNone);
        EXPECT_TRUE(AEditor.isVisible());
        EXPECT_EQ(AEditor.LayoutControl->FindItem(AEditor.edtDescription)->LookAndFeel(),
                  AEditor.lafValidationErrorWeb);
        // The mark belongs to the refused edit alone; the sort order was valid and keeps its
        // normal look.
        EXPECT_EQ(AEditor.LayoutControl->FindItem(AEditor.edtSortOrder)->LookAndFeel(), nullptr);
        // The focus goes to the edit that has to be corrected.
        EXPECT_EQ(AEditor.focusWidget(), AEditor.edtDescription);
        QTest::mouseClick(AEditor.btnCancel, Qt::LeftButton);
        return AEditor.ModalResult();
    });
    page->actEdit->trigger();
    RunPending();
    // A single message in total: the refusal itself, and no question when Cancel dropped the
    // changes afterwards.
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_NE(Asked->Messages[0].Text.find("Description"), std::string::npos) << Asked->Messages[0].Text;
    // The empty description had reached neither the shared object after Cancel nor the server.
    EXPECT_EQ(enquiry->GetDescription(), "Enquiry");
    EXPECT_EQ(ServerCount(" AND \"Description\" = 'Enquiry'"), 1);
}

TEST_F(JobStatusListPage, SetDefaultTellsTheUserAndAfterTheRefreshExactlyTheChosenStatusIsTicked) {
    auto page = Open();
    ASSERT_TRUE(Focus(*page, RecordOf(*page, "Ordered")));
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    page->actSetDefault->trigger();
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "\"Ordered\" is now the default Job Status");
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtInformation);
    std::vector<std::string> ticked;
    // Goes through the data source's records and not the visible rows, so a second tick could not
    // hide behind a filter. Column 3 holds the default flag.
    for (int record = 0; record < page->ListDataSource()->RecordCount(); ++record)
        if (page->ListDataSource()->Value(record, 3).AsBoolean())
            ticked.push_back(page->ListDataSource()->DisplayText(record, 2).toStdString());
    EXPECT_EQ(ticked, (std::vector<std::string>{"Ordered"}));
    // The first count shows that the former default lost its flag, the second that the remaining
    // one belongs to Ordered.
    EXPECT_EQ(ServerCount(" AND \"IsDefault\" <> 0"), 1);
    EXPECT_EQ(ServerCount(" AND \"IsDefault\" <> 0 AND \"Description\" = 'Ordered'"), 1);
}

TEST_F(JobStatusListPage, AFailedSetDefaultShowsTheMessageAndLeavesTheListAsItWas) {
    auto page = Open();
    ASSERT_TRUE(Focus(*page, RecordOf(*page, "Ordered")));
    // Gone from the server behind the list's back.
    Db().Execute("DELETE FROM \"JobStatus\" WHERE \"Description\" = 'Ordered' AND \"AccountId\" = " +
                 Account());
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    page->actSetDefault->trigger();
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    // The success text must not appear when the server could not set the default.
    EXPECT_EQ(Asked->Messages[0].Text.find("is now the default"), std::string::npos);
    // Ordered is gone from the server but still listed: a failed call does not reload or change
    // the grid.
    EXPECT_EQ(Shown(*page), (std::vector<std::string>{"Enquiry", "Quoted", "Ordered", "Installed"}));
    // Enquiry was the default before and must still be, so the failed call may not clear the old
    // flag.
    EXPECT_EQ(ServerCount(" AND \"IsDefault\" <> 0 AND \"Description\" = 'Enquiry'"), 1);
}

TEST_F(JobStatusListPage, DeletingAsksThenRemovesTheStatusAndTheLastLeavesSetDefaultDisabled) {
    // Statuses no job refers to.
    Db().Execute("DELETE FROM \"Job\" WHERE \"AccountId\" = " + Account());
    auto page = Open();
    ASSERT_TRUE(Focus(*page, 0));
    // No to the question must leave all four statuses in place, with no second message.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbNo);
    page->actDelete->trigger();
    RunPending();
    EXPECT_EQ(page->ListDataSource()->RecordCount(), 4);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "Are you sure you want to delete this record?");

    // The default status stays while the account has others; the server's refusal is shown.
    const int defaultRecord = RecordOf(*page, "Enquiry");
    // Makes sure the refusal tested next is about the default status. A grid record can index the
    // shared list directly because both have the same order.
    ASSERT_TRUE(JobStatusList()->at(static_cast<size_t>(defaultRecord))->GetIsDefault());
    ASSERT_TRUE(Focus(*page, defaultRecord));
    // Yes answers the question and OK closes the server's refusal. With the question from the
    // first attempt that makes three messages, so index 2 is the refusal.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbYes);
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    page->actDelete->trigger();
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 3u);
    EXPECT_EQ(Asked->Messages[2].Type, TMsgDlgType::mtError);
    // The grid keeps the status until the server has agreed to the delete.
    EXPECT_EQ(page->ListDataSource()->RecordCount(), 4);
    EXPECT_EQ(ServerCount(""), 4);

    // The others first, the default last.
    for (const char* description : {"Ordered", "Quoted", "Installed", "Enquiry"}) {
        SCOPED_TRACE(description);
        // Taken anew in each pass, as the count falls from 4 to 0 over the loop.
        const int before = page->ListDataSource()->RecordCount();
        // Each delete shifts the records after it, so the position is looked up by description
        // every time.
        ASSERT_TRUE(Focus(*page, RecordOf(*page, description)));
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbYes);
        page->actDelete->trigger();
        RunPending();
        EXPECT_EQ(page->ListDataSource()->RecordCount(), before - 1);
        EXPECT_EQ(RecordOf(*page, description), -1);
        EXPECT_EQ(ServerCount(" AND \"Description\" = '" + std::string(description) + "'"), 0);
    }
    // Enquiry could go this time because it was the last status left. The empty grid then has no
    // current status, and both the action and its button are disabled.
    EXPECT_EQ(page->tvData->VisibleRecordCount(), 0);
    EXPECT_FALSE(page->actSetDefault->isEnabled());
    EXPECT_FALSE(page->tbbSetDefault->isEnabled());
    EXPECT_EQ(page->JobStatus(), nullptr);
}

} // namespace
} // namespace vardell
