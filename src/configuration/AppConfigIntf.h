#pragma once
// The program's configuration, read from its configuration file at start-up.

#include <string>

namespace vardell {

class IAppConfig {
public:
    virtual ~IAppConfig() = default;

    // The address of the remote data service: the configured one, else the built-in
    // default. Reading it has no side effect and cannot fail.
    virtual std::string DataAbstractURL() const = 0;
};

} // namespace vardell
