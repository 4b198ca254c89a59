#pragma once
// A customer of the glass shop.

#include "entities/DBEntityIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class ICustomer : public virtual IDBEntity {
public:
    virtual std::string GetCompanyName() const = 0;
    virtual std::string GetCompanyNumber() const = 0;
    virtual std::string GetContactName() const = 0;
    virtual std::string GetPhone() const = 0;
    virtual std::string GetFax() const = 0;
    virtual std::string GetMobile() const = 0;
    virtual std::string GetEmail() const = 0;
    virtual std::string GetWeb() const = 0;
};

using TCustomerList = std::vector<std::shared_ptr<ICustomer>>;

} // namespace vardell
