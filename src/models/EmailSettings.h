#pragma once
// The account's e-mail settings model. It travels as a plain JSON object (the account's
// "emailSettings"), not as a settings document.

#include "core/Container.h"
#include "core/Json.h"
#include "models/EmailSettingsIntf.h"

#include <memory>
#include <string>

namespace vardell {

class TEmailDefaults : public IEmailDefaults, public IJsonProperties {
public:
    std::string GetAlwaysBCCAddress() const override { return FAlwaysBCCAddress; }
    std::string GetAlwaysCCAddress() const override { return FAlwaysCCAddress; }
    std::string GetEmailBody() const override { return FEmailBody; }
    std::string GetEmailSubject() const override { return FEmailSubject; }
    void SetAlwaysBCCAddress(const std::string& AValue) override { FAlwaysBCCAddress = AValue; }
    void SetAlwaysCCAddress(const std::string& AValue) override { FAlwaysCCAddress = AValue; }
    void SetEmailBody(const std::string& AValue) override { FEmailBody = AValue; }
    void SetEmailSubject(const std::string& AValue) override { FEmailSubject = AValue; }

    // "alwaysCCAddress", "alwaysBCCAddress", "emailBody", "emailSubject".
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    std::string FAlwaysCCAddress;
    std::string FAlwaysBCCAddress;
    std::string FEmailBody;
    std::string FEmailSubject;
};

// The four defaults objects are made with the settings and never replaced: reading JSON fills
// them in place, and an object missing from the JSON leaves its defaults as they were.
class TEmailSettings : public IEmailSettings, public IJsonProperties {
public:
    TEmailSettings();

    std::shared_ptr<IEmailDefaults> GetGlassOrder() const override { return FGlassOrder; }
    std::shared_ptr<IEmailDefaults> GetHardwareOrder() const override { return FHardwareOrder; }
    std::shared_ptr<IEmailDefaults> GetInstallation() const override { return FInstallation; }
    std::shared_ptr<IEmailDefaults> GetQuotation() const override { return FQuotation; }
    bool GetUseAccountContactEmailAsSender() const override { return FUseAccountContactEmailAsSender; }
    void SetUseAccountContactEmailAsSender(bool AValue) override { FUseAccountContactEmailAsSender = AValue; }

    // "glassOrder", "hardwareOrder", "installation", "quotation",
    // "useAccountContactEmailAsSender".
    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    const std::shared_ptr<IEmailDefaults> FGlassOrder;
    const std::shared_ptr<IEmailDefaults> FHardwareOrder;
    const std::shared_ptr<IEmailDefaults> FInstallation;
    const std::shared_ptr<IEmailDefaults> FQuotation;
    bool FUseAccountContactEmailAsSender = false;
};

// Registers TEmailSettings and TEmailDefaults, transient, under their interfaces.
void RegisterEmailSettings(TContainer& AContainer);

} // namespace vardell
