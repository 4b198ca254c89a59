/*
 * Starts back ends inside the test's own process, fills them with accounts, users and part rows,
 * and sends them requests over loopback. Set-up goes straight to the TBackend object or its
 * database, while logins and service calls pass through its port as a client's would. The token a
 * login returns is what the later calls send as their bearer token.
 */
#include "support/TestBackend.h"

#include "server/Backend.h"
#include "server/BackendDatabase.h"

#include "remoting/Envelope.h"
#include "remoting/TableShapes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace vardell {

// The back end is already started when the caller receives it, and the caller owns it.
std::unique_ptr<TBackend> StartTestBackend(const std::string& AEnvelopePassword) {
    TBackendOptions options;
    options.EnvelopePassword = AEnvelopePassword;
    auto backend = std::make_unique<TBackend>(options);
    backend->Start();
    return backend;
}

std::unique_ptr<TBackend> StartDemoBackend(const std::string& AEnvelopePassword,
                                           const std::string& ADemoPassword,
                                           std::chrono::milliseconds AImageTablesDelay) {
    TBackendOptions options;
    options.EnvelopePassword = AEnvelopePassword;
    options.Demo = true;
    options.DemoPassword = ADemoPassword;
    options.ImageTablesDelay = AImageTablesDelay;
    auto backend = std::make_unique<TBackend>(options);
    backend->Start();
    return backend;
}

// AUserId is passed on to receive the new user's Id, which AddLoggedInAccount relies on. The
// iteration count is the same constant that AddTestUser passes.
int64_t AddTestAccount(TBackend& ABackend, const std::string& AAccountName, const std::string& AUserName,
                       const std::string& AEmail, const std::string& APassword, int64_t* AUserId) {
    return ABackend.AddAccount(AAccountName, AUserName, AEmail, APassword, AUserId, cTestPasswordIterations);
}

int64_t AddTestUser(TBackend& ABackend, int64_t AAccountId, const std::string& AUserName,
                    const std::string& AEmail, const std::string& APassword, bool AIsAdministrator,
                    bool AIsInternal) {
    const int64_t userId =
        ABackend.AddUser(AAccountId, AUserName, AEmail, APassword, AIsAdministrator, cTestPasswordIterations);
    // AddUser is given no such flag, so the column is set afterwards in the database. The Id is an
    // integer and needs no quoting in the statement.
    if (AIsInternal)
        ABackend.Database().Execute("UPDATE \"User\" SET \"IsInternal\" = 1 WHERE \"Id\" = " +
                                    std::to_string(userId));
    return userId;
}

namespace {

// The indexes are field positions in the PartMaster shape, so a change to its field order must be
// followed here; the shape needs at least 44 fields. Fields not named keep their default value.
// AIndex 25 gives 5 in field 2, "HW-100025" in field 3 and 25 in field 7.
TDARow PartRow(int AIndex) {
    TDARow row(FindDAShape("PartMaster")->Fields.size());
    row[1] = TDAValue::Integer(1);
    row[2] = TDAValue::Integer(AIndex % 20);
    row[3] = TDAValue::Text("HW-" + std::to_string(100000 + AIndex));
    row[4] = TDAValue::Text("Wall to glass hinge, 90 degrees, model " + std::to_string(AIndex));
    row[5] =
        TDAValue::Text("<PartProperties><Hinge Type=\"1\" Swing=\"90\" Weight=\"45.0\"/></PartProperties>");
    row[6] = TDAValue::Text("Stock item");
    row[7] = TDAValue::Integer(AIndex);
    row[8] = TDAValue::Boolean(true);
    row[43] = TDAValue::Text("1,2,3,4");
    return row;
}

} // namespace

void AddTestPartRows(TBackend& ABackend, int64_t AAccountId, int ARows) {
    TBackendDatabase& db = ABackend.Database();
    // One savepoint spans all the inserts instead of one for each row. The 0 returned carries no
    // result.
    db.InSavepoint([&] {
        // Numbering starts at 0 on each call, so a second call for the same account repeats the
        // part numbers.
        for (int i = 0; i < ARows; ++i)
            db.InsertRow("PartMaster", AAccountId, PartRow(i));
        return 0;
    });
}

TTestLogin AddLoggedInAccount(TBackend& ABackend, const std::string& AAccountName,
                              const std::string& AUserName, const std::string& AEmail,
                              const std::string& APassword) {
    TTestLogin login;
    login.AccountId = AddTestAccount(ABackend, AAccountName, AUserName, AEmail, APassword, &login.UserId);
    // A refused login leaves Token empty while the account and its Ids stand, so a test that needs
    // the token should check it.
    login.Token = LoginToBackend(ABackend, AUserName, APassword);
    return login;
}

std::string LoginToBackend(const TBackend& ABackend, const std::string& AUserName,
                           const std::string& APassword) {
    return LoginToBackend(ABackend.Port(), AUserName, APassword);
}

std::string LoginToBackend(int APort, const std::string& AUserName, const std::string& APassword) {
    const nlohmann::json body = {
        {"userNameOrEmailAddress", AUserName}, {"password", APassword}, {"client", "tests"}};
    const THttpAnswer answer =
        PostToBackend(APort, "/api/tokenauth/authenticate", body.dump(), "application/json");
    // Any other status, or no answer, gives an empty token. After a 200 the body must hold
    // result.accessToken, as at() throws on a missing key.
    if (answer.Status != 200)
        return {};
    return nlohmann::json::parse(answer.Body).at("result").at("accessToken").get<std::string>();
}

THttpAnswer PostToBackend(const TBackend& ABackend, const std::string& APath, const std::string& ABody,
                          const std::string& AContentType, const std::string& ABearerToken) {
    return PostToBackend(ABackend.Port(), APath, ABody, AContentType, ABearerToken);
}

THttpAnswer PostToBackend(int APort, const std::string& APath, const std::string& ABody,
                          const std::string& AContentType, const std::string& ABearerToken) {
    httplib::Client client("127.0.0.1", APort);
    httplib::Headers headers;
    // An empty token leaves the header out altogether, which is how the login itself is sent.
    if (!ABearerToken.empty())
        headers.emplace("Authorization", "Bearer " + ABearerToken);
    auto answer = client.Post(APath, headers, ABody, AContentType);
    // Only a request that got no HTTP answer gives the default THttpAnswer; an error status comes
    // back with its body.
    return answer ? THttpAnswer{answer->status, answer->body} : THttpAnswer{};
}

THttpAnswer SendToBackend(const TBackend& ABackend, const std::string& AMethod, const std::string& APath,
                          const std::string& ABody, const std::string& ABearerToken,
                          const std::multimap<std::string, std::string>& AHeaders) {
    // The request is built by hand so that AMethod can be any method, where PostToBackend knows
    // only POST.
    httplib::Client client("127.0.0.1", ABackend.Port());
    httplib::Request request;
    request.method = AMethod;
    request.path = APath;
    // Headers of the same name are added side by side, not replaced, so a caller who passes
    // AHeaders with "Authorization" should leave ABearerToken empty.
    for (const auto& [name, value] : AHeaders)
        request.headers.emplace(name, value);
    if (!ABearerToken.empty())
        request.headers.emplace("Authorization", "Bearer " + ABearerToken);
    // An empty body also means no Content-Type; any other body is declared as JSON.
    if (!ABody.empty()) {
        request.body = ABody;
        request.headers.emplace("Content-Type", "application/json");
    }
    const httplib::Result answer = client.send(request);
    return answer ? THttpAnswer{answer->status, answer->body} : THttpAnswer{};
}

std::optional<TRemoteAnswer> CallDataService(int APort, const std::string& AEnvelopePassword,
                                             const std::string& AToken, const std::string& AMethod,
                                             const std::string& AArguments) {
    TRemoteRequest request;
    request.ServiceName = cDataServiceName;
    request.Method = AMethod;
    request.ClientId = "{00000000-0000-4000-8000-000000000002}";
    request.Arguments = AArguments;
    const TAesEnvelope envelope(AEnvelopePassword);
    TEnvelopeInfo info;
    // Seal fills info, whose nonce is needed again to open the answer. The same envelope and info
    // must therefore serve both directions of one call.
    const std::string sealed = envelope.Seal(EncodeRequest(request), {}, &info);
    const THttpAnswer answer = PostToBackend(APort, "/bin", sealed, "application/octet-stream", AToken);
    // The body is opened only after a 200; other statuses, and a request without an answer, give
    // no value.
    if (answer.Status != 200)
        return std::nullopt;
    return DecodeAnswer(envelope.Open(answer.Body, info.Nonce));
}

std::vector<std::string> RecordedRestCalls(const TBackend& ABackend) {
    static const std::string prefix = "/privateapi/";
    std::vector<std::string> calls;
    // Calls come in the recorded order, with the prefix cut off: a GET of "/privateapi/myaccount"
    // becomes "GET myaccount", and "/bin" is skipped.
    for (const TRecordedRequest& request : ABackend.RecordedRequests())
        if (request.Path.rfind(prefix, 0) == 0)
            calls.push_back(request.Method + " " + request.Path.substr(prefix.size()));
    return calls;
}

} // namespace vardell

namespace vardell {

// Reads the whole account, replaces its securitySettings and writes everything back, so the other
// fields return as they were read. True only when both requests answer 200.
bool StoreAccountSecuritySettings(const TBackend& ABackend, const std::string& AAdminToken,
                                  const std::string& ASettingsJson) {
    const THttpAnswer read = SendToBackend(ABackend, "GET", "/privateapi/myaccount", {}, AAdminToken);
    if (read.Status != 200)
        return false;
    // With false as the last argument, parse marks bad JSON as discarded instead of throwing. A
    // discarded value is not an object, so the check below catches both cases for the account.
    nlohmann::json account = nlohmann::json::parse(read.Body, nullptr, false);
    const nlohmann::json settings = nlohmann::json::parse(ASettingsJson, nullptr, false);
    if (!account.is_object() || settings.is_discarded())
        return false;
    account["securitySettings"] = settings;
    return SendToBackend(ABackend, "PUT", "/privateapi/myaccount", account.dump(), AAdminToken).Status == 200;
}

} // namespace vardell
