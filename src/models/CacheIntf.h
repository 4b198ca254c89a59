#pragma once
// The session data cache: the logged-in user and account and the lists pages show or look
// things up in. One instance for the program run, a singleton of the service container.
//
// The lists the cache hands out are never replaced: a refresh empties and refills the same
// list object, so a list taken earlier stays current.

#include "entities/AccountIntf.h"
#include "entities/CustomerIntf.h"
#include "entities/GlassCatalogueIntf.h"
#include "entities/PartCatalogueIntf.h"
#include "entities/UserIntf.h"

#include <memory>
#include <string>

namespace vardell {

class IDataCache {
public:
    virtual ~IDataCache() = default;

    // The logged-in user. Raises EkwDataCacheNotInitialised before the cache is initialised.
    virtual std::shared_ptr<IUser> GetCurrentUser() = 0;
    // The logged-in account. Raises EkwDataCacheNotInitialised before the cache is
    // initialised.
    virtual std::shared_ptr<IMyAccount> GetMyAccount() = 0;
    // The session's glass catalogues; empty before the cache is loaded.
    virtual std::shared_ptr<TGlassCatalogueList> GetGlassCatalogueList() = 0;
    // The session's part catalogues as last loaded.
    virtual std::shared_ptr<TPartCatalogueList> GetPartCatalogueList() = 0;
    // The account's users: the same list object for the whole run.
    virtual std::shared_ptr<TUserList> GetUserList() = 0;

    // Reads the account anew from the server and holds the new object in place of the old.
    virtual void RefreshMyAccount() = 0;

    // The list refreshes empty their list, refill it from the server and return the server's
    // total count of matching records.
    // CustomerList, all customers.
    virtual int RefreshCustomers() = 0;
    // JobList: the requested page of ACustomer's jobs.
    virtual int RefreshCustomerJobs(const std::shared_ptr<ICustomer>& ACustomer, int ATake, int ASkip,
                                    const std::string& AFilter, const std::string& ASearch) = 0;
    // JobList: the requested page of all jobs.
    virtual int RefreshJobs(int ATake, int ASkip, const std::string& AFilter, const std::string& ASearch) = 0;
    // JobStatusList, all statuses.
    virtual int RefreshJobStatuses() = 0;
    // The cache's own user list, refilled in place.
    virtual int RefreshUsers() = 0;
};

} // namespace vardell
