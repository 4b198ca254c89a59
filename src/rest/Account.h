/*
 * Declares the account models, which hold their values in plain members and expose them through
 * getters, setters and a list of JSON properties. TMyAccount extends TAccount with settings
 * models, and overrides its route and its property list. Addresses and settings models are fixed
 * at construction and shared out by pointer: there is no setter for them, and a caller changes
 * them through the object it gets. The simple values are copied in and out instead. Nothing here
 * locks, so an account used from several threads needs protection from outside.
 */
#pragma once
// Accounts: the plain account, the logged-in account with its settings models, and the
// sub-account settings.

#include "core/Container.h"
#include "core/Json.h"
#include "entities/AccountIntf.h"
#include "rest/DBEntity.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

// Four independent switches, all off until set or read from JSON; setting one has no effect on the
// others.
class TSubAccountSettings : public ISubAccountSettings, public IJsonProperties {
public:
    bool GetShowCostPrices() const override { return FShowCostPrices; }
    bool GetShowDetailedQuote() const override { return FShowDetailedQuote; }
    bool GetSimplePricingModel() const override { return FSimplePricingModel; }
    bool GetWarnWhenAlertsExist() const override { return FWarnWhenAlertsExist; }
    void SetShowCostPrices(bool AValue) override { FShowCostPrices = AValue; }
    void SetShowDetailedQuote(bool AValue) override { FShowDetailedQuote = AValue; }
    void SetSimplePricingModel(bool AValue) override { FSimplePricingModel = AValue; }
    void SetWarnWhenAlertsExist(bool AValue) override { FWarnWhenAlertsExist = AValue; }

    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    bool FShowCostPrices = false;
    bool FShowDetailedQuote = false;
    bool FSimplePricingModel = false;
    bool FWarnWhenAlertsExist = false;
};

// IAccount is a virtual base so that a class reaching it virtually by a second path as well still
// contains a single IAccount.
class TAccount : public TDBEntity, public virtual IAccount, public IAPIRouted {
public:
    // Takes its two new addresses from AContainer.
    explicit TAccount(TContainer& AContainer = GlobalContainer());
    // Neither address may be null; a null one raises a developer error. The account shares
    // ownership with the caller, who should not pass the same object for both.
    TAccount(std::shared_ptr<IAddress> AStreetAddress, std::shared_ptr<IAddress> AMailingAddress);

    TAPIRoute APIRoute() const override { return APIRouteOf<TAccount>("accounts"); }

    std::string GetAdminNotes() const override { return FAdminNotes; }
    bool GetAutoCreated() const override { return FAutoCreated; }
    std::string GetCompanyName() const override { return FCompanyName; }
    std::string GetCompanyNumber() const override { return FCompanyNumber; }
    std::string GetContactEmail() const override { return FContactEmail; }
    int GetContactId() const override { return FContactId; }
    std::string GetContactName() const override { return FContactName; }
    int GetDefaultMeasureSystem() const override { return FDefaultMeasureSystem; }
    std::string GetFax() const override { return FFax; }
    std::string GetFormattedContactEmail() const override;
    // Null while the account has no logo, so callers have to check it, unlike the addresses.
    std::shared_ptr<IAccountLogo> GetImage() const override { return FImage; }
    // Returns the account's own address, not a copy: a change made through the pointer changes the
    // account and its JSON.
    std::shared_ptr<IAddress> GetMailingAddress() const override { return FMailingAddress; }
    std::string GetMobile() const override { return FMobile; }
    std::string GetNotes() const override { return FNotes; }
    std::string GetPhone() const override { return FPhone; }
    std::shared_ptr<IAddress> GetStreetAddress() const override { return FStreetAddress; }
    std::string GetTimeZoneId() const override { return FTimeZoneId; }
    bool GetUseImperialUnits() const override { return FUseImperialUnits; }
    bool GetUseMetricUnits() const override { return FUseMetricUnits; }
    int GetVersion() const override { return FVersion; }
    std::string GetWeb() const override { return FWeb; }
    // Each flag asks for one part of the header, and the parts are separated by a carriage return.
    // An empty phone or email is left out even when asked for.
    std::string ReportHeaderAsString(bool APhone, bool AEmail, bool AStreetAddress,
                                     bool AMailAddress) const override;
    // Copies three values into AMeasuringSystem at the time of the call; a later change to the
    // account needs another call to take effect there.
    void UpdateMeasuringSystem(TDefaultMeasuringSystem& AMeasuringSystem) const override;

    void SetAdminNotes(const std::string& AValue) override { FAdminNotes = AValue; }
    void SetAutoCreated(bool AValue) override { FAutoCreated = AValue; }
    void SetCompanyName(const std::string& AValue) override { FCompanyName = AValue; }
    void SetCompanyNumber(const std::string& AValue) override { FCompanyNumber = AValue; }
    void SetContactEmail(const std::string& AValue) override { FContactEmail = AValue; }
    void SetContactId(int AValue) override { FContactId = AValue; }
    void SetContactName(const std::string& AValue) override { FContactName = AValue; }
    void SetDefaultMeasureSystem(int AValue) override { FDefaultMeasureSystem = AValue; }
    void SetFax(const std::string& AValue) override { FFax = AValue; }
    // Replaces the logo object as a whole; a null pointer removes it.
    void SetImage(std::shared_ptr<IAccountLogo> AValue) override { FImage = std::move(AValue); }
    void SetMobile(const std::string& AValue) override { FMobile = AValue; }
    void SetNotes(const std::string& AValue) override { FNotes = AValue; }
    void SetPhone(const std::string& AValue) override { FPhone = AValue; }
    void SetTimeZoneId(const std::string& AValue) override { FTimeZoneId = AValue; }
    void SetUseImperialUnits(bool AValue) override { FUseImperialUnits = AValue; }
    void SetUseMetricUnits(bool AValue) override { FUseMetricUnits = AValue; }
    void SetVersion(int AValue) override { FVersion = AValue; }
    void SetWeb(const std::string& AValue) override { FWeb = AValue; }

    // Every member but the in-memory flag and notes; the logo is a new object when read (none
    // for a missing or null member), the addresses are read in place.
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    std::string FAdminNotes;
    // Lives in memory only: it is not among the JSON properties, so it is neither sent nor
    // received.
    bool FAutoCreated = false;
    std::string FCompanyName;
    std::string FCompanyNumber;
    std::string FContactEmail;
    int FContactId = 0;
    std::string FContactName;
    // 1 stands for metric and any other value for imperial, so a new account, starting at 0,
    // counts as imperial until this is set or read.
    int FDefaultMeasureSystem = 0;
    std::string FFax;
    // The only part of a TAccount that may be null and may be exchanged, hence not const.
    std::shared_ptr<IAccountLogo> FImage;
    // The pointer is const but the address is not: its contents change while the object stays the
    // same for the account's whole life. The const members also rule out assigning one account to
    // another.
    const std::shared_ptr<IAddress> FMailingAddress;
    std::string FMobile;
    // Kept in memory only, like FAutoCreated, and not to be confused with FAdminNotes, which is
    // part of the JSON.
    std::string FNotes;
    std::string FPhone;
    const std::shared_ptr<IAddress> FStreetAddress;
    std::string FTimeZoneId;
    bool FUseImperialUnits = false;
    bool FUseMetricUnits = false;
    int FVersion = 0;
    std::string FWeb;
};

// The logged-in account. Its JSON is read all or nothing: an answer is first read into a new
// account made from the same container, so a settings document that cannot be read raises its
// model's error and leaves this account, its logo, addresses and every model as they were.
class TMyAccount : public TAccount, public IMyAccount, public IJsonStagedRead {
public:
    // Takes its addresses and settings models, new, from AContainer, which must outlive it.
    explicit TMyAccount(TContainer& AContainer = GlobalContainer());

    // Replaces the inherited "accounts" route, so the logged-in account is not addressed as one of
    // the list.
    TAPIRoute APIRoute() const override { return APIRouteOf<TMyAccount>("myaccount"); }

    // Empty and an empty string are different states here: without a value there is no number at
    // all.
    std::optional<std::string> GetNextJobNumber() const override { return FNextJobNumber; }
    // This and the following settings getters hand out the account's own model, never null. Edits
    // made through it need no setter to become part of the account.
    std::shared_ptr<IDXFAllowances> GetDXFSettings() const override { return FDXFSettings; }
    std::shared_ptr<IEmailSettings> GetEmailSettings() const override { return FEmailSettings; }
    std::shared_ptr<IQuoteDefaults> GetQuoteDefaults() const override { return FQuoteDefaults; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return FReportSettings; }
    std::shared_ptr<IShowerDefaults> GetShowerDefaults() const override { return FShowerDefaults; }
    std::shared_ptr<IUserSecuritySettings> GetUserSecuritySettings() const override {
        return FUserSecuritySettings;
    }
    std::shared_ptr<ISubAccountSettings> GetSubAccountSettings() const override {
        return FSubAccountSettings;
    }
    std::optional<int> GetWHMClientId() const override { return FWHMClientId; }
    void SetNextJobNumber(const std::optional<std::string>& AValue) override { FNextJobNumber = AValue; }
    void SetWHMClientId(std::optional<int> AValue) override { FWHMClientId = AValue; }

    void DeclareJsonProperties(TJsonProperties& AProps) override;
    // Returns an empty account of the same kind, with parts of its own, so a read that fails
    // halfway has touched only the staging object.
    std::shared_ptr<IJsonProperties> NewJsonStagingObject() const override;

private:
    // Not owned, and used after construction only to make the staging account. It comes from a
    // reference, so it is not null, but it dangles if the container goes first.
    TContainer* FContainer;
    std::optional<std::string> FNextJobNumber;
    // The settings pointers are const, so whoever holds a model obtained earlier still holds the
    // account's current one after a read.
    const std::shared_ptr<IDXFAllowances> FDXFSettings;
    const std::shared_ptr<IEmailSettings> FEmailSettings;
    const std::shared_ptr<IQuoteDefaults> FQuoteDefaults;
    const std::shared_ptr<IReportSettings> FReportSettings;
    const std::shared_ptr<IShowerDefaults> FShowerDefaults;
    const std::shared_ptr<IUserSecuritySettings> FUserSecuritySettings;
    const std::shared_ptr<ISubAccountSettings> FSubAccountSettings;
    // Without a value until set or read, which keeps "no client" apart from a client with the Id
    // 0.
    std::optional<int> FWHMClientId;
};

// Registers the sub-account settings, the account and the my-account, transient; the accounts
// take their parts from AContainer, which must also hold the addresses, the logo and the
// settings models.
void RegisterAccountEntities(TContainer& AContainer);

} // namespace vardell
