#pragma once
// A customer of the glass shop.

#include "core/Types.h"
#include "entities/AddressIntf.h"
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

    virtual TCustomerType GetCustomerType() const = 0;
    virtual int GetVersion() const = 0;
    // The e-mail address alone without a contact name, else "name <address>", neither trimmed.
    virtual std::string GetFormattedEmail() const = 0;
    virtual std::string GetNotes() const = 0;
    // The held addresses, the same objects for the customer's lifetime.
    virtual std::shared_ptr<IAddress> GetMailingAddress() const = 0;
    virtual std::shared_ptr<IAddress> GetStreetAddress() const = 0;
    virtual void SetContactName(const std::string& AValue) = 0;
    virtual void SetCompanyNumber(const std::string& AValue) = 0;
    virtual void SetCompanyName(const std::string& AValue) = 0;
    virtual void SetCustomerType(TCustomerType AValue) = 0;
    virtual void SetVersion(int AValue) = 0;
    virtual void SetPhone(const std::string& AValue) = 0;
    virtual void SetFax(const std::string& AValue) = 0;
    virtual void SetMobile(const std::string& AValue) = 0;
    virtual void SetEmail(const std::string& AValue) = 0;
    virtual void SetWeb(const std::string& AValue) = 0;
    virtual void SetNotes(const std::string& AValue) = 0;
};

using TCustomerList = std::vector<std::shared_ptr<ICustomer>>;

} // namespace vardell
