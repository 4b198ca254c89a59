// The e-mail history page opened through its navigation code against the demo back end: the
// account's e-mails with their user, type and status shown through the lookup module's lists, a
// page that changes and deletes nothing, Refresh reading the statuses the server changed, and a
// user who is no administrator reading no e-mails at all.

#include "shell/AccountDialogFixture.h"

#include "core/Types.h"
#include "data_access/Storage.h"
#include "entities/UserIntf.h"
#include "forms/shell/ufrmEmail.h"
#include "server/ServerTables.h"

#include <QTest>

#include <string>
#include <vector>

namespace vardell {
namespace {

// Each test starts with two e-mails of the account already in the back end's database: a quotation
// in status 1 and a glass order in status 2. They are inserted there directly, before the page
// opens, so a test can compare what the page shows with what the server holds.
class TfrmEmailTest : public TAccountDialogTest {
protected:
    void SetUp() override {
        TAccountDialogTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function. Without this check the
        // lines below would go on to use a cache and a database that may not be set up.
        if (HasFatalFailure())
            return;
        // As start-up fills it.
        dtmSS->LoadUsers();
        // Taken before the e-mails are added, because AddEmail writes it into each row.
        UserId = Cache->GetCurrentUser()->GetId().AsString();
        // Only this e-mail has a BCC address, so the tests see the column both filled and empty.
        Quotation = AddEmail(4, 1, "Quotation J-1001", "bcc@glass.example");
        GlassOrder = AddEmail(3, 2, "Glass order J-1002", "");
    }

    // Inserts an e-mail directly into the database and returns its Id. The addresses and the body
    // are the same in each row, so rows differ only in type, status, subject and BCC.
    int64_t AddEmail(int AType, int AStatus, const char* ASubject, const char* ABcc) {
        return Db().InsertRow("Email", AccountId,
                              MakeShapeRow("Email", {{"AccountId", TDAValue::Integer(AccountId)},
                                                     {"UserId", TDAValue::Text(UserId)},
                                                     {"StatusId", TDAValue::Integer(AStatus)},
                                                     {"ToAddress", TDAValue::Text("site@customer.example")},
                                                     {"CCAddress", TDAValue::Text("office@customer.example")},
                                                     {"BCC", TDAValue::Text(ABcc)},
                                                     {"FromAddress", TDAValue::Text("demo@glass.example")},
                                                     {"Subject", TDAValue::Text(ASubject)},
                                                     {"Body", TDAValue::Text("Please find attached.")},
                                                     {"EmailTypeId", TDAValue::Integer(AType)}}));
    }

    // The page shown in the main window through its code, the window's timers stopped.
    TfrmEmail& OpenHistory() {
        // The timer is stopped before the pending events run, so it cannot fire among them and add
        // requests of its own. The navigation is posted, not called, so the page exists only after
        // the second RunPending.
        Window->show();
        Window->BackgroundTablesTimer()->stop();
        RunPending();
        Window->PostNavigation(ncEmailHistory);
        RunPending();
        auto* page = dynamic_cast<TfrmEmail*>(Factory->PageOf(ncEmailHistory));
        EXPECT_NE(page, nullptr) << "the code opened no e-mail page";
        // The function returns a reference, so it cannot use ASSERT_NE, which needs a void
        // function. The exception ends the test in its place.
        if (page == nullptr)
            throw std::runtime_error("no e-mail page");
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(Factory->CurrentParentedForm(), page);
        return *page;
    }

    // The shown texts of the page's rows in the columns AColumns, by record.
    static std::vector<std::vector<std::string>> Shown(TfrmEmail& APage, const std::vector<int>& AColumns) {
        // Goes through the rows in screen order and turns each row position into its record
        // number, because DisplayText takes records, not positions. Each inner list has its texts
        // in the order of AColumns.
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < APage.grdData->VisibleRecordCount(); ++r) {
            const int record = APage.grdData->VisibleRecord(r);
            std::vector<std::string> row;
            for (int column : AColumns)
                row.push_back(APage.tvData->DisplayText(record, column).toStdString());
            rows.push_back(row);
        }
        return rows;
    }

    // Counts the recorded requests to the data service's path alone. Call ClearRecordedRequests
    // first to count only what follows, since opening the page makes requests too.
    size_t DataServiceCalls() const {
        size_t calls = 0;
        for (const TRecordedRequest& request : Backend->RecordedRequests())
            calls += request.Path == "/bin" ? 1 : 0;
        return calls;
    }

    std::string UserId;
    // The Id by which the refresh test changes this e-mail on the server.
    int64_t Quotation = 0;
    int64_t GlassOrder = 0;
};

TEST_F(TfrmEmailTest, TheHistoryShowsTheAccountsEmailsWithTheirUserTypeAndStatus) {
    EXPECT_TRUE(Offers(*Window, Window->actEmailHistory)) << "an administrator's entry";
    TfrmEmail& page = OpenHistory();
    EXPECT_EQ(page.windowTitle(), "Emails");
    struct TColumn {
        int Index;
        const char* Caption;
        bool Visible;
    };
    const TColumn columns[] = {
        {page.tvDataCreatedDate, "Created Date", true},
        {page.tvDataUserId, "User", true},
        {page.tvDataEmailTypeId, "Email Type", true},
        {page.tvDataStatusId, "Status", true},
        {page.tvDataToAddress, "To", true},
        {page.tvDataCCAddress, "CC", true},
        {page.tvDataBCC, "BCC", false},
        {page.tvDataFromAddress, "From", true},
        {page.tvDataSubject, "Subject", true},
    };
    for (const TColumn& column : columns) {
        SCOPED_TRACE(column.Caption);
        // Stops the test at a column that was not made, before its index is used to fetch the
        // column.
        ASSERT_GE(column.Index, 0);
        EXPECT_EQ(page.tvData->Column(column.Index).Caption, column.Caption);
        // The grid keeps the opposite flag, hidden in place of visible. BCC is the one column
        // expected to be hidden.
        EXPECT_EQ(page.grdData->isColumnHidden(column.Index), !column.Visible);
    }
    const std::string user = Cache->GetCurrentUser()->GetDisplayName();
    // If the name were empty, a lookup that finds no user would still match the expected rows.
    ASSERT_FALSE(user.empty());
    // The expected rows below are built with the same text function the page may use, so one text
    // is checked against a literal first. Otherwise a function that answers the wrong text could
    // agree with itself.
    ASSERT_EQ(EmailKindText(4), "Quotation");
    // The BCC text is read although its column is hidden: hiding it leaves the value in the view.
    EXPECT_EQ(
        Shown(page, {page.tvDataUserId, page.tvDataEmailTypeId, page.tvDataStatusId, page.tvDataSubject,
                     page.tvDataBCC}),
        (std::vector<std::vector<std::string>>{
            {user, EmailKindText(4), EmailDeliveryStateText(1), "Quotation J-1001", "bcc@glass.example"},
            {user, EmailKindText(3), EmailDeliveryStateText(2), "Glass order J-1002", ""}}));
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(TfrmEmailTest, TheHistoryOffersNoWayToChangeOrDeleteAnEmail) {
    TfrmEmail& page = OpenHistory();
    // Without a focused row the edit and delete actions could be disabled just because there is
    // nothing to act on, and the checks below would prove nothing.
    ASSERT_GE(page.grdData->FocusedRecord(), 0) << "a row is focused";
    for (QAction* action : {page.actNew, page.actEdit, page.actDelete, page.actCopy, page.actPrint}) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(action->isEnabled());
        // An action may have no button on the toolbar; only its enabled state is checked then.
        if (QWidget* button = page.ToolbarButton(action)) {
            EXPECT_FALSE(button->isEnabled());
        }
    }
    // Forgets the requests made by opening the page, so the count of 0 at the end covers only the
    // attempts below.
    Backend->ClearRecordedRequests();
    // Whatever reaches the page: the toolbar's messages, a double-click, the Delete key.
    for (int message : {cMsgNewRecord, cMsgEditRecord, cMsgDeleteRecord, cMsgCopyRecord})
        page.PostFormMessage(message);
    RunPending();
    // The double-click needs a point in the grid's viewport, so the focused record is turned into
    // its model index and then into the middle of its cell.
    const QModelIndex focused = page.grdData->IndexOfRecord(page.grdData->FocusedRecord());
    QTest::mouseDClick(page.grdData->viewport(), Qt::LeftButton, {},
                       page.grdData->visualRect(focused).center());
    QTest::keyClick(page.grdData, Qt::Key_Delete);
    QTest::keyClick(page.grdData, Qt::Key_F2);
    RunPending();
    // Has the page work out its actions once more after all the input, so the second loop also
    // catches an action enabled by that update.
    page.actUpdateActions->trigger();
    RunPending();
    for (QAction* action : {page.actNew, page.actEdit, page.actDelete, page.actCopy, page.actPrint})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(page.grdData->ActiveEditor(), nullptr) << "a cell opened for editing";
    for (const TAskedMessage& message : Asked->Messages)
        ADD_FAILURE() << "asked: " << message.Text;
    EXPECT_TRUE(Asked->ModalForms.empty());
    // The checks go from the client to the server: no pending change, no record left in edit or
    // insert state, both records still there, no data service call, and both rows still in the
    // database.
    EXPECT_FALSE(DAStorage().Email().HasChanges());
    EXPECT_EQ(DAStorage().Email().State(), TDataSetState::Browse);
    EXPECT_EQ(DAStorage().Email().RecordCount(), 2);
    EXPECT_EQ(DataServiceCalls(), 0u);
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"Email\" WHERE \"AccountId\" = " + Account()), 2);
}

TEST_F(TfrmEmailTest, RefreshShowsAStatusTheBackEndChanged) {
    TfrmEmail& page = OpenHistory();
    // Fixes the statuses before the change, so the 3 seen later can only have come with the
    // refresh.
    ASSERT_EQ(
        Shown(page, {page.tvDataStatusId}),
        (std::vector<std::vector<std::string>>{{EmailDeliveryStateText(1)}, {EmailDeliveryStateText(2)}}));
    // The server sent the quotation meanwhile.
    Db().Execute("UPDATE \"Email\" SET \"StatusId\" = 3 WHERE \"Id\" = " + std::to_string(Quotation));
    // The update above goes past the page straight into the database. Clearing the requests here
    // means that any counted call comes from the click.
    Backend->ClearRecordedRequests();
    // The search button refreshes the page (an empty search finds every row).
    page.btnSearch->click();
    RunPending();
    // At least one call is asked for, not an exact number, so the test does not depend on how many
    // requests a refresh takes.
    EXPECT_GE(DataServiceCalls(), 1u) << "Refresh read the table from the server";
    // Only the quotation's status has changed; the other row and the order of the rows stay as
    // they were.
    EXPECT_EQ(Shown(page, {page.tvDataSubject, page.tvDataStatusId}),
              (std::vector<std::vector<std::string>>{{"Quotation J-1001", EmailDeliveryStateText(3)},
                                                     {"Glass order J-1002", EmailDeliveryStateText(2)}}));
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(TfrmEmailTest, AUserWhoIsNoAdministratorReadsNoEmailRows) {
    // The login comes before MakeWindow so that the window is built for the clerk and not for the
    // user of SetUp.
    LogInAsClerk();
    MakeWindow();
    EXPECT_FALSE(Offers(*Window, Window->actEmailHistory));
    // The main window refuses the clerk the page.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    Window->PostNavigation(ncEmailHistory);
    RunPending();
    // The refusal comes before the page is made, not after: the factory has no page for the code.
    EXPECT_EQ(Factory->PageOf(ncEmailHistory), nullptr);
    // Opened for the account all the same, the page and its table hold none of its e-mails.
    Window->show();
    Window->BackgroundTablesTimer()->stop();
    RunPending();
    // Calls the factory itself in place of the navigation, so this part tests what the table reads
    // for a clerk and not the main window's refusal.
    Factory->LoadFormAccountEmail(Window->pnlMain);
    RunPending();
    auto* page = dynamic_cast<TfrmEmail*>(Factory->PageOf(ncEmailHistory));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->tvData->RecordCount(), 0);
    TDBEmail& email = DAStorage().Email();
    // The table is open and empty. A closed table would have no records either, so both are
    // checked.
    EXPECT_TRUE(email.Active());
    EXPECT_EQ(email.RecordCount(), 0);
    // Both rows are still in the database, so the empty page is due to the user and not to missing
    // data.
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"Email\" WHERE \"AccountId\" = " + Account()), 2);
}

} // namespace
} // namespace vardell
