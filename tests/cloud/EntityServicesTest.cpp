// The entity services, as the container hands them out, against the real back end over loopback:
// every route's operations, paged, filtered and searched job lists, a customer's jobs, the
// logged-in account without an Id and the one default job status; and, against a scripted
// loopback server, the exact addresses that only the form of a request shows.

#include "cloud/CapturedLog.h"
#include "cloud/EntityContainer.h"
#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "rest/AccountLogoService.h"
#include "rest/AccountService.h"
#include "rest/AuthenticationService.h"
#include "rest/Catalogue.h"
#include "rest/CrudService.h"
#include "rest/CustomerService.h"
#include "rest/GlassCatalogueService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/JobService.h"
#include "rest/JobStatusService.h"
#include "rest/PartCatalogueService.h"
#include "rest/TimeZoneService.h"
#include "rest/UserService.h"

#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/Json.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/EntityRoutes.h"
#include "server/ServerTables.h"
#include "support/TestBackend.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vardell {

namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* cEnvelopePassword = "env-pw-entity-services";
// The length is given because the literal holds zero bytes: built from the pointer alone, the
// string would end at the first of them, after 8 bytes instead of 16. The same holds for the JPEG
// bytes below, which would end after 4 of their 10. Anyone changing a literal must recount its
// length.
const std::string cPngBytes = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
const std::string cJpegBytes = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);

// Each call builds a new client and a new transport, so two logins made in one test, such as the
// administrator's and the clerk's, share neither.
std::shared_ptr<IHttp> NewTransport() {
    return std::make_shared<THttp>(std::make_shared<TQvHttpClient>());
}

// A container with every entity and service, over the given login and configuration.
void RegisterServices(TContainer& AContainer, std::shared_ptr<IAuthenticationService> AAuth,
                      std::shared_ptr<IAppConfig> AConfig) {
    RegisterRestEntities(AContainer);
    RegisterRestServices(AContainer);
    // The factory captures the shared pointer by value and returns that same object, so what is
    // resolved as the authentication service is the login made beforehand, with its token, and not
    // a fresh one. The configuration below is handed out the same way.
    AContainer.Register<IAuthenticationService>(
        std::function<std::shared_ptr<IAuthenticationService>()>([AAuth] { return AAuth; }),
        TLifetime::Singleton);
    AContainer.Register<IAppConfig>(
        std::function<std::shared_ptr<IAppConfig>()>([AConfig] { return AConfig; }), TLifetime::Singleton);
    // Build comes after the last registration, and the tests resolve only after this function has
    // returned. A new registration belongs above this line.
    AContainer.Build();
}

// Keeps the order and any duplicates of the list, so comparing the result with an expected vector
// checks the sequence as well as the membership. The items must be non-null and already have an
// integer Id.
template <class I>
std::vector<int64_t> IdsOf(const std::vector<std::shared_ptr<I>>& AList) {
    std::vector<int64_t> ids;
    for (const auto& item : AList)
        ids.push_back(item->GetId().AsInteger());
    return ids;
}

// ---- Against the back end -----------------------------------------------------------------------

class EntityServices : public ::testing::Test {
protected:
    // The order matters: the configuration needs the address of the running back end, the login
    // needs both that configuration and the account with its user alice, and the container is
    // filled last with the logged-in service. FUserId is filled through the pointer given to
    // AddTestAccount.
    void SetUp() override {
        FBackend = StartTestBackend(cEnvelopePassword);
        FAccountId = AddTestAccount(*FBackend, "Shop A", "alice", "alice@a.example", "pw-alice", &FUserId);
        FConfig = std::make_shared<TAppConfig>(
            TAppConfigValues{.BaseAPIURL = FBackend->BaseUrl(), .ProgramVersion = "4.2.0.1"});
        FAuth = std::make_shared<TAuthenticationService>(NewTransport(), FConfig);
        FAuth->Authenticate(std::string("alice"), std::string("pw-alice"));
        RegisterServices(FContainer, FAuth, FConfig);
    }
    void TearDown() override { FBackend->Stop(); }

    // The entity is made by the container and then filled from the JSON text, so members left out
    // of AMembers stay as a new entity has them. Tests use this to leave out an Id or a version,
    // or to set one directly without a setter.
    template <class I>
    std::shared_ptr<I> FromJson(const json& AMembers) {
        std::shared_ptr<I> entity = FContainer.Resolve<I>();
        TJsonSerialiser<I>::DeserialiseObject(entity, AMembers.dump(), FContainer);
        return entity;
    }
    // Reads with take 0 and skip 0, which means no paging. The count starts at -1 so that a
    // ReadList that never sets it fails here even for an empty list, where 0 is expected. The
    // check does not stop the test, and the list is still returned.
    template <class S, class I>
    std::vector<std::shared_ptr<I>> All(int* ACount = nullptr) {
        std::vector<std::shared_ptr<I>> list;
        int count = -1;
        FContainer.Resolve<S>()->ReadList(list, 0, 0, count, "", "");
        EXPECT_EQ(count, static_cast<int>(list.size()));
        if (ACount != nullptr)
            *ACount = count;
        return list;
    }
    // The insert goes through the service, which writes the new Id into the entity passed in.
    // Callers can therefore take the Id from the returned object without reading the list again.
    std::shared_ptr<IJobStatus> NewStatus(const std::string& ADescription) {
        auto status = FromJson<IJobStatus>({{"description", ADescription}});
        FContainer.Resolve<IJobStatusService>()->Insert(status);
        return status;
    }
    // Writes the job straight into the back end's database for the test account, with no request,
    // so list tests do not depend on the job service's own Insert. Returns the new Id.
    int64_t AddJob(const json& AMembers) {
        return InsertEntity(FBackend->Database(), "jobs", FAccountId, AMembers.dump());
    }

    // Declared first, so it is built before the back end and the container and destroyed after
    // them; members go in reverse order of declaration.
    TNoProxy FNoProxy;
    std::unique_ptr<TBackend> FBackend;
    int64_t FAccountId = 0;
    int64_t FUserId = 0;
    std::shared_ptr<TAppConfig> FConfig;
    std::shared_ptr<TAuthenticationService> FAuth;
    TContainer FContainer;
};

TEST_F(EntityServices, CustomersAreInsertedListedUpdatedAndDeleted) {
    const auto service = FContainer.Resolve<ICustomerService>();
    const auto harbour = FromJson<ICustomer>({{"companyName", "Harbour"}});
    const auto walker = FromJson<ICustomer>({{"companyName", "Walker"}});
    service->Insert(harbour);
    service->Insert(walker);
    ASSERT_FALSE(harbour->GetId().IsNull());
    ASSERT_FALSE(walker->GetId().IsNull());
    EXPECT_NE(harbour->GetId(), walker->GetId());

    // The list is appended to, after what it held.
    const auto earlier = FromJson<ICustomer>({{"id", 999}, {"companyName", "Earlier"}});
    // The list starts with an entity that is not on the server. After the read it must hold 3
    // items while the count says 2, because the count is that of the server's customers and not
    // the size of the list.
    std::vector<std::shared_ptr<ICustomer>> list{earlier};
    int count = -1;
    service->ReadList(list, 0, 0, count, "", "");
    EXPECT_EQ(count, 2);
    ASSERT_EQ(list.size(), 3u);
    // Compares the pointers, so the entry must be the very same object and not an equal copy.
    EXPECT_EQ(list[0], earlier);
    EXPECT_EQ(list[1]->GetCompanyName(), "Harbour");
    EXPECT_EQ(list[2]->GetCompanyName(), "Walker");

    harbour->SetCompanyName("Harbour Ltd");
    service->Update(harbour);
    // Update writes the new version back into the entity it was given, so the object in hand stays
    // level with the server after its first change.
    EXPECT_EQ(harbour->GetVersion(), 1);
    service->Delete(walker);
    const auto after = All<ICustomerService, ICustomer>();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]->GetId(), harbour->GetId());
    EXPECT_EQ(after[0]->GetCompanyName(), "Harbour Ltd");

    // A stale copy and an entity without an Id change nothing on the server.
    const auto stale = FromJson<ICustomer>({{"id", harbour->GetId().AsInteger()}, {"companyName", "Stale"}});
    // The copy has the right Id but no version, while the customer on the server has reached
    // version 1. That mismatch is what gives the 409.
    EXPECT_THROW(service->Update(stale), EHttp409Conflict);
    EXPECT_THROW(service->Delete(FContainer.Resolve<ICustomer>()), EkwException);
    const auto still = All<ICustomerService, ICustomer>();
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0]->GetCompanyName(), "Harbour Ltd");
}

// Two sessions run side by side: alice, the administrator, changes the account's settings, and a
// clerk with a login and a container of his own meets the effect. The writes are refused first and
// then allowed, without a second login.
TEST_F(EntityServices, CustomerWritesNeedTheCustomersEditRightOfTheAccountsSecuritySettings) {
    const auto customers = FContainer.Resolve<ICustomerService>();
    const auto harbour = FromJson<ICustomer>({{"companyName", "Harbour"}});
    customers->Insert(harbour);
    // The administrator takes the right away in the account's own settings model.
    const auto accounts = FContainer.Resolve<IMyAccountService>();
    const auto account = accounts->Read();
    // The getters hand out the account's own nested objects, so the change made here is part of
    // what Update sends for the account.
    account->GetUserSecuritySettings()->GetCustomers()->SetEdit(false);
    accounts->Update(account);

    // The last argument makes the clerk an ordinary user and not an administrator, so the test
    // shows the edit right applied to a user who depends on it.
    AddTestUser(*FBackend, FAccountId, "clerk", "clerk@a.example", "pw-clerk", false);
    const auto clerkAuth = std::make_shared<TAuthenticationService>(NewTransport(), FConfig);
    clerkAuth->Authenticate(std::string("clerk"), std::string("pw-clerk"));
    TContainer clerkContainer;
    RegisterServices(clerkContainer, clerkAuth, FConfig);
    // The clerk's session reads the settings as they were saved.
    const auto rights = clerkContainer.Resolve<IMyAccountService>()->Read()->GetUserSecuritySettings();
    EXPECT_FALSE(rights->GetCustomers()->GetEdit());
    EXPECT_TRUE(rights->GetCustomers()->GetView());

    const auto clerkCustomers = clerkContainer.Resolve<ICustomerService>();
    const auto walker = FromJson<ICustomer>({{"companyName", "Walker"}});
    EXPECT_THROW(clerkCustomers->Insert(walker), EHttp403Forbidden);
    // A refused insert must leave the Id null, because the same object is inserted again further
    // down as a new customer.
    EXPECT_TRUE(walker->GetId().IsNull());
    // The copy carries the current Id and version, so a version conflict cannot be the cause of
    // the refusal; only the missing right can.
    const auto renamed = FromJson<ICustomer>({{"id", harbour->GetId().AsInteger()},
                                              {"version", harbour->GetVersion()},
                                              {"companyName", "Renamed"}});
    EXPECT_THROW(clerkCustomers->Update(renamed), EHttp403Forbidden);
    EXPECT_THROW(clerkCustomers->Delete(harbour), EHttp403Forbidden);
    // The clerk still reads them, and nothing changed.
    std::vector<std::shared_ptr<ICustomer>> seen;
    int count = -1;
    clerkCustomers->ReadList(seen, 0, 0, count, "", "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->GetCompanyName(), "Harbour");

    // With the right given back, the clerk writes them.
    account->GetUserSecuritySettings()->GetCustomers()->SetEdit(true);
    // The account object read at the start is saved a second time without a new read, which works
    // because the first Update left it in a state the server still accepts.
    accounts->Update(account);
    // The clerk's service and token are the ones that were refused above. The insert now succeeds,
    // so the right is judged by the settings at the time of the request and not by those at login.
    clerkCustomers->Insert(walker);
    EXPECT_FALSE(walker->GetId().IsNull());
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma between the template arguments.
    EXPECT_EQ((All<ICustomerService, ICustomer>().size()), 2u);
}

TEST_F(EntityServices, AJobRefusedWith422KeepsItsNullIdAndNamesItsProperties) {
    const auto service = FContainer.Resolve<IJobService>();
    // Breaks two rules at once, a blank name and a status of 0, so that the answer has to report
    // both and not stop at the first.
    const auto job = FromJson<IJob>({{"jobName", " "}, {"statusId", 0}});
    try {
        service->Insert(job);
        // FAIL records the failure and returns from the test; it throws nothing, so the handler
        // below does not see it.
        FAIL() << "the job was stored";
    } catch (const EHttp422InvalidEntityError& e) {
        // A set makes the comparison independent of the order in which the server lists its
        // errors.
        std::set<std::string> names;
        for (const auto& error : e.InvalidEntity()->Errors())
            names.insert(error->PropertyName());
        EXPECT_EQ(names, (std::set<std::string>{"JobName", "StatusId"}));
    }
    EXPECT_TRUE(job->GetId().IsNull());
    EXPECT_TRUE((All<IJobService, IJob>().empty()));

    // Mended, the same job is inserted as a new one.
    job->SetJobName("Main bathroom");
    job->SetStatusId(static_cast<int>(NewStatus("Quoted")->GetId().AsInteger()));
    service->Insert(job);
    EXPECT_FALSE(job->GetId().IsNull());
    EXPECT_EQ(IdsOf(All<IJobService, IJob>()), std::vector<int64_t>{job->GetId().AsInteger()});
}

TEST_F(EntityServices, TheLoggedInAccountIsReadAndSavedWithoutAnId) {
    const auto service = FContainer.Resolve<IMyAccountService>();
    const auto account = service->Read();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->GetId(), TVariant(FAccountId));
    EXPECT_EQ(account->GetCompanyName(), "Shop A");

    account->SetCompanyName("Shop A Ltd");
    service->Update(account);
    EXPECT_EQ(service->Read()->GetCompanyName(), "Shop A Ltd");

    // A newly resolved account has a null Id. Update must refuse it with this exact message
    // although the account's address carries no Id, so the rule for updates holds here too.
    const auto withoutId = FContainer.Resolve<IMyAccount>();
    withoutId->SetCompanyName("Nobody");
    try {
        service->Update(withoutId);
        FAIL() << "an account without an Id was sent";
    } catch (const EkwException& e) {
        EXPECT_STREQ(e.what(), "Entities must have an Id for Updates");
    }
    EXPECT_EQ(service->Read()->GetCompanyName(), "Shop A Ltd");
}

TEST_F(EntityServices, TheLogoIsInsertedUpdatedAndDeleted) {
    const auto service = FContainer.Resolve<IAccountLogoService>();
    const auto account = FContainer.Resolve<IMyAccountService>();
    const auto logo = FContainer.Resolve<IAccountLogo>();
    logo->SetImageType(TImageType::itPNG);
    logo->LoadImageData(cPngBytes);
    service->Insert(logo);
    ASSERT_FALSE(logo->GetId().IsNull());
    // The logo is checked through the account, whose image it becomes: a fresh read must show the
    // inserted Id and the same bytes, including the zero bytes inside them.
    auto image = account->Read()->GetImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetId(), logo->GetId());
    EXPECT_EQ(image->GetImageData(), cPngBytes);

    // Type and bytes are both replaced, so the read that follows can tell whether each of them was
    // saved.
    logo->SetImageType(TImageType::itJPG);
    logo->LoadImageData(cJpegBytes);
    service->Update(logo);
    EXPECT_EQ(logo->GetVersion(), 1);
    image = account->Read()->GetImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetImageType(), TImageType::itJPG);
    EXPECT_EQ(image->GetImageData(), cJpegBytes);

    service->Delete(logo);
    // Once the logo is deleted, the account gives a null image and not an empty one, so code that
    // reads an account must test the pointer first.
    EXPECT_FALSE(account->Read()->GetImage());
}

TEST_F(EntityServices, SetDefaultLeavesExactlyOneDefaultJobStatus) {
    const auto service = FContainer.Resolve<IJobStatusService>();
    NewStatus("Quoted");
    const auto ordered = NewStatus("Ordered");
    const auto fitted = NewStatus("Fitted");
    // Reads the list anew on each call and returns the Ids, not a number. Comparing the result
    // with a vector of one Id shows both that there is a single default and which status it is.
    const auto defaults = [&] {
        std::vector<int64_t> ids;
        for (const auto& status : All<IJobStatusService, IJobStatus>())
            if (status->GetIsDefault())
                ids.push_back(status->GetId().AsInteger());
        return ids;
    };
    // Going back to the first status shows that one which has lost the default can get it again.
    // The objects are not read again between rounds, so SetDefault has to work with a copy older
    // than the last change.
    for (const auto& status : {ordered, fitted, ordered}) {
        SCOPED_TRACE(status->GetDescription());
        FContainer.Resolve<IJobStatusService>()->SetDefault(status);
        EXPECT_EQ(defaults(), std::vector<int64_t>{status->GetId().AsInteger()});
    }
    // An update of another status, as read after the change of default, keeps the one default.
    const auto statuses = All<IJobStatusService, IJobStatus>();
    // Looks the status up by Id in the fresh list. The last round made Ordered the default, so
    // this copy carries a false flag, and saving it whole does not bring a second default back.
    const auto fittedNow = *std::find_if(statuses.begin(), statuses.end(), [&](const auto& AStatus) {
        return AStatus->GetId() == fitted->GetId();
    });
    fittedNow->SetDescription("Fitted on site");
    service->Update(fittedNow);
    EXPECT_EQ(defaults(), std::vector<int64_t>{ordered->GetId().AsInteger()});
    service->Delete(fitted);
    const auto left = All<IJobStatusService, IJobStatus>();
    ASSERT_EQ(left.size(), 2u);
    // Quoted and Ordered remain in the order they were inserted, so Ordered is at index 1.
    EXPECT_EQ(left[1]->GetId(), ordered->GetId());
    EXPECT_TRUE(left[1]->GetIsDefault());
}

TEST_F(EntityServices, CatalogueHeadersTimeZonesAndUsersAreListedWhole) {
    TBackendDatabase& db = FBackend->Database();
    // The catalogue headers are put straight into the tables, so the test needs no insert through
    // their services; reading and updating is what it checks.
    db.InsertRow("GlassCatalogue", FAccountId,
                 MakeShapeRow("GlassCatalogue", {{"AccountId", TDAValue::Integer(FAccountId)},
                                                 {"Description", TDAValue::Text("Shower glass")}}));
    db.InsertRow("PartCatalogue", FAccountId,
                 MakeShapeRow("PartCatalogue", {{"AccountId", TDAValue::Integer(FAccountId)},
                                                {"Description", TDAValue::Text("Hardware")}}));
    AddTestUser(*FBackend, FAccountId, "clerk", "clerk@a.example", "pw-clerk", false);
    // The time zones are stored under account 0 and not under the test account, and yet the
    // logged-in user must see both of them.
    InsertEntity(db, "timezones", 0, R"({"timeZoneId": "GMT Standard Time", "friendlyName": "London"})");
    InsertEntity(db, "timezones", 0, R"({"timeZoneId": "Tokyo Standard Time", "friendlyName": "Tokyo"})");

    const auto glasses = All<IGlassCatalogueService, IGlassCatalogue>();
    ASSERT_EQ(glasses.size(), 1u);
    // The cast gives a second pointer to the same object. The description set through it is
    // therefore what the service sends when it is handed glasses[0].
    const auto glass = std::dynamic_pointer_cast<TGlassCatalogue>(glasses[0]);
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->GetDescription(), "Shower glass");
    glass->SetDescription("Toughened glass");
    FContainer.Resolve<IGlassCatalogueService>()->Update(glasses[0]);
    const auto glassAgain =
        std::dynamic_pointer_cast<TGlassCatalogue>(All<IGlassCatalogueService, IGlassCatalogue>().at(0));
    EXPECT_EQ(glassAgain->GetDescription(), "Toughened glass");

    const auto parts = All<IPartCatalogueService, IPartCatalogue>();
    ASSERT_EQ(parts.size(), 1u);
    const auto part = std::dynamic_pointer_cast<TPartCatalogue>(parts[0]);
    ASSERT_TRUE(part);
    part->SetNotes("Chrome and satin");
    FContainer.Resolve<IPartCatalogueService>()->Update(parts[0]);
    const auto partsAgain = All<IPartCatalogueService, IPartCatalogue>();
    ASSERT_EQ(partsAgain.size(), 1u);
    // Only the notes were changed, so the description must come back as it was: an update sends
    // the entity with its other members intact.
    EXPECT_EQ(partsAgain[0]->GetDescription(), "Hardware");
    EXPECT_EQ(std::dynamic_pointer_cast<TPartCatalogue>(partsAgain[0])->GetNotes(), "Chrome and satin");

    const auto users = All<IUserService, IUser>();
    ASSERT_EQ(users.size(), 2u);
    // The first user is alice, made with the account in SetUp and its administrator; the clerk
    // added above comes second.
    EXPECT_EQ(users[0]->GetId(), TVariant(FUserId));
    EXPECT_TRUE(users[0]->GetIsAdministrator());
    EXPECT_FALSE(users[1]->GetIsAdministrator());

    const auto zones = All<ITimeZoneService, ITimeZone>();
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0]->GetFriendlyName(), "London");
    EXPECT_EQ(zones[1]->GetFriendlyName(), "Tokyo");
}

// 120 jobs of two statuses over four months (March to June); every tenth is Smith & Sons'.
class JobLists : public EntityServices {
protected:
    // What the test itself knows of a stored job. Expected lists are worked out from these
    // records, so they do not rest on the server's own filtering.
    struct TJobRecord {
        int64_t Id;
        int64_t StatusId;
        std::string DateEntered;
        std::string Name;
    };

    void SetUp() override {
        // The base SetUp has to run first, because the statuses need the container and the login,
        // and the jobs need the back end and the account.
        EntityServices::SetUp();
        FQuoted = NewStatus("Quoted")->GetId().AsInteger();
        FOrdered = NewStatus("Ordered")->GetId().AsInteger();
        for (int i = 0; i < 120; ++i) {
            TJobRecord job;
            // Every third job is Ordered, which gives 40 Ordered and 80 Quoted.
            job.StatusId = i % 3 == 0 ? FOrdered : FQuoted;
            // Thirty jobs a month, one a day: job 0 falls on 2026-03-01, job 30 on 2026-04-01 and
            // job 119 on 2026-06-30. No month is given a day 31, so each date exists. The fixed
            // width of the text makes comparing strings the same as comparing times.
            job.DateEntered = fmt::format("2026-{:02}-{:02}T10:00:00", 3 + i / 30, 1 + i % 30);
            // Jobs 4, 14 and so on up to 114 get the Smith & Sons name, twelve in all; the others
            // are named by their number padded to three digits.
            job.Name = i % 10 == 4 ? fmt::format("Smith & Sons {}", i) : fmt::format("Job {:03}", i);
            job.Id =
                AddJob({{"jobName", job.Name}, {"statusId", job.StatusId}, {"dateEntered", job.DateEntered}});
            FJobs.push_back(job);
        }
    }
    // Walks the records in the order they were stored, which is also the order the lists are
    // expected in, so the result can be compared directly with IdsOf.
    std::vector<int64_t> IdsWhere(const std::function<bool(const TJobRecord&)>& AMatch) const {
        std::vector<int64_t> ids;
        for (const TJobRecord& job : FJobs)
            if (AMatch(job))
                ids.push_back(job.Id);
        return ids;
    }

    int64_t FQuoted = 0;
    int64_t FOrdered = 0;
    std::vector<TJobRecord> FJobs;
};

TEST_F(JobLists, APageGivesTheWholeCountAndOnlyItsOwnJobs) {
    const auto service = FContainer.Resolve<IJobService>();
    std::vector<std::shared_ptr<IJob>> page;
    int count = 0;
    // The arguments are take and then skip: 25 jobs after the first 50, which are the records 50
    // to 74.
    service->ReadList(page, 25, 50, count, "", "");
    EXPECT_EQ(count, 120);
    const std::vector<int64_t> all = IdsWhere([](const TJobRecord&) { return true; });
    EXPECT_EQ(IdsOf(page), std::vector<int64_t>(all.begin() + 50, all.begin() + 75));
    EXPECT_EQ(page[0]->GetJobName(), FJobs[50].Name);

    // The last page is short; take 0 is every job.
    page.clear();
    // Skipping 100 of 120 leaves 20 jobs, fewer than the 25 asked for. The list was cleared first
    // because ReadList appends.
    service->ReadList(page, 25, 100, count, "", "");
    EXPECT_EQ(count, 120);
    EXPECT_EQ(IdsOf(page), std::vector<int64_t>(all.begin() + 100, all.end()));
    EXPECT_EQ(IdsOf(All<IJobService, IJob>()), all);
}

TEST_F(JobLists, AFilterOfDateAndStatusGivesOnlyTheMatchingJobs) {
    const auto service = FContainer.Resolve<IJobService>();
    std::vector<std::shared_ptr<IJob>> list;
    int count = 0;
    // Job 60 is the first match, since it was entered at 10:00 on 1 May, after the midnight of the
    // filter. Of the jobs 60 to 119 every third is Ordered, so 20 are expected.
    service->ReadList(list, 0, 0, count,
                      fmt::format(R"(DateEntered > "2026-05-01T00:00:00" and StatusId == {})", FOrdered), "");
    const auto expected = IdsWhere([&](const TJobRecord& AJob) {
        return AJob.StatusId == FOrdered && AJob.DateEntered > "2026-05-01T00:00:00";
    });
    // Guards the test itself: with nothing expected, an empty answer would pass and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    EXPECT_EQ(IdsOf(list), expected);

    // Paged, the count is still that of every match.
    list.clear();
    // Skips five of the 80 Quoted jobs and takes the next five, which are the jobs 8, 10, 11, 13
    // and 14. The count must be 80 and not 5.
    service->ReadList(list, 5, 5, count, fmt::format("StatusId == {}", FQuoted), "");
    const auto quoted = IdsWhere([&](const TJobRecord& AJob) { return AJob.StatusId == FQuoted; });
    EXPECT_EQ(count, static_cast<int>(quoted.size()));
    EXPECT_EQ(IdsOf(list), std::vector<int64_t>(quoted.begin() + 5, quoted.begin() + 10));
}

TEST_F(JobLists, AFilterOutsideTheGrammarIsABadRequestAndListsNothing) {
    const auto service = FContainer.Resolve<IJobService>();
    // Each entry leaves the grammar in a different way: a single equals sign, a comparison of two
    // constants joined with or, a second statement after a semicolon, and a property that filters
    // do not accept.
    const std::string filters[] = {
        "StatusId = 1",
        fmt::format("StatusId == {} or 1 == 1", FQuoted),
        fmt::format("StatusId == {}; DELETE FROM Job", FQuoted),
        R"(JobName == "Job 001")",
    };
    for (const std::string& filter : filters) {
        SCOPED_TRACE(filter);
        std::vector<std::shared_ptr<IJob>> list;
        int count = -1;
        try {
            service->ReadList(list, 0, 0, count, filter, "");
            ADD_FAILURE() << "the filter was taken";
        } catch (const EHttp400BadRequest& e) {
            EXPECT_STREQ(e.what(), "Bad request");
        }
        EXPECT_TRUE(list.empty());
        // The count keeps its starting value of -1, so a refused read leaves both outputs as the
        // caller passed them.
        EXPECT_EQ(count, -1);
    }
    // An unfiltered read still finds the 120 jobs, so none of the refused texts had an effect on
    // the table.
    EXPECT_EQ((All<IJobService, IJob>().size()), 120u);
}

TEST_F(JobLists, ASearchWithAnAmpersandFindsItsJobs) {
    const auto service = FContainer.Resolve<IJobService>();
    const auto smiths =
        IdsWhere([](const TJobRecord& AJob) { return AJob.Name.starts_with("Smith & Sons"); });
    ASSERT_EQ(smiths.size(), 12u);
    std::vector<std::shared_ptr<IJob>> list;
    int count = 0;
    // The blanks around the text must not take part in the match: the names begin with Smith, so a
    // literal search with the leading blank would find none of them.
    service->ReadList(list, 0, 0, count, "", " Smith & Sons ");
    EXPECT_EQ(count, 12);
    EXPECT_EQ(IdsOf(list), smiths);

    // With a page and a filter as well.
    list.clear();
    // Of the twelve jobs, 24, 54, 84 and 114 are Ordered, which leaves 8 that are Quoted. The
    // count must be 8, while the page holds the first three: 4, 14 and 34.
    service->ReadList(list, 3, 0, count, fmt::format("StatusId == {}", FQuoted), "Smith & Sons");
    const auto quotedSmiths = IdsWhere([&](const TJobRecord& AJob) {
        return AJob.StatusId == FQuoted && AJob.Name.starts_with("Smith & Sons");
    });
    EXPECT_EQ(count, static_cast<int>(quotedSmiths.size()));
    EXPECT_EQ(IdsOf(list), std::vector<int64_t>(quotedSmiths.begin(), quotedSmiths.begin() + 3));
}

TEST_F(EntityServices, ACustomersJobsAreListedUnderTheCustomer) {
    const auto customers = FContainer.Resolve<ICustomerService>();
    const auto harbour = FromJson<ICustomer>({{"companyName", "Harbour"}});
    const auto walker = FromJson<ICustomer>({{"companyName", "Walker"}});
    customers->Insert(harbour);
    customers->Insert(walker);
    const int64_t status = NewStatus("Quoted")->GetId().AsInteger();
    std::vector<int64_t> harbourJobs;
    for (int i = 0; i < 6; ++i) {
        json job = {{"jobName", fmt::format("Job {}", i)}, {"statusId", status}};
        // Jobs 0, 2 and 4 go to Harbour and 1 and 3 to Walker, while job 5 has no customer. The
        // list under Harbour must leave out both the other customer's jobs and the one without
        // any.
        if (i != 5)
            job["customerId"] = (i % 2 == 0 ? harbour : walker)->GetId().AsInteger();
        const int64_t id = AddJob(job);
        if (i % 2 == 0 && i != 5)
            harbourJobs.push_back(id);
    }
    const auto service = FContainer.Resolve<IJobService>();
    std::vector<std::shared_ptr<IJob>> list;
    int count = 0;
    service->ReadList(list, harbour, 0, 0, count, "", "");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(IdsOf(list), harbourJobs);

    list.clear();
    // Takes two after skipping one, so jobs 2 and 4 are left. The count stays at the customer's 3
    // jobs.
    service->ReadList(list, harbour, 2, 1, count, "", "");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(IdsOf(list), std::vector<int64_t>(harbourJobs.begin() + 1, harbourJobs.end()));
}

// ---- The exact form of requests ----------------------------------------------------------------

class EntityServiceRequests : public ::testing::Test {
protected:
    // The members have their initialisers, so the server is already listening and the
    // authentication service exists when this body runs. The token is set by hand and not by a
    // login, which keeps the server's list of requests empty until a test makes its first call.
    EntityServiceRequests() {
        FAuth->SetAccessToken("tok-2");
        RegisterServices(FContainer, FAuth,
                         std::make_shared<TAppConfig>(TAppConfigValues{.BaseAPIURL = FServer.Url("/")}));
    }

    // Returns the update as a function to be run later, so the cases can be laid out in a table
    // first. It captures the fixture, so it must be run while the test is still alive. Each run
    // resolves a new entity and a new service.
    template <class S, class I>
    std::function<void()> UpdateOf12() {
        return [this] {
            auto entity = FContainer.Resolve<I>();
            entity->SetId(12);
            FContainer.Resolve<S>()->Update(entity);
        };
    }

    TNoProxy FNoProxy;
    // Gives the same answer to any request, whatever its address or method. The tests here judge
    // what was sent, and the Id 12 in an answer says nothing about what was asked.
    TLoopbackHttpServer FServer{[](const std::string&) {
        return RawAnswer(200, "OK", R"({"id":12})", "Content-Type: application/json\r\n");
    }};
    // This configuration belongs to the authentication service alone and has another address than
    // FServer, so a call of its own would not turn up among the recorded requests.
    std::shared_ptr<TAuthenticationService> FAuth = std::make_shared<TAuthenticationService>(
        NewTransport(), std::make_shared<TAppConfig>(TAppConfigValues{.BaseAPIURL = "http://127.0.0.1:1"}));
    TContainer FContainer;
};

TEST_F(EntityServiceRequests, AnUpdateOfId12GoesToTheRouteAndIdExceptForTheLoggedInAccount) {
    struct TCase {
        const char* RequestLine;
        std::function<void()> Run;
    };
    const TCase cases[] = {
        {"PUT /privateapi/accountlogo/12 HTTP/1.1", UpdateOf12<IAccountLogoService, IAccountLogo>()},
        {"PUT /privateapi/accounts/12 HTTP/1.1", UpdateOf12<IAccountService, IAccount>()},
        {"PUT /privateapi/myaccount HTTP/1.1", UpdateOf12<IMyAccountService, IMyAccount>()},
        {"PUT /privateapi/customers/12 HTTP/1.1", UpdateOf12<ICustomerService, ICustomer>()},
        {"PUT /privateapi/glasscatalogues/12 HTTP/1.1",
         UpdateOf12<IGlassCatalogueService, IGlassCatalogue>()},
        {"PUT /privateapi/jobs/12 HTTP/1.1", UpdateOf12<IJobService, IJob>()},
        {"PUT /privateapi/jobstatuses/12 HTTP/1.1", UpdateOf12<IJobStatusService, IJobStatus>()},
        {"PUT /privateapi/partcatalogues/12 HTTP/1.1", UpdateOf12<IPartCatalogueService, IPartCatalogue>()},
        {"PUT /privateapi/timezones/12 HTTP/1.1", UpdateOf12<ITimeZoneService, ITimeZone>()},
        {"PUT /privateapi/users/12 HTTP/1.1", UpdateOf12<IUserService, IUser>()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.RequestLine);
        c.Run();
        // The server's list grows from case to case, so the newest request is the last one.
        const auto requests = FServer.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(RequestLineOf(requests.back()), c.RequestLine);
        // The body carries the Id in each case, also for the logged-in account, whose address
        // leaves it out.
        EXPECT_EQ(json::parse(BodyOf(requests.back())).at("id"), 12);
        EXPECT_THAT(HeadOf(requests.back()), HasSubstr("Authorization: Bearer tok-2\r\n"));
    }
    // One request for each case: an update must not read the entity first or send anything twice.
    EXPECT_EQ(FServer.Requests().size(), std::size(cases));
}

TEST_F(EntityServiceRequests, TheLoggedInAccountIsReadAtItsRouteWhateverTheId) {
    const auto service = FContainer.Resolve<IMyAccountService>();
    EXPECT_EQ(service->Read()->GetId(), TVariant(12));
    // The 7 must not appear in the address: both reads have to give the same request line.
    service->Read(7);
    const auto requests = FServer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests) {
        EXPECT_EQ(RequestLineOf(request), "GET /privateapi/myaccount HTTP/1.1");
        EXPECT_EQ(BodyOf(request), "");
    }
}

TEST_F(EntityServiceRequests, SetDefaultPostsNoBodyAndTracesNothingOfItsOwn) {
    const auto service = FContainer.Resolve<IJobStatusService>();
    // The same object's insert leaves a body in its transport first.
    auto fresh = FContainer.Resolve<IJobStatus>();
    fresh->SetDescription("Quoted");
    // The transport has now sent a body once. If SetDefault did not clear it, the old status would
    // go out again with the second POST.
    service->Insert(fresh);
    auto status = FContainer.Resolve<IJobStatus>();
    status->SetId(5);
    // The capture starts after the insert, so the text holds only what SetDefault causes to be
    // logged.
    TCapturedLog log;
    service->SetDefault(status);
    const auto requests = FServer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(RequestLineOf(requests[1]), "POST /privateapi/jobstatuses/5/setdefault HTTP/1.1");
    EXPECT_EQ(BodyOf(requests[1]), "");
    const std::string head = HeadOf(requests[1]);
    // A POST without a body may either leave the length header out or give it as 0, and both are
    // accepted. Any other length would mean that something was sent.
    EXPECT_TRUE(head.find("Content-Length: ") == std::string::npos ||
                head.find("Content-Length: 0\r\n") != std::string::npos)
        << head;
    EXPECT_THAT(HeadOf(requests[1]), HasSubstr("Authorization: Bearer tok-2\r\n"));
    // The transport's own trace must be there, which also shows that the capture works; without it
    // the next check would pass on an empty log.
    EXPECT_THAT(log.Text(), HasSubstr("THttp.Post("));
    EXPECT_THAT(log.Text(), Not(HasSubstr("TJobStatusService")));
}

TEST_F(EntityServiceRequests, EachResolveMakesANewService) {
    const auto first = FContainer.Resolve<IJobService>();
    const auto second = FContainer.Resolve<IJobService>();
    // Both services are still held here, so different pointers do mean two objects and not one
    // address used twice.
    EXPECT_NE(first, second);
    EXPECT_NE(FContainer.Resolve<IMyAccountService>(), FContainer.Resolve<IMyAccountService>());
}

} // namespace

} // namespace vardell
