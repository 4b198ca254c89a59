/*
 * Turns a user name and password, or a pre-authorisation token, into the session whose access
 * token later requests carry. Both logins set the headers, send one request through the transport
 * and pass to the same reading step, which replaces the session only once the answer has yielded a
 * token. Headers, request body and answer all live in the transport, so the headers must be set
 * before each request and the answer read before the next one. Checking a user's credentials
 * borrows the session's token but writes neither session field.
 */
#include "rest/AuthenticationService.h"

#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Json.h"
#include "core/Logging.h"
#include "core/SystemUtils.h"
#include "models/Authenticate.h"
#include "models/AuthenticateResult.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

namespace vardell {

namespace {

constexpr const char* cClassName = "TAuthenticationService";
constexpr const char* cNoCredentials = "You have not specified your username and password.";
constexpr const char* cNotLoggedIn = "You are not logged in.";
constexpr const char* cUnreadableAnswer = "The server's answer to the login could not be read.";
constexpr const char* cTooManyFailedLogins =
    "Too many failed logins. Please wait a few minutes before you try again.";

// Sends a login request with ASend. The server's refusal after too many failed logins is the
// service's own failure, so the login window shows it as it shows the others.
template <class TSend>
void SendLogin(TSend ASend) {
    // Only the 429 exception is translated; any other exception from the request reaches the
    // caller of the login unchanged.
    try {
        ASend();
    } catch (const EHttp429TooManyRequests&) {
        throw EAuthServiceException(cTooManyFailedLogins);
    }
}

// Empties the transport's request body when the login leaves, so the password does not stay
// in it after the request, whatever the answer.
class TPostDataWipe {
public:
    // Keeps a plain reference, so the transport must outlive the guard. Both uses below are locals
    // of a service that shares ownership of the transport.
    explicit TPostDataWipe(IHttp& AHttp)
        : FHttp(AHttp) {}
    ~TPostDataWipe() {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program and hide the request's own failure.
        try {
            FHttp.SetPostData({});
        } catch (...) {
            // nothing to keep from a failure to empty a buffer
        }
    }
    TPostDataWipe(const TPostDataWipe&) = delete;
    TPostDataWipe& operator=(const TPostDataWipe&) = delete;

private:
    IHttp& FHttp;
};

} // namespace

TAuthenticationService::TAuthenticationService(std::shared_ptr<IHttp> AHttp,
                                               std::shared_ptr<IAppConfig> AAppConfig)
    : FHttp(std::move(AHttp))
    , FAppConfig(std::move(AAppConfig)) {
    // Tested once here, so the methods below use both pointers without a test of their own.
    if (!FHttp || !FAppConfig)
        throw EkwDeveloperException("The authentication service needs a transport and the configuration.");
}

void TAuthenticationService::SetHeaders(const std::string& AToken) {
    FHttp->SetHeaderValue("Content-Type", "application/json");
    FHttp->SetHeaderValue("ClientVersion", FAppConfig->ProgramVersion());
    FHttp->SetHeaderValue("Abp.TenantId", std::to_string(FAppConfig->TenantId()));
    // The transport sends a bearer with the one request it was set for: without a token of
    // its own a request carries none.
    if (!AToken.empty())
        FHttp->SetHeaderValue("Authorization", "Bearer " + AToken);
}

void TAuthenticationService::TakeLoginAnswer() {
    // Read into a new object, not into FAuthResult: when reading raises or the token is empty, an
    // earlier session stays complete and usable.
    auto result = std::make_shared<TAuthenticateResultModel>();
    TJsonSerialiser<IAuthenticateResultModel>::DeserialiseObject(result, FHttp->TransferredData());
    // An answer without a token is no login: taking it would report success for a session
    // that every later request finds missing.
    if (result->GetAccessToken().empty())
        throw EAuthServiceException(cUnreadableAnswer);
    // Swaps the pointer and leaves the old object alone, so a caller still holding an earlier
    // AuthResult() keeps the values it had.
    FAuthResult = std::move(result);
    FLoggedIn = true;
}

void TAuthenticationService::Authenticate(const std::string& AUserName, const std::string& APassword) {
    TLogMethod trace(std::string(cClassName) + ".Authenticate(Username, Password)");
    Log().Value("Username", AUserName);
    // Trimmed before the blank test, so a name of three spaces counts as missing and " anna " is
    // sent as "anna". Nothing has touched the transport when the blank test raises.
    const std::string userName(Trim(AUserName));
    const std::string password(Trim(APassword));
    if (userName.empty() || password.empty())
        throw EAuthServiceException(cNoCredentials);

    // The password login carries no bearer, even when an earlier session still holds a token.
    SetHeaders({});
    auto model = std::make_shared<TAuthenticateModel>();
    model->SetUsername(userName);
    model->SetPassword(password);
    model->SetClient(LocalComputerName());
    const std::string url = JoinUrl(FAppConfig->APIURL(), "/tokenauth/authenticate");
    {
        // Made before the body is set, so the wipe also runs when serialising or sending raises.
        // The block closes before TakeLoginAnswer reads the transport, so emptying the request
        // body must leave the received answer in place.
        TPostDataWipe wipe(*FHttp);
        FHttp->SetPostData(TJsonSerialiser<IAuthenticateModel>::SerialiseObject(model));
        SendLogin([&] { FHttp->Post(url); });
    }
    TakeLoginAnswer();
}

void TAuthenticationService::Authenticate(const std::string& APreAuthToken, bool AOpenTemplateAccount) {
    TLogMethod trace(std::string(cClassName) + ".Authenticate(PreAuthToken)");
    // The log gets the mask because the token by itself is enough to log in.
    Log().Value("PreAuthToken", cLogMask);
    Log().Value("OpenTemplateAccount", AOpenTemplateAccount);

    SetHeaders(APreAuthToken);
    // The computer name is encoded because it is free text inside a query: "A&B" goes out as
    // "client=A%26B" and cannot start a parameter of its own.
    const std::string url =
        JoinUrl(FAppConfig->APIURL(), "/tokenauth/getclienttoken?client=" + UrlEncode(LocalComputerName()) +
                                          "&useTemplateAccount=" + (AOpenTemplateAccount ? "true" : "false"));
    SendLogin([&] { FHttp->Get(url); });
    TakeLoginAnswer();
}

void TAuthenticationService::CheckLoggedIn() const {
    // TakeLoginAnswer and SetAccessToken write both fields together. Testing the pointer as well
    // protects the callers, which dereference FAuthResult straight after this check.
    if (!FLoggedIn || !FAuthResult)
        throw EAuthServiceException(cNotLoggedIn);
}

std::string TAuthenticationService::GetAccessToken() {
    CheckLoggedIn();
    return FAuthResult->GetAccessToken();
}

std::string TAuthenticationService::GetRedirectURL(const std::string& ATargetURL) {
    CheckLoggedIn();
    // Every value is percent-encoded: a token with "&", "=" or "+" in it would otherwise
    // change the address's parameters.
    return JoinUrl(FAppConfig->GetAppURL(), "/account/client-redirect") +
           "?tenantid=" + std::to_string(FAppConfig->TenantId()) +
           "&token=" + UrlEncode(FAuthResult->GetAccessToken()) +
           "&enctoken=" + UrlEncode(FAuthResult->GetEncryptedAccessToken()) +
           "&redirecturl=" + UrlEncode(ATargetURL);
}

// Works like the password login up to the answer, which is read into local JSON and does not pass
// through TakeLoginAnswer; that is what keeps the session unchanged.
TVerifiedUser TAuthenticationService::VerifyCredentials(const std::string& AUserName,
                                                       const std::string& APassword) {
    TLogMethod trace(std::string(cClassName) + ".VerifyCredentials");
    Log().Value("Username", AUserName);
    const std::string userName(Trim(AUserName));
    const std::string password(Trim(APassword));
    if (userName.empty() || password.empty())
        throw EAuthServiceException(cNoCredentials);
    // Fetched before the headers and the body are set, so without a login this raises while the
    // transport is still untouched.
    const std::string token = GetAccessToken();

    SetHeaders(token);
    nlohmann::json request = {{"userNameOrEmailAddress", userName}, {"password", password}};
    const std::string url = JoinUrl(FAppConfig->APIURL(), "/tokenauth/verify");
    {
        TPostDataWipe wipe(*FHttp);
        std::string body = request.dump();
        request.clear();
        FHttp->SetPostData(body);
        std::fill(body.begin(), body.end(), '\0');
        SendLogin([&] { FHttp->Post(url); });
    }
    // With exceptions switched off, text that is not JSON parses to a discarded value. That is no
    // object, so it ends in the same error as an answer of the wrong shape.
    const nlohmann::json answer = nlohmann::json::parse(FHttp->TransferredData(), nullptr, false);
    const auto result = answer.is_object() ? answer.find("result") : answer.end();
    // The order of the tests matters: the iterator is dereferenced only after it was found, and
    // operator[] on constant JSON needs a key that exists, hence contains() first. A result of
    // {"userId": 5, "isAdministrator": true} returns 5 and true, while a userId of "5" is text and
    // raises.
    if (!answer.is_object() || result == answer.end() || !result->is_object() || !result->contains("userId") ||
        !(*result)["userId"].is_number_integer() || !result->contains("isAdministrator") ||
        !(*result)["isAdministrator"].is_boolean())
        throw EAuthServiceException(cUnreadableAnswer);
    return {(*result)["userId"].get<int64_t>(), (*result)["isAdministrator"].get<bool>()};
}

void TAuthenticationService::SetAccessToken(const std::string& AValue) {
    if (AValue.empty())
        return;
    // A new result replaces the earlier one whole, so no encrypted token of a previous login is
    // left beside the new access token.
    auto result = std::make_shared<TAuthenticateResultModel>();
    result->SetAccessToken(AValue);
    FAuthResult = std::move(result);
    FLoggedIn = true;
}

} // namespace vardell
