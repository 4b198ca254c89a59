#pragma once
// The account logo on the route "accountlogo".

#include "entities/ImageIntf.h"
#include "rest/CrudServiceIntf.h"

namespace vardell {

class IAccountLogoService : public ICRUDService<IAccountLogo> {};

} // namespace vardell
