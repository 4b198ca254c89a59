#include "rest/JobStatusService.h"

#include <string>

namespace vardell {

template class TCRUDService<IJobStatus, IJobStatusService>;

void TJobStatusService::SetDefault(const std::shared_ptr<IJobStatus>& AJobStatus) {
    SetHeaders();
    // The request carries no content, whatever an earlier insert or update of this object sent.
    FHttp->SetPostData(std::string());
    FHttp->Post(GetBaseUrl() + "/" + IdText(AJobStatus->GetId()) + "/setdefault");
}

void RegisterJobStatusService(TContainer& AContainer) {
    RegisterCRUDService<IJobStatusService, TJobStatusService>(AContainer);
}

} // namespace vardell
