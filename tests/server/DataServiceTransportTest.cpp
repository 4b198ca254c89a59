// The data service route: bearer tokens, the envelope, replays, the message and the methods.
#include "ServerFixture.h"
#include "core/Exceptions.h"

namespace vardell {
namespace {

class TDataServiceTransportTest : public TServerTest {
protected:
    int64_t Catalogue = 0;

    void SetUp() override {
        TServerTest::SetUp();
        Catalogue = AddPartCatalogue(AccountA, "Hardware");
    }

    // A sealed request that would store one part.
    std::string InsertPartRequest(TEnvelopeInfo* AInfo = nullptr,
                                  const std::string& APassword = cServerTestPassword) {
        // The part is valid for account A, whose catalogue it names, so when TokenA sends it a
        // refusal must come from the transport and not from the data.
        TDARow row = MakeShapeRow("PartMaster", {{"PartCatalogueId", Int(Catalogue)},
                                                 {"ItemCode", Text("NEW-1")},
                                                 {"Description", Text("New part")}});
        // AInfo takes the details of the sealed envelope. Its nonce is needed later to open the
        // answer.
        return SealRequest(cMethodUpdateData, EncodeDelta(Delta("PartMaster", {Insert(1, row)})), AInfo,
                           APassword);
    }
};

// Trouble with the token answers 401 although the body is good, and trouble with the body answers
// 400 although the token is good. No part may be stored in either case.
TEST_F(TDataServiceTransportTest, RefusedRequestsChangeNothing) {
    std::string flipped = InsertPartRequest();
    // Exclusive or with 1 always changes the byte, whatever the sealing produced, so the envelope
    // is sure to differ from the sealed one.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x01);
    std::string truncated = InsertPartRequest();
    truncated.resize(truncated.size() - 1);
    struct TCase {
        const char* Name;
        std::string Body;
        std::string Token;
        int Status;
    };
    // The altered token ends in 1 if the real one ends in 0, and in 0 otherwise, so it can never
    // equal TokenA by chance.
    const TCase cases[] = {
        {"no token", InsertPartRequest(), "", 401},
        {"unknown token", InsertPartRequest(), std::string(64, 'a'), 401},
        {"a token with one character changed", InsertPartRequest(),
         TokenA.substr(0, TokenA.size() - 1) + (TokenA.back() == '0' ? "1" : "0"), 401},
        {"another envelope password", InsertPartRequest(nullptr, "other-pw"), TokenA, 400},
        {"a flipped byte", flipped, TokenA, 400},
        {"a truncated envelope", truncated, TokenA, 400},
        {"not an envelope", "hello", TokenA, 400},
        {"a sealed text that is no message", TAesEnvelope(cServerTestPassword).Seal("not a message"), TokenA,
         400},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        THttpAnswer answer = PostBin(test.Body, test.Token);
        EXPECT_EQ(answer.Status, test.Status);
        EXPECT_EQ(Count("PartMaster"), 0);
    }
}

// The first sending must succeed and store the part. Otherwise the 400 for the second could have
// another cause than the repetition.
TEST_F(TDataServiceTransportTest, ReplayedRequestIsRefused) {
    TEnvelopeInfo info;
    const std::string sealed = InsertPartRequest(&info);
    THttpAnswer first = PostBin(sealed, TokenA);
    ASSERT_EQ(first.Status, 200);
    TRemoteAnswer answer = DecodeAnswer(TAesEnvelope(cServerTestPassword).Open(first.Body, info.Nonce));
    ASSERT_FALSE(answer.IsException) << answer.ExceptionMessage;
    EXPECT_EQ(Count("PartMaster"), 1);

    EXPECT_EQ(PostBin(sealed, TokenA).Status, 400);
    // The same bytes are refused under the other account's token too, so a replay is not tied to
    // the session that sent the original.
    EXPECT_EQ(PostBin(sealed, TokenB).Status, 400);
    EXPECT_EQ(Count("PartMaster"), 1);
}

// The answer opens only with the nonce of its own request. Opening it without a nonce or with a
// different one throws, so an answer cannot be taken for the answer to another request.
TEST_F(TDataServiceTransportTest, AnswerIsSealedForItsRequestOnly) {
    TEnvelopeInfo info;
    THttpAnswer answer =
        PostBin(SealRequest(cMethodGetData, EncodeGetDataRequest({"PartCatalogue", {}}), &info), TokenA);
    ASSERT_EQ(answer.Status, 200);
    TAesEnvelope envelope(cServerTestPassword);
    EXPECT_THROW(envelope.Open(answer.Body), EkwException);
    EXPECT_THROW(envelope.Open(answer.Body, std::string(12, '\0')), EkwException);
    TRemoteAnswer opened = DecodeAnswer(envelope.Open(answer.Body, info.Nonce));
    ASSERT_FALSE(opened.IsException);
    // The one row is the catalogue that SetUp added to account A.
    EXPECT_EQ(DecodeTableData(opened.Result).Rows.size(), 1u);
}

// These requests are sealed properly and carry a good token, so they pass the transport. The
// failure lies in what they ask for and comes back as an exception inside a normal answer.
TEST_F(TDataServiceTransportTest, UnknownServiceMethodTableOrArgumentsAreExceptionAnswers) {
    struct TCase {
        const char* Name;
        std::string Service;
        std::string Method;
        std::string Arguments;
        std::string Message; // a part of the exception's message
    };
    const TCase cases[] = {
        {"service", "OtherService", cMethodGetData, EncodeGetDataRequest({"PartCatalogue", {}}),
         "Unknown service 'OtherService'."},
        {"method", cDataServiceName, "GetSchema", "", "Unknown method 'GetSchema'"},
        {"table", cDataServiceName, cMethodGetData, EncodeGetDataRequest({"Invoices", {}}),
         "Unknown table 'Invoices'."},
        {"arguments", cDataServiceName, cMethodUpdateData, "garbage", ""},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRemoteAnswer answer = Call(test.Method, test.Arguments, TokenA, test.Service);
        EXPECT_TRUE(answer.IsException);
        // The class name has to be there as well as the message, but which class it is stays open.
        EXPECT_FALSE(answer.ExceptionClass.empty());
        EXPECT_NE(answer.ExceptionMessage.find(test.Message), std::string::npos) << answer.ExceptionMessage;
    }
    EXPECT_EQ(Count("PartMaster"), 0);
}

} // namespace
} // namespace vardell
