#pragma once
// A job: one design for one customer, with its dates, notes and addresses.

#include "core/DateTime.h"
#include "entities/DBEntityIntf.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {

class IJob : public virtual IDBEntity {
public:
    // The key of the job's status; 0 when it has none.
    virtual int GetStatusId() const = 0;
    // The job's customer; no value when the job has none.
    virtual std::optional<int> GetCustomerId() const = 0;
    virtual std::optional<int> GetEnteredByUserId() const = 0;
    // The display name of the user who entered the job; empty when there is none.
    virtual std::string GetEnteredByUserName() const = 0;
    virtual std::optional<int> GetSalesRepId() const = 0;
    // The display name of the sales rep; empty when there is none.
    virtual std::string GetSalesRepUserName() const = 0;
    virtual std::string GetJobName() const = 0;
    virtual std::optional<std::string> GetJobNumber() const = 0;
    // The description of the loaded design, or the stored one.
    virtual std::string GetDescription() const = 0;
    virtual std::string GetReferenceNumber() const = 0;
    virtual std::string GetPurchaseOrderNumber() const = 0;
    virtual std::string GetLocation() const = 0;
    virtual std::string GetNotes() const = 0;
    virtual TNullableDateTime GetDateEntered() const = 0;
    virtual TNullableDateTime GetDateDelivered() const = 0;
    virtual TNullableDateTime GetDateCompleted() const = 0;
    virtual TNullableDateTime GetDateGlassDue() const = 0;
    // The delivery and invoice addresses as formatted text.
    virtual std::string GetDeliveryFormattedAddress() const = 0;
    virtual std::string GetInvoiceFormattedAddress() const = 0;
};

using TJobList = std::vector<std::shared_ptr<IJob>>;

} // namespace vardell
