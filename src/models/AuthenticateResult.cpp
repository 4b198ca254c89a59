#include "models/AuthenticateResult.h"

#include <chrono>

namespace vardell {

bool TAuthenticateResultModel::IsExpired() const {
    return FExpiresOn < Now();
}

void TAuthenticateResultModel::SetExpireInSeconds(int32_t AValue) {
    FExpireInSeconds = AValue;
    // In 64 bits: a lifetime of years in milliseconds does not fit 32.
    FExpiresOn = Now() + std::chrono::milliseconds(static_cast<int64_t>(AValue) * 1000);
}

void TAuthenticateResultModel::DeclareJsonProperties(TJsonProperties& AProps) {
    using T = TAuthenticateResultModel;
    AProps.Add("accessToken", this, &T::FAccessToken, &T::FAccessToken);
    AProps.Add("encryptedAccessToken", this, &T::FEncryptedAccessToken, &T::FEncryptedAccessToken);
    AProps.Add("expireInSeconds", this, &T::FExpireInSeconds, &T::SetExpireInSeconds);
    AProps.Add("shouldResetPassword", this, &T::FShouldResetPassword, &T::FShouldResetPassword);
    AProps.Add("passwordResetCode", this, &T::FPasswordResetCode, &T::FPasswordResetCode);
    AProps.Add("userId", this, &T::FUserId, &T::FUserId);
}

} // namespace vardell
