// The forms tests' session: the demo account's lists are in the cache and the table store is open.
#include "FormsFixture.h"

#include "core/SessionLookups.h"
#include "data_access/Storage.h"

using namespace vardell;

TEST_F(TFormsTest, TheDemoSessionHasItsListsAndItsStore) {
    EXPECT_FALSE(JobStatusList()->empty());
    EXPECT_FALSE(Cache->GetUserList()->empty());
    EXPECT_TRUE(DAStorage().Parts().Active());
}
