#pragma once
// The job service over the generic entity service.

#include "core/Container.h"
#include "rest/CrudService.h"
#include "rest/JobServiceIntf.h"

namespace vardell {

extern template class TCRUDService<IJob, IJobService>;

class TJobService : public TCRUDService<IJob, IJobService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TJobService"; }
};

// Registers TJobService under IJobService, transient.
void RegisterJobService(TContainer& AContainer);

} // namespace vardell
