#include "core/SessionLookups.h"

#include "core/Exceptions.h"

#include "TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {
namespace {

class TTestPartCatalogue : public TTestEntity, public IPartCatalogue {
public:
    std::string GetDescription() const override { return {}; }
    std::shared_ptr<IPartCatalogueSettings> GetSettings() const override { return nullptr; }
};

class TTestGlassCatalogueSettings : public IGlassCatalogueSettings {
public:
    std::shared_ptr<IGlassBlockSettings> GetGlassBlockSettings() const override { return nullptr; }
    std::shared_ptr<IGlassPriceSettings> GetGlassPriceSettings() const override { return nullptr; }
};

class TTestGlassCatalogue : public TTestEntity, public IGlassCatalogue {
public:
    std::shared_ptr<IGlassCatalogueSettings> Settings = std::make_shared<TTestGlassCatalogueSettings>();
    std::shared_ptr<IGlassCatalogueSettings> GetSettings() const override { return Settings; }
};

// Settings models the account holds; only their identity matters here.
class TTestQuoteDefaults : public IQuoteDefaults {
public:
    std::shared_ptr<IExtraChargeSettings> GetExtraChargeSettings() const override { return nullptr; }
    std::shared_ptr<IPriceMethodSettings> GetGlassPriceMethod() const override { return nullptr; }
    std::shared_ptr<IPriceMethodSettings> GetHardwarePriceMethod() const override { return nullptr; }
    std::shared_ptr<IPriceMethodSettings> GetLabourPriceMethod() const override { return nullptr; }
    std::shared_ptr<IPriceMethodSettings> GetShippingPriceMethod() const override { return nullptr; }
    std::shared_ptr<IPriceMethodSettings> GetShowerPriceMethod() const override { return nullptr; }
    std::shared_ptr<ITaxSettings> GetTaxSettings() const override { return nullptr; }
};

class TTestReportSettings : public IReportSettings {
public:
    std::shared_ptr<IQuoteSettings> GetQuote() const override { return nullptr; }
    std::shared_ptr<IGlassOrderSettings> GetGlassOrder() const override { return nullptr; }
    std::shared_ptr<IHardwareOrderSettings> GetHardwareOrder() const override { return nullptr; }
    std::shared_ptr<IInstallSheetSettings> GetInstallSheet() const override { return nullptr; }
    bool GetChannelTotalLength() const override { return false; }
    TPageSize GetPageSize() const override { return TPageSize::psA4; }
    bool GetWireFrame() const override { return false; }
    void SetChannelTotalLength(bool) override {}
    void SetPageSize(TPageSize) override {}
    void SetWireFrame(bool) override {}
    std::string GetReportFooter() const override { return {}; }
    void SetReportFooter(const std::string&) override {}
};

class TTestUserSecuritySettings : public IUserSecuritySettings {
public:
    std::shared_ptr<IModuleSecurityOptions> GetCustomers() const override { return nullptr; }
    std::shared_ptr<IModuleSecurityOptions> GetCutouts() const override { return nullptr; }
    std::shared_ptr<IExportSecurityOptions> GetExportOptions() const override { return nullptr; }
    std::shared_ptr<IModuleSecurityOptions> GetFinishes() const override { return nullptr; }
    std::shared_ptr<IModuleSecurityOptions> GetGlass() const override { return nullptr; }
    std::shared_ptr<IPrintSecurityOptions> GetGlassOrder() const override { return nullptr; }
    std::shared_ptr<IModuleSecurityOptions> GetHardware() const override { return nullptr; }
    std::shared_ptr<IPrintSecurityOptions> GetHardwareOrder() const override { return nullptr; }
    std::shared_ptr<IPrintSecurityOptions> GetInstallSheet() const override { return nullptr; }
    std::shared_ptr<IJEQuotationSecurityOptions> GetJEQuotation() const override { return nullptr; }
    std::shared_ptr<IPrintSecurityOptions> GetQuotation() const override { return nullptr; }
    std::shared_ptr<IModuleSecurityOptions> GetSeries() const override { return nullptr; }
    std::shared_ptr<IModuleSecurityOptionsSystemSettings> GetSystemSettings() const override {
        return nullptr;
    }
    std::shared_ptr<IPrintSecurityOptions> PrintSecurity(TReportType) const override { return nullptr; }
};

class TTestAccount : public TTestAccountBase {
public:
    std::shared_ptr<IQuoteDefaults> QuoteDefaults = std::make_shared<TTestQuoteDefaults>();
    std::shared_ptr<IReportSettings> ReportSettings = std::make_shared<TTestReportSettings>();
    std::shared_ptr<IUserSecuritySettings> Security = std::make_shared<TTestUserSecuritySettings>();

    std::string GetContactEmail() const override { return {}; }
    std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const override { return QuoteDefaults; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return ReportSettings; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return nullptr; }
    std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const override { return Security; }
};

template <class T>
std::shared_ptr<T> WithId(TVariant AId) {
    auto entity = std::make_shared<T>();
    entity->Id = std::move(AId);
    return entity;
}

// A data cache over an in-memory "server": refreshes copy the server's records into the
// lists the way the real cache does (empty, then refill the same list object).
class TTestDataCache : public IDataCache {
public:
    bool Initialised = false;
    std::shared_ptr<IMyAccount> ServerAccount = std::make_shared<TTestAccount>();
    TUserList ServerUsers;
    TJobList ServerJobs;
    int UserListCalls = 0;

    std::shared_ptr<TUserList> Users = std::make_shared<TUserList>();
    std::shared_ptr<TGlassCatalogueList> GlassCatalogues = std::make_shared<TGlassCatalogueList>();
    std::shared_ptr<IMyAccount> Account;

    void Initialise() {
        Account = ServerAccount;
        Initialised = true;
    }

    std::shared_ptr<IUser> GetCurrentUser() override {
        Check();
        return Users->empty() ? nullptr : Users->front();
    }
    std::shared_ptr<IMyAccount> GetMyAccount() override {
        Check();
        return Account;
    }
    std::shared_ptr<TGlassCatalogueList> GetGlassCatalogueList() override { return GlassCatalogues; }
    std::shared_ptr<TPartCatalogueList> GetPartCatalogueList() override { return nullptr; }
    std::shared_ptr<TUserList> GetUserList() override {
        ++UserListCalls;
        return Users;
    }
    void RefreshMyAccount() override { Account = ServerAccount; }
    int RefreshCustomers() override { return 0; }
    int RefreshCustomerJobs(const std::shared_ptr<ICustomer>&, int, int, const std::string&,
                            const std::string&) override {
        return 0;
    }
    int RefreshJobs(int, int, const std::string&, const std::string&) override {
        JobList()->assign(ServerJobs.begin(), ServerJobs.end());
        return static_cast<int>(ServerJobs.size());
    }
    int RefreshJobStatuses() override { return 0; }
    int RefreshUsers() override {
        Users->assign(ServerUsers.begin(), ServerUsers.end());
        return static_cast<int>(ServerUsers.size());
    }

private:
    void Check() const {
        if (!Initialised) {
            throw EkwDataCacheNotInitialised();
        }
    }
};

class SessionLookupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JobList()->clear();
        CustomerList()->clear();
        JobStatusList()->clear();
        ResetSessionLookups();
        SetSessionDataCache(FCache);
    }
    void TearDown() override {
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
        JobList()->clear();
        CustomerList()->clear();
        JobStatusList()->clear();
    }

    std::shared_ptr<TTestDataCache> FCache = std::make_shared<TTestDataCache>();
};

TEST_F(SessionLookupsTest, ListsAreCreatedOnceAndFilledInPlace) {
    const auto jobs = JobList();
    EXPECT_EQ(jobs, JobList());
    EXPECT_EQ(CustomerList(), CustomerList());
    EXPECT_EQ(JobStatusList(), JobStatusList());

    EXPECT_EQ(JobById(1), nullptr); // no refresh yet: the list is empty

    FCache->ServerJobs = {WithId<TTestJob>(1), WithId<TTestJob>(2)};
    EXPECT_EQ(FCache->RefreshJobs(25, 0, "", ""), 2);
    EXPECT_EQ(jobs->size(), 2u); // the list taken before the refresh shows its result
    EXPECT_EQ(JobById(2), FCache->ServerJobs[1]);

    // The next page replaces the last one.
    FCache->ServerJobs = {WithId<TTestJob>(3)};
    FCache->RefreshJobs(25, 25, "", "");
    EXPECT_EQ(JobById(2), nullptr);
    EXPECT_NE(JobById(3), nullptr);
}

TEST_F(SessionLookupsTest, LookUpsUseVariantEqualityAndTakeTheFirstMatch) {
    const auto first = WithId<TTestCustomer>(TVariant(int64_t{7}));
    const auto second = WithId<TTestCustomer>(7);
    *CustomerList() = {WithId<TTestCustomer>(TVariant()), first, second};
    EXPECT_EQ(CustomerById(7), first); // stored as a 64-bit integer, asked for as int
    EXPECT_EQ(CustomerById(TVariant("7")), first);
    EXPECT_EQ(CustomerById(8), nullptr);
    EXPECT_EQ(CustomerById(TVariant()), CustomerList()->front()); // Null equals Null only

    const auto status = WithId<TTestStatus>(4);
    *JobStatusList() = {WithId<TTestStatus>(3), status};
    EXPECT_EQ(JobStatusById(4), status);
    EXPECT_EQ(JobStatusById(5), nullptr);

    *JobList() = {WithId<TTestJob>(TVariant()), nullptr, WithId<TTestJob>(9)};
    EXPECT_EQ(JobById(9), JobList()->back()); // an empty slot is passed over
}

TEST_F(SessionLookupsTest, UserByIdFollowsTheCachesUserList) {
    const auto ann = WithId<TTestUser>(11);
    FCache->ServerUsers = {WithId<TTestUser>(10), ann};
    FCache->RefreshUsers();
    EXPECT_EQ(UserById(11), ann);
    EXPECT_EQ(UserById(12), nullptr);

    const auto newAnn = WithId<TTestUser>(11);
    FCache->ServerUsers = {newAnn};
    FCache->RefreshUsers();
    EXPECT_EQ(UserById(11), newAnn);
    EXPECT_EQ(UserById(10), nullptr);
    EXPECT_EQ(FCache->UserListCalls, 1); // the list was taken once and kept
}

TEST_F(SessionLookupsTest, PredicatesAndOrder) {
    const auto wanted = WithId<TTestPartCatalogue>(TVariant(int64_t{5}));
    const TPartCatalogueList catalogues{WithId<TTestPartCatalogue>(TVariant()), WithId<TTestPartCatalogue>(4),
                                        wanted, WithId<TTestPartCatalogue>(5)};
    const auto found = std::find_if(catalogues.begin(), catalogues.end(), PartCatalogueById(5));
    ASSERT_NE(found, catalogues.end());
    EXPECT_EQ(*found, wanted);
    EXPECT_FALSE(PartCatalogueById(5)(nullptr));

    TJobStatusList statuses;
    for (const int order : {3, 1, 2}) {
        auto status = WithId<TTestStatus>(order * 10);
        status->SortOrder = order;
        statuses.push_back(status);
    }
    std::sort(statuses.begin(), statuses.end(), SortBySortOrder());
    std::vector<int> orders;
    for (const auto& status : statuses) {
        orders.push_back(status->GetSortOrder());
    }
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));

    auto earlier = WithId<TTestStatus>(1);
    auto later = WithId<TTestStatus>(2);
    earlier->IsDefault = true;
    later->IsDefault = true;
    const TJobStatusList withDefaults{WithId<TTestStatus>(0), earlier, later};
    EXPECT_EQ(*std::find_if(withDefaults.begin(), withDefaults.end(), GetDefault()), earlier);
    const TJobStatusList withoutDefault{WithId<TTestStatus>(0)};
    EXPECT_EQ(std::find_if(withoutDefault.begin(), withoutDefault.end(), GetDefault()), withoutDefault.end());
}

TEST_F(SessionLookupsTest, AccountAccessorsBeforeInitialisation) {
    const auto expectNotInitialised = [](const auto& AAccessor) {
        try {
            AAccessor();
            ADD_FAILURE() << "no exception";
        } catch (const EkwDataCacheNotInitialised& e) {
            EXPECT_STREQ(e.what(), "Data cache not initialised!");
        }
    };
    expectNotInitialised([] { CachedQuoteDefaults(); });
    expectNotInitialised([] { CachedReportSettings(); });
    expectNotInitialised([] { CurrentUserSecuritySettings(); });

    // A failed first call keeps nothing: once initialised the account's settings come back.
    FCache->Initialise();
    const auto& account = dynamic_cast<TTestAccount&>(*FCache->ServerAccount);
    EXPECT_EQ(CachedQuoteDefaults(), account.QuoteDefaults);
    EXPECT_EQ(CachedReportSettings(), account.ReportSettings);
    EXPECT_EQ(CurrentUserSecuritySettings(), account.Security);
}

TEST_F(SessionLookupsTest, CachedSettingsKeepTheFirstAccountsObjects) {
    FCache->Initialise();
    const auto firstQuote = CachedQuoteDefaults();
    const auto firstReport = CachedReportSettings();
    ASSERT_NE(firstQuote, nullptr);
    ASSERT_NE(firstReport, nullptr);
    EXPECT_EQ(CachedQuoteDefaults(), firstQuote);

    const auto reread = std::make_shared<TTestAccount>();
    FCache->ServerAccount = reread;
    FCache->RefreshMyAccount();

    EXPECT_EQ(CachedQuoteDefaults(), firstQuote);
    EXPECT_EQ(CachedReportSettings(), firstReport);
    EXPECT_EQ(CurrentUserSecuritySettings(), reread->Security); // asked for on every call

    ResetSessionLookups();
    EXPECT_EQ(CachedQuoteDefaults(), reread->QuoteDefaults);
}

TEST_F(SessionLookupsTest, GlassCatalogueSettingsOfTheFirstCatalogue) {
    // Needs no initialisation, only catalogues.
    const auto first = std::make_shared<TTestGlassCatalogue>();
    const auto second = std::make_shared<TTestGlassCatalogue>();
    *FCache->GlassCatalogues = {first, second};
    EXPECT_EQ(CurrentGlassCatalogueSettings(), first->Settings);

    *FCache->GlassCatalogues = {second};
    EXPECT_EQ(CurrentGlassCatalogueSettings(), second->Settings);

    FCache->GlassCatalogues->clear();
    try {
        CurrentGlassCatalogueSettings();
        ADD_FAILURE() << "no exception";
    } catch (const EkwException& e) {
        EXPECT_STREQ(e.what(), "The account has no glass catalogue.");
    }
}

} // namespace
} // namespace vardell
