// "Standard Lookups" opened through its navigation code against the demo back end: the quote
// preset notes edited in the grid over the table store's table, New and Delete, OK sending every
// change in one update and announcing the change program-wide, Cancel dropping what was not
// sent, and a refused update showing the store's error with nothing announced.

#include "shell/AccountDialogFixture.h"

#include "data_access/Storage.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Layout.h"
#include "forms/shell/ufrmStandardLookups.h"

#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

using TTexts = std::vector<std::string>;

// Types ADescription into the focused row's cell, the way a user does.
void TypeIntoFocusedRow(TfrmStandardLookups& AForm, const char* ADescription) {
    // The assertions in this helper return only from the helper. After a failure here the calling
    // test goes on, so later failures in the same test may just follow from this one.
    TGridView& grid = *AForm.grdQuoteNotes;
    ASSERT_GE(grid.FocusedRecord(), 0);
    ASSERT_TRUE(grid.EditCell(grid.FocusedRecord(), AForm.tvQuoteNotesDescription));
    QWidget* editor = grid.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    // Selects the whole text first, so the typing replaces an existing description and does not
    // add to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The editor stays open with the typed text in it. What happens to the text depends on the
    // caller's next step, such as New, OK, Cancel or PostEditor.
    QTest::keyClicks(editor, QString::fromUtf8(ADescription));
}

// Finds the row by its text, so the tests need not know its place in the grid. With two equal
// descriptions the first one gets the focus.
void FocusNote(TfrmStandardLookups& AForm, const std::string& ADescription) {
    for (int r = 0; r < AForm.tvQuoteNotes->RecordCount(); ++r)
        if (AForm.tvQuoteNotes->Value(r, AForm.tvQuoteNotesDescription).AsString() == ADescription) {
            ASSERT_TRUE(AForm.grdQuoteNotes->FocusRecord(r));
            return;
        }
    // Reached only when no row matched. It ends this helper but not the test that called it.
    FAIL() << "no note " << ADescription;
}

// The grid edits the store's own table, so the tests compare three things: that table, the
// server's rows, and the program-wide messages received meanwhile.
class TfrmStandardLookupsTest : public TAccountDialogTest {
protected:
    void SetUp() override {
        TAccountDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        // A receiver of the program-wide change messages, as the job list is one.
        Receiver = std::make_unique<QObject>();
        // Receiver is the context object of the connection, so destroying it disconnects the
        // lambda, which writes into this fixture. The notifier is a program-wide instance that
        // lives on after the test.
        QObject::connect(&TAppNotifier::Instance(), &TAppNotifier::Changed, Receiver.get(),
                         [this](int AMessage, qint64 AWParam) { Received.emplace_back(AMessage, AWParam); });
        // The cases below use the notes at index 0 and 1, so two are the least they can work with.
        ASSERT_GE(Notes().RecordCount(), 2) << "the demo account has quote notes";
        NotesBefore = TableNotes();
    }

    void TearDown() override {
        // Goes first, so that nothing announced while the base shuts down reaches a fixture on its
        // way out.
        Receiver.reset();
        TAccountDialogTest::TearDown();
    }

    // The action runs while the dialog is open and must close it itself with OK or Cancel.
    void OpenLookups(std::function<void(TfrmStandardLookups&)> AAction) {
        Open<TfrmStandardLookups>(ncStandardLookups, std::move(AAction));
        RunPending();
    }

    static TDBQuoteNotes& Notes() { return DAStorage().QuoteNotes(); }

    // The table's rows: Id and description.
    static std::vector<std::vector<std::string>> TableRows() {
        // Each row comes as two texts, the Id at index 0 and the description at index 1; the
        // callers rely on this order.
        return RowsOf(Notes(), {"Id", "Description"});
    }
    static TTexts TableNotes() {
        TTexts texts;
        for (const auto& row : TableRows())
            texts.push_back(row[1]);
        return texts;
    }
    // The account's notes as the server stores them, sorted.
    TTexts ServerNotes() {
        // Read from the back end's database and not through the client's table, so a change that
        // was never sent cannot look as if it were stored. Index 2 of a row is the description.
        // The result is sorted, so whatever it is compared with must be sorted too.
        TTexts texts;
        for (const TDARow& row : Db().ReadRows("QuoteNotes", AccountId))
            texts.push_back(row[2].AsString());
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // Works on a copy, so NotesBefore keeps the table's order, which the cases need when they pick
    // a note by its index.
    static TTexts Sorted(TTexts ATexts) {
        std::sort(ATexts.begin(), ATexts.end());
        return ATexts;
    }

    // The data service calls made since the dialog was loaded (every fetch and every update is
    // one POST to it).
    size_t DataServiceCalls() const {
        size_t calls = 0;
        for (const TRecordedRequest& request : Backend->RecordedRequests())
            calls += request.Path == "/bin" ? 1 : 0;
        return calls;
    }

    // Counts only the lookups message with a parameter of 0. Tests that also check the size of
    // Received make sure that no other message came along.
    size_t LookupsChangedReceived() const {
        return static_cast<size_t>(
            std::count(Received.begin(), Received.end(), std::pair<int, qint64>(cMsgLookupsChanged, 0)));
    }

    std::unique_ptr<QObject> Receiver;
    std::vector<std::pair<int, qint64>> Received;
    // The descriptions in the table's order, taken before a dialog is opened.
    TTexts NotesBefore;
};

TEST_F(TfrmStandardLookupsTest, TheDialogShowsTheTablesNotesInOneEditableColumnOnItsOneTab) {
    EXPECT_TRUE(Offers(*Window, Window->actStandardLookups)) << "an administrator's entry";
    OpenLookups([&](TfrmStandardLookups& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "Standard Lookups");
        ASSERT_EQ(AForm.tabLookups->Count(), 1);
        EXPECT_EQ(AForm.tabLookups->TabBar()->tabText(0), "Quote Preset Notes");
        EXPECT_EQ(AForm.btnNew->text(), "New");
        EXPECT_EQ(AForm.btnDelete->text(), "Delete");
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        // The same data source means that there is no copy to edit: typing changes the store's
        // table at once, and Cancel has to undo it there.
        EXPECT_EQ(AForm.tvQuoteNotes->DataSource(), Notes().DataSource())
            << "the grid edits the store's table";
        TTexts shown;
        for (int r = 0; r < AForm.tvQuoteNotes->RecordCount(); ++r)
            shown.push_back(AForm.tvQuoteNotes->Value(r, AForm.tvQuoteNotesDescription).AsString());
        // Compared unsorted on purpose, so the grid must show the notes in the table's order as
        // well.
        EXPECT_EQ(shown, NotesBefore);
        EXPECT_EQ(AForm.tvQuoteNotes->Column(AForm.tvQuoteNotesDescription).Caption, "Description");
        AForm.btnCancel->click();
    });
    EXPECT_EQ(DataServiceCalls(), 0u);
}

// What OK sends for each kind of change: every change in one update, and one announcement.
struct TOkCase {
    const char* Name;
    // Runs inside the open dialog and gets the notes in the table's order. It may leave a cell in
    // edit, since OK has to post that text itself.
    std::function<void(TfrmStandardLookups&, const TTexts& ANotes)> Change;
    // The notes the server holds afterwards, from the table's notes before.
    std::function<TTexts(TTexts)> Expected;
    // The data service calls of OK: one update, none when nothing is left to send.
    size_t Calls = 1;
};

// GoogleTest finds this function by its name and argument type, and then prints the case's name in
// messages where it would otherwise print the bytes of the struct.
void PrintTo(const TOkCase& ACase, std::ostream* AStream) {
    *AStream << ACase.Name;
}

class TfrmStandardLookupsOkTest : public TfrmStandardLookupsTest,
                                  public ::testing::WithParamInterface<TOkCase> {};

TEST_P(TfrmStandardLookupsOkTest, OkSendsEveryChangeInOneUpdateAndAnnouncesTheLookupsChanged) {
    const TTexts serverBefore = ServerNotes();
    // Client and server must agree at the start; otherwise the comparisons after OK could not tell
    // what the update changed.
    ASSERT_EQ(serverBefore, Sorted(NotesBefore));
    OpenLookups([&](TfrmStandardLookups& AForm) {
        GetParam().Change(AForm, NotesBefore);
        EXPECT_TRUE(AForm.btnOk->isEnabled()) << "the change did not enable OK";
        EXPECT_TRUE(Received.empty()) << "announced before OK";
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
        EXPECT_EQ(DataServiceCalls(), GetParam().Calls) << "one update, no fetch";
    });
    EXPECT_TRUE(Asked->Messages.empty());
    const TTexts expected = Sorted(GetParam().Expected(NotesBefore));
    EXPECT_EQ(ServerNotes(), expected);
    EXPECT_EQ(Sorted(TableNotes()), expected);
    EXPECT_FALSE(Notes().HasChanges());
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
    for (const auto& row : TableRows())
        EXPECT_GT(std::stoi(row[0]), 0) << "every row has the server's id";
    // One message in all, and it is the right one. This holds even for the case with no data
    // service call: OK announces the lookups although nothing was left to send.
    EXPECT_EQ(LookupsChangedReceived(), 1u);
    EXPECT_EQ(Received.size(), 1u);
}

const TOkCase cOkCases[] = {
    {"TwoNewNotes",
     [](TfrmStandardLookups& AForm, const TTexts&) {
         AForm.btnNew->click();
         EXPECT_EQ(AForm.grdQuoteNotes->FocusedRecord(), AForm.tvQuoteNotes->RecordCount() - 1)
             << "the new row is focused";
         TypeIntoFocusedRow(AForm, "Installation within 14 days.");
         // The second New posts the first row's cell and row.
         AForm.btnNew->click();
         // This text is still in the open editor when OK is clicked, so the case also covers OK
         // posting the last cell.
         TypeIntoFocusedRow(AForm, "Glass is tempered to standard.");
     },
     [](TTexts ANotes) {
         ANotes.push_back("Installation within 14 days.");
         ANotes.push_back("Glass is tempered to standard.");
         return ANotes;
     }},
    {"OnlyTheTextOfANote",
     [](TfrmStandardLookups& AForm, const TTexts& ANotes) {
         FocusNote(AForm, ANotes[0]);
         TypeIntoFocusedRow(AForm, "Prices are valid for 60 days.");
         // Puts the text into the table before the test checks that OK is enabled. The other cases
         // have already pressed New or Delete by then; here the text is the only change.
         AForm.grdQuoteNotes->PostEditor();
     },
     [](TTexts ANotes) {
         ANotes[0] = "Prices are valid for 60 days.";
         return ANotes;
     }},
    {"DeleteANote",
     [](TfrmStandardLookups& AForm, const TTexts& ANotes) {
         FocusNote(AForm, ANotes[1]);
         AForm.btnDelete->click();
     },
     [](TTexts ANotes) {
         // Index 1, the same note the change above deleted by its text.
         ANotes.erase(ANotes.begin() + 1);
         return ANotes;
     }},
    {"NewThenDeleteTheNewOne",
     [](TfrmStandardLookups& AForm, const TTexts&) {
         // The row is created and deleted before anything is sent, so the server needs no word of
         // it: the notes stay the same and Calls is 0. OK is still expected to be enabled.
         AForm.btnNew->click();
         TypeIntoFocusedRow(AForm, "Short lived.");
         AForm.btnDelete->click();
     },
     [](TTexts ANotes) { return ANotes; }, 0},
};

INSTANTIATE_TEST_SUITE_P(Changes, TfrmStandardLookupsOkTest, ::testing::ValuesIn(cOkCases),
                         [](const ::testing::TestParamInfo<TOkCase>& AInfo) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants each to be unique, so a new case needs a Name
                             // without spaces.
                             return std::string(AInfo.param.Name);
                         });

// Cancel has three kinds of change to drop at once: a posted new row, a deleted row, and a new row
// whose text is still in the editor.
TEST_F(TfrmStandardLookupsTest, CancelAfterNewAndDeleteLeavesTheTableAsItWas) {
    const auto rowsBefore = TableRows();
    const TTexts serverBefore = ServerNotes();
    OpenLookups([&](TfrmStandardLookups& AForm) {
        AForm.btnNew->click();
        TypeIntoFocusedRow(AForm, "Never stored.");
        FocusNote(AForm, NotesBefore[0]);
        AForm.btnDelete->click();
        AForm.btnNew->click();
        // The second new row's cell is still being edited when Cancel comes.
        TypeIntoFocusedRow(AForm, "Nor this one.");
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnCancel->click();
        EXPECT_EQ(AForm.ModalResult(), mrCancel);
    });
    RunPending();
    // Ids and order are compared as well as texts, so the deleted note has to come back as the
    // same row in its old place.
    EXPECT_EQ(TableRows(), rowsBefore);
    EXPECT_FALSE(Notes().HasChanges());
    EXPECT_EQ(Notes().State(), TDataSetState::Browse);
    EXPECT_EQ(ServerNotes(), serverBefore);
    EXPECT_EQ(DataServiceCalls(), 0u);
    EXPECT_TRUE(Received.empty());
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(TfrmStandardLookupsTest, ARefusedUpdateShowsTheStoresErrorKeepsTheDialogOpenAndAnnouncesNothing) {
    const TTexts serverBefore = ServerNotes();
    OpenLookups([&](TfrmStandardLookups& AForm) {
        AForm.btnNew->click();
        TypeIntoFocusedRow(AForm, "Written by a clerk.");
        // The user is no administrator any more when OK comes: the back end refuses the update.
        Db().Execute("UPDATE \"User\" SET \"IsAdministrator\" = 0 WHERE \"UserName\" = 'demo'");
        // Answers the error box that OK raises, so it has to be set before the click.
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        RunPending();
        EXPECT_TRUE(AForm.isVisible()) << "a refused OK closed the dialog";
        EXPECT_EQ(AForm.ModalResult(), mrNone);
        // The refused update did reach the server, so it counts as one call, unlike the empty note
        // in the next test, which is stopped before anything is sent.
        EXPECT_EQ(DataServiceCalls(), 1u);
        AForm.btnCancel->click();
    });
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_THAT(Asked->Messages[0].Text, ::testing::HasSubstr("Only an administrator may change the table"));
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(ServerNotes(), serverBefore);
    // The failed OK alone does not undo the new row: the dialog stays open with it, and the Cancel
    // that follows brings the table back.
    EXPECT_EQ(TableNotes(), NotesBefore);
    EXPECT_FALSE(Notes().HasChanges());
    EXPECT_TRUE(Received.empty());
}

// The first OK is stopped on the client and leaves the dialog open, and the same dialog then has
// to succeed once the text is there.
TEST_F(TfrmStandardLookupsTest, OkWithANewNoteLeftEmptyIsRefusedByTheTablesRuleAndSendsNothing) {
    OpenLookups([&](TfrmStandardLookups& AForm) {
        AForm.btnNew->click();
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        RunPending();
        EXPECT_TRUE(AForm.isVisible());
        EXPECT_EQ(DataServiceCalls(), 0u);
        // The user gives it a text after all.
        TypeIntoFocusedRow(AForm, "Given a text after all.");
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    // One message in all, from the first OK; the second must go through without asking anything.
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_THAT(Asked->Messages[0].Text, ::testing::HasSubstr("You must enter the Description."));
    TTexts expected = NotesBefore;
    expected.push_back("Given a text after all.");
    EXPECT_EQ(ServerNotes(), Sorted(expected));
    EXPECT_EQ(LookupsChangedReceived(), 1u);
}

} // namespace
} // namespace vardell
