// The account's default surcharges read through the store on the demo account.

#include "StorageFixture.h"
#include "business/StorageSurcharges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Adds nothing to the store fixture; it gives these tests a suite name of their own.
class SurchargeStorageTest : public TStorageTest {};

TEST_F(SurchargeStorageTest, TheDefaultSurchargesAreTheAccountsRowsOfTheTable) {
    const std::string account = std::to_string(AccountId);
    // Counted in the database itself, so the expected number does not come from the store under
    // test.
    const int64_t rows =
        Db().QueryInt("SELECT COUNT(*) FROM \"QuoteSurcharge\" WHERE \"AccountId\" = " + account);
    ASSERT_GT(rows, 0);
    const int64_t first = Db().QueryInt(
        "SELECT MIN(\"PartMasterId\") FROM \"QuoteSurcharge\" WHERE \"AccountId\" = " + account);
    Store().Initialise(static_cast<int>(AccountId));

    // Created after Initialise, which opens the surcharge table that it reads.
    const TStorageDesignSurcharges surcharges(Store());
    std::vector<int> visited;
    surcharges.ForEachDefaultSurcharge([&visited](int APartId) { visited.push_back(APartId); });
    // Checked first, as min_element below needs at least one element.
    ASSERT_EQ(static_cast<int64_t>(visited.size()), rows);
    EXPECT_EQ(*std::min_element(visited.begin(), visited.end()), first);
}

} // namespace
} // namespace vardell
