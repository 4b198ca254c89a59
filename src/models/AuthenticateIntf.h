#pragma once
// The request of the login by user name (or e-mail address) and password.

#include <string>

namespace vardell {

class IAuthenticateModel {
public:
    virtual ~IAuthenticateModel() = default;

    // The computer the login comes from.
    virtual std::string GetClient() const = 0;
    virtual std::string GetPassword() const = 0;
    // The user name or the e-mail address.
    virtual std::string GetUsername() const = 0;
    virtual void SetClient(const std::string& AValue) = 0;
    virtual void SetPassword(const std::string& AValue) = 0;
    virtual void SetUsername(const std::string& AValue) = 0;
};

} // namespace vardell
