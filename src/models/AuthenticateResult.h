#pragma once
// The answer of both logins, read from the member "result" of the server's answer.

#include "core/DateTime.h"
#include "core/Json.h"
#include "models/AuthenticateResultIntf.h"

#include <cstdint>
#include <string>

namespace vardell {

class TAuthenticateResultModel : public IAuthenticateResultModel,
                                 public IJsonProperties,
                                 public IJsonWrapped {
public:
    std::string GetAccessToken() const override { return FAccessToken; }
    std::string GetEncryptedAccessToken() const override { return FEncryptedAccessToken; }
    int32_t GetExpireInSeconds() const override { return FExpireInSeconds; }
    std::string GetPasswordResetCode() const override { return FPasswordResetCode; }
    bool GetShouldResetPassword() const override { return FShouldResetPassword; }
    int32_t GetUserId() const override { return FUserId; }
    bool IsExpired() const override;
    void SetAccessToken(const std::string& AValue) override { FAccessToken = AValue; }
    void SetEncryptedAccessToken(const std::string& AValue) override { FEncryptedAccessToken = AValue; }
    void SetExpireInSeconds(int32_t AValue) override;
    void SetPasswordResetCode(const std::string& AValue) override { FPasswordResetCode = AValue; }
    void SetShouldResetPassword(bool AValue) override { FShouldResetPassword = AValue; }
    void SetUserId(int32_t AValue) override { FUserId = AValue; }

    // The local time at which the token expires; not part of the JSON form.
    TDateTime ExpiresOn() const noexcept { return FExpiresOn; }

    void DeclareJsonProperties(TJsonProperties& AProps) override;
    TJsonClassMarkers JsonClassMarkers() const override {
        return JsonClassMarkersOf<TAuthenticateResultModel, TJsonAbpWrappedResult>();
    }

private:
    std::string FAccessToken;
    std::string FEncryptedAccessToken;
    int32_t FExpireInSeconds = 0;
    bool FShouldResetPassword = false;
    std::string FPasswordResetCode;
    int32_t FUserId = 0;
    TDateTime FExpiresOn{};
};

} // namespace vardell
