// The delay of the image tables' fetches, for tests of a slow connection: a fetch of an image
// table waits, every other request of the data service is answered meanwhile, and stopping the
// back end ends the wait at once.
#include "ServerFixture.h"

#include <httplib.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace vardell {
namespace {

using namespace std::chrono_literals;

struct TStopOnExit {
    TBackend& Backend;
    ~TStopOnExit() { Backend.Stop(); }
};

class TImageDelayTest : public TServerTest {
protected:
    // Each test starts its own back end with the delay it needs.
    void SetUp() override {}

    void Start(std::chrono::milliseconds ADelay) {
        TBackendOptions options;
        options.EnvelopePassword = cServerTestPassword;
        options.ImageTablesDelay = ADelay;
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
        const TTestLogin alice =
            AddLoggedInAccount(*Backend, "Shop A", "alice", "alice@a.example", "pw-alice");
        AccountA = alice.AccountId;
        TokenA = alice.Token;
        ASSERT_FALSE(TokenA.empty());
    }

    int64_t AddImage(const char* ATable) {
        return Db().InsertRow(ATable, AccountA,
                              MakeShapeRow(ATable, {{"MasterDataType", Int(25)}, {"MasterDataId", Int(7)}}));
    }

    // A fetch of ATable whose answer may take long: the opened answer, or nothing when no
    // answer of status 200 came.
    std::future<std::optional<TRemoteAnswer>> FetchLater(const std::string& ATable) {
        return std::async(std::launch::async, [this, ATable]() -> std::optional<TRemoteAnswer> {
            TEnvelopeInfo info;
            const std::string sealed = SealRequest(cMethodGetData, EncodeGetDataRequest({ATable, {}}), &info);
            httplib::Client client("127.0.0.1", Backend->Port());
            client.set_read_timeout(std::chrono::seconds(120));
            const httplib::Result answer = client.Post("/bin", {{"Authorization", "Bearer " + TokenA}},
                                                       sealed, "application/octet-stream");
            if (!answer || answer->status != 200)
                return std::nullopt;
            return DecodeAnswer(TAesEnvelope(cServerTestPassword).Open(answer->body, info.Nonce));
        });
    }

    // Waits until the back end has had ACount requests (their heads read).
    void AwaitRequests(uint64_t ACount) {
        for (int i = 0; i < 30000 && Backend->RequestsServed() < ACount; ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_GE(Backend->RequestsServed(), ACount);
    }
};

TEST_F(TImageDelayTest, ImageFetchesWaitWhileEverythingElseIsAnsweredUntilTheBackEndStops) {
    Start(std::chrono::hours(1));
    // Twice, the second time on the same back end started again, which waits anew.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            Backend->Start();
            const TTestLogin alice =
                AddLoggedInAccount(*Backend, "Shop A", "alice", "alice@a.example", "pw-alice");
            AccountA = alice.AccountId;
            TokenA = alice.Token;
        }
        const int64_t catalogue = AddPartCatalogue(AccountA, "Hinges");
        const uint64_t before = Backend->RequestsServed();
        // The service takes table names without regard to case, and delays them so too.
        std::future<std::optional<TRemoteAnswer>> waiting[] = {
            FetchLater("ImagePicture"), FetchLater("ImageDrawing"), FetchLater("imagetechnical")};
        // Should the test fail before it stops the back end, the fetches still end before they go.
        const TStopOnExit stop{*Backend};
        AwaitRequests(before + 3);

        // Fetches of other tables and updates, of an image table too, are answered meanwhile.
        const std::vector<TDARow> catalogues = Fetch("PartCatalogue");
        ASSERT_EQ(catalogues.size(), 1u);
        EXPECT_EQ(FieldOf("PartCatalogue", catalogues[0], "Id").AsInteger(), catalogue);
        const TDARow note = MakeShapeRow(
            "QuoteNotes", {{"AccountId", Int(AccountA)}, {"Description", Text("Measure twice")}});
        EXPECT_FALSE(Update(Delta("QuoteNotes", {Insert(1, note)})).Refused);
        EXPECT_EQ(Fetch("QuoteNotes").size(), 1u);
        const TDARow image =
            MakeShapeRow("ImagePicture", {{"MasterDataType", Int(25)}, {"MasterDataId", Int(8)}});
        const TDADeltaResult added = Update(Delta("ImagePicture", {Insert(1, image)}));
        EXPECT_FALSE(added.Refused) << added.RefusalText;
        EXPECT_TRUE(CallGetData("ImageSomething", {}, TokenA).IsException);

        // Answered after those, the image fetches still wait.
        for (auto& fetch : waiting)
            EXPECT_EQ(fetch.wait_for(0s), std::future_status::timeout);

        // Stopping ends the waits (an hour long): the connections close, or the answer says
        // that the back end stops; no rows come.
        Backend->Stop();
        for (auto& fetch : waiting) {
            const std::optional<TRemoteAnswer> answer = fetch.get();
            if (answer) {
                EXPECT_TRUE(answer->IsException);
                EXPECT_EQ(answer->ExceptionMessage, "The back end is stopping.");
            }
        }
    }
}

TEST_F(TImageDelayTest, ADelayedFetchEndsWithItsRows) {
    Start(20ms);
    const int64_t picture = AddImage("ImagePicture");
    const int64_t drawing = AddImage("ImageDrawing");
    std::future<std::optional<TRemoteAnswer>> pictures = FetchLater("ImagePicture");
    std::future<std::optional<TRemoteAnswer>> drawings = FetchLater("ImageDrawing");
    for (auto [fetch, id] : {std::pair{&pictures, picture}, std::pair{&drawings, drawing}}) {
        const std::optional<TRemoteAnswer> answer = fetch->get();
        ASSERT_TRUE(answer);
        ASSERT_FALSE(answer->IsException) << answer->ExceptionMessage;
        const TDATableData data = DecodeTableData(answer->Result);
        ASSERT_EQ(data.Rows.size(), 1u);
        EXPECT_EQ(FieldOf("ImagePicture", data.Rows[0], "Id").AsInteger(), id);
    }
}

} // namespace
} // namespace vardell
