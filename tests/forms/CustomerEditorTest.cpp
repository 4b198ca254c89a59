// A customer editor against the demo back end over loopback: the back end refuses a customer on
// three properties, the editor marks their items and stays open with the input; a corrected save
// stores the customer and its change message reaches every receiver, the shared lookup module
// among them, and an open list page that shows the new customer.

#include "FormsFixture.h"
#include "TestFormSupport.h"

#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Editors.h"
#include "forms/framework/udtmSS.h"
#include "forms/framework/ufrmCustomDataEditor.h"
#include "forms/framework/ufrmCustomListViewerGrid.h"
#include "platform_qt/ErrorGuard.h"
#include "rest/CustomerServiceIntf.h"

#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// A customer editor as the customer pages make theirs: edits mapped to the server's property
// names, a snapshot restored on Cancel, insert or update through the customer service, the new
// customer added to the program-wide list, and the change message with its index.
class TfrmTestCustomerEditor : public TfrmCustomDataEditor {
public:
    // ACustomer is shared with the caller, so a test keeps the same object and can read the Id a
    // save gave it. The container is held by reference and must outlive the editor. Each name
    // passed to Add is the property name the back end uses in a refusal; with a different spelling
    // GetControlForField would find no control to mark.
    TfrmTestCustomerEditor(std::shared_ptr<ICustomer> ACustomer, TContainer& AContainer)
        : FCustomer(std::move(ACustomer))
        , FContainer(AContainer) {
        edtCompanyName = Add<TTextEdit>("CompanyName", "Company Name");
        edtCompanyNumber = Add<TTextEdit>("CompanyNumber", "Company Number");
        spnCustomerType = Add<TSpinEdit>("CustomerTypeId", "Customer Type");
        // Wider than the 0 to 3 the back end accepts, so that a 7 can be entered here and is
        // refused by the server, not by the spin box.
        spnCustomerType->setRange(0, 9);
        edtContactName = Add<TTextEdit>("ContactName", "Contact");
    }

    std::string ClassName() const override { return "TfrmTestCustomerEditor"; }

    // An unknown name gives nullptr and leaves the map as it is, where operator[] would add an
    // empty entry.
    QWidget* GetControlForField(const std::string& AFieldName) override {
        const auto it = FFields.find(AFieldName);
        return it == FFields.end() ? nullptr : it->second;
    }
    void mLoadData() override {
        edtCompanyName->SetText(FCustomer->GetCompanyName());
        edtCompanyNumber->SetText(FCustomer->GetCompanyNumber());
        spnCustomerType->setValue(static_cast<int>(FCustomer->GetCustomerType()));
        edtContactName->SetText(FCustomer->GetContactName());
        TfrmCustomDataEditor::mLoadData();
    }
    // The input goes into the shared customer before anything is sent. After a refused save the
    // object therefore already holds the refused values, and only RevertChanges takes them out
    // again.
    void mSaveData() override {
        FCustomer->SetCompanyName(edtCompanyName->Text());
        FCustomer->SetCompanyNumber(edtCompanyNumber->Text());
        // The cast checks nothing: a 7 becomes a TCustomerType of value 7 and travels to the back
        // end as it is.
        FCustomer->SetCustomerType(static_cast<TCustomerType>(spnCustomerType->value()));
        FCustomer->SetContactName(edtContactName->Text());
        PersistData();
    }
    // PersistEntity returns true for a customer that was new, and only then is it added to the
    // program-wide list; an update finds its object there already. The message is posted whatever
    // the result, so a failed save has to leave by an exception, which skips both the list and the
    // message.
    void PersistData() override {
        TfrmCustomDataEditor::PersistData();
        const auto service = FContainer.Resolve<ICustomerService>();
        if (PersistEntity(FCustomer, *service))
            CustomerList()->push_back(FCustomer);
        const auto& list = *CustomerList();
        // Compares shared pointers, so it finds this very object and not another one with the same
        // Id. With four customers before it, a new one is pushed to position 4 and the message
        // carries 4; an object that is not in the list is announced as 0.
        const auto it = std::find(list.begin(), list.end(), FCustomer);
        PostAppMessage(cMsgCustomersChanged, it == list.end() ? 0 : it - list.begin());
    }
    // Writes the snapshot from AfterConstruction back into the same object, so everyone who shares
    // the customer sees the old values again.
    void RevertChanges() override { RestoreSnapshot(FCustomer, FContainer); }

    std::shared_ptr<ICustomer> FCustomer;
    TContainer& FContainer;
    TTextEdit* edtCompanyName;
    TTextEdit* edtCompanyNumber;
    TSpinEdit* spnCustomerType;
    TTextEdit* edtContactName;
    std::map<std::string, QWidget*> FFields;

    // Unlike GetControlForField this throws on an unknown name, so a misspelt field stops the test
    // at once.
    TLayoutItem* ItemOf(const std::string& AField) { return LayoutControl->FindItem(FFields.at(AField)); }

protected:
    // Each editor takes its own snapshot when it is made. A customer saved in one editor and
    // opened in a second one goes back, on Cancel, to the saved state and not to the state before
    // the first edit.
    void AfterConstruction() override {
        TfrmCustomDataEditor::AfterConstruction();
        TakeSnapshot(FCustomer);
    }

private:
    // Makes the control, names it and its layout item after the field (edtCompanyName and
    // lciCompanyName, say) and records it in FFields, which both GetControlForField and ItemOf
    // read.
    template <class T>
    T* Add(const std::string& AField, const char* ACaption) {
        auto* control = new T;
        control->setObjectName(QString::fromStdString("edt" + AField));
        LayoutControlGroup_Root->CreateItem(QString::fromStdString("lci" + AField), ACaption, control);
        FFields[AField] = control;
        return control;
    }
};

// An open list page of the program's customers, as the customer pages are: it shows the
// program-wide list and, on the customers-changed message, shows it anew and focuses the row the
// message names.
class TOpenCustomerPage : public TfrmCustomListViewerGrid {
public:
    static std::string StaticClassName() { return "TOpenCustomerPage"; }
    std::string ClassName() const override { return StaticClassName(); }

    TEntityListModel<ICustomer> Model;

    int GetRecordCount() override { return Model.RecordCount(); }
    void Initialise() override {
        Model.AddColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"},
                        [](const ICustomer& A) { return IdValue(A.GetId()); });
        Model.AddColumn({.Name = "tvDataCompanyName", .FieldName = "CompanyName", .Caption = "Company"},
                        [](const ICustomer& A) { return TDAValue::Text(A.GetCompanyName()); });
        SetGridModel(&Model);
        // Changed carries every program message, so the handler has to filter by number first.
        ConnectGuarded(&TAppNotifier::Instance(), &TAppNotifier::Changed, this, [this](int AMessage, qint64 AWParam) {
            if (AMessage != cMsgCustomersChanged)
                return;
            // The rows must be renewed before the focus moves: the index of a new customer points
            // past the rows shown so far. With 5 rows on show the message names record 5, which
            // exists only after SetList.
            ShowData();
            tvData->FocusRecord(static_cast<int>(AWParam));
        });
    }
    void ShowData() override {
        // Hands the model shared ownership of the program-wide vector, read-only, and copies no
        // customers. The record index is thus the index in the list, which lets the message's
        // number serve as the row to focus.
        Model.SetList(std::shared_ptr<const std::vector<std::shared_ptr<ICustomer>>>(CustomerList()));
    }
};

class CustomerEditor : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this one has to
        // stop by itself before it uses a fixture that is half set up.
        if (HasFatalFailure())
            return;
        Cache->RefreshCustomers();
        Module = std::make_unique<TdtmSS>();
        // The global gets a plain pointer; Module keeps the ownership.
        dtmSS = Module.get();
        Module->LoadCustomers();
        // Every message is recorded, not just the customers-changed one, so the comparisons with
        // Seen also fail on a message nobody expected. FReceiver is the context object: Qt ends
        // the connection when it is destroyed.
        QObject::connect(&TAppNotifier::Instance(), &TAppNotifier::Changed, &FReceiver,
                         [this](int AMessage, qint64 AWParam) { Seen.emplace_back(AMessage, AWParam); });
    }
    void TearDown() override {
        Module.reset();
        TFormsTest::TearDown();
    }

    TFormPtr<TfrmTestCustomerEditor> Open(const std::shared_ptr<ICustomer>& ACustomer) {
        auto editor = TfrmCustom::Create<TfrmTestCustomerEditor>(ACustomer, FContainer);
        editor->show();
        RunPending();
        return editor;
    }
    // Uses key strokes because QLineEdit reports typed text as a user's edit, which setText does
    // not do. Delete clears the selection first, so an empty AText would leave the field blank.
    static void Replace(QLineEdit* AEdit, const QString& AText) {
        AEdit->selectAll();
        QTest::keyClick(AEdit, Qt::Key_Delete);
        QTest::keyClicks(AEdit, AText);
    }
    static void SetSpin(TSpinEdit* ASpin, int AValue) {
        ASpin->selectAll();
        QTest::keyClicks(ASpin, QString::number(AValue));
    }
    // Clicks OK and answers the error box a failure shows.
    void ClickOkExpectingAnError() {
        // The answer must be queued before the click, since the box opens and is answered while
        // the click is still being handled.
        Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
        QTest::mouseClick(Editor->btnOk, Qt::LeftButton);
    }
    // Asks the database and not the program's list, and counts only the test's own account.
    int CustomersNamed(const std::string& AName) {
        return static_cast<int>(Db().QueryInt("SELECT COUNT(*) FROM \"Customer\" WHERE \"AccountId\" = " +
                                              Account() + " AND \"Name\" = '" + AName + "'"));
    }

    std::unique_ptr<TdtmSS> Module;
    QObject FReceiver;
    std::vector<std::pair<int, qint64>> Seen;
    TFormPtr<TfrmTestCustomerEditor> Editor;
};

TEST_F(CustomerEditor, ARefusedCustomerMarksItsThreeItemsAndACorrectedSaveStoresIt) {
    // Goes in after SetUp has read the customers, so the program-wide list does not have it and
    // only the back end can notice that C-100 is taken.
    InsertEntity(Db(), "customers", AccountId,
                 nlohmann::json({{"companyName", "Taken Glass"}, {"companyNumber", "C-100"}}).dump());
    auto customer = FContainer.Resolve<ICustomer>();
    Editor = Open(customer);

    // A blank name, a number another customer has and a type the back end does not know.
    Replace(Editor->edtCompanyNumber, "C-100");
    SetSpin(Editor->spnCustomerType, 7);
    // A valid value, so that one item of the four has to stay unmarked.
    Replace(Editor->edtContactName, "Dana");
    // A click on a disabled button does nothing, and the checks below would then fail for the
    // wrong reason.
    ASSERT_TRUE(Editor->btnOk->isEnabled());
    ClickOkExpectingAnError();
    RunPending();

    // The three refusals arrive together in one box.
    ASSERT_EQ(Asked->Messages.size(), 1u);
    const std::string& shown = Asked->Messages[0].Text;
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    // With a start position of 0, rfind can match only at the very beginning, so this checks the
    // prefix.
    EXPECT_EQ(shown.rfind("Validation Error", 0), 0u) << shown;
    for (const char* text : {"Company Name is required.", "Company Number C-100 is already used.",
                             "Customer Type Id must be from 0 to 3."})
        EXPECT_NE(shown.find(text), std::string::npos) << text << " in " << shown;

    for (const char* field : {"CompanyName", "CompanyNumber", "CustomerTypeId"}) {
        TLayoutItem* item = Editor->ItemOf(field);
        EXPECT_EQ(item->LookAndFeel(), Editor->lafValidationErrorWeb) << field;
        EXPECT_TRUE(IsDrawnRed(*item->CaptionLabel())) << field;
    }
    EXPECT_EQ(Editor->ItemOf("ContactName")->LookAndFeel(), nullptr);
    EXPECT_FALSE(IsDrawnRed(*Editor->ItemOf("ContactName")->CaptionLabel()));
    // focusWidget names the child that would have the focus, which holds even if the window is not
    // the active one. It is the first of the three refused fields.
    EXPECT_EQ(Editor->focusWidget(), Editor->edtCompanyName);

    // Open with the input; nothing stored.
    EXPECT_TRUE(Editor->isVisible());
    EXPECT_FALSE(Editor->OkCancelPressed());
    EXPECT_EQ(Editor->ModalResult(), mrNone);
    EXPECT_EQ(Editor->edtCompanyNumber->Text(), "C-100");
    EXPECT_EQ(Editor->spnCustomerType->value(), 7);
    EXPECT_EQ(Editor->edtContactName->Text(), "Dana");
    // Without an Id the customer still counts as new, so the next OK has to insert it again.
    EXPECT_TRUE(customer->GetId().IsNull());
    EXPECT_EQ(CustomersNamed(""), 0);
    // RunPending has run since the click, so an empty list means that nothing was posted, not
    // merely that it has yet to arrive.
    EXPECT_TRUE(Seen.empty());

    // Two of three mended: the marking is cleared before the save, only the number is marked again.
    Replace(Editor->edtCompanyName, "Clearwater Showers");
    SetSpin(Editor->spnCustomerType, 1);
    ClickOkExpectingAnError();
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 2u);
    EXPECT_EQ(Asked->Messages[1].Text.find("Company Name is required."), std::string::npos);
    EXPECT_EQ(Editor->ItemOf("CompanyName")->LookAndFeel(), nullptr);
    EXPECT_FALSE(IsDrawnRed(*Editor->ItemOf("CompanyName")->CaptionLabel()));
    EXPECT_EQ(Editor->ItemOf("CustomerTypeId")->LookAndFeel(), nullptr);
    EXPECT_EQ(Editor->ItemOf("CompanyNumber")->LookAndFeel(), Editor->lafValidationErrorWeb);
    EXPECT_EQ(Editor->focusWidget(), Editor->edtCompanyNumber);
    EXPECT_TRUE(Editor->isVisible());

    // Corrected: stored, closed, announced with the customer's index in the program-wide list.
    Replace(Editor->edtCompanyNumber, "C-200");
    // No answer is queued this time, as no box is expected; the message count staying at 2
    // confirms it.
    QTest::mouseClick(Editor->btnOk, Qt::LeftButton);
    EXPECT_EQ(Asked->Messages.size(), 2u);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_EQ(Editor->result(), mrOk);
    for (TLayoutItem* item : Editor->LayoutControl->Items())
        EXPECT_EQ(item->LookAndFeel(), nullptr) << item->objectName().toStdString();
    ASSERT_FALSE(customer->GetId().IsNull());
    const int64_t id = customer->GetId().AsInteger();
    EXPECT_EQ(CustomersNamed("Clearwater Showers"), 1);
    EXPECT_EQ(Db().QueryInt("SELECT \"Id\" FROM \"Customer\" WHERE \"CompanyNumber\" = 'C-200'"), id);
    const auto& list = *CustomerList();
    const auto index = std::find(list.begin(), list.end(), customer) - list.begin();
    ASSERT_LT(index, static_cast<std::ptrdiff_t>(list.size()));
    // PersistData posts 0 for a customer it does not find, so only an index above 0 proves that
    // the message names the right one.
    ASSERT_GT(index, 0) << "the demo account has customers before this one";

    EXPECT_FALSE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(id))) << "posted, not yet run";
    RunPending();
    // Exactly one message for three clicks on OK: the two refusals announced nothing.
    EXPECT_EQ(Seen, (std::vector<std::pair<int, qint64>>{{cMsgCustomersChanged, index}}));
    // The shared lookup module rebuilt its customer tables on the same message.
    ASSERT_TRUE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(id)));
    EXPECT_EQ(Module->tblCustomersByName.FieldByName("CompanyName"), TDAValue::Text("Clearwater Showers"));
    EXPECT_TRUE(Module->tblCustomersByNumber.Locate("Id", TDAValue::Integer(id)));
    EXPECT_EQ(Asked->Messages.size(), 2u);
}

TEST_F(CustomerEditor, TheChangeMessageOfANewCustomerReachesAnOpenListPage) {
    auto page = TfrmCustom::Create<TOpenCustomerPage>();
    page->show();
    RunPending();
    const int shownBefore = page->tvData->VisibleRecordCount();
    // The page shows the whole list, so the row counts below can be compared with it directly.
    ASSERT_EQ(shownBefore, static_cast<int>(CustomerList()->size()));

    auto customer = FContainer.Resolve<ICustomer>();
    Editor = Open(customer);
    // Only the name is typed: the back end takes a blank number and the type a fresh customer
    // starts with.
    Replace(Editor->edtCompanyName, "Harbour Glass");
    QTest::mouseClick(Editor->btnOk, Qt::LeftButton);
    ASSERT_FALSE(customer->GetId().IsNull());
    // The customer is already in the program-wide list here, but the grid counts the rows of its
    // last SetList.
    EXPECT_EQ(page->tvData->VisibleRecordCount(), shownBefore) << "posted, not yet run";

    RunPending();
    EXPECT_EQ(page->tvData->VisibleRecordCount(), shownBefore + 1);
    const int focused = page->tvData->FocusedRecord();
    ASSERT_GE(focused, 0);
    // Compares pointers: the row holds the very object that was edited, not a copy read back from
    // the server.
    EXPECT_EQ(page->Model.Item(focused), customer);
    // The lookup module saw the same message.
    EXPECT_TRUE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(customer->GetId().AsInteger())));
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(CustomerEditor, AnUpdateStoresTheCustomerAndCancelOfAnotherEditPutsTheObjectBack) {
    InsertEntity(Db(), "customers", AccountId,
                 nlohmann::json({{"companyName", "Harbour Glass"}, {"companyNumber", "H-1"}}).dump());
    // The row was inserted behind the program's back; without this refresh the search below would
    // not find it.
    Cache->RefreshCustomers();
    const auto& list = *CustomerList();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [](const auto& c) { return c->GetCompanyName() == "Harbour Glass"; });
    ASSERT_NE(it, list.end());
    // Taken from the list itself, so PersistData finds it by pointer and posts this same index.
    const std::shared_ptr<ICustomer> customer = *it;
    const auto index = it - list.begin();
    const size_t count = list.size();

    Editor = Open(customer);
    Replace(Editor->edtContactName, "Sam");
    QTest::mouseClick(Editor->btnOk, Qt::LeftButton);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM \"Customer\" WHERE \"ContactName\" = 'Sam' AND \"Id\" = " +
                            customer->GetId().AsString()),
              1);
    EXPECT_EQ(CustomerList()->size(), count); // updated in place, not added
    RunPending();
    EXPECT_EQ(Seen, (std::vector<std::pair<int, qint64>>{{cMsgCustomersChanged, index}}));

    // A second edit copied into the object, then cancelled: the object is as the editor found it.
    Editor = Open(customer);
    Replace(Editor->edtContactName, "Alex");
    // Cancel does not run mSaveData, so typing alone would leave the object untouched and the
    // restore would have nothing to undo. Setting the value here gives it something to put back.
    Editor->FCustomer->SetContactName("Alex");
    QTest::mouseClick(Editor->btnCancel, Qt::LeftButton);
    EXPECT_EQ(Editor->result(), mrCancel);
    // The value of the first, saved edit, since the second editor took its snapshot after that.
    EXPECT_EQ(customer->GetContactName(), "Sam");
    EXPECT_EQ(customer->GetCompanyName(), "Harbour Glass");
    EXPECT_EQ(customer->GetId().AsInteger(),
              Db().QueryInt("SELECT \"Id\" FROM \"Customer\" WHERE \"CompanyNumber\" = 'H-1'"));
}

TEST_F(CustomerEditor, AFailureOtherThanARefusalShowsItsErrorMarksNothingAndKeepsTheEditorOpen) {
    InsertEntity(Db(), "customers", AccountId, nlohmann::json({{"companyName", "Gone Glass"}}).dump());
    Cache->RefreshCustomers();
    const auto& list = *CustomerList();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [](const auto& c) { return c->GetCompanyName() == "Gone Glass"; });
    ASSERT_NE(it, list.end());
    Editor = Open(*it);
    // The row goes while the editor is open, so the save is an update of a customer that no longer
    // exists. That failure names no property, hence no item may be marked.
    Db().Execute("DELETE FROM \"Customer\" WHERE \"Id\" = " + (*it)->GetId().AsString());
    Replace(Editor->edtContactName, "Kim");
    ClickOkExpectingAnError();
    RunPending();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(Editor->isVisible());
    EXPECT_FALSE(Editor->OkCancelPressed());
    for (TLayoutItem* item : Editor->LayoutControl->Items())
        EXPECT_EQ(item->LookAndFeel(), nullptr) << item->objectName().toStdString();
    EXPECT_TRUE(Seen.empty());
}

TEST_F(CustomerEditor, OkWithoutAChangeIsNotOfferedAndClosingSendsNothing) {
    auto customer = FContainer.Resolve<ICustomer>();
    Editor = Open(customer);
    // Read after the editor has opened, so requests made while opening it do not count.
    const auto served = Backend->RequestsServed();
    EXPECT_FALSE(Editor->btnOk->isEnabled());
    // close returns true only if the form accepted it, so no question held it back.
    EXPECT_TRUE(Editor->close());
    RunPending();
    EXPECT_EQ(Backend->RequestsServed(), served);
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_TRUE(Seen.empty());
}

} // namespace
} // namespace vardell
