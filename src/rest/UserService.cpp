/*
 * Builds the generic entity service's code for users here and registers the service.
 */
#include "rest/UserService.h"

namespace vardell {

template class TCRUDService<IUser, IUserService>;

void RegisterUserService(TContainer& AContainer) {
    RegisterCRUDService<IUserService, TUserService>(AContainer);
}

} // namespace vardell
