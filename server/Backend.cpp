#include "server/Backend.h"

#include "server/BackendDatabase.h"
#include "server/Credentials.h"
#include "server/DemoSeed.h"

#include "remoting/Delta.h"
#include "remoting/Envelope.h"
#include "remoting/Message.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableStreamer.h"

#include "core/Logging.h"
#include "core/SystemUtils.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace vardell {

namespace {

constexpr int64_t cSessionLifetimeSeconds = 86400;
constexpr size_t cMaxRequestBytes = size_t(256) * 1024 * 1024;

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void PlainAnswer(httplib::Response& AResponse, int AStatus, const char* AText) {
    AResponse.status = AStatus;
    AResponse.set_content(AText, "text/plain");
}

std::string ExceptionClassName(const std::exception& AException) {
    if (dynamic_cast<const EDataServiceError*>(&AException) != nullptr)
        return "EDataServiceError";
    if (dynamic_cast<const EBackendDatabaseError*>(&AException) != nullptr)
        return "EBackendDatabaseError";
    if (dynamic_cast<const ERemotingFormatError*>(&AException) != nullptr)
        return "ERemotingFormatError";
    if (dynamic_cast<const EConvertError*>(&AException) != nullptr)
        return "EConvertError";
    if (dynamic_cast<const EkwException*>(&AException) != nullptr)
        return "EkwException";
    return "Exception";
}

} // namespace

struct TBackend::TImpl {
    TBackendOptions Options;
    std::string DatabaseFile;
    bool TemporaryDatabase = false;
    std::unique_ptr<TBackendDatabase> Db;
    std::unique_ptr<TAesEnvelope> Envelope;
    std::unique_ptr<TReplayGuard> Replay;
    std::unique_ptr<httplib::Server> Server;
    std::thread Listener;
    std::atomic<bool> IsRunning{false};
    int Port = 0;
    std::mutex StartLock;

    // The account of the request's bearer token, when it names a live session.
    std::optional<int64_t> SessionAccount(const httplib::Request& ARequest) {
        const std::string header = ARequest.get_header_value("Authorization");
        constexpr std::string_view cBearer = "Bearer ";
        if (!header.starts_with(cBearer) || header.size() == cBearer.size())
            return std::nullopt;
        return Db->SessionAccount(Sha256(std::string_view(header).substr(cBearer.size())),
                                  NowSeconds() - cSessionLifetimeSeconds);
    }

    TRemoteAnswer Dispatch(const TRemoteRequest& ARequest, int64_t AAccountId) {
        TRemoteAnswer answer;
        try {
            if (ARequest.ServiceName != cDataServiceName)
                throw EDataServiceError("Unknown service '" + ARequest.ServiceName + "'.");
            if (ARequest.Method == cMethodGetData) {
                answer.Result =
                    EncodeTableData(Db->GetData(DecodeGetDataRequest(ARequest.Arguments), AAccountId));
            } else if (ARequest.Method == cMethodUpdateData) {
                TDADelta delta = DecodeDelta(ARequest.Arguments);
                answer.Result = EncodeDeltaResult(Db->UpdateData(delta, AAccountId), delta.Schema);
            } else {
                throw EDataServiceError("Unknown method '" + ARequest.Method + "' of the service '" +
                                        cDataServiceName + "'.");
            }
        } catch (const std::exception& e) {
            answer = TRemoteAnswer{};
            answer.IsException = true;
            answer.ExceptionClass = ExceptionClassName(e);
            answer.ExceptionMessage = e.what();
        }
        return answer;
    }

    void ServeDataService(const httplib::Request& ARequest, httplib::Response& AResponse) {
        std::optional<int64_t> account = SessionAccount(ARequest);
        if (!account)
            return PlainAnswer(AResponse, 401, "Unauthorized");
        TEnvelopeInfo info;
        TRemoteRequest request;
        try {
            std::string plain = Envelope->Open(ARequest.body, {}, &info);
            Replay->Accept(info);
            request = DecodeRequest(plain);
        } catch (const std::exception&) {
            return PlainAnswer(AResponse, 400, "Bad request");
        }
        TRemoteAnswer answer = Dispatch(request, *account);
        AResponse.status = 200;
        AResponse.set_content(Envelope->Seal(EncodeAnswer(answer), info.Nonce), "application/octet-stream");
    }

    void ServeLogin(const httplib::Request& ARequest, httplib::Response& AResponse) {
        nlohmann::json body = nlohmann::json::parse(ARequest.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return PlainAnswer(AResponse, 400, "Bad request");
        auto text = [&](const char* AName) {
            auto member = body.find(AName);
            return member != body.end() && member->is_string() ? member->get<std::string>() : std::string();
        };
        const std::string name = text("userNameOrEmailAddress");
        const std::string password = text("password");
        std::optional<TBackendUser> user;
        if (!name.empty())
            user = Db->FindUser(name);
        bool valid = false;
        if (user) {
            valid =
                !password.empty() &&
                SameSecret(HashPassword(password, user->PasswordSalt, user->Iterations), user->PasswordHash);
        } else {
            // The same work as for a known user, so the answer's time does not tell names apart.
            HashPassword(password, std::string(cPasswordSaltSize, '\0'), cPasswordIterations);
        }
        if (!valid) {
            nlohmann::json failure = {
                {"error",
                 {{"code", 404}, {"message", "Login failed!"}, {"details", "Invalid user name or password"}}},
                {"success", false}};
            AResponse.status = 500;
            AResponse.set_content(failure.dump(), "application/json");
            return;
        }
        const std::string token = HexText(RandomBytes(32));
        const std::string encryptedToken = HexText(RandomBytes(32));
        Db->AddSession(user->Id, Sha256(token), NowSeconds());
        nlohmann::json success = {{"result",
                                   {{"accessToken", token},
                                    {"encryptedAccessToken", encryptedToken},
                                    {"expireInSeconds", cSessionLifetimeSeconds},
                                    {"shouldResetPassword", false},
                                    {"passwordResetCode", nullptr},
                                    {"userId", user->Id}}},
                                  {"success", true}};
        AResponse.status = 200;
        AResponse.set_content(success.dump(), "application/json");
    }

    void Close() {
        if (Server)
            Server->stop();
        if (Listener.joinable())
            Listener.join();
        Server.reset();
        IsRunning = false;
        Db.reset();
        Envelope.reset();
        Replay.reset();
        if (TemporaryDatabase) {
            std::remove(DatabaseFile.c_str());
            std::remove((DatabaseFile + "-journal").c_str());
            TemporaryDatabase = false;
        }
        Port = 0;
    }
};

TBackend::TBackend(TBackendOptions AOptions)
    : FImpl(std::make_unique<TImpl>()) {
    FImpl->Options = std::move(AOptions);
}

TBackend::~TBackend() {
    Stop();
}

int TBackend::Start() {
    std::lock_guard lock(FImpl->StartLock);
    TImpl& impl = *FImpl;
    if (impl.IsRunning)
        return impl.Port;
    if (impl.Options.EnvelopePassword.empty())
        throw EkwException("The back end cannot start without the envelope password.");
    if (impl.Options.Demo && impl.Options.DemoPassword.empty())
        throw EkwException("The demo account needs a password.");
    try {
        impl.DatabaseFile = impl.Options.DatabaseFile;
        if (impl.DatabaseFile.empty()) {
            impl.DatabaseFile = TempFileName("vardell-backend-", "", ".sqlite");
            impl.TemporaryDatabase = true;
        }
        impl.Db = std::make_unique<TBackendDatabase>(impl.DatabaseFile);
        impl.Envelope = std::make_unique<TAesEnvelope>(impl.Options.EnvelopePassword);
        impl.Replay = std::make_unique<TReplayGuard>();
        if (impl.Options.Demo && !impl.Db->HasAccounts())
            SeedDemo(*this, impl.Options.DemoPassword);

        impl.Server = std::make_unique<httplib::Server>();
        impl.Server->set_payload_max_length(cMaxRequestBytes);
        // An idle kept-alive connection holds a worker until this time-out, and Stop waits
        // for the workers: keep it short.
        impl.Server->set_keep_alive_timeout(1);
        TImpl* self = FImpl.get();
        impl.Server->Post("/bin", [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
            self->ServeDataService(ARequest, AResponse);
        });
        impl.Server->Post("/api/tokenauth/authenticate",
                          [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
                              self->ServeLogin(ARequest, AResponse);
                          });
        impl.Server->set_exception_handler(
            [](const httplib::Request&, httplib::Response& AResponse, std::exception_ptr) {
                PlainAnswer(AResponse, 500, "Internal server error");
            });
        int port = impl.Options.Port;
        if (port == 0)
            port = impl.Server->bind_to_any_port(impl.Options.Host);
        else if (!impl.Server->bind_to_port(impl.Options.Host, port))
            port = -1;
        if (port <= 0)
            throw EkwException("The back end cannot listen on " + impl.Options.Host + ":" +
                               std::to_string(impl.Options.Port) + ".");
        impl.Port = port;
        httplib::Server* server = impl.Server.get();
        auto ended = std::make_shared<std::atomic<bool>>(false);
        impl.Listener = std::thread([server, ended] {
            server->listen_after_bind();
            *ended = true;
        });
        // Stop must not come before the listener runs, or it would not see the stop.
        while (!server->is_running() && !*ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!server->is_running())
            throw EkwException("The back end stopped listening at once.");
        impl.IsRunning = true;
    } catch (...) {
        impl.Close();
        throw;
    }
    return impl.Port;
}

void TBackend::Stop() {
    std::lock_guard lock(FImpl->StartLock);
    FImpl->Close();
}

bool TBackend::Running() const noexcept {
    return FImpl->IsRunning;
}

int TBackend::Port() const noexcept {
    return FImpl->Port;
}

std::string TBackend::BaseUrl() const {
    return "http://" + FImpl->Options.Host + ":" + std::to_string(FImpl->Port);
}

std::string TBackend::DataServiceUrl() const {
    return BaseUrl() + "/bin";
}

TBackendDatabase& TBackend::Database() {
    if (!FImpl->Db)
        throw EkwException("The back end is not started.");
    return *FImpl->Db;
}

int64_t TBackend::AddAccount(const std::string& AAccountName, const std::string& AUserName,
                             const std::string& AEmail, const std::string& APassword, int64_t* AUserId) {
    TBackendDatabase& db = Database();
    const std::string salt = RandomBytes(cPasswordSaltSize);
    const std::string hash = HashPassword(APassword, salt, cPasswordIterations);
    return db.InSavepoint([&] {
        int64_t accountId = db.AddAccount(AAccountName);
        int64_t userId = db.AddUser(accountId, AUserName, AEmail, salt, hash, cPasswordIterations);
        if (AUserId != nullptr)
            *AUserId = userId;
        return accountId;
    });
}

} // namespace vardell
