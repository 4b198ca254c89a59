#pragma once
// A postal address of a customer, a job or the account; it travels inside its owner's record.

#include "entities/DBEntityIntf.h"

#include <string>

namespace vardell {

class IAddress : public virtual IDBEntity {
public:
    // Copies the five texts of ASource (which must be given); the key stays.
    virtual void CopyFrom(const IAddress& ASource) = 0;
    // The address as lines separated by a carriage return alone: the street line; city, state
    // and post code joined by blanks; the country. Empty parts and empty lines are left out.
    virtual std::string FormattedAddress() const = 0;
    virtual std::string GetAddress() const = 0;
    virtual std::string GetCity() const = 0;
    virtual std::string GetState() const = 0;
    virtual std::string GetPostCode() const = 0;
    virtual std::string GetCountry() const = 0;
    virtual void SetAddress(const std::string& AValue) = 0;
    virtual void SetCity(const std::string& AValue) = 0;
    virtual void SetState(const std::string& AValue) = 0;
    virtual void SetPostCode(const std::string& AValue) = 0;
    virtual void SetCountry(const std::string& AValue) = 0;
};

} // namespace vardell
