/*
 * Instantiates the job service's shared template once and registers the service.
 */
#include "rest/JobService.h"

namespace vardell {

template class TCRUDService<IJob, IJobService>;

void RegisterJobService(TContainer& AContainer) {
    RegisterCRUDService<IJobService, TJobService>(AContainer);
}

} // namespace vardell
