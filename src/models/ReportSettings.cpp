#include "models/ReportSettings.h"

#include "core/ReportHeader.h"
#include "core/SessionLookups.h"
#include "core/XmlAttributeTable.h"
#include "core/ZRValue.h"
#include "entities/CustomerIntf.h"
#include "entities/JobStatusIntf.h"
#include "rest/Customer.h"

#include <functional>
#include <utility>

namespace vardell {

namespace {

// The customer of a job that has none: a new customer, every value empty, so its codes print
// as nothing.
std::shared_ptr<ICustomer> EmptyCustomer() {
    return std::make_shared<TCustomer>(std::make_shared<TAddress>(), std::make_shared<TAddress>());
}

std::string FormatHeader(const std::string& AText, const std::shared_ptr<IJob>& AJob) {
    std::shared_ptr<ICustomer> customer;
    std::shared_ptr<IJobStatus> status;
    if (AJob) {
        const std::optional<int> customerId = AJob->GetCustomerId();
        customer = customerId ? CustomerById(TVariant(*customerId)) : EmptyCustomer();
        status = JobStatusById(TVariant(AJob->GetStatusId()));
    }
    return ReplaceReportHeaderCodes(AText, AJob, customer, status, std::make_shared<TCustomReportCodes>());
}

// The field kind of a report's settings: a child element of its own name (a missing one leaves
// the report as it was).
void XmlReadGroup(TXmlNode ANode, const char* AName, IXmlSerialisable& AGroup) {
    ReadSettingsGroup(ANode, AName, AGroup);
}

void XmlWriteGroup(TXmlNode ANode, const char* AName, const IXmlSerialisable& AGroup) {
    WriteSettingsGroup(ANode, AName, AGroup);
}

// Headers stored before the job name had a code of its own used the description's code.
std::string UpgradeJobNameCode(std::string AText) {
    static const std::string oldLine = "Job Name: [Description]";
    static const std::string newLine = "Job Name: [JobName]";
    const auto at = AText.find(oldLine);
    if (at != std::string::npos) {
        AText.replace(at, oldLine.size(), newLine);
    }
    return AText;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TBaseReportSettings

std::string TBaseReportSettings::FormatPage1(const std::shared_ptr<IJob>& AJob) const {
    return FormatHeader(FPage1, AJob);
}

std::string TBaseReportSettings::FormatPageOther(const std::shared_ptr<IJob>& AJob) const {
    return FormatHeader(FPageOther, AJob);
}

TBaseReportSettings::TBaseReportSettings(TDefaultHeader ADefaultPage1, TDefaultHeader ADefaultPageOther)
    : FDefaultPage1(ADefaultPage1)
    , FDefaultPageOther(ADefaultPageOther)
    , FPage1(ADefaultPage1())
    , FPageOther(ADefaultPageOther()) {}

void TBaseReportSettings::ResetToDefault(bool APage1) {
    if (APage1) {
        FPage1 = GetDefaultPage1();
    } else {
        FPageOther = GetDefaultPageOther();
    }
}

void TBaseReportSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    const TXmlNode header = SettingsChild(ANode, "Header");
    const TXmlNode source = header.IsNil() ? ANode : header;
    std::string page1 = UpgradeJobNameCode(source.AttributeText("Page1"));
    std::string pageOther = UpgradeJobNameCode(source.AttributeText("PageOther"));
    FPage1 = std::move(page1);
    FPageOther = std::move(pageOther);
}

void TBaseReportSettings::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("Page1", FPage1);
    ANode.SetAttribute("PageOther", FPageOther);
}

// ---------------------------------------------------------------------------------------------
// TQuoteSettings

TQuoteSettings::TQuoteSettings()
    : TBaseReportSettings(DefaultQuoteHeaderPage1, DefaultQuoteHeaderPageOther) {}

// Read only when "Notes" is present.
#define VARDELL_QUOTE_SETTINGS_FIELDS(F)                                                                     \
    F(String, "Notes", FNotes)                                                                               \
    F(Boolean, "WantHardwareList", FWantHardwareList)                                                        \
    F(Boolean, "WantHardwareListImages", FWantHardwareListImages)                                            \
    F(StoredOrdinal, "TotalPriceFormat", FTotalPriceFormat)

void TQuoteSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (ANode.HasAttribute("Notes")) {
        VARDELL_XML_READ_FIELDS(VARDELL_QUOTE_SETTINGS_FIELDS);
    }
}

void TQuoteSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_QUOTE_SETTINGS_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// TGlassOrderSettings

TGlassOrderSettings::TGlassOrderSettings()
    : TBaseReportSettings(DefaultGlassOrderHeaderPage1, DefaultGlassOrderHeaderPageOther) {}

// Read only when "Notes" is present.
#define VARDELL_GLASS_ORDER_SETTINGS_FIELDS(F)                                                               \
    F(Boolean, "ExtraThickOutageLines", FExtraThickOutageLines)                                              \
    F(String, "Notes", FNotes)                                                                               \
    F(Boolean, "Scaled2D", FScaled2D)                                                                        \
    F(Boolean, "UseRoundedSize", FUseRoundedSize)                                                            \
    F(Boolean, "CutoutsAddDescription", FCutoutsAddDescription)

// Read also without "Notes".
#define VARDELL_GLASS_ORDER_LABEL_FIELDS(F)                                                                  \
    F(BooleanOrFalse, "AddPolishedLabelForHoles", FAddPolishedLabelForHoles)

void TGlassOrderSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (ANode.HasAttribute("Notes")) {
        VARDELL_XML_READ_FIELDS(VARDELL_GLASS_ORDER_SETTINGS_FIELDS);
    }
    VARDELL_XML_READ_FIELDS(VARDELL_GLASS_ORDER_LABEL_FIELDS);
}

void TGlassOrderSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_GLASS_ORDER_SETTINGS_FIELDS);
    VARDELL_XML_WRITE_FIELDS(VARDELL_GLASS_ORDER_LABEL_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// THardwareOrderSettings

THardwareOrderSettings::THardwareOrderSettings()
    : TBaseReportSettings(DefaultHardwareOrderHeaderPage1, DefaultHardwareOrderHeaderPageOther) {}

// Read only when "Notes" is present.
#define VARDELL_HARDWARE_ORDER_SETTINGS_FIELDS(F) F(String, "Notes", FNotes) F(Boolean, "Prices", FPrices)

void THardwareOrderSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (ANode.HasAttribute("Notes")) {
        VARDELL_XML_READ_FIELDS(VARDELL_HARDWARE_ORDER_SETTINGS_FIELDS);
    }
}

void THardwareOrderSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_HARDWARE_ORDER_SETTINGS_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// TInstallSheetSettings

TInstallSheetSettings::TInstallSheetSettings()
    : TBaseReportSettings(DefaultInstallSheetHeaderPage1, DefaultInstallSheetHeaderPageOther) {}

// Read only when "PanelsPerRow" is present.
#define VARDELL_INSTALL_SHEET_SETTINGS_FIELDS(F)                                                             \
    F(Integer, "PanelsPerRow", FPanelsPerRow)                                                                \
    F(Boolean, "ShowJunctions", FShowJunctions)

// Read only when "PanelsPerRow" and "ShowHardwareFittings" are both present.
#define VARDELL_INSTALL_SHEET_CONTENT_FIELDS(F)                                                              \
    F(Boolean, "ShowPanelSummary", FShowPanelSummary)                                                        \
    F(Boolean, "ShowHardwareFittings", FShowHardwareFittings)

void TInstallSheetSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (!ANode.HasAttribute("PanelsPerRow")) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_INSTALL_SHEET_SETTINGS_FIELDS);
    if (ANode.HasAttribute("ShowHardwareFittings")) {
        VARDELL_XML_READ_FIELDS(VARDELL_INSTALL_SHEET_CONTENT_FIELDS);
    }
}

void TInstallSheetSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    VARDELL_XML_WRITE_FIELDS(VARDELL_INSTALL_SHEET_SETTINGS_FIELDS);
    VARDELL_XML_WRITE_FIELDS(VARDELL_INSTALL_SHEET_CONTENT_FIELDS);
}

// ---------------------------------------------------------------------------------------------
// TReportSettings

std::string DefaultReportFooter() {
    return std::string("Powered by") + " " + "Vardell" + " - " + "www.vardell.com";
}

TReportSettings::TReportSettings()
    : FQuote(std::make_shared<TQuoteSettings>())
    , FGlassOrder(std::make_shared<TGlassOrderSettings>())
    , FHardwareOrder(std::make_shared<THardwareOrderSettings>())
    , FInstallSheet(std::make_shared<TInstallSheetSettings>())
    , FPageSize(DefaultMeasuringSystem().Metric() ? TPageSize::psA4 : TPageSize::psLetter)
    , FReportFooter(DefaultReportFooter()) {}

void TReportSettings::ReadFlatForm(TXmlNode ANode) {
    FQuote->SetNotes(ANode.AttributeText("QuotationNotes"));
    FQuote->SetWantHardwareList(ANode.AttributeAsBoolean("QuotationWantHardwareList"));
    if (ANode.HasAttribute("QuotationWantHardwareListImages")) {
        FQuote->SetWantHardwareListImages(ANode.AttributeAsBoolean("QuotationWantHardwareListImages"));
    }
    if (ANode.HasAttribute("QuoteTotalPriceFormat")) {
        FQuote->SetTotalPriceFormat(
            static_cast<TQuoteTotalFormat>(ANode.AttributeAsInteger("QuoteTotalPriceFormat")));
    }
    FGlassOrder->SetNotes(ANode.AttributeText("GlassOrderNotes"));
    if (ANode.HasAttribute("ExtraThickOutageLines")) {
        FGlassOrder->SetExtraThickOutageLines(ANode.AttributeAsBoolean("ExtraThickOutageLines"));
    }
    if (ANode.HasAttribute("GlassOrderScaled2D")) {
        FGlassOrder->SetScaled2D(ANode.AttributeAsBoolean("GlassOrderScaled2D"));
    }
    if (ANode.HasAttribute("GlassOrderUseRoundedSize")) {
        FGlassOrder->SetUseRoundedSize(ANode.AttributeAsBoolean("GlassOrderUseRoundedSize"));
    }
    if (ANode.HasAttribute("GlassOrderCutoutsAddDescription")) {
        FGlassOrder->SetCutoutsAddDescription(ANode.AttributeAsBoolean("GlassOrderCutoutsAddDescription"));
    }
    FHardwareOrder->SetNotes(ANode.AttributeText("HardwareNotes"));
    if (ANode.HasAttribute("HardwarePrices")) {
        FHardwareOrder->SetPrices(ANode.AttributeAsBoolean("HardwarePrices"));
    }
    FInstallSheet->SetShowJunctions(ANode.AttributeAsBoolean("InstallSheetShowJunctions"));
    if (ANode.HasAttribute("InstallSheetPanelsPerRow")) {
        FInstallSheet->SetPanelsPerRow(ANode.AttributeAsInteger("InstallSheetPanelsPerRow"));
    }
}

#define VARDELL_REPORT_SETTINGS_FIELDS(F)                                                                    \
    F(Boolean, "ChannelTotalLength", FChannelTotalLength)                                                    \
    F(StoredOrdinal, "PageSize", FPageSize)                                                                  \
    F(Boolean, "WireFrame", FWireFrame)                                                                      \
    F(StringIfPresent, "ReportFooter", FReportFooter)

// After the older flat form, whose values they override.
#define VARDELL_REPORT_SETTINGS_GROUPS(F)                                                                    \
    F(Group, "QuoteSettings", XmlGroupOf(FQuote))                                                            \
    F(Group, "GlassOrderSettings", XmlGroupOf(FGlassOrder))                                                  \
    F(Group, "HardwareOrderSettings", XmlGroupOf(FHardwareOrder))                                            \
    F(Group, "InstallSheetSettings", XmlGroupOf(FInstallSheet))

void TReportSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    VARDELL_XML_READ_FIELDS(VARDELL_REPORT_SETTINGS_FIELDS);
    if (ANode.HasAttribute("GlassOrderNotes")) {
        ReadFlatForm(ANode);
    }
    VARDELL_XML_READ_FIELDS(VARDELL_REPORT_SETTINGS_GROUPS);
}

void TReportSettings::ToXml(TXmlNode ANode) const {
    VARDELL_XML_WRITE_FIELDS(VARDELL_REPORT_SETTINGS_FIELDS);
    VARDELL_XML_WRITE_FIELDS(VARDELL_REPORT_SETTINGS_GROUPS);
}

std::shared_ptr<TSettingsDocument> TReportSettings::NewInstance() const {
    return std::make_shared<TReportSettings>();
}

void RegisterReportSettings(TContainer& AContainer) {
    AContainer.Register<IQuoteSettings, TQuoteSettings>(TLifetime::Transient);
    AContainer.Register<IGlassOrderSettings, TGlassOrderSettings>(TLifetime::Transient);
    AContainer.Register<IHardwareOrderSettings, THardwareOrderSettings>(TLifetime::Transient);
    AContainer.Register<IInstallSheetSettings, TInstallSheetSettings>(TLifetime::Transient);
    AContainer.Register<IReportSettings, TReportSettings>(TLifetime::Transient);
}

} // namespace vardell
