#include "core/HttpResponse.h"

#include "core/Container.h"

#include <nlohmann/json.hpp>

namespace vardell {

void THttpExceptionResponse::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add("message", this, &THttpExceptionResponse::Message, &THttpExceptionResponse::SetMessage);
}

void THttp422InvalidEntityResponse::FromJson(const nlohmann::json& AJson) {
    SetMessage(JsonMemberAsString(AJson, "message"));
    const nlohmann::json* errors = JsonMember(AJson, "errors");
    if (errors == nullptr || !errors->is_array()) {
        return;
    }
    for (const nlohmann::json& element : *errors) {
        auto entry = std::make_shared<TPropertyValidationError>();
        entry->SetErrorMessage(JsonMemberAsString(element, "errorMessage"));
        entry->SetPropertyName(JsonMemberAsString(element, "propertyName"));
        FErrors.push_back(std::move(entry));
    }
}

void THttp422InvalidEntityResponse::ToJson(nlohmann::json& AJson) const {
    AJson["message"] = Message();
    nlohmann::json errors = nlohmann::json::array();
    for (const auto& entry : FErrors) {
        if (entry) {
            errors.push_back(
                {{"errorMessage", entry->ErrorMessage()}, {"propertyName", entry->PropertyName()}});
        }
    }
    AJson["errors"] = std::move(errors);
}

void THttp426UpdateRequiredResponse::DeclareJsonProperties(TJsonProperties& AProps) {
    THttpExceptionResponse::DeclareJsonProperties(AProps);
    AProps.Add("downloadUrl", this, &THttp426UpdateRequiredResponse::DownloadURL,
               &THttp426UpdateRequiredResponse::SetDownloadURL);
    AProps.Add("sha256", this, &THttp426UpdateRequiredResponse::Sha256,
               &THttp426UpdateRequiredResponse::SetSha256);
}

void THttp500InvalidLoginResponse::DeclareJsonProperties(TJsonProperties& AProps) {
    THttpExceptionResponse::DeclareJsonProperties(AProps);
    AProps.Add("code", this, &THttp500InvalidLoginResponse::Code, &THttp500InvalidLoginResponse::SetCode);
    AProps.Add("details", this, &THttp500InvalidLoginResponse::Details,
               &THttp500InvalidLoginResponse::SetDetails);
}

TJsonClassMarkers THttp500InvalidLoginResponse::JsonClassMarkers() const {
    return JsonClassMarkersOf<THttp500InvalidLoginResponse, TJsonAbpWrappedError>();
}

void RegisterHttpResponses(TContainer& AContainer) {
    AContainer.Register<IHttpExceptionResponse, THttpExceptionResponse>();
    AContainer.Register<IPropertyValidationError, TPropertyValidationError>();
    AContainer.Register<IHttp422InvalidEntityResponse, THttp422InvalidEntityResponse>();
    AContainer.Register<IHttp426UpdateRequiredResponse, THttp426UpdateRequiredResponse>();
    AContainer.Register<IHttp500InvalidLoginResponse, THttp500InvalidLoginResponse>();
}

} // namespace vardell
