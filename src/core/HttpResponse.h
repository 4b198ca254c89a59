#pragma once
// The response models of the REST API's failure answers.

#include "core/HttpResponseIntf.h"
#include "core/Json.h"

namespace vardell {

// "message": the server's text.
class THttpExceptionResponse : public virtual IHttpExceptionResponse, public IJsonProperties {
public:
    std::string Message() const override { return FMessage; }
    void SetMessage(const std::string& AValue) override { FMessage = AValue; }
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    std::string FMessage;
};

// Not read by the generic reader: the 422 response reads its entries itself.
class TPropertyValidationError : public IPropertyValidationError {
public:
    std::string ErrorMessage() const override { return FErrorMessage; }
    std::string PropertyName() const override { return FPropertyName; }
    void SetErrorMessage(const std::string& AValue) override { FErrorMessage = AValue; }
    void SetPropertyName(const std::string& AValue) override { FPropertyName = AValue; }

private:
    std::string FErrorMessage;
    std::string FPropertyName;
};

// "message" and "errors": [{"errorMessage", "propertyName"}, ...]; lays out its JSON itself.
class THttp422InvalidEntityResponse : public THttpExceptionResponse,
                                      public IHttp422InvalidEntityResponse,
                                      public IJsonSerialisable {
public:
    TPropertyValidationErrors& Errors() override { return FErrors; }
    const TPropertyValidationErrors& Errors() const override { return FErrors; }

    // Appends the body's errors to those already held.
    void FromJson(const nlohmann::json& AJson) override;
    void ToJson(nlohmann::json& AJson) const override;

private:
    TPropertyValidationErrors FErrors;
};

// "message", "downloadUrl" and "sha256".
class THttp426UpdateRequiredResponse : public THttpExceptionResponse, public IHttp426UpdateRequiredResponse {
public:
    std::string DownloadURL() const override { return FDownloadURL; }
    void SetDownloadURL(const std::string& AValue) override { FDownloadURL = AValue; }
    std::string Sha256() const override { return FSha256; }
    void SetSha256(const std::string& AValue) override { FSha256 = AValue; }
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    std::string FDownloadURL;
    std::string FSha256;
};

// "message", "code" and "details", read from inside the body's "error" object.
class THttp500InvalidLoginResponse : public THttpExceptionResponse,
                                     public IHttp500InvalidLoginResponse,
                                     public IJsonWrapped {
public:
    std::optional<int> Code() const override { return FCode; }
    std::optional<std::string> Details() const override { return FDetails; }
    void SetCode(std::optional<int> AValue) override { FCode = AValue; }
    void SetDetails(const std::optional<std::string>& AValue) override { FDetails = AValue; }
    void DeclareJsonProperties(TJsonProperties& AProps) override;
    TJsonClassMarkers JsonClassMarkers() const override;

private:
    std::optional<int> FCode;
    std::optional<std::string> FDetails;
};

// Registers each response model under its interface, a new object per request.
void RegisterHttpResponses(TContainer& AContainer);

} // namespace vardell
