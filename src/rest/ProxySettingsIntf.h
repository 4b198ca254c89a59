#pragma once
// The user's description of a proxy server, one object for the whole process: kept in the
// settings store, edited by the proxy dialog and applied by the REST transport to every request.

#include "core/Types.h"

#include <cstdint>
#include <string>

namespace vardell {

class IProxySettings {
public:
    virtual ~IProxySettings() = default;

    // An authentication scheme or SSL type read from the store may lie outside its enumeration;
    // it is kept as read (and saved back so) and applied as pasNone or pstAutomatic.
    virtual TProxyAuthScheme GetAuthScheme() const = 0;
    virtual bool GetAutoDetect() const = 0;
    virtual bool GetEnabled() const = 0;
    // The password in plain text (it is enciphered only in the store).
    virtual std::string GetPassword() const = 0;
    virtual std::int32_t GetPort() const = 0;
    virtual std::string GetServer() const = 0;
    virtual TProxySSLType GetSSL() const = 0;
    virtual std::string GetUser() const = 0;

    virtual void SetAuthScheme(TProxyAuthScheme AValue) = 0;
    virtual void SetAutoDetect(bool AValue) = 0;
    virtual void SetEnabled(bool AValue) = 0;
    virtual void SetPassword(const std::string& AValue) = 0;
    virtual void SetPort(std::int32_t AValue) = 0;
    virtual void SetServer(const std::string& AValue) = 0;
    virtual void SetSSL(TProxySSLType AValue) = 0;
    virtual void SetUser(const std::string& AValue) = 0;

    // Reads the values from the settings store; a value that is missing keeps the current one.
    virtual void LoadFromReg() = 0;
    // Writes every value to the settings store, the password enciphered only.
    virtual void SaveToReg() = 0;
};

} // namespace vardell
