#pragma once
// The account's user rights settings. Callers reach them through the current account and
// ask the settings model itself for the rights they check.

namespace vardell {

class IUserSecuritySettings {
public:
    virtual ~IUserSecuritySettings() = default;
};

} // namespace vardell
