#pragma once
// The account's jobs on the route "jobs"; a customer's jobs at customers/{id}/jobs.

#include "entities/JobIntf.h"
#include "rest/CrudServiceIntf.h"

namespace vardell {

class IJobService : public ICRUDService<IJob> {};

} // namespace vardell
