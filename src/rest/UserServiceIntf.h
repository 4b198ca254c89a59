#pragma once
// The account's users on the route "users".

#include "entities/UserIntf.h"
#include "rest/CrudServiceIntf.h"

namespace vardell {

class IUserService : public ICRUDService<IUser> {};

} // namespace vardell
