#pragma once
// The parsed bodies of the REST API's failure answers (HTTP 422, 426 and a failed login).

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class IHttpExceptionResponse {
public:
    virtual ~IHttpExceptionResponse() = default;
    virtual std::string Message() const = 0;
    virtual void SetMessage(const std::string& AValue) = 0;
};

// One property the server rejected, with the reason.
class IPropertyValidationError {
public:
    virtual ~IPropertyValidationError() = default;
    virtual std::string ErrorMessage() const = 0;
    virtual std::string PropertyName() const = 0;
    virtual void SetErrorMessage(const std::string& AValue) = 0;
    virtual void SetPropertyName(const std::string& AValue) = 0;
};

using TPropertyValidationErrors = std::vector<std::shared_ptr<IPropertyValidationError>>;

class IHttp422InvalidEntityResponse : public virtual IHttpExceptionResponse {
public:
    // The rejected properties in the server's order; owned by the response.
    virtual TPropertyValidationErrors& Errors() = 0;
    virtual const TPropertyValidationErrors& Errors() const = 0;
};

class IHttp426UpdateRequiredResponse : public virtual IHttpExceptionResponse {
public:
    virtual std::string DownloadURL() const = 0;
    virtual void SetDownloadURL(const std::string& AValue) = 0;
    // The SHA-256 of the setup file as lower-case hexadecimal text ("" when the server sent none).
    virtual std::string Sha256() const = 0;
    virtual void SetSha256(const std::string& AValue) = 0;
};

class IHttp500InvalidLoginResponse : public virtual IHttpExceptionResponse {
public:
    virtual std::optional<int> Code() const = 0;
    virtual std::optional<std::string> Details() const = 0;
    virtual void SetCode(std::optional<int> AValue) = 0;
    virtual void SetDetails(const std::optional<std::string>& AValue) = 0;
};

} // namespace vardell
