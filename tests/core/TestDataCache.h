#pragma once
// A session data cache for tests: it answers the user, the account and the part catalogues it is
// given, no other lists, and refreshes that find nothing.

#include "models/CacheIntf.h"

#include <memory>
#include <string>

namespace vardell {

template <class TAccount = IMyAccount>
class TTestDataCache : public IDataCache {
public:
    std::shared_ptr<IUser> CurrentUser;
    std::shared_ptr<TAccount> Account;
    std::shared_ptr<TPartCatalogueList> PartCatalogues;

    std::shared_ptr<IUser> GetCurrentUser() override { return CurrentUser; }
    std::shared_ptr<IMyAccount> GetMyAccount() override { return Account; }
    std::shared_ptr<TGlassCatalogueList> GetGlassCatalogueList() override { return nullptr; }
    std::shared_ptr<TPartCatalogueList> GetPartCatalogueList() override { return PartCatalogues; }
    std::shared_ptr<TUserList> GetUserList() override { return nullptr; }
    void RefreshMyAccount() override {}
    int RefreshCustomers() override { return 0; }
    int RefreshCustomerJobs(const std::shared_ptr<ICustomer>&, int, int, const std::string&,
                            const std::string&) override {
        return 0;
    }
    int RefreshJobs(int, int, const std::string&, const std::string&) override { return 0; }
    int RefreshJobStatuses() override { return 0; }
    int RefreshUsers() override { return 0; }
};

} // namespace vardell
