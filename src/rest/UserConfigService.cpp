/*
 * Fetches the logged-in user's data from the private API and reads it into the user object the
 * configuration already holds. Get takes the token, sets the headers, sends the request and
 * deserialises the answer through a small wrapper around that user. The HTTP object carries state
 * between these steps: headers go in before the request, and the body is taken from it afterwards.
 */
#include "rest/UserConfigService.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Json.h"
#include "entities/UserIntf.h"

#include <string>
#include <utility>

namespace vardell {

namespace {

// The answer {"user": ...}, read into the user the configuration holds.
class TUserConfigAnswer : public IJsonProperties {
public:
    explicit TUserConfigAnswer(IUser* AUser)
        : FUser(AUser) {}
    // Hands out the existing user rather than a new one, so the JSON values land in the
    // configuration's own object.
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("user", [this] { return FUser; });
    }

private:
    // Not owned; the configuration has to keep the user alive until deserialising ends.
    IUser* FUser;
};

} // namespace

TUserConfigService::TUserConfigService(std::shared_ptr<IAuthenticationService> AAuthService,
                                       std::shared_ptr<IHttp> AHttp, std::shared_ptr<IAppConfig> AAppConfig,
                                       std::shared_ptr<IUserConfig> AUserConfig)
    : FAuthService(std::move(AAuthService))
    , FHttp(std::move(AHttp))
    , FAppConfig(std::move(AAppConfig))
    , FUserConfig(std::move(AUserConfig)) {
    if (!FAuthService || !FHttp || !FAppConfig || !FUserConfig)
        throw EkwDeveloperException(
            "The user configuration service needs the login, a transport and both configurations.");
}

std::shared_ptr<IUserConfig> TUserConfigService::Get() {
    // Before any login this raises, and nothing has been set or sent.
    const std::string token = FAuthService->GetAccessToken();
    // The headers are set on every call, so a token or tenant changed since the last one takes
    // effect.
    FHttp->SetHeaderValue("Content-Type", "application/json");
    FHttp->SetHeaderValue("ClientVersion", FAppConfig->ProgramVersion());
    FHttp->SetHeaderValue("Abp.TenantId", std::to_string(FAppConfig->TenantId()));
    FHttp->SetHeaderValue("Authorization", "Bearer " + token);
    FHttp->Get(JoinUrl(FAppConfig->PrivateAPIURL(), "getuserconfig"));

    auto answer = std::make_shared<TUserConfigAnswer>(FUserConfig->GetUser().get());
    TJsonSerialiser<TUserConfigAnswer>::DeserialiseObject(answer, FHttp->TransferredData());
    return FUserConfig;
}

} // namespace vardell
