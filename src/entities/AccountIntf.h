#pragma once
// The logged-in account with its settings models.

#include "entities/DBEntityIntf.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ReportSettingsIntf.h"
#include "models/ShowerDefaultsIntf.h"
#include "models/UserSecuritySettingsIntf.h"

#include <memory>
#include <string>

namespace vardell {

// The settings getters return the objects the account holds for its lifetime (not copies):
// a change made through them changes the account's settings.
class IMyAccount : public virtual IDBEntity {
public:
    // The account's contact e-mail address.
    virtual std::string GetContactEmail() const = 0;
    virtual std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const = 0;
    virtual std::shared_ptr<IReportSettings> GetReportSettings() const = 0;
    virtual std::shared_ptr<IShowerDefaults> GetShowerDefaults() const = 0;
    virtual std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const = 0;
};

} // namespace vardell
