/*
 * Holds the single instantiation behind the header's extern template, and registers the customer
 * service.
 */
#include "rest/CustomerService.h"

namespace vardell {

template class TCRUDService<ICustomer, ICustomerService>;

void RegisterCustomerService(TContainer& AContainer) {
    RegisterCRUDService<ICustomerService, TCustomerService>(AContainer);
}

} // namespace vardell
