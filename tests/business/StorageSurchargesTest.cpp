// The account's default surcharges read from the store's default surcharge table.

#include "business/StorageSurcharges.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vardell {
namespace {

// A surcharge table of part ids in memory that counts how its controls are disabled.
class TSurchargeTable : public IDACursor, public IDAQuoteSurcharge, public IDAQuoteSurcharges {
public:
    // Part ids in row order; a repeated id stands for a row of its own.
    std::vector<int> PartIds;
    size_t Position = 0;
    // Rises with a disable and falls with an enable, so 0 means the two are balanced and a value
    // read during a visit tells whether the controls are off at that moment.
    int DisabledLevel = 0;
    // Does not fall on an enable, so it tells a table that was left alone from one that was
    // disabled and enabled again; DisabledLevel is 0 in both cases.
    int Disables = 0;

    const std::string& TableName() const override { return FName; }
    int CurrentRowId() const override { return 0; }
    bool LocateId(int) override { return false; }
    bool LocateIntegers(std::string_view, const std::vector<int>&) override { return false; }
    bool LocateFloat(std::string_view, double) override { return false; }
    void First() override { Position = 0; }
    void Next() override { ++Position; }
    bool Eof() const override { return Position >= PartIds.size(); }
    void PreserveFilter() override {}
    void RestoreFilter() override {}
    void SetFiltered(bool) override {}
    void DisableControls() override {
        ++DisabledLevel;
        ++Disables;
    }
    void EnableControls() override { --DisabledLevel; }

    int GetAccountIdValue() override { return 1; }
    void SetAccountIdValue(const int&) override {}
    bool GetAccountIdIsNull() override { return false; }
    void SetAccountIdIsNull(bool) override {}
    // Past the last row at() throws, so a walk that reads without asking Eof() fails the test.
    int GetPartMasterIdValue() override { return PartIds.at(Position); }
    void SetPartMasterIdValue(const int&) override {}
    bool GetPartMasterIdIsNull() override { return false; }
    void SetPartMasterIdIsNull(bool) override {}

    // The table is its own cursor and its own row, so moving the cursor changes the part id that
    // the row answers.
    IDACursor& QuoteSurchargeTable() override { return *this; }
    IDAQuoteSurcharge& QuoteSurchargeRow() override { return *this; }

private:
    std::string FName = "QuoteSurcharge";
};

TEST(StorageSurcharges, TheRowsAreVisitedInTableOrderWithTheControlsDisabledMeanwhile) {
    TSurchargeTable table;
    table.PartIds = {50, 51, 50};
    // Without a First() the walk would start at index 2 and visit only the last 50.
    table.Position = 2; // wherever the table stood before
    const TStorageDesignSurcharges surcharges(table);
    std::vector<int> visited;
    std::vector<int> levels;
    surcharges.ForEachDefaultSurcharge([&](int APartId) {
        visited.push_back(APartId);
        levels.push_back(table.DisabledLevel);
    });
    EXPECT_EQ(visited, (std::vector<int>{50, 51, 50}));
    // One disable is outstanding during each visit, and it is not nested.
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(table.DisabledLevel, 0);
}

TEST(StorageSurcharges, AnEmptyTableVisitsNothingAndAFailingVisitEnablesTheControlsAgain) {
    TSurchargeTable table;
    const TStorageDesignSurcharges surcharges(table);
    int visits = 0;
    surcharges.ForEachDefaultSurcharge([&](int) { ++visits; });
    EXPECT_EQ(visits, 0);
    // An empty table is left before its controls are touched.
    EXPECT_EQ(table.Disables, 0);

    table.PartIds = {50, 51};
    EXPECT_THROW(surcharges.ForEachDefaultSurcharge([](int) { throw EkwException("stop"); }), EkwException);
    // The first walk disabled nothing, so the 1 belongs to the walk that throws at its first row;
    // the level below shows that the exception did not skip the enabling.
    EXPECT_EQ(table.Disables, 1);
    EXPECT_EQ(table.DisabledLevel, 0);
}

} // namespace
} // namespace vardell
