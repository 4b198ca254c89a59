#pragma once
// The account's job statuses on the route "jobstatuses".

#include "entities/JobStatusIntf.h"
#include "rest/CrudServiceIntf.h"

#include <memory>

namespace vardell {

class IJobStatusService : public ICRUDService<IJobStatus> {
public:
    // Makes AJobStatus the account's default status on the server: POST
    // jobstatuses/{id}/setdefault with no body. The answer is not read.
    virtual void SetDefault(const std::shared_ptr<IJobStatus>& AJobStatus) = 0;
};

} // namespace vardell
