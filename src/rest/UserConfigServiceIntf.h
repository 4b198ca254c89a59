#pragma once
// Who the logged-in user is, as the server tells it.

#include "configuration/AppConfigIntf.h"

#include <memory>

namespace vardell {

class IUserConfigService {
public:
    virtual ~IUserConfigService() = default;

    // Fills the user of the run's user configuration in place from the server and returns that
    // configuration (the same object on every call). Before any login it raises
    // EAuthServiceException "You are not logged in." and sends nothing.
    virtual std::shared_ptr<IUserConfig> Get() = 0;
};

} // namespace vardell
