#include "core/SessionLookups.h"

#include "core/Container.h"
#include "core/Raise.h"

#include <utility>

namespace vardell {

namespace {

struct TSessionState {
    std::shared_ptr<IDataCache> DataCache; // set by tests; empty means the container's
    std::shared_ptr<TUserList> UserList;
    std::shared_ptr<IQuoteDefaults> QuoteDefaults;
    std::shared_ptr<IReportSettings> ReportSettings;
};

TSessionState& State() {
    static TSessionState state;
    return state;
}

} // namespace

std::shared_ptr<IDataCache> SessionDataCache() {
    if (State().DataCache) {
        return State().DataCache;
    }
    return GlobalContainer().Resolve<IDataCache>();
}

namespace {

std::shared_ptr<IMyAccount> CurrentAccount() {
    auto account = SessionDataCache()->GetMyAccount();
    if (!account) {
        RaiseDataCacheNotInitialised();
    }
    return account;
}

template <class I>
std::shared_ptr<I> FindById(const std::vector<std::shared_ptr<I>>& AList, const TVariant& AId) {
    for (const auto& item : AList) {
        if (item && item->GetId() == AId) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<TJobList> JobList() {
    static const auto list = std::make_shared<TJobList>();
    return list;
}

std::shared_ptr<TCustomerList> CustomerList() {
    static const auto list = std::make_shared<TCustomerList>();
    return list;
}

std::shared_ptr<TJobStatusList> JobStatusList() {
    static const auto list = std::make_shared<TJobStatusList>();
    return list;
}

std::shared_ptr<IUser> UserById(const TVariant& AId) {
    auto& state = State();
    if (!state.UserList) {
        state.UserList = SessionDataCache()->GetUserList();
        if (!state.UserList) {
            return nullptr;
        }
    }
    return FindById(*state.UserList, AId);
}

std::shared_ptr<IJob> JobById(const TVariant& AId) {
    return FindById(*JobList(), AId);
}

std::shared_ptr<ICustomer> CustomerById(const TVariant& AId) {
    return FindById(*CustomerList(), AId);
}

std::shared_ptr<IJobStatus> JobStatusById(const TVariant& AId) {
    return FindById(*JobStatusList(), AId);
}

TPartCataloguePredicate PartCatalogueById(int AId) {
    return [id = TVariant(AId)](const std::shared_ptr<IPartCatalogue>& ACatalogue) {
        return ACatalogue && ACatalogue->GetId() == id;
    };
}

TJobStatusPredicate GetDefault() {
    return [](const std::shared_ptr<IJobStatus>& AStatus) { return AStatus && AStatus->GetIsDefault(); };
}

TJobStatusOrder SortBySortOrder() {
    return [](const std::shared_ptr<IJobStatus>& A, const std::shared_ptr<IJobStatus>& B) {
        return A->GetSortOrder() < B->GetSortOrder();
    };
}

std::shared_ptr<IQuoteDefaults> CachedQuoteDefaults() {
    auto& state = State();
    if (!state.QuoteDefaults) {
        state.QuoteDefaults = CurrentAccount()->GetQuoteDefaults();
    }
    return state.QuoteDefaults;
}

std::shared_ptr<IReportSettings> CachedReportSettings() {
    auto& state = State();
    if (!state.ReportSettings) {
        state.ReportSettings = CurrentAccount()->GetReportSettings();
    }
    return state.ReportSettings;
}

std::shared_ptr<IUserSecuritySettings> CurrentUserSecuritySettings() {
    return CurrentAccount()->GetUserSecuritySettings();
}

std::shared_ptr<IGlassCatalogueSettings> CurrentGlassCatalogueSettings() {
    const auto catalogues = SessionDataCache()->GetGlassCatalogueList();
    if (!catalogues || catalogues->empty() || !catalogues->front()) {
        RaiseException("The account has no glass catalogue.");
    }
    return catalogues->front()->GetSettings();
}

void SetSessionDataCache(std::shared_ptr<IDataCache> ADataCache) {
    State().DataCache = std::move(ADataCache);
}

void ResetSessionLookups() {
    auto& state = State();
    state.UserList.reset();
    state.QuoteDefaults.reset();
    state.ReportSettings.reset();
}

} // namespace vardell
