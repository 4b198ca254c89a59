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

    // The rest of the job's operations keep plain values; the fake has no design or addresses.
    std::string InternalNotes, GlassOrderNotes, InstallationNotes, QuoteNotes, DesignData;
    TDesignType DesignType = TDesignType::dtNone;
    int TenantId = 0, AccountId = 0;
    TShower* GetDesign() override { return nullptr; }
    TDesignType GetDesignType() const override { return DesignType; }
    void SetDesignType(TDesignType AValue) override { DesignType = AValue; }
    std::optional<int> GetTemplateId() const override { return std::nullopt; }
    void AppendQuoteNotes(const std::string& AText) override { Notes += AText; }
    void ClearDesign() override { DesignData.clear(); }
    std::string DatesAsString(bool, bool, bool, bool) const override { return {}; }
    std::string GetInternalNotes() const override { return InternalNotes; }
    std::string GetGlassOrderNotes() const override { return GlassOrderNotes; }
    std::string GetInstallationNotes() const override { return InstallationNotes; }
    std::string GetQuoteNotes() const override { return QuoteNotes; }
    std::string GetDesignData() const override { return DesignData; }
    int GetDesignTypeId() const override { return static_cast<int>(DesignType); }
    std::shared_ptr<IAddress> GetDeliveryAddress() const override { return nullptr; }
    std::shared_ptr<IAddress> GetInvoiceAddress() const override { return nullptr; }
    void SetStatusId(int AValue) override { StatusId = AValue; }
    void SetCustomerId(std::optional<int> AValue) override { CustomerId = AValue; }
    void SetEnteredByUserId(std::optional<int>) override {}
    void SetSalesRepId(std::optional<int>) override {}
    void SetJobName(const std::string& AValue) override { JobName = AValue; }
    void SetJobNumber(const std::optional<std::string>& AValue) override { JobNumber = AValue; }
    void SetDescription(const std::string& AValue) override { Description = AValue; }
    void SetReferenceNumber(const std::string& AValue) override { ReferenceNumber = AValue; }
    void SetPurchaseOrderNumber(const std::string& AValue) override { PurchaseOrderNumber = AValue; }
    void SetLocation(const std::string& AValue) override { Location = AValue; }
    void SetNotes(const std::string& AValue) override { Notes = AValue; }
    void SetInternalNotes(const std::string& AValue) override { InternalNotes = AValue; }
    void SetGlassOrderNotes(const std::string& AValue) override { GlassOrderNotes = AValue; }
    void SetInstallationNotes(const std::string& AValue) override { InstallationNotes = AValue; }
    void SetQuoteNotes(const std::string& AValue) override { QuoteNotes = AValue; }
    void SetDesignData(const std::string& AValue) override { DesignData = AValue; }
    void SetDesignTypeId(int AValue) override { DesignType = static_cast<TDesignType>(AValue); }
    void SetDateEntered(TNullableDateTime AValue) override { DateEntered = AValue; }
    void SetDateDelivered(TNullableDateTime AValue) override { DateDelivered = AValue; }
    void SetDateCompleted(TNullableDateTime AValue) override { DateCompleted = AValue; }
    void SetDateGlassDue(TNullableDateTime AValue) override { DateGlassDue = AValue; }
    int GetTenantId() const override { return TenantId; }
    void SetTenantId(int AValue) override { TenantId = AValue; }
    int GetAccountId() const override { return AccountId; }
    void SetAccountId(int AValue) override { AccountId = AValue; }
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

    // The rest of the customer's operations keep plain values; the fake has no addresses.
    std::string Notes;
    TCustomerType CustomerType = TCustomerType::ctDummy;
    int Version = 0;
    TCustomerType GetCustomerType() const override { return CustomerType; }
    int GetVersion() const override { return Version; }
    std::string GetFormattedEmail() const override { return Email; }
    std::string GetNotes() const override { return Notes; }
    std::shared_ptr<IAddress> GetMailingAddress() const override { return nullptr; }
    std::shared_ptr<IAddress> GetStreetAddress() const override { return nullptr; }
    void SetContactName(const std::string& AValue) override { ContactName = AValue; }
    void SetCompanyNumber(const std::string& AValue) override { CompanyNumber = AValue; }
    void SetCompanyName(const std::string& AValue) override { CompanyName = AValue; }
    void SetCustomerType(TCustomerType AValue) override { CustomerType = AValue; }
    void SetVersion(int AValue) override { Version = AValue; }
    void SetPhone(const std::string& AValue) override { Phone = AValue; }
    void SetFax(const std::string& AValue) override { Fax = AValue; }
    void SetMobile(const std::string& AValue) override { Mobile = AValue; }
    void SetEmail(const std::string& AValue) override { Email = AValue; }
    void SetWeb(const std::string& AValue) override { Web = AValue; }
    void SetNotes(const std::string& AValue) override { Notes = AValue; }
};

class TTestStatus : public TTestEntity, public IJobStatus {
public:
    std::string Description;
    bool IsDefault = false;
    int SortOrder = 0;
    std::string GetDescription() const override { return Description; }
    bool GetIsDefault() const override { return IsDefault; }
    int GetSortOrder() const override { return SortOrder; }

    // The rest of the status's operations keep plain values.
    int AccountId = 0;
    bool AllowJobChanges = true, IsActive = true, IsCompleted = false;
    int GetAccountId() const override { return AccountId; }
    bool GetAllowJobChanges() const override { return AllowJobChanges; }
    bool GetIsActive() const override { return IsActive; }
    bool GetIsCompleted() const override { return IsCompleted; }
    void SetAccountId(int AValue) override { AccountId = AValue; }
    void SetAllowJobChanges(bool AValue) override { AllowJobChanges = AValue; }
    void SetDescription(const std::string& AValue) override { Description = AValue; }
    void SetIsActive(bool AValue) override { IsActive = AValue; }
    void SetIsCompleted(bool AValue) override { IsCompleted = AValue; }
    void SetIsDefault(bool AValue) override { IsDefault = AValue; }
    void SetSortOrder(int AValue) override { SortOrder = AValue; }
};

class TTestUser : public TTestEntity, public IUser {
public:
    std::string Name;
    bool IsAdministrator = false;
    bool IsInternal = false;

    int GetAccountId() const override { return 1; }
    bool GetIsAdministrator() const override { return IsAdministrator; }
    bool GetIsInternal() const override { return IsInternal; }
    std::string GetDisplayName() const override { return Name; }
};

// The account's operations with empty values, for fakes that give only what their tests read.
// The setters change nothing.
class TTestAccountBase : public TTestEntity, public IMyAccount {
public:
    std::string GetAdminNotes() const override { return {}; }
    bool GetAutoCreated() const override { return false; }
    std::string GetCompanyName() const override { return {}; }
    std::string GetCompanyNumber() const override { return {}; }
    std::string GetContactEmail() const override { return {}; }
    int GetContactId() const override { return 0; }
    std::string GetContactName() const override { return {}; }
    int GetDefaultMeasureSystem() const override { return 1; }
    std::string GetFax() const override { return {}; }
    std::string GetFormattedContactEmail() const override { return {}; }
    std::shared_ptr<IAccountLogo> GetImage() const override { return nullptr; }
    std::shared_ptr<IAddress> GetMailingAddress() const override { return nullptr; }
    std::string GetMobile() const override { return {}; }
    std::string GetNotes() const override { return {}; }
    std::string GetPhone() const override { return {}; }
    std::shared_ptr<IAddress> GetStreetAddress() const override { return nullptr; }
    std::string GetTimeZoneId() const override { return {}; }
    bool GetUseImperialUnits() const override { return false; }
    bool GetUseMetricUnits() const override { return true; }
    int GetVersion() const override { return 0; }
    std::string GetWeb() const override { return {}; }
    std::string ReportHeaderAsString(bool, bool, bool, bool) const override { return {}; }
    void UpdateMeasuringSystem(TDefaultMeasuringSystem&) const override {}
    void SetAdminNotes(const std::string&) override {}
    void SetAutoCreated(bool) override {}
    void SetCompanyName(const std::string&) override {}
    void SetCompanyNumber(const std::string&) override {}
    void SetContactEmail(const std::string&) override {}
    void SetContactId(int) override {}
    void SetContactName(const std::string&) override {}
    void SetDefaultMeasureSystem(int) override {}
    void SetFax(const std::string&) override {}
    void SetImage(std::shared_ptr<IAccountLogo>) override {}
    void SetMobile(const std::string&) override {}
    void SetNotes(const std::string&) override {}
    void SetPhone(const std::string&) override {}
    void SetTimeZoneId(const std::string&) override {}
    void SetUseImperialUnits(bool) override {}
    void SetUseMetricUnits(bool) override {}
    void SetVersion(int) override {}
    void SetWeb(const std::string&) override {}

    std::optional<std::string> GetNextJobNumber() const override { return std::nullopt; }
    std::shared_ptr<IDXFAllowances> GetDXFSettings() const override { return nullptr; }
    std::shared_ptr<IEmailSettings> GetEmailSettings() const override { return nullptr; }
    std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const override { return nullptr; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return nullptr; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return nullptr; }
    std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const override { return nullptr; }
    std::shared_ptr<ISubAccountSettings> GetSubAccountSettings() const override { return nullptr; }
    std::optional<int> GetWHMClientId() const override { return std::nullopt; }
    void SetNextJobNumber(const std::optional<std::string>&) override {}
    void SetWHMClientId(std::optional<int>) override {}
};

// An account without settings (Id 1): a quote worked out for it carries no tax.
class TNoSettingsAccount : public TTestAccountBase {
public:
    TNoSettingsAccount() { Id = TVariant(1); }
};

} // namespace vardell
