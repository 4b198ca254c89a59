#pragma once
// The statuses an account defines for its jobs.

#include "core/Container.h"
#include "entities/JobStatusIntf.h"
#include "rest/DBEntity.h"

#include <string>

namespace vardell {

// A new status allows job changes and is active; every member is read back.
class TJobStatus : public TDBEntity, public IJobStatus, public IAPIRouted {
public:
    TJobStatus() { Clear(); }

    TAPIRoute APIRoute() const override { return APIRouteOf<TJobStatus>("jobstatuses"); }

    int GetAccountId() const override { return FAccountId; }
    bool GetAllowJobChanges() const override { return FAllowJobChanges; }
    std::string GetDescription() const override { return FDescription; }
    bool GetIsActive() const override { return FIsActive; }
    bool GetIsCompleted() const override { return FIsCompleted; }
    bool GetIsDefault() const override { return FIsDefault; }
    int GetSortOrder() const override { return FSortOrder; }
    int GetVersion() const { return FVersion; }
    void SetAccountId(int AValue) override { FAccountId = AValue; }
    void SetAllowJobChanges(bool AValue) override { FAllowJobChanges = AValue; }
    void SetDescription(const std::string& AValue) override { FDescription = AValue; }
    void SetIsActive(bool AValue) override { FIsActive = AValue; }
    void SetIsCompleted(bool AValue) override { FIsCompleted = AValue; }
    void SetIsDefault(bool AValue) override { FIsDefault = AValue; }
    void SetSortOrder(int AValue) override { FSortOrder = AValue; }
    void SetVersion(int AValue) { FVersion = AValue; }

    // The values of a new status; the account stays.
    void Clear() override;

    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    int FAccountId = 0;
    bool FAllowJobChanges = true;
    std::string FDescription;
    bool FIsActive = true;
    bool FIsCompleted = false;
    bool FIsDefault = false;
    int FSortOrder = 0;
    int FVersion = 0;
};

// Registers the job status, transient.
void RegisterJobStatusEntities(TContainer& AContainer);

} // namespace vardell
