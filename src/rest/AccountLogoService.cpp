/*
 * Instantiates the generic entity service for account logos and registers the logo service.
 */
#include "rest/AccountLogoService.h"

namespace vardell {

template class TCRUDService<IAccountLogo, IAccountLogoService>;

void RegisterAccountLogoService(TContainer& AContainer) {
    RegisterCRUDService<IAccountLogoService, TAccountLogoService>(AContainer);
}

} // namespace vardell
