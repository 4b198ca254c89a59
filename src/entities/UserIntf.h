#pragma once
// A user of the logged-in account.

#include "entities/DBEntityIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class IUser : public virtual IDBEntity {
public:
    // The account the user belongs to.
    virtual int GetAccountId() const = 0;
    // An administrator has every right, whatever the account's security settings say.
    virtual bool GetIsAdministrator() const = 0;
    // An internal user (of the program's maker) may also maintain what other users only read.
    virtual bool GetIsInternal() const = 0;
    // First name and surname as the user is shown.
    virtual std::string GetDisplayName() const = 0;
};

using TUserList = std::vector<std::shared_ptr<IUser>>;

} // namespace vardell
