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
    : FCustomers(MakeOption<TModuleSecurityOptions>(0, "Customers"))
    , FCutouts(MakeOption<TModuleSecurityOptions>(1, "Cutouts"))
    , FFinishes(MakeOption<TModuleSecurityOptions>(2, "Finishes"))
    , FGlass(MakeOption<TModuleSecurityOptions>(3, "Glass"))
    , FHardware(MakeOption<TModuleSecurityOptions>(4, "Hardware"))
    , FSeries(MakeOption<TModuleSecurityOptions>(5, "Series"))
    , FSystemSettings(MakeOption<TModuleSecurityOptionsSettings>(6, "Settings"))
    , FGlassOrder(MakeOption<TPrintSecurityOptions>(7, "GlassOrder"))
    , FHardwareOrder(MakeOption<TPrintSecurityOptions>(8, "HardwareOrder"))
    , FInstallSheet(MakeOption<TPrintSecurityOptions>(9, "InstallSheet"))
    , FQuotation(MakeOption<TPrintSecurityOptions>(10, "Quotation"))
    , FJEQuotation(MakeOption<TJEQuotationSecurityOptions>(11, "JEQuotation"))
    , FExportOptions(MakeOption<TExportSecurityOptions>(12, "ExportOptions")) {}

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
    for (const TXmlOption& option : FXmlOptions) {
        WriteSettingsGroup(ANode, option.Name, *option.Xml);
    }
}

void TUserSecuritySettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    for (const TXmlOption& option : FXmlOptions) {
        ReadSettingsGroup(ANode, option.Name, *option.Xml);
    }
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
