#pragma once
// Entities for tests: the smallest one (an Id and nothing else), and a job, a customer, a job
// status and a user whose values are public fields; an account without settings.

#include "entities/AccountIntf.h"
#include "entities/CustomerIntf.h"
#include "entities/DBEntityIntf.h"
#include "entities/JobIntf.h"
#include "entities/JobStatusIntf.h"
#include "entities/UserIntf.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

class TTestEntity : public virtual IDBEntity {
public:
    TVariant Id;
    TVariant GetId() const override { return Id; }
    void Clear() override { Id = TVariant(); }
    void SetId(const TVariant& AValue) override { Id = AValue; }
};

class TTestJob : public TTestEntity, public IJob {
public:
    int StatusId = 0;
    std::optional<int> CustomerId;
    std::string EnteredByUserName, SalesRepUserName, JobName, Description, ReferenceNumber,
        PurchaseOrderNumber, Location, Notes, DeliveryAddress, InvoiceAddress;
    std::optional<std::string> JobNumber;
    TNullableDateTime DateEntered, DateDelivered, DateCompleted, DateGlassDue;

    int GetStatusId() const override { return StatusId; }
    std::optional<int> GetCustomerId() const override { return CustomerId; }
    std::optional<int> GetEnteredByUserId() const override { return std::nullopt; }
    std::string GetEnteredByUserName() const override { return EnteredByUserName; }
    std::optional<int> GetSalesRepId() const override { return std::nullopt; }
    std::string GetSalesRepUserName() const override { return SalesRepUserName; }
    std::string GetJobName() const override { return JobName; }
    std::optional<std::string> GetJobNumber() const override { return JobNumber; }
    std::string GetDescription() const override { return Description; }
    std::string GetReferenceNumber() const override { return ReferenceNumber; }
    std::string GetPurchaseOrderNumber() const override { return PurchaseOrderNumber; }
    std::string GetLocation() const override { return Location; }
    std::string GetNotes() const override { return Notes; }
    TNullableDateTime GetDateEntered() const override { return DateEntered; }
    TNullableDateTime GetDateDelivered() const override { return DateDelivered; }
    TNullableDateTime GetDateCompleted() const override { return DateCompleted; }
    TNullableDateTime GetDateGlassDue() const override { return DateGlassDue; }
    std::string GetDeliveryFormattedAddress() const override { return DeliveryAddress; }
    std::string GetInvoiceFormattedAddress() const override { return InvoiceAddress; }
};

class TTestCustomer : public TTestEntity, public ICustomer {
public:
    std::string CompanyName, CompanyNumber, ContactName, Phone, Fax, Mobile, Email, Web;

    std::string GetCompanyName() const override { return CompanyName; }
    std::string GetCompanyNumber() const override { return CompanyNumber; }
    std::string GetContactName() const override { return ContactName; }
    std::string GetPhone() const override { return Phone; }
    std::string GetFax() const override { return Fax; }
    std::string GetMobile() const override { return Mobile; }
    std::string GetEmail() const override { return Email; }
    std::string GetWeb() const override { return Web; }
};

class TTestStatus : public TTestEntity, public IJobStatus {
public:
    std::string Description;
    bool IsDefault = false;
    int SortOrder = 0;
    std::string GetDescription() const override { return Description; }
    bool GetIsDefault() const override { return IsDefault; }
    int GetSortOrder() const override { return SortOrder; }
};

class TTestUser : public TTestEntity, public IUser {
public:
    std::string Name;
    bool IsAdministrator = false;

    int GetAccountId() const override { return 1; }
    bool GetIsAdministrator() const override { return IsAdministrator; }
    std::string GetDisplayName() const override { return Name; }
};

// An account without settings (Id 1): a quote worked out for it carries no tax.
class TNoSettingsAccount : public TTestEntity, public IMyAccount {
public:
    TNoSettingsAccount() { Id = TVariant(1); }
    std::string GetContactEmail() const override { return {}; }
    std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const override { return nullptr; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return nullptr; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return nullptr; }
    std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const override { return nullptr; }
};

} // namespace vardell
