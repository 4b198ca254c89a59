#include "server/Backend.h"

#include "server/BackendDatabase.h"
#include "server/BackendErrors.h"
#include "server/ConnectionLoop.h"
#include "server/Credentials.h"
#include "server/DemoSeed.h"
#include "server/EntityRoutes.h"
#include "server/ServerTables.h"

#include "remoting/BinaryStream.h"
#include "remoting/Delta.h"
#include "remoting/Envelope.h"
#include "remoting/LargeBuffers.h"
#include "remoting/Message.h"
#include "remoting/RemotingErrors.h"
#include "remoting/TableShapes.h"
#include "remoting/TableStreamer.h"

#include "core/Crypto.h"
#include "core/Helpers.h"
#include "core/Logging.h"
#include "core/SystemUtils.h"

#include <httplib.h>
#include <netdb.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace vardell {

namespace {

// The requests one connection may carry before the server closes it.
constexpr size_t cKeepAliveRequests = 1000;
// How often the expired sessions are deleted while the back end runs (and once at its start).
constexpr auto cSessionPurgeInterval = std::chrono::minutes(10);

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void PlainAnswer(httplib::Response& AResponse, int AStatus, const char* AText) {
    AResponse.status = AStatus;
    AResponse.set_content(AText, "text/plain");
}

// Answers AStatus with AText and drops the connection after it, so that a body the request
// still carries is neither read nor taken for the next request of the connection. (The
// server closes a connection whose answer's content provider gives up; this one gives up
// once it has written the whole text.)
void RefuseAndClose(httplib::Response& AResponse, int AStatus, const std::string& AText,
                    const char* AContentType = "text/plain") {
    AResponse.status = AStatus;
    AResponse.set_header("Connection", "close");
    const std::string text = AText;
    AResponse.set_content_provider(text.size(), AContentType,
                                   [text](size_t AOffset, size_t, httplib::DataSink& ASink) {
                                       ASink.write(text.data() + AOffset, text.size() - AOffset);
                                       return false;
                                   });
}

constexpr const char* cDataServicePath = "/bin";
constexpr const char* cLoginPath = "/api/tokenauth/authenticate";
constexpr const char* cTokenLoginPath = "/api/tokenauth/getclienttoken";
// Checks a user name and password of the caller's account without a login of its own.
constexpr const char* cVerifyPath = "/api/tokenauth/verify";
constexpr const char* cClientConfigPath = "/privateapi/getconfig";
constexpr const char* cUserConfigPath = "/privateapi/getuserconfig";
// The entity routes: a route, a record's id after it, and a child route or an action after that
// (EntityRoutes.h).
constexpr const char* cEntityPathPattern = R"(/privateapi/[a-z]+(/[^/]*(/[a-z]+)?)?)";

// The public pages: the portal's stand-ins and the sign-on address that opens one of them.
constexpr const char* cPortalRoutes[] = {cForgotPasswordRoute, cManageUsersRoute, cMyAccountRoute};

bool IsPublicGetPath(std::string_view APath) {
    return APath == cSetupFileRoute || APath == cClientRedirectRoute ||
           std::ranges::find(cPortalRoutes, APath) != std::end(cPortalRoutes);
}

// The REST API's routes, each of which names its tenant.
bool IsRestPath(std::string_view APath) {
    return APath == "/api" || APath.starts_with("/api/") || APath == "/privateapi" ||
           APath.starts_with("/privateapi/");
}

// Whether "Abp.TenantId" names ATenantId; a request without it means the back end's own tenant.
bool OwnTenant(const httplib::Request& ARequest, int64_t ATenantId) {
    const size_t count = ARequest.get_header_value_count("Abp.TenantId");
    if (count == 0)
        return true;
    const std::string value = ARequest.get_header_value("Abp.TenantId");
    if (count != 1 || value.empty() || value.size() > 18 ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::stoll(value) == ATenantId;
}

// The media types of the bodies the routes take.
constexpr const char* cJsonType = "application/json";
constexpr const char* cDataServiceType = "application/octet-stream";

// What a route takes as its body: none, or one of at most Limit bytes of the media type Type,
// which is read only for a live session when NeedsSession.
struct TBodyRule {
    bool Served = false;
    bool TakesBody = false;
    size_t Limit = 0;
    const char* Type = nullptr;
    bool NeedsSession = false;
};

TBodyRule BodyRule(const httplib::Request& ARequest) {
    if (ARequest.method == "POST" && ARequest.path == cDataServicePath)
        return {true, true, cDataServiceBodyLimit, cDataServiceType, true};
    if (ARequest.method == "POST" && ARequest.path == cLoginPath)
        return {true, true, cLoginBodyLimit, cJsonType, false};
    if (ARequest.method == "POST" && ARequest.path == cVerifyPath)
        return {true, true, cLoginBodyLimit, cJsonType, true};
    if (ARequest.method == "GET" && (ARequest.path == cTokenLoginPath || ARequest.path == cClientConfigPath ||
                                     ARequest.path == cUserConfigPath || IsPublicGetPath(ARequest.path)))
        return {true, false};
    const int64_t entity = EntityBodyLimit(ARequest.method, ARequest.path);
    if (entity == cNoEntityRoute)
        return {};
    return {true, entity > 0, static_cast<size_t>(std::max<int64_t>(0, entity)), cJsonType, true};
}

// AText as it may go into the log: at most 100 characters, those outside printable ASCII as '?'.
std::string Printable(std::string_view AText) {
    std::string text(AText.substr(0, 100));
    std::ranges::replace_if(
        text, [](char AChar) { return AChar < ' ' || AChar > '~'; }, '?');
    return text;
}

// The media type of a Content-Type value: before its parameters, without blanks, in lower case.
std::string MediaType(std::string_view AValue) {
    return LowerCase(Trim(AValue.substr(0, AValue.find(';'))));
}

struct TRefusal {
    int Status;
    const char* Text;
    // What the log says of the refusal; empty for those not worth a line.
    std::string LogText = {};
};

// The refusal of a request on its head alone, before any of its body is read: a route the
// back end does not serve, a REST request of another tenant, a body not sent as one declared
// length (chunked, compressed or of no stated length), a declared length over the route's
// limit, and a body of a media type the route does not take (one without a type is taken for
// plain bytes). The GET routes take no body at all.
std::optional<TRefusal> HeadRefusal(const httplib::Request& ARequest, int64_t ATenantId) {
    const TBodyRule rule = BodyRule(ARequest);
    if (!rule.Served)
        return TRefusal{404, "Not found"};
    if (IsRestPath(ARequest.path) && !OwnTenant(ARequest, ATenantId))
        return TRefusal{401, "Unauthorized"};
    if (!rule.TakesBody && ARequest.has_header("Transfer-Encoding"))
        return TRefusal{413, "Payload too large"};
    if (!rule.TakesBody && !ARequest.has_header("Content-Length"))
        return std::nullopt;
    if (ARequest.has_header("Transfer-Encoding") || !ARequest.has_header("Content-Length"))
        return TRefusal{411, "Length required"};
    const std::string encoding = ARequest.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "identity")
        return TRefusal{415, "Unsupported media type"};
    if (ARequest.get_header_value_count("Content-Length") != 1)
        return TRefusal{400, "Bad request"};
    const std::string declared = ARequest.get_header_value("Content-Length");
    if (declared.empty() || declared.find_first_not_of("0123456789") != std::string::npos)
        return TRefusal{400, "Bad request"};
    // Past the limit by its digits alone, before a long number could overflow.
    const size_t significant = declared.size() - std::min(declared.find_first_not_of('0'), declared.size());
    if (significant > 12 || std::stoull(declared) > rule.Limit)
        return TRefusal{413, "Payload too large"};
    if (!rule.TakesBody)
        return std::nullopt;
    const size_t types = ARequest.get_header_value_count("Content-Type");
    const std::string type =
        types == 0 ? cDataServiceType : MediaType(ARequest.get_header_value("Content-Type"));
    if (types > 1 || type != rule.Type)
        return TRefusal{415, "Unsupported media type",
                        "A request to " + Printable(ARequest.method) + " " + Printable(ARequest.path) +
                            " was refused: the route takes no body of " +
                            (types > 1 ? std::string("more than one type") : "type " + Printable(type)) +
                            "."};
    return std::nullopt;
}

void JsonAnswer(httplib::Response& AResponse, int AStatus, const nlohmann::json& ABody) {
    AResponse.status = AStatus;
    AResponse.set_content(ABody.dump(), "application/json");
}

// A refusal of the REST API in its error form. (The client takes a 500 whose body holds "404"
// for a failed login: no other answer of status 500 may.)
void ErrorAnswer(httplib::Response& AResponse, int AStatus, const char* AMessage) {
    AResponse.status = AStatus;
    AResponse.set_content(ErrorBody(AStatus, AMessage), "application/json");
}

// The bearer token of the request's "Authorization" header, or "" when it has none.
std::string BearerToken(const httplib::Request& ARequest) {
    const std::string header = ARequest.get_header_value("Authorization");
    constexpr std::string_view cBearer = "Bearer ";
    if (!header.starts_with(cBearer))
        return {};
    return header.substr(cBearer.size());
}

// The form of the tokens the back end hands out (access and pre-authorisation tokens alike).
bool IsTokenForm(std::string_view AToken) {
    return AToken.size() == 64 && AToken.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

nlohmann::json UserJson(const TBackendUserRecord& AUser) {
    return {{"id", AUser.Id},
            {"accountId", AUser.AccountId},
            {"email", AUser.Email},
            {"firstName", AUser.FirstName},
            {"surname", AUser.Surname},
            {"isAdministrator", AUser.IsAdministrator},
            {"isActive", AUser.IsActive},
            {"isInternal", AUser.IsInternal},
            {"isTempPassword", AUser.IsTempPassword}};
}

// A login refused for the failures before it, answered at once: AWait is how long until the
// next one is taken.
void TooManyFailedLogins(httplib::Response& AResponse, std::chrono::milliseconds AWait) {
    const nlohmann::json refusal = {
        {"error",
         {{"code", 429}, {"message", "Too many failed logins. Try again later."}, {"details", nullptr}}},
        {"success", false}};
    AResponse.status = 429;
    AResponse.set_header("Retry-After", std::to_string(RetryAfterSeconds(AWait)));
    AResponse.set_content(refusal.dump(), "application/json");
}

// The answer of a failed password login, alike for every name.
void LoginFailed(httplib::Response& AResponse) {
    const nlohmann::json failure = {
        {"error",
         {{"code", 404}, {"message", "Login failed!"}, {"details", "Invalid user name or password"}}},
        {"success", false}};
    AResponse.status = 500;
    AResponse.set_content(failure.dump(), "application/json");
}

// The HTTP library's own processing of a request (routing, handlers, answers), run on one
// request at a time by the connection loop. The library takes its listening socket's being gone
// for the server's stopping and then breaks off the answers it streams: it is told of one while
// the back end serves (the loop listens; the library never does).
class TRouter final : public httplib::Server {
public:
    using httplib::Server::process_request;

    void SetServing(bool AServing) { svr_sock_ = AServing ? 0 : INVALID_SOCKET; }
};

// A new salt and the hash of APassword with it; a password the login would refuse unchecked
// could never be used.
std::pair<std::string, std::string> NewPasswordHash(const std::string& APassword, int AIterations) {
    if (APassword.empty() || APassword.size() > cMaxPasswordLength)
        throw EkwException("A password must have 1 to " + std::to_string(cMaxPasswordLength) +
                           " characters.");
    std::string salt = RandomBytes(cPasswordSaltSize);
    std::string hash = HashPassword(APassword, salt, AIterations);
    return {std::move(salt), std::move(hash)};
}

// The bytes of the setup program AFile, or nothing when it is no readable regular file.
std::optional<std::string> ReadSetupFile(const std::string& AFile) {
    std::error_code error;
    if (AFile.empty() || !std::filesystem::is_regular_file(AFile, error))
        return std::nullopt;
    std::ifstream file(AFile, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

// A stand-in page of the web portal.
std::string PortalPage(std::string_view APath) {
    std::string_view title = "My account";
    std::string_view text = "The account's details and settings are kept on the web portal.";
    if (APath == cForgotPasswordRoute) {
        title = "Forgot password";
        text = "A new password is set on the web portal.";
    } else if (APath == cManageUsersRoute) {
        title = "Users";
        text = "The account's users are managed on the web portal.";
    }
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Vardell - ";
    page.append(title).append("</title></head>\n<body><h1>").append(title).append("</h1>\n<p>");
    page.append(text).append(
        "</p>\n<p>This local back end stands in for the web portal.</p></body></html>\n");
    return page;
}

// Whether the table of a fetch is one of the image tables.
bool IsImageTable(std::string_view ATableName) {
    const TServerTable* table = FindServerTable(ATableName);
    return table != nullptr && table->Shape == FindDAShape("Image");
}

// The connection loop's settings of the back end's options.
TConnectionOptions ConnectionOptions(const TBackendOptions& AOptions) {
    TConnectionOptions options;
    options.Host = AOptions.Host;
    options.Port = AOptions.Port;
    options.Workers = AOptions.Workers;
    options.HeadTimeout = AOptions.HeadTimeout;
    options.BodyTimeout = AOptions.BodyTimeout;
    options.MinimumBodyRate = AOptions.MinimumBodyRate;
    options.ReadTimeout = AOptions.ReadTimeout;
    options.WriteTimeout = AOptions.WriteTimeout;
    options.IdleTimeout = AOptions.IdleTimeout;
    options.MaxConnections = AOptions.MaxConnections;
    options.MaxConnectionsPerAddress = AOptions.MaxConnectionsPerAddress;
    options.MaxHeadsPerAddress = AOptions.MaxHeadsPerAddress;
    options.MaxRequestsPerConnection = cKeepAliveRequests;
    return options;
}

// The class and the text of the exception AError, for the log. A parse error of JSON quotes
// the text it read, which may be a body: only where it stopped is told.
std::string DescribeException(const std::exception_ptr& AError) {
    try {
        std::rethrow_exception(AError);
    } catch (const nlohmann::json::parse_error& e) {
        return "nlohmann::json::parse_error at byte " + std::to_string(e.byte);
    } catch (const std::exception& e) {
        return TypeDisplayName(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "an exception of no known class";
    }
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
    std::unique_ptr<TRouter> Server;
    std::unique_ptr<TConnectionLoop> Connections;
    std::unique_ptr<TLoginThrottle> Throttle;
    std::atomic<bool> IsRunning{false};
    // Every request whose head was read, refused or served, since the start.
    std::atomic<uint64_t> RequestsServed{0};
    // The latest of them, for tests (method, path and query only).
    mutable std::mutex RecordLock;
    std::deque<TRecordedRequest> Recorded;
    // The password hashes the logins have begun since the start.
    std::atomic<uint64_t> PasswordsChecked{0};
    int Port = 0;
    std::mutex StartLock;
    // Deletes the expired sessions every cSessionPurgeInterval until Close.
    std::thread SessionPurger;
    std::mutex PurgerLock;
    std::condition_variable PurgerWake;
    bool PurgerStopping = false;
    // Ends the waits of the delayed image fetches when the back end stops.
    std::mutex DelayLock;
    std::condition_variable DelayWake;
    bool DelaysEnded = false;

    std::string BaseUrl() const { return "http://" + Options.Host + ":" + std::to_string(Port); }

    void Record(const httplib::Request& ARequest) {
        const size_t query = ARequest.target.find('?');
        TRecordedRequest recorded{ARequest.method, ARequest.path,
                                  query == std::string::npos ? std::string()
                                                             : ARequest.target.substr(query + 1)};
        std::lock_guard lock(RecordLock);
        if (Recorded.size() == cRecordedRequestsLimit)
            Recorded.pop_front();
        Recorded.push_back(std::move(recorded));
    }

    // The setup program's address: the configured one, else the back end's own route when it
    // serves a setup file.
    std::string DownloadUrl() const {
        const TBackendClientConfig& config = Options.ClientConfig;
        if (!config.DownloadUrl.empty() || config.SetupFile.empty())
            return config.DownloadUrl;
        return BaseUrl() + cSetupFileRoute;
    }

    // Waits ADelay unless the back end stops first; false when it stopped.
    bool WaitUnlessStopped(std::chrono::milliseconds ADelay) {
        std::unique_lock lock(DelayLock);
        return !DelayWake.wait_for(lock, ADelay, [this] { return DelaysEnded; });
    }

    void EndDelays() {
        {
            std::lock_guard lock(DelayLock);
            DelaysEnded = true;
        }
        DelayWake.notify_all();
    }

    void PurgeExpiredSessions() {
        Db->PurgeSessions(NowSeconds() - cSessionLifetimeSeconds);
        Db->PurgePreAuthTokens(NowSeconds() - cPreAuthTokenLifetimeSeconds);
    }

    void StartSessionPurger() {
        PurgerStopping = false;
        SessionPurger = std::thread([this] {
            std::unique_lock lock(PurgerLock);
            while (!PurgerWake.wait_for(lock, cSessionPurgeInterval, [this] { return PurgerStopping; })) {
                try {
                    PurgeExpiredSessions();
                } catch (const std::exception& e) {
                    Log().Error(std::string("Cannot delete the expired sessions: ") + e.what());
                }
            }
        });
    }

    void StopSessionPurger() {
        {
            std::lock_guard lock(PurgerLock);
            PurgerStopping = true;
        }
        PurgerWake.notify_all();
        if (SessionPurger.joinable())
            SessionPurger.join();
    }

    // How the connection loop reads the body of a request whose head has arrived: a body the
    // head refuses is never read, and an authenticated route's only for a live session.
    TBodyReading BodyReading(const httplib::Request& ARequest) const {
        if (HeadRefusal(ARequest, Options.TenantId))
            return TBodyReading::None;
        const TBodyRule rule = BodyRule(ARequest);
        if (!rule.TakesBody)
            return TBodyReading::None;
        return rule.NeedsSession ? TBodyReading::WholeOnceAllowed : TBodyReading::Whole;
    }

    // The account of the request's bearer token, when it names a live session.
    std::optional<int64_t> SessionAccount(const httplib::Request& ARequest) {
        const std::optional<TDataCaller> caller = SessionCaller(ARequest);
        return caller ? std::optional<int64_t>(caller->AccountId) : std::nullopt;
    }

    // The user and account of the request's bearer token, when it names a live session.
    std::optional<TDataCaller> SessionCaller(const httplib::Request& ARequest) {
        const std::string token = BearerToken(ARequest);
        if (token.empty())
            return std::nullopt;
        const std::optional<TBackendSession> session = Db->FindSession(Sha256(token));
        if (!session || session->CreatedAtSeconds < NowSeconds() - cSessionLifetimeSeconds)
            return std::nullopt;
        return TDataCaller{session->AccountId, session->UserId, session->IsAdministrator};
    }

    // The live session of a REST request's bearer token; otherwise answers 401 for a missing
    // or unknown token and 419 for an expired one.
    std::optional<TBackendSession> RestSession(const httplib::Request& ARequest,
                                               httplib::Response& AResponse) {
        const std::string token = BearerToken(ARequest);
        std::optional<TBackendSession> session;
        if (IsTokenForm(token))
            session = Db->FindSession(Sha256(token));
        if (!session) {
            ErrorAnswer(AResponse, 401, "You are not logged in.");
            return std::nullopt;
        }
        if (session->CreatedAtSeconds < NowSeconds() - cSessionLifetimeSeconds) {
            ErrorAnswer(AResponse, 419, "Your session has expired. Please log in again.");
            return std::nullopt;
        }
        return session;
    }

    // The encoded answer to ARequest.
    std::string Dispatch(const TRemoteRequest& ARequest, const TDataCaller& ACaller) {
        TRemoteAnswer answer;
        try {
            if (ARequest.ServiceName != cDataServiceName)
                throw EDataServiceError("Unknown service '" + ARequest.ServiceName + "'.");
            if (ARequest.Method == cMethodGetData) {
                // The rows go from the statement straight into the answer.
                const TGetDataRequest request = DecodeGetDataRequest(ARequest.Arguments);
                if (Options.ImageTablesDelay.count() > 0 && IsImageTable(request.TableName) &&
                    !WaitUnlessStopped(Options.ImageTablesDelay))
                    throw EDataServiceError("The back end is stopping.");
                TBinWriter writer;
                const size_t lengthAt = BeginAnswerResult(writer);
                Db->WriteData(request, ACaller, writer);
                EndAnswerResult(writer, lengthAt);
                return writer.TakeBytes();
            }
            if (ARequest.Method == cMethodUpdateData) {
                TDADelta delta = DecodeDelta(ARequest.Arguments);
                answer.Result = EncodeDeltaResult(Db->UpdateData(delta, ACaller), delta.Schema);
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
        return EncodeAnswer(answer);
    }

    // One request body of the data service for a session of ACaller.
    TDataServiceReply ServeBody(const std::string& ABody, const TDataCaller& ACaller) {
        TEnvelopeInfo info;
        TRemoteRequest request;
        try {
            std::string plain = Envelope->Open(ABody, {}, &info);
            Replay->Accept(info);
            request = DecodeRequest(plain);
        } catch (const std::exception&) {
            return {400, {}};
        }
        return {200, Envelope->SealInPlace(Dispatch(request, ACaller), info.Nonce)};
    }

    // The head has passed HeadRefusal; the body is read only for a live session.
    void ServeDataService(const httplib::Request& ARequest, httplib::Response& AResponse,
                          const httplib::ContentReader& AReader) {
        const std::optional<TDataCaller> caller = SessionCaller(ARequest);
        if (!caller)
            return RefuseAndClose(AResponse, 401, "Unauthorized");
        std::string body;
        const bool read = AReader([&](const char* AData, size_t ASize) {
            if (body.size() + ASize > cDataServiceBodyLimit)
                return false;
            body.append(AData, ASize);
            return true;
        });
        if (!read)
            return RefuseAndClose(AResponse, 400, "Bad request");
        TDataServiceReply reply = ServeBody(body, *caller);
        if (reply.Status != 200)
            return PlainAnswer(AResponse, reply.Status, "Bad request");
        AResponse.status = 200;
        // Sent from the answer itself rather than from a copy of it.
        auto answer = std::make_shared<std::string>(std::move(reply.Body));
        AResponse.set_content_provider(answer->size(), "application/octet-stream",
                                       [answer](size_t AOffset, size_t ALength, httplib::DataSink& ASink) {
                                           return ASink.write(answer->data() + AOffset, ALength);
                                       });
    }

    // Answers a counted failure that locked the user or the address out, or that makes the next
    // login wait, with 429; false for a failure that is answered as such.
    bool AnswerThrottled(httplib::Response& AResponse, const TLoginThrottle::TFailure& AFailure) {
        if (AFailure.LockedOut)
            TooManyFailedLogins(AResponse, Options.LoginThrottle.LockoutDuration);
        else if (AFailure.Delay.count() > 0)
            TooManyFailedLogins(AResponse, AFailure.Delay);
        else
            return false;
        return true;
    }

    // A password checked for a login or a verification: the user the name resolves to, active,
    // and the throttle's attempt, to be counted as succeeded once answered.
    struct TPasswordCheck {
        TBackendUserRecord User;
        TLoginThrottle::TAttempt Attempt;
    };

    // Checks the name and password of the JSON body ABody with the user AFind resolves the name
    // to. The check is reserved with the throttle before the password is hashed, and counted
    // against that user (an unknown name under its own key) and against the client's address.
    // A bad body, a refusal of the throttle and a failed check (unknown, inactive or refused
    // user, wrong password) are answered here and give nothing.
    template <typename TFind>
    std::optional<TPasswordCheck> CheckPassword(const httplib::Request& ARequest, const std::string& ABody,
                                                httplib::Response& AResponse, TFind&& AFind) {
        nlohmann::json body = nlohmann::json::parse(ABody, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            PlainAnswer(AResponse, 400, "Bad request");
            return std::nullopt;
        }
        auto text = [&](const char* AName) {
            auto member = body.find(AName);
            return member != body.end() && member->is_string() ? member->get<std::string>() : std::string();
        };
        const std::string name = text("userNameOrEmailAddress");
        const std::string password = text("password");
        // A name longer than any user's fails without being looked up or any password being
        // hashed, counted against the address alone.
        const bool lookedUp = name.size() <= cMaxLoginNameLength;
        std::optional<TBackendUser> user;
        std::optional<TLoginThrottle::TKey> counted;
        if (!name.empty() && lookedUp) {
            user = AFind(name);
            counted = user ? Throttle->UserKey(user->Id) : Throttle->NameKey(name);
        }
        // A locked-out user or address, or one with as many checks under way as may still
        // fail, is refused before any password is hashed.
        TLoginThrottle::TAttempt attempt = Throttle->Reserve(
            counted, Throttle->AddressKey(ARequest.remote_addr), TLoginThrottle::TClock::now());
        if (!attempt.Granted()) {
            TooManyFailedLogins(AResponse, attempt.Wait());
            return std::nullopt;
        }
        // A password longer than any the login takes fails like a wrong one, after the same
        // work on its first characters; an unknown user costs the same work as a known one, so
        // the answer's time does not tell names apart.
        const std::string_view checked = std::string_view(password).substr(0, cMaxPasswordLength);
        bool valid = false;
        if (lookedUp)
            ++PasswordsChecked;
        if (user) {
            const std::string hash = HashPassword(checked, user->PasswordSalt, user->Iterations);
            valid = !password.empty() && password.size() <= cMaxPasswordLength &&
                    SameSecret(hash, user->PasswordHash);
        } else if (lookedUp) {
            HashPassword(checked, std::string(cPasswordSaltSize, '\0'), cPasswordIterations);
        }
        std::optional<TBackendUserRecord> record;
        if (valid)
            record = Db->ReadUser(user->Id);
        if (!record || !record->IsActive) {
            if (!AnswerThrottled(AResponse, attempt.Failed(TLoginThrottle::TClock::now())))
                LoginFailed(AResponse);
            return std::nullopt;
        }
        return TPasswordCheck{std::move(*record), std::move(attempt)};
    }

    // The password login; an inactive user fails as a wrong password does.
    void ServeLogin(const httplib::Request& ARequest, httplib::Response& AResponse) {
        std::optional<TPasswordCheck> check =
            CheckPassword(ARequest, ARequest.body, AResponse, [&](const std::string& AName) { return Db->FindUser(AName); });
        if (!check)
            return;
        AnswerNewSession(AResponse, check->User.Id);
        check->Attempt.Succeeded(TLoginThrottle::TClock::now());
    }

    // The check of a user name and password for the session's own account (an administrator's
    // approval given at another user's desk): the session's bearer is needed, the body is read
    // only for a live session, and the check is reserved and counted with the throttle as a
    // password login is. Any other account's user, an unknown or inactive user and a wrong
    // password fail alike, as a failed login. Neither a session nor a token is made.
    void ServeVerify(const httplib::Request& ARequest, httplib::Response& AResponse,
                     const httplib::ContentReader& AReader) {
        const std::optional<TBackendSession> session = RestSession(ARequest, AResponse);
        if (!session)
            return RefuseAndClose(AResponse, AResponse.status, AResponse.body, "application/json");
        std::string raw;
        const bool read = AReader([&](const char* AData, size_t ASize) {
            if (raw.size() + ASize > cLoginBodyLimit)
                return false;
            raw.append(AData, ASize);
            return true;
        });
        if (!read)
            return RefuseAndClose(AResponse, 400, ErrorBody(400, "Bad request"), "application/json");
        std::optional<TPasswordCheck> check =
            CheckPassword(ARequest, raw, AResponse, [&](const std::string& AName) {
                return Db->FindAccountUser(session->AccountId, AName);
            });
        if (!check)
            return;
        check->Attempt.Succeeded(TLoginThrottle::TClock::now());
        JsonAnswer(AResponse, 200,
                   {{"result", {{"userId", check->User.Id}, {"isAdministrator", check->User.IsAdministrator}}},
                    {"success", true}});
    }

    // A new session of AUserId, answered as a successful login.
    void AnswerNewSession(httplib::Response& AResponse, int64_t AUserId) {
        const std::string token = HexText(RandomBytes(32));
        const std::string encryptedToken = HexText(RandomBytes(32));
        Db->AddSession(AUserId, Sha256(token), NowSeconds());
        JsonAnswer(AResponse, 200,
                   {{"result",
                     {{"accessToken", token},
                      {"encryptedAccessToken", encryptedToken},
                      {"expireInSeconds", cSessionLifetimeSeconds},
                      {"shouldResetPassword", false},
                      {"passwordResetCode", nullptr},
                      {"userId", AUserId}}},
                    {"success", true}});
    }

    // The login by a pre-authorisation token (the bearer), which it uses up. Its failures are
    // counted against the client's address like those of the password login. There is no
    // template account here: either way the token's own user logs in.
    void ServeTokenLogin(const httplib::Request& ARequest, httplib::Response& AResponse) {
        const std::string useTemplate = ARequest.get_param_value("useTemplateAccount");
        if (ARequest.get_param_value_count("useTemplateAccount") != 1 ||
            (useTemplate != "true" && useTemplate != "false"))
            return ErrorAnswer(AResponse, 400, "The parameter useTemplateAccount must be true or false.");
        TLoginThrottle::TAttempt attempt = Throttle->Reserve(
            std::nullopt, Throttle->AddressKey(ARequest.remote_addr), TLoginThrottle::TClock::now());
        if (!attempt.Granted())
            return TooManyFailedLogins(AResponse, attempt.Wait());
        const std::string token = BearerToken(ARequest);
        std::optional<int64_t> userId;
        if (IsTokenForm(token))
            userId = Db->TakePreAuthToken(Sha256(token), NowSeconds() - cPreAuthTokenLifetimeSeconds);
        if (userId && !Db->ReadUser(*userId))
            userId.reset();
        if (!userId) {
            if (!AnswerThrottled(AResponse, attempt.Failed(TLoginThrottle::TClock::now())))
                ErrorAnswer(AResponse, 401, "The pre-authorisation token is not valid.");
            return;
        }
        AnswerNewSession(AResponse, *userId);
        attempt.Succeeded(TLoginThrottle::TClock::now());
    }

    // The program's configuration, asked for before any login; a program older than the
    // configured minimum is told where the new version is.
    // The update's answer carries the SHA-256 of the setup file as it is at this request.
    void ServeClientConfig(const httplib::Request& ARequest, httplib::Response& AResponse) {
        const TBackendClientConfig& config = Options.ClientConfig;
        if (!config.MinimumClientVersion.empty() &&
            CompareVersions(ARequest.get_header_value("ClientVersion"), config.MinimumClientVersion) < 0) {
            nlohmann::json update = {
                {"message", "A newer version of the program is required. Please install it."},
                {"downloadUrl", DownloadUrl()}};
            if (!config.SetupFile.empty()) {
                if (const std::optional<std::string> setup = ReadSetupFile(config.SetupFile))
                    update["sha256"] = HexText(Sha256(*setup));
                else
                    Log().Error("The setup file " + config.SetupFile + " cannot be read.");
            }
            return JsonAnswer(AResponse, 426, update);
        }
        JsonAnswer(AResponse, 200,
                   {{"downloadUrl", DownloadUrl()},
                    {"name", config.Name},
                    {"onlineHelpUrl", config.OnlineHelpUrl},
                    {"appUrl", config.AppUrl.empty() ? BaseUrl() : config.AppUrl}});
    }

    // The setup program, read at this request.
    void ServeSetupFile(httplib::Response& AResponse) {
        std::optional<std::string> setup = ReadSetupFile(Options.ClientConfig.SetupFile);
        if (!setup)
            return PlainAnswer(AResponse, 404, "Not found");
        AResponse.status = 200;
        AResponse.set_header("Content-Disposition", "attachment; filename=\"VardellSetup.exe\"");
        if (setup->empty())
            return AResponse.set_content("", "application/octet-stream");
        auto bytes = std::make_shared<std::string>(std::move(*setup));
        AResponse.set_content_provider(bytes->size(), "application/octet-stream",
                                       [bytes](size_t AOffset, size_t ALength, httplib::DataSink& ASink) {
                                           return ASink.write(bytes->data() + AOffset, ALength);
                                       });
    }

    void ServePortalPage(const httplib::Request& ARequest, httplib::Response& AResponse) {
        AResponse.status = 200;
        AResponse.set_content(PortalPage(ARequest.path), "text/html; charset=utf-8");
    }

    // The sign-on address of a logged-in program: opens one of the back end's own portal pages
    // for a live session of its tenant. The query carries the session's tokens, so neither the
    // query nor a token goes into the log or into any answer.
    void ServeClientRedirect(const httplib::Request& ARequest, httplib::Response& AResponse) {
        AResponse.set_header("Cache-Control", "no-store");
        auto single = [&](const char* AName) -> std::optional<std::string> {
            if (ARequest.get_param_value_count(AName) != 1)
                return std::nullopt;
            return ARequest.get_param_value(AName);
        };
        const std::optional<std::string> tenant = single("tenantid");
        if (!tenant || tenant->empty() || tenant->size() > 18 ||
            tenant->find_first_not_of("0123456789") != std::string::npos ||
            std::stoll(*tenant) != Options.TenantId) {
            Log().Warning("A client sign-on was refused: it names another tenant.");
            return PlainAnswer(AResponse, 401, "Unauthorized");
        }
        // Only to a page of this back end, named exactly.
        const std::optional<std::string> target = single("redirecturl");
        const char* page = nullptr;
        for (const char* route : cPortalRoutes)
            if (target && *target == BaseUrl() + route)
                page = route;
        if (page == nullptr) {
            Log().Warning("A client sign-on was refused: it does not lead to a page of this back end.");
            return PlainAnswer(AResponse, 400, "Bad request");
        }
        const std::optional<std::string> token = single("token");
        std::optional<TBackendSession> session;
        if (token && IsTokenForm(*token))
            session = Db->FindSession(Sha256(*token));
        if (!session || session->CreatedAtSeconds < NowSeconds() - cSessionLifetimeSeconds ||
            !Db->ReadUser(session->UserId)) {
            Log().Warning("A client sign-on was refused: its session is unknown or has expired.");
            return PlainAnswer(AResponse, 401, "Unauthorized");
        }
        Log().Info("Client sign-on of user " + std::to_string(session->UserId) + " to " + page + ".");
        AResponse.status = 302;
        AResponse.set_header("Location", BaseUrl() + page);
        AResponse.set_content("Found", "text/plain");
    }

    // The logged-in user.
    void ServeUserConfig(const httplib::Request& ARequest, httplib::Response& AResponse) {
        const std::optional<TBackendSession> session = RestSession(ARequest, AResponse);
        if (!session)
            return;
        const std::optional<TBackendUserRecord> user = Db->ReadUser(session->UserId);
        if (!user)
            return ErrorAnswer(AResponse, 401, "You are not logged in.");
        JsonAnswer(AResponse, 200, {{"user", UserJson(*user)}});
    }

    // An entity route, for the session's user. The head has passed HeadRefusal; a body
    // (AReader, for the verbs that take one) is read only for a live session.
    void ServeEntityRoute(const httplib::Request& ARequest, httplib::Response& AResponse,
                          const httplib::ContentReader* AReader) {
        const std::optional<TBackendSession> session = RestSession(ARequest, AResponse);
        if (!session) {
            if (AReader != nullptr)
                RefuseAndClose(AResponse, AResponse.status, AResponse.body, "application/json");
            return;
        }
        std::string body;
        if (AReader != nullptr) {
            const auto limit =
                static_cast<size_t>(std::max<int64_t>(0, EntityBodyLimit(ARequest.method, ARequest.path)));
            const bool read = (*AReader)([&](const char* AData, size_t ASize) {
                if (body.size() + ASize > limit)
                    return false;
                body.append(AData, ASize);
                return true;
            });
            if (!read)
                return RefuseAndClose(AResponse, 400, ErrorBody(400, "Bad request"), "application/json");
        }
        const TEntityReply reply =
            ServeEntityAs(session->UserId, ARequest.method, ARequest.path, body, ARequest.params);
        AResponse.status = reply.Status;
        AResponse.set_content(reply.Body, "application/json");
    }

    TEntityReply ServeEntityAs(int64_t AUserId, const std::string& AMethod, const std::string& APath,
                               const std::string& ABody, const TQueryParams& AQuery) {
        const std::optional<TBackendUserRecord> user = Db->ReadUser(AUserId);
        if (!user)
            return {401, ErrorBody(401, "You are not logged in.")};
        return ServeEntity(*Db, {user->AccountId, user->IsAdministrator, Options.TenantId}, AMethod, APath,
                           ABody, AQuery);
    }

    void Close() {
        // The delayed fetches answer at once, so that the workers end.
        EndDelays();
        // So do the answers still being written, and then the connections close.
        if (Server)
            Server->SetServing(false);
        if (Connections)
            Connections->Stop();
        Connections.reset();
        Server.reset();
        Throttle.reset();
        IsRunning = false;
        StopSessionPurger();
        Replay.reset();
        Db.reset();
        Envelope.reset();
        if (TemporaryDatabase) {
            for (const char* suffix : {"", "-journal", "-wal", "-shm", "-seen"})
                std::remove((DatabaseFile + suffix).c_str());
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
        // A large answer, and with the back end in the client's process the client's large
        // result too, goes back to the system once it is freed.
        UseOwnPagesForLargeBlocks();
        impl.DatabaseFile = impl.Options.DatabaseFile;
        if (impl.DatabaseFile.empty()) {
            impl.DatabaseFile = TempFileName("vardell-backend-", "", ".sqlite");
            impl.TemporaryDatabase = true;
        }
        impl.Db = std::make_unique<TBackendDatabase>(impl.DatabaseFile);
        {
            std::lock_guard delays(impl.DelayLock);
            impl.DelaysEnded = false;
        }
        impl.Envelope = std::make_unique<TAesEnvelope>(impl.Options.EnvelopePassword);
        // The seen messages are kept in the database, so a replay is refused after a restart too.
        impl.Replay = std::make_unique<TReplayGuard>(*impl.Db);
        impl.PurgeExpiredSessions();
        impl.StartSessionPurger();
        if (impl.Options.Demo && !impl.Db->HasAccounts())
            SeedDemo(*this, impl.Options.DemoPassword);

        impl.Throttle = std::make_unique<TLoginThrottle>(impl.Options.LoginThrottle);
        impl.Server = std::make_unique<TRouter>();
        // HeadRefusal keeps every body within its route's limit; this holds besides.
        impl.Server->set_payload_max_length(cDataServiceBodyLimit);
        // What the answers tell the clients of how long, and for how many requests, the
        // connection is kept.
        impl.Server->set_keep_alive_timeout(std::max<time_t>(
            1, std::chrono::duration_cast<std::chrono::seconds>(impl.Options.IdleTimeout).count()));
        impl.Server->set_keep_alive_max_count(cKeepAliveRequests);
        TImpl* self = FImpl.get();
        impl.Server->set_pre_routing_handler(
            [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
                ++self->RequestsServed;
                self->Record(ARequest);
                const std::optional<TRefusal> refusal = HeadRefusal(ARequest, self->Options.TenantId);
                if (!refusal)
                    return httplib::Server::HandlerResponse::Unhandled;
                if (!refusal->LogText.empty())
                    Log().Warning(refusal->LogText);
                RefuseAndClose(AResponse, refusal->Status, refusal->Text);
                return httplib::Server::HandlerResponse::Handled;
            });
        impl.Server->Post(cDataServicePath,
                          [self](const httplib::Request& ARequest, httplib::Response& AResponse,
                                 const httplib::ContentReader& AReader) {
                              self->ServeDataService(ARequest, AResponse, AReader);
                          });
        impl.Server->Post(cLoginPath, [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
            self->ServeLogin(ARequest, AResponse);
        });
        impl.Server->Post(cVerifyPath, [self](const httplib::Request& ARequest, httplib::Response& AResponse,
                                              const httplib::ContentReader& AReader) {
            self->ServeVerify(ARequest, AResponse, AReader);
        });
        impl.Server->Get(cTokenLoginPath,
                         [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
                             self->ServeTokenLogin(ARequest, AResponse);
                         });
        impl.Server->Get(cClientConfigPath,
                         [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
                             self->ServeClientConfig(ARequest, AResponse);
                         });
        impl.Server->Get(cUserConfigPath,
                         [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
                             self->ServeUserConfig(ARequest, AResponse);
                         });
        impl.Server->Get(cSetupFileRoute, [self](const httplib::Request&, httplib::Response& AResponse) {
            self->ServeSetupFile(AResponse);
        });
        for (const char* page : cPortalRoutes)
            impl.Server->Get(page, [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
                self->ServePortalPage(ARequest, AResponse);
            });
        impl.Server->Get(cClientRedirectRoute,
                         [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
                             self->ServeClientRedirect(ARequest, AResponse);
                         });
        const auto entityRoute = [self](const httplib::Request& ARequest, httplib::Response& AResponse) {
            self->ServeEntityRoute(ARequest, AResponse, nullptr);
        };
        const auto entityRouteWithBody = [self](const httplib::Request& ARequest,
                                                httplib::Response& AResponse,
                                                const httplib::ContentReader& AReader) {
            self->ServeEntityRoute(ARequest, AResponse, &AReader);
        };
        impl.Server->Get(cEntityPathPattern, entityRoute);
        impl.Server->Post(cEntityPathPattern, entityRouteWithBody);
        impl.Server->Put(cEntityPathPattern, entityRouteWithBody);
        impl.Server->Delete(cEntityPathPattern, entityRoute);
        impl.Server->set_exception_handler([](const httplib::Request& ARequest, httplib::Response& AResponse,
                                              const std::exception_ptr& AError) {
            Log().Error("A request to " + Printable(ARequest.method) + " " + Printable(ARequest.path) +
                        " failed: " + DescribeException(AError));
            PlainAnswer(AResponse, 500, "Internal server error");
        });
        TRouter* server = impl.Server.get();
        impl.Connections = std::make_unique<TConnectionLoop>(
            ConnectionOptions(impl.Options),
            TConnectionHandlers{
                [self](const httplib::Request& ARequest) { return self->BodyReading(ARequest); },
                [self](const httplib::Request& ARequest) {
                    return self->SessionAccount(ARequest).has_value();
                },
                [server](httplib::Stream& AStream, bool ALast, bool& AClosed) {
                    return server->process_request(AStream, ALast, AClosed, nullptr);
                }});
        server->SetServing(true);
        impl.Port = impl.Connections->Start();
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

uint64_t TBackend::RequestsServed() const noexcept {
    return FImpl->RequestsServed;
}

std::vector<TRecordedRequest> TBackend::RecordedRequests() const {
    std::lock_guard lock(FImpl->RecordLock);
    return {FImpl->Recorded.begin(), FImpl->Recorded.end()};
}

void TBackend::ClearRecordedRequests() {
    std::lock_guard lock(FImpl->RecordLock);
    FImpl->Recorded.clear();
}

uint64_t TBackend::PasswordsChecked() const noexcept {
    return FImpl->PasswordsChecked;
}

int TBackend::Port() const noexcept {
    return FImpl->Port;
}

std::string TBackend::BaseUrl() const {
    return FImpl->BaseUrl();
}

std::string TBackend::DataServiceUrl() const {
    return BaseUrl() + "/bin";
}

TBackendDatabase& TBackend::Database() {
    if (!FImpl->Db)
        throw EkwException("The back end is not started.");
    return *FImpl->Db;
}

TDataServiceReply TBackend::ServeDataServiceBody(const std::string& ABody, int64_t AAccountId) {
    if (!FImpl->Db)
        throw EkwException("The back end is not started.");
    return FImpl->ServeBody(ABody, {.AccountId = AAccountId, .IsAdministrator = true});
}

TEntityReply TBackend::ServeEntityRequest(const std::string& AMethod, const std::string& APath,
                                          const std::string& ABody, int64_t AUserId,
                                          const TQueryParams& AQuery) {
    if (!FImpl->Db)
        throw EkwException("The back end is not started.");
    return FImpl->ServeEntityAs(AUserId, AMethod, APath, ABody, AQuery);
}

std::string TBackend::IssuePreAuthToken(int64_t AUserId) {
    TBackendDatabase& db = Database();
    if (!db.ReadUser(AUserId))
        throw EkwException("There is no user " + std::to_string(AUserId) + ".");
    std::string token = HexText(RandomBytes(32));
    db.AddPreAuthToken(AUserId, Sha256(token), NowSeconds());
    return token;
}

std::string TBackend::IssueDemoPreAuthToken() {
    const std::optional<TBackendUser> demo = Database().FindUser(cDemoUserName);
    if (!demo)
        throw EkwException("The database has no demo user.");
    return IssuePreAuthToken(demo->Id);
}

int64_t TBackend::AddAccount(const std::string& AAccountName, const std::string& AUserName,
                             const std::string& AEmail, const std::string& APassword, int64_t* AUserId,
                             int AIterations) {
    TBackendDatabase& db = Database();
    // A password the login would refuse unchecked could never be used.
    const std::pair<std::string, std::string> credentials = NewPasswordHash(APassword, AIterations);
    return db.InSavepoint([&] {
        int64_t accountId = db.AddAccount(AAccountName, AUserName, AEmail);
        int64_t userId =
            db.AddUser(accountId, AUserName, AEmail, credentials.first, credentials.second, AIterations);
        if (AUserId != nullptr)
            *AUserId = userId;
        return accountId;
    });
}

int64_t TBackend::AddUser(int64_t AAccountId, const std::string& AUserName, const std::string& AEmail,
                          const std::string& APassword, bool AIsAdministrator, int AIterations) {
    TBackendDatabase& db = Database();
    const auto [salt, hash] = NewPasswordHash(APassword, AIterations);
    return db.AddUser(AAccountId, AUserName, AEmail, salt, hash, AIterations, AIsAdministrator);
}

} // namespace vardell
