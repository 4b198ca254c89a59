// The list pages against the demo back end: the local search on every key, the server search
// one request after the timer, the toolbar's posted messages, "Save changes?" before leaving an
// edited record, the delete question, a failing load, and the modal showing that reloads the
// users lookup.
#include "FormsFixture.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/SessionLookups.h"
#include "entities/CustomerIntf.h"
#include "entities/JobIntf.h"
#include "forms/framework/Editors.h"
#include "forms/framework/udtmSS.h"
#include "forms/framework/ufrmCustomListViewerGrid.h"

#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace vardell;

namespace {

// A page over the program-wide customer list that searches the rows in hand and records what
// the bases ran.
class TTestCustomerPage : public TfrmCustomListViewerGrid {
public:
    static std::string StaticClassName() { return "TTestCustomerPage"; }
    std::string ClassName() const override { return StaticClassName(); }

    TEntityListModel<ICustomer> Model;
    // The operations that ran, by name and in order. The overrides only add to it, so nothing is
    // printed, mailed or deleted.
    std::vector<std::string> Ran;
    int ShowDetails = 0;
    int ClearDetails = 0;
    bool FailLoad = false;
    bool FailSave = false;
    bool ShowNothing = false;
    // Both start as true, so they can turn false only if LoadData ran while the controls were
    // disabled.
    bool RefreshEnabledWhileLoading = true;
    bool SearchEnabledWhileLoading = true;

    void SetUnsavedChanges(bool AValue) { FUnsavedChanges = AValue; }

    int GetRecordCount() override { return Model.RecordCount(); }
    void Initialise() override {
        Model.AddColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"},
                        [](const ICustomer& A) { return IdValue(A.GetId()); });
        Model.AddColumn({.Name = "tvDataCompanyName", .FieldName = "CompanyName", .Caption = "Company"},
                        [](const ICustomer& A) { return TDAValue::Text(A.GetCompanyName()); });
        SetGridModel(&Model);
    }
    bool LoadOnFirstShow() override { return true; }
    // The two states are read after the base call and before the possible failure, so they are
    // noted for a failing load as well.
    void LoadData() override {
        TfrmCustomListViewerGrid::LoadData();
        RefreshEnabledWhileLoading = actRefresh->isEnabled();
        SearchEnabledWhileLoading = lciSearch->isEnabled();
        if (FailLoad)
            throw EkwException("The customers could not be read");
        SessionDataCache()->RefreshCustomers();
    }
    void ShowData() override {
        Model.SetList(ShowNothing
                          ? std::make_shared<const std::vector<std::shared_ptr<ICustomer>>>()
                          : std::shared_ptr<const std::vector<std::shared_ptr<ICustomer>>>(CustomerList()));
        // A new list needs a focused record, since the edit actions depend on one.
        tvData->FocusFirstRecord();
    }
    void ShowDetail() override { ++ShowDetails; }
    void ClearDetail() override { ++ClearDetails; }
    // The flag is cleared only after the point of failure, so a record whose save failed still
    // counts as edited and its changes are not lost.
    void SaveDetail() override {
        TfrmCustomListViewerGrid::SaveDetail();
        Ran.push_back("SaveDetail");
        if (FailSave)
            throw EkwException("The customer could not be saved");
        FUnsavedChanges = false;
    }
    // Unlike in SaveDetail, the flag is cleared before the base runs, so the base puts the record
    // back with no edits outstanding.
    void CancelDetail() override {
        Ran.push_back("CancelDetail");
        FUnsavedChanges = false;
        TfrmCustomListViewerGrid::CancelDetail();
    }
    void New() override { Ran.push_back("New"); }
    void Edit() override { Ran.push_back("Edit"); }
    void Copy() override { Ran.push_back("Copy"); }
    void DoDelete() override { Ran.push_back("DoDelete"); }
    void Print() override { Ran.push_back("Print"); }
    void Preview() override { Ran.push_back("Preview"); }
    void PDF() override { Ran.push_back("PDF"); }
    void Email() override { Ran.push_back("Email"); }
    void FromXml() override { Ran.push_back("FromXml"); }
    void ToXml() override { Ran.push_back("ToXml"); }
};

// A page over the data cache's job pages that sends its search text to the server.
class TTestJobSearchPage : public TfrmCustomListViewerGrid {
public:
    static std::string StaticClassName() { return "TTestJobSearchPage"; }
    std::string ClassName() const override { return StaticClassName(); }

    TEntityListModel<IJob> Model;
    // One entry for each load, starting with the empty text of the load at first show.
    std::vector<std::string> Searches;

    int GetRecordCount() override { return Model.RecordCount(); }
    void Initialise() override {
        Model.AddColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"},
                        [](const IJob& A) { return IdValue(A.GetId()); });
        Model.AddColumn({.Name = "tvDataJobName", .FieldName = "JobName", .Caption = "Job"},
                        [](const IJob& A) { return TDAValue::Text(A.GetJobName()); });
        SetGridModel(&Model);
    }
    bool LoadOnFirstShow() override { return true; }
    // This sends typing to the timer and the server instead of filtering the rows in hand, which
    // would cover only the page that is loaded.
    bool SearchLocally() override { return false; }
    bool Paged() override { return true; }
    void LoadData() override {
        TfrmCustomListViewerGrid::LoadData();
        Searches.push_back(SearchText());
        // The text goes along with the page's size and offset, and the returned count is that of
        // the matches, so the paging fits the search.
        FCount = SessionDataCache()->RefreshJobs(FTop, FSkip, "", SearchText());
    }
    void ShowData() override {
        Model.SetList(JobList());
        UpdatePagingControls();
    }
};

class TListViewerTest : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so this one has to stop
        // by itself before it uses what was not set up.
        if (HasFatalFailure())
            return;
        // The names are chosen for the search test: all three contain an "a", but only the first
        // two contain "ab", so the second key narrows the list.
        NewCustomer("Fabrikam");
        NewCustomer("Cabinet Glass");
        NewCustomer("Zeta Showers");
    }

    // Returns once the first load has been shown, so the caller finds rows in place. The caller
    // owns the page.
    template <class T>
    TFormPtr<T> OpenPage() {
        TFormPtr<T> page = TfrmCustom::Create<T>();
        page->resize(800, 600);
        page->show();
        RunPending();
        return page;
    }

    // The company names the grid shows, in order.
    static std::vector<std::string> Shown(TTestCustomerPage& APage) {
        std::vector<std::string> names;
        // With a filter on, the first visible row need not be the first record, so each row number
        // is turned into a record number before the model is asked.
        for (int i = 0; i < APage.tvData->VisibleRecordCount(); ++i)
            names.push_back(APage.Model.Item(APage.tvData->VisibleRecord(i))->GetCompanyName());
        return names;
    }
    // The customers whose name holds ANeedle, whatever the case, in list order.
    static std::vector<std::string> NamesWith(const std::string& ANeedle) {
        std::vector<std::string> names;
        for (const auto& customer : *CustomerList())
            if (LowerCase(customer->GetCompanyName()).find(LowerCase(ANeedle)) != std::string::npos)
                names.push_back(customer->GetCompanyName());
        return names;
    }
    // Clicks into column 1, the name. visualRect gives viewport coordinates, so the event must go
    // to the viewport and not to the grid itself.
    static void ClickRecord(TGridView& AGrid, int ARecord) {
        const QModelIndex index = AGrid.IndexOfRecord(ARecord).siblingAtColumn(1);
        QTest::mouseClick(AGrid.viewport(), Qt::LeftButton, {}, AGrid.visualRect(index).center());
    }
};

} // namespace

TEST_F(TListViewerTest, ALocalPageFiltersOnEveryKeyOverEveryColumnButTheId) {
    auto page = OpenPage<TTestCustomerPage>();
    const size_t all = CustomerList()->size();
    ASSERT_GE(all, 3u);
    ASSERT_EQ(page->tvData->VisibleRecordCount(), static_cast<int>(all));
    EXPECT_FALSE(page->edtSearch->Buttons(0).Enabled());
    // The local search must work from the rows in hand, so this number may not change until the
    // end of the test.
    const uint64_t served = Backend->RequestsServed();

    QTest::keyClick(page->edtSearch, 'A');
    RunPending();
    EXPECT_EQ(page->tvData->SearchProxy()->Pattern(), "*A*");
    EXPECT_EQ(Shown(*page), NamesWith("a"));
    EXPECT_TRUE(page->edtSearch->Buttons(0).Enabled());
    QTest::keyClick(page->edtSearch, 'b');
    RunPending();
    EXPECT_EQ(page->tvData->SearchProxy()->Pattern(), "*Ab*");
    EXPECT_EQ(Shown(*page), NamesWith("ab"));
    // The line before compares two computed lists, which would agree even if both were empty; the
    // names written out rule that out.
    EXPECT_EQ(Shown(*page), (std::vector<std::string>{"Fabrikam", "Cabinet Glass"}));
    EXPECT_FALSE(page->TimerSearch->isActive());
    EXPECT_EQ(Backend->RequestsServed(), served);

    // Blanks round the text are dropped; an id is not searched.
    page->edtSearch->SetText("  ab ");
    RunPending();
    EXPECT_EQ(page->tvData->SearchProxy()->Pattern(), "*ab*");
    // The search for "ab" is still on, so the first visible record is Fabrikam.
    const std::string fabrikamId = page->Model.Item(page->tvData->VisibleRecord(0))->GetId().AsString();
    page->edtSearch->SetText(fabrikamId);
    RunPending();
    // Fabrikam may be listed only if its name contains the digits of its id. If the id column were
    // searched, it would show up here in any case.
    EXPECT_EQ(Shown(*page), NamesWith(fabrikamId));

    // Clearing shows everything again and puts the focus into the box.
    page->actClearSearch->trigger();
    RunPending();
    EXPECT_EQ(page->edtSearch->Text(), "");
    EXPECT_EQ(page->tvData->VisibleRecordCount(), static_cast<int>(all));
    EXPECT_FALSE(page->tvData->SearchProxy()->Active());
    EXPECT_FALSE(page->edtSearch->Buttons(0).Enabled());
    EXPECT_EQ(Backend->RequestsServed(), served);
}

TEST_F(TListViewerTest, AServerSearchWaitsForTheTimerAndSendsOneRequest) {
    const int64_t customer = NewCustomer("Searched Customer");
    // Jobs must exist, or the search could not be told from a page that had nothing to load.
    NewJobs(customer, 3);
    auto page = OpenPage<TTestJobSearchPage>();
    ASSERT_EQ(page->Searches, std::vector<std::string>{""});
    EXPECT_EQ(page->TimerSearch->interval(), 1000);
    EXPECT_FALSE(page->TimerSearch->isActive());
    const uint64_t served = Backend->RequestsServed();

    // Each key starts the timer anew and sends nothing.
    for (const char key : std::string("abc")) {
        // Stopped before each key, so a timer found running afterwards was started by that very
        // key.
        page->TimerSearch->stop();
        QTest::keyClick(page->edtSearch, key);
        RunPending();
        EXPECT_TRUE(page->TimerSearch->isActive()) << key;
        EXPECT_EQ(Backend->RequestsServed(), served) << key;
    }
    // The text is "abc" again after these two keys, yet the timer runs on and still nothing is
    // sent.
    QTest::keyClick(page->edtSearch, 'd');
    QTest::keyClick(page->edtSearch, Qt::Key_Backspace);
    RunPending();
    EXPECT_TRUE(page->TimerSearch->isActive());
    EXPECT_EQ(Backend->RequestsServed(), served);
    EXPECT_EQ(page->Searches.size(), 1u);

    // Its firing stops it and runs one search with the box's text.
    ASSERT_TRUE(QMetaObject::invokeMethod(page->TimerSearch, "timeout"));
    // The timeout was raised by hand, which spares the test the full second of waiting.
    RunPending();
    EXPECT_FALSE(page->TimerSearch->isActive());
    EXPECT_EQ(Backend->RequestsServed(), served + 1);
    // "abcd" stood in the box for a moment but was not searched for: the text is read when the
    // timer fires, not when a key is pressed.
    EXPECT_EQ(page->Searches, (std::vector<std::string>{"", "abc"}));
    EXPECT_EQ(page->Model.RecordCount(), static_cast<int>(JobList()->size()));

    // An emptied box searches at once.
    page->edtSearch->SetText("");
    RunPending();
    EXPECT_FALSE(page->TimerSearch->isActive());
    // One request more than before, sent without waiting for the timer, since clearing the box
    // leaves nothing further to type.
    EXPECT_EQ(Backend->RequestsServed(), served + 2);
    EXPECT_EQ(page->Searches.back(), "");
}

TEST_F(TListViewerTest, EveryActionPostsItsMessageAndTheOperationRunsFromTheLoop) {
    auto page = OpenPage<TTestCustomerPage>();
    struct TCase {
        QAction* Action;
        const char* Operation;
    };
    const TCase cases[] = {
        {page->actNew, "New"},     {page->actEdit, "Edit"},       {page->actCopy, "Copy"},
        {page->actPrint, "Print"}, {page->actPreview, "Preview"}, {page->actPDF, "PDF"},
        {page->actEmail, "Email"}, {page->cmdToXml, "ToXml"},     {page->cmdFromXml, "FromXml"}};
    for (const TCase& c : cases) {
        page->Ran.clear();
        c.Action->trigger();
        // The action has only posted its message at this point. Running the operation inside the
        // trigger would fail here, and the next step lets the event loop deliver it.
        EXPECT_TRUE(page->Ran.empty()) << c.Operation;
        RunPending();
        EXPECT_EQ(page->Ran, std::vector<std::string>{c.Operation});
    }
    // A double-click on a record edits it.
    page->Ran.clear();
    // The double-click goes to the second record's name cell and must take the same route as the
    // Edit action.
    const QModelIndex second = page->tvData->IndexOfRecord(1).siblingAtColumn(1);
    QTest::mouseDClick(page->tvData->viewport(), Qt::LeftButton, {},
                       page->tvData->visualRect(second).center());
    RunPending();
    EXPECT_EQ(page->Ran, std::vector<std::string>{"Edit"});
    EXPECT_EQ(page->cmdToXml->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    EXPECT_EQ(page->actPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(TListViewerTest, LeavingAnEditedRecordAsksSaveChangesFirst) {
    struct TCase {
        TMsgDlgBtn Answer;
        bool SaveFails;
        bool Moves;
        std::vector<std::string> Ran;
        int DetailsShown; // CancelDetail shows the record it restores, the move the new one
    };
    // Cancel keeps record and edits. No restores the old record and then moves, which shows
    // details twice. Yes saves and moves, showing them once. Yes with a failing save must stay, as
    // if it had been cancelled.
    const TCase cases[] = {
        {TMsgDlgBtn::mbCancel, false, false, {}, 0},
        {TMsgDlgBtn::mbNo, false, true, {"CancelDetail"}, 2},
        {TMsgDlgBtn::mbYes, false, true, {"SaveDetail"}, 1},
        {TMsgDlgBtn::mbYes, true, false, {"SaveDetail"}, 0},
    };
    auto page = OpenPage<TTestCustomerPage>();
    ASSERT_GE(page->GetRecordCount(), 2);
    for (const TCase& c : cases) {
        // Both Yes rows have the same answer, so the failing one adds 1 to tell them apart in the
        // output.
        SCOPED_TRACE(static_cast<int>(c.Answer) * 10 + c.SaveFails);
        // Every row starts from record 0. After the Cancel row the page still counts as edited,
        // but the focus never left record 0, so this asks nothing.
        ASSERT_TRUE(page->tvData->FocusRecord(0));
        page->Ran.clear();
        Asked->Messages.clear();
        page->SetUnsavedChanges(true);
        page->FailSave = c.SaveFails;
        Asked->MessageAnswers.push_back(c.Answer);
        // A failing save opens a second box for its error, which needs its own answer in the
        // queue.
        if (c.SaveFails)
            Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK); // the error box
        // Taken after record 0 has been focused, since that may show details too and would spoil
        // the difference.
        const int shown = page->ShowDetails;
        ClickRecord(*page->tvData, 1);
        RunPending();
        ASSERT_GE(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, "Save changes?");
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(Asked->Messages[0].Buttons,
                  (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}));
        EXPECT_EQ(page->tvData->FocusedRecord(), c.Moves ? 1 : 0);
        EXPECT_EQ(page->ShowDetails, shown + c.DetailsShown);
        EXPECT_EQ(page->Ran, c.Ran);
        if (c.SaveFails) {
            ASSERT_EQ(Asked->Messages.size(), 2u);
            EXPECT_NE(Asked->Messages[1].Text.find("The customer could not be saved"), std::string::npos);
        }
        // An answer left over would mean that an expected question was not asked.
        EXPECT_TRUE(Asked->MessageAnswers.empty());
    }
    // Without edits nothing is asked; refocusing the same record asks nothing either.
    page->SetUnsavedChanges(false);
    Asked->Messages.clear();
    ClickRecord(*page->tvData, 0);
    EXPECT_EQ(page->tvData->FocusedRecord(), 0);
    page->SetUnsavedChanges(true);
    // The page counts as edited now, but the click lands on the focused record, so there is no
    // move to ask about.
    ClickRecord(*page->tvData, 0);
    EXPECT_TRUE(Asked->Messages.empty());
}

// Both answers go through the same question; only the operation that follows differs. The grid
// itself keeps its rows, as DoDelete here merely logs.
TEST_F(TListViewerTest, DeleteAsksAndDeletesOnlyOnYes) {
    auto page = OpenPage<TTestCustomerPage>();
    for (const TMsgDlgBtn answer : {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes}) {
        page->Ran.clear();
        Asked->Messages.clear();
        Asked->MessageAnswers.push_back(answer);
        page->actDelete->trigger();
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, "Are you sure you want to delete this record?");
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
        EXPECT_EQ(page->Ran, answer == TMsgDlgBtn::mbYes ? std::vector<std::string>{"DoDelete"}
                                                         : std::vector<std::string>{});
    }
}

TEST_F(TListViewerTest, AFailedLoadStillEnablesRefreshAndSearchAndIsReported) {
    auto page = OpenPage<TTestCustomerPage>();
    // Set after opening, so the first load succeeds and only the refresh fails.
    page->FailLoad = true;
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    page->actRefresh->trigger();
    RunPending();
    EXPECT_FALSE(page->RefreshEnabledWhileLoading);
    EXPECT_FALSE(page->SearchEnabledWhileLoading);
    // The controls were off while loading, as the two lines above show. They must come back on
    // after an exception too, or the user could not try again.
    EXPECT_TRUE(page->actRefresh->isEnabled());
    EXPECT_TRUE(page->lciSearch->isEnabled());
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_NE(Asked->Messages[0].Text.find("The customers could not be read"), std::string::npos);
}

TEST_F(TListViewerTest, TheEditActionsNeedAFocusedRecord) {
    auto page = OpenPage<TTestCustomerPage>();
    ASSERT_GE(page->tvData->FocusedRecord(), 0);
    EXPECT_TRUE(page->tbbEdit->isEnabled());
    EXPECT_TRUE(page->tbbDeleteLarge->isEnabled());

    // An empty list leaves nothing to edit, copy or delete, while New and Refresh must stay
    // usable, being the ways out of an empty page.
    page->ShowNothing = true;
    page->actRefresh->trigger();
    RunPending();
    EXPECT_EQ(page->GetRecordCount(), 0);
    for (QToolButton* button : {page->tbbEdit, page->tbbCopy, page->tbbDelete, page->tbbEditLarge})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(page->tbbNew->isEnabled());
    EXPECT_TRUE(page->tbbRefresh->isEnabled());

    // Records, but none focused (the search lets none through).
    page->ShowNothing = false;
    page->actRefresh->trigger();
    RunPending();
    // Makes sure the button was on with the records back, so that it goes off below because of the
    // search and not because of the empty list before.
    ASSERT_TRUE(page->tbbEdit->isEnabled());
    page->edtSearch->SetText("no customer is called this");
    RunPending();
    // The model still has records; -1 means that none is focused. The actions follow the focus,
    // not the number of records.
    EXPECT_EQ(page->tvData->FocusedRecord(), -1);
    EXPECT_FALSE(page->tbbEdit->isEnabled());
    EXPECT_GT(page->ClearDetails, 0);
}

namespace {

// Answers the modal showing by clicking the page's Close button, noting what the page showed.
class TClosingDialogs : public TScriptedDialogs {
public:
    // Turns null when the form is destroyed, so the test can tell after the call whether the page
    // was freed.
    QPointer<QWidget> Shown;
    bool CloseVisible = false;
    QString CloseCaption;

    // Takes the place of the modal loop: it clicks Close at once and returns the result that the
    // click left on the page, so no window waits for a user.
    int ShowModalOver(QWidget* AForm, QWidget*) override {
        Shown = AForm;
        auto* page = qobject_cast<TfrmCustomListViewerBase*>(AForm);
        if (!page)
            return mrNone;
        // isVisibleTo asks whether the widget would show if the page did, so it works although
        // nothing here calls show. isVisible would be false on a hidden page.
        CloseVisible = page->grpClose->isVisibleTo(page) && page->btnClose->isVisibleTo(page);
        CloseCaption = page->btnClose->text();
        page->btnClose->click();
        return page->ModalResult();
    }
};

} // namespace

TEST_F(TListViewerTest, APageShownAsModalHasTheCloseButtonAndItsClosingReloadsTheUsers) {
    auto module = std::make_unique<TdtmSS>();
    dtmSS = module.get();
    auto dialogs = std::make_shared<TClosingDialogs>();
    SetDialogs(dialogs);
    // Emptied first, so that items found later must come from the reload after closing.
    module->cbxUsers.Clear();
    int rebuilt = 0;
    module->cbxUsers.Subscribe([&] { ++rebuilt; });

    const int result = TfrmCustomListViewerBase::ShowAsModal<TTestCustomerPage>();
    // Pressing Close ends the modal showing with mrCancel, so callers cannot take it for a
    // confirmation.
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(dialogs->CloseVisible);
    EXPECT_EQ(dialogs->CloseCaption, "Close");
    EXPECT_TRUE(dialogs->Shown.isNull()); // freed
    EXPECT_GE(rebuilt, 1);
    const auto users = Cache->GetUserList();
    // The sizes are compared with ASSERT, because the next line reads the first entry of both
    // lists.
    ASSERT_EQ(module->cbxUsers.Items.size(), users->size());
    EXPECT_EQ(module->cbxUsers.Items[0].Description, users->front()->GetDisplayName());

    // A page that is not modal keeps its Close button hidden.
    auto page = OpenPage<TTestCustomerPage>();
    EXPECT_FALSE(page->grpClose->isVisible());
    page.reset();
    // The fixture's own dialogs are put back, since the ones installed above click Close on their
    // own.
    SetDialogs(Asked);
    module.reset();
}
