/*
 * Holds the login request as three strings that callers fill through the IAuthenticateModel
 * setters and the JSON code reaches through DeclareJsonProperties.
 */
#pragma once
// The request body of the password login: "userNameOrEmailAddress", "password", "client".

#include "core/Json.h"
#include "models/AuthenticateIntf.h"

#include <string>

namespace vardell {

class TAuthenticateModel : public IAuthenticateModel, public IJsonProperties {
public:
    std::string GetClient() const override { return FClient; }
    std::string GetPassword() const override { return FPassword; }
    std::string GetUsername() const override { return FUsername; }
    void SetClient(const std::string& AValue) override { FClient = AValue; }
    void SetPassword(const std::string& AValue) override { FPassword = AValue; }
    void SetUsername(const std::string& AValue) override { FUsername = AValue; }

    // A new field has to be declared here too, or it takes no part in the JSON exchange.
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    std::string FClient;
    std::string FPassword;
    std::string FUsername;
};

} // namespace vardell
