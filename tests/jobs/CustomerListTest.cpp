// The customer page and the customer editor against the demo back end over loopback: the other
// accounts' customers cannot be changed (in the page nor on the server), the company number's
// blanks, new customers' type and focus, and a refused save that keeps the editor open.

#include "forms/FormsFixture.h"
#include "forms/TestFormSupport.h"

#include "core/Errors.h"
#include "core/SessionLookups.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/EditorButtons.h"
#include "forms/framework/Editors.h"
#include "forms/framework/udtmSS.h"
#include "forms/jobs/ListDataSource.h"
#include "forms/jobs/ufrmCustomerEditor.h"
#include "forms/jobs/ufrmCustomerList.h"
#include "rest/CustomerServiceIntf.h"
#include "server/EntityRoutes.h"

#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Runs the customer page on three customers written straight into the back end's database, one for
// each customer type. A test queues the answers and editor actions it expects, triggers an action
// or clicks a button, lets the pending events run, and then compares the page, the shared customer
// objects and the database rows. The queueing has to come first, because message boxes and the
// modal editor are answered from those queues while the action is still running. The last test
// leaves the page out and calls the customer service directly.
class CustomerPage : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        // A failed ASSERT in the base set-up only leaves that function, so it is checked here
        // before anything uses the database or the container.
        if (HasFatalFailure())
            return;
        Module = std::make_unique<TdtmSS>();
        // The global dtmSS points at the module owned by this fixture, so it must be set before a
        // page is opened and cleared before the module goes.
        dtmSS = Module.get();
        // Types 2 and 3 belong to other accounts and are read-only for this one; type 1 is the
        // account's own.
        SubAccountId = AddCustomer("Branch Glass", 2);
        LinkedId = AddCustomer("Linked Supplies", 3);
        OwnId = AddCustomer("Own Showers", 1);
        // The rows were inserted behind the cache's back, so without this refresh CustomerList and
        // the page would not know them.
        Cache->RefreshCustomers();
    }
    void TearDown() override {
        // The page goes first, while the module and the base fixture it was opened on still exist;
        // the global is cleared before its module is freed.
        Page.reset();
        dtmSS = nullptr;
        Module.reset();
        TFormsTest::TearDown();
    }

    // Returns the new row's id. Only the name and the type are given, which is why the tests
    // expect the contact name and city to start out empty.
    int64_t AddCustomer(const std::string& AName, int AType) {
        return InsertEntity(Db(), "customers", AccountId,
                            nlohmann::json({{"companyName", AName}, {"customerTypeId", AType}}).dump());
    }
    // Called by the tests rather than by SetUp, so a test can also work without a page. Events are
    // run once so that the page has settled before the first check.
    void Open() {
        Page = TfrmCustom::Create<TfrmCustomerList>(nullptr, &FContainer);
        Page->resize(900, 700);
        Page->show();
        RunPending();
    }
    // Turns a database id into the grid's record number. Look it up again after a change to the
    // list, because positions can shift.
    int RecordOf(int64_t AId) { return Page->ListDataSource()->FindRecordById(TDAValue::Integer(AId)); }
    void Focus(int64_t AId) {
        // An ASSERT needs a function returning void, and it leaves only this helper: the test
        // itself goes on after a failure.
        ASSERT_TRUE(Page->tvData->FocusRecord(RecordOf(AId)));
        RunPending();
    }
    // Works through key events, so the edit treats the text as typed input, for example turning
    // "ab" into "AB" in the company number. An empty AText leaves the edit cleared.
    static void Replace(QLineEdit* AEdit, const QString& AText) {
        AEdit->selectAll();
        QTest::keyClick(AEdit, Qt::Key_Delete);
        QTest::keyClicks(AEdit, AText);
    }
    // Whether the server holds AValue in the column AColumn of the customer AId (Null as "").
    bool StoredIs(int64_t AId, const std::string& AColumn, const std::string& AValue) {
        // The id picks at most one row, so the count is 1 on a match and 0 when the value differs
        // or the customer is gone.
        return Db().QueryInt("SELECT COUNT(*) FROM \"Customer\" WHERE \"Id\" = " + std::to_string(AId) +
                             " AND COALESCE(\"" + AColumn + "\", '') = '" + AValue + "'") == 1;
    }
    // Queues AAction for an editor that opens later; call it before triggering the action that
    // opens it. What AAction returns becomes the result of the modal call, so most actions end
    // with the editor's own ModalResult.
    void WhenTheEditorOpens(std::function<int(TfrmCustomerEditor&)> AAction) {
        // AAction is captured by copy because the queued function runs after this one has
        // returned.
        Asked->ModalActions.push_back([this, AAction](QWidget* AForm) {
            auto* editor = dynamic_cast<TfrmCustomerEditor*>(AForm);
            // Another form in place of the editor fails the test but still returns a result, so
            // the modal call ends instead of hanging.
            if (!editor) {
                ADD_FAILURE() << "not the customer editor";
                return static_cast<int>(mrCancel);
            }
            // The editor must really be shown, since the clicks and the isVisible checks in the
            // actions depend on it.
            editor->show();
            RunPending();
            // Counted before the action runs, so an editor that fails its checks is still counted
            // as shown.
            ++EditorsShown;
            return AAction(*editor);
        });
    }

    std::unique_ptr<TdtmSS> Module;
    TFormPtr<TfrmCustomerList> Page;
    // The ids are given by the database in SetUp; zero means not inserted yet.
    int64_t SubAccountId = 0;
    int64_t LinkedId = 0;
    int64_t OwnId = 0;
    int EditorsShown = 0;
};

TEST_F(CustomerPage, OtherAccountsCustomersShowADisabledPanelAndRefuseEditAndDelete) {
    Open();
    struct TCase {
        int64_t Id;
        const char* Message;
    };
    for (const TCase& c : {TCase{SubAccountId, "Sub-Accounts cannot be modified."},
                           TCase{LinkedId, "Linked Customers cannot be modified."}}) {
        SCOPED_TRACE(c.Message);
        // Cleared for each customer, so that indexes 0 and 1 below belong to this case alone.
        Asked->Messages.clear();
        Focus(c.Id);
        ASSERT_NE(Page->Customer(), nullptr);
        EXPECT_EQ(Page->Customer()->GetId().AsInteger(), c.Id);
        EXPECT_FALSE(Page->grpCustomerProperties->isEnabled());
        // The disabled panel still shows the focused customer's data.
        EXPECT_EQ(Page->edtCompanyName->Text(), Page->Customer()->GetCompanyName());
        for (QAction* action : {Page->actEdit, Page->actDelete}) {
            // One answer for each action, queued before the trigger because the message is
            // answered while the trigger runs.
            Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
            action->trigger();
            RunPending();
        }
        ASSERT_EQ(Asked->Messages.size(), 2u);
        EXPECT_EQ(Asked->Messages[0].Text, c.Message);
        EXPECT_EQ(Asked->Messages[1].Text, c.Message); // no confirmation asked
        EXPECT_EQ(EditorsShown, 0);
        // The refused delete must leave the customer both in the grid and in the database.
        EXPECT_GE(RecordOf(c.Id), 0);
        EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"Customer\" WHERE \"Id\" = " + std::to_string(c.Id)),
                  1);
    }
    Focus(OwnId);
    // Moving from a locked customer to an own one enables the panel again.
    EXPECT_TRUE(Page->grpCustomerProperties->isEnabled());
    EXPECT_EQ(Page->lblCustomerType->text().toStdString(), CustomerTypeText(TCustomerType::ctAccountOwned));
}

TEST_F(CustomerPage, ThePanelKeepsTheCompanyNumbersBlanksAndTheEditorTrimsThem) {
    Open();
    // The panel: upper case, blanks kept.
    Focus(OwnId);
    // The save and cancel buttons appear with the first unsaved change and go once it is saved.
    EXPECT_FALSE(Page->grpSaveCancel->isVisible());
    Replace(Page->edtCompanyNumber, "  ab-12  ");
    EXPECT_TRUE(Page->UnsavedChanges());
    EXPECT_TRUE(Page->grpSaveCancel->isVisible());
    QTest::mouseClick(Page->btnSave, Qt::LeftButton);
    RunPending();
    // The two blanks on each side survive the save, and only the letters change: "  ab-12  " is
    // stored as "  AB-12  ".
    EXPECT_TRUE(StoredIs(OwnId, "CompanyNumber", "  AB-12  "));
    EXPECT_FALSE(Page->grpSaveCancel->isVisible());

    // The editor: upper case, blanks trimmed.
    WhenTheEditorOpens([](TfrmCustomerEditor& AEditor) {
        // OK stays disabled until something has been edited.
        EXPECT_FALSE(AEditor.btnOk->isEnabled());
        Replace(AEditor.edtCompanyNumber, "  cd-34  ");
        QTest::mouseClick(AEditor.btnOk, Qt::LeftButton);
        return AEditor.ModalResult();
    });
    Page->actEdit->trigger();
    RunPending();
    EXPECT_EQ(EditorsShown, 1);
    // The same kind of input loses its outer blanks here: "  cd-34  " is stored as "CD-34".
    EXPECT_TRUE(StoredIs(OwnId, "CompanyNumber", "CD-34"));
    // The panel shows the customer as the editor left it.
    EXPECT_EQ(Page->edtCompanyNumber->Text(), "CD-34");
    EXPECT_FALSE(Page->UnsavedChanges());
}

TEST_F(CustomerPage, OnlyTheLargeToolbarWithoutCopyAndPrint) {
    Open();
    EXPECT_EQ(Page->windowTitle(), "Customer Maintenance");
    EXPECT_FALSE(Page->ToolbarData->isVisible());
    EXPECT_TRUE(Page->ToolbarDataLarge->isVisible());
    EXPECT_FALSE(Page->tbbCopyLarge->isVisible());
    EXPECT_FALSE(Page->cmdPrintLarge->isVisible());
    EXPECT_TRUE(Page->tbbRefreshLarge->isVisible());
    // The demo user is an administrator.
    EXPECT_TRUE(Page->tbbNewLarge->isVisible());
    EXPECT_TRUE(Page->tbbEditLarge->isVisible());
    EXPECT_TRUE(Page->tbbDeleteLarge->isVisible());
    EXPECT_EQ(Page->actNew->text(), "New Customer");
    EXPECT_EQ(Page->actEdit->text(), "Edit Customer");
    EXPECT_EQ(Page->actDelete->text(), "Delete Customer");
    std::vector<std::string> captions;
    // Hidden columns are skipped, so the list below gives the captions in the order the user sees
    // them.
    const TGridModel& model = *Page->ListDataSource();
    for (int i = 0; i < model.ColumnCount(); ++i)
        if (model.Column(i).Visible)
            captions.push_back(model.Column(i).Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"", "Customer #", "Customer Name", "Contact Name", "Phone",
                                                  "Mobile", "Fax", "Email Address"}));
}

TEST_F(CustomerPage, ARefusedPanelSaveRestoresTheCustomerAndKeepsTheEdits) {
    Open();
    Focus(OwnId);
    Replace(Page->edtCompanyName, "");
    Page->edtCompanyName->clear();
    Replace(Page->edtContactName, "Robin");
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    QTest::mouseClick(Page->btnSave, Qt::LeftButton);
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    // The message must name the field at fault, not merely report an error.
    EXPECT_NE(Asked->Messages[0].Text.find("Company Name"), std::string::npos) << Asked->Messages[0].Text;
    // The mark is set on the layout item around the edit; the item of the valid contact name stays
    // unmarked.
    EXPECT_EQ(Page->LayoutControl->FindItem(Page->edtCompanyName)->LookAndFeel(),
              Page->lafValidationErrorWeb);
    EXPECT_EQ(Page->LayoutControl->FindItem(Page->edtContactName)->LookAndFeel(), nullptr);
    // The customer object is rolled back while the edits keep what was typed, so the user can
    // correct the name and save again without losing "Robin".
    EXPECT_EQ(Page->Customer()->GetCompanyName(), "Own Showers");
    EXPECT_EQ(Page->Customer()->GetContactName(), "");
    EXPECT_EQ(Page->edtContactName->Text(), "Robin");
    EXPECT_TRUE(Page->UnsavedChanges());
    EXPECT_TRUE(Page->grpSaveCancel->isVisible());
    EXPECT_TRUE(StoredIs(OwnId, "Name", "Own Showers"));
}

TEST_F(CustomerPage, CancelInThePanelReturnsToTheStoredValues) {
    Open();
    Focus(OwnId);
    Replace(Page->edtCompanyName, "Renamed Showers");
    Replace(Page->edtStreetCity, "Perth");
    QTest::mouseClick(Page->btnCancel, Qt::LeftButton);
    RunPending();
    EXPECT_EQ(Page->edtCompanyName->Text(), "Own Showers");
    EXPECT_EQ(Page->Customer()->GetCompanyName(), "Own Showers");
    // The city was empty before the edit, so Cancel has to bring back an empty text too, not only
    // texts with content.
    EXPECT_EQ(Page->edtStreetCity->Text(), "");
    EXPECT_FALSE(Page->UnsavedChanges());
    EXPECT_FALSE(Page->grpSaveCancel->isVisible());
}

TEST_F(CustomerPage, ACustomerMadeOnThePageIsTheAccountsOwnAndIsFocusedOnceSaved) {
    Open();
    WhenTheEditorOpens([](TfrmCustomerEditor& AEditor) {
        Replace(AEditor.edtCompanyName, "Zephyr Baths");
        QTest::mouseClick(AEditor.btnOk, Qt::LeftButton);
        return AEditor.ModalResult();
    });
    Page->actNew->trigger();
    RunPending();
    // The new id is read from the database, which also shows that the customer arrived there.
    const int64_t id = Db().QueryInt("SELECT \"Id\" FROM \"Customer\" WHERE \"Name\" = 'Zephyr Baths'");
    EXPECT_EQ(
        Db().QueryInt("SELECT \"CustomerTypeId\" FROM \"Customer\" WHERE \"Id\" = " + std::to_string(id)), 1);
    const int record = RecordOf(id);
    // A record above 0 makes the focus check meaningful: a focus simply left on the first record
    // could not pass it.
    ASSERT_GT(record, 0);
    EXPECT_EQ(Page->tvData->FocusedRecord(), record);
    ASSERT_NE(Page->Customer(), nullptr);
    EXPECT_EQ(Page->Customer()->GetCompanyName(), "Zephyr Baths");

    // Cancelled: nothing stored, nothing added.
    const std::size_t before = CustomerList()->size();
    WhenTheEditorOpens([](TfrmCustomerEditor& AEditor) {
        Replace(AEditor.edtCompanyName, "Never Kept");
        QTest::mouseClick(AEditor.btnCancel, Qt::LeftButton);
        return AEditor.ModalResult();
    });
    Page->actNew->trigger();
    RunPending();
    EXPECT_EQ(CustomerList()->size(), before);
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"Customer\" WHERE \"Name\" = 'Never Kept'"), 0);
}

TEST_F(CustomerPage, AConflictOnTheEditorsOkKeepsItOpenAndClosingWithoutSavingRestoresTheCustomer) {
    Open();
    Focus(OwnId);
    // Holding the shared pointer lets the test look at the same customer object after the editor
    // has closed.
    const std::shared_ptr<ICustomer> customer = Page->Customer();
    WhenTheEditorOpens([this](TfrmCustomerEditor& AEditor) {
        // Raises the stored version while the editor is open, as a save by another user would. The
        // editor still holds the old number, so its own save is refused as a conflict.
        Db().Execute("UPDATE \"Customer\" SET \"Version\" = \"Version\" + 1 WHERE \"Id\" = " +
                     std::to_string(OwnId));
        Replace(AEditor.edtContactName, "Robin");
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
        QTest::mouseClick(AEditor.btnOk, Qt::LeftButton);
        RunPending();
        // With no modal result set the editor stays open, still holding the typed name.
        EXPECT_EQ(AEditor.ModalResult(), mrNone);
        EXPECT_TRUE(AEditor.isVisible());
        EXPECT_EQ(AEditor.edtContactName->Text(), "Robin");
        // Closing: "Save changes?" Yes fails again, then "Close without saving?" Yes.
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbYes);
        // The answers are used in order: Yes to saving, OK to the second refusal, Yes to closing
        // without saving.
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbYes);
        AEditor.close();
        RunPending();
        return AEditor.ModalResult();
    });
    Page->actEdit->trigger();
    RunPending();
    // One refusal from the OK button, then the save question, the second refusal and the closing
    // question make four messages.
    ASSERT_EQ(Asked->Messages.size(), 4u);
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Asked->Messages[1].Text, cDataNotSavedQuestion);
    EXPECT_EQ(Asked->Messages[3].Text, cCloseWithoutSavingQuestion);
    // Both the object and the row are without "Robin", so neither failed save left anything
    // behind.
    EXPECT_EQ(customer->GetContactName(), "");
    EXPECT_TRUE(StoredIs(OwnId, "ContactName", ""));
}

// The server's rules for customers, through the program's customer service.
TEST_F(CustomerPage, TheServerRefusesChangesToOtherAccountsCustomersAndTheirTypes) {
    const auto service = FContainer.Resolve<ICustomerService>();
    // Returns the object in the shared list, not a copy, or null when the id is missing. The ids
    // are compared as optional values, so a customer without an id matches nothing.
    const auto byId = [](int64_t AId) {
        for (const auto& customer : *CustomerList())
            if (customer->GetId().AsOptionalInteger() == AId)
                return customer;
        return std::shared_ptr<ICustomer>();
    };
    for (int64_t id : {SubAccountId, LinkedId}) {
        SCOPED_TRACE(id);
        const auto customer = byId(id);
        ASSERT_NE(customer, nullptr);
        customer->SetContactName("Changed");
        // The customer itself is off limits, so the server answers 403 whichever field was
        // changed.
        EXPECT_THROW(service->Update(customer), EHttp403Forbidden);
        EXPECT_THROW(service->Delete(customer), EHttp403Forbidden);
        EXPECT_TRUE(StoredIs(id, "ContactName", ""));
    }
    struct TCase {
        TCustomerType Type;
        bool Refused;
    };
    for (const TCase& c :
         {TCase{TCustomerType::ctSubAccount, true}, TCase{TCustomerType::ctLinkedAccount, true},
          TCase{TCustomerType::ctAccountOwned, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        auto fresh = FContainer.Resolve<ICustomer>();
        // The type's number makes each name unique, so the count below finds this case's customer
        // alone.
        fresh->SetCompanyName("Typed " + std::to_string(static_cast<int>(c.Type)));
        fresh->SetCustomerType(c.Type);
        if (c.Refused) {
            // Caught by hand instead of with EXPECT_THROW, because the text must also name the
            // field that was refused.
            try {
                service->Insert(fresh);
                ADD_FAILURE() << "inserted";
            } catch (const EHttp422InvalidEntityError& e) {
                EXPECT_NE(std::string(e.what()).find("Customer Type Id"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(service->Insert(fresh));
        }
        EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"Customer\" WHERE \"Name\" = '" +
                                fresh->GetCompanyName() + "'"),
                  c.Refused ? 0 : 1);
    }
    // An own customer cannot be given another account's type either.
    const auto own = byId(OwnId);
    ASSERT_NE(own, nullptr);
    own->SetCustomerType(TCustomerType::ctLinkedAccount);
    // This is 422 and not 403: the account may change its own customer, only the new type is
    // invalid.
    EXPECT_THROW(service->Update(own), EHttp422InvalidEntityError);
    EXPECT_EQ(
        Db().QueryInt("SELECT \"CustomerTypeId\" FROM \"Customer\" WHERE \"Id\" = " + std::to_string(OwnId)),
        1);
}

} // namespace
} // namespace vardell
