/*
 * Builds the account objects, ties their members to JSON names and registers them with a
 * container. The TAccount constructors end in the one that takes two addresses, and TMyAccount
 * adds its settings models; each part passes through Required, so the rest of the code uses them
 * without null checks. Each DeclareJsonProperties calls its parent's version first where the
 * parent has one, which makes an account's JSON the sum of its class levels. A my-account
 * remembers its container to make the staging object for a read.
 */
#include "rest/Account.h"

#include "core/Helpers.h"
#include "core/Raise.h"

#include <functional>

namespace vardell {

namespace {

// Used in the member initialisers, so a missing part stops the construction and no half-made
// account is ever handed out.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> AObject) {
    if (!AObject) {
        RaiseDeveloperError("An account was made without one of its parts");
    }
    return AObject;
}

// Both trimmed; "result\rtext", or the text alone while the result is empty.
void JoinLine(std::string& AResult, const std::string& AText) {
    // "555 " joined with " Main St" gives "555\rMain St".
    const std::string result(Trim(AResult));
    const std::string text(Trim(AText));
    AResult = result.empty() ? text : result + '\r' + text;
}

} // namespace

// The strings are the names in the JSON document; members can be renamed freely, but a changed
// string no longer matches stored or received data.
void TSubAccountSettings::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add("showCostPrices", this, &TSubAccountSettings::FShowCostPrices,
               &TSubAccountSettings::FShowCostPrices);
    AProps.Add("showDetailedQuote", this, &TSubAccountSettings::FShowDetailedQuote,
               &TSubAccountSettings::FShowDetailedQuote);
    AProps.Add("simplePricingModel", this, &TSubAccountSettings::FSimplePricingModel,
               &TSubAccountSettings::FSimplePricingModel);
    AProps.Add("warnWhenAlertsExist", this, &TSubAccountSettings::FWarnWhenAlertsExist,
               &TSubAccountSettings::FWarnWhenAlertsExist);
}

// Resolves twice on purpose: the street and the mailing address must be two objects, or reading
// one from JSON would overwrite the other. This relies on IAddress being registered as transient.
TAccount::TAccount(TContainer& AContainer)
    : TAccount(AContainer.Resolve<IAddress>(), AContainer.Resolve<IAddress>()) {}

// The street address comes first in the parameters, but the mailing address is initialised first,
// as the members are declared in that order.
TAccount::TAccount(std::shared_ptr<IAddress> AStreetAddress, std::shared_ptr<IAddress> AMailingAddress)
    : FMailingAddress(Required(std::move(AMailingAddress)))
    , FStreetAddress(Required(std::move(AStreetAddress))) {}

std::string TAccount::GetFormattedContactEmail() const {
    return FormatNameAndAddress(FContactName, FContactEmail);
}

// The order is fixed: phone, email, street, mailing address. A phone "555" with an empty email
// gives just "555", and with nothing selected the result is empty.
std::string TAccount::ReportHeaderAsString(bool APhone, bool AEmail, bool AStreetAddress,
                                           bool AMailAddress) const {
    std::string result;
    if (APhone && !FPhone.empty()) {
        JoinLine(result, FPhone);
    }
    if (AEmail && !FContactEmail.empty()) {
        JoinLine(result, FContactEmail);
    }
    if (AStreetAddress) {
        JoinLine(result, FStreetAddress->FormattedAddress());
    }
    if (AMailAddress) {
        JoinLine(result, FMailingAddress->FormattedAddress());
    }
    return result;
}

void TAccount::UpdateMeasuringSystem(TDefaultMeasuringSystem& AMeasuringSystem) const {
    // Any value but 1 (metric) is imperial, as the measuring system reads its own value.
    AMeasuringSystem.SetMetric(FDefaultMeasureSystem == 1);
    // The two unit flags are passed on as they are, independent of which system is the default.
    AMeasuringSystem.SetUseImperial(FUseImperialUnits);
    AMeasuringSystem.SetUseMetric(FUseMetricUnits);
}

void TAccount::DeclareJsonProperties(TJsonProperties& AProps) {
    // Without this call the properties declared by the base entity would be absent from the
    // account's JSON.
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("adminNotes", this, &TAccount::FAdminNotes, &TAccount::FAdminNotes);
    AProps.Add("companyName", this, &TAccount::FCompanyName, &TAccount::FCompanyName);
    AProps.Add("companyNumber", this, &TAccount::FCompanyNumber, &TAccount::FCompanyNumber);
    AProps.Add("contactEmail", this, &TAccount::FContactEmail, &TAccount::FContactEmail);
    AProps.Add("contactId", this, &TAccount::FContactId, &TAccount::FContactId);
    AProps.Add("contactName", this, &TAccount::FContactName, &TAccount::FContactName);
    AProps.Add("defaultMeasureSystem", this, &TAccount::FDefaultMeasureSystem,
               &TAccount::FDefaultMeasureSystem);
    AProps.Add("fax", this, &TAccount::FFax, &TAccount::FFax);
    AProps.Add("image", this, &TAccount::FImage, &TAccount::FImage);
    // The address is given as the object to read into, not as a replaceable member, since its
    // pointer is const. The lambda captures this, so the account must live as long as it may be
    // called.
    AProps.Add("mailingAddress", [this] { return FMailingAddress.get(); });
    AProps.Add("mobile", this, &TAccount::FMobile, &TAccount::FMobile);
    AProps.Add("phone", this, &TAccount::FPhone, &TAccount::FPhone);
    AProps.Add("streetAddress", [this] { return FStreetAddress.get(); });
    AProps.Add("timeZoneId", this, &TAccount::FTimeZoneId, &TAccount::FTimeZoneId);
    AProps.Add("useImperialUnits", this, &TAccount::FUseImperialUnits, &TAccount::FUseImperialUnits);
    AProps.Add("useMetricUnits", this, &TAccount::FUseMetricUnits, &TAccount::FUseMetricUnits);
    AProps.Add("version", this, &TAccount::FVersion, &TAccount::FVersion);
    AProps.Add("web", this, &TAccount::FWeb, &TAccount::FWeb);
}

// The base resolves the addresses first, then the models follow in the order of their declaration.
// Any part that is missing raises and abandons the whole account.
TMyAccount::TMyAccount(TContainer& AContainer)
    : TAccount(AContainer)
    , FContainer(&AContainer)
    , FDXFSettings(Required(AContainer.Resolve<IDXFAllowances>()))
    , FEmailSettings(Required(AContainer.Resolve<IEmailSettings>()))
    , FQuoteDefaults(Required(AContainer.Resolve<IQuoteDefaults>()))
    , FReportSettings(Required(AContainer.Resolve<IReportSettings>()))
    , FShowerDefaults(Required(AContainer.Resolve<IShowerDefaults>()))
    , FUserSecuritySettings(Required(AContainer.Resolve<IUserSecuritySettings>()))
    , FSubAccountSettings(Required(AContainer.Resolve<ISubAccountSettings>())) {}

void TMyAccount::DeclareJsonProperties(TJsonProperties& AProps) {
    TAccount::DeclareJsonProperties(AProps);
    AProps.Add("nextJobNumber", this, &TMyAccount::FNextJobNumber, &TMyAccount::FNextJobNumber);
    // As with the addresses, each settings model is a nested object that is read in place.
    AProps.Add("dxfAllowanceSettings", [this] { return FDXFSettings.get(); });
    AProps.Add("emailSettings", [this] { return FEmailSettings.get(); });
    AProps.Add("quoteDefaults", [this] { return FQuoteDefaults.get(); });
    AProps.Add("reportSettings", [this] { return FReportSettings.get(); });
    AProps.Add("showerDefaults", [this] { return FShowerDefaults.get(); });
    AProps.Add("securitySettings", [this] { return FUserSecuritySettings.get(); });
    AProps.Add("subAccountSettings", [this] { return FSubAccountSettings.get(); });
    AProps.Add("whmClientId", this, &TMyAccount::FWHMClientId, &TMyAccount::FWHMClientId);
}

// Uses the account's own container, so the staging account is built from the same registrations.
// The container is held by a bare pointer and must still be alive here.
std::shared_ptr<IJsonProperties> TMyAccount::NewJsonStagingObject() const {
    return std::make_shared<TMyAccount>(*FContainer);
}

void RegisterAccountEntities(TContainer& AContainer) {
    AContainer.Register<ISubAccountSettings, TSubAccountSettings>(TLifetime::Transient);
    TContainer* container = &AContainer;
    // The factory names the container explicitly; the constructor's default argument would take
    // the parts from GlobalContainer instead. It captures a pointer, so the container must not
    // move to another address after this.
    AContainer.Register<IAccount>(std::function<std::shared_ptr<IAccount>()>(
                                      [container] { return std::make_shared<TAccount>(*container); }),
                                  TLifetime::Transient);
    AContainer.Register<IMyAccount>(std::function<std::shared_ptr<IMyAccount>()>(
                                        [container] { return std::make_shared<TMyAccount>(*container); }),
                                    TLifetime::Transient);
}

} // namespace vardell
