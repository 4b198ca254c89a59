// Paging of the grid list pages: the page combo's items and values, the count label, Prev and
// Next at the ends, the page size, and the pages of jobs the data cache reads from the back end.
#include "FormsFixture.h"

#include "core/SessionLookups.h"
#include "entities/JobIntf.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomListViewerGrid.h"

#include <QTest>

#include <set>

using namespace vardell;

namespace {

// What a test reads of a paging page.
class TPagingProbe {
public:
    // Copies each item into a description and value pair, so a test can compare the whole list,
    // order included, in one step.
    static std::vector<std::pair<std::string, int64_t>> PageItems(TImageComboBox& ACombo) {
        std::vector<std::pair<std::string, int64_t>> items;
        for (const TImageComboItem& item : ACombo.Properties().Items)
            items.emplace_back(item.Description, item.Value.AsInteger());
        return items;
    }
};

// A paged page whose server reports Total records.
class TCountPage : public TfrmCustomListViewerGrid {
public:
    static std::string StaticClassName() { return "TCountPage"; }
    std::string ClassName() const override { return StaticClassName(); }
    explicit TCountPage(bool APaged = true)
        : IsPaged(APaged) {}
    int Total = 0;
    bool IsPaged;
    std::vector<std::pair<int, int>> Loads; // (top, skip)
    TEntityListModel<IJob> Model;

    int Top() const { return FTop; }
    int Skip() const { return FSkip; }
    int Count() const { return FCount; }
    // Moves the offset without loading, so a test can start from one that the buttons would not
    // produce.
    void SetSkip(int AValue) { FSkip = AValue; }

    int GetRecordCount() override { return Model.RecordCount(); }
    void Initialise() override { SetGridModel(&Model); }
    bool Paged() override { return IsPaged; }
    // Stands in for a server: it notes which page was asked for and reports Total as the count,
    // but fetches no rows. Loads therefore grows by one for each load, which is how tests notice
    // an extra one.
    void LoadData() override {
        TfrmCustomListViewerGrid::LoadData();
        Loads.emplace_back(FTop, FSkip);
        FCount = Total;
    }
    // There are no rows to show, so only the combo, the label and the buttons are brought up to
    // date from FCount.
    void ShowData() override { UpdatePagingControls(); }
};

// A paged page over the data cache's pages of all jobs.
class TJobPage : public TfrmCustomListViewerGrid {
public:
    static std::string StaticClassName() { return "TJobPage"; }
    std::string ClassName() const override { return StaticClassName(); }
    TEntityListModel<IJob> Model;

    int GetRecordCount() override { return Model.RecordCount(); }
    void Initialise() override {
        Model.AddColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"}, [](const IJob& A) {
            // An id without an integer value becomes an empty cell instead of a wrong number.
            const auto id = A.GetId().AsOptionalInteger();
            return id ? TDAValue::Integer(*id) : TDAValue();
        });
        Model.AddColumn({.Name = "tvDataJobName", .FieldName = "JobName", .Caption = "Job"},
                        [](const IJob& A) { return TDAValue::Text(A.GetJobName()); });
        SetGridModel(&Model);
    }
    bool LoadOnFirstShow() override { return true; }
    bool Paged() override { return true; }
    void LoadData() override {
        TfrmCustomListViewerGrid::LoadData();
        // RefreshJobs returns the number of all matching jobs, not of those on the page. With 120
        // jobs and a page of 50, FCount is 120 while the list holds 50.
        FCount = SessionDataCache()->RefreshJobs(FTop, FSkip, "", "");
    }
    void ShowData() override {
        Model.SetList(JobList());
        UpdatePagingControls();
    }
};

// Several rounds, because handling one posted message can post another; a single pass could return
// with work still waiting.
void RunPending() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Triggering the action only posts a message. The load and the display happen in RunPending, so
// results may be read once this returns.
void Refresh(TfrmCustomListViewerBase& APage) {
    APage.actRefresh->trigger();
    RunPending();
}

} // namespace

// The page count is the total divided by 50, rounded up, and at least 1. So 100 gives two pages,
// 101 already needs a third that starts at record 100, and 0 still gives "Page 1 of 1". Each
// item's value is the number of records to skip.
TEST(ListPagingTest, ThePageComboHasOneItemPerPageAndTheLabelTheCount) {
    struct TCase {
        int Total;
        std::vector<std::pair<std::string, int64_t>> Items;
    };
    const TCase cases[] = {
        {0, {{"Page 1 of 1", 0}}},
        {1, {{"Page 1 of 1", 0}}},
        {50, {{"Page 1 of 1", 0}}},
        {100, {{"Page 1 of 2", 0}, {"Page 2 of 2", 50}}},
        {101, {{"Page 1 of 3", 0}, {"Page 2 of 3", 50}, {"Page 3 of 3", 100}}},
        {120, {{"Page 1 of 3", 0}, {"Page 2 of 3", 50}, {"Page 3 of 3", 100}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Total);
        auto page = TfrmCustom::Create<TCountPage>();
        page->Total = c.Total;
        EXPECT_EQ(page->Top(), 50);
        EXPECT_EQ(page->Skip(), 0);
        // The label is blank until a load has finished, so an unknown count is not shown as zero.
        EXPECT_EQ(page->lblCount->text(), "");
        Refresh(*page);
        EXPECT_EQ(TPagingProbe::PageItems(*page->cbxPages), c.Items);
        EXPECT_EQ(page->cbxPages->EditValue().AsInteger(), 0);
        EXPECT_EQ(page->cbxPages->currentText().toStdString(), c.Items.front().first);
        EXPECT_EQ(page->lblCount->text().toStdString(), std::to_string(c.Total) + " Records Found");
        EXPECT_FALSE(page->btnPrevPage->isEnabled());
        EXPECT_EQ(page->btnNextPage->isEnabled(), c.Items.size() > 1);
        // Filling the combo also sets its value. A single load shows that this was not taken for a
        // user's choice of page.
        EXPECT_EQ(page->Loads, (std::vector<std::pair<int, int>>{{50, 0}}));
    }
}

TEST(ListPagingTest, NextAndPrevWalkThePagesAndStopAtTheEnds) {
    auto page = TfrmCustom::Create<TCountPage>();
    page->Total = 120;
    Refresh(*page);
    page->btnNextPage->click();
    RunPending();
    EXPECT_EQ(page->Skip(), 50);
    EXPECT_TRUE(page->btnPrevPage->isEnabled());
    EXPECT_TRUE(page->btnNextPage->isEnabled());
    EXPECT_EQ(page->cbxPages->currentText(), "Page 2 of 3");
    page->btnNextPage->click();
    RunPending();
    EXPECT_EQ(page->Skip(), 100);
    EXPECT_FALSE(page->btnNextPage->isEnabled());
    EXPECT_TRUE(page->btnPrevPage->isEnabled());
    EXPECT_EQ(page->cbxPages->currentText(), "Page 3 of 3");

    // Prev never goes below the first record.
    page->SetSkip(20);
    // From 20, a step back of 50 would give -30; the offset is held at 0 instead.
    page->btnPrevPage->click();
    RunPending();
    EXPECT_EQ(page->Skip(), 0);
    EXPECT_FALSE(page->btnPrevPage->isEnabled());

    // Choosing a page loads from its first record; rebuilding the items loads nothing more.
    page->Loads.clear();
    page->cbxPages->setCurrentIndex(2);
    RunPending();
    EXPECT_EQ(page->Skip(), 100);
    // Item 2 has the value 100, which becomes the new offset. The list then gets rebuilt, and a
    // second entry here would mean the rebuild had started a load of its own.
    EXPECT_EQ(page->Loads, (std::vector<std::pair<int, int>>{{50, 100}}));
    EXPECT_EQ(page->cbxPages->currentText(), "Page 3 of 3");
}

// The test starts from the second page because 50 is not the start of a page when each holds 250;
// keeping the old offset would leave out the first 50 records.
TEST(ListPagingTest, AnotherPageSizeReturnsToTheFirstPage) {
    auto page = TfrmCustom::Create<TCountPage>();
    page->Total = 120;
    Refresh(*page);
    page->btnNextPage->click();
    RunPending();
    ASSERT_EQ(page->Skip(), 50);
    page->Loads.clear();
    page->cbxResultsPerPage->SetEditValue(TVariant(250));
    RunPending();
    EXPECT_EQ(page->Top(), 250);
    EXPECT_EQ(page->Skip(), 0);
    EXPECT_EQ(page->Loads, (std::vector<std::pair<int, int>>{{250, 0}}));
    EXPECT_EQ(TPagingProbe::PageItems(*page->cbxPages), (std::vector<std::pair<std::string, int64_t>>{{"Page 1 of 1", 0}}));
    EXPECT_FALSE(page->btnNextPage->isEnabled());

    // ResetPaging takes the chosen size and the first record, and loads nothing.
    page->SetSkip(250);
    page->Loads.clear();
    static_cast<TfrmCustomListViewerGrid&>(*page).ResetPaging();
    EXPECT_EQ(page->Skip(), 0);
    EXPECT_EQ(page->Top(), 250);
    // A load would arrive as a posted message, so the events are run before concluding that there
    // was none.
    RunPending();
    EXPECT_TRUE(page->Loads.empty());
}

TEST(ListPagingTest, APageThatIsNotPagedHidesAndLeavesThePagingControls) {
    auto paged = TfrmCustom::Create<TCountPage>(true);
    auto unpaged = TfrmCustom::Create<TCountPage>(false);
    // A paged page with this total would list three pages, so the empty combo comes from Paged()
    // returning false.
    unpaged->Total = 120;
    Refresh(*unpaged);
    EXPECT_TRUE(unpaged->cbxPages->Properties().Items.empty());
    EXPECT_EQ(unpaged->lblCount->text(), "");
    unpaged->show();
    // The paged page is shown under the same conditions, so the group being hidden on the other
    // one is due to the setting alone.
    paged->show();
    RunPending();
    EXPECT_FALSE(unpaged->grpResultPages->isVisible());
    EXPECT_TRUE(paged->grpResultPages->isVisible());
}

class TJobPagingTest : public TFormsTest {};

TEST_F(TJobPagingTest, OneHundredAndTwentyJobsMakeThreePages) {
    // Jobs may already exist for the account, so only the difference is added to reach exactly
    // 120.
    const int existing = static_cast<int>(
        Db().QueryInt("SELECT COUNT(*) FROM \"Job\" WHERE \"AccountId\" = " + std::to_string(AccountId)));
    // With more than 120 the number of jobs to create would be negative and the page counts below
    // would not hold.
    ASSERT_LE(existing, 120);
    const int64_t customer = NewCustomer("Paged Customer");
    NewJobs(customer, 120 - existing);

    auto page = TfrmCustom::Create<TJobPage>();
    page->resize(800, 600);
    page->show();
    RunPending();
    EXPECT_TRUE(page->grpResultPages->isVisible());
    // Nobody pressed refresh: LoadOnFirstShow makes the page load when it is shown. The label
    // gives the full count while the model holds one page of it.
    EXPECT_EQ(page->lblCount->text(), "120 Records Found");
    EXPECT_EQ(page->cbxPages->currentText(), "Page 1 of 3");
    EXPECT_EQ(page->Model.RecordCount(), 50);
    EXPECT_FALSE(page->btnPrevPage->isEnabled());

    // The ids of the first page are kept so that the last page can be compared with them; the
    // right number of rows alone would not show that the offset had reached the server.
    std::set<std::string> seen;
    for (int i = 0; i < page->Model.RecordCount(); ++i)
        seen.insert(page->Model.Item(i)->GetId().AsString());
    page->btnNextPage->click();
    RunPending();
    EXPECT_EQ(page->cbxPages->currentText(), "Page 2 of 3");
    EXPECT_EQ(page->Model.RecordCount(), 50);
    page->btnNextPage->click();
    RunPending();
    EXPECT_EQ(page->cbxPages->currentText(), "Page 3 of 3");
    EXPECT_EQ(page->lblCount->text(), "120 Records Found");
    // Two full pages leave 120 - 2 * 50 = 20 for the last one.
    EXPECT_EQ(page->Model.RecordCount(), 20);
    EXPECT_FALSE(page->btnNextPage->isEnabled());
    EXPECT_TRUE(page->btnPrevPage->isEnabled());
    // The last page holds none of the first page's jobs.
    for (int i = 0; i < page->Model.RecordCount(); ++i)
        EXPECT_EQ(seen.count(page->Model.Item(i)->GetId().AsString()), 0u);

    page->cbxResultsPerPage->SetEditValue(TVariant(250));
    RunPending();
    EXPECT_EQ(page->cbxPages->currentText(), "Page 1 of 1");
    // A page of 250 takes in all 120 jobs, and the model is refilled from the first record
    // although the last page was showing.
    EXPECT_EQ(page->Model.RecordCount(), 120);
}
