#include "models/EmailSettings.h"

namespace vardell {

void TEmailDefaults::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add("alwaysCCAddress", this, &TEmailDefaults::FAlwaysCCAddress, &TEmailDefaults::FAlwaysCCAddress);
    AProps.Add("alwaysBCCAddress", this, &TEmailDefaults::FAlwaysBCCAddress,
               &TEmailDefaults::FAlwaysBCCAddress);
    AProps.Add("emailBody", this, &TEmailDefaults::FEmailBody, &TEmailDefaults::FEmailBody);
    AProps.Add("emailSubject", this, &TEmailDefaults::FEmailSubject, &TEmailDefaults::FEmailSubject);
}

TEmailSettings::TEmailSettings()
    : FGlassOrder(std::make_shared<TEmailDefaults>())
    , FHardwareOrder(std::make_shared<TEmailDefaults>())
    , FInstallation(std::make_shared<TEmailDefaults>())
    , FQuotation(std::make_shared<TEmailDefaults>()) {}

void TEmailSettings::DeclareJsonProperties(TJsonProperties& AProps) {
    // Read-only: the held objects are read in place.
    AProps.Add("glassOrder", [this] { return FGlassOrder; });
    AProps.Add("hardwareOrder", [this] { return FHardwareOrder; });
    AProps.Add("installation", [this] { return FInstallation; });
    AProps.Add("quotation", [this] { return FQuotation; });
    AProps.Add("useAccountContactEmailAsSender", this, &TEmailSettings::FUseAccountContactEmailAsSender,
               &TEmailSettings::FUseAccountContactEmailAsSender);
}

void RegisterEmailSettings(TContainer& AContainer) {
    AContainer.Register<IEmailDefaults, TEmailDefaults>(TLifetime::Transient);
    AContainer.Register<IEmailSettings, TEmailSettings>(TLifetime::Transient);
}

} // namespace vardell
