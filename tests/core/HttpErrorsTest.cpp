/*
 * Checks how failed HTTP answers become exceptions: bodies are parsed into the 422, 426 and 500
 * error classes, response objects are written and read back, and RaiseHttpStatus picks an
 * exception class from a status. The table-driven tests feed in well-formed, oddly shaped, empty
 * and non-JSON bodies, because an unreadable body must still give a usable exception. The tests
 * share no state. Most build the exception straight from text, while the last reaches the same
 * classes through RaiseHttpStatus.
 */
#include "core/HttpErrors.h"

#include "core/HttpResponse.h"
#include "core/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <typeindex>
#include <typeinfo>

using namespace vardell;

namespace {

// The text is a fixed heading, then two carriage returns, then the errors joined by one. Without
// errors the separators go too. Elements that are not objects still count: [1,"x"] gives two empty
// texts, so the heading is followed by two returns plus one joining return, three in all. An
// "errors" member that is not an array counts as no errors.
TEST(Http422InvalidEntityError, MessageJoinsTheErrorTexts) {
    struct TCase {
        const char* Body;
        const char* Message;
        std::size_t Count;
    };
    const TCase cases[] = {
        {R"({"message":"Invalid","errors":[{"errorMessage":"A","propertyName":"Width"},)"
         R"({"errorMessage":"B","propertyName":"Height"},{"errorMessage":"C","propertyName":"Name"}]})",
         "Validation Error\r\rA\rB\rC", 3},
        {R"({"errors":[{"errorMessage":"Too wide","propertyName":"Width"}]})", "Validation Error\r\rToo wide",
         1},
        {R"({"message":"Invalid","errors":[]})", "Validation Error", 0},
        {R"({"message":"Invalid","errors":{"errorMessage":"A"}})", "Validation Error", 0},
        {R"({"message":"Invalid"})", "Validation Error", 0},
        {R"({"errors":[1,"x"]})", "Validation Error\r\r\r", 2},
        {"", "Validation Error", 0},
        {"<html>Bad gateway</html>", "Validation Error", 0},
    };
    for (const TCase& c : cases) {
        const EHttp422InvalidEntityError e(c.Body);
        EXPECT_EQ(e.Message(), c.Message) << c.Body;
        // An assertion that stops the test, since the next line dereferences the pointer. It also
        // requires an entity object for bodies that hold no JSON.
        ASSERT_NE(e.InvalidEntity(), nullptr);
        EXPECT_EQ(e.InvalidEntity()->Errors().size(), c.Count) << c.Body;
    }
}

TEST(Http422InvalidEntityError, KeepsTheParsedBody) {
    const EHttp422InvalidEntityError e(
        R"({"message":"Invalid","errors":[{"errorMessage":"Too wide","propertyName":"Width"},{"errorMessage":"B"}]})");
    const auto& errors = e.InvalidEntity()->Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]->PropertyName(), "Width");
    // The second error has no "propertyName", which reads as an empty string and does not drop the
    // entry.
    EXPECT_EQ(errors[1]->PropertyName(), "");
    EXPECT_EQ(e.InvalidEntity()->Message(), "Invalid");
    // The server's own message stays reachable through the entity but is left out of the exception
    // text.
    EXPECT_EQ(e.Message().find("Invalid"), std::string::npos);
    const EHttp422InvalidEntityError copy = e; // exceptions are copied when thrown
    EXPECT_EQ(copy.InvalidEntity()->Errors().size(), 2u);
}

TEST(Http422InvalidEntityResponse, WritesAndReadsBackItsErrors) {
    auto response = std::make_shared<THttp422InvalidEntityResponse>();
    response->SetMessage("Invalid");
    for (const char* name : {"Width", "Height"}) {
        auto entry = std::make_shared<TPropertyValidationError>();
        entry->SetPropertyName(name);
        entry->SetErrorMessage(std::string(name) + " is wrong");
        // Errors() gives access to the response's own list, so the push changes what is serialised
        // below.
        response->Errors().push_back(entry);
    }
    const std::string text = TJsonSerialiser<IHttp422InvalidEntityResponse>::SerialiseObject(response);
    // Looks at the text with the JSON library itself, so a member name that is wrong in the same
    // way for writing and reading cannot go unnoticed.
    EXPECT_EQ(nlohmann::json::parse(text).at("errors").at(1).at("propertyName"), "Height");

    const EHttp422InvalidEntityError e(text);
    EXPECT_EQ(e.Message(), "Validation Error\r\rWidth is wrong\rHeight is wrong");
    ASSERT_EQ(e.InvalidEntity()->Errors().size(), 2u);
    EXPECT_EQ(e.InvalidEntity()->Errors()[1]->PropertyName(), "Height");
    EXPECT_EQ(e.InvalidEntity()->Message(), "Invalid");
}

TEST(Http426UpdateRequired, ReadsTheDownloadAddress) {
    struct TCase {
        const char* Body;
        const char* Message;
        const char* URL;
    };
    // Both members are looked up at the top level: an address nested under "result" is not found
    // and leaves both texts empty. A missing message does not stop the address from being read.
    const TCase cases[] = {
        {R"({"message":"Please update","downloadUrl":"https://example.com/setup.exe"})", "Please update",
         "https://example.com/setup.exe"},
        {R"({"downloadUrl":"https://example.com/setup.exe"})", "", "https://example.com/setup.exe"},
        {R"({"result":{"downloadUrl":"x"}})", "", ""},
        {"", "", ""},
        {"not json", "", ""},
    };
    for (const TCase& c : cases) {
        const EHttp426UpdateRequired e(c.Body);
        EXPECT_EQ(e.Message(), c.Message) << c.Body;
        EXPECT_EQ(e.DownloadURL(), c.URL) << c.Body;
    }
}

TEST(Http500InvalidLogin, ReadsTheErrorObject) {
    struct TCase {
        const char* Body;
        const char* Message;
        std::optional<int> Code;
        std::optional<std::string> Details;
    };
    // Values count only inside an "error" object, so the same names at the top level, or an
    // "error" that is a string, give empty results. A code of null and a code of 0 stay distinct:
    // the first is an empty optional, the second holds 0.
    const TCase cases[] = {
        {R"({"error":{"message":"Invalid user name or password!","code":404,"details":"d"}})",
         "Invalid user name or password!", 404, "d"},
        {R"({"error":{"message":"M","code":null}})", "M", std::nullopt, std::nullopt},
        {R"({"error":{"code":0,"details":null}})", "", 0, std::nullopt},
        {R"({"message":"top level","code":404})", "", std::nullopt, std::nullopt},
        {R"({"error":"404"})", "", std::nullopt, std::nullopt},
        {"", "", std::nullopt, std::nullopt},
    };
    for (const TCase& c : cases) {
        const EHttp500InvalidLogin e(c.Body);
        EXPECT_EQ(e.Message(), c.Message) << c.Body;
        EXPECT_EQ(e.Code(), c.Code) << c.Body;
        EXPECT_EQ(e.Details(), c.Details) << c.Body;
    }
}

TEST(Http500InvalidLoginResponse, NullCodeAndZeroCodeSurviveWritingAndReading) {
    for (const std::optional<int> code : {std::optional<int>(), std::optional<int>(0)}) {
        auto response = std::make_shared<THttp500InvalidLoginResponse>();
        response->SetCode(code);
        const std::string text = TJsonSerialiser<IHttp500InvalidLoginResponse>::SerialiseObject(response);
        const auto written = nlohmann::json::parse(text);
        // An empty code is written as null and not left out; at() would throw if the member were
        // missing.
        EXPECT_EQ(written.at("code").is_null(), !code.has_value());
        EXPECT_FALSE(written.contains("error")); // writing adds no wrapper

        auto read = std::make_shared<THttp500InvalidLoginResponse>();
        // Starts from a value that neither case expects, so a reader that leaves the code
        // untouched fails the test.
        read->SetCode(99);
        // Reading looks inside "error" while writing produces the bare object, so the wrapper has
        // to be put around the text by hand.
        TJsonSerialiser<IHttp500InvalidLoginResponse>::DeserialiseObject(read, R"({"error":)" + text + "}");
        EXPECT_EQ(read->Code(), code);
    }
}

TEST(HttpResponses, AreRegisteredUnderTheirInterfaces) {
    TContainer container;
    RegisterHttpResponses(container);
    // The registrations must be complete before Build, and Build comes before the first Resolve.
    container.Build();
    EXPECT_NE(std::dynamic_pointer_cast<THttp422InvalidEntityResponse>(
                  container.Resolve<IHttp422InvalidEntityResponse>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<THttp426UpdateRequiredResponse>(
                  container.Resolve<IHttp426UpdateRequiredResponse>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<THttp500InvalidLoginResponse>(
                  container.Resolve<IHttp500InvalidLoginResponse>()),
              nullptr);
    // Two resolves must give two objects; a shared one would make the entries of an error list
    // overwrite each other.
    EXPECT_NE(container.Resolve<IPropertyValidationError>(), container.Resolve<IPropertyValidationError>());
}

TEST(RaiseHttpStatus, MapsEachStatusToItsFailure) {
    struct TCase {
        int Status;
        const char* Body;
        // std::type_info cannot be copied into a table, so the expected class is held as a
        // std::type_index.
        std::type_index Type;
        const char* Message;
    };
    // Status 500 appears twice because the body decides: an error with code 404 means an invalid
    // login, one without a code means a general server error. Statuses without a class of their
    // own, 201 among them, give EHttpUnknownError with the number and reason text.
    const TCase cases[] = {
        {400, "", typeid(EHttp400BadRequest), "Bad request"},
        {401, "", typeid(EHttp401Unauthorised), "You are not authenticated!"},
        {403, "", typeid(EHttp403Forbidden), "Cannot access a forbidden resource"},
        {404, "", typeid(EHttp404NotFound), "Resouce could not be found\r\rPlease refresh your data."},
        {409, "", typeid(EHttp409Conflict),
         "An update conflict occured\r\rPlease refresh your data and try again."},
        {419, "", typeid(EHttp419SessionExpired),
         "You have logged in from somewhere else or your session has expired.\r\rPlease close and restart "
         "the "
         "program"},
        {422, R"({"errors":[{"errorMessage":"A"}]})", typeid(EHttp422InvalidEntityError),
         "Validation Error\r\rA"},
        {426, R"({"message":"Update","downloadUrl":"u"})", typeid(EHttp426UpdateRequired), "Update"},
        {500, R"({"error":{"message":"Login failed","code":404}})", typeid(EHttp500InvalidLogin),
         "Login failed"},
        {500, R"({"error":{"message":"Boom"}})", typeid(EHttp500ServerError),
         "A server error occured processing that request"},
        {503, "", typeid(EHttp503MaintenanceMode),
         "The Server is currently unavailable due to scheduled maintenance .\r\rPlease try connecting again "
         "later"},
        // Told apart by its class, with the message of any other status.
        {429, R"({"error":{"code":429}})", typeid(EHttp429TooManyRequests), "HTTP Status: (429) Teapot"},
        {418, "", typeid(EHttpUnknownError), "HTTP Status: (418) Teapot"},
        {201, "", typeid(EHttpUnknownError), "HTTP Status: (201) Teapot"},
    };
    for (const TCase& c : cases) {
        try {
            RaiseHttpStatus(c.Status, "Teapot", c.Body);
        } catch (const EHttpException& e) {
            // typeid on a reference to a polymorphic object gives its actual class, so being
            // merely derived from the expected class is not enough.
            EXPECT_EQ(std::type_index(typeid(e)), c.Type) << c.Status;
            EXPECT_EQ(e.Message(), c.Message) << c.Status;
            continue;
        }
        // Reached when RaiseHttpStatus returns normally, as the handler continues with the next
        // case.
        ADD_FAILURE() << c.Status << " raised no HTTP failure";
    }
    // Calling it with 200 is treated as a programming mistake and not as an HTTP failure.
    EXPECT_THROW(RaiseHttpStatus(200, "OK", ""), EkwDeveloperException);
}

} // namespace
