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
};

using TJobStatusList = std::vector<std::shared_ptr<IJobStatus>>;

} // namespace vardell
