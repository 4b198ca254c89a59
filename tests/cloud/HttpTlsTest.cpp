// A loopback https server whose certificate nobody signed: the REST transport and the data
// channel both refuse it, with certificate checks that cannot be switched off.

#include "cloud/LoopbackHttpServer.h"
#include "data_access/DataAccessErrors.h"
#include "data_access/DataChannel.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"

#include "core/Errors.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

namespace vardell {

namespace {

struct TKeyDeleter {
    void operator()(EVP_PKEY* AKey) const noexcept { EVP_PKEY_free(AKey); }
};
struct TCertificateDeleter {
    void operator()(X509* ACertificate) const noexcept { X509_free(ACertificate); }
};

// A key and a certificate for "127.0.0.1" and "localhost", signed by that key itself.
struct TSelfSigned {
    std::unique_ptr<EVP_PKEY, TKeyDeleter> Key;
    std::unique_ptr<X509, TCertificateDeleter> Certificate;

    TSelfSigned()
        : Key(EVP_EC_gen("P-256"))
        , Certificate(X509_new()) {
        if (!Key || !Certificate)
            throw std::runtime_error("no key or certificate");
        X509* cert = Certificate.get();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, Key.get());
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* names =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        if (!names)
            throw std::runtime_error("no subject alternative names");
        X509_add_ext(cert, names, -1);
        X509_EXTENSION_free(names);
        if (X509_sign(cert, Key.get(), EVP_sha256()) == 0)
            throw std::runtime_error("the certificate could not be signed");
    }
};

// An https server on a loopback port with the self-signed certificate; it counts the requests
// that reach it.
class TSelfSignedServer {
public:
    TSelfSignedServer()
        : FServer(FIdentity.Certificate.get(), FIdentity.Key.get()) {
        if (!FServer.is_valid())
            throw std::runtime_error("the https server could not start");
        auto count = [this](const httplib::Request&, httplib::Response& AResponse) {
            ++FRequests;
            AResponse.set_content("{}", "application/json");
        };
        FServer.Get("/.*", count);
        FServer.Post("/.*", count);
        FPort = FServer.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServer.listen_after_bind(); });
    }
    ~TSelfSignedServer() {
        FServer.stop();
        FThread.join();
    }
    TSelfSignedServer(const TSelfSignedServer&) = delete;
    TSelfSignedServer& operator=(const TSelfSignedServer&) = delete;

    std::string Url(const std::string& APath) const {
        return "https://127.0.0.1:" + std::to_string(FPort) + APath;
    }
    int Port() const noexcept { return FPort; }
    int Requests() const noexcept { return FRequests.load(); }

private:
    TSelfSigned FIdentity;
    httplib::SSLServer FServer;
    int FPort = 0;
    std::atomic<int> FRequests{0};
    std::thread FThread;
};

} // namespace

TEST(HttpTls, ASelfSignedServerIsRefusedByTheRestTransportAndTheDataChannel) {
    TNoProxy noProxy;
    TSelfSignedServer server;

    // The server itself answers a client that does not check its certificate.
    httplib::SSLClient unchecked("127.0.0.1", server.Port());
    unchecked.enable_server_certificate_verification(false);
    const auto answer = unchecked.Get("/ping");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    ASSERT_EQ(server.Requests(), 1);

    auto client = std::make_shared<TQvHttpClient>();
    THttp http(client);
    http.SetHeaderValue("Authorization", "Bearer secret-token");
    try {
        http.Get(server.Url("/privateapi/jobs"));
        ADD_FAILURE() << "the REST transport accepted the certificate";
    } catch (const EHttpException& e) {
        EXPECT_NE(dynamic_cast<const EHttpUnknownError*>(&e), nullptr) << typeid(e).name();
        EXPECT_FALSE(e.Message().empty());
    }
    EXPECT_EQ(http.TransferredData(), "");

    THttpDataChannel channel;
    channel.TargetUrl = server.Url("/bin");
    channel.Timeouts = {5000, 5000, 5000};
    channel.AccessTokenSource = [] { return std::string("secret-token"); };
    EXPECT_THROW(channel.Post("body"), ETransportError);

    EXPECT_EQ(server.Requests(), 1) << "a request got through the handshake";
}

} // namespace vardell
