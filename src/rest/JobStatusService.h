#pragma once
// The job status service over the generic entity service, with the marking of the default.

#include "core/Container.h"
#include "rest/CrudService.h"
#include "rest/JobStatusServiceIntf.h"

#include <memory>

namespace vardell {

extern template class TCRUDService<IJobStatus, IJobStatusService>;

class TJobStatusService : public TCRUDService<IJobStatus, IJobStatusService> {
public:
    using TCRUDService::TCRUDService;

    void SetDefault(const std::shared_ptr<IJobStatus>& AJobStatus) override;

protected:
    const char* ServiceClassName() const override { return "TJobStatusService"; }
};

// Registers TJobStatusService under IJobStatusService, transient.
void RegisterJobStatusService(TContainer& AContainer);

} // namespace vardell
