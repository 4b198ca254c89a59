/*
 * Fetches the remote configuration over HTTP and copies four values of the answer into the
 * application's configuration. The request needs the program version, tenant and base address, so
 * these must be set in the configuration before the call.
 */
#include "rest/AppConfigService.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Json.h"
#include "core/Logging.h"

#include <string>
#include <utility>

namespace vardell {

namespace {

// The answer {"downloadUrl", "name", "onlineHelpUrl", "appUrl"}, read whole before any value
// of the configuration changes.
class TRemoteAppConfigAnswer : public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        using T = TRemoteAppConfigAnswer;
        AProps.Add("downloadUrl", this, &T::DownloadURL, &T::DownloadURL);
        AProps.Add("name", this, &T::Name, &T::Name);
        AProps.Add("onlineHelpUrl", this, &T::OnlineHelpURL, &T::OnlineHelpURL);
        AProps.Add("appUrl", this, &T::AppURL, &T::AppURL);
    }

    std::string DownloadURL;
    std::string Name;
    std::string OnlineHelpURL;
    std::string AppURL;
};

} // namespace

TAppConfigService::TAppConfigService(std::shared_ptr<IHttp> AHttp)
    : FHttp(std::move(AHttp)) {
    // Tests the member, as AHttp has already been moved from and is null by now.
    if (!FHttp)
        throw EkwDeveloperException("The configuration service needs a transport.");
}

void TAppConfigService::ReadRemoteAppConfig(IAppConfig& AAppConfig) {
    TLogMethod trace("TAppConfigService.ReadRemoteAppConfig");
    // Nobody is logged in yet: the request carries no bearer.
    FHttp->SetHeaderValue("Content-Type", "application/json");
    FHttp->SetHeaderValue("ClientVersion", AAppConfig.ProgramVersion());
    // Sent as decimal text: tenant 12 becomes "12".
    FHttp->SetHeaderValue("Abp.TenantId", std::to_string(AAppConfig.TenantId()));
    FHttp->Get(JoinUrl(AAppConfig.PrivateAPIURL(), "getconfig"));

    // Parsing goes into a separate object, so an answer that cannot be read raises before the
    // first setter below and leaves AAppConfig as it was.
    auto answer = std::make_shared<TRemoteAppConfigAnswer>();
    TJsonSerialiser<TRemoteAppConfigAnswer>::DeserialiseObject(answer, FHttp->TransferredData());
    AAppConfig.SetDownloadURL(answer->DownloadURL);
    AAppConfig.SetName(answer->Name);
    AAppConfig.SetOnlineHelpURL(answer->OnlineHelpURL);
    AAppConfig.SetAppURL(answer->AppURL);
}

} // namespace vardell
