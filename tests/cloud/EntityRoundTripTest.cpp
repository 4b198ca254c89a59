// The REST entities against the real back end over loopback, through the real transport and
// the serialiser: each entity is created, read, updated and read again with equal JSON (the
// write-only members and those the back end manages aside); refusals reach the client as its
// own exception classes; a job's design text survives whatever it holds; and a my-account
// answer whose settings document cannot be read leaves the account as it was.
#include "cloud/EntityContainer.h"
#include "rest/Account.h"
#include "rest/Catalogue.h"
#include "rest/Customer.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/Image.h"
#include "rest/Job.h"
#include "rest/JobStatus.h"
#include "rest/TimeZone.h"
#include "rest/User.h"

#include "business/Shower.h"
#include "core/Container.h"
#include "core/Crypto.h"
#include "core/HttpErrors.h"
#include "core/Json.h"
#include "core/SystemUtils.h"
#include "core/UserSecuritySettings.h"
#include "models/CatalogueSettings.h"
#include "models/DXFAllowances.h"
#include "models/EmailSettings.h"
#include "models/QuoteDefaults.h"
#include "models/ReportSettings.h"
#include "models/ShowerDefaults.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/DemoSeed.h"
#include "server/ServerTables.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vardell;
using nlohmann::json;

namespace {

constexpr const char* cEnvelopePassword = "env-pw-round-trip";
const std::string cPngBytes = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
const std::string cJpegBytes = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);

// The members of an entity's JSON that a read cannot give back as they were sent: the
// write-only ones and those the back end manages.
const std::set<std::string> cNotReadBack = {"templateId",       "deliveryAddressId", "invoiceAddressId",
                                            "mailingAddressId", "streetAddressId",   "version",
                                            "nextJobNumber"};

// Every entity and settings model of the program, in a container of the test's own.
void RegisterEverything(TContainer& AContainer) {
    RegisterRestEntities(AContainer);
    AContainer.Build();
}

// What a CRUD service does, in the small: the headers of every request, the entity's JSON
// written by the serialiser as the body, and the answer read back into the entity.
class TEntityClient {
public:
    TEntityClient(TContainer& AContainer, const TBackend& ABackend, std::string AToken)
        : FContainer(AContainer)
        , FHttp(std::make_shared<TQvHttpClient>())
        , FBase(ABackend.BaseUrl() + "/privateapi/")
        , FToken(std::move(AToken)) {}

    void SetTenant(int ATenant) { FTenant = ATenant; }

    template <class I>
    std::vector<std::shared_ptr<I>> List(const std::string& ARoute) {
        Headers();
        FHttp.Get(FBase + ARoute);
        const json page = json::parse(FHttp.TransferredData());
        std::vector<std::shared_ptr<I>> items;
        TJsonSerialiser<I>::DeserialiseList(items, page.at("items").dump(), FContainer);
        EXPECT_EQ(page.at("count"), items.size());
        return items;
    }
    // The record AId of a list.
    template <class I>
    std::shared_ptr<I> Find(const std::string& ARoute, const TVariant& AId) {
        for (const std::shared_ptr<I>& item : List<I>(ARoute))
            if (item->GetId() == AId)
                return item;
        ADD_FAILURE() << "No record " << AId.AsString() << " in " << ARoute;
        return nullptr;
    }
    // GET of a route without an Id, read into a new entity.
    template <class I>
    std::shared_ptr<I> Read(const std::string& ARoute) {
        Headers();
        FHttp.Get(FBase + ARoute);
        std::shared_ptr<I> entity = FContainer.Resolve<I>();
        TJsonSerialiser<I>::DeserialiseObject(entity, FHttp.TransferredData(), FContainer);
        return entity;
    }
    template <class I>
    void Insert(const std::string& ARoute, const std::shared_ptr<I>& AEntity) {
        Send(&THttp::Post, ARoute, AEntity);
    }
    template <class I>
    void Update(const std::string& ARoute, const std::shared_ptr<I>& AEntity, bool AIdInUrl = true) {
        Send(&THttp::Put, AIdInUrl ? ARoute + "/" + AEntity->GetId().AsString() : ARoute, AEntity);
    }
    template <class I>
    void Delete(const std::string& ARoute, const std::shared_ptr<I>& AEntity) {
        Headers();
        FHttp.Delete(FBase + ARoute + "/" + AEntity->GetId().AsString());
    }
    const std::string& LastAnswer() const { return FHttp.TransferredData(); }

private:
    void Headers() {
        FHttp.SetHeaderValue("Content-Type", "application/json");
        FHttp.SetHeaderValue("ClientVersion", "1.0.0");
        FHttp.SetHeaderValue("Abp.TenantId", std::to_string(FTenant));
        FHttp.SetHeaderValue("Authorization", "Bearer " + FToken);
    }
    template <class I>
    void Send(void (THttp::*AVerb)(const std::string&), const std::string& ARoute,
              const std::shared_ptr<I>& AEntity) {
        Headers();
        FHttp.SetPostData(TJsonSerialiser<I>::SerialiseObject(AEntity));
        (FHttp.*AVerb)(FBase + ARoute);
        TJsonSerialiser<I>::DeserialiseObject(AEntity, FHttp.TransferredData(), FContainer);
    }

    TContainer& FContainer;
    THttp FHttp;
    std::string FBase;
    std::string FToken;
    int FTenant = 1;
};

class TEntityRoundTrip : public ::testing::Test {
protected:
    TEntityRoundTrip() { RegisterEverything(FContainer); }

    void SetUp() override {
        FBackend = StartTestBackend(cEnvelopePassword);
        FAlice = AddLoggedInAccount(*FBackend, "Shop A", "alice", "alice@a.example", "pw-alice");
        FBob = AddLoggedInAccount(*FBackend, "Shop B", "bob", "bob@b.example", "pw-bob");
        ASSERT_FALSE(FAlice.Token.empty());
        FClient = std::make_unique<TEntityClient>(FContainer, *FBackend, FAlice.Token);
    }
    void TearDown() override {
        FClient.reset();
        FBackend->Stop();
    }

    // The entity's JSON as the serialiser writes it, without what a read cannot give back.
    template <class I>
    static json Comparable(const std::shared_ptr<I>& AEntity) {
        json written = json::parse(TJsonSerialiser<I>::SerialiseObject(AEntity));
        for (const std::string& name : cNotReadBack)
            written.erase(name);
        return written;
    }
    template <class I>
    std::shared_ptr<I> FromJson(const json& AMembers) {
        std::shared_ptr<I> entity = FContainer.Resolve<I>();
        TJsonSerialiser<I>::DeserialiseObject(entity, AMembers.dump(), FContainer);
        return entity;
    }

    // Creates AEntity (every member given a value of its own), reads it, changes it with
    // AChange, updates it and reads it again: each read gives the JSON that was sent, less the
    // members the back end fills in on the first insert (AServerMembers).
    template <class I>
    std::shared_ptr<I> RoundTrip(const std::string& ARoute, const std::shared_ptr<I>& AEntity,
                                 const std::function<void(I&)>& AChange,
                                 const std::set<std::string>& AServerMembers = {}) {
        json sent = Comparable(AEntity);
        FClient->Insert(ARoute, AEntity);
        EXPECT_FALSE(AEntity->GetId().IsNull());
        const std::shared_ptr<I> read = FClient->Find<I>(ARoute, AEntity->GetId());
        if (!read)
            return nullptr;
        json first = Comparable(read);
        EXPECT_EQ(first, Comparable(AEntity));
        for (const std::string& name : AServerMembers) {
            first.erase(name);
            sent.erase(name);
        }
        first.erase("id");
        sent.erase("id");
        EXPECT_EQ(first, sent);

        AChange(*read);
        const json changed = Comparable(read);
        EXPECT_NE(changed, Comparable(AEntity)) << "the change changes nothing";
        FClient->Update(ARoute, read);
        EXPECT_EQ(Comparable(read), changed);
        const std::shared_ptr<I> again = FClient->Find<I>(ARoute, AEntity->GetId());
        if (again) {
            EXPECT_EQ(Comparable(again), changed);
        }
        return again;
    }

    std::string ShowerText(bool ALeftWall) {
        TShower shower(FContainer.Resolve<IShowerDefaults>(), FContainer.Resolve<IQuoteDefaults>());
        shower.SetLeftWall(ALeftWall);
        return shower.ToString();
    }

    std::shared_ptr<IJobStatus> NewStatus(const char* ADescription) {
        auto status = FromJson<IJobStatus>({{"description", ADescription}});
        FClient->Insert("jobstatuses", status);
        return status;
    }

    static json Address(const std::string& APrefix) {
        return {{"id", 0},
                {"address1", APrefix + " Road"},
                {"city", APrefix + " Town"},
                {"state", "ST"},
                {"postCode", "123"},
                {"country", "Land"}};
    }

    TContainer FContainer;
    std::unique_ptr<TBackend> FBackend;
    TTestLogin FAlice;
    TTestLogin FBob;
    std::unique_ptr<TEntityClient> FClient;
};

TEST_F(TEntityRoundTrip, ACustomerRoundTrips) {
    const auto customer = FromJson<ICustomer>({{"companyName", "Harbour Bathrooms"},
                                               {"companyNumber", "HB-1"},
                                               {"contactName", "Ann Harbour"},
                                               {"customerTypeId", 1},
                                               {"phone", "01"},
                                               {"fax", "02"},
                                               {"mobile", "03"},
                                               {"email", "ann@harbour.example"},
                                               {"web", "harbour.example"},
                                               {"notes", "Pays on time.\r\nTrade account."},
                                               {"mailingAddress", Address("Mail")},
                                               {"streetAddress", Address("Street")}});
    const auto again = RoundTrip<ICustomer>("customers", customer, [](ICustomer& ACustomer) {
        ACustomer.SetCompanyName("Harbour Bathrooms Ltd");
        // The account's own customers only change between its own two types.
        ACustomer.SetCustomerType(TCustomerType::ctDummy);
        ACustomer.GetStreetAddress()->SetCity("New Town");
    });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetCustomerType(), TCustomerType::ctDummy);
    EXPECT_EQ(again->GetStreetAddress()->GetCity(), "New Town");
    EXPECT_EQ(again->GetVersion(), 1);

    FClient->Delete("customers", again);
    EXPECT_TRUE(FClient->List<ICustomer>("customers").empty());
}

TEST_F(TEntityRoundTrip, AJobRoundTripsWithItsDesignText) {
    const auto status = NewStatus("Quoted");
    const auto other = NewStatus("Ordered");
    const auto customer = FromJson<ICustomer>({{"companyName", "Walker"}});
    FClient->Insert("customers", customer);
    const std::string design = ShowerText(false);
    const auto job = FromJson<IJob>({{"statusId", status->GetId().AsInteger()},
                                     {"customerId", customer->GetId().AsInteger()},
                                     {"enteredByUserId", FAlice.UserId},
                                     {"salesRepId", FAlice.UserId},
                                     {"jobName", "Main bathroom"},
                                     {"jobNumber", "J-77"},
                                     {"designDescription", "Two walls"},
                                     {"referenceNumber", "R1"},
                                     {"purchaseOrderNumber", "PO1"},
                                     {"location", "Upstairs"},
                                     {"notes", "n"},
                                     {"internalNotes", "i"},
                                     {"glassOrderNotes", "g"},
                                     {"installationNotes", "s"},
                                     {"quoteNotes", "q"},
                                     {"designData", design},
                                     {"designTypeId", 1},
                                     {"dateEntered", "2026-11-02T09:30:00"},
                                     {"dateDelivered", nullptr},
                                     {"dateCompleted", nullptr},
                                     {"dateGlassDue", "2026-11-20T00:00:00"},
                                     {"deliveryAddress", Address("Delivery")},
                                     {"invoiceAddress", Address("Invoice")}});
    const auto again = RoundTrip<IJob>("jobs", job,
                                       [&](IJob& AJob) {
                                           AJob.SetJobName("Main bathroom, revised");
                                           AJob.SetStatusId(static_cast<int>(other->GetId().AsInteger()));
                                           AJob.SetSalesRepId(std::nullopt);
                                           AJob.SetDateCompleted(EncodeDateTime(2026, 12, 1, 16, 45));
                                           AJob.GetInvoiceAddress()->SetPostCode("999");
                                       },
                                       {"accountId", "tenantId"});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetAccountId(), FAlice.AccountId);
    EXPECT_EQ(again->GetTenantId(), 1);
    EXPECT_EQ(again->GetJobNumber(), std::optional<std::string>("J-77"));
    // The stored text is the one sent, and it reads as a design.
    EXPECT_EQ(again->GetDesignData(), design);
    ASSERT_NE(again->GetDesign(), nullptr);
    EXPECT_FALSE(again->GetDesign()->LeftWall());
    EXPECT_NE(again->GetDescription(), "! ERROR READING DESIGN DATA !");

    // A job without a number takes the account's next one.
    const auto numbered = FromJson<IJob>({{"statusId", status->GetId().AsInteger()}, {"jobName", "Next"}});
    FClient->Insert("jobs", numbered);
    EXPECT_EQ(numbered->GetJobNumber(), std::optional<std::string>("1"));
}

TEST_F(TEntityRoundTrip, ADesignTextThatFailsToReadIsSavedUnchanged) {
    const auto status = NewStatus("Quoted");
    const std::string broken = "<?xml version=\"1.0\"?><DocumentData><TShower LeftWall=\"perhaps\"";
    const auto job = FromJson<IJob>({{"statusId", status->GetId().AsInteger()},
                                     {"jobName", "Damaged"},
                                     {"designDescription", "Kept description"},
                                     {"designData", broken},
                                     {"designTypeId", 1}});
    FClient->Insert("jobs", job);
    const auto read = FClient->Find<IJob>("jobs", job->GetId());
    ASSERT_TRUE(read);
    ASSERT_NE(read->GetDesign(), nullptr);
    EXPECT_EQ(read->GetDescription(), "! ERROR READING DESIGN DATA !");
    read->SetNotes("Saved with its design unread");
    FClient->Update("jobs", read);
    const auto again = FClient->Find<IJob>("jobs", job->GetId());
    ASSERT_TRUE(again);
    EXPECT_EQ(json::parse(TJsonSerialiser<IJob>::SerialiseObject(again)).at("designData"), broken);
    EXPECT_EQ(again->GetDesignData(), broken);
    EXPECT_EQ(again->GetDescription(), "Kept description");
    EXPECT_EQ(again->GetNotes(), "Saved with its design unread");
}

TEST_F(TEntityRoundTrip, AJobStatusRoundTrips) {
    const auto status = FromJson<IJobStatus>({{"allowJobChanges", false},
                                              {"description", "Installed"},
                                              {"isActive", true},
                                              {"isCompleted", true},
                                              {"isDefault", true},
                                              {"sortOrder", 4}});
    const auto again = RoundTrip<IJobStatus>("jobstatuses", status,
                                             [](IJobStatus& AStatus) {
                                                 AStatus.SetDescription("Fitted");
                                                 AStatus.SetSortOrder(5);
                                                 AStatus.SetIsActive(false);
                                             },
                                             {"accountId"});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetAccountId(), FAlice.AccountId);
}

TEST_F(TEntityRoundTrip, TheLoggedInAccountRoundTripsWithItsSettings) {
    const auto account = FClient->Read<IMyAccount>("myaccount");
    EXPECT_EQ(account->GetId(), TVariant(FAlice.AccountId));
    EXPECT_EQ(account->GetCompanyName(), "Shop A");
    const json before = Comparable(account);

    account->SetPhone("01632 960000");
    account->SetTimeZoneId("GMT Standard Time");
    account->GetStreetAddress()->SetAddress("4 Quay Street");
    account->GetSubAccountSettings()->SetShowCostPrices(true);
    account->GetShowerDefaults()->SetDefaultSeriesId(12);
    account->SetNextJobNumber(std::string("Q-100"));
    const json changed = Comparable(account);
    EXPECT_NE(changed, before);
    FClient->Update("myaccount", account, false);
    EXPECT_EQ(Comparable(account), changed);
    EXPECT_EQ(account->GetVersion(), 1);

    const auto again = FClient->Read<IMyAccount>("myaccount");
    EXPECT_EQ(Comparable(again), changed);
    EXPECT_TRUE(again->GetSubAccountSettings()->GetShowCostPrices());
    EXPECT_EQ(again->GetShowerDefaults()->GetDefaultSeriesId(), std::optional<int>(12));
    EXPECT_EQ(again->GetNextJobNumber(), std::optional<std::string>("Q-100"));

    // Without a next number the stored one stays.
    again->SetNextJobNumber(std::nullopt);
    FClient->Update("myaccount", again, false);
    EXPECT_EQ(again->GetNextJobNumber(), std::optional<std::string>("Q-100"));
}

TEST_F(TEntityRoundTrip, AMyAccountAnswerWithABrokenSettingsDocumentLeavesTheAccountAsItWas) {
    const auto account = FClient->Read<IMyAccount>("myaccount");
    account->GetSubAccountSettings()->SetShowCostPrices(true);
    FClient->Update("myaccount", account, false);
    const json held = Comparable(account);

    // Another program stores a document this one cannot read.
    json broken = json::parse(TJsonSerialiser<IMyAccount>::SerialiseObject(account));
    broken["showerDefaults"] = {{"clientXml", "<?xml version=\"1.0\"?><DocumentData><TShowerDefaults"}};
    broken["phone"] = "changed elsewhere";
    const THttpAnswer stored =
        SendToBackend(*FBackend, "PUT", "/privateapi/myaccount", broken.dump(), FAlice.Token);
    ASSERT_EQ(stored.Status, 200) << stored.Body;

    EXPECT_THROW(TJsonSerialiser<IMyAccount>::DeserialiseObject(account, stored.Body, FContainer),
                 EkwException);
    EXPECT_EQ(Comparable(account), held);
    EXPECT_THROW(FClient->Read<IMyAccount>("myaccount"), EkwException);
}

TEST_F(TEntityRoundTrip, TheLogoIsInsertedUpdatedAndDeleted) {
    const auto logo = FContainer.Resolve<IAccountLogo>();
    logo->SetImageType(TImageType::itPNG);
    logo->LoadImageData(cPngBytes);
    FClient->Insert("accountlogo", logo);
    ASSERT_FALSE(logo->GetId().IsNull());
    auto image = FClient->Read<IMyAccount>("myaccount")->GetImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetId(), logo->GetId());
    EXPECT_EQ(image->GetImageType(), TImageType::itPNG);
    EXPECT_EQ(image->GetImageData(), cPngBytes);

    logo->SetImageType(TImageType::itJPG);
    logo->LoadImageData(cJpegBytes);
    FClient->Update("accountlogo", logo);
    EXPECT_EQ(logo->GetVersion(), 1);
    image = FClient->Read<IMyAccount>("myaccount")->GetImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetImageType(), TImageType::itJPG);
    EXPECT_EQ(image->GetImageData(), cJpegBytes);

    FClient->Delete("accountlogo", logo);
    EXPECT_FALSE(FClient->Read<IMyAccount>("myaccount")->GetImage());
}

TEST_F(TEntityRoundTrip, CatalogueHeadersRoundTripWithTheirSettings) {
    TBackendDatabase& db = FBackend->Database();
    db.InsertRow("GlassCatalogue", FAlice.AccountId,
                 MakeShapeRow("GlassCatalogue", {{"AccountId", TDAValue::Integer(FAlice.AccountId)},
                                                 {"Description", TDAValue::Text("Shower glass")}}));
    db.InsertRow("PartCatalogue", FAlice.AccountId,
                 MakeShapeRow("PartCatalogue", {{"AccountId", TDAValue::Integer(FAlice.AccountId)},
                                                {"Description", TDAValue::Text("Hardware")}}));
    const auto glasses = FClient->List<IGlassCatalogue>("glasscatalogues");
    ASSERT_EQ(glasses.size(), 1u);
    // The headers' own members are the classes'.
    const auto glass = std::dynamic_pointer_cast<TGlassCatalogue>(glasses[0]);
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->GetDescription(), "Shower glass");
    EXPECT_EQ(glass->GetAccountName(), "Shop A");
    EXPECT_EQ(glass->GetAccountContactEmail(), "alice@a.example");
    glass->SetDescription("Toughened glass");
    glass->GetSettings()->GetGlassBlockSettings()->SetRoundToDP(3);
    glass->GetSettings()->GetGlassPriceSettings()->SetAddComplexCharge(true);
    const json changed = Comparable(glasses[0]);
    FClient->Update("glasscatalogues", glasses[0]);
    const auto glassAgain = FClient->Find<IGlassCatalogue>("glasscatalogues", glass->GetId());
    ASSERT_TRUE(glassAgain);
    EXPECT_EQ(Comparable(glassAgain), changed);
    EXPECT_EQ(glassAgain->GetSettings()->GetGlassBlockSettings()->GetRoundToDP(), 3);

    const auto parts = FClient->List<IPartCatalogue>("partcatalogues");
    ASSERT_EQ(parts.size(), 1u);
    const auto part = std::dynamic_pointer_cast<TPartCatalogue>(parts[0]);
    ASSERT_TRUE(part);
    part->SetUseImperial(true);
    part->SetNotes("Chrome and satin");
    part->GetSettings()->SetItemCodeSeparator("-");
    const json partChanged = Comparable(parts[0]);
    FClient->Update("partcatalogues", parts[0]);
    const auto partAgain = FClient->Find<IPartCatalogue>("partcatalogues", part->GetId());
    ASSERT_TRUE(partAgain);
    EXPECT_EQ(Comparable(partAgain), partChanged);
    EXPECT_EQ(partAgain->GetSettings()->GetItemCodeSeparator(), "-");
}

TEST_F(TEntityRoundTrip, UsersAndTimeZonesReadAsTheBackEndSendsThem) {
    AddTestUser(*FBackend, FAlice.AccountId, "clerk", "clerk@a.example", "pw-clerk", false);
    InsertEntity(FBackend->Database(), "timezones", 0,
                 R"({"timeZoneId": "GMT Standard Time", "friendlyName": "London", "offset": 0})");
    InsertEntity(FBackend->Database(), "timezones", 0,
                 R"({"timeZoneId": "Tokyo Standard Time", "friendlyName": "Tokyo", "offset": 540})");
    const auto users = FClient->List<IUser>("users");
    const json usersAnswer = json::parse(FClient->LastAnswer()).at("items");
    ASSERT_EQ(users.size(), 2u);
    for (size_t i = 0; i < users.size(); ++i)
        EXPECT_EQ(json::parse(TJsonSerialiser<IUser>::SerialiseObject(users[i])), usersAnswer[i]);
    EXPECT_TRUE(users[0]->GetIsAdministrator());
    EXPECT_FALSE(users[1]->GetIsAdministrator());
    EXPECT_EQ(std::dynamic_pointer_cast<TUser>(users[1])->GetEmail(), "clerk@a.example");

    const auto zones = FClient->List<ITimeZone>("timezones");
    const json zonesAnswer = json::parse(FClient->LastAnswer()).at("items");
    ASSERT_EQ(zones.size(), 2u);
    for (size_t i = 0; i < zones.size(); ++i)
        EXPECT_EQ(json::parse(TJsonSerialiser<ITimeZone>::SerialiseObject(zones[i])), zonesAnswer[i]);
    EXPECT_EQ(zones[1]->GetOffset(), 540);
}

TEST_F(TEntityRoundTrip, ARefusedEntityGivesTheInvalidEntityErrorWithItsProperties) {
    const auto job = FromJson<IJob>({{"jobName", " "}, {"statusId", 0}});
    try {
        FClient->Insert("jobs", job);
        FAIL() << "the job was stored";
    } catch (const EHttp422InvalidEntityError& e) {
        std::set<std::string> names;
        for (const auto& error : e.InvalidEntity()->Errors())
            names.insert(error->PropertyName());
        EXPECT_EQ(names, (std::set<std::string>{"JobName", "StatusId"}));
        EXPECT_NE(std::string(e.what()).find("Validation Error"), std::string::npos);
    }
    const auto account = FClient->Read<IMyAccount>("myaccount");
    account->SetCompanyName("");
    account->SetContactEmail("nobody");
    try {
        FClient->Update("myaccount", account, false);
        FAIL() << "the account was stored";
    } catch (const EHttp422InvalidEntityError& e) {
        ASSERT_EQ(e.InvalidEntity()->Errors().size(), 2u);
        EXPECT_EQ(e.InvalidEntity()->Errors()[0]->PropertyName(), "CompanyName");
        EXPECT_EQ(e.InvalidEntity()->Errors()[1]->PropertyName(), "ContactEmail");
    }

    // A stale version and another account's record.
    const auto customer = FromJson<ICustomer>({{"companyName", "Walker"}});
    FClient->Insert("customers", customer);
    const auto stale = FClient->Find<ICustomer>("customers", customer->GetId());
    customer->SetNotes("first");
    FClient->Update("customers", customer);
    EXPECT_THROW(FClient->Update("customers", stale), EHttp409Conflict);
    TEntityClient bob(FContainer, *FBackend, FBob.Token);
    EXPECT_THROW(bob.Update("customers", customer), EHttp404NotFound);
    EXPECT_THROW(bob.Delete("customers", customer), EHttp404NotFound);
}

TEST_F(TEntityRoundTrip, SessionsTenantsAndRightsReachTheClientAsItsExceptions) {
    const std::string expired = HexText(RandomBytes(32));
    FBackend->Database().AddSession(FAlice.UserId, Sha256(expired),
                                    static_cast<int64_t>(std::time(nullptr)) - cSessionLifetimeSeconds - 5);
    TEntityClient late(FContainer, *FBackend, expired);
    EXPECT_THROW(late.List<ICustomer>("customers"), EHttp419SessionExpired);

    TEntityClient elsewhere(FContainer, *FBackend, FAlice.Token);
    elsewhere.SetTenant(2);
    EXPECT_THROW(elsewhere.List<ICustomer>("customers"), EHttp401Unauthorised);

    AddTestUser(*FBackend, FAlice.AccountId, "clerk", "clerk@a.example", "pw-clerk", false);
    TEntityClient clerk(FContainer, *FBackend, LoginToBackend(*FBackend, "clerk", "pw-clerk"));
    const auto account = clerk.Read<IMyAccount>("myaccount");
    account->SetCompanyName("Clerk's own");
    EXPECT_THROW(clerk.Update("myaccount", account, false), EHttp403Forbidden);
    const auto logo = FContainer.Resolve<IAccountLogo>();
    logo->SetImageType(TImageType::itPNG);
    logo->LoadImageData(cPngBytes);
    EXPECT_THROW(clerk.Insert("accountlogo", logo), EHttp403Forbidden);
    EXPECT_EQ(FClient->Read<IMyAccount>("myaccount")->GetCompanyName(), "Shop A");
}

TEST(TEntityDemoRoundTrip, TheDemoJobsDesignsReadInTheProgram) {
    TContainer container;
    RegisterEverything(container);
    const std::unique_ptr<TBackend> backend = StartDemoBackend(cEnvelopePassword, "demo-pw-2");
    TEntityClient client(container, *backend, LoginToBackend(*backend, cDemoUserName, "demo-pw-2"));
    const auto jobs = client.List<IJob>("jobs");
    ASSERT_EQ(jobs.size(), 4u);
    int designs = 0;
    for (const auto& job : jobs) {
        SCOPED_TRACE(job->GetJobName());
        if (job->GetDesignData().empty())
            continue;
        ++designs;
        ASSERT_NE(job->GetDesign(), nullptr);
        EXPECT_NE(job->GetDescription(), "! ERROR READING DESIGN DATA !");
        EXPECT_GT(job->GetDesign()->Panels().Count(), 0);
    }
    EXPECT_EQ(designs, 3);
    backend->Stop();
}

} // namespace
