#pragma once
// The account logo service over the generic entity service.

#include "core/Container.h"
#include "rest/AccountLogoServiceIntf.h"
#include "rest/CrudService.h"

namespace vardell {

extern template class TCRUDService<IAccountLogo, IAccountLogoService>;

class TAccountLogoService : public TCRUDService<IAccountLogo, IAccountLogoService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TAccountLogoService"; }
};

// Registers TAccountLogoService under IAccountLogoService, transient.
void RegisterAccountLogoService(TContainer& AContainer);

} // namespace vardell
