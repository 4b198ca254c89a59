#include "core/HttpErrors.h"

#include "core/HttpResponse.h"
#include "core/Json.h"
#include "core/ResourceStrings.h"

namespace vardell {

namespace {

std::shared_ptr<const IHttp422InvalidEntityResponse> Read422(const std::string& ABody) {
    auto response = std::make_shared<THttp422InvalidEntityResponse>();
    TJsonSerialiser<IHttp422InvalidEntityResponse>::DeserialiseObject(response, ABody);
    return response;
}

std::string ValidationMessage(const IHttp422InvalidEntityResponse& AResponse) {
    std::string message = rsValidationError;
    bool first = true;
    for (const auto& entry : AResponse.Errors()) {
        message += first ? "\r\r" : "\r";
        message += entry ? entry->ErrorMessage() : std::string();
        first = false;
    }
    return message;
}

std::shared_ptr<const IHttp426UpdateRequiredResponse> Read426(const std::string& ABody) {
    auto response = std::make_shared<THttp426UpdateRequiredResponse>();
    TJsonSerialiser<IHttp426UpdateRequiredResponse>::DeserialiseObject(response, ABody);
    return response;
}

THttp500InvalidLoginResponse ReadLogin(const std::string& ABody) {
    auto response = std::make_shared<THttp500InvalidLoginResponse>();
    TJsonSerialiser<IHttp500InvalidLoginResponse>::DeserialiseObject(response, ABody);
    return *response;
}

} // namespace

EHttp422InvalidEntityError::EHttp422InvalidEntityError(const std::string& AMessage)
    : EHttp422InvalidEntityError(Read422(AMessage)) {}

EHttp422InvalidEntityError::EHttp422InvalidEntityError(
    std::shared_ptr<const IHttp422InvalidEntityResponse> AResponse)
    : EHttpException(ValidationMessage(*AResponse))
    , FInvalidEntity(std::move(AResponse)) {}

EHttp426UpdateRequired::EHttp426UpdateRequired(const std::string& AMessage)
    : EHttp426UpdateRequired(*Read426(AMessage)) {}

EHttp426UpdateRequired::EHttp426UpdateRequired(const IHttp426UpdateRequiredResponse& AResponse)
    : EHttpException(AResponse.Message())
    , FDownloadURL(AResponse.DownloadURL())
    , FSha256(AResponse.Sha256()) {}

EHttp500InvalidLogin::EHttp500InvalidLogin(const std::string& AMessage)
    : EHttp500InvalidLogin(ReadLogin(AMessage)) {}

EHttp500InvalidLogin::EHttp500InvalidLogin(const IHttp500InvalidLoginResponse& AResponse)
    : EHttpException(AResponse.Message())
    , FCode(AResponse.Code())
    , FDetails(AResponse.Details()) {}

void RaiseHttpStatus(int AStatusCode, const std::string& AStatusText, const std::string& ABody) {
    switch (AStatusCode) {
    case 200:
        throw EkwDeveloperException("HTTP status 200 is not a failure.");
    case 400:
        throw EHttp400BadRequest();
    case 401:
        throw EHttp401Unauthorised();
    case 403:
        throw EHttp403Forbidden();
    case 404:
        throw EHttp404NotFound();
    case 409:
        throw EHttp409Conflict();
    case 419:
        throw EHttp419SessionExpired();
    case 422:
        throw EHttp422InvalidEntityError(ABody);
    case 426:
        throw EHttp426UpdateRequired(ABody);
    case 429:
        throw EHttp429TooManyRequests(AStatusText);
    case 500:
        if (ABody.find("404") != std::string::npos) {
            throw EHttp500InvalidLogin(ABody);
        }
        throw EHttp500ServerError();
    case 503:
        throw EHttp503MaintenanceMode();
    default:
        throw EHttpUnknownError(AStatusCode, AStatusText);
    }
}

} // namespace vardell
