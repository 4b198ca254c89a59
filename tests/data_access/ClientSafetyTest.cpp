// What the client risks of the session and the computer: the bearer token crosses the network
// only encrypted (or stays on this computer), an answer cannot grow without bound, and the
// local cache lives in a folder that is the user's alone.

#include "data_access/BackendFixture.h"
#include "data_access/DataAccessErrors.h"
#include "data_access/DataChannel.h"
#include "data_access/MemDataTable.h"
#include "data_access/udtmDACloudService.h"
#include "server/ServerTables.h"

#include "remoting/TableShapes.h"

#include "core/Errors.h"

#include "support/ScopedEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace vardell {

namespace {

using ::testing::HasSubstr;

// A loopback port that takes connections and never answers, standing in for an HTTP proxy:
// it tells whether anything was sent to it and what.
class TSilentListener {
public:
    // The socket is non-blocking, so FirstRequest() can ask for a connection without waiting for
    // one. listen() alone is enough for a client to connect: the kernel completes the handshake
    // and keeps the bytes sent until FirstRequest() picks them up, which is why no thread is
    // needed here.
    TSilentListener()
        : FFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
        sockaddr_in address{};
        // The port stays 0 from the value-initialisation, so bind() lets the kernel choose a free
        // one; getsockname() below reads back which one it was, for Url().
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (FFd < 0 || ::bind(FFd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(FFd, 8) != 0 || ::getsockname(FFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("the listener could not start");
        FPort = ntohs(address.sin_port);
    }
    ~TSilentListener() { ::close(FFd); }
    TSilentListener(const TSilentListener&) = delete;
    TSilentListener& operator=(const TSilentListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(FPort); }

    // What the first connection made to it sent ("" when none was made).
    std::string FirstRequest() {
        // Returns -1 at once when nobody has connected, so call this after the client's request
        // has ended. Each call takes one connection off the queue: a second call reports the next
        // connection, not the first one again.
        const int connection = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return {};
        std::string received;
        char buffer[4096];
        ssize_t count;
        // The accepted socket does not inherit the listener's non-blocking mode. MSG_DONTWAIT
        // makes the loop end when the bytes that have arrived are used up, instead of waiting for
        // a client that keeps its connection open.
        while ((count = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            received.append(buffer, static_cast<size_t>(count));
        ::close(connection);
        // A connection that carried no bytes still gives a non-empty text, so a test that expects
        // "" also fails on a bare connect.
        return received.empty() ? std::string("(connected)") : received;
    }

private:
    int FFd;
    int FPort = 0;
};

// The environment of a client behind an HTTP proxy at AProxyUrl.
struct TBehindProxy {
    // Both spellings of the no-proxy variable are covered because curl reads either one, and an
    // exemption set on the machine running the tests could otherwise keep requests away from the
    // proxy.
    TScopedEnv HttpProxy;
    TScopedEnv NoProxy;
    TScopedEnv NoProxyUpper;
    explicit TBehindProxy(const std::string& AProxyUrl)
        : HttpProxy("http_proxy", AProxyUrl)
        , NoProxy("no_proxy", nullptr)
        , NoProxyUpper("NO_PROXY", nullptr) {}
};

} // namespace

// ---- Where a bearer token may go ------------------------------------------------------------

TEST(BearerTokenTarget, OnlyHttpsOrPlainHttpToThisComputerMayCarryIt) {
    struct TCase {
        const char* Url;
        bool Allowed;
    };
    const TCase cases[] = {
        {"https://data.vardell.example/bin", true},
        {"HTTPS://data.vardell.example:8443/bin", true},
        {"https://10.0.0.1/bin", true},
        {"http://127.0.0.1:8080/bin", true},
        {"http://127.200.3.4/bin", true},
        {"http://localhost/bin", true},
        {"http://LocalHost:99/bin", true},
        {"http://[::1]:8080/bin", true},
        {"localhost:8080/bin", true}, // no scheme: plain http, as curl takes it
        {"http://data.vardell.example/bin", false},
        {"http://data.vardell.example:80/bin", false},
        {"data.vardell.example/bin", false},
        {"http://10.0.0.1/bin", false},
        {"http://128.0.0.1/bin", false},
        {"http://127.0.0.1.example.com/bin", false},
        {"http://localhost.example.com/bin", false},
        {"http://127.0.0.1@data.vardell.example/bin", false},
        {"http://[::2]/bin", false},
        {"ftp://127.0.0.1/bin", false},
        {"", false},
        {"http://", false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Url);
        EXPECT_EQ(BearerTokenMayGoTo(test.Url), test.Allowed);
    }
}

// The channel is used on its own, with a token source and a proxy that would receive whatever left
// it. The refusal has to come as EInsecureAddressError naming the address, and the proxy must have
// seen no connection at all.
TEST(BearerTokenTarget, APlainHttpAddressElsewhereIsRefusedBeforeAnythingIsSent) {
    TSilentListener proxy;
    TBehindProxy behind(proxy.Url());
    const std::string address = "http://data.vardell.example/bin";
    THttpDataChannel channel;
    channel.TargetUrl = address;
    // The values are the connect, request and HTTP request time-outs in milliseconds. The proxy
    // never answers, so the second Post() below can end only by timing out, and this keeps that
    // wait to about a second.
    channel.Timeouts = {1000, 1000, 1000};
    channel.AccessTokenSource = [] { return std::string("secret-token"); };
    try {
        channel.Post("body");
        FAIL() << "the token was sent";
    } catch (const EInsecureAddressError& e) {
        EXPECT_THAT(e.Message(), HasSubstr("'" + address + "'"));
    }
    EXPECT_EQ(proxy.FirstRequest(), "");

    // Without a token there is nothing to protect, and the same request does go out (through
    // the proxy, which shows that the refusal above is the channel's own).
    channel.AccessTokenSource = nullptr;
    // The transport error is the time-out on the silent proxy. By then the request is already in
    // the listener's buffer, so the next FirstRequest() can read it.
    EXPECT_THROW(channel.Post("body"), ETransportError);
    const std::string sent = proxy.FirstRequest();
    EXPECT_THAT(sent, HasSubstr("data.vardell.example"));
    EXPECT_THAT(sent, ::testing::Not(HasSubstr("secret-token")));
}

// The same refusal seen from the top: the adapter's fetch goes through the module's channel, which
// takes its token from the session source. The refusal must surface as errRemoteChannel with the
// address in its text, not as a lost connection.
TEST(BearerTokenTarget, TheDataModuleReportsTheRefusedAddress) {
    SetEnvelopePassword(cTestEnvelopePassword);
    SetSessionTokenSource([] { return std::string("secret-token"); });
    TdtmDACloudService module;
    module.ClientChannel.TargetUrl = "http://data.vardell.example/bin";
    try {
        module.RemoteDataAdapter.GetData("PartCatalogue", {});
        ADD_FAILURE() << "the fetch was sent";
    } catch (const EkwError& e) {
        EXPECT_EQ(e.ErrorCode(), errRemoteChannel);
        EXPECT_THAT(e.Message(), HasSubstr("'http://data.vardell.example/bin'"));
    }
    // The token source is shared by the whole process, so it is taken away again before other
    // tests run.
    SetSessionTokenSource(nullptr);
}

class BearerTokenToLocalBackend : public TBackendTest {};

TEST_F(BearerTokenToLocalBackend, PlainHttpToTheLoopbackBackEndWorksAndBypassesAProxy) {
    TSilentListener proxy;
    TBehindProxy behind(proxy.Url());
    // If the request went to the silent proxy by mistake, the fetch would fail after 5 seconds
    // instead of hanging for the module's much longer default.
    Module->ClientChannel.Timeouts.RequestTimeout = 5000;
    Db().InsertRow("PartCatalogue", AccountId,
                   MakeShapeRow("PartCatalogue", {{"AccountId", TDAValue::Integer(AccountId)},
                                                  {"Description", TDAValue::Text("Hardware")}}));
    const TDATableData data = Module->RemoteDataAdapter.GetData("PartCatalogue", {});
    EXPECT_EQ(data.Rows.size(), 1u);
    EXPECT_EQ(proxy.FirstRequest(), "") << "the token went to the proxy";
}

// ---- The size of an answer ------------------------------------------------------------------

class ChannelAnswerLimit : public ::testing::Test {
protected:
    httplib::Server Server;
    int Port = 0;
    std::thread Thread;

    void SetUp() override {
        // Answers as many bytes as the request's body says, chunked when it ends in "c".
        Server.Post("/bin", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
            // stoul() stops at the first character that is not a digit, so "1000c" gives 1000 and
            // the trailing "c" only selects the chunked form.
            const size_t size = std::stoul(ARequest.body);
            if (ARequest.body.back() != 'c')
                return AResponse.set_content(std::string(size, 'a'), "application/octet-stream");
            // A chunked answer carries no Content-Length, so the client cannot learn its size in
            // advance and has to hold the limit while the bytes arrive.
            AResponse.set_chunked_content_provider(
                "application/octet-stream", [size](size_t AOffset, httplib::DataSink& ASink) {
                    // The provider is called again with the offset reached so far until it calls
                    // done(). For 1000 bytes it writes 700 at offset 0, then 300 at offset 700,
                    // and ends at offset 1000.
                    if (AOffset >= size) {
                        ASink.done();
                        return true;
                    }
                    const std::string chunk(std::min<size_t>(size - AOffset, 700), 'c');
                    return ASink.write(chunk.data(), chunk.size());
                });
        });
        // Binding before the thread starts makes the port known here; the loop below then waits
        // until the server really runs, so that neither a request nor TearDown() comes before it.
        Port = Server.bind_to_any_port("127.0.0.1");
        Thread = std::thread([this] { Server.listen_after_bind(); });
        while (!Server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // listen_after_bind() returns only once the server is stopped, so stop() has to come
        // before join().
        Server.stop();
        Thread.join();
    }

    std::string Post(const std::string& ABody) {
        THttpDataChannel channel;
        channel.TargetUrl = "http://127.0.0.1:" + std::to_string(Port) + "/bin";
        channel.Timeouts = {5000, 10000, 10000};
        channel.MaxAnswerBytes = 1000;
        return channel.Post(ABody);
    }
};

// The limit is inclusive: 1000 bytes pass and 1001 fail. Each size is tried with a declared length
// and chunked, and 50000 covers an answer far past the limit.
TEST_F(ChannelAnswerLimit, AnAnswerUpToTheLimitIsTakenALongerOneFails) {
    EXPECT_EQ(Post("1000"), std::string(1000, 'a'));
    EXPECT_EQ(Post("1000c"), std::string(1000, 'c'));
    for (const char* body : {"1001", "1001c", "50000", "50000c"}) {
        SCOPED_TRACE(body);
        try {
            Post(body);
            ADD_FAILURE() << "the answer was taken";
        } catch (const ETransportError& e) {
            EXPECT_THAT(e.Message(), HasSubstr("limit of 1000 bytes"));
        }
    }
}

// ---- The cache folder -----------------------------------------------------------------------

class CacheFolderSafety : public ::testing::Test {
protected:
    std::filesystem::path Root;
    std::unique_ptr<TScopedEnv> DataHome;
    std::unique_ptr<TdtmDACloudService> Module;

    void SetUp() override {
        // mkdtemp() writes the chosen name over the X's, so it needs a writable buffer; afterwards
        // pattern holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "vardell-cache-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        // Sends the module's data folder below Root, so the user's real cache is not touched.
        // Folder() relies on this.
        DataHome = std::make_unique<TScopedEnv>("XDG_DATA_HOME", Root.string());
        SetEnvelopePassword(cTestEnvelopePassword);
        Module = std::make_unique<TdtmDACloudService>();
    }
    void TearDown() override {
        DataHome.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }

    std::filesystem::path Folder() const { return Root / "Vardell"; }

    // The mask drops the file type bits and keeps the permissions and the set-id and sticky bits:
    // a folder with st_mode 040700 gives 0700.
    static unsigned Mode(const std::filesystem::path& APath) {
        struct stat info {};
        EXPECT_EQ(::stat(APath.c_str(), &info), 0) << APath;
        return info.st_mode & 07777u;
    }

    // A filled table has one row with only Id set, to 7. An unfilled one starts without data, so
    // records found in it after a load must come from the cache file.
    std::unique_ptr<TMemDataTable> Table(bool AFilled) {
        auto table = std::make_unique<TMemDataTable>(&Module->RemoteDataAdapter);
        table->SetLogicalName("ImagePicture");
        if (AFilled) {
            TDATableData data;
            data.TableName = "ImagePicture";
            data.Schema = FindDAShape("Image")->Schema();
            TDARow row(data.Schema.Fields.size());
            row[static_cast<size_t>(data.Schema.IndexOf("Id"))] = TDAValue::Integer(7);
            data.Rows.push_back(row);
            table->LoadFromData(data);
        }
        return table;
    }
};

// The modes open the folder in different ways: to everybody, for reading only, for writing without
// listing, and to others but not to the group. Each must end as exactly 0700.
TEST_F(CacheFolderSafety, AFolderOpenToOthersIsClosedBeforeItIsUsed) {
    for (const unsigned mode : {0777u, 0755u, 0733u, 0707u}) {
        SCOPED_TRACE(mode);
        std::filesystem::create_directories(Folder());
        // The mode is set with chmod() because the umask would filter the one given at creation.
        ASSERT_EQ(::chmod(Folder().c_str(), mode), 0);
        ASSERT_TRUE(Module->SaveBriefcaseTable(*Table(true)));
        EXPECT_EQ(Mode(Folder()), 0700u);

        // Loading closes it as well.
        ASSERT_EQ(::chmod(Folder().c_str(), mode), 0);
        auto loaded = Table(false);
        EXPECT_TRUE(Module->LoadBriefcaseTable(*loaded));
        EXPECT_EQ(loaded->RecordCount(), 1);
        EXPECT_EQ(Mode(Folder()), 0700u);
        std::filesystem::remove_all(Folder());
    }
}

TEST_F(CacheFolderSafety, AFolderOfAnotherUserIsRefusedAndNotRead) {
    ASSERT_TRUE(Module->SaveBriefcaseTable(*Table(true)));
    // Any id other than the one running the test will do; 65533 is used only when the test itself
    // runs as 65534.
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    // A group of -1 leaves the group as it is, so only the owner changes.
    if (::chown(Folder().c_str(), other, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "only the superuser can give the folder to another user here";
    try {
        Module->SaveBriefcaseTable(*Table(true));
        ADD_FAILURE() << "the cache was written into another user's folder";
    } catch (const EkwException& e) {
        EXPECT_THAT(e.Message(), HasSubstr("'" + Folder().string() + "'"));
        EXPECT_THAT(e.Message(), HasSubstr("another user"));
    }
    auto loaded = Table(false);
    // Saving raises an error, but loading just returns false and leaves the table inactive, as if
    // there were no cache.
    EXPECT_FALSE(Module->LoadBriefcaseTable(*loaded));
    EXPECT_FALSE(loaded->Active());
    // The file is left where it is.
    EXPECT_TRUE(std::filesystem::exists(Folder() / "ImagePicture.daBriefcase"));
}

} // namespace vardell
