#pragma once
// Accounts on the route "accounts", and the logged-in account on "myaccount", addressed without
// an Id.

#include "entities/AccountIntf.h"
#include "rest/CrudServiceIntf.h"

#include <memory>

namespace vardell {

class IAccountService : public ICRUDService<IAccount> {};

// Read and Update address "myaccount" itself, never an Id; Update still refuses an account
// whose Id is Null before anything is sent.
class IMyAccountService : public ICRUDService<IMyAccount> {
public:
    using ICRUDService<IMyAccount>::Read;
    // The logged-in user's account with all its settings documents.
    virtual std::shared_ptr<IMyAccount> Read() = 0;
};

} // namespace vardell
