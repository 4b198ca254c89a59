#pragma once
// The session data cache: the logged-in user and account and the lists pages show or look
// things up in. One instance for the program run, a singleton of the service container.
//
// The lists the cache hands out are never replaced: a refresh empties and refills the same
// list object, so a list taken earlier stays current.

#include "core/Raise.h"
#include "entities/AccountIntf.h"
#include "entities/CustomerIntf.h"
#include "entities/GlassCatalogueIntf.h"
#include "entities/PartCatalogueIntf.h"
#include "entities/UserIntf.h"

#include <functional>
#include <memory>
#include <string>

namespace vardell {

class IDataCache {
public:
    // Called with the new account once RefreshMyAccount holds it in place of the old one.
    using TAccountReplacedEvent = std::function<void(const std::shared_ptr<IMyAccount>& AAccount)>;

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

    // The operations below read from the server. A cache that serves only what it was given
    // (a test's) need not give them: their defaults raise EkwDeveloperException.

    // Reads the user configuration and the account, and sets the program's measuring system
    // from the account. A failure passes on and leaves the cache uninitialised; a second call
    // reads both again.
    virtual void Initialise() { RaiseDeveloperError("This data cache does not read from the server."); }
    // Refreshes the time zones, job statuses, customers, users, glass catalogues and part
    // catalogues in that order, lowering the start-up progress count by one after each. Raises
    // EkwDataCacheNotInitialised before the cache is initialised; a failed refresh passes on
    // and the lists after it are not read.
    virtual void LoadCache() { RaiseDeveloperError("This data cache does not read from the server."); }

    // Reads the account anew from the server, holds the new object in place of the old and
    // then raises the account-replaced event with it.
    virtual void RefreshMyAccount() = 0;

    // The list refreshes empty their list, refill it from the server and return the server's
    // total count of matching records. A failed request leaves the list empty.
    // CustomerList, all customers.
    virtual int RefreshCustomers() = 0;
    // JobList: the requested page of ACustomer's jobs.
    virtual int RefreshCustomerJobs(const std::shared_ptr<ICustomer>& ACustomer, int ATake, int ASkip,
                                    const std::string& AFilter, const std::string& ASearch) = 0;
    // JobList: the requested page of all jobs.
    virtual int RefreshJobs(int ATake, int ASkip, const std::string& AFilter, const std::string& ASearch) = 0;
    // JobStatusList, all statuses.
    virtual int RefreshJobStatuses() = 0;
    // The cache's own glass catalogue list, all catalogues.
    virtual int RefreshGlassCatalogues() {
        RaiseDeveloperError("This data cache does not read from the server.");
    }
    // The cache's own part catalogue list, all catalogues.
    virtual int RefreshPartCatalogues() {
        RaiseDeveloperError("This data cache does not read from the server.");
    }
    // The program-wide time zone list, all time zones.
    virtual int RefreshTimeZones() { RaiseDeveloperError("This data cache does not read from the server."); }
    // The cache's own user list, refilled in place.
    virtual int RefreshUsers() = 0;

    // The handler of the account-replaced event (one; a new one replaces the old, an empty one
    // removes it). The program wires it to whatever keeps parts of the account beyond the
    // cache, such as the table store's shower defaults.
    virtual void SetOnAccountReplaced(const TAccountReplacedEvent& /*AEvent*/) {
        RaiseDeveloperError("This data cache does not read from the server.");
    }
};

} // namespace vardell
