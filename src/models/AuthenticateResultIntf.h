#pragma once
// The answer of a login: the access token of the session and what the server says about it.

#include <cstdint>
#include <string>

namespace vardell {

class IAuthenticateResultModel {
public:
    virtual ~IAuthenticateResultModel() = default;

    // The bearer token of every request of the session.
    virtual std::string GetAccessToken() const = 0;
    // The token the web portal's sign-on address carries beside the access token.
    virtual std::string GetEncryptedAccessToken() const = 0;
    virtual int32_t GetExpireInSeconds() const = 0;
    virtual std::string GetPasswordResetCode() const = 0;
    virtual bool GetShouldResetPassword() const = 0;
    virtual int32_t GetUserId() const = 0;
    // True once the lifetime given by the last SetExpireInSeconds has run out (and for a
    // model whose lifetime was never set).
    virtual bool IsExpired() const = 0;
    virtual void SetAccessToken(const std::string& AValue) = 0;
    virtual void SetEncryptedAccessToken(const std::string& AValue) = 0;
    // Also fixes the moment the token expires: now plus AValue seconds.
    virtual void SetExpireInSeconds(int32_t AValue) = 0;
    virtual void SetPasswordResetCode(const std::string& AValue) = 0;
    virtual void SetShouldResetPassword(bool AValue) = 0;
    virtual void SetUserId(int32_t AValue) = 0;
};

} // namespace vardell
