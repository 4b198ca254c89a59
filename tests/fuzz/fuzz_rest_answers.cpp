// Reads arbitrary bytes as the answers of the REST client: into each entity class (alone and as
// a list), the account logo's Base64 picture, the login answer, the program's configuration and
// the user configuration, and a page of a list answer of every entity service (its own list or a
// parent's), each through the class or service that reads it. The first byte picks
// the reader, the rest is the answer. Only the program's own exceptions may leave a read (an
// invalid date-time, a picture of the wrong kind, a login answer without a token); anything else
// is a finding. What an entity read must then write without failing.
#include "cloud/EntityContainer.h"
#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/Json.h"
#include "core/Logging.h"
#include "core/UserSecuritySettings.h"
#include "models/CatalogueSettings.h"
#include "models/DXFAllowances.h"
#include "models/EmailSettings.h"
#include "models/PageResult.h"
#include "models/QuoteDefaults.h"
#include "models/ReportSettings.h"
#include "models/ShowerDefaults.h"
#include "rest/Account.h"
#include "rest/AccountLogoService.h"
#include "rest/AccountService.h"
#include "rest/AppConfigService.h"
#include "rest/AuthenticationService.h"
#include "rest/Catalogue.h"
#include "rest/Customer.h"
#include "rest/CustomerService.h"
#include "rest/GlassCatalogueService.h"
#include "rest/HttpIntf.h"
#include "rest/Image.h"
#include "rest/Job.h"
#include "rest/JobService.h"
#include "rest/JobStatus.h"
#include "rest/JobStatusService.h"
#include "rest/PartCatalogueService.h"
#include "rest/TimeZone.h"
#include "rest/TimeZoneService.h"
#include "rest/User.h"
#include "rest/UserConfigService.h"
#include "rest/UserService.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// A transport whose every request is answered with the fuzzer's bytes.
class TAnswerHttp : public IHttp {
public:
    explicit TAnswerHttp(std::string AAnswer)
        : FAnswer(std::move(AAnswer)) {}
    std::string GetHeaderValue(const std::string&) const override { return {}; }
    const std::string& TransferredData() const override { return FAnswer; }
    void Delete(const std::string&) override {}
    void Get(const std::string&) override {}
    void Post(const std::string&) override {}
    void Put(const std::string&) override {}
    void SetHeaderValue(const std::string&, const std::string&) override {}
    void SetPostData(const std::string&) override {}

private:
    std::string FAnswer;
};

TContainer& FuzzContainer() {
    static TContainer container;
    if (!container.IsBuilt()) {
        RegisterRestEntities(container);
        RegisterPageResult(container);
        container.Build();
    }
    return container;
}

// Reads AText into a new I from the container, writes it, and reads AText as a list of I.
template <class I>
void ReadEntity(const std::string& AText, bool AAsList) {
    TContainer& container = FuzzContainer();
    if (AAsList) {
        std::vector<std::shared_ptr<I>> list;
        TJsonSerialiser<I>::DeserialiseList(list, AText, container);
        (void)TJsonSerialiser<I>::SerialiseList(list);
        return;
    }
    std::shared_ptr<I> entity = container.Resolve<I>();
    TJsonSerialiser<I>::DeserialiseObject(entity, AText, container);
    (void)TJsonSerialiser<I>::SerialiseObject(entity);
}

// The logo's picture: its Base64 decoded and taken as the picture's bytes.
void ReadLogoPicture(const std::string& AText) {
    const std::string bytes = DecodeBase64(AText);
    auto logo = std::make_shared<TAccountLogo>();
    logo->LoadImageData(bytes);
    (void)TJsonSerialiser<IAccountLogo>::SerialiseObject(logo);
}

std::shared_ptr<TAppConfig> FuzzConfig() {
    return std::make_shared<TAppConfig>(TAppConfigValues{.BaseAPIURL = "https://api.vardell.example"});
}

void ReadLogin(const std::string& AText, bool AByToken) {
    TAuthenticationService service(std::make_shared<TAnswerHttp>(AText), FuzzConfig());
    if (AByToken)
        service.Authenticate(std::string("pre-auth"), true);
    else
        service.Authenticate(std::string("user"), std::string("password"));
    (void)service.GetRedirectURL("https://app.vardell.example/users?a=1&b=2");
}

void ReadAppConfig(const std::string& AText) {
    auto config = FuzzConfig();
    TAppConfigService(std::make_shared<TAnswerHttp>(AText)).ReadRemoteAppConfig(*config);
}

void ReadUserConfig(const std::string& AText) {
    auto config = FuzzConfig();
    auto login = std::make_shared<TAuthenticationService>(std::make_shared<TAnswerHttp>(""), config);
    login->SetAccessToken("token");
    auto user = std::make_shared<TUser>();
    TUserConfigService(login, std::make_shared<TAnswerHttp>(AText), config,
                       std::make_shared<TUserConfig>(user))
        .Get();
    (void)TJsonSerialiser<IUser>::SerialiseObject(user);
}

// AText as the page answer of TService's list, of its own route or of a customer's; then every
// record read is written.
template <class TService, class I>
void ReadPage(const std::string& AText, bool AOfParent) {
    TContainer& container = FuzzContainer();
    auto config = FuzzConfig();
    auto login = std::make_shared<TAuthenticationService>(std::make_shared<TAnswerHttp>(""), config);
    login->SetAccessToken("token");
    TService service(login, std::make_shared<TAnswerHttp>(AText), config, container);
    std::vector<std::shared_ptr<I>> list;
    int count = 0;
    if (AOfParent) {
        auto parent = container.Resolve<ICustomer>();
        parent->SetId(42);
        service.ReadList(list, parent, 25, 50, count, "StatusId == 1", "a & b");
    } else {
        service.ReadList(list, 0, 0, count, "", "");
    }
    (void)TJsonSerialiser<I>::SerialiseList(list);
}

void Read(uint8_t ASelector, const std::string& AText) {
    const bool asList = (ASelector & 0x80) != 0;
    switch (ASelector & 0x7F) {
    case 0:
        return ReadEntity<IJob>(AText, asList);
    case 1:
        return ReadEntity<ICustomer>(AText, asList);
    case 2:
        return ReadEntity<IAddress>(AText, asList);
    case 3:
        return ReadEntity<IAccount>(AText, asList);
    case 4:
        return ReadEntity<IMyAccount>(AText, asList);
    case 5:
        return ReadEntity<IAccountLogo>(AText, asList);
    case 6:
        return ReadLogoPicture(AText);
    case 7:
        return ReadEntity<IJobStatus>(AText, asList);
    case 8:
        return ReadEntity<IGlassCatalogue>(AText, asList);
    case 9:
        return ReadEntity<IPartCatalogue>(AText, asList);
    case 10:
        return ReadEntity<ITimeZone>(AText, asList);
    case 11:
        return ReadEntity<IUser>(AText, asList);
    case 12:
        return ReadLogin(AText, asList);
    case 13:
        return ReadAppConfig(AText);
    case 14:
        return ReadUserConfig(AText);
    case 15:
        return ReadPage<TJobService, IJob>(AText, asList);
    case 16:
        return ReadPage<TCustomerService, ICustomer>(AText, asList);
    case 17:
        return ReadPage<TJobStatusService, IJobStatus>(AText, asList);
    case 18:
        return ReadPage<TGlassCatalogueService, IGlassCatalogue>(AText, asList);
    case 19:
        return ReadPage<TPartCatalogueService, IPartCatalogue>(AText, asList);
    case 20:
        return ReadPage<TTimeZoneService, ITimeZone>(AText, asList);
    case 21:
        return ReadPage<TUserService, IUser>(AText, asList);
    case 22:
        return ReadPage<TAccountService, IAccount>(AText, asList);
    case 23:
        return ReadPage<TMyAccountService, IMyAccount>(AText, asList);
    case 24:
        return ReadPage<TAccountLogoService, IAccountLogo>(AText, asList);
    default:
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
    if (ASize == 0)
        return 0;
    static const bool quiet = [] {
        SetLogEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(AData) + 1, ASize - 1);
    try {
        Read(AData[0], text);
    } catch (const EkwException&) {
        // the program's own failure, as a server answer may cause
    } catch (...) {
        std::abort();
    }
    return 0;
}
