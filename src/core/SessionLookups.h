#pragma once
// Session data reached without holding the session data cache: the program-wide job,
// customer and job status lists the cache fills, look-ups of one entity by its Id, the job
// status predicates and order, and accessors for the account's settings models.
//
// The data cache is the container's IDataCache. A test, which cannot build the global
// container more than once per process, installs its own cache with SetSessionDataCache
// and forgets what the look-ups kept with ResetSessionLookups.
//
// Main thread only: the lists and references are unguarded program-wide state.

#include "core/Variant.h"
#include "entities/CustomerIntf.h"
#include "entities/JobIntf.h"
#include "entities/JobStatusIntf.h"
#include "entities/PartCatalogueIntf.h"
#include "entities/UserIntf.h"
#include "models/CacheIntf.h"
#include "models/GlassCatalogueSettingsIntf.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ReportSettingsIntf.h"
#include "models/UserSecuritySettingsIntf.h"

#include <functional>
#include <memory>

namespace vardell {

// The program-wide lists, created empty on first access and never replaced: the data
// cache's refreshes change their contents only, so a list taken earlier stays current.
std::shared_ptr<TJobList> JobList();
std::shared_ptr<TCustomerList> CustomerList();
std::shared_ptr<TJobStatusList> JobStatusList();

// The first entity whose Id equals AId (variant equality), or nullptr. UserById searches the
// data cache's user list, taken on its first call and kept; the others search the lists
// above.
std::shared_ptr<IUser> UserById(const TVariant& AId);
std::shared_ptr<IJob> JobById(const TVariant& AId);
std::shared_ptr<ICustomer> CustomerById(const TVariant& AId);
std::shared_ptr<IJobStatus> JobStatusById(const TVariant& AId);

using TPartCataloguePredicate = std::function<bool(const std::shared_ptr<IPartCatalogue>&)>;
using TJobStatusPredicate = std::function<bool(const std::shared_ptr<IJobStatus>&)>;
using TJobStatusOrder =
    std::function<bool(const std::shared_ptr<IJobStatus>&, const std::shared_ptr<IJobStatus>&)>;

// True for the part catalogue whose Id equals AId.
TPartCataloguePredicate PartCatalogueById(int AId);
// True for a status flagged as the default one.
TJobStatusPredicate GetDefault();
// Ascending SortOrder, as the less-than of std::sort and std::stable_sort.
TJobStatusOrder SortBySortOrder();

// The current account's quote defaults and report settings as they were at the first call;
// later calls return the same objects even after the account has been read again.
// Raise EkwDataCacheNotInitialised (first call only) before the cache is initialised.
std::shared_ptr<IQuoteDefaults> CachedQuoteDefaults();
std::shared_ptr<IReportSettings> CachedReportSettings();
// The current account's user security settings, asked for on every call. Raises
// EkwDataCacheNotInitialised before the cache is initialised.
std::shared_ptr<IUserSecuritySettings> CurrentUserSecuritySettings();
// The settings of the first glass catalogue of the data cache, asked for on every call.
// Raises EkwException when there is no glass catalogue.
std::shared_ptr<IGlassCatalogueSettings> CurrentGlassCatalogueSettings();

// The session data cache: the one given by SetSessionDataCache, else the container's.
std::shared_ptr<IDataCache> SessionDataCache();

// Makes the look-ups use ADataCache instead of the container's; nullptr goes back to the
// container. For tests.
void SetSessionDataCache(std::shared_ptr<IDataCache> ADataCache);
// Forgets the user list, quote defaults and report settings the look-ups kept, so that the
// next calls take them again. The three program-wide lists stay as they are. For tests.
void ResetSessionLookups();

} // namespace vardell
