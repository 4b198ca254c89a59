#pragma once
// The customer service over the generic entity service.

#include "core/Container.h"
#include "rest/CrudService.h"
#include "rest/CustomerServiceIntf.h"

namespace vardell {

extern template class TCRUDService<ICustomer, ICustomerService>;

class TCustomerService : public TCRUDService<ICustomer, ICustomerService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TCustomerService"; }
};

// Registers TCustomerService under ICustomerService, transient.
void RegisterCustomerService(TContainer& AContainer);

} // namespace vardell
