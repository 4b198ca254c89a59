/*
 * Does the part of the entity services that does not depend on the entity type: headers,
 * addresses, the page query, the page answer and the Id checks. The service template calls these
 * in a fixed order: Id check where there is one, headers, address, request, then the answer from
 * the same transport. Since that transport holds the state of the current request, services
 * registered through RegisterCRUDService each get their own.
 */
#include "rest/CrudService.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "models/PageResult.h"
#include "models/PageResultIntf.h"
#include "rest/AccountLogoService.h"
#include "rest/AccountService.h"
#include "rest/CustomerService.h"
#include "rest/DBEntity.h"
#include "rest/GlassCatalogueService.h"
#include "rest/Http.h"
#include "rest/HttpClient.h"
#include "rest/JobService.h"
#include "rest/JobStatusService.h"
#include "rest/PartCatalogueService.h"
#include "rest/ProxySettingsIntf.h"
#include "rest/TimeZoneService.h"
#include "rest/UserService.h"

#include <memory>
#include <string>
#include <utility>

namespace vardell {

namespace {

// An empty route would silently address the API base itself, so it raises. Since typeid looks
// through the reference to the object's actual class, the message names the class that lacks the
// route.
std::string RouteOf(const IDBEntity& AEntity) {
    std::string route = GetAPIRoute(&AEntity);
    if (route.empty())
        throw EkwDeveloperException(std::string("The entity class ") + typeid(AEntity).name() +
                                    " declares no route.");
    return route;
}

// "name=value" of the trimmed, percent-encoded text; "" when the text is blank.
std::string TextParam(const char* AName, const std::string& AText) {
    const std::string trimmed(Trim(AText));
    return trimmed.empty() ? std::string() : std::string(AName) + "=" + UrlEncode(trimmed);
}

// The first part gets "?" and later ones "&": "take=20&skip=40" and then "search=oak" give
// "?take=20&skip=40&search=oak". Skipping empty parts avoids a stray separator.
void AppendQueryParam(std::string& AQuery, const std::string& APart) {
    if (APart.empty())
        return;
    AQuery += AQuery.empty() ? "?" : "&";
    AQuery += APart;
}

} // namespace

TCRUDServiceBase::TCRUDServiceBase(std::shared_ptr<IAuthenticationService> AAuthService,
                                   std::shared_ptr<IHttp> AHttp, std::shared_ptr<IAppConfig> AAppConfig,
                                   TContainer& AContainer)
    : FHttp(std::move(AHttp))
    , FContainer(AContainer)
    , FAuthService(std::move(AAuthService))
    , FAppConfig(std::move(AAppConfig)) {
    if (!FAuthService || !FHttp || !FAppConfig)
        throw EkwDeveloperException("An entity service needs the login, a transport and the configuration.");
}

std::string TCRUDServiceBase::BuildQuery(int ATake, int ASkip, const std::string& AFilter,
                                         const std::string& ASearch) {
    std::string query;
    // Take and skip travel as one part, so without a positive ATake the skip is dropped too: a
    // take of 0, a skip of 40 and the search "oak" give "?search=oak".
    if (ATake > 0)
        AppendQueryParam(query, "take=" + std::to_string(ATake) + "&skip=" + std::to_string(ASkip));
    // The query puts search before filter, while the parameters come as AFilter, ASearch. Both are
    // strings, so swapped arguments would still compile.
    AppendQueryParam(query, TextParam("search", ASearch));
    AppendQueryParam(query, TextParam("filter", AFilter));
    return query;
}

std::string TCRUDServiceBase::IdText(const TVariant& AId) {
    return AId.AsString();
}

void TCRUDServiceBase::SetHeaders() {
    // Taken first: before any login this raises and no header is touched.
    const std::string token = FAuthService->GetAccessToken();
    FHttp->SetHeaderValue("Content-Type", "application/json");
    FHttp->SetHeaderValue("ClientVersion", FAppConfig->ProgramVersion());
    FHttp->SetHeaderValue("Abp.TenantId", std::to_string(FAppConfig->TenantId()));
    // Set anew for each request, because the transport sends a bearer only with the one request it
    // was set for.
    FHttp->SetHeaderValue("Authorization", "Bearer " + token);
}

std::string TCRUDServiceBase::RouteUrl(const IDBEntity& ARouted) const {
    return JoinUrl(FAppConfig->PrivateAPIURL(), RouteOf(ARouted));
}

std::string TCRUDServiceBase::IdUrl(const std::string& ABaseUrl, const TVariant& AId) {
    return JoinUrl(ABaseUrl, IdText(AId));
}

std::string TCRUDServiceBase::ParentUrl(const IDBEntity* AParent, const IDBEntity& AListed) const {
    // ReadList passes the raw pointer of its shared_ptr, so an empty parent is caught here, after
    // the headers are set but before anything is sent.
    if (AParent == nullptr)
        throw EkwDeveloperException("A list of a parent's records needs the parent.");
    // A parent with route "customers" and Id 7 and listed entities with route "jobs" give
    // "customers/7/jobs" below the private base.
    return JoinUrl(FAppConfig->PrivateAPIURL(),
                   RouteOf(*AParent) + "/" + IdText(AParent->GetId()) + "/" + RouteOf(AListed));
}

// The items come back as JSON text because this class does not know the entity type; the
// template's ReadItems turns them into entities. Call it after the request and before the next
// one.
std::string TCRUDServiceBase::ReadPage(int& ACount) const {
    const std::shared_ptr<IPageResult> page = FContainer.Resolve<IPageResult>();
    TJsonSerialiser<IPageResult>::DeserialiseObject(page, FHttp->TransferredData(), FContainer);
    ACount = page->GetCount();
    return page->GetItems();
}

// A Null Id marks a record not yet stored. Insert sets the Id back to Null when it fails, so the
// same entity passes this check on another try.
void TCRUDServiceBase::CheckInsertable(const IDBEntity& AEntity) {
    if (!AEntity.GetId().IsNull())
        throw EkwException("Entities with an Id cannot be inserted");
}

void TCRUDServiceBase::CheckUpdatable(const IDBEntity& AEntity) {
    if (AEntity.GetId().IsNull())
        throw EkwException("Entities must have an Id for Updates");
}

// A Null Id has the text "", so without this check the address would name the route as a whole and
// no single record.
void TCRUDServiceBase::CheckDeletable(const IDBEntity& AEntity) {
    if (AEntity.GetId().IsNull())
        throw EkwException("Entities must have an Id for Deletes");
}

std::shared_ptr<IHttp> NewServiceTransport(TContainer& AContainer) {
    std::shared_ptr<IProxySettings> proxy;
    // The proxy settings are optional: without a registration the HTTP client is given a null
    // pointer.
    if (AContainer.IsRegistered<IProxySettings>())
        proxy = AContainer.Resolve<IProxySettings>();
    return std::make_shared<THttp>(std::make_shared<TQvHttpClient>(std::move(proxy)));
}

void RegisterRestServices(TContainer& AContainer) {
    // ReadPage resolves IPageResult from the service's container, so lists depend on this
    // registration as well as on the service's own.
    RegisterPageResult(AContainer);
    RegisterAccountLogoService(AContainer);
    RegisterAccountServices(AContainer);
    RegisterCustomerService(AContainer);
    RegisterGlassCatalogueService(AContainer);
    RegisterJobService(AContainer);
    RegisterJobStatusService(AContainer);
    RegisterPartCatalogueService(AContainer);
    RegisterTimeZoneService(AContainer);
    RegisterUserService(AContainer);
}

} // namespace vardell
