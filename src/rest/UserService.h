#pragma once
// The user service over the generic entity service.

#include "core/Container.h"
#include "rest/CrudService.h"
#include "rest/UserServiceIntf.h"

namespace vardell {

extern template class TCRUDService<IUser, IUserService>;

class TUserService : public TCRUDService<IUser, IUserService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TUserService"; }
};

// Registers TUserService under IUserService, transient.
void RegisterUserService(TContainer& AContainer);

} // namespace vardell
