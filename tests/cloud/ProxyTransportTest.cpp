// The proxy settings applied to the REST transport, against a small loopback proxy that checks
// the proxy credentials and then forwards the request (or tunnels it) to a loopback server.

#include "cloud/CapturedLog.h"
#include "cloud/LoopbackHttpServer.h"
#include "cloud/TestStringCipher.h"
#include "configuration/AppConfig.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/ProxySettings.h"

#include "core/Errors.h"
#include "core/MemorySettingsStore.h"
#include "core/Types.h"

#include "support/ScopedEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vardell {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Milliseconds. It bounds every single wait on an open connection, so a peer that falls silent
// cannot hold the proxy thread, and the destructor that joins it, forever.
constexpr int cWaitMs = 5000;
const std::string cUser = "anna";
// The colon inside the password is deliberate input for both schemes: Basic separates user name
// and password at the first colon, so the rest must arrive whole.
const std::string cPassword = "pr0xy:pass-4731";

std::string Base64(const std::string& AText) {
    // Four characters for every started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. The 20 bytes of "anna:pr0xy:pass-4731" give 7 groups, so 28
    // characters and a buffer of 29.
    std::string out(4 * ((AText.size() + 2) / 3) + 1, '\0');
    const int size =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(AText.data()), static_cast<int>(AText.size()));
    // The returned length leaves out the NUL, so this cuts it off; otherwise the result would
    // never equal a header value.
    out.resize(static_cast<size_t>(size));
    return out;
}

std::string Md5Hex(const std::string& AText) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(AText.data(), AText.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5");
    // The digits must be lowercase: Digest hashes the hex text of the inner hashes again, so
    // uppercase digits would give a different answer.
    static const char* const cDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0x4f becomes "4f".
        hex += cDigits[digest[i] >> 4];
        hex += cDigits[digest[i] & 15];
    }
    return hex;
}

// The value of a header line of a raw request head ("" when it is missing).
std::string HeaderOf(const std::string& AHead, const std::string& AName) {
    // The leading line break ties the name to the start of a line, so asking for "Authorization"
    // does not find "Proxy-Authorization". The name must match in upper and lower case too.
    const std::string key = "\r\n" + AName + ": ";
    const size_t start = AHead.find(key);
    if (start == std::string::npos)
        return {};
    const size_t value = start + key.size();
    return AHead.substr(value, AHead.find("\r\n", value) - value);
}

// The parameters of a Digest authorization (name="value" or name=value, comma separated).
std::map<std::string, std::string> DigestParameters(std::string AValue) {
    std::map<std::string, std::string> parameters;
    // Drops the scheme word: in "Digest username=..." the space is at 6, so the parameters start
    // at 7. Without a space, npos + 1 wraps to 0 and the text stays whole.
    AValue = AValue.substr(AValue.find(' ') + 1);
    size_t at = 0;
    while (at < AValue.size()) {
        while (at < AValue.size() && (AValue[at] == ' ' || AValue[at] == ','))
            ++at;
        const size_t equals = AValue.find('=', at);
        if (equals == std::string::npos)
            break;
        const std::string name = AValue.substr(at, equals - at);
        size_t end;
        std::string value;
        // A quoted value ends at the next quote, not at a comma, so a uri with a comma in it stays
        // in one piece. The quotes themselves are not kept.
        if (equals + 1 < AValue.size() && AValue[equals + 1] == '"') {
            end = AValue.find('"', equals + 2);
            value = AValue.substr(equals + 2, end - equals - 2);
            ++end;
        } else {
            // A bare value such as nc=00000001 runs up to the next comma, or to the end of the
            // text when it is the last one.
            end = AValue.find(',', equals);
            value =
                AValue.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
        }
        parameters[name] = value;
        at = end == std::string::npos ? AValue.size() : end;
    }
    return parameters;
}

const std::string cRealm = "vardell-proxy";
// Fixed, so that the Digest challenge a test builds and the answer CarriesCredentials recomputes
// use the same nonce. Changing it in one place only would make every Digest answer fail.
const std::string cNonce = "dcd98b7102dd2f0e8b11d0f600bfb0c093";

// Whether a request head carries the test user's credentials: Basic, or a Digest answer made
// from the password.
bool CarriesCredentials(const std::string& AHead) {
    const std::string value = HeaderOf(AHead, "Proxy-Authorization");
    if (value.starts_with("Basic "))
        return value == "Basic " + Base64(cUser + ":" + cPassword);
    if (!value.starts_with("Digest "))
        return false;
    // Not const, because operator[] is used below: a parameter the client left out reads as an
    // empty string and then fails the comparison instead of throwing.
    auto parameters = DigestParameters(value);
    // The method is part of the Digest hash, so an answer made for GET does not fit a CONNECT
    // request.
    const std::string method = AHead.substr(0, AHead.find(' '));
    const std::string ha1 = Md5Hex(cUser + ":" + cRealm + ":" + cPassword);
    const std::string ha2 = Md5Hex(method + ":" + parameters["uri"]);
    // The qop=auth form of the Digest response. The count, the client nonce and the uri are taken
    // from the client's own answer; user, realm, password and server nonce come from the
    // constants, so only a client that knows the password gets the same hash.
    const std::string expected = Md5Hex(ha1 + ":" + cNonce + ":" + parameters["nc"] + ":" +
                                        parameters["cnonce"] + ":" + parameters["qop"] + ":" + ha2);
    return parameters["username"] == cUser && parameters["realm"] == cRealm &&
           parameters["nonce"] == cNonce && parameters["qop"] == "auth" && parameters["response"] == expected;
}

// An HTTP proxy on a loopback port. Without a challenge it lets every request through; with one
// it answers 407 with that challenge to a request without the test user's credentials. A request
// it lets through goes to the loopback server it names: "CONNECT host:port" is tunnelled, any
// other request is forwarded as it came. Every connection serves one request.
class TLoopbackProxy {
public:
    explicit TLoopbackProxy(std::string AChallenge = {})
        : FChallenge(std::move(AChallenge)) {
        // The listener and the pipe must exist before the thread starts, since Serve polls both
        // from its first round. The port is known once the constructor returns, so Url can be used
        // at once.
        FListener = ListenOnLoopback(FPort);
        if (::pipe2(FStop, O_CLOEXEC) != 0)
            throw std::runtime_error("the loopback proxy could not start");
        FThread = std::thread([this] { Serve(); });
    }
    // The byte is never read out of the pipe, so the pipe stays readable: the one write first ends
    // a running Relay and then the Serve loop. ReadHead does not watch the pipe, so the join can
    // last until its wait runs out.
    ~TLoopbackProxy() {
        const char stop = 's';
        (void)!::write(FStop[1], &stop, 1);
        // The join comes before the closes, because the thread still polls these descriptors until
        // it ends.
        FThread.join();
        ::close(FListener);
        ::close(FStop[0]);
        ::close(FStop[1]);
    }
    TLoopbackProxy(const TLoopbackProxy&) = delete;
    TLoopbackProxy& operator=(const TLoopbackProxy&) = delete;

    int Port() const noexcept { return FPort; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(FPort); }
    // The heads of the requests it read, in order.
    std::vector<std::string> Heads() const {
        // Returns a copy made under the lock, as the proxy thread may append while a test looks at
        // the list.
        std::lock_guard<std::mutex> lock(FLock);
        return FHeads;
    }

private:
    // Runs on the proxy's own thread and serves connections strictly one after another; a second
    // client waits in the listen queue until Answer returns.
    void Serve() {
        for (;;) {
            pollfd waits[2] = {{FListener, POLLIN, 0}, {FStop[0], POLLIN, 0}};
            // No time limit here, since a proxy may stand idle for a whole test. Anything on the
            // stop pipe, or a failing poll, ends the thread.
            if (::poll(waits, 2, -1) < 0 || waits[1].revents != 0)
                return;
            const int client = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            Answer(client);
            ::close(client);
        }
    }

    // Reads up to the end of the head; what came after it stays in ARest.
    static std::string ReadHead(int AConnection, std::string& ARest) {
        std::string data;
        char buffer[4096];
        // The head may arrive in several pieces, and the blank line may be split between two of
        // them, so the whole text is searched after each one.
        while (data.find("\r\n\r\n") == std::string::npos) {
            pollfd wait{AConnection, POLLIN, 0};
            // A timeout, like a closed or failed connection below, gives an empty head, which
            // Answer takes as no request at all.
            if (::poll(&wait, 1, cWaitMs) <= 0)
                return {};
            const ssize_t count = ::recv(AConnection, buffer, sizeof buffer, 0);
            if (count <= 0)
                return {};
            data.append(buffer, static_cast<size_t>(count));
        }
        // The 4 keeps the blank line in the head, so it can be forwarded unchanged and HeaderOf
        // finds a line break after the last header as well.
        const size_t end = data.find("\r\n\r\n") + 4;
        // Bytes that came in with the head, such as the start of a body, would be lost if they
        // were not handed back.
        ARest = data.substr(end);
        return data.substr(0, end);
    }

    // One send may take only part of the text, hence the loop. MSG_NOSIGNAL turns writing to a
    // closed connection into an error instead of a SIGPIPE that would end the test process. A
    // failure is not reported to the caller.
    static void SendAll(int AConnection, const std::string& AText) {
        size_t sent = 0;
        while (sent < AText.size()) {
            const ssize_t count = ::send(AConnection, AText.data() + sent, AText.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return;
            sent += static_cast<size_t>(count);
        }
    }

    // A connection to a loopback port, -1 when it fails.
    static int ConnectTo(const std::string& AHostPort) {
        const size_t colon = AHostPort.rfind(':');
        if (colon == std::string::npos || AHostPort.substr(0, colon) != "127.0.0.1")
            return -1;
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(std::stoi(AHostPort.substr(colon + 1))));
        // When the socket itself could not be made, connect is not tried and there is nothing to
        // close.
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }

    // Copies bytes both ways until the server closes (or nothing moves for a while).
    void Relay(int AClient, int AServer) const {
        char buffer[16384];
        for (;;) {
            pollfd waits[3] = {{AClient, POLLIN, 0}, {AServer, POLLIN, 0}, {FStop[0], POLLIN, 0}};
            // Ends on a failed poll, on silence in both directions for the whole wait, or when the
            // destructor asks to stop.
            if (::poll(waits, 3, cWaitMs) <= 0 || waits[2].revents != 0)
                return;
            // The server's side decides when the exchange is over: its close ends the relay, and
            // the caller then closes both connections.
            if (waits[1].revents != 0) {
                const ssize_t count = ::recv(AServer, buffer, sizeof buffer, 0);
                if (count <= 0)
                    return;
                SendAll(AClient, std::string(buffer, static_cast<size_t>(count)));
            }
            if (waits[0].revents != 0) {
                const ssize_t count = ::recv(AClient, buffer, sizeof buffer, 0);
                if (count <= 0) {
                    ::shutdown(AServer, SHUT_WR);
                    waits[0].fd = -1;
                    continue;
                }
                SendAll(AServer, std::string(buffer, static_cast<size_t>(count)));
            }
        }
    }

    // Serves one connection from head to close. The client descriptor belongs to Serve, which
    // closes it after every return; the server descriptor is opened and closed here.
    void Answer(int AClient) {
        std::string rest;
        const std::string head = ReadHead(AClient, rest);
        if (head.empty())
            return;
        {
            // Recorded before anything is sent back, so a test whose request has returned finds
            // the head in Heads. Refused requests are recorded too. The lock is released before
            // the slow network work.
            std::lock_guard<std::mutex> lock(FLock);
            FHeads.push_back(head);
        }
        // The refusal closes the connection, so a client that answers the challenge has to connect
        // again. A successful Digest exchange therefore leaves two heads, the first without
        // credentials.
        if (!FChallenge.empty() && !CarriesCredentials(head)) {
            SendAll(AClient, "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: " +
                                 FChallenge + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        const size_t targetStart = head.find(' ') + 1;
        const std::string target = head.substr(targetStart, head.find(' ', targetStart) - targetStart);
        const bool tunnel = head.starts_with("CONNECT ");
        std::string hostPort = target;
        if (!tunnel) {
            // "http://host:port/path"
            hostPort = target.substr(7, target.find('/', 7) - 7);
        }
        const int server = ConnectTo(hostPort);
        // Sent when nothing listens at the target; the HTTPS test relies on this answer.
        if (server < 0) {
            SendAll(AClient, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        // The head of a CONNECT is meant for the proxy alone and is not passed on; the client
        // sends its real request after the 200. Any other head goes to the server unchanged, with
        // the full URL still in its request line.
        if (tunnel)
            SendAll(AClient, "HTTP/1.1 200 Connection established\r\n\r\n");
        else
            SendAll(server, head);
        // Must follow the head, or the server would get the bytes in the wrong order.
        if (!rest.empty())
            SendAll(server, rest);
        Relay(AClient, server);
        ::close(server);
    }

    // Set before the thread starts and only read afterwards, so it needs no lock; the same holds
    // for the port.
    std::string FChallenge;
    int FListener = -1;
    // The serving thread polls the first end, the destructor writes to the second.
    int FStop[2] = {-1, -1};
    int FPort = 0;
    // Guards FHeads, which the proxy thread fills and the test thread reads. Mutable so that the
    // const Heads can lock it.
    mutable std::mutex FLock;
    std::vector<std::string> FHeads;
    std::thread FThread;
};

// No proxy from the environment of the test run takes part, unless a test names one.
struct TNoProxyEnvironment : TNoProxy {
    TScopedEnv No{"no_proxy", nullptr};
    TScopedEnv NoUpper{"NO_PROXY", nullptr};
};

// Each call builds its own config, store and cipher, so two settings objects have none of them in
// common. No proxy is named or enabled yet; a test or NamingProxy does that.
std::shared_ptr<TProxySettings> MakeSettings() {
    auto config = std::make_shared<TAppConfig>(TAppConfigValues{.NameSpace = "GlassCo"});
    config->SetProxyPasswordKey("fifteen-letters");
    return std::make_shared<TProxySettings>(config, std::make_shared<TMemorySettingsStore>(),
                                            std::make_shared<TTestStringCipher>());
}

// Settings that name AProxy, with the test user's credentials under AScheme.
std::shared_ptr<TProxySettings> NamingProxy(const TLoopbackProxy& AProxy,
                                            TProxyAuthScheme AScheme = TProxyAuthScheme::pasBasic) {
    auto settings = MakeSettings();
    settings->SetEnabled(true);
    settings->SetServer("127.0.0.1");
    settings->SetPort(AProxy.Port());
    settings->SetUser(cUser);
    settings->SetPassword(cPassword);
    settings->SetAuthScheme(AScheme);
    return settings;
}

struct TTransport {
    explicit TTransport(std::shared_ptr<IProxySettings> ASettings)
        : Client(std::make_shared<TQvHttpClient>(std::move(ASettings)))
        , Http(Client) {}
    // Declared before Http, because members are initialised in this order and Http is built from
    // Client.
    std::shared_ptr<TQvHttpClient> Client;
    THttp Http;
};

// The proxy's own answers have no body, so a test that reads "from-server" knows the answer came
// from the server behind it.
std::string Answering(const std::string&) {
    return RawAnswer(200, "OK", "from-server");
}

} // namespace

TEST(ProxyTransport, ARequestGoesThroughTheNamedProxyWithTheCredentialsAndNoneReachTheLog) {
    TNoProxyEnvironment environment;
    TLoopbackHttpServer server(&Answering);
    TLoopbackProxy proxy("Basic realm=\"" + cRealm + "\"");
    TCapturedLog log;
    TTransport transport(NamingProxy(proxy));
    transport.Http.SetHeaderValue("ClientVersion", "1.2.3.4");
    transport.Http.Get(server.Url("/privateapi/getconfig"));

    EXPECT_EQ(transport.Http.TransferredData(), "from-server");
    const auto heads = proxy.Heads();
    // A single head shows that Basic credentials go out with the first request, without waiting
    // for a 407.
    ASSERT_EQ(heads.size(), 1u);
    // A proxy gets the full URL in the request line instead of just the path, as it has to learn
    // the server from it.
    EXPECT_THAT(heads[0], StartsWith("GET " + server.Url("/privateapi/getconfig") + " HTTP/1.1\r\n"));
    EXPECT_TRUE(CarriesCredentials(heads[0])) << heads[0];
    EXPECT_THAT(heads[0], HasSubstr("ClientVersion: 1.2.3.4\r\n"));
    ASSERT_EQ(server.Requests().size(), 1u);
    // Shows that the request was logged at all; with an empty log the two checks below would pass
    // without proving anything.
    EXPECT_THAT(log.Text(), HasSubstr("THttp.Get("));
    EXPECT_THAT(log.Text(), Not(HasSubstr("4731")));
    // The encoded form does not contain the digits searched for above, so it needs a check of its
    // own.
    EXPECT_THAT(log.Text(), Not(HasSubstr(Base64(cUser + ":" + cPassword))));
}

TEST(ProxyTransport, WhichProxyARequestTakesFollowsEnabledServerAndAutomaticDetection) {
    struct TCase {
        const char* Name;
        bool Enabled;
        bool WithServer;
        bool AutoDetect;
        enum { Named, Environment, Direct } Route;
    };
    // The rule behind the table: an enabled proxy with a server wins, whatever the detection says;
    // failing that, detection takes the environment's proxy; without detection the request goes
    // direct.
    const TCase cases[] = {
        {"enabled with a server", true, true, false, TCase::Named},
        {"enabled with a server, detecting too", true, true, true, TCase::Named},
        {"disabled, detecting", false, true, true, TCase::Environment},
        {"enabled without a server, detecting", true, false, true, TCase::Environment},
        {"enabled without a server", true, false, false, TCase::Direct},
        {"disabled", false, true, false, TCase::Direct},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNoProxyEnvironment environment;
        TLoopbackHttpServer server(&Answering);
        TLoopbackProxy named("Basic realm=\"" + cRealm + "\"");
        TLoopbackProxy fromEnvironment("Basic realm=\"" + cRealm + "\"");
        // Set in every case, so the direct cases also show that the variable is ignored while
        // detection is off.
        TScopedEnv viaEnvironment("http_proxy", fromEnvironment.Url());
        auto settings = NamingProxy(named);
        settings->SetEnabled(c.Enabled);
        if (!c.WithServer)
            settings->SetServer("");
        settings->SetAutoDetect(c.AutoDetect);
        TTransport transport(settings);
        transport.Http.Get(server.Url("/privateapi/users"));
        EXPECT_EQ(transport.Http.TransferredData(), "from-server");
        EXPECT_EQ(server.Requests().size(), 1u);
        // Each proxy keeps its own list of heads, so the two counts together tell the route: 1 and
        // 0 for named, 0 and 1 for environment, 0 and 0 for direct.
        EXPECT_EQ(named.Heads().size(), c.Route == TCase::Named ? 1u : 0u);
        EXPECT_EQ(fromEnvironment.Heads().size(), c.Route == TCase::Environment ? 1u : 0u);
        // The credentials go to the proxy the environment names as well.
        for (const std::string& head : fromEnvironment.Heads())
            EXPECT_TRUE(CarriesCredentials(head));
    }
}

TEST(ProxyTransport, TheSettingsAreReadAgainForEveryRequest) {
    TNoProxyEnvironment environment;
    TLoopbackHttpServer server(&Answering);
    TLoopbackProxy proxy;
    auto settings = NamingProxy(proxy);
    settings->SetEnabled(false);
    // One transport serves both requests; a transport that copied the settings when it was built
    // would miss the change made in between.
    TTransport transport(settings);
    transport.Http.Get(server.Url("/one"));
    EXPECT_TRUE(proxy.Heads().empty());
    settings->SetEnabled(true);
    transport.Http.Get(server.Url("/two"));
    ASSERT_EQ(proxy.Heads().size(), 1u);
    EXPECT_THAT(proxy.Heads()[0], StartsWith("GET " + server.Url("/two")));
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(ProxyTransport, WithoutProxySettingsTheEnvironmentsProxyIsTaken) {
    TNoProxyEnvironment environment;
    TLoopbackHttpServer server(&Answering);
    TLoopbackProxy proxy;
    TScopedEnv viaEnvironment("http_proxy", proxy.Url());
    TTransport transport(nullptr);
    transport.Http.Get(server.Url("/privateapi/users"));
    EXPECT_EQ(transport.Http.TransferredData(), "from-server");
    ASSERT_EQ(proxy.Heads().size(), 1u);
    // There are no settings to take credentials from, so the header must be missing. This proxy
    // has no challenge and lets the request through anyway.
    EXPECT_EQ(HeaderOf(proxy.Heads()[0], "Proxy-Authorization"), "");
}

TEST(ProxyTransport, EachSchemeSendsTheCredentialsItsOwnWayOrNotAtAll) {
    const std::string basic = "Basic realm=\"" + cRealm + "\"";
    // Built from the constants that CarriesCredentials hashes with; another realm or nonce here
    // would make correct answers look wrong.
    const std::string digest = "Digest realm=\"" + cRealm + "\", nonce=\"" + cNonce + "\", qop=\"auth\"";
    struct TCase {
        const char* Name;
        TProxyAuthScheme Scheme;
        std::string User;
        std::string Challenge;
        bool Passes;
        // What the first request carries ("" for nothing).
        std::string FirstAuthorization;
    };
    // Digest cannot answer before it has seen the nonce in the 407, so its first request carries
    // nothing. CarriesCredentials knows only Basic and Digest, so the NTLM exchange cannot succeed
    // here and the case checks how it opens.
    const TCase cases[] = {
        {"Basic", TProxyAuthScheme::pasBasic, cUser, basic, true, "Basic "},
        {"Digest", TProxyAuthScheme::pasDigest, cUser, digest, true, ""},
        {"Proprietary takes Digest", TProxyAuthScheme::pasProprietary, cUser, digest, true, ""},
        {"OAuth never falls back to Basic", TProxyAuthScheme::pasOAuth, cUser, basic, false, ""},
        {"Proprietary never falls back to Basic", TProxyAuthScheme::pasProprietary, cUser, basic, false, ""},
        {"None", TProxyAuthScheme::pasNone, cUser, basic, false, ""},
        {"a number outside the schemes", static_cast<TProxyAuthScheme>(9), cUser, basic, false, ""},
        {"Basic without a user name", TProxyAuthScheme::pasBasic, "", basic, false, ""},
        {"NTLM", TProxyAuthScheme::pasNtlm, cUser, "NTLM", false, "NTLM TlRMTVNTUAAB"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNoProxyEnvironment environment;
        TLoopbackHttpServer server(&Answering);
        TLoopbackProxy proxy(c.Challenge);
        auto settings = NamingProxy(proxy, c.Scheme);
        // Replaces the user NamingProxy has set, for the case with an empty name.
        settings->SetUser(c.User);
        TTransport transport(settings);
        if (c.Passes) {
            transport.Http.Get(server.Url("/privateapi/jobs"));
            EXPECT_EQ(transport.Http.TransferredData(), "from-server");
            // The last head is the one that was let through; with Digest the first is the refused
            // request.
            EXPECT_TRUE(CarriesCredentials(proxy.Heads().back()));
        } else {
            try {
                transport.Http.Get(server.Url("/privateapi/jobs"));
                ADD_FAILURE() << "the proxy let the request through";
            } catch (const EHttpUnknownError& e) {
                // The proxy's refusal, or the broken-off NTLM exchange.
                if (c.Scheme != TProxyAuthScheme::pasNtlm) {
                    EXPECT_THAT(e.Message(), HasSubstr("(407)"));
                }
            }
            // A refusal must stop at the proxy: no attempt to reach the server directly may follow
            // it.
            EXPECT_TRUE(server.Requests().empty());
        }
        const auto heads = proxy.Heads();
        // An assertion, because heads[0] is read next and would be out of range in an empty list.
        ASSERT_FALSE(heads.empty());
        const std::string first = HeaderOf(heads[0], "Proxy-Authorization");
        if (c.FirstAuthorization.empty()) {
            EXPECT_EQ(first, "");
        } else {
            EXPECT_THAT(first, StartsWith(c.FirstAuthorization));
        }
        // The password never goes in the clear unless Basic was chosen.
        if (c.Scheme != TProxyAuthScheme::pasBasic) {
            for (const std::string& head : heads)
                EXPECT_THAT(head, Not(HasSubstr(Base64(cUser + ":" + cPassword))));
        }
    }
}

TEST(ProxyTransport, AlwaysAndTunnelTunnelPlainHttpTooTheOtherTypesHandItToTheProxy) {
    // Each type with whether it tunnels. The 7 lies outside the named types and must behave like
    // the ones that do not tunnel.
    const std::pair<TProxySSLType, bool> cases[] = {
        {TProxySSLType::pstAutomatic, false},   {TProxySSLType::pstNever, false},
        {static_cast<TProxySSLType>(7), false}, {TProxySSLType::pstAlways, true},
        {TProxySSLType::pstTunnel, true},
    };
    for (const auto& [ssl, tunnelled] : cases) {
        SCOPED_TRACE(Ord(ssl));
        TNoProxyEnvironment environment;
        TLoopbackHttpServer server(&Answering);
        TLoopbackProxy proxy("Basic realm=\"" + cRealm + "\"");
        auto settings = NamingProxy(proxy);
        settings->SetSSL(ssl);
        TTransport transport(settings);
        transport.Http.Get(server.Url("/privateapi/jobs"));
        EXPECT_EQ(transport.Http.TransferredData(), "from-server");
        // One head even when tunnelled: the credentials travel on the CONNECT itself, and the GET
        // inside the tunnel is relayed without being recorded.
        ASSERT_EQ(proxy.Heads().size(), 1u);
        const std::string expected =
            tunnelled ? "CONNECT 127.0.0.1:" + std::to_string(server.Port()) + " HTTP/1.1\r\n"
                      : "GET " + server.Url("/privateapi/jobs") + " HTTP/1.1\r\n";
        EXPECT_THAT(proxy.Heads()[0], StartsWith(expected));
        EXPECT_TRUE(CarriesCredentials(proxy.Heads()[0]));
        ASSERT_EQ(server.Requests().size(), 1u);
        // Through a tunnel the client speaks to the server itself and sends just the path; a
        // forwarded request still shows the full URL, as the proxy passes the head on unchanged.
        EXPECT_THAT(server.Requests()[0], StartsWith(tunnelled ? "GET /privateapi/jobs " : "GET http://"));
    }
}

TEST(ProxyTransport, ABearerOverPlainHttpToThisComputerNeverGoesThroughTheNamedProxy) {
    TNoProxyEnvironment environment;
    TLoopbackHttpServer server(&Answering);
    // Without a challenge this proxy would let the request pass, so only its empty list of heads
    // shows that it was bypassed.
    TLoopbackProxy proxy;
    TTransport transport(NamingProxy(proxy));
    transport.Http.SetHeaderValue("Authorization", "Bearer session-token-4732");
    transport.Http.Get(server.Url("/privateapi/jobs"));
    EXPECT_TRUE(proxy.Heads().empty());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], HasSubstr("Authorization: Bearer session-token-4732\r\n"));
    EXPECT_THAT(server.Requests()[0], Not(HasSubstr("Proxy-Authorization")));

    // Without the bearer the same request does take the proxy.
    transport.Http.Get(server.Url("/privateapi/jobs"));
    // The header is not set again, so this count also depends on THttp using a header value for
    // one request only.
    EXPECT_EQ(proxy.Heads().size(), 1u);
}

TEST(ProxyTransport, AnHttpsRequestWithABearerIsTunnelledSoTheProxySeesNoToken) {
    TNoProxyEnvironment environment;
    // The proxy refuses the tunnel (nothing listens at the target), so the request fails after
    // the proxy has seen all that it ever would.
    TLoopbackProxy proxy;
    TTransport transport(NamingProxy(proxy));
    // A closed port makes the proxy's own connection fail, and it answers the CONNECT with 502.
    const std::string address = "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/privateapi/jobs";
    transport.Http.SetHeaderValue("Authorization", "Bearer session-token-4733");
    EXPECT_THROW(transport.Http.Get(address), EHttpException);
    ASSERT_EQ(proxy.Heads().size(), 1u);
    EXPECT_THAT(proxy.Heads()[0], StartsWith("CONNECT 127.0.0.1:"));
    EXPECT_THAT(proxy.Heads()[0], Not(HasSubstr("session-token-4733")));
    // Not even the path may show: a CONNECT names only host and port.
    EXPECT_THAT(proxy.Heads()[0], Not(HasSubstr("/privateapi")));
}

TEST(ProxyTransport, ThePortComesFromTheSettingsOrTheServerTextAndAnImpossibleOneIsRefused) {
    TNoProxyEnvironment environment;
    TLoopbackHttpServer server(&Answering);
    TLoopbackProxy proxy;
    {
        auto settings = NamingProxy(proxy);
        // With the port setting at 0 the port in the server text counts, and the spaces around the
        // text must not get in the way.
        settings->SetServer(" 127.0.0.1:" + std::to_string(proxy.Port()) + " ");
        settings->SetPort(0);
        TTransport transport(settings);
        transport.Http.Get(server.Url("/one"));
        EXPECT_EQ(proxy.Heads().size(), 1u);
    }
    // The values lie just outside and far outside the valid range. Cut to 16 bits, 65536 would
    // turn into 0 and 100000 into 34464, a usable but wrong port, so the refusal has to come
    // before any such conversion.
    for (const int port : {-1, 65536, 100000}) {
        SCOPED_TRACE(port);
        auto settings = NamingProxy(proxy);
        settings->SetPort(port);
        TTransport transport(settings);
        try {
            transport.Http.Get(server.Url("/two"));
            ADD_FAILURE() << "the request went out";
        } catch (const EHttpUnknownError& e) {
            EXPECT_THAT(e.Message(), HasSubstr("proxy port " + std::to_string(port)));
        }
    }
    // Still the one request from the block above: the refused ports sent nothing to the proxy, and
    // the next line shows that nothing went to the server directly.
    EXPECT_EQ(proxy.Heads().size(), 1u);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(ProxyTransport, AProxyThatCannotBeReachedIsAFailedConnection) {
    TNoProxyEnvironment environment;
    TLoopbackHttpServer server(&Answering);
    auto settings = MakeSettings();
    settings->SetEnabled(true);
    settings->SetServer("127.0.0.1");
    settings->SetPort(ClosedPort());
    TTransport transport(settings);
    EXPECT_THROW(transport.Http.Get(server.Url("/privateapi/jobs")),
                 EHttp12029ConnectionCouldNotBeEstablished);
    // An unreachable proxy must not make the client fall back to a direct connection.
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace vardell
