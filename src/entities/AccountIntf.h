#pragma once
// The account (the glass shop using the program) and the logged-in account with its settings
// models.

#include "core/ZRValue.h"
#include "entities/AddressIntf.h"
#include "entities/DBEntityIntf.h"
#include "entities/ImageIntf.h"
#include "models/DXFAllowancesIntf.h"
#include "models/EmailSettingsIntf.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ReportSettingsIntf.h"
#include "models/ShowerDefaultsIntf.h"
#include "models/UserSecuritySettingsIntf.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

// What sub-accounts of the account may see and do.
class ISubAccountSettings {
public:
    virtual ~ISubAccountSettings() = default;
    virtual bool GetShowCostPrices() const = 0;
    virtual bool GetShowDetailedQuote() const = 0;
    virtual bool GetSimplePricingModel() const = 0;
    virtual bool GetWarnWhenAlertsExist() const = 0;
    virtual void SetShowCostPrices(bool AValue) = 0;
    virtual void SetShowDetailedQuote(bool AValue) = 0;
    virtual void SetSimplePricingModel(bool AValue) = 0;
    virtual void SetWarnWhenAlertsExist(bool AValue) = 0;
};

class IAccount : public virtual IDBEntity {
public:
    virtual std::string GetAdminNotes() const = 0;
    // A flag kept in memory only.
    virtual bool GetAutoCreated() const = 0;
    virtual std::string GetCompanyName() const = 0;
    virtual std::string GetCompanyNumber() const = 0;
    // The account's contact e-mail address.
    virtual std::string GetContactEmail() const = 0;
    virtual int GetContactId() const = 0;
    virtual std::string GetContactName() const = 0;
    // 1 metric, 2 imperial.
    virtual int GetDefaultMeasureSystem() const = 0;
    virtual std::string GetFax() const = 0;
    // Contact name and e-mail address, both trimmed, as "name <address>", or the address alone.
    virtual std::string GetFormattedContactEmail() const = 0;
    // The logo; nullptr without one.
    virtual std::shared_ptr<IAccountLogo> GetImage() const = 0;
    // The held addresses, the same objects for the account's lifetime.
    virtual std::shared_ptr<IAddress> GetMailingAddress() const = 0;
    virtual std::string GetMobile() const = 0;
    // Notes kept in memory only.
    virtual std::string GetNotes() const = 0;
    virtual std::string GetPhone() const = 0;
    virtual std::shared_ptr<IAddress> GetStreetAddress() const = 0;
    virtual std::string GetTimeZoneId() const = 0;
    virtual bool GetUseImperialUnits() const = 0;
    virtual bool GetUseMetricUnits() const = 0;
    virtual int GetVersion() const = 0;
    virtual std::string GetWeb() const = 0;
    // The contact block of report headers: the phone and the contact e-mail when asked for and
    // not empty, the street and mailing addresses when asked for, joined by carriage returns.
    virtual std::string ReportHeaderAsString(bool APhone, bool AEmail, bool AStreetAddress,
                                             bool AMailAddress) const = 0;
    // Copies the measuring system and both unit flags into AMeasuringSystem, unchecked.
    virtual void UpdateMeasuringSystem(TDefaultMeasuringSystem& AMeasuringSystem) const = 0;

    virtual void SetAdminNotes(const std::string& AValue) = 0;
    virtual void SetAutoCreated(bool AValue) = 0;
    virtual void SetCompanyName(const std::string& AValue) = 0;
    virtual void SetCompanyNumber(const std::string& AValue) = 0;
    virtual void SetContactEmail(const std::string& AValue) = 0;
    virtual void SetContactId(int AValue) = 0;
    virtual void SetContactName(const std::string& AValue) = 0;
    virtual void SetDefaultMeasureSystem(int AValue) = 0;
    virtual void SetFax(const std::string& AValue) = 0;
    // Replaces the held logo (nullptr for none).
    virtual void SetImage(std::shared_ptr<IAccountLogo> AValue) = 0;
    virtual void SetMobile(const std::string& AValue) = 0;
    virtual void SetNotes(const std::string& AValue) = 0;
    virtual void SetPhone(const std::string& AValue) = 0;
    virtual void SetTimeZoneId(const std::string& AValue) = 0;
    virtual void SetUseImperialUnits(bool AValue) = 0;
    virtual void SetUseMetricUnits(bool AValue) = 0;
    virtual void SetVersion(int AValue) = 0;
    virtual void SetWeb(const std::string& AValue) = 0;
};

// The settings getters return the objects the account holds for its lifetime (not copies):
// a change made through them changes the account's settings.
class IMyAccount : public virtual IAccount {
public:
    virtual std::optional<std::string> GetNextJobNumber() const = 0;
    virtual std::shared_ptr<IDXFAllowances> GetDXFSettings() const = 0;
    virtual std::shared_ptr<IEmailSettings> GetEmailSettings() const = 0;
    virtual std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const = 0;
    virtual std::shared_ptr<IReportSettings> GetReportSettings() const = 0;
    virtual std::shared_ptr<IShowerDefaults> GetShowerDefaults() const = 0;
    virtual std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const = 0;
    virtual std::shared_ptr<ISubAccountSettings> GetSubAccountSettings() const = 0;
    virtual std::optional<int> GetWHMClientId() const = 0;
    virtual void SetNextJobNumber(const std::optional<std::string>& AValue) = 0;
    virtual void SetWHMClientId(std::optional<int> AValue) = 0;
};

} // namespace vardell
