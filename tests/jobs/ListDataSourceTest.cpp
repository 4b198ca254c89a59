// The grids' data sources over the program-wide lists: each column's value for a filled and an
// empty entity, records outside the list, the local date of a UTC date-time, and a list refilled in
// place shown through the same data source.

#include "forms/jobs/ListDataSource.h"
#include "cloud/EntityContainer.h"
#include "core/DateTime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Sets the process's time zone for the test's run and restores the one before.
class TTimeZone {
public:
    // Remembers the old TZ before overwriting it. The text is copied into a string because the
    // pointer from getenv may not survive the setenv that follows.
    explicit TTimeZone(const char* AZone) {
        if (const char* old = std::getenv("TZ"))
            FOld = old;
        setenv("TZ", AZone, 1);
        // Makes the C library read TZ again, so that local time conversions follow the new zone.
        tzset();
    }
    // Tells a variable that was unset from one that was set: with no remembered value TZ is
    // removed, not left as an empty text, which would be a different setting.
    ~TTimeZone() {
        if (FOld)
            setenv("TZ", FOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, perhaps in the middle of another guard's run.
    TTimeZone(const TTimeZone&) = delete;
    TTimeZone& operator=(const TTimeZone&) = delete;

private:
    // Holds nothing when TZ was not set at construction.
    std::optional<std::string> FOld;
};

class ListDataSources : public ::testing::Test {
protected:
    // Registers the entities and builds the container before a test body runs, since the tests
    // resolve their jobs, customers and statuses from it.
    void SetUp() override {
        RegisterRestEntities(FContainer);
        FContainer.Build();
    }

    // Gives every column its own value, so a column wired to the wrong getter shows up as a
    // mismatch. The date entered is 08:15 in UTC, which the column is expected to turn into local
    // time.
    std::shared_ptr<IJob> FilledJob() {
        auto job = FContainer.Resolve<IJob>();
        job->SetId(41);
        job->SetJobNumber(std::string("J-1001"));
        job->SetJobName("Ensuite 2");
        job->SetCustomerId(7);
        job->SetStatusId(3);
        job->SetPurchaseOrderNumber("PO-55");
        job->SetReferenceNumber("REF-9");
        job->SetLocation("Level 2");
        job->SetDescription("Frameless corner");
        job->SetDateEntered(EncodeDateTime(2026, 5, 4, 8, 15));
        return job;
    }

    TContainer FContainer;
};

// One row of a column table: the same column number is read from two entities, and each result is
// compared with its own expected value.
struct TCase {
    int Column;
    TDAValue Filled; // the filled entity's value
    TDAValue Empty;  // a new entity's value
};

TEST_F(ListDataSources, AJobsColumnsGiveItsGettersAndNullWhereItHasNoValue) {
    TTimeZone zone("Asia/Tokyo"); // UTC+9 all year
    auto empty = FContainer.Resolve<IJob>();
    // Clears the date explicitly, so the Null expected in column 9 doesn't depend on what a new
    // job starts with.
    empty->SetDateEntered(std::nullopt);
    auto list = std::make_shared<TJobList>(TJobList{FilledJob(), empty});
    TJobListDataSource source(list);
    // 08:15 UTC plus Tokyo's nine hours is 17:15 on the same day.
    const TDAValue entered = TDAValue::DateTime(EncodeDateTime(2026, 5, 4, 17, 15));
    // Missing optional values are expected as Null, but unset texts as empty Text, which is a
    // different value. The new job's status is read from the job itself, so the test fixes no
    // default for it. Columns 10 and -1 lie just outside the range 0 to 9 and give Null for both
    // jobs.
    const std::vector<TCase> cases{
        {0, TDAValue::Integer(41), TDAValue()},
        {1, TDAValue::Text("J-1001"), TDAValue()},
        {2, TDAValue::Text("Ensuite 2"), TDAValue::Text("")},
        {3, TDAValue::Integer(7), TDAValue()},
        {4, TDAValue::Integer(3), TDAValue::Integer((*list)[1]->GetStatusId())},
        {5, TDAValue::Text("PO-55"), TDAValue::Text("")},
        {6, TDAValue::Text("REF-9"), TDAValue::Text("")},
        {7, TDAValue::Text("Level 2"), TDAValue::Text("")},
        {8, TDAValue::Text("Frameless corner"), TDAValue::Text("")},
        {9, entered, TDAValue()},
        {10, TDAValue(), TDAValue()},
        {-1, TDAValue(), TDAValue()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.Column));
        EXPECT_EQ(source.ColumnValue(*(*list)[0], c.Column), c.Filled);
        EXPECT_EQ(source.ColumnValue(*(*list)[1], c.Column), c.Empty);
    }
}

TEST_F(ListDataSources, ACustomersColumnsGiveItsGetters) {
    auto customer = FContainer.Resolve<ICustomer>();
    customer->SetId(12);
    // The type column shows the enumeration as its number: ctSubAccount is expected as 2 here, and
    // ctLinkedAccount as 3 for the second customer.
    customer->SetCustomerType(TCustomerType::ctSubAccount);
    customer->SetCompanyNumber("C-12");
    customer->SetCompanyName("Harbour Glass");
    customer->SetContactName("Dana");
    customer->SetPhone("02 1111");
    customer->SetMobile("0400 222");
    customer->SetFax("02 3333");
    customer->SetEmail("dana@harbour.example");
    customer->SetNotes("Pays on time");
    auto linked = FContainer.Resolve<ICustomer>();
    linked->SetCustomerType(TCustomerType::ctLinkedAccount);
    auto list = std::make_shared<TCustomerList>(TCustomerList{customer, linked});
    TCustomerListDataSource source(list);
    const std::vector<TCase> cases{
        {0, TDAValue::Integer(12), TDAValue()},
        {1, TDAValue::Integer(2), TDAValue::Integer(3)},
        {2, TDAValue::Text("C-12"), TDAValue::Text("")},
        {3, TDAValue::Text("Harbour Glass"), TDAValue::Text("")},
        {4, TDAValue::Text("Dana"), TDAValue::Text("")},
        {5, TDAValue::Text("02 1111"), TDAValue::Text("")},
        {6, TDAValue::Text("0400 222"), TDAValue::Text("")},
        {7, TDAValue::Text("02 3333"), TDAValue::Text("")},
        {8, TDAValue::Text("dana@harbour.example"), TDAValue::Text("")},
        {9, TDAValue::Text("Pays on time"), TDAValue::Text("")},
        {10, TDAValue(), TDAValue()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.Column));
        EXPECT_EQ(source.ColumnValue(*customer, c.Column), c.Filled);
        EXPECT_EQ(source.ColumnValue(*linked, c.Column), c.Empty);
    }
}

TEST_F(ListDataSources, AJobStatussColumnsGiveItsGetters) {
    auto status = FContainer.Resolve<IJobStatus>();
    status->SetId(5);
    status->SetSortOrder(30);
    status->SetDescription("In Production");
    status->SetIsDefault(true);
    status->SetIsActive(false);
    status->SetIsCompleted(true);
    status->SetAllowJobChanges(false);
    // Has each flag opposite to the first status's, so a column that gave a constant would fail
    // for one of the two. The negative sort order checks that the sign is kept.
    auto other = FContainer.Resolve<IJobStatus>();
    other->SetSortOrder(-2);
    other->SetIsDefault(false);
    other->SetIsActive(true);
    other->SetIsCompleted(false);
    other->SetAllowJobChanges(true);
    auto list = std::make_shared<TJobStatusList>(TJobStatusList{status, other});
    TJobStatusListDataSource source(list);
    const std::vector<TCase> cases{
        {0, TDAValue::Integer(5), TDAValue()},
        {1, TDAValue::Integer(30), TDAValue::Integer(-2)},
        {2, TDAValue::Text("In Production"), TDAValue::Text("")},
        {3, TDAValue::Boolean(true), TDAValue::Boolean(false)},
        {4, TDAValue::Boolean(false), TDAValue::Boolean(true)},
        {5, TDAValue::Boolean(true), TDAValue::Boolean(false)},
        {6, TDAValue::Boolean(false), TDAValue::Boolean(true)},
        {7, TDAValue(), TDAValue()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.Column));
        EXPECT_EQ(source.ColumnValue(*status, c.Column), c.Filled);
        EXPECT_EQ(source.ColumnValue(*other, c.Column), c.Empty);
    }
}

// The second argument of AddSourceColumn is the source column, while a grid column's index is its
// place in the order of adding. The two are deliberately crossed: grid column 1 reads source
// column 2, the name, and grid column 2 reads source column 1, the number.
TEST_F(ListDataSources, GridColumnsShowTheirSourceColumnsAndNothingOutsideTheList) {
    auto list = std::make_shared<TJobList>(TJobList{FilledJob()});
    TJobListDataSource source(list);
    source.AddSourceColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"}, 0);
    source.AddSourceColumn({.Name = "tvData_JobName", .FieldName = "JobName", .Caption = "JobName"}, 2);
    source.AddSourceColumn({.Name = "tvData_JobNumber", .FieldName = "JobNumber", .Caption = "JobNumber"}, 1);
    ASSERT_EQ(source.RecordCount(), 1);
    EXPECT_EQ(source.Value(0, 1), TDAValue::Text("Ensuite 2"));
    EXPECT_EQ(source.Value(0, 2), TDAValue::Text("J-1001"));
    EXPECT_EQ(source.RecordId(0), TDAValue::Integer(41));
    // With one record, index 1 is just past the end and -1 just before the start; both give Null
    // instead of reading the list.
    EXPECT_TRUE(source.Value(1, 1).IsNull());
    EXPECT_TRUE(source.Value(-1, 2).IsNull());
    // A job without a number shows an empty cell, whose value is Null (not a text).
    (*list)[0]->SetJobNumber(std::nullopt);
    // Announces the edit made directly on the shared job before the cell is read again.
    source.DataChanged();
    EXPECT_TRUE(source.Value(0, 2).IsNull());
    EXPECT_EQ(source.DisplayText(0, 2), QString());
}

// The list is empty but exists; the record count and the model's row count must agree on zero even
// with a column defined.
TEST_F(ListDataSources, AnEmptyListGivesNoRows) {
    TCustomerListDataSource source(std::make_shared<TCustomerList>());
    source.AddSourceColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"}, 0);
    EXPECT_EQ(source.RecordCount(), 0);
    EXPECT_EQ(source.rowCount(), 0);
}

TEST_F(ListDataSources, ADateEnteredLateInTheUtcDayIsTheNextLocalDayEastOfUtc) {
    using namespace std::chrono;
    auto job = FContainer.Resolve<IJob>();
    // 23:30 UTC on 10 March is 10:30 on the 11th in Sydney (UTC+11 in summer time) and 08:30 on
    // the 11th in Tokyo, but 19:30 on the 10th in New York (UTC-4).
    job->SetDateEntered(EncodeDateTime(2026, 3, 10, 23, 30));
    TJobListDataSource source(std::make_shared<TJobList>(TJobList{job}));
    struct TZoneCase {
        const char* Zone;
        TDateTime Day;
    };
    for (const TZoneCase& c :
         {TZoneCase{"Australia/Sydney", EncodeDateTime(2026, 3, 11)},
          TZoneCase{"Asia/Tokyo", EncodeDateTime(2026, 3, 11)}, TZoneCase{"UTC", EncodeDateTime(2026, 3, 10)},
          TZoneCase{"America/New_York", EncodeDateTime(2026, 3, 10)}}) {
        SCOPED_TRACE(c.Zone);
        // Lives for one pass of the loop, so each zone is undone before the next is set. The same
        // source is read under every zone, so the conversion has to happen at the time of the
        // call.
        TTimeZone zone(c.Zone);
        const TDAValue value = source.ColumnValue(*job, 9);
        ASSERT_FALSE(value.IsNull());
        // Cuts the time of day off, leaving only the local date to compare.
        EXPECT_EQ(floor<days>(value.AsDateTime()), c.Day);
    }
}

TEST_F(ListDataSources, ARefilledListShowsItsNewRowsThroughTheSameDataSource) {
    auto list = std::make_shared<TJobStatusList>();
    auto make = [this](const std::string& ADescription) {
        auto status = FContainer.Resolve<IJobStatus>();
        status->SetDescription(ADescription);
        return status;
    };
    list->push_back(make("Quoted"));
    TJobStatusListDataSource source(list);
    source.AddSourceColumn(
        {.Name = "tvData_Description", .FieldName = "Description", .Caption = "Description"}, 2);
    // The spies start after the column is added, so they count only the signals of the refills
    // below.
    QSignalSpy resets(&source, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&source, &QAbstractItemModel::dataChanged);

    // Refilled in place with as many rows: the rows stay (no reset) and show the new texts.
    ASSERT_EQ(source.DisplayText(0, 0), "Quoted");
    (*list)[0] = make("Ordered");
    source.DataChanged();
    // One row before and one after: a single dataChanged is enough, and without a reset the views
    // keep their state.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(source.DisplayText(0, 0), "Ordered");

    // Refilled with more rows: read again.
    list->clear();
    for (const char* text : {"Measured", "Installed", "Invoiced"})
        list->push_back(make(text));
    // The count goes from one row to three, so this call must reset the model; the expected total
    // of one reset also confirms that the earlier refill caused none.
    source.DataChanged();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(source.rowCount(), 3);
    EXPECT_EQ(source.DisplayText(2, 0), "Invoiced");
    // The source still holds the very list it was given, which is why refilling that list in place
    // reaches the grid.
    EXPECT_EQ(source.List().get(), list.get());
}

} // namespace
} // namespace vardell
