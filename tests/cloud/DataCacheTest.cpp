// The session data cache against the real back end over loopback, through the real entity
// services: Initialise and LoadCache, the order of the lists and the progress count, a back end
// that goes away in the middle of loading, the pages of jobs, a customer's jobs, and the
// account read again with its replaced-account event, wired to a table store as the program
// wires it.
#include "models/Cache.h"

#include "cloud/SessionFixture.h"

#include "business/Shower.h"
#include "cloud/EntityContainer.h"
#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "core/ProgressCounter.h"
#include "core/RaisedMessage.h"
#include "core/SessionLookups.h"
#include "models/DesignFactory.h"
#include "models/TimeZoneList.h"
#include "rest/AuthenticationService.h"
#include "rest/CrudService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"

#include "data_access/DATypedRows.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/Storage.h"
#include "data_access/TableRules.h"
#include "models/ShowerDefaultsIntf.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/DemoSeed.h"
#include "server/EntityRoutes.h"
#include "support/ScopedEnv.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vardell;

namespace {


template <class T>
std::set<int64_t> IdsOf(const std::vector<std::shared_ptr<T>>& AList) {
    std::set<int64_t> ids;
    for (const auto& item : AList)
        ids.insert(item->GetId().AsInteger());
    return ids;
}

class DataCache : public TSessionTest {};

// The sizes of the six lists LoadCache fills, in its order.
std::vector<size_t> ListSizes(IDataCache& ACache) {
    return {GetTimeZoneList()->size(),
            JobStatusList()->size(),
            CustomerList()->size(),
            ACache.GetUserList()->size(),
            ACache.GetGlassCatalogueList()->size(),
            ACache.GetPartCatalogueList()->size()};
}

TEST_F(DataCache, BeforeInitialiseTheUserTheAccountAndLoadingAreRefused) {
    const std::shared_ptr<TUserList> users = Cache->GetUserList();
    ASSERT_NE(users, nullptr);
    EXPECT_TRUE(users->empty());
    const std::function<void()> refused[] = {
        [&] { Cache->GetCurrentUser(); },
        [&] { Cache->GetMyAccount(); },
        [&] { Cache->LoadCache(); },
    };
    for (const auto& action : refused) {
        EXPECT_THROW(action(), EkwDataCacheNotInitialised);
        EXPECT_EQ(Message(action), "Data cache not initialised!");
    }
    EXPECT_EQ(ProgressCounter().ProgressCount(), 0);
    EXPECT_TRUE(GetTimeZoneList()->empty());

    // Reading the account again does not initialise the cache.
    Cache->RefreshMyAccount();
    EXPECT_THROW(Cache->GetMyAccount(), EkwDataCacheNotInitialised);

    // The list refreshes need no initialise, and the list handed out earlier is the one filled.
    EXPECT_EQ(Cache->RefreshUsers(), 1);
    EXPECT_EQ(Cache->GetUserList(), users);
    EXPECT_EQ(users->size(), 1U);
}

TEST_F(DataCache, InitialiseReadsTheUserAndTheAccountAndSetsTheMeasuringSystem) {
    // The demo account measures in imperial on the server.
    Db().Execute("UPDATE \"Account\" SET \"DefaultMeasureSystem\" = 2 WHERE \"Id\" = " + Account());
    ASSERT_TRUE(DefaultMeasuringSystem().Metric());

    Cache->Initialise();

    const std::shared_ptr<IUser> user = Cache->GetCurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetAccountId(), AccountId);
    EXPECT_EQ(Cache->GetCurrentUser(), user);
    const std::shared_ptr<IMyAccount> account = Cache->GetMyAccount();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->GetId().AsInteger(), AccountId);
    EXPECT_EQ(account->GetCompanyName(), cDemoAccountName);
    EXPECT_FALSE(DefaultMeasuringSystem().Metric());

    // A second call reads the account again into a new object.
    Cache->Initialise();
    EXPECT_NE(Cache->GetMyAccount(), account);
    EXPECT_EQ(Cache->GetMyAccount()->GetId().AsInteger(), AccountId);
}

// The number of records of each list LoadCache fills, in its order, as the database holds them.
std::vector<size_t> ServerSizes(TBackendDatabase& ADb, const std::string& AAccount) {
    const std::string queries[] = {
        "SELECT COUNT(*) FROM \"TimeZone\"",
        "SELECT COUNT(*) FROM \"JobStatus\" WHERE \"AccountId\" = " + AAccount,
        "SELECT COUNT(*) FROM \"Customer\" WHERE \"AccountId\" = " + AAccount,
        "SELECT COUNT(*) FROM \"User\" WHERE \"AccountId\" = " + AAccount,
        "SELECT COUNT(*) FROM \"GlassCatalogue\" WHERE \"OwnerAccountId\" = " + AAccount,
        "SELECT COUNT(*) FROM \"PartCatalogue\" WHERE \"OwnerAccountId\" = " + AAccount,
    };
    std::vector<size_t> sizes;
    for (const std::string& query : queries)
        sizes.push_back(static_cast<size_t>(ADb.QueryInt(query)));
    return sizes;
}

TEST_F(DataCache, LoadCacheFillsTheSixListsInItsOrderAndCountsSixSteps) {
    const std::vector<size_t> full = ServerSizes(Db(), Account());
    for (const size_t size : full)
        ASSERT_GT(size, 0U) << "every list of the demo account has records";
    Cache->Initialise();
    ProgressCounter().IncProgressCount(6);
    std::vector<std::vector<size_t>> seen;
    ProgressCounter().SetOnAfterDecrementEvent(
        [&](TkwProgressCounter&) { seen.push_back(ListSizes(*Cache)); });

    Cache->LoadCache();

    EXPECT_EQ(ProgressCounter().ProgressCount(), 0);
    ASSERT_EQ(seen.size(), 6U);
    for (size_t step = 0; step < seen.size(); ++step) {
        std::vector<size_t> expected(full.size(), 0);
        for (size_t list = 0; list <= step; ++list)
            expected[list] = full[list];
        EXPECT_EQ(seen[step], expected) << "after step " << step + 1;
    }
}

TEST_F(DataCache, EachFullListRefreshReturnsTheServersCountAndRefillsTheSameList) {
    const struct TCase {
        const char* Name;
        std::function<int(IDataCache&)> Refresh;
        size_t Index; // in LoadCache's order
    } cases[] = {
        {"time zones", [](IDataCache& C) { return C.RefreshTimeZones(); }, 0},
        {"job statuses", [](IDataCache& C) { return C.RefreshJobStatuses(); }, 1},
        {"customers", [](IDataCache& C) { return C.RefreshCustomers(); }, 2},
        {"users", [](IDataCache& C) { return C.RefreshUsers(); }, 3},
        {"glass catalogues", [](IDataCache& C) { return C.RefreshGlassCatalogues(); }, 4},
        {"part catalogues", [](IDataCache& C) { return C.RefreshPartCatalogues(); }, 5},
    };
    NewCustomer("Added before the refresh");
    const std::vector<size_t> full = ServerSizes(Db(), Account());
    const auto users = Cache->GetUserList();
    const auto glass = Cache->GetGlassCatalogueList();
    const auto parts = Cache->GetPartCatalogueList();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Twice: the second read replaces the first, it does not add to it.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(c.Refresh(*Cache), static_cast<int>(full[c.Index]));
            EXPECT_EQ(ListSizes(*Cache)[c.Index], full[c.Index]);
        }
    }
    EXPECT_EQ(Cache->GetUserList(), users);
    EXPECT_EQ(Cache->GetGlassCatalogueList(), glass);
    EXPECT_EQ(Cache->GetPartCatalogueList(), parts);
    EXPECT_EQ(IdsOf(*CustomerList()).size(), full[2]);
}

TEST_F(DataCache, ABackEndGoneDuringLoadCacheLeavesTheListsBeforeItLoadedAndTheFailedOneEmpty) {
    Cache->Initialise();
    Cache->LoadCache();
    const auto earlierUsers = *Cache->GetUserList();
    const auto earlierGlass = *Cache->GetGlassCatalogueList();
    const auto earlierParts = *Cache->GetPartCatalogueList();
    ASSERT_FALSE(earlierUsers.empty());
    ASSERT_FALSE(CustomerList()->empty());
    const std::vector<size_t> full = ServerSizes(Db(), Account());
    const int before = ProgressCounter().ProgressCount();

    // The back end stops once the time zones and job statuses are in: the customers fail.
    int steps = 0;
    ProgressCounter().SetOnAfterDecrementEvent([&](TkwProgressCounter&) {
        if (++steps == 2)
            Backend->Stop();
    });
    EXPECT_THROW(Cache->LoadCache(), EHttp12029ConnectionCouldNotBeEstablished);

    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ProgressCounter().ProgressCount(), before - 2);
    EXPECT_EQ(GetTimeZoneList()->size(), full[0]);
    EXPECT_EQ(JobStatusList()->size(), full[1]);
    EXPECT_TRUE(CustomerList()->empty());
    EXPECT_EQ(*Cache->GetUserList(), earlierUsers);
    EXPECT_EQ(*Cache->GetGlassCatalogueList(), earlierGlass);
    EXPECT_EQ(*Cache->GetPartCatalogueList(), earlierParts);
}

TEST_F(DataCache, RefreshJobsHoldsTheRequestedPageAndReturnsTheCountOfAllMatches) {
    const int64_t customer = NewCustomer("Paging Ltd");
    const std::vector<int64_t> jobs = NewJobs(customer, 120);
    const auto list = JobList();

    EXPECT_EQ(Cache->RefreshJobs(25, 50, "", std::to_string(customer) + "-"), 120);
    EXPECT_EQ(IdsOf(*list), std::set<int64_t>(jobs.begin() + 50, jobs.begin() + 75));
    EXPECT_EQ(JobList(), list);

    // All of them, the demo's own jobs too; then the last, short page.
    const int64_t all = Db().QueryInt("SELECT COUNT(*) FROM \"Job\" WHERE \"AccountId\" = " + Account());
    EXPECT_EQ(Cache->RefreshJobs(0, 0, "", ""), all);
    EXPECT_EQ(static_cast<int64_t>(list->size()), all);
    EXPECT_EQ(Cache->RefreshJobs(25, 100, "", std::to_string(customer) + "-"), 120);
    EXPECT_EQ(IdsOf(*list), std::set<int64_t>(jobs.begin() + 100, jobs.end()));
}

TEST_F(DataCache, RefreshCustomerJobsLeavesOnlyThatCustomersJobs) {
    const int64_t first = NewCustomer("First Customer");
    const int64_t second = NewCustomer("Second Customer");
    const std::vector<int64_t> firstJobs = NewJobs(first, 3);
    const std::vector<int64_t> secondJobs = NewJobs(second, 2);
    Cache->RefreshCustomers();
    const std::shared_ptr<ICustomer> firstCustomer = CustomerById(TVariant(first));
    const std::shared_ptr<ICustomer> secondCustomer = CustomerById(TVariant(second));
    ASSERT_NE(firstCustomer, nullptr);
    ASSERT_NE(secondCustomer, nullptr);
    const auto list = JobList();
    Cache->RefreshJobs(0, 0, "", "");
    ASSERT_GT(list->size(), firstJobs.size() + secondJobs.size());

    EXPECT_EQ(Cache->RefreshCustomerJobs(firstCustomer, 0, 0, "", ""), 3);
    EXPECT_EQ(IdsOf(*list), std::set<int64_t>(firstJobs.begin(), firstJobs.end()));
    EXPECT_EQ(Cache->RefreshCustomerJobs(secondCustomer, 0, 0, "", ""), 2);
    EXPECT_EQ(IdsOf(*list), std::set<int64_t>(secondJobs.begin(), secondJobs.end()));
    // A page of a customer's jobs counts all of that customer's.
    EXPECT_EQ(Cache->RefreshCustomerJobs(firstCustomer, 1, 1, "", ""), 3);
    EXPECT_EQ(IdsOf(*list), std::set<int64_t>{firstJobs[1]});
    EXPECT_EQ(JobList(), list);
}

TEST_F(DataCache, ARefusedListRequestLeavesItsListEmpty) {
    const int64_t customer = NewCustomer("Filter Ltd");
    NewJobs(customer, 2);
    Cache->RefreshJobs(0, 0, "", "");
    ASSERT_FALSE(JobList()->empty());
    EXPECT_THROW(Cache->RefreshJobs(10, 0, "JobName == 1", ""), EHttp400BadRequest);
    EXPECT_TRUE(JobList()->empty());
}

// The account on the server with the default glass product AProductId and the measuring
// system AMeasureSystem, stored through a my-account service of its own.
void StoreAccount(TContainer& AContainer, int AProductId, int AMeasureSystem) {
    const auto service = AContainer.Resolve<IMyAccountService>();
    const std::shared_ptr<IMyAccount> account = service->Read();
    account->GetShowerDefaults()->GetGlass()->SetProductId(AProductId);
    account->SetDefaultMeasureSystem(AMeasureSystem);
    account->SetNextJobNumber(std::nullopt);
    service->Update(account);
}

TEST_F(DataCache, RefreshMyAccountHoldsANewAccountAndRaisesTheEventWithIt) {
    StoreAccount(FContainer, 501, 1);
    Cache->Initialise();
    const std::shared_ptr<IMyAccount> old = Cache->GetMyAccount();
    const std::shared_ptr<IShowerDefaults> oldDefaults = old->GetShowerDefaults();
    ASSERT_EQ(oldDefaults->GetGlass()->GetProductId(), 501);
    std::vector<std::shared_ptr<IMyAccount>> received;
    Cache->SetOnAccountReplaced(
        [&](const std::shared_ptr<IMyAccount>& AAccount) { received.push_back(AAccount); });

    StoreAccount(FContainer, 502, 2);
    Cache->RefreshMyAccount();

    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], Cache->GetMyAccount());
    EXPECT_NE(received[0], old);
    EXPECT_EQ(received[0]->GetShowerDefaults()->GetGlass()->GetProductId(), 502);
    // Who held the old account or its models keeps the old values; the measuring system is
    // not taken again.
    EXPECT_EQ(oldDefaults->GetGlass()->GetProductId(), 501);
    EXPECT_TRUE(DefaultMeasuringSystem().Metric());

    // Without a handler the account is still replaced.
    Cache->SetOnAccountReplaced(nullptr);
    StoreAccount(FContainer, 503, 1);
    Cache->RefreshMyAccount();
    EXPECT_EQ(received.size(), 1U);
    EXPECT_EQ(Cache->GetMyAccount()->GetShowerDefaults()->GetGlass()->GetProductId(), 503);
}

TEST_F(DataCache, TheDesignFactoryCopiesTheAccountTheCacheHolds) {
    const auto factory = FContainer.Resolve<IDesignFactory>();
    EXPECT_THROW(factory->GetShower(), EkwDataCacheNotInitialised);

    StoreAccount(FContainer, 601, 1);
    Cache->Initialise();
    const std::unique_ptr<TShower> first = factory->GetShower();
    EXPECT_EQ(first->ShowerDefaults()->GetGlass()->GetProductId(), 601);
    EXPECT_NE(first->ShowerDefaults(), Cache->GetMyAccount()->GetShowerDefaults());

    StoreAccount(FContainer, 602, 1);
    Cache->RefreshMyAccount();
    EXPECT_EQ(factory->GetShower()->ShowerDefaults()->GetGlass()->GetProductId(), 602);
    EXPECT_EQ(first->ShowerDefaults()->GetGlass()->GetProductId(), 601);
}

TEST_F(DataCache, TheSessionLookupsFindWhatTheRefreshesBrought) {
    SetSessionDataCache(Cache);
    ResetSessionLookups();
    const int64_t user = Db().QueryInt("SELECT \"Id\" FROM \"User\" WHERE \"UserName\" = 'demo'");
    const int64_t status =
        Db().QueryInt("SELECT MAX(\"Id\") FROM \"JobStatus\" WHERE \"AccountId\" = " + Account());
    const int64_t customer = NewCustomer("Looked Up Ltd");

    // The user look-up takes the cache's user list on its first call, while it is still empty,
    // and finds the user once the same list is refilled.
    EXPECT_EQ(UserById(TVariant(user)), nullptr);
    EXPECT_EQ(JobStatusById(TVariant(status)), nullptr);
    EXPECT_EQ(CustomerById(TVariant(customer)), nullptr);
    Cache->RefreshUsers();
    Cache->RefreshJobStatuses();
    Cache->RefreshCustomers();
    ASSERT_NE(UserById(TVariant(user)), nullptr);
    EXPECT_EQ(UserById(TVariant(user))->GetId().AsInteger(), user);
    ASSERT_NE(JobStatusById(TVariant(status)), nullptr);
    ASSERT_NE(CustomerById(TVariant(customer)), nullptr);
    EXPECT_EQ(CustomerById(TVariant(customer))->GetId().AsInteger(), customer);
}

// --- Wired to the table store ------------------------------------------------------------------

class DataCacheWithStore : public TSessionWithStoreTest {
protected:
    TDATable& Products() { return DAStorage().GlassCatalogues().Catalogue().Products(); }

    // Whether the rules refuse to delete the glass product AId because it is the default one.
    bool DefaultProtected(int64_t AId) {
        TDATable& products = Products();
        EXPECT_TRUE(products.Locate("Id", TDAValue::Integer(AId))) << AId;
        bool protectedAsDefault = false;
        try {
            products.Delete();
        } catch (const EkwValidationException& e) {
            protectedAsDefault = e.Message().find("set as a default in settings") != std::string::npos;
        }
        products.CancelUpdates();
        return protectedAsDefault;
    }
};

TEST_F(DataCacheWithStore, AfterTheAccountIsReadAgainTheStoresRulesProtectItsDefaultGlassProduct) {
    TDATable& products = Products();
    ASSERT_GE(products.RecordCount(), 2);
    products.First();
    const int64_t first = products.FieldByName("Id").AsInteger();
    products.Next();
    const int64_t second = products.FieldByName("Id").AsInteger();
    ASSERT_FALSE(DefaultProtected(first));
    ASSERT_FALSE(DefaultProtected(second));

    const struct TStep { int64_t Default, Other; } steps[] = {{first, second}, {second, first}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Default);
        StoreAccount(FContainer, static_cast<int>(step.Default), 1);
        // Until the account is read again the store guards the account it was given.
        EXPECT_FALSE(DefaultProtected(step.Default));

        Cache->RefreshMyAccount();

        EXPECT_EQ(StorageShowerDefaults(), Cache->GetMyAccount()->GetShowerDefaults());
        EXPECT_TRUE(DefaultProtected(step.Default));
        EXPECT_FALSE(DefaultProtected(step.Other));
    }
}

} // namespace
