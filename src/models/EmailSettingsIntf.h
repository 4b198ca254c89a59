#pragma once
// The account's e-mail settings: for each of the four standard reports the default subject and
// body of an e-mail that sends it and the addresses every such e-mail copies, and whether the
// account's contact address is the sender.

#include <memory>
#include <string>

namespace vardell {

// The defaults of the e-mails of one report kind. The address texts hold addresses separated
// by commas or semicolons; nothing is trimmed or checked.
class IEmailDefaults {
public:
    virtual ~IEmailDefaults() = default;

    virtual std::string GetAlwaysBCCAddress() const = 0;
    virtual std::string GetAlwaysCCAddress() const = 0;
    virtual std::string GetEmailBody() const = 0;
    virtual std::string GetEmailSubject() const = 0;
    virtual void SetAlwaysBCCAddress(const std::string& AValue) = 0;
    virtual void SetAlwaysCCAddress(const std::string& AValue) = 0;
    virtual void SetEmailBody(const std::string& AValue) = 0;
    virtual void SetEmailSubject(const std::string& AValue) = 0;
};

class IEmailSettings {
public:
    virtual ~IEmailSettings() = default;

    // The held defaults objects themselves; callers change them in place.
    virtual std::shared_ptr<IEmailDefaults> GetGlassOrder() const = 0;
    virtual std::shared_ptr<IEmailDefaults> GetHardwareOrder() const = 0;
    virtual std::shared_ptr<IEmailDefaults> GetInstallation() const = 0;
    virtual std::shared_ptr<IEmailDefaults> GetQuotation() const = 0;
    // The account's contact address is the sender of the e-mails.
    virtual bool GetUseAccountContactEmailAsSender() const = 0;
    virtual void SetUseAccountContactEmailAsSender(bool AValue) = 0;
};

} // namespace vardell
