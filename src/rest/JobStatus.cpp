/*
 * Holds a job status's defaults and its mapping to JSON. The constructor in the header calls
 * Clear, so the values set there are also those of a newly made status.
 */
#include "rest/JobStatus.h"

namespace vardell {

// The base part is reset first, then the status's own values; a new field needs its starting value
// here too.
void TJobStatus::Clear() {
    TDBEntity::Clear();
    FAllowJobChanges = true;
    FDescription.clear();
    FIsActive = true;
    FIsCompleted = false;
    FIsDefault = false;
    FSortOrder = 0;
    FVersion = 0;
}

// Binds the fields directly, so logic added to a getter or setter would not run for JSON.
void TJobStatus::DeclareJsonProperties(TJsonProperties& AProps) {
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("accountId", this, &TJobStatus::FAccountId, &TJobStatus::FAccountId);
    AProps.Add("allowJobChanges", this, &TJobStatus::FAllowJobChanges, &TJobStatus::FAllowJobChanges);
    AProps.Add("description", this, &TJobStatus::FDescription, &TJobStatus::FDescription);
    AProps.Add("isActive", this, &TJobStatus::FIsActive, &TJobStatus::FIsActive);
    AProps.Add("isCompleted", this, &TJobStatus::FIsCompleted, &TJobStatus::FIsCompleted);
    AProps.Add("isDefault", this, &TJobStatus::FIsDefault, &TJobStatus::FIsDefault);
    AProps.Add("sortOrder", this, &TJobStatus::FSortOrder, &TJobStatus::FSortOrder);
    AProps.Add("version", this, &TJobStatus::FVersion, &TJobStatus::FVersion);
}

void RegisterJobStatusEntities(TContainer& AContainer) {
    AContainer.Register<IJobStatus, TJobStatus>(TLifetime::Transient);
}

} // namespace vardell
