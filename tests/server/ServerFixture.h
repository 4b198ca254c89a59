/*
 * Carries a test's data through the whole path of a remote call and back. Rows and parameters are
 * encoded, sealed by SealRequest and posted by PostBin, and Call opens and decodes the answer.
 * CallGetData and CallUpdate hand that answer back as it is, for tests that expect a refusal,
 * while Fetch and Update demand success and return the decoded content. The Add methods and Count
 * go round this path and use the database directly. All of it relies on SetUp having started the
 * back end and filled the tokens.
 */
#pragma once
// Tests of the back end over real loopback HTTP: each test starts a back end of its own with
// a fresh temporary database and two accounts ("Shop A" and "Shop B"), each with one user
// logged in, and builds sealed data service requests itself.

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/ServerTables.h"

#include "remoting/Delta.h"
#include "remoting/Envelope.h"
#include "remoting/Message.h"
#include "remoting/TableShapes.h"
#include "remoting/TableStreamer.h"

#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

// The back end is started with it and Call seals and opens with it, so both sides agree.
// SealRequest takes another password for tests that need a mismatch.
inline constexpr const char* cServerTestPassword = "env-pw-1";

// Derives the declared type from the value. Whatever is neither text nor a date-time is declared
// an Integer. The type is settled before the value is moved away.
inline TDAParamValue Param(const std::string& AName, TDAValue AValue) {
    TDAFieldType type = TDAFieldType::Integer;
    if (AValue.IsText())
        type = TDAFieldType::WideString;
    else if (AValue.IsDateTime())
        type = TDAFieldType::DateTime;
    return {AName, type, std::move(AValue)};
}

inline TDAValue Int(int64_t AValue) {
    return TDAValue::Integer(AValue);
}
inline TDAValue Text(const char* AValue) {
    return TDAValue::Text(AValue);
}

class TServerTest : public ::testing::Test {
public:
    // The value of field AField of ARow in the shape of the server table (or shape) ATable.
    static const TDAValue& FieldOf(const std::string& ATable, const TDARow& ARow, const char* AField) {
        // Server tables are searched first, then the plain shapes. ATable must be known to one of
        // them, as the shape is used without a check. The result refers into ARow, so the row must
        // outlive it.
        const TServerTable* table = FindServerTable(ATable);
        const TDAShape* shape = table != nullptr ? table->Shape : FindDAShape(ATable);
        int index = shape->Schema().IndexOf(AField);
        EXPECT_GE(index, 0) << AField;
        // An unknown field has index -1, which becomes a huge number here, so at() throws instead
        // of reading outside the row.
        return ARow.at(static_cast<size_t>(index));
    }

protected:
    std::unique_ptr<TBackend> Backend;
    int64_t AccountA = 0;
    int64_t AccountB = 0;
    std::string TokenA;
    std::string TokenB;

    void SetUp() override {
        Backend = StartTestBackend(cServerTestPassword);
        const TTestLogin alice =
            AddLoggedInAccount(*Backend, "Shop A", "alice", "alice@a.example", "pw-alice");
        const TTestLogin bob = AddLoggedInAccount(*Backend, "Shop B", "bob", "bob@b.example", "pw-bob");
        AccountA = alice.AccountId;
        AccountB = bob.AccountId;
        TokenA = alice.Token;
        TokenB = bob.Token;
        ASSERT_FALSE(TokenA.empty());
        ASSERT_FALSE(TokenB.empty());
    }

    // Backend is still null if SetUp failed before it was assigned.
    void TearDown() override {
        if (Backend)
            Backend->Stop();
    }

    TBackendDatabase& Db() { return Backend->Database(); }

    THttpAnswer PostJson(const std::string& APath, const std::string& ABody) {
        return PostToBackend(*Backend, APath, ABody, "application/json");
    }

    std::string Login(const std::string& AUser, const std::string& APassword) {
        return LoginToBackend(*Backend, AUser, APassword);
    }

    // Posts ABody to "/bin" with the bearer token (none when empty).
    THttpAnswer PostBin(const std::string& ABody, const std::string& AToken) {
        return PostToBackend(*Backend, "/bin", ABody, "application/octet-stream", AToken);
    }

    // AInfo, when given, receives the details of this very envelope. Its nonce is needed to open
    // the answer, so a caller that reads the answer must pass it.
    static std::string SealRequest(const std::string& AMethod, const std::string& AArguments,
                                   TEnvelopeInfo* AInfo = nullptr,
                                   const std::string& APassword = cServerTestPassword,
                                   const std::string& AService = cDataServiceName) {
        TRemoteRequest request;
        request.ServiceName = AService;
        request.Method = AMethod;
        request.ClientId = "{00000000-0000-4000-8000-000000000001}";
        request.Arguments = AArguments;
        return TAesEnvelope(APassword).Seal(EncodeRequest(request), {}, AInfo);
    }

    // One sealed call; the decoded answer (the test fails unless the HTTP status is 200).
    TRemoteAnswer Call(const std::string& AMethod, const std::string& AArguments, const std::string& AToken,
                       const std::string& AService = cDataServiceName) {
        TEnvelopeInfo info;
        std::string sealed = SealRequest(AMethod, AArguments, &info, cServerTestPassword, AService);
        THttpAnswer answer = PostBin(sealed, AToken);
        EXPECT_EQ(answer.Status, 200) << answer.Body;
        // The body of an HTTP error is no sealed envelope, so it is not opened. The caller gets an
        // exception answer with the status as text instead, such as "401".
        if (answer.Status != 200)
            return TRemoteAnswer{true, "HTTP", std::to_string(answer.Status), {}};
        // The nonce of the request goes into opening the answer, which ties the answer to the
        // request just sent.
        return DecodeAnswer(TAesEnvelope(cServerTestPassword).Open(answer.Body, info.Nonce));
    }

    TRemoteAnswer CallGetData(const std::string& ATable, const std::vector<TDAParamValue>& AParams,
                              const std::string& AToken) {
        return Call(cMethodGetData, EncodeGetDataRequest({ATable, AParams}), AToken);
    }

    // The rows of a fetch that must succeed.
    std::vector<TDARow> Fetch(const std::string& ATable, const std::vector<TDAParamValue>& AParams = {},
                              const std::string& AToken = {}) {
        // An empty token stands for Alice's, so a call without any token cannot be made from here;
        // CallGetData passes the token on unchanged.
        TRemoteAnswer answer = CallGetData(ATable, AParams, AToken.empty() ? TokenA : AToken);
        EXPECT_FALSE(answer.IsException) << answer.ExceptionMessage;
        if (answer.IsException)
            return {};
        TDATableData data = DecodeTableData(answer.Result);
        // Checks the answer's schema against the server's own, so that FieldOf finds the right
        // columns in the rows.
        EXPECT_EQ(data.Schema, FindServerTable(ATable)->Shape->Schema());
        return data.Rows;
    }

    TRemoteAnswer CallUpdate(const TDADelta& ADelta, const std::string& AToken) {
        return Call(cMethodUpdateData, EncodeDelta(ADelta), AToken);
    }

    // The result of an update whose answer must not be an exception.
    TDADeltaResult Update(const TDADelta& ADelta, const std::string& AToken = {}) {
        // As in Fetch, an empty token means Alice's. CallUpdate is the one to use for a refused
        // update or a missing token.
        TRemoteAnswer answer = CallUpdate(ADelta, AToken.empty() ? TokenA : AToken);
        EXPECT_FALSE(answer.IsException) << answer.ExceptionMessage;
        if (answer.IsException)
            return {};
        // The result is decoded with the schema the delta was sent with.
        return DecodeDeltaResult(answer.Result, ADelta.Schema);
    }

    // Takes the whole schema of the table, so the rows in AChanges must hold the fields in that
    // shape's order. ATable must be a server table, as the lookup is not checked.
    static TDADelta Delta(const std::string& ATable, std::vector<TDAChange> AChanges) {
        return {ATable, FindServerTable(ATable)->Shape->Schema(), std::move(AChanges)};
    }
    // An insert has no old row and a delete no new one; only Modify fills both. The caller chooses
    // ARecId.
    static TDAChange Insert(int32_t ARecId, TDARow ARow) {
        return {ARecId, TDAChangeType::Insert, {}, std::move(ARow)};
    }
    static TDAChange Modify(int32_t ARecId, TDARow AOld, TDARow ANew) {
        return {ARecId, TDAChangeType::Update, std::move(AOld), std::move(ANew)};
    }
    static TDAChange Remove(int32_t ARecId, TDARow AOld) {
        return {ARecId, TDAChangeType::Delete, std::move(AOld), {}};
    }

    // Has no condition on the account, so it counts the rows of both shops.
    int64_t Count(const std::string& AStorage) {
        return Db().QueryInt("SELECT COUNT(*) FROM \"" + AStorage + "\"");
    }

    // Goes straight to the database without a login, so it can prepare rows for either shop. The
    // account is given twice, to InsertRow and in the row's own AccountId, and the two must agree.
    int64_t AddPartCatalogue(int64_t AAccount, const char* ADescription) {
        return Db().InsertRow("PartCatalogue", AAccount,
                              MakeShapeRow("PartCatalogue", {{"AccountId", Int(AAccount)},
                                                             {"Description", Text(ADescription)}}));
    }
    int64_t AddGlassCatalogue(int64_t AAccount, const char* ADescription) {
        return Db().InsertRow("GlassCatalogue", AAccount,
                              MakeShapeRow("GlassCatalogue", {{"AccountId", Int(AAccount)},
                                                              {"Description", Text(ADescription)}}));
    }
    // A part of the catalogue ACatalogue of AAccount, of the part type APartType when given.
    int64_t AddPart(int64_t AAccount, int64_t ACatalogue, const char* AItemCode, const char* ADescription,
                    std::optional<int64_t> APartType = std::nullopt) {
        // The row has no AccountId of its own here: it names its catalogue, and the account goes
        // only to InsertRow. ACatalogue should therefore belong to AAccount, unless a test wants
        // the two to differ.
        TDARow row = MakeShapeRow("PartMaster", {{"PartCatalogueId", Int(ACatalogue)},
                                                 {"ItemCode", Text(AItemCode)},
                                                 {"Description", Text(ADescription)}});
        // Rows are addressed by position, so the place of "PartType" is looked up in the shape.
        // Without a part type the field stays as MakeShapeRow leaves fields that are not named.
        if (APartType)
            row.at(static_cast<size_t>(FindDAShape("PartMaster")->Schema().IndexOf("PartType"))) =
                Int(*APartType);
        return Db().InsertRow("PartMaster", AAccount, row);
    }
};

} // namespace vardell
