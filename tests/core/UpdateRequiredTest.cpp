// The answer that asks for an update: its message, the setup program's address and its SHA-256.

#include "core/HttpErrors.h"
#include "core/HttpResponse.h"
#include "core/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace vardell {
namespace {

// Handled as plain text throughout: the tests check that it is carried along and compute no
// checksum from it.
constexpr const char* cDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

TEST(UpdateRequired, CarriesTheSetupProgramsChecksumBesideItsAddress) {
    struct TCase {
        std::string Body;
        std::string Message;
        std::string URL;
        std::string Sha256;
    };
    // The order of the keys does not matter, and only those at the top level count: a sha256
    // nested in "result" is not taken. A missing key, a null, an empty body or one that is not
    // JSON gives empty texts, so building the exception does not itself fail.
    const TCase cases[] = {
        {std::string(
             R"({"message":"Please update","downloadUrl":"https://example.com/setup.exe","sha256":")") +
             cDigest + "\"}",
         "Please update", "https://example.com/setup.exe", cDigest},
        {std::string(R"({"sha256":")") + cDigest + R"(","downloadUrl":"https://example.com/s.exe"})", "",
         "https://example.com/s.exe", cDigest},
        {R"({"message":"Please update","downloadUrl":"https://example.com/setup.exe"})", "Please update",
         "https://example.com/setup.exe", ""},
        {R"({"message":"m","downloadUrl":"u","sha256":null})", "m", "u", ""},
        {R"({"result":{"sha256":"ab"}})", "", "", ""},
        {"", "", "", ""},
        {"not json", "", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body);
        const EHttp426UpdateRequired e(c.Body);
        EXPECT_EQ(e.Message(), c.Message);
        EXPECT_EQ(e.DownloadURL(), c.URL);
        EXPECT_EQ(e.Sha256(), c.Sha256);
    }
}

TEST(UpdateRequired, TheRaisedFailureOfStatus426KeepsTheChecksum) {
    const std::string body =
        std::string(R"({"message":"Update","downloadUrl":"u","sha256":")") + cDigest + "\"}";
    try {
        RaiseHttpStatus(426, "Upgrade Required", body);
    } catch (const EHttp426UpdateRequired& e) {
        // The copy has to carry the fields taken from the body, not just the message.
        const EHttp426UpdateRequired copy = e; // as a catch by value does
        EXPECT_EQ(copy.Sha256(), cDigest);
        EXPECT_EQ(copy.DownloadURL(), "u");
        // Leaves before the failure below, which is reached only when RaiseHttpStatus returns
        // without throwing.
        return;
    }
    ADD_FAILURE() << "no EHttp426UpdateRequired";
}

TEST(UpdateRequired, TheResponseModelWritesAndReadsTheChecksum) {
    auto response = std::make_shared<THttp426UpdateRequiredResponse>();
    response->SetMessage("Update");
    response->SetDownloadURL("https://example.com/setup.exe");
    response->SetSha256(cDigest);
    const std::string text = TJsonSerialiser<IHttp426UpdateRequiredResponse>::SerialiseObject(response);
    // Reading the text with the JSON library directly pins the key's name; a round trip through
    // the serialiser alone would pass even if both directions used a wrong one.
    EXPECT_EQ(nlohmann::json::parse(text).at("sha256"), cDigest);

    // A fresh object, so that the values found in it can only come from the text.
    auto read = std::make_shared<THttp426UpdateRequiredResponse>();
    TJsonSerialiser<IHttp426UpdateRequiredResponse>::DeserialiseObject(read, text);
    EXPECT_EQ(read->Sha256(), cDigest);
    EXPECT_EQ(read->DownloadURL(), "https://example.com/setup.exe");
}

} // namespace
} // namespace vardell
