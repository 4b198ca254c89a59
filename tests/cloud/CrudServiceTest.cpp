// The generic entity service's requests in their exact form, against a scripted loopback server:
// verbs, addresses, page queries, headers and bodies of every operation, the Id checks and the
// missing login that send nothing, the reading of a page answer, and what a failed insert or
// update leaves in the entity. The same service against the real back end is in
// EntityServicesTest.cpp.

#include "rest/CrudService.h"
#include "cloud/CapturedLog.h"
#include "cloud/EntityContainer.h"
#include "cloud/LoopbackHttpServer.h"
#include "configuration/AppConfig.h"
#include "rest/AuthenticationService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/JobService.h"

#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Json200(const std::string& ABody) {
    return RawAnswer(200, "OK", ABody, "Content-Type: application/json\r\n");
}

// One answer that every operation can read: an entity with Id 5 and an empty page.
const std::string cAnyAnswer = R"({"id":5,"count":0,"items":[]})";

// A configuration whose private API base ends in "/".
class TSlashedConfig : public TAppConfig {
public:
    using TAppConfig::TAppConfig;
    std::string PrivateAPIURL() const override { return TAppConfig::PrivateAPIURL() + "/"; }
};

class CrudServiceRequests : public ::testing::Test {
protected:
    CrudServiceRequests() {
        RegisterRestEntities(FContainer);
        RegisterRestServices(FContainer);
        FContainer.Build();
        FAuth->SetAccessToken("tok-1");
    }

    std::shared_ptr<TAppConfig> Config(const TLoopbackHttpServer& AServer, bool ASlashed = false) {
        TAppConfigValues values{.BaseAPIURL = AServer.Url("/"), .TenantId = 3, .ProgramVersion = "5.6.7.8"};
        if (ASlashed)
            return std::make_shared<TSlashedConfig>(values);
        return std::make_shared<TAppConfig>(values);
    }
    std::shared_ptr<TJobService> JobService(const TLoopbackHttpServer& AServer, bool ASlashed = false) {
        return std::make_shared<TJobService>(FAuth,
                                             std::make_shared<THttp>(std::make_shared<TQvHttpClient>()),
                                             Config(AServer, ASlashed), FContainer);
    }
    template <class I>
    std::shared_ptr<I> WithId(const TVariant& AId) {
        auto entity = FContainer.Resolve<I>();
        entity->SetId(AId);
        return entity;
    }
    std::vector<std::shared_ptr<IJob>> Jobs(const std::vector<int>& AIds) {
        std::vector<std::shared_ptr<IJob>> jobs;
        for (const int id : AIds)
            jobs.push_back(WithId<IJob>(id));
        return jobs;
    }
    static std::vector<int64_t> IdsOf(const std::vector<std::shared_ptr<IJob>>& AJobs) {
        std::vector<int64_t> ids;
        for (const auto& job : AJobs)
            ids.push_back(job->GetId().AsInteger());
        return ids;
    }

    TNoProxy FNoProxy;
    TContainer FContainer;
    std::shared_ptr<TAuthenticationService> FAuth = std::make_shared<TAuthenticationService>(
        std::make_shared<THttp>(std::make_shared<TQvHttpClient>()),
        std::make_shared<TAppConfig>(TAppConfigValues{.BaseAPIURL = "http://127.0.0.1:1"}));
};

TEST(CrudServiceQuery, PagingSearchAndFilterAreJoinedInOrderEachTextTrimmedAndEncoded) {
    struct TCase {
        int Take, Skip;
        const char* Filter;
        const char* Search;
        const char* Query;
    };
    const TCase cases[] = {
        {50, 100, "", "", "?take=50&skip=100"},
        {0, 40, "", "smith", "?search=smith"},
        {-3, 40, "", "smith", "?search=smith"},
        {25, 0, " StatusId == 3 and DateEntered > \"2026-01-01T00:00:00\"\t", "  smith ",
         "?take=25&skip=0&search=smith&filter=StatusId%20%3D%3D%203%20and%20DateEntered%20%3E%20%222026-01-"
         "01T00%"
         "3A00%3A00%22"},
        {0, 0, "", "   ", ""},
        {0, 7, " \t", "", ""},
        {0, 0, "StatusId == 2", "", "?filter=StatusId%20%3D%3D%202"},
        {10, 0, "", "Smith & Sons #2", "?take=10&skip=0&search=Smith%20%26%20Sons%20%232"},
        {1, -5, "", "a=b?c%d", "?take=1&skip=-5&search=a%3Db%3Fc%25d"},
        {0, 0, "", "Zoë", "?search=Zo%C3%AB"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Query);
        EXPECT_EQ(TCRUDServiceBase::BuildQuery(c.Take, c.Skip, c.Filter, c.Search), c.Query);
    }
}

TEST_F(CrudServiceRequests, EveryOperationSendsItsVerbAddressHeadersAndBodyOnce) {
    struct TOperation {
        const char* Name;
        std::function<void(TJobService&)> Run;
        const char* RequestLine;
        bool HasBody;
    };
    const auto customer = WithId<ICustomer>(42);
    const TOperation operations[] = {
        {"Read", [](TJobService& AService) { EXPECT_EQ(AService.Read(12)->GetId(), TVariant(5)); },
         "GET /privateapi/jobs/12 HTTP/1.1", false},
        {"ReadList",
         [](TJobService& AService) {
             std::vector<std::shared_ptr<IJob>> list;
             int count = -1;
             AService.ReadList(list, 25, 0, count, "StatusId == 3", " smith ");
             EXPECT_EQ(count, 0);
         },
         "GET /privateapi/jobs?take=25&skip=0&search=smith&filter=StatusId%20%3D%3D%203 HTTP/1.1", false},
        {"ReadList",
         [&](TJobService& AService) {
             std::vector<std::shared_ptr<IJob>> list;
             int count = -1;
             AService.ReadList(list, customer, 0, 0, count, "", "");
         },
         "GET /privateapi/customers/42/jobs HTTP/1.1", false},
        {"Insert",
         [&](TJobService& AService) {
             auto job = FContainer.Resolve<IJob>();
             job->SetJobName("Main bathroom");
             AService.Insert(job);
             EXPECT_EQ(job->GetId(), TVariant(5));
         },
         "POST /privateapi/jobs HTTP/1.1", true},
        {"Update", [&](TJobService& AService) { AService.Update(WithId<IJob>(12)); },
         "PUT /privateapi/jobs/12 HTTP/1.1", true},
        {"Delete", [&](TJobService& AService) { AService.Delete(WithId<IJob>(12)); },
         "DELETE /privateapi/jobs/12 HTTP/1.1", false},
    };
    // A base address ending in "/" gives the same addresses.
    for (const bool slashed : {false, true}) {
        TLoopbackHttpServer server([](const std::string&) { return Json200(cAnyAnswer); });
        const auto service = JobService(server, slashed);
        for (const TOperation& operation : operations) {
            SCOPED_TRACE(std::string(operation.Name) + (slashed ? " slashed" : ""));
            TCapturedLog log;
            const size_t before = server.Requests().size();
            operation.Run(*service);
            const std::vector<std::string> requests = server.Requests();
            ASSERT_EQ(requests.size(), before + 1);
            const std::string& request = requests.back();
            EXPECT_EQ(RequestLineOf(request), operation.RequestLine);
            const std::string head = HeadOf(request);
            EXPECT_THAT(head, HasSubstr("Content-Type: application/json\r\n"));
            EXPECT_THAT(head, HasSubstr("ClientVersion: 5.6.7.8\r\n"));
            EXPECT_THAT(head, HasSubstr("Abp.TenantId: 3\r\n"));
            EXPECT_THAT(head, HasSubstr("Authorization: Bearer tok-1\r\n"));
            if (operation.HasBody) {
                const json body = json::parse(BodyOf(request));
                EXPECT_EQ(body.at("id"), operation.Name == std::string("Insert") ? json() : json(12));
            } else {
                EXPECT_EQ(BodyOf(request), "");
            }
            EXPECT_THAT(log.Text(), HasSubstr(std::string("Enter TJobService.") + operation.Name + "\n"));
            EXPECT_THAT(log.Text(), HasSubstr(std::string("Exit TJobService.") + operation.Name + "\n"));
            EXPECT_THAT(log.Text(), Not(HasSubstr("tok-1")));
        }
    }
}

TEST_F(CrudServiceRequests, WithoutALoginNoOperationSendsAnything) {
    TLoopbackHttpServer server([](const std::string&) { return Json200(cAnyAnswer); });
    auto loggedOut = std::make_shared<TAuthenticationService>(
        std::make_shared<THttp>(std::make_shared<TQvHttpClient>()), Config(server));
    TJobService service(loggedOut, std::make_shared<THttp>(std::make_shared<TQvHttpClient>()), Config(server),
                        FContainer);
    std::vector<std::shared_ptr<IJob>> list;
    int count = 0;
    const std::function<void()> operations[] = {
        [&] { service.Read(12); },
        [&] { service.ReadList(list, 0, 0, count, "", ""); },
        [&] { service.ReadList(list, WithId<ICustomer>(42), 0, 0, count, "", ""); },
        [&] { service.Insert(FContainer.Resolve<IJob>()); },
        [&] { service.Update(WithId<IJob>(12)); },
        [&] { service.Delete(WithId<IJob>(12)); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "an operation ran without a login";
        } catch (const EAuthServiceException& e) {
            EXPECT_STREQ(e.what(), "You are not logged in.");
        }
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(CrudServiceRequests, TheIdChecksRaiseSendNothingAndLeaveTheEntity) {
    TLoopbackHttpServer server([](const std::string&) { return Json200(cAnyAnswer); });
    const auto service = JobService(server);
    struct TCase {
        TVariant Id;
        std::function<void(const std::shared_ptr<IJob>&)> Run;
        const char* Message;
    };
    const TCase cases[] = {
        {7, [&](const std::shared_ptr<IJob>& AJob) { service->Insert(AJob); },
         "Entities with an Id cannot be inserted"},
        {TVariant(), [&](const std::shared_ptr<IJob>& AJob) { service->Update(AJob); },
         "Entities must have an Id for Updates"},
        {TVariant(), [&](const std::shared_ptr<IJob>& AJob) { service->Delete(AJob); },
         "Entities must have an Id for Deletes"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        auto job = WithId<IJob>(c.Id);
        job->SetJobName("kept");
        try {
            c.Run(job);
            ADD_FAILURE() << "no exception";
        } catch (const EkwException& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(job->GetId(), c.Id);
        EXPECT_EQ(job->GetJobName(), "kept");
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(CrudServiceRequests, APageGivesItsCountAndAppendsItsItemsInOrder) {
    struct TCase {
        std::string Answer;
        int Count;
        std::vector<int64_t> Ids;
    };
    // Items nested far deeper than any entity: read as no items, without writing them out again.
    const std::string deep =
        R"({"count":3,"items":[{"id":10},)" + std::string(200000, '[') + std::string(200000, ']') + "]}";
    const TCase cases[] = {
        {R"({"count":123,"items":[{"id":10,"jobName":"a"},{"id":11},{"id":12}]})", 123, {1, 2, 10, 11, 12}},
        {R"({"items":[{"id":10}]})", 0, {1, 2, 10}},
        {R"({"count":5})", 5, {1, 2}},
        {R"({"count":5,"items":"[{\"id\":10}]"})", 5, {1, 2}},
        {R"({"count":5,"items":{"id":10}})", 5, {1, 2}},
        {R"({"count":4294967296,"items":[]})", 0, {1, 2}},
        {R"({"result":{"count":3,"items":[{"id":10}]}})", 0, {1, 2}},
        {"", 0, {1, 2}},
        {"[1,2", 0, {1, 2}},
        {deep, 3, {1, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer.substr(0, 80));
        TLoopbackHttpServer server([&](const std::string&) { return Json200(c.Answer); });
        const auto service = JobService(server);
        auto list = Jobs({1, 2});
        int count = 99;
        service->ReadList(list, 0, 0, count, "", "");
        EXPECT_EQ(count, c.Count);
        EXPECT_EQ(IdsOf(list), c.Ids);
    }
    // The items are read as the jobs they are.
    TLoopbackHttpServer server([](const std::string&) {
        return Json200(R"({"count":2,"items":[{"id":10,"jobName":"North"},{"id":11,"jobName":"South"}]})");
    });
    std::vector<std::shared_ptr<IJob>> list;
    int count = 0;
    JobService(server)->ReadList(list, 0, 0, count, "", "");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetJobName(), "North");
    EXPECT_EQ(list[1]->GetJobName(), "South");
}

TEST_F(CrudServiceRequests, AnInsertThatFailsAnyWayLeavesTheIdNull) {
    struct TCase {
        const char* Name;
        std::string Answer;
        std::function<void(const std::function<void()>&)> Expect;
    };
    const TCase cases[] = {
        {"422",
         RawAnswer(422, "Unprocessable Entity",
                   R"({"message":"The record is not valid.","errors":[)"
                   R"({"errorMessage":"The job needs a name.","propertyName":"JobName"}]})",
                   "Content-Type: application/json\r\n"),
         [](const std::function<void()>& ARun) {
             try {
                 ARun();
                 ADD_FAILURE() << "no exception";
             } catch (const EHttp422InvalidEntityError& e) {
                 ASSERT_EQ(e.InvalidEntity()->Errors().size(), 1u);
                 EXPECT_EQ(e.InvalidEntity()->Errors()[0]->PropertyName(), "JobName");
             }
         }},
        // The Id is read before the date that fails to read.
        {"answer that fails to read", Json200(R"({"id":77,"jobName":"x","dateEntered":"not a date"})"),
         [](const std::function<void()>& ARun) { EXPECT_THROW(ARun(), EConvertError); }},
        {"500", RawAnswer(500, "Internal Server Error", "{}"),
         [](const std::function<void()>& ARun) { EXPECT_THROW(ARun(), EHttpException); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLoopbackHttpServer server([&](const std::string&) { return c.Answer; });
        const auto service = JobService(server);
        auto job = FContainer.Resolve<IJob>();
        job->SetJobName("Main bathroom");
        c.Expect([&] { service->Insert(job); });
        EXPECT_TRUE(job->GetId().IsNull());
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

TEST_F(CrudServiceRequests, AFailedUpdateOrDeleteAndAnEmptyAnswerLeaveTheEntityAsItWas) {
    TLoopbackHttpServer refusing([](const std::string&) { return RawAnswer(409, "Conflict", "{}"); });
    const auto refused = JobService(refusing);
    auto job = WithId<IJob>(12);
    job->SetJobName("kept");
    EXPECT_THROW(refused->Update(job), EHttp409Conflict);
    EXPECT_THROW(refused->Delete(job), EHttp409Conflict);
    EXPECT_EQ(job->GetId(), TVariant(12));
    EXPECT_EQ(job->GetJobName(), "kept");

    TLoopbackHttpServer empty([](const std::string&) { return Json200(""); });
    const auto service = JobService(empty);
    const auto read = service->Read(12);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetId().IsNull());
    auto fresh = FContainer.Resolve<IJob>();
    fresh->SetJobName("as sent");
    service->Insert(fresh);
    EXPECT_TRUE(fresh->GetId().IsNull());
    EXPECT_EQ(fresh->GetJobName(), "as sent");
    service->Update(job);
    EXPECT_EQ(job->GetId(), TVariant(12));
    EXPECT_EQ(job->GetJobName(), "kept");
}

} // namespace

} // namespace vardell
