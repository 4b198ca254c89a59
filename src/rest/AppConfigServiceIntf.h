#pragma once
// The program's configuration that the server keeps, read at start-up before any login.

#include "configuration/AppConfigIntf.h"

namespace vardell {

class IAppConfigService {
public:
    virtual ~IAppConfigService() = default;

    // Fills the download address, the name, the online help address and the portal address of
    // AAppConfig from the server. A program the server finds too old gets
    // EHttp426UpdateRequired carrying the address of the new version; any failure leaves
    // AAppConfig as it was.
    virtual void ReadRemoteAppConfig(IAppConfig& AAppConfig) = 0;
};

} // namespace vardell
