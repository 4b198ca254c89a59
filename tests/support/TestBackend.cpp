#include "support/TestBackend.h"

#include "server/Backend.h"

#include "remoting/Envelope.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace vardell {

std::unique_ptr<TBackend> StartTestBackend(const std::string& AEnvelopePassword) {
    TBackendOptions options;
    options.EnvelopePassword = AEnvelopePassword;
    auto backend = std::make_unique<TBackend>(options);
    backend->Start();
    return backend;
}

int64_t AddTestAccount(TBackend& ABackend, const std::string& AAccountName, const std::string& AUserName,
                       const std::string& AEmail, const std::string& APassword, int64_t* AUserId) {
    return ABackend.AddAccount(AAccountName, AUserName, AEmail, APassword, AUserId, cTestPasswordIterations);
}

TTestLogin AddLoggedInAccount(TBackend& ABackend, const std::string& AAccountName,
                              const std::string& AUserName, const std::string& AEmail,
                              const std::string& APassword) {
    TTestLogin login;
    login.AccountId = AddTestAccount(ABackend, AAccountName, AUserName, AEmail, APassword, &login.UserId);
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
    if (!ABearerToken.empty())
        headers.emplace("Authorization", "Bearer " + ABearerToken);
    auto answer = client.Post(APath, headers, ABody, AContentType);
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
    const std::string sealed = envelope.Seal(EncodeRequest(request), {}, &info);
    const THttpAnswer answer = PostToBackend(APort, "/bin", sealed, "application/octet-stream", AToken);
    if (answer.Status != 200)
        return std::nullopt;
    return DecodeAnswer(envelope.Open(answer.Body, info.Nonce));
}

} // namespace vardell
