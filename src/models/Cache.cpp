#include "models/Cache.h"

#include "core/Logging.h"
#include "core/ProgressCounter.h"
#include "core/Raise.h"
#include "core/SessionLookups.h"
#include "core/ZRValue.h"
#include "models/TimeZoneList.h"

#include <functional>
#include <utility>
#include <vector>

namespace vardell {

namespace {

template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> AService) {
    if (!AService) {
        RaiseDeveloperError("The data cache needs all of its services.");
    }
    return AService;
}

// Empties AList, reads the records into a fresh list with ARead and only then moves them into
// AList: a failure leaves AList empty, never half filled.
template <class T, class F>
int RefillList(std::vector<std::shared_ptr<T>>& AList, F&& ARead) {
    AList.clear();
    std::vector<std::shared_ptr<T>> records;
    int count = 0;
    std::forward<F>(ARead)(records, count);
    AList = std::move(records);
    return count;
}

// All records: no paging, no filter, no search.
template <class I, class T>
int RefillWithAll(I& AService, std::vector<std::shared_ptr<T>>& AList) {
    return RefillList(AList, [&](std::vector<std::shared_ptr<T>>& ARecords, int& ACount) {
        AService.ReadList(ARecords, 0, 0, ACount, std::string(), std::string());
    });
}

} // namespace

TDataCache::TDataCache(std::shared_ptr<IUserConfigService> AUserConfigService,
                       std::shared_ptr<IMyAccountService> AMyAccountService,
                       std::shared_ptr<ICustomerService> ACustomerService,
                       std::shared_ptr<IGlassCatalogueService> AGlassCatalogueService,
                       std::shared_ptr<IJobService> AJobService,
                       std::shared_ptr<IJobStatusService> AJobStatusService,
                       std::shared_ptr<IPartCatalogueService> APartCatalogueService,
                       std::shared_ptr<ITimeZoneService> ATimeZoneService,
                       std::shared_ptr<IUserService> AUserService)
    : FCustomerService(Required(std::move(ACustomerService)))
    , FGlassCatalogueService(Required(std::move(AGlassCatalogueService)))
    , FJobService(Required(std::move(AJobService)))
    , FJobStatusService(Required(std::move(AJobStatusService)))
    , FMyAccountService(Required(std::move(AMyAccountService)))
    , FPartCatalogueService(Required(std::move(APartCatalogueService)))
    , FTimeZoneService(Required(std::move(ATimeZoneService)))
    , FUserConfigService(Required(std::move(AUserConfigService)))
    , FUserService(Required(std::move(AUserService)))
    , FGlassCatalogueList(std::make_shared<TGlassCatalogueList>())
    , FPartCatalogueList(std::make_shared<TPartCatalogueList>())
    , FUserList(std::make_shared<TUserList>()) {}

void TDataCache::RequireInitialised() const {
    if (!FInitialised) {
        RaiseDataCacheNotInitialised();
    }
}

std::shared_ptr<IUser> TDataCache::GetCurrentUser() {
    RequireInitialised();
    return FUserConfig ? FUserConfig->GetUser() : nullptr;
}

std::shared_ptr<IMyAccount> TDataCache::GetMyAccount() {
    RequireInitialised();
    return FMyAccount;
}

void TDataCache::Initialise() {
    TLogMethod trace("TDataCache.Initialise");
    // What is read stays even when a later step fails; only the flag tells a usable cache.
    FUserConfig = FUserConfigService->Get();
    FMyAccount = FMyAccountService->Read();
    FMyAccount->UpdateMeasuringSystem(DefaultMeasuringSystem());
    FInitialised = true;
}

void TDataCache::LoadCache() {
    RequireInitialised();
    const std::function<int()> steps[] = {
        [this] { return RefreshTimeZones(); },       [this] { return RefreshJobStatuses(); },
        [this] { return RefreshCustomers(); },       [this] { return RefreshUsers(); },
        [this] { return RefreshGlassCatalogues(); }, [this] { return RefreshPartCatalogues(); },
    };
    for (const auto& step : steps) {
        step();
        ProgressCounter().DecProgressCount(1);
    }
}

void TDataCache::RefreshMyAccount() {
    FMyAccount = FMyAccountService->Read();
    if (FOnAccountReplaced) {
        FOnAccountReplaced(FMyAccount);
    }
}

int TDataCache::RefreshCustomers() {
    return RefillWithAll(*FCustomerService, *CustomerList());
}

int TDataCache::RefreshCustomerJobs(const std::shared_ptr<ICustomer>& ACustomer, int ATake, int ASkip,
                                    const std::string& AFilter, const std::string& ASearch) {
    return RefillList(*JobList(), [&](TJobList& ARecords, int& ACount) {
        FJobService->ReadList(ARecords, ACustomer, ATake, ASkip, ACount, AFilter, ASearch);
    });
}

int TDataCache::RefreshJobs(int ATake, int ASkip, const std::string& AFilter, const std::string& ASearch) {
    return RefillList(*JobList(), [&](TJobList& ARecords, int& ACount) {
        FJobService->ReadList(ARecords, ATake, ASkip, ACount, AFilter, ASearch);
    });
}

int TDataCache::RefreshJobStatuses() {
    return RefillWithAll(*FJobStatusService, *JobStatusList());
}

int TDataCache::RefreshGlassCatalogues() {
    return RefillWithAll(*FGlassCatalogueService, *FGlassCatalogueList);
}

int TDataCache::RefreshPartCatalogues() {
    return RefillWithAll(*FPartCatalogueService, *FPartCatalogueList);
}

int TDataCache::RefreshTimeZones() {
    return RefillWithAll(*FTimeZoneService, *GetTimeZoneList());
}

int TDataCache::RefreshUsers() {
    return RefillWithAll(*FUserService, *FUserList);
}

void RegisterDataCache(TContainer& AContainer) {
    TContainer* container = &AContainer;
    AContainer.Register<IDataCache>(
        std::function<std::shared_ptr<IDataCache>()>([container] {
            return std::make_shared<TDataCache>(
                container->Resolve<IUserConfigService>(), container->Resolve<IMyAccountService>(),
                container->Resolve<ICustomerService>(), container->Resolve<IGlassCatalogueService>(),
                container->Resolve<IJobService>(), container->Resolve<IJobStatusService>(),
                container->Resolve<IPartCatalogueService>(), container->Resolve<ITimeZoneService>(),
                container->Resolve<IUserService>());
        }),
        TLifetime::Singleton);
}

} // namespace vardell
