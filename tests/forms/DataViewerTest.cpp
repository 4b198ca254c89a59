// The record page over a data set it builds itself: refreshes that nest post the reload messages
// once, after the outer one; the current record's id survives the rebuilds; the data set is freed
// only when the page owns it; the actions follow the record count.
#include "core/Exceptions.h"
#include "data_access/MemDataTable.h"
#include "forms/framework/ufrmCustomDataViewerBase.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// A memory table that says when it is freed.
class TTrackedTable : public TMemDataTable {
public:
    explicit TTrackedTable(bool* AFreed)
        : TMemDataTable(nullptr), FFreed(AFreed) {}
    ~TTrackedTable() override {
        if (FFreed)
            *FFreed = true;
    }

private:
    bool* FFreed;
};

// AIds as rows of a table with the fields AKeyField and "Name".
std::unique_ptr<TTrackedTable> MakeTable(const std::vector<int>& AIds, bool* AFreed,
                                         const std::string& AKeyField = "Id") {
    TDATableData data;
    data.TableName = "Templates";
    data.Schema.Fields = {{AKeyField, TDAFieldType::Integer, 0}, {"Name", TDAFieldType::WideString, 50}};
    for (const int id : AIds)
        data.Rows.push_back(TDARow{TDAValue::Integer(id), TDAValue::Text("Template " + std::to_string(id))});
    auto table = std::make_unique<TTrackedTable>(AFreed);
    table->LoadFromData(data);
    return table;
}

// A page that builds its data set from Ids on every refresh and goes back to the current record.
class TTemplatesPage : public TfrmCustomDataViewerBase {
public:
    using TfrmCustomDataViewerBase::TfrmCustomDataViewerBase;

    // Read by RefreshData at build time, so a change to Ids or KeyField shows up with the next
    // refresh, not in the data set already linked.
    std::vector<int> Ids = {10, 20, 30};
    std::string KeyField = "Id";
    bool Nested = false; // the next refresh refreshes again from inside
    bool Owns = true;
    bool Track = true;
    std::deque<bool>* Freed = nullptr; // one flag per data set built: whether it was freed
    TMemDataTable* Borrowed = nullptr; // when set, the page links this data set it does not own
    // Counts passes through RefreshData that got as far as linking a data set, borrowed ones
    // included. Forget leaves it alone, so it runs from the page's creation.
    int Builds = 0;
    std::vector<int> Messages;
    std::vector<std::string> Calls;

    // Everything between BeginRefresh and EndRefresh counts as one refresh. The old data set goes
    // first, then a new table is built, placed on the current record and handed to the page, or
    // the borrowed one is linked again.
    void RefreshData() override {
        Calls.push_back("RefreshData");
        BeginRefresh();
        try {
            FreeDataSet();
            if (Borrowed != nullptr) {
                SetDataSet(Borrowed);
            } else {
                bool* freed = nullptr;
                // A deque keeps pointers to its elements valid when it grows at the end, so
                // earlier tables can still write their flags. A std::vector<bool> packs its bits
                // and could not give out a bool pointer at all.
                if (Freed != nullptr)
                    freed = &Freed->emplace_back(false);
                std::unique_ptr<TTrackedTable> table = MakeTable(Ids, freed, KeyField);
                // The id is -1 until a record has been current, and then the table stays where
                // loading left it. The KeyField check keeps Locate away from a field the table
                // doesn't have. The cursor is placed before SetDataSet, so the page receives the
                // table already on its record.
                if (FCurrentRecordId >= 0 && KeyField == "Id")
                    table->Locate("Id", TDAValue::Integer(FCurrentRecordId));
                // Ownership moves to the page here, and the local pointer is empty afterwards.
                SetDataSet(std::move(table));
            }
            ++Builds;
            if (Nested) {
                // Cleared before the recursive call, otherwise each inner refresh would start
                // another one without end. The inner call raises the refresh count from 1 to 2 and
                // brings it back to 1, so it is not the outermost end.
                Nested = false;
                RefreshData();
                Calls.push_back("InnerRefreshEnded");
            }
        } catch (...) {
            // Balances BeginRefresh on failure as well. A count left at 1 would make every later
            // refresh look nested, and its reload messages would never be posted.
            EndRefresh();
            throw;
        }
        // Kept outside the try block: if this call threw inside it, the handler would end the same
        // refresh a second time.
        EndRefresh();
    }
    // Records the call without going on to the base, unlike LoadCurrentRecord and UpdateActions,
    // which note the call first and then run the real behaviour.
    void ClearCurrentRecord() override { Calls.push_back("ClearCurrentRecord"); }
    void LoadCurrentRecord() override {
        Calls.push_back("LoadCurrentRecord");
        TfrmCustomDataViewerBase::LoadCurrentRecord();
    }
    void UpdateActions() override {
        Calls.push_back("UpdateActions");
        TfrmCustomDataViewerBase::UpdateActions();
    }
    void New() override { Calls.push_back("New"); }
    void Edit() override { Calls.push_back("Edit"); }
    void Copy() override { Calls.push_back("Copy"); }
    void DeleteRecord() override { Calls.push_back("DeleteRecord"); }
    void Print() override { Calls.push_back("Print"); }
    void FromXml() override { Calls.push_back("FromXml"); }
    void ToXml() override { Calls.push_back("ToXml"); }
    bool OwnsDataSet() const override { return Owns; }
    bool TrackCurrentRecord() const override { return Track; }

protected:
    // The message is noted before the base handles it, so Messages shows the order of arrival,
    // ahead of whatever the handler calls or posts.
    void FormMessage(int AMessage, std::int64_t AWParam) override {
        Messages.push_back(AMessage);
        TfrmCustomDataViewerBase::FormMessage(AMessage, AWParam);
    }
};

class TDataViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Asked = std::make_shared<TScriptedDialogs>();
        SetDialogs(Asked);
    }
    void TearDown() override {
        // Messages still queued run while the scripted dialogs are in place; after the next line a
        // late question would no longer reach them.
        RunPending();
        SetDialogs(nullptr);
    }
    // Handling one message can post others, as a refresh does when it ends, so several rounds are
    // run to let such chains finish before a test looks at the results.
    static void RunPending() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // AFreed (kept by the test: it outlives the page) gets one flag per data set built.
    TFormPtr<TTemplatesPage> ShowPage(std::deque<bool>* AFreed = nullptr) {
        TFormPtr<TTemplatesPage> page = TfrmCustom::Create<TTemplatesPage>(nullptr);
        // Set before show, because the first show already builds a data set and that one needs its
        // flag too.
        page->Freed = AFreed;
        page->show();
        RunPending();
        return page;
    }
    // Drops what the first show recorded, so that a test compares just the messages and calls of
    // its own steps. The page's data set and current record stay as they are.
    static void Forget(TTemplatesPage& APage) {
        APage.Messages.clear();
        APage.Calls.clear();
    }

    std::shared_ptr<TScriptedDialogs> Asked;
};

TEST_F(TDataViewerTest, TheFirstShowBuildsTheDataSetAndLoadsTheCurrentRecord) {
    TFormPtr<TTemplatesPage> page = TfrmCustom::Create<TTemplatesPage>(nullptr);
    EXPECT_EQ(page->CurrentRecordId(), -1);
    EXPECT_EQ(page->RefreshCount(), 0);
    EXPECT_FALSE(page->HasDataSet());
    EXPECT_EQ(page->GetCurrentId(), -1);
    page->show();
    RunPending();

    EXPECT_EQ(page->Messages, (std::vector<int>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 9}));
    // The first UpdateActions comes before any data set exists, the second after the build. No id
    // was kept at that point, so the current record is the first row, 10.
    EXPECT_EQ(page->Calls, (std::vector<std::string>{"UpdateActions", "RefreshData", "UpdateActions",
                                                      "ClearCurrentRecord", "LoadCurrentRecord"}));
    ASSERT_TRUE(page->HasDataSet());
    EXPECT_EQ(page->dsData->DataSet(), page->DataSet());
    EXPECT_EQ(page->GetRecordCount(), 3);
    EXPECT_EQ(page->CurrentRecordId(), 10);
    EXPECT_EQ(page->GetCurrentId(), 10);
    EXPECT_TRUE(page->actEdit->isEnabled());
}

TEST_F(TDataViewerTest, NestedRefreshesPostTheReloadMessagesOnceAfterTheOuterOne) {
    auto page = ShowPage();
    Forget(*page);

    page->Nested = true;
    page->actRefreshDataset->trigger();
    RunPending();

    // One build from the first show, then the outer and the inner one.
    EXPECT_EQ(page->Builds, 3);
    EXPECT_EQ(page->RefreshCount(), 0);
    EXPECT_EQ(page->Messages, (std::vector<int>{WM_USER + 2, WM_USER + 3, WM_USER + 9}));
    EXPECT_EQ(page->Calls, (std::vector<std::string>{"RefreshData", "RefreshData", "InnerRefreshEnded",
                                                      "UpdateActions", "ClearCurrentRecord", "LoadCurrentRecord"}));

    // By hand: nothing is posted until the outermost end.
    Forget(*page);
    // The count goes 1, 2, 1 here, so the first EndRefresh is an inner one. No RefreshData is
    // involved, which is why WM_USER + 2 is missing from the messages below.
    page->BeginRefresh();
    page->BeginRefresh();
    page->EndRefresh();
    RunPending();
    EXPECT_TRUE(page->Messages.empty());
    EXPECT_EQ(page->RefreshCount(), 1);
    page->EndRefresh();
    EXPECT_TRUE(page->Messages.empty()); // posted, run later
    RunPending();
    EXPECT_EQ(page->Messages, (std::vector<int>{WM_USER + 3, WM_USER + 9}));
    // An end without a beginning is a programming error and posts nothing.
    Forget(*page);
    EXPECT_THROW(page->EndRefresh(), EkwDeveloperException);
    RunPending();
    EXPECT_TRUE(page->Messages.empty());
    // The failed call leaves the count at 0 rather than -1, so the next BeginRefresh still starts
    // an outermost refresh.
    EXPECT_EQ(page->RefreshCount(), 0);
}

TEST_F(TDataViewerTest, TheCurrentRecordIdSurvivesTheRebuilds) {
    auto page = ShowPage();
    ASSERT_EQ(page->CurrentRecordId(), 10);
    // Locate moves the data set's cursor; the reload that follows is what makes the page take over
    // 20 as its current id.
    ASSERT_TRUE(page->DataSet()->Locate("Id", TDAValue::Integer(20)));
    page->actReloadRecord->trigger();
    RunPending();
    ASSERT_EQ(page->CurrentRecordId(), 20);

    // Rebuilt with other rows around the same record: the page finds it again by the kept id.
    page->Ids = {5, 20, 40};
    page->actRefreshDataset->trigger();
    RunPending();

    // Checks the row itself and not just the kept id: without the Locate in RefreshData the new
    // table would not have been moved to 20, which is now its second row.
    EXPECT_EQ(page->DataSet()->FieldByName("Name").AsString(), "Template 20");
    EXPECT_EQ(page->CurrentRecordId(), 20);
    EXPECT_EQ(page->GetCurrentId(), 20);
}

// Each case has its data set built and linked, so an id of -1 comes from the tracking, the key
// field or the lack of rows, not from a missing data set.
TEST_F(TDataViewerTest, TheCurrentRecordIsLoadedOnlyWhenTrackedAndKeyed) {
    const struct TCase {
        const char* Name;
        std::vector<int> Ids;
        std::string KeyField;
        bool Track;
        int Expected;
    } cases[] = {
        {"tracked", {7, 8}, "Id", true, 7},
        {"not tracked", {7, 8}, "Id", false, -1},
        {"no key field", {7, 8}, "TemplateId", true, -1},
        {"no rows", {}, "Id", true, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormPtr<TTemplatesPage> page = TfrmCustom::Create<TTemplatesPage>(nullptr);
        // The settings go in before show, since the first refresh already uses them.
        page->Ids = c.Ids;
        page->KeyField = c.KeyField;
        page->Track = c.Track;
        page->show();
        RunPending();
        ASSERT_TRUE(page->HasDataSet());
        EXPECT_EQ(page->CurrentRecordId(), c.Expected);
    }
}

TEST_F(TDataViewerTest, TheDataSetIsFreedOnlyWhenThePageOwnsIt) {
    // Owned: a rebuild frees the old one, FreeDataSet the current one, the page's end the last.
    std::deque<bool> freed;
    {
        // The flags are declared outside this block because the page's last table writes its flag
        // while the page is being destroyed.
        auto page = ShowPage(&freed);
        ASSERT_EQ(freed.size(), 1u);
        page->actRefreshDataset->trigger();
        RunPending();
        ASSERT_EQ(freed.size(), 2u);
        EXPECT_TRUE(freed[0]);
        EXPECT_FALSE(freed[1]);
        page->FreeDataSet();
        EXPECT_TRUE(freed[1]);
        EXPECT_FALSE(page->HasDataSet());
        EXPECT_EQ(page->dsData->DataSet(), nullptr);
        EXPECT_EQ(page->GetRecordCount(), 0);
        EXPECT_EQ(page->GetCurrentId(), -1);
        page->actRefreshDataset->trigger();
        RunPending();
        ASSERT_EQ(freed.size(), 3u);
        EXPECT_FALSE(freed[2]);
    }
    EXPECT_TRUE(freed[2]);

    // Not owned: neither a refresh nor the page's end frees it, and FreeDataSet leaves it linked.
    bool borrowedFreed = false;
    // Declared before the page's block, so the table outlives the page that points to it.
    std::unique_ptr<TTrackedTable> borrowed = MakeTable({3, 4}, &borrowedFreed);
    {
        TFormPtr<TTemplatesPage> page = TfrmCustom::Create<TTemplatesPage>(nullptr);
        page->Owns = false;
        page->Borrowed = borrowed.get();
        page->show();
        RunPending();
        ASSERT_EQ(page->DataSet(), borrowed.get());
        page->FreeDataSet();
        EXPECT_EQ(page->DataSet(), borrowed.get());
        EXPECT_EQ(page->dsData->DataSet(), borrowed.get());
        // RefreshData calls FreeDataSet and then links the same table again, so a wrongly freed
        // table would show up here.
        page->actRefreshDataset->trigger();
        RunPending();
        EXPECT_EQ(page->DataSet(), borrowed.get());
    }
    EXPECT_FALSE(borrowedFreed);
    EXPECT_EQ(borrowed->RecordCount(), 2);
}

TEST_F(TDataViewerTest, EditCopyAndDeleteFollowTheRecordCount) {
    const struct TCase {
        const char* Name;
        std::vector<int> Ids;
        bool Build;
        bool Enabled;
    } cases[] = {
        {"no data set", {}, false, false},
        {"no records", {}, true, false},
        {"records", {1, 2, 3}, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from a page with three records, so the disabled cases show that the
        // actions are switched off again, not merely that they began that way.
        auto page = ShowPage();
        page->Ids = c.Ids;
        if (c.Build)
            page->actRefreshDataset->trigger();
        else
            page->FreeDataSet();
        // The case without a data set triggers no refresh, so this reload gives it a message to
        // run before the actions are checked.
        page->actReloadRecord->trigger();
        RunPending();
        EXPECT_EQ(page->actEdit->isEnabled(), c.Enabled);
        EXPECT_EQ(page->actCopy->isEnabled(), c.Enabled);
        EXPECT_EQ(page->actDelete->isEnabled(), c.Enabled);
        EXPECT_TRUE(page->actNew->isEnabled());
    }
}

TEST_F(TDataViewerTest, DeleteAsksAndDeletesOnlyOnYes) {
    for (const TMsgDlgBtn answer : {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes}) {
        auto page = ShowPage();
        Forget(*page);
        // The dialogs are shared by both rounds while the page is new in each; without clearing,
        // the second round would count two questions.
        Asked->Messages.clear();
        Asked->MessageAnswers = {answer};
        page->actDelete->trigger();
        RunPending();
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, "Are you sure you want to delete this record?");
        EXPECT_EQ(Asked->Messages[0].Type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(Asked->Messages[0].Buttons, (TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}));
        // The message arrives whatever the answer is, so the question is asked while it is
        // handled. After a yes, DeleteRecord is the one call made: no refresh follows by itself.
        EXPECT_EQ(page->Messages, std::vector<int>{WM_USER + 8});
        EXPECT_EQ(page->Calls, answer == TMsgDlgBtn::mbYes ? std::vector<std::string>{"DeleteRecord"}
                                                            : std::vector<std::string>{});
    }
}

// Call is compared with the first call alone, because the two search actions lead to a full
// refresh with further calls behind RefreshData.
TEST_F(TDataViewerTest, TheActionsPostTheirMessagesToThePage) {
    auto page = ShowPage();
    const struct TCase {
        QAction* Action;
        std::vector<int> Messages;
        std::string Call;
    } cases[] = {
        {page->actNew, {WM_USER + 6}, "New"},
        {page->actEdit, {WM_USER + 7}, "Edit"},
        {page->actCopy, {WM_COPY}, "Copy"},
        {page->actPrint, {WM_USER + 18}, "Print"},
        {page->cmdFromXml, {WM_USER + 21}, "FromXml"},
        {page->cmdToXml, {WM_USER + 22}, "ToXml"},
        {page->actSearch, {WM_USER + 4, WM_USER + 2, WM_USER + 3, WM_USER + 9}, "RefreshData"},
        {page->actClearSearch, {WM_USER + 5, WM_USER + 2, WM_USER + 3, WM_USER + 9}, "RefreshData"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action->objectName().toStdString());
        Forget(*page);
        c.Action->trigger();
        // Triggering an action just queues its message; nothing has been handled until the pending
        // events run.
        EXPECT_TRUE(page->Messages.empty());
        RunPending();
        EXPECT_EQ(page->Messages, c.Messages);
        ASSERT_FALSE(page->Calls.empty());
        EXPECT_EQ(page->Calls.front(), c.Call);
    }
    EXPECT_FALSE(page->ToolbarButton(page->actRefreshDataset)->isVisible());
}

} // namespace
