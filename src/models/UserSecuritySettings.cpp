#include "models/UserSecuritySettings.h"

namespace vardell {

namespace {

// A missing user is treated as one who is not an administrator.
bool IsAdministrator(const std::shared_ptr<IUser>& AUser) {
    return AUser != nullptr && AUser->GetIsAdministrator();
}

// The XML side of an option object this unit made.
template <class I>
IXmlSerialisable& XmlOf(const std::shared_ptr<I>& AOptions) {
    return dynamic_cast<IXmlSerialisable&>(*AOptions);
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
    WriteSettingsGroup(ANode, "Customers", XmlOf(FCustomers));
    WriteSettingsGroup(ANode, "Cutouts", XmlOf(FCutouts));
    WriteSettingsGroup(ANode, "Finishes", XmlOf(FFinishes));
    WriteSettingsGroup(ANode, "Glass", XmlOf(FGlass));
    WriteSettingsGroup(ANode, "Hardware", XmlOf(FHardware));
    WriteSettingsGroup(ANode, "Series", XmlOf(FSeries));
    WriteSettingsGroup(ANode, "Settings", XmlOf(FSystemSettings));
    WriteSettingsGroup(ANode, "GlassOrder", XmlOf(FGlassOrder));
    WriteSettingsGroup(ANode, "HardwareOrder", XmlOf(FHardwareOrder));
    WriteSettingsGroup(ANode, "InstallSheet", XmlOf(FInstallSheet));
    WriteSettingsGroup(ANode, "Quotation", XmlOf(FQuotation));
    WriteSettingsGroup(ANode, "JEQuotation", XmlOf(FJEQuotation));
    WriteSettingsGroup(ANode, "ExportOptions", XmlOf(FExportOptions));
}

void TUserSecuritySettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    ReadSettingsGroup(ANode, "Customers", XmlOf(FCustomers));
    ReadSettingsGroup(ANode, "Cutouts", XmlOf(FCutouts));
    ReadSettingsGroup(ANode, "Finishes", XmlOf(FFinishes));
    ReadSettingsGroup(ANode, "Glass", XmlOf(FGlass));
    ReadSettingsGroup(ANode, "Hardware", XmlOf(FHardware));
    ReadSettingsGroup(ANode, "Series", XmlOf(FSeries));
    ReadSettingsGroup(ANode, "Settings", XmlOf(FSystemSettings));
    ReadSettingsGroup(ANode, "GlassOrder", XmlOf(FGlassOrder));
    ReadSettingsGroup(ANode, "HardwareOrder", XmlOf(FHardwareOrder));
    ReadSettingsGroup(ANode, "InstallSheet", XmlOf(FInstallSheet));
    ReadSettingsGroup(ANode, "Quotation", XmlOf(FQuotation));
    ReadSettingsGroup(ANode, "JEQuotation", XmlOf(FJEQuotation));
    ReadSettingsGroup(ANode, "ExportOptions", XmlOf(FExportOptions));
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
