#pragma once
// The session data cache over the REST services: the logged-in user and account, and the lists
// the program shows and looks things up in, each read from the server when told to.
//
// Main thread only: the cache has no locks. The image loaders' threads only read the current
// user, which nothing replaces after Initialise.

#include "configuration/AppConfigIntf.h"
#include "core/Container.h"
#include "models/CacheIntf.h"
#include "rest/AccountServiceIntf.h"
#include "rest/CustomerServiceIntf.h"
#include "rest/GlassCatalogueServiceIntf.h"
#include "rest/JobServiceIntf.h"
#include "rest/JobStatusServiceIntf.h"
#include "rest/PartCatalogueServiceIntf.h"
#include "rest/TimeZoneServiceIntf.h"
#include "rest/UserConfigServiceIntf.h"
#include "rest/UserServiceIntf.h"

#include <memory>
#include <string>

namespace vardell {

// Fills its own glass catalogue, part catalogue and user lists and the program-wide job,
// customer, job status and time zone lists (JobList, CustomerList, JobStatusList,
// GetTimeZoneList), emptying and refilling each list object, never replacing it.
class TDataCache : public IDataCache {
public:
    // Every service is required; the cache keeps them as long as it lives.
    TDataCache(std::shared_ptr<IUserConfigService> AUserConfigService,
               std::shared_ptr<IMyAccountService> AMyAccountService,
               std::shared_ptr<ICustomerService> ACustomerService,
               std::shared_ptr<IGlassCatalogueService> AGlassCatalogueService,
               std::shared_ptr<IJobService> AJobService, std::shared_ptr<IJobStatusService> AJobStatusService,
               std::shared_ptr<IPartCatalogueService> APartCatalogueService,
               std::shared_ptr<ITimeZoneService> ATimeZoneService,
               std::shared_ptr<IUserService> AUserService);

    std::shared_ptr<IUser> GetCurrentUser() override;
    std::shared_ptr<IMyAccount> GetMyAccount() override;
    std::shared_ptr<TGlassCatalogueList> GetGlassCatalogueList() override { return FGlassCatalogueList; }
    std::shared_ptr<TPartCatalogueList> GetPartCatalogueList() override { return FPartCatalogueList; }
    std::shared_ptr<TUserList> GetUserList() override { return FUserList; }

    void Initialise() override;
    void LoadCache() override;
    void RefreshMyAccount() override;

    int RefreshCustomers() override;
    int RefreshCustomerJobs(const std::shared_ptr<ICustomer>& ACustomer, int ATake, int ASkip,
                            const std::string& AFilter, const std::string& ASearch) override;
    int RefreshJobs(int ATake, int ASkip, const std::string& AFilter, const std::string& ASearch) override;
    int RefreshJobStatuses() override;
    int RefreshGlassCatalogues() override;
    int RefreshPartCatalogues() override;
    int RefreshTimeZones() override;
    int RefreshUsers() override;

    void SetOnAccountReplaced(const TAccountReplacedEvent& AEvent) override { FOnAccountReplaced = AEvent; }

private:
    void RequireInitialised() const;

    bool FInitialised = false;
    std::shared_ptr<IUserConfig> FUserConfig;
    std::shared_ptr<IMyAccount> FMyAccount;
    const std::shared_ptr<ICustomerService> FCustomerService;
    const std::shared_ptr<IGlassCatalogueService> FGlassCatalogueService;
    const std::shared_ptr<IJobService> FJobService;
    const std::shared_ptr<IJobStatusService> FJobStatusService;
    const std::shared_ptr<IMyAccountService> FMyAccountService;
    const std::shared_ptr<IPartCatalogueService> FPartCatalogueService;
    const std::shared_ptr<ITimeZoneService> FTimeZoneService;
    const std::shared_ptr<IUserConfigService> FUserConfigService;
    const std::shared_ptr<IUserService> FUserService;
    const std::shared_ptr<TGlassCatalogueList> FGlassCatalogueList;
    const std::shared_ptr<TPartCatalogueList> FPartCatalogueList;
    const std::shared_ptr<TUserList> FUserList;
    TAccountReplacedEvent FOnAccountReplaced;
};

// Registers the data cache as the singleton IDataCache of AContainer, made with the container's
// services.
void RegisterDataCache(TContainer& AContainer);

} // namespace vardell
