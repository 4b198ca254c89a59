#pragma once
// The account's user security settings model: the settings document "TUserSecuritySettings"
// (the account's "securitySettings") with one element per option object. Every right is
// granted until a document says otherwise.

#include "core/Container.h"
#include "core/SettingsDocument.h"
#include "core/Types.h"
#include "models/UserSecuritySettingsIntf.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace vardell {

// Attributes "View" and "Edit".
class TModuleSecurityOptions : public virtual IModuleSecurityOptions, public IXmlSerialisable {
public:
    bool UserCanEdit(const std::shared_ptr<IUser>& AUser) const override;
    bool UserCanView(const std::shared_ptr<IUser>& AUser) const override;
    bool GetEditSettable() const override { return true; }
    bool GetEdit() const override { return FEdit; }
    bool GetView() const override { return FView; }
    bool GetViewSettable() const override { return true; }
    void SetEdit(bool AValue) override { FEdit = AValue; }
    void SetView(bool AValue) override { FView = AValue; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FView = true;
    bool FEdit = true;
};

// The system settings module: as any module, except that its edit right cannot be set.
class TModuleSecurityOptionsSettings : public TModuleSecurityOptions,
                                       public IModuleSecurityOptionsSystemSettings {
public:
    bool GetEditSettable() const override { return false; }
};

// Attributes "Print", "Preview", "PDF", "Email".
class TPrintSecurityOptions : public IPrintSecurityOptions, public IXmlSerialisable {
public:
    bool GetEmail() const override { return FEmail; }
    bool GetPDF() const override { return FPDF; }
    bool GetPreview() const override { return FPreview; }
    bool GetPrint() const override { return FPrint; }
    void SetEmail(bool AValue) override { FEmail = AValue; }
    void SetPDF(bool AValue) override { FPDF = AValue; }
    void SetPreview(bool AValue) override { FPreview = AValue; }
    void SetPrint(bool AValue) override { FPrint = AValue; }
    bool UserCan(TPrintType APrintType, const std::shared_ptr<IUser>& AUser) const override;
    bool UserCanPrint(const std::shared_ptr<IUser>& AUser) const override;
    bool UserCanPreview(const std::shared_ptr<IUser>& AUser) const override;
    bool UserCanPDF(const std::shared_ptr<IUser>& AUser) const override;
    bool UserCanEmail(const std::shared_ptr<IUser>& AUser) const override;
    bool GetPrintSettable() const override { return true; }
    bool GetPreviewSettable() const override { return true; }
    bool GetPDFSettable() const override { return true; }
    bool GetEmailSettable() const override { return true; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FPrint = true;
    bool FPreview = true;
    bool FPDF = true;
    bool FEmail = true;
};

// Attributes "AllowAdminOverride", "AllowPercentDiscount", "AllowAmountDiscount",
// "AllowTotalOverride", "MaxDiscountPercent", "PercentDiscountIncrement", "ViewCostsAndProfit",
// "ViewDetailedBreakdown". The two numbers are kept as read.
class TJEQuotationSecurityOptions : public IJEQuotationSecurityOptions, public IXmlSerialisable {
public:
    bool GetAllowAdminOverride() const override { return FAllowAdminOverride; }
    bool GetAllowAmountDiscount() const override { return FAllowAmountDiscount; }
    bool GetAllowPercentDiscount() const override { return FAllowPercentDiscount; }
    bool GetAllowTotalOverride() const override { return FAllowTotalOverride; }
    int GetMaxDiscountPercent() const override { return FMaxDiscountPercent; }
    int GetPercentDiscountIncrement() const override { return FPercentDiscountIncrement; }
    bool GetViewCostsAndProfit() const override { return FViewCostsAndProfit; }
    bool GetViewDetailedBreakdown() const override { return FViewDetailedBreakdown; }
    void SetAllowAdminOverride(bool AValue) override { FAllowAdminOverride = AValue; }
    void SetAllowAmountDiscount(bool AValue) override { FAllowAmountDiscount = AValue; }
    void SetAllowPercentDiscount(bool AValue) override { FAllowPercentDiscount = AValue; }
    void SetAllowTotalOverride(bool AValue) override { FAllowTotalOverride = AValue; }
    void SetMaxDiscountPercent(int AValue) override { FMaxDiscountPercent = AValue; }
    void SetPercentDiscountIncrement(int AValue) override { FPercentDiscountIncrement = AValue; }
    void SetViewCostsAndProfit(bool AValue) override { FViewCostsAndProfit = AValue; }
    void SetViewDetailedBreakdown(bool AValue) override { FViewDetailedBreakdown = AValue; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FAllowAdminOverride = true;
    bool FAllowPercentDiscount = true;
    bool FAllowAmountDiscount = true;
    bool FAllowTotalOverride = true;
    int FMaxDiscountPercent = 100;
    int FPercentDiscountIncrement = 5;
    bool FViewCostsAndProfit = true;
    bool FViewDetailedBreakdown = true;
};

// Attribute "DXF".
class TExportSecurityOptions : public IExportSecurityOptions, public IXmlSerialisable {
public:
    bool UserCanExportDXF(const std::shared_ptr<IUser>& AUser) const override;
    bool GetDXF() const override { return FDXF; }
    void SetDXF(bool AValue) override { FDXF = AValue; }

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FDXF = true;
};

// The option objects are made with the settings and never replaced; a document without an
// option's element leaves that option as it was.
class TUserSecuritySettings : public TSettingsDocument, public IUserSecuritySettings {
public:
    TUserSecuritySettings();

    std::string ClassName() const override { return "TUserSecuritySettings"; }

    std::shared_ptr<IModuleSecurityOptions> GetCustomers() const override { return FCustomers; }
    std::shared_ptr<IModuleSecurityOptions> GetCutouts() const override { return FCutouts; }
    std::shared_ptr<IExportSecurityOptions> GetExportOptions() const override { return FExportOptions; }
    std::shared_ptr<IModuleSecurityOptions> GetFinishes() const override { return FFinishes; }
    std::shared_ptr<IModuleSecurityOptions> GetGlass() const override { return FGlass; }
    std::shared_ptr<IPrintSecurityOptions> GetGlassOrder() const override { return FGlassOrder; }
    std::shared_ptr<IModuleSecurityOptions> GetHardware() const override { return FHardware; }
    std::shared_ptr<IPrintSecurityOptions> GetHardwareOrder() const override { return FHardwareOrder; }
    std::shared_ptr<IPrintSecurityOptions> GetInstallSheet() const override { return FInstallSheet; }
    std::shared_ptr<IJEQuotationSecurityOptions> GetJEQuotation() const override { return FJEQuotation; }
    std::shared_ptr<IPrintSecurityOptions> GetQuotation() const override { return FQuotation; }
    std::shared_ptr<IModuleSecurityOptions> GetSeries() const override { return FSeries; }
    std::shared_ptr<IModuleSecurityOptionsSystemSettings> GetSystemSettings() const override {
        return FSystemSettings;
    }
    std::shared_ptr<IPrintSecurityOptions> PrintSecurity(TReportType AReportType) const override;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::shared_ptr<TSettingsDocument> NewInstance() const override;

private:
    // Each option's XML side beside the name of its element, in the document's order, kept as
    // the option is made.
    struct TXmlOption {
        const char* Name;
        IXmlSerialisable* Xml;
    };
    template <class T>
    std::shared_ptr<T> MakeOption(std::size_t AIndex, const char* AName) {
        auto option = std::make_shared<T>();
        FXmlOptions[AIndex] = {AName, option.get()};
        return option;
    }
    std::array<TXmlOption, 13> FXmlOptions{};
    const std::shared_ptr<IModuleSecurityOptions> FCustomers;
    const std::shared_ptr<IModuleSecurityOptions> FCutouts;
    const std::shared_ptr<IModuleSecurityOptions> FFinishes;
    const std::shared_ptr<IModuleSecurityOptions> FGlass;
    const std::shared_ptr<IModuleSecurityOptions> FHardware;
    const std::shared_ptr<IModuleSecurityOptions> FSeries;
    const std::shared_ptr<IModuleSecurityOptionsSystemSettings> FSystemSettings;
    const std::shared_ptr<IPrintSecurityOptions> FGlassOrder;
    const std::shared_ptr<IPrintSecurityOptions> FHardwareOrder;
    const std::shared_ptr<IPrintSecurityOptions> FInstallSheet;
    const std::shared_ptr<IPrintSecurityOptions> FQuotation;
    const std::shared_ptr<IJEQuotationSecurityOptions> FJEQuotation;
    const std::shared_ptr<IExportSecurityOptions> FExportOptions;
};

// Registers the settings and the five option classes, transient, under their interfaces.
void RegisterUserSecuritySettings(TContainer& AContainer);

} // namespace vardell
