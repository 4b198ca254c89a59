#pragma once
// The account's user rights settings: what the users who are not administrators may do. One
// set of rights holds for every such user of the account; an administrator passes every test
// that takes a user, whatever the stored flags say. Callers reach the settings through the
// current account and pass the logged-in user to the tests.
//
// A user-taking test given no user (nullptr) treats it as a user who is not an administrator,
// so it answers the stored flag.

#include "core/Types.h"
#include "entities/UserIntf.h"

#include <memory>

namespace vardell {

// The view and edit rights of one main module.
class IModuleSecurityOptions {
public:
    virtual ~IModuleSecurityOptions() = default;

    virtual bool UserCanEdit(const std::shared_ptr<IUser>& AUser) const = 0;
    virtual bool UserCanView(const std::shared_ptr<IUser>& AUser) const = 0;
    // Whether the edit right can be set in the security settings editor.
    virtual bool GetEditSettable() const = 0;
    virtual bool GetEdit() const = 0;
    virtual bool GetView() const = 0;
    virtual bool GetViewSettable() const = 0;
    virtual void SetEdit(bool AValue) = 0;
    virtual void SetView(bool AValue) = 0;
};

// The system settings module: its edit right cannot be set.
class IModuleSecurityOptionsSystemSettings : public virtual IModuleSecurityOptions {};

// The printing, preview, PDF and e-mail rights of one report.
class IPrintSecurityOptions {
public:
    virtual ~IPrintSecurityOptions() = default;

    virtual bool GetEmail() const = 0;
    virtual bool GetPDF() const = 0;
    virtual bool GetPreview() const = 0;
    virtual bool GetPrint() const = 0;
    virtual void SetEmail(bool AValue) = 0;
    virtual void SetPDF(bool AValue) = 0;
    virtual void SetPreview(bool AValue) = 0;
    virtual void SetPrint(bool AValue) = 0;
    // The test of the action APrintType stands for; false for a value outside the four, for
    // administrators too.
    virtual bool UserCan(TPrintType APrintType, const std::shared_ptr<IUser>& AUser) const = 0;
    virtual bool UserCanPrint(const std::shared_ptr<IUser>& AUser) const = 0;
    virtual bool UserCanPreview(const std::shared_ptr<IUser>& AUser) const = 0;
    virtual bool UserCanPDF(const std::shared_ptr<IUser>& AUser) const = 0;
    virtual bool UserCanEmail(const std::shared_ptr<IUser>& AUser) const = 0;
    virtual bool GetPrintSettable() const = 0;
    virtual bool GetPreviewSettable() const = 0;
    virtual bool GetPDFSettable() const = 0;
    virtual bool GetEmailSettable() const = 0;
};

// What a user may do on the quotation tab of the design editor. These answer the stored values
// only; the quotation tab grants everything to administrators itself.
class IJEQuotationSecurityOptions {
public:
    virtual ~IJEQuotationSecurityOptions() = default;

    // The unlocking of the administrator override is offered.
    virtual bool GetAllowAdminOverride() const = 0;
    // A discount may be given as an amount.
    virtual bool GetAllowAmountDiscount() const = 0;
    // A discount may be given as a percentage.
    virtual bool GetAllowPercentDiscount() const = 0;
    // The quote total may be typed in.
    virtual bool GetAllowTotalOverride() const = 0;
    // The highest discount percentage that may be entered.
    virtual int GetMaxDiscountPercent() const = 0;
    // The step of the discount percentage field.
    virtual int GetPercentDiscountIncrement() const = 0;
    virtual bool GetViewCostsAndProfit() const = 0;
    virtual bool GetViewDetailedBreakdown() const = 0;
    virtual void SetAllowAdminOverride(bool AValue) = 0;
    virtual void SetAllowAmountDiscount(bool AValue) = 0;
    virtual void SetAllowPercentDiscount(bool AValue) = 0;
    virtual void SetAllowTotalOverride(bool AValue) = 0;
    virtual void SetMaxDiscountPercent(int AValue) = 0;
    virtual void SetPercentDiscountIncrement(int AValue) = 0;
    virtual void SetViewCostsAndProfit(bool AValue) = 0;
    virtual void SetViewDetailedBreakdown(bool AValue) = 0;
};

class IExportSecurityOptions {
public:
    virtual ~IExportSecurityOptions() = default;

    virtual bool UserCanExportDXF(const std::shared_ptr<IUser>& AUser) const = 0;
    virtual bool GetDXF() const = 0;
    virtual void SetDXF(bool AValue) = 0;
};

// The getters hand out the held option objects themselves: a change through them changes the
// account's settings.
class IUserSecuritySettings {
public:
    virtual ~IUserSecuritySettings() = default;

    virtual std::shared_ptr<IModuleSecurityOptions> GetCustomers() const = 0;
    virtual std::shared_ptr<IModuleSecurityOptions> GetCutouts() const = 0;
    virtual std::shared_ptr<IExportSecurityOptions> GetExportOptions() const = 0;
    virtual std::shared_ptr<IModuleSecurityOptions> GetFinishes() const = 0;
    virtual std::shared_ptr<IModuleSecurityOptions> GetGlass() const = 0;
    virtual std::shared_ptr<IPrintSecurityOptions> GetGlassOrder() const = 0;
    virtual std::shared_ptr<IModuleSecurityOptions> GetHardware() const = 0;
    virtual std::shared_ptr<IPrintSecurityOptions> GetHardwareOrder() const = 0;
    virtual std::shared_ptr<IPrintSecurityOptions> GetInstallSheet() const = 0;
    virtual std::shared_ptr<IJEQuotationSecurityOptions> GetJEQuotation() const = 0;
    virtual std::shared_ptr<IPrintSecurityOptions> GetQuotation() const = 0;
    virtual std::shared_ptr<IModuleSecurityOptions> GetSeries() const = 0;
    virtual std::shared_ptr<IModuleSecurityOptionsSystemSettings> GetSystemSettings() const = 0;
    // The options of a report: the hardware order, installation sheet or quotation options,
    // and the glass order options for every other value.
    virtual std::shared_ptr<IPrintSecurityOptions> PrintSecurity(TReportType AReportType) const = 0;
};

} // namespace vardell
