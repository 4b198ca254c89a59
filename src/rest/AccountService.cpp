/*
 * Instantiates and registers both account services; the Read without arguments passes an empty
 * variant to the generic Read, whose URL carries no Id.
 */
#include "rest/AccountService.h"

namespace vardell {

template class TCRUDService<IAccount, IAccountService>;
template class TCRUDService<IMyAccount, IMyAccountService>;

std::shared_ptr<IMyAccount> TMyAccountService::Read() {
    return Read(TVariant());
}

void RegisterAccountServices(TContainer& AContainer) {
    RegisterCRUDService<IAccountService, TAccountService>(AContainer);
    RegisterCRUDService<IMyAccountService, TMyAccountService>(AContainer);
}

} // namespace vardell
