#pragma once
// The account's customers on the route "customers".

#include "entities/CustomerIntf.h"
#include "rest/CrudServiceIntf.h"

namespace vardell {

class ICustomerService : public ICRUDService<ICustomer> {};

} // namespace vardell
