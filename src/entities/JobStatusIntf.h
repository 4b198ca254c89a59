#pragma once
// A status the account defines for its jobs.

#include "entities/DBEntityIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class IJobStatus : public virtual IDBEntity {
public:
    virtual std::string GetDescription() const = 0;
    // The account's default status for new jobs.
    virtual bool GetIsDefault() const = 0;
    // Position in lists, ascending.
    virtual int GetSortOrder() const = 0;
    virtual int GetAccountId() const = 0;
    // Whether jobs of this status may be changed.
    virtual bool GetAllowJobChanges() const = 0;
    virtual bool GetIsActive() const = 0;
    // Whether the status marks completed jobs.
    virtual bool GetIsCompleted() const = 0;
    virtual void SetAccountId(int AValue) = 0;
    virtual void SetAllowJobChanges(bool AValue) = 0;
    virtual void SetDescription(const std::string& AValue) = 0;
    virtual void SetIsActive(bool AValue) = 0;
    virtual void SetIsCompleted(bool AValue) = 0;
    virtual void SetIsDefault(bool AValue) = 0;
    virtual void SetSortOrder(int AValue) = 0;
};

using TJobStatusList = std::vector<std::shared_ptr<IJobStatus>>;

} // namespace vardell
