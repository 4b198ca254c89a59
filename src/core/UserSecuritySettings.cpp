#include "core/UserSecuritySettings.h"

namespace vardell {

namespace {

// A missing user is treated as one who is not an administrator.
bool IsAdministrator(const std::shared_ptr<IUser>& AUser) {
    return AUser != nullptr && AUser->GetIsAdministrator();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TModuleSecurityOptions

bool TModuleSecurityOptions::UserCanEdit(const std::shared_ptr<IUser>& AUser) const {
    return IsAdministrator(AUser) || FEdit;
}

bool TModuleSecurityOptions::UserCanView(const std::shared_ptr<IUser>& AUser) const {
    return IsAdministrator(AUser) || FView;
}

void TModuleSecurityOptions::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("View", FView);
    ANode.SetAttribute("Edit", FEdit);
}

void TModuleSecurityOptions::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    FView = ANode.AttributeAsBoolean("View");
    FEdit = ANode.AttributeAsBoolean("Edit");
}

// ---------------------------------------------------------------------------------------------
// TPrintSecurityOptions

bool TPrintSecurityOptions::UserCan(TPrintType APrintType, const std::shared_ptr<IUser>& AUser) const {
    switch (APrintType) {
    case TPrintType::ptPrinter:
        return UserCanPrint(AUser);
    case TPrintType::ptScreen:
        return UserCanPreview(AUser);
    case TPrintType::ptPDF:
        return UserCanPDF(AUser);
    case TPrintType::ptEmail:
        return UserCanEmail(AUser);
    }
    return false;
}

bool TPrintSecurityOptions::UserCanPrint(const std::shared_ptr<IUser>& AUser) const {
    return IsAdministrator(AUser) || FPrint;
}

bool TPrintSecurityOptions::UserCanPreview(const std::shared_ptr<IUser>& AUser) const {
    return IsAdministrator(AUser) || FPreview;
}

bool TPrintSecurityOptions::UserCanPDF(const std::shared_ptr<IUser>& AUser) const {
    return IsAdministrator(AUser) || FPDF;
}

bool TPrintSecurityOptions::UserCanEmail(const std::shared_ptr<IUser>& AUser) const {
    return IsAdministrator(AUser) || FEmail;
}

void TPrintSecurityOptions::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("Print", FPrint);
    ANode.SetAttribute("Preview", FPreview);
    ANode.SetAttribute("PDF", FPDF);
    ANode.SetAttribute("Email", FEmail);
}

void TPrintSecurityOptions::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    FPrint = ANode.AttributeAsBoolean("Print");
    FPreview = ANode.AttributeAsBoolean("Preview");
    FPDF = ANode.AttributeAsBoolean("PDF");
    FEmail = ANode.AttributeAsBoolean("Email");
}

// ---------------------------------------------------------------------------------------------
// TJEQuotationSecurityOptions

void TJEQuotationSecurityOptions::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("AllowAdminOverride", FAllowAdminOverride);
    ANode.SetAttribute("AllowPercentDiscount", FAllowPercentDiscount);
    ANode.SetAttribute("AllowAmountDiscount", FAllowAmountDiscount);
    ANode.SetAttribute("AllowTotalOverride", FAllowTotalOverride);
    ANode.SetAttribute("MaxDiscountPercent", FMaxDiscountPercent);
    ANode.SetAttribute("PercentDiscountIncrement", FPercentDiscountIncrement);
    ANode.SetAttribute("ViewCostsAndProfit", FViewCostsAndProfit);
    ANode.SetAttribute("ViewDetailedBreakdown", FViewDetailedBreakdown);
}

void TJEQuotationSecurityOptions::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    FAllowAdminOverride = ANode.AttributeAsBoolean("AllowAdminOverride");
    FAllowPercentDiscount = ANode.AttributeAsBoolean("AllowPercentDiscount");
    FAllowAmountDiscount = ANode.AttributeAsBoolean("AllowAmountDiscount");
    FAllowTotalOverride = ANode.AttributeAsBoolean("AllowTotalOverride");
    FMaxDiscountPercent = ANode.AttributeAsInteger("MaxDiscountPercent");
    FPercentDiscountIncrement = ANode.AttributeAsInteger("PercentDiscountIncrement");
    FViewCostsAndProfit = ANode.AttributeAsBoolean("ViewCostsAndProfit");
    FViewDetailedBreakdown = ANode.AttributeAsBoolean("ViewDetailedBreakdown");
}

// ---------------------------------------------------------------------------------------------
// TExportSecurityOptions

bool TExportSecurityOptions::UserCanExportDXF(const std::shared_ptr<IUser>& AUser) const {
    return IsAdministrator(AUser) || FDXF;
}

void TExportSecurityOptions::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("DXF", FDXF);
}

void TExportSecurityOptions::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    FDXF = ANode.AttributeAsBoolean("DXF");
}

// ---------------------------------------------------------------------------------------------
// TUserSecuritySettings

TUserSecuritySettings::TUserSecuritySettings()
    : FCustomers(std::make_shared<TModuleSecurityOptions>())
    , FCutouts(std::make_shared<TModuleSecurityOptions>())
    , FFinishes(std::make_shared<TModuleSecurityOptions>())
    , FGlass(std::make_shared<TModuleSecurityOptions>())
    , FHardware(std::make_shared<TModuleSecurityOptions>())
    , FSeries(std::make_shared<TModuleSecurityOptions>())
    , FSystemSettings(std::make_shared<TModuleSecurityOptionsSettings>())
    , FGlassOrder(std::make_shared<TPrintSecurityOptions>())
    , FHardwareOrder(std::make_shared<TPrintSecurityOptions>())
    , FInstallSheet(std::make_shared<TPrintSecurityOptions>())
    , FQuotation(std::make_shared<TPrintSecurityOptions>())
    , FJEQuotation(std::make_shared<TJEQuotationSecurityOptions>())
    , FExportOptions(std::make_shared<TExportSecurityOptions>()) {}

std::shared_ptr<IPrintSecurityOptions> TUserSecuritySettings::PrintSecurity(TReportType AReportType) const {
    switch (AReportType) {
    case TReportType::rtHardwareOrder:
        return FHardwareOrder;
    case TReportType::rtInstallation:
        return FInstallSheet;
    case TReportType::rtQuotation:
        return FQuotation;
    default:
        return FGlassOrder;
    }
}

void TUserSecuritySettings::ToXml(TXmlNode ANode) const {
    WriteSettingsGroup(ANode, "Customers", XmlGroupOf(FCustomers));
    WriteSettingsGroup(ANode, "Cutouts", XmlGroupOf(FCutouts));
    WriteSettingsGroup(ANode, "Finishes", XmlGroupOf(FFinishes));
    WriteSettingsGroup(ANode, "Glass", XmlGroupOf(FGlass));
    WriteSettingsGroup(ANode, "Hardware", XmlGroupOf(FHardware));
    WriteSettingsGroup(ANode, "Series", XmlGroupOf(FSeries));
    WriteSettingsGroup(ANode, "Settings", XmlGroupOf(FSystemSettings));
    WriteSettingsGroup(ANode, "GlassOrder", XmlGroupOf(FGlassOrder));
    WriteSettingsGroup(ANode, "HardwareOrder", XmlGroupOf(FHardwareOrder));
    WriteSettingsGroup(ANode, "InstallSheet", XmlGroupOf(FInstallSheet));
    WriteSettingsGroup(ANode, "Quotation", XmlGroupOf(FQuotation));
    WriteSettingsGroup(ANode, "JEQuotation", XmlGroupOf(FJEQuotation));
    WriteSettingsGroup(ANode, "ExportOptions", XmlGroupOf(FExportOptions));
}

void TUserSecuritySettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsGroup(ANode, "Customers", XmlGroupOf(FCustomers));
    ReadSettingsGroup(ANode, "Cutouts", XmlGroupOf(FCutouts));
    ReadSettingsGroup(ANode, "Finishes", XmlGroupOf(FFinishes));
    ReadSettingsGroup(ANode, "Glass", XmlGroupOf(FGlass));
    ReadSettingsGroup(ANode, "Hardware", XmlGroupOf(FHardware));
    ReadSettingsGroup(ANode, "Series", XmlGroupOf(FSeries));
    ReadSettingsGroup(ANode, "Settings", XmlGroupOf(FSystemSettings));
    ReadSettingsGroup(ANode, "GlassOrder", XmlGroupOf(FGlassOrder));
    ReadSettingsGroup(ANode, "HardwareOrder", XmlGroupOf(FHardwareOrder));
    ReadSettingsGroup(ANode, "InstallSheet", XmlGroupOf(FInstallSheet));
    ReadSettingsGroup(ANode, "Quotation", XmlGroupOf(FQuotation));
    ReadSettingsGroup(ANode, "JEQuotation", XmlGroupOf(FJEQuotation));
    ReadSettingsGroup(ANode, "ExportOptions", XmlGroupOf(FExportOptions));
}

std::shared_ptr<TSettingsDocument> TUserSecuritySettings::NewInstance() const {
    return std::make_shared<TUserSecuritySettings>();
}

// ---------------------------------------------------------------------------------------------
// Registration

void RegisterUserSecuritySettings(TContainer& AContainer) {
    AContainer.Register<IModuleSecurityOptions, TModuleSecurityOptions>(TLifetime::Transient);
    AContainer.Register<IModuleSecurityOptionsSystemSettings, TModuleSecurityOptionsSettings>(
        TLifetime::Transient);
    AContainer.Register<IPrintSecurityOptions, TPrintSecurityOptions>(TLifetime::Transient);
    AContainer.Register<IJEQuotationSecurityOptions, TJEQuotationSecurityOptions>(TLifetime::Transient);
    AContainer.Register<IExportSecurityOptions, TExportSecurityOptions>(TLifetime::Transient);
    AContainer.Register<IUserSecuritySettings, TUserSecuritySettings>(TLifetime::Transient);
}

} // namespace vardell
