// Downloading the setup program into a file: over loopback from scripted servers and from the
// local back end, which names the file and its SHA-256 in the answer that asks for an update.

#include "rest/FileDownload.h"
#include "cloud/LoopbackHttpServer.h"
#include "cloud/TestStringCipher.h"
#include "configuration/AppConfig.h"
#include "rest/AppConfigService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/ProxySettings.h"

#include "core/Crypto.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/HttpErrors.h"
#include "core/MemorySettingsStore.h"

#include "server/Backend.h"
#include "support/ScopedEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace vardell {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct TProgress {
    std::int64_t Received;
    std::int64_t Total;
    bool operator==(const TProgress&) const = default;
};

// Bytes of every value, long enough to arrive in many pieces.
std::string SetupBytes(std::size_t ASize) {
    std::string bytes(ASize, '\0');
    for (std::size_t i = 0; i < ASize; ++i)
        bytes[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
    return bytes;
}

std::string ReadAll(const std::filesystem::path& APath) {
    std::ifstream file(APath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

unsigned ModeOf(const std::filesystem::path& APath) {
    struct stat status {};
    EXPECT_EQ(::lstat(APath.c_str(), &status), 0);
    return status.st_mode & 07777;
}

class FileDownload : public ::testing::Test {
protected:
    void SetUp() override {
        FFolder = std::filesystem::temp_directory_path() /
                  ("vardell-download-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(FFolder);
        FFile = FFolder / "VardellSetup.exe";
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    // Downloads AURL into FFile, keeping every progress call.
    void Download(const std::string& AURL, std::shared_ptr<IProxySettings> AProxy = nullptr) {
        DownloadFile(AURL, FFile.string(), std::move(AProxy),
                     [this](std::int64_t AReceived, std::int64_t ATotal) {
                         FProgress.push_back({AReceived, ATotal});
                     });
    }

    // Progress that only grows and ends with every byte, each call naming ATotal.
    void ExpectProgressUpTo(std::int64_t ASize, std::int64_t ATotal) {
        ASSERT_FALSE(FProgress.empty());
        std::int64_t previous = 0;
        for (const TProgress& p : FProgress) {
            EXPECT_GT(p.Received, previous);
            EXPECT_EQ(p.Total, ATotal);
            previous = p.Received;
        }
        EXPECT_EQ(FProgress.back().Received, ASize);
    }

    TNoProxy FNoProxy;
    std::filesystem::path FFolder;
    std::filesystem::path FFile;
    std::vector<TProgress> FProgress;
};

TEST_F(FileDownload, TheWholeBodyIsWrittenWithProgressUpToTheAnnouncedLength) {
    const std::string setup = SetupBytes(700 * 1024);
    TLoopbackHttpServer server([&](const std::string&) {
        return RawAnswer(200, "OK", setup, "Content-Type: application/octet-stream\r\n");
    });
    // A file left by an earlier attempt, longer and readable by others.
    std::ofstream(FFile, std::ios::binary) << std::string(900 * 1024, 'x');
    std::filesystem::permissions(FFile, std::filesystem::perms(0644));

    Download(server.Url("/download/VardellSetup.exe"));
    EXPECT_TRUE(ReadAll(FFile) == setup) << "the file differs from the body";
    EXPECT_EQ(ModeOf(FFile), 0600u);
    ExpectProgressUpTo(static_cast<std::int64_t>(setup.size()), static_cast<std::int64_t>(setup.size()));
    EXPECT_GT(FProgress.size(), 1u);

    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string head = HeadOf(server.Requests()[0]);
    EXPECT_THAT(head, StartsWith("GET /download/VardellSetup.exe HTTP/1.1\r\n"));
    // The file's own bytes are counted: nothing compressed is asked for.
    EXPECT_THAT(head, ::testing::Not(HasSubstr("Accept-Encoding")));
}

TEST_F(FileDownload, WithoutAnAnnouncedLengthTheTotalIsMinusOne) {
    const std::string setup = SetupBytes(200 * 1024);
    TLoopbackHttpServer server([&](const std::string&) {
        // The body ends where the connection does.
        return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + setup;
    });
    Download(server.Url("/setup"));
    EXPECT_TRUE(ReadAll(FFile) == setup) << "the file differs from the body";
    ExpectProgressUpTo(static_cast<std::int64_t>(setup.size()), -1);
}

TEST_F(FileDownload, AnEmptyBodyGivesAnEmptyFile) {
    TLoopbackHttpServer server([&](const std::string&) { return RawAnswer(200, "OK", ""); });
    std::ofstream(FFile, std::ios::binary) << "an earlier attempt";
    Download(server.Url("/setup"));
    EXPECT_TRUE(std::filesystem::exists(FFile));
    EXPECT_EQ(ReadAll(FFile), "");
}

TEST_F(FileDownload, AnyStatusButTwoHundredRaisesTheTransportsFailureAndWritesNothing) {
    const std::string update =
        R"({"message":"Update first","downloadUrl":"https://example.com/s.exe","sha256":"ab"})";
    struct TCase {
        int Status;
        const char* Reason;
        std::string Body;
        std::string Message;
    };
    const TCase cases[] = {
        {404, "Not Found", "<html>no such file</html>",
         "Resouce could not be found\r\rPlease refresh your data."},
        {500, "Internal Server Error", "broken", "A server error occured processing that request"},
        {426, "Upgrade Required", update, "Update first"},
        {206, "Partial Content", SetupBytes(1000), "HTTP Status: (206) Partial Content"},
        {302, "Found", "", "HTTP Status: (302) Found"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Status);
        TLoopbackHttpServer server([&](const std::string&) {
            return RawAnswer(c.Status, c.Reason, c.Body, "Location: /elsewhere\r\n");
        });
        FProgress.clear();
        try {
            Download(server.Url("/setup"));
            ADD_FAILURE() << "no exception";
        } catch (const EHttpException& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_TRUE(FProgress.empty());
        EXPECT_EQ(ReadAll(FFile), "");
        EXPECT_EQ(server.Requests().size(), 1u); // no redirect followed
    }
    TLoopbackHttpServer server([&](const std::string&) { return RawAnswer(404, "Not Found", ""); });
    EXPECT_THROW(Download(server.Url("/setup")), EHttp404NotFound);
}

TEST_F(FileDownload, AFailuresLongBodyIsCutOffAndStillGivesItsFailure) {
    // A 426 whose body is far longer than any answer of the server: only its first part is
    // kept, and the transfer cut short there is still the answer's failure, not a transport one.
    const std::string body =
        R"({"message":"Update first","padding":")" + std::string(8 * 1024 * 1024, 'p') + "\"}";
    TLoopbackHttpServer server([&](const std::string&) { return RawAnswer(426, "Upgrade Required", body); });
    EXPECT_THROW(Download(server.Url("/setup")), EHttp426UpdateRequired);
    EXPECT_EQ(ReadAll(FFile), "");
}

TEST_F(FileDownload, AnAddressOtherThanHttpsOrThisComputerIsRefusedBeforeAnythingIsSent) {
    TLoopbackHttpServer proxy([&](const std::string&) { return RawAnswer(200, "OK", "from the proxy"); });
    // Were anything sent, it would go to this proxy.
    const TScopedEnv httpProxy("http_proxy", proxy.Url("/"));
    const TScopedEnv allProxy("ALL_PROXY", proxy.Url("/"));
    for (const char* address :
         {"http://downloads.vardell.example/VardellSetup.exe", "http://10.0.0.1/setup.exe",
          "ftp://downloads.vardell.example/setup.exe", "file:///etc/passwd",
          "downloads.vardell.example/setup.exe", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(Download(address), EHttpInsecureAddress);
        EXPECT_FALSE(std::filesystem::exists(FFile));
    }
    EXPECT_EQ(proxy.Connections(), 0);
    EXPECT_TRUE(FProgress.empty());
}

TEST_F(FileDownload, AClosedPortRaisesTheConnectionFailure) {
    EXPECT_THROW(Download("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/setup"),
                 EHttp12029ConnectionCouldNotBeEstablished);
    EXPECT_TRUE(FProgress.empty());
}

TEST_F(FileDownload, TheUsersProxyCarriesAnHttpsDownload) {
    // The proxy refuses the tunnel; what matters is that the request went to it.
    TLoopbackHttpServer proxy([&](const std::string&) { return RawAnswer(403, "Forbidden", ""); });
    auto settings = std::make_shared<TProxySettings>(
        std::make_shared<TAppConfig>(TAppConfigValues{.NameSpace = "GlassCo"}),
        std::make_shared<TMemorySettingsStore>(), std::make_shared<TTestStringCipher>());
    settings->SetEnabled(true);
    settings->SetServer("127.0.0.1");
    settings->SetPort(proxy.Port());
    EXPECT_THROW(Download("https://downloads.vardell.example/VardellSetup.exe", settings), EHttpException);
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_THAT(proxy.Requests()[0], StartsWith("CONNECT downloads.vardell.example:443 "));
}

TEST_F(FileDownload, AFileThatCannotBeWrittenRaisesBeforeAnythingIsSent) {
    TLoopbackHttpServer server([&](const std::string&) { return RawAnswer(200, "OK", "setup"); });
    EXPECT_THROW(
        DownloadFile(server.Url("/setup"), (FFolder / "missing" / "setup.exe").string(), nullptr, {}),
        EkwException);
    // A link planted where the file goes is not followed, and what it points at stays.
    const std::filesystem::path target = FFolder / "target";
    std::ofstream(target, std::ios::binary) << "keep me";
    std::filesystem::create_symlink(target, FFile);
    EXPECT_THROW(Download(server.Url("/setup")), EkwException);
    EXPECT_EQ(ReadAll(target), "keep me");
    std::filesystem::remove(FFile);
    std::filesystem::create_directory(FFile);
    EXPECT_THROW(Download(server.Url("/setup")), EkwException);
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(FileDownload, AProgressHandlerThatRaisesEndsTheDownloadWithItsException) {
    const std::string setup = SetupBytes(2 * 1024 * 1024);
    TLoopbackHttpServer server([&](const std::string&) { return RawAnswer(200, "OK", setup); });
    int calls = 0;
    try {
        DownloadFile(server.Url("/setup"), FFile.string(), nullptr, [&](std::int64_t, std::int64_t) {
            ++calls;
            throw EAutoUpdateFailed();
        });
        ADD_FAILURE() << "no exception";
    } catch (const EAutoUpdateFailed& e) {
        EXPECT_EQ(e.Message(), EAutoUpdateFailed().Message());
    }
    EXPECT_EQ(calls, 1);
    EXPECT_LT(std::filesystem::file_size(FFile), setup.size());
}

// The local back end asks an old program to update, names the setup program and its SHA-256,
// and serves it.
TEST_F(FileDownload, TheSetupTheBackEndNamesArrivesWithTheChecksumItAnnounced) {
    const std::filesystem::path served = FFolder / "served-setup.exe";
    const std::string setup = SetupBytes(300 * 1024 + 17);
    std::ofstream(served, std::ios::binary) << setup;
    TBackendOptions options;
    options.EnvelopePassword = "env-pw-download";
    options.ClientConfig.MinimumClientVersion = "3.0.0.0";
    options.ClientConfig.SetupFile = served.string();
    TBackend backend(options);
    backend.Start();

    auto config = std::make_shared<TAppConfig>(
        TAppConfigValues{.BaseAPIURL = backend.BaseUrl(), .ProgramVersion = "2.9.0.0"});
    std::string url;
    std::string sha256;
    try {
        TAppConfigService(std::make_shared<THttp>(std::make_shared<TQvHttpClient>()))
            .ReadRemoteAppConfig(*config);
        ADD_FAILURE() << "no update asked for";
    } catch (const EHttp426UpdateRequired& e) {
        url = e.DownloadURL();
        sha256 = e.Sha256();
    }
    EXPECT_EQ(url, backend.BaseUrl() + cSetupFileRoute);
    EXPECT_EQ(sha256, HexText(Sha256(setup)));

    Download(url);
    EXPECT_EQ(HexText(Sha256(ReadAll(FFile))), sha256);
    ExpectProgressUpTo(static_cast<std::int64_t>(setup.size()), static_cast<std::int64_t>(setup.size()));
    backend.Stop();
}

} // namespace
} // namespace vardell
