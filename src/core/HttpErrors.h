#pragma once
// The HTTP failures that read the server's answer, and the REST client's mapping of a status.

#include "core/Errors.h"
#include "core/HttpResponseIntf.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vardell {

// HTTP 422: the server rejected an entity. The message is "Validation Error", two carriage
// returns and the errors' texts, one carriage return between them.
class EHttp422InvalidEntityError : public EHttpException {
public:
    // AMessage is the answer's body.
    explicit EHttp422InvalidEntityError(const std::string& AMessage);
    // The parsed body, owned by the exception.
    const std::shared_ptr<const IHttp422InvalidEntityResponse>& InvalidEntity() const noexcept {
        return FInvalidEntity;
    }

private:
    explicit EHttp422InvalidEntityError(std::shared_ptr<const IHttp422InvalidEntityResponse> AResponse);
    std::shared_ptr<const IHttp422InvalidEntityResponse> FInvalidEntity;
};

// HTTP 426: the program is too old; the message is the body's "message".
class EHttp426UpdateRequired : public EHttpException {
public:
    // AMessage is the answer's body.
    explicit EHttp426UpdateRequired(const std::string& AMessage);
    // The setup program of the required version.
    const std::string& DownloadURL() const noexcept { return FDownloadURL; }
    // The setup program's SHA-256 as the body gave it (lower-case hexadecimal text), "" when it
    // gave none.
    const std::string& Sha256() const noexcept { return FSha256; }

private:
    explicit EHttp426UpdateRequired(const IHttp426UpdateRequiredResponse& AResponse);
    std::string FDownloadURL;
    std::string FSha256;
};

// HTTP 500 for a failed login; the message is the "message" of the body's "error" object.
class EHttp500InvalidLogin : public EHttpException {
public:
    explicit EHttp500InvalidLogin(const std::string& AMessage);
    const std::optional<int>& Code() const noexcept { return FCode; }
    const std::optional<std::string>& Details() const noexcept { return FDetails; }

private:
    EHttp500InvalidLogin(const IHttp500InvalidLoginResponse& AResponse);
    std::optional<int> FCode;
    std::optional<std::string> FDetails;
};

// Raises the failure of an answer with AStatusCode. A status of 200 is not a failure and raises
// EkwDeveloperException.
[[noreturn]] void RaiseHttpStatus(int AStatusCode, const std::string& AStatusText, const std::string& ABody);

} // namespace vardell
