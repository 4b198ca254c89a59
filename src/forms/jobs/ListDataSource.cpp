/*
 * Turns a job, customer or job status plus a column number into the value a grid cell shows. Each
 * ColumnValue is a switch from number to getter, and the helpers above them turn an id, an
 * optional or a UTC time into a value or Null. The pages pass the same numbers to AddSourceColumn,
 * so renumbering a case here changes what an existing grid column shows without any compile error.
 */
#include "forms/jobs/ListDataSource.h"

#include "core/SystemUtils.h"

#include <chrono>
#include <optional>
#include <string>

namespace vardell {

namespace {

// An id that yields no integer gives Null rather than 0, so an entity not yet stored cannot be
// mistaken for record 0.
TDAValue IdOf(const TVariant& AId) {
    const auto id = AId.AsOptionalInteger();
    return id ? TDAValue::Integer(*id) : TDAValue();
}

TDAValue OptionalInteger(const std::optional<int>& AValue) {
    return AValue ? TDAValue::Integer(*AValue) : TDAValue();
}

// Only an absent text becomes Null; an empty one that is present stays a text.
TDAValue OptionalText(const std::optional<std::string>& AValue) {
    return AValue ? TDAValue::Text(*AValue) : TDAValue();
}

// A date-time stored in UTC, in local time.
TDAValue LocalDateTime(const TNullableDateTime& AUtc) {
    using namespace std::chrono;
    if (!AUtc)
        return {};
    const TDateTime utc = *AUtc;
    // UtcToLocal works on whole seconds, so the fraction is cut off here and added back at the
    // end: 10:15:30.250 is converted as 10:15:30 and then gets its 250 ms again. As floor rounds
    // down even before 1970, the fraction is never negative.
    const sys_seconds wholeSeconds{floor<seconds>(utc).time_since_epoch()};
    const local_seconds local = UtcToLocal(wholeSeconds);
    return TDAValue::DateTime(TDateTime(duration_cast<milliseconds>(local.time_since_epoch())) +
                              (utc - floor<seconds>(utc)));
}

} // namespace

TDAValue TJobListDataSource::ColumnValue(const IJob& AJob, int AColumn) const {
    switch (AColumn) {
    case 0:
        return IdOf(AJob.GetId());
    case 1:
        return OptionalText(AJob.GetJobNumber());
    case 2:
        return TDAValue::Text(AJob.GetJobName());
    case 3:
        return OptionalInteger(AJob.GetCustomerId());
    case 4:
        return TDAValue::Integer(AJob.GetStatusId());
    case 5:
        return TDAValue::Text(AJob.GetPurchaseOrderNumber());
    case 6:
        return TDAValue::Text(AJob.GetReferenceNumber());
    case 7:
        return TDAValue::Text(AJob.GetLocation());
    case 8:
        return TDAValue::Text(AJob.GetDescription());
    case 9:
        return LocalDateTime(AJob.GetDateEntered());
    default:
        return {};
    }
}

TDAValue TCustomerListDataSource::ColumnValue(const ICustomer& ACustomer, int AColumn) const {
    switch (AColumn) {
    case 0:
        return IdOf(ACustomer.GetId());
    case 1:
        // The enum goes out as its underlying number; the customer page attaches the image combo
        // properties to this column.
        return TDAValue::Integer(static_cast<int>(ACustomer.GetCustomerType()));
    case 2:
        return TDAValue::Text(ACustomer.GetCompanyNumber());
    case 3:
        return TDAValue::Text(ACustomer.GetCompanyName());
    case 4:
        return TDAValue::Text(ACustomer.GetContactName());
    case 5:
        return TDAValue::Text(ACustomer.GetPhone());
    case 6:
        return TDAValue::Text(ACustomer.GetMobile());
    case 7:
        return TDAValue::Text(ACustomer.GetFax());
    case 8:
        return TDAValue::Text(ACustomer.GetEmail());
    case 9:
        return TDAValue::Text(ACustomer.GetNotes());
    default:
        return {};
    }
}

TDAValue TJobStatusListDataSource::ColumnValue(const IJobStatus& AStatus, int AColumn) const {
    switch (AColumn) {
    case 0:
        return IdOf(AStatus.GetId());
    case 1:
        return TDAValue::Integer(AStatus.GetSortOrder());
    case 2:
        return TDAValue::Text(AStatus.GetDescription());
    case 3:
        return TDAValue::Boolean(AStatus.GetIsDefault());
    case 4:
        return TDAValue::Boolean(AStatus.GetIsActive());
    case 5:
        return TDAValue::Boolean(AStatus.GetIsCompleted());
    case 6:
        return TDAValue::Boolean(AStatus.GetAllowJobChanges());
    default:
        return {};
    }
}

} // namespace vardell
