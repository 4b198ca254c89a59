// Serves arbitrary bytes to the back end's data service as one request body of a session, as
// the "/bin" route does once the bearer token is checked: as the body itself, as the message
// inside a valid envelope, and as the arguments of GetData or UpdateData inside a valid message,
// over a real database with two accounts. Whatever the bytes, the reply is a refusal (400) or
// an answer that opens for its request and decodes, and no exception leaves the back end.
#include "fuzz/FuzzBackend.h"
#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/ServerTables.h"

#include "remoting/Envelope.h"
#include "remoting/Message.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace vardell;

namespace {


// The first input byte chooses the path, the second the account; the rest are the bytes.
enum class TFuzzPath : uint8_t {
    Body,       // the request body as it arrives
    Message,    // sealed, then served as the message
    GetData,    // the arguments of GetData in a sealed message
    UpdateData, // the arguments of UpdateData (a delta) in a sealed message
};
constexpr uint8_t cPathCount = 4;

// Made once before the first input (the key derivation and the start are slow).
TBackend* GBackend = nullptr;
const TAesEnvelope* GEnvelope = nullptr;
int64_t GAccounts[3] = {};

int64_t AddAccountWithRows(TBackend& ABackend, const char* AName, const char* AUser) {
    const int64_t account =
        ABackend.AddAccount(AName, AUser, std::string(AUser) + "@fuzz.example", "fuzz-password");
    TBackendDatabase& db = ABackend.Database();
    const int64_t catalogue =
        db.InsertRow("PartCatalogue", account,
                     MakeShapeRow("PartCatalogue", {{"AccountId", TDAValue::Integer(account)},
                                                    {"Description", TDAValue::Text("Hardware")}}));
    db.InsertRow("PartMaster", account,
                 MakeShapeRow("PartMaster", {{"PartCatalogueId", TDAValue::Integer(catalogue)},
                                             {"ItemCode", TDAValue::Text("H-1")},
                                             {"Description", TDAValue::Text("Hinge")}}));
    return account;
}

std::string SealedMessage(std::string_view AMethod, std::string_view AArguments, TEnvelopeInfo& AInfo) {
    TRemoteRequest request;
    request.Method = std::string(AMethod);
    request.ClientId = "{00000000-0000-4000-8000-00000000F022}";
    request.Arguments = std::string(AArguments);
    return GEnvelope->Seal(EncodeRequest(request), {}, &AInfo);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*AArgc*/, char*** /*AArgv*/) {
    static const TAesEnvelope envelope(cFuzzEnvelopePassword);
    GEnvelope = &envelope;
    TBackend& backend = FuzzBackend();
    GBackend = &backend;
    GAccounts[0] = AddAccountWithRows(backend, "Fuzz Shop A", "fuzz-a");
    GAccounts[1] = AddAccountWithRows(backend, "Fuzz Shop B", "fuzz-b");
    GAccounts[2] = GAccounts[1] + 1000; // no such account
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    if (ASize < 2)
        return 0;
    const auto path = static_cast<TFuzzPath>(AData[0] % cPathCount);
    const int64_t account = GAccounts[AData[1] % 3];
    const std::string_view bytes(reinterpret_cast<const char*>(AData) + 2, ASize - 2);
    try {
        TEnvelopeInfo info;
        std::string body;
        switch (path) {
        case TFuzzPath::Body:
            body = std::string(bytes);
            break;
        case TFuzzPath::Message:
            body = GEnvelope->Seal(bytes, {}, &info);
            break;
        case TFuzzPath::GetData:
            body = SealedMessage(cMethodGetData, bytes, info);
            break;
        case TFuzzPath::UpdateData:
            body = SealedMessage(cMethodUpdateData, bytes, info);
            break;
        }
        const TDataServiceReply reply = GBackend->ServeDataServiceBody(body, account);
        Expect(reply.Status == 200 || reply.Status == 400);
        // A valid envelope around a valid message is always answered.
        if (path == TFuzzPath::GetData || path == TFuzzPath::UpdateData)
            Expect(reply.Status == 200);
        if (reply.Status == 200) {
            // The answer opens for its request only, and decodes.
            if (path == TFuzzPath::Body)
                GEnvelope->Open(body, {}, &info);
            DecodeAnswer(GEnvelope->Open(reply.Body, info.Nonce));
        } else {
            Expect(reply.Body.empty());
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
