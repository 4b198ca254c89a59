#pragma once
// A time zone the server offers; the account refers to one by its key.

#include "entities/DBEntityIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class ITimeZone : public virtual IDBEntity {
public:
    virtual std::string GetFriendlyName() const = 0;
    // The zone's offset as the server gives it.
    virtual int GetOffset() const = 0;
    virtual std::string GetTimeZoneId() const = 0;
    virtual void SetFriendlyName(const std::string& AValue) = 0;
    virtual void SetOffset(int AValue) = 0;
    virtual void SetTimeZoneId(const std::string& AValue) = 0;
};

using TTimeZoneList = std::vector<std::shared_ptr<ITimeZone>>;

} // namespace vardell
