#pragma once
// The accounts' service and the logged-in account's, over the generic entity service.

#include "core/Container.h"
#include "rest/AccountServiceIntf.h"
#include "rest/CrudService.h"

#include <memory>

namespace vardell {

extern template class TCRUDService<IAccount, IAccountService>;
extern template class TCRUDService<IMyAccount, IMyAccountService>;

class TAccountService : public TCRUDService<IAccount, IAccountService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TAccountService"; }
};

// "myaccount" is addressed without an Id by Read and Update.
class TMyAccountService : public TCRUDService<IMyAccount, IMyAccountService> {
public:
    using TCRUDService::Read;
    using TCRUDService::TCRUDService;

    std::shared_ptr<IMyAccount> Read() override;

protected:
    bool UseIdInUrl() const override { return false; }
    const char* ServiceClassName() const override { return "TMyAccountService"; }
};

// Registers TAccountService under IAccountService and TMyAccountService under
// IMyAccountService, transient.
void RegisterAccountServices(TContainer& AContainer);

} // namespace vardell
