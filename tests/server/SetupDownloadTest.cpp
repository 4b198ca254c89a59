// The setup program the back end serves to a program that must update itself: its public route,
// and the update answer of the configuration route, which names the route and carries the
// SHA-256 of the file as it is at that answer.
#include "server/Backend.h"

#include "core/Crypto.h"
#include "core/SystemUtils.h"

#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace vardell {
namespace {

constexpr const char* cEnvelopePassword = "env-pw-setup";
constexpr const char* cOldClient = "2.9.0.0";

class TSetupDownloadTest : public ::testing::Test {
protected:
    std::unique_ptr<TBackend> Backend;
    std::string SetupFile = TempFileName("vardell-setup-", "", ".exe");

    void TearDown() override {
        if (Backend)
            Backend->Stop();
        std::error_code ignored;
        std::filesystem::remove_all(SetupFile, ignored);
    }

    // Starts the back end with AConfig; a program older than 3.0 is told to update.
    void Start(TBackendClientConfig AConfig) {
        TBackendOptions options;
        options.EnvelopePassword = cEnvelopePassword;
        AConfig.MinimumClientVersion = "3.0";
        options.ClientConfig = std::move(AConfig);
        Backend = std::make_unique<TBackend>(options);
        Backend->Start();
    }

    TBackendClientConfig WithSetupFile() const {
        TBackendClientConfig config;
        config.SetupFile = SetupFile;
        return config;
    }

    void WriteSetup(const std::string& ABytes) {
        std::ofstream file(SetupFile, std::ios::binary | std::ios::trunc);
        file << ABytes;
        ASSERT_TRUE(file.good());
    }

    httplib::Result Get(const std::string& APath, const httplib::Headers& AHeaders = {}) {
        httplib::Client client("127.0.0.1", Backend->Port());
        return client.Get(APath, AHeaders);
    }

    // The configuration as a program of AVersion asks for it; the test fails unless it answers
    // AStatus with a JSON object.
    nlohmann::json Config(const std::string& AVersion, int AStatus) {
        const httplib::Result answer = Get("/privateapi/getconfig", {{"ClientVersion", AVersion}});
        EXPECT_TRUE(answer);
        if (!answer)
            return {};
        EXPECT_EQ(answer->status, AStatus) << answer->body;
        nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
        EXPECT_TRUE(body.is_object()) << answer->body;
        return body;
    }
};

// Every byte value, NULs and line ends among them, over more than one write of the server.
std::string BinarySetup() {
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.push_back(static_cast<char>((i * 7 + i / 256) % 256));
    return bytes;
}

TEST_F(TSetupDownloadTest, TheRouteServesTheFileWholeWithItsLengthAndNoLogin) {
    const std::string bytes = BinarySetup();
    WriteSetup(bytes);
    Start(WithSetupFile());
    const httplib::Result answer = Get(cSetupFileRoute);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Length"), std::to_string(bytes.size()));
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/octet-stream");
    EXPECT_TRUE(answer->body == bytes) << "the served file differs from the setup file";
    // A bearer, even an unknown one, changes nothing; another tenant's header neither.
    const httplib::Result stale = Get(
        cSetupFileRoute, {{"Authorization", "Bearer " + HexText(RandomBytes(32))}, {"Abp.TenantId", "9"}});
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->status, 200);
    EXPECT_TRUE(stale->body == bytes);
}

TEST_F(TSetupDownloadTest, TheRouteIsReadAtEveryRequest) {
    WriteSetup("first setup");
    Start(WithSetupFile());
    ASSERT_EQ(Get(cSetupFileRoute)->body, "first setup");
    WriteSetup("the second, longer setup");
    const httplib::Result changed = Get(cSetupFileRoute);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->body, "the second, longer setup");
    EXPECT_EQ(changed->get_header_value("Content-Length"), "24");
    // An empty file is served as an empty one.
    WriteSetup("");
    const httplib::Result empty = Get(cSetupFileRoute);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(empty->get_header_value("Content-Length"), "0");
    // Once the file is gone, the route finds nothing.
    std::filesystem::remove(SetupFile);
    EXPECT_EQ(Get(cSetupFileRoute)->status, 404);
}

TEST_F(TSetupDownloadTest, TheUpdateAnswerCarriesTheChecksumOfTheFileAsItIsThen) {
    WriteSetup("abc");
    Start(WithSetupFile());
    nlohmann::json update = Config(cOldClient, 426);
    // The SHA-256 of "abc" (FIPS 180-2), in lower-case hexadecimal.
    EXPECT_EQ(update.at("sha256"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(update.at("downloadUrl"), Backend->BaseUrl() + "/download/VardellSetup.exe");
    EXPECT_FALSE(update.at("message").get<std::string>().empty());

    const std::string bytes = BinarySetup();
    WriteSetup(bytes);
    update = Config(cOldClient, 426);
    EXPECT_EQ(update.at("sha256"), HexText(Sha256(bytes)));
    // What the named address serves has the checksum the answer gave.
    const std::string address = update.at("downloadUrl");
    ASSERT_TRUE(address.starts_with(Backend->BaseUrl()));
    const httplib::Result download = Get(address.substr(Backend->BaseUrl().size()));
    ASSERT_TRUE(download);
    EXPECT_EQ(HexText(Sha256(download->body)), update.at("sha256"));
}

TEST_F(TSetupDownloadTest, TheDownloadAddressAndChecksumFollowTheConfiguration) {
    const std::string elsewhere = "https://downloads.vardell.example/VardellSetup-3.0.exe";
    enum class TFile { None, Written, Missing, Folder };
    struct TCase {
        const char* Name;
        TFile File;
        std::string DownloadUrl;
        bool OwnRoute;   // the answers name the back end's own route
        bool Checksum;   // the update answer carries "sha256"
        int RouteStatus; // what the setup route answers
    };
    const TCase cases[] = {
        {"neither", TFile::None, "", false, false, 404},
        {"only an address", TFile::None, elsewhere, false, false, 404},
        {"only a file", TFile::Written, "", true, true, 200},
        {"an address wins over the route", TFile::Written, elsewhere, false, true, 200},
        {"a file that is not there", TFile::Missing, "", true, false, 404},
        {"a folder", TFile::Folder, "", true, false, 404},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::error_code ignored;
        std::filesystem::remove_all(SetupFile, ignored);
        TBackendClientConfig config;
        config.DownloadUrl = test.DownloadUrl;
        if (test.File == TFile::Written)
            WriteSetup("setup of " + std::string(test.Name));
        else if (test.File == TFile::Folder)
            std::filesystem::create_directory(SetupFile);
        if (test.File != TFile::None)
            config.SetupFile = SetupFile;
        Start(config);
        const std::string expectedUrl =
            test.OwnRoute ? Backend->BaseUrl() + cSetupFileRoute : test.DownloadUrl;

        const nlohmann::json update = Config(cOldClient, 426);
        EXPECT_EQ(update.at("downloadUrl"), expectedUrl);
        EXPECT_EQ(update.contains("sha256"), test.Checksum);
        if (test.Checksum) {
            EXPECT_EQ(update.at("sha256"), HexText(Sha256("setup of " + std::string(test.Name))));
        }
        // A program that needs no update is told the same address, without a checksum.
        const nlohmann::json current = Config("3.0.0.0", 200);
        EXPECT_EQ(current.at("downloadUrl"), expectedUrl);
        EXPECT_FALSE(current.contains("sha256"));

        const httplib::Result route = Get(cSetupFileRoute);
        ASSERT_TRUE(route);
        EXPECT_EQ(route->status, test.RouteStatus);
        Backend->Stop();
    }
}

TEST_F(TSetupDownloadTest, TheRouteTakesNoBodyAndServesOnlyItsOwnPath) {
    WriteSetup("setup");
    Start(WithSetupFile());
    httplib::Client client("127.0.0.1", Backend->Port());
    httplib::Request withBody;
    withBody.method = "GET";
    withBody.path = cSetupFileRoute;
    withBody.body = std::string(64, 'x');
    withBody.set_header("Content-Type", "text/plain");
    const httplib::Result refused = client.send(withBody);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    for (const char* path : {"/download/VardellSetupXexe", "/download/VardellSetup.exe/",
                             "/download/other.exe", "/download/../download/VardellSetup.exe"}) {
        SCOPED_TRACE(path);
        const httplib::Result other = Get(path);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, 404);
    }
    const httplib::Result posted = client.Post(cSetupFileRoute, "{}", "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 404);
}

} // namespace
} // namespace vardell
