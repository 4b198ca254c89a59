#include "models/ReportSettings.h"

#include "core/ReportHeader.h"
#include "core/SessionLookups.h"
#include "core/ZRValue.h"
#include "entities/CustomerIntf.h"
#include "entities/JobStatusIntf.h"

#include <functional>
#include <utility>

namespace vardell {

namespace {

// The customer of a job that has none: every value is empty, so its codes print as nothing.
class TEmptyCustomer : public ICustomer {
public:
    TVariant GetId() const override { return FId; }
    void Clear() override { FId = TVariant(); }
    void SetId(const TVariant& AValue) override { FId = AValue; }
    std::string GetCompanyName() const override { return {}; }
    std::string GetCompanyNumber() const override { return {}; }
    std::string GetContactName() const override { return {}; }
    std::string GetPhone() const override { return {}; }
    std::string GetFax() const override { return {}; }
    std::string GetMobile() const override { return {}; }
    std::string GetEmail() const override { return {}; }
    std::string GetWeb() const override { return {}; }

private:
    TVariant FId;
};

std::string FormatHeader(const std::string& AText, const std::shared_ptr<IJob>& AJob) {
    std::shared_ptr<ICustomer> customer;
    std::shared_ptr<IJobStatus> status;
    if (AJob) {
        const std::optional<int> customerId = AJob->GetCustomerId();
        customer = customerId ? CustomerById(TVariant(*customerId)) : std::make_shared<TEmptyCustomer>();
        status = JobStatusById(TVariant(AJob->GetStatusId()));
    }
    return ReplaceReportHeaderCodes(AText, AJob, customer, status, std::make_shared<TCustomReportCodes>());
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

void TQuoteSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (!ANode.HasAttribute("Notes")) {
        return;
    }
    FNotes = ANode.AttributeText("Notes");
    FWantHardwareList = ANode.AttributeAsBoolean("WantHardwareList");
    FWantHardwareListImages = ANode.AttributeAsBoolean("WantHardwareListImages");
    FTotalPriceFormat = static_cast<TQuoteTotalFormat>(ANode.AttributeAsInteger("TotalPriceFormat"));
}

void TQuoteSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    ANode.SetAttribute("Notes", FNotes);
    ANode.SetAttribute("WantHardwareList", FWantHardwareList);
    ANode.SetAttribute("WantHardwareListImages", FWantHardwareListImages);
    ANode.SetAttribute("TotalPriceFormat", static_cast<int>(FTotalPriceFormat));
}

// ---------------------------------------------------------------------------------------------
// TGlassOrderSettings

TGlassOrderSettings::TGlassOrderSettings()
    : TBaseReportSettings(DefaultGlassOrderHeaderPage1, DefaultGlassOrderHeaderPageOther) {}

void TGlassOrderSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (ANode.HasAttribute("Notes")) {
        FExtraThickOutageLines = ANode.AttributeAsBoolean("ExtraThickOutageLines");
        FNotes = ANode.AttributeText("Notes");
        FScaled2D = ANode.AttributeAsBoolean("Scaled2D");
        FUseRoundedSize = ANode.AttributeAsBoolean("UseRoundedSize");
        FCutoutsAddDescription = ANode.AttributeAsBoolean("CutoutsAddDescription");
    }
    FAddPolishedLabelForHoles = ANode.HasAttribute("AddPolishedLabelForHoles") &&
                                ANode.AttributeAsBoolean("AddPolishedLabelForHoles");
}

void TGlassOrderSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    ANode.SetAttribute("ExtraThickOutageLines", FExtraThickOutageLines);
    ANode.SetAttribute("Notes", FNotes);
    ANode.SetAttribute("Scaled2D", FScaled2D);
    ANode.SetAttribute("UseRoundedSize", FUseRoundedSize);
    ANode.SetAttribute("CutoutsAddDescription", FCutoutsAddDescription);
    ANode.SetAttribute("AddPolishedLabelForHoles", FAddPolishedLabelForHoles);
}

// ---------------------------------------------------------------------------------------------
// THardwareOrderSettings

THardwareOrderSettings::THardwareOrderSettings()
    : TBaseReportSettings(DefaultHardwareOrderHeaderPage1, DefaultHardwareOrderHeaderPageOther) {}

void THardwareOrderSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (!ANode.HasAttribute("Notes")) {
        return;
    }
    FNotes = ANode.AttributeText("Notes");
    FPrices = ANode.AttributeAsBoolean("Prices");
}

void THardwareOrderSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    ANode.SetAttribute("Notes", FNotes);
    ANode.SetAttribute("Prices", FPrices);
}

// ---------------------------------------------------------------------------------------------
// TInstallSheetSettings

TInstallSheetSettings::TInstallSheetSettings()
    : TBaseReportSettings(DefaultInstallSheetHeaderPage1, DefaultInstallSheetHeaderPageOther) {}

void TInstallSheetSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TBaseReportSettings::FromXml(ANode);
    if (!ANode.HasAttribute("PanelsPerRow")) {
        return;
    }
    FPanelsPerRow = ANode.AttributeAsInteger("PanelsPerRow");
    FShowJunctions = ANode.AttributeAsBoolean("ShowJunctions");
    if (ANode.HasAttribute("ShowHardwareFittings")) {
        FShowPanelSummary = ANode.AttributeAsBoolean("ShowPanelSummary");
        FShowHardwareFittings = ANode.AttributeAsBoolean("ShowHardwareFittings");
    }
}

void TInstallSheetSettings::ToXml(TXmlNode ANode) const {
    TBaseReportSettings::ToXml(ANode);
    ANode.SetAttribute("PanelsPerRow", FPanelsPerRow);
    ANode.SetAttribute("ShowJunctions", FShowJunctions);
    ANode.SetAttribute("ShowPanelSummary", FShowPanelSummary);
    ANode.SetAttribute("ShowHardwareFittings", FShowHardwareFittings);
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

void TReportSettings::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    FChannelTotalLength = ANode.AttributeAsBoolean("ChannelTotalLength");
    FPageSize = static_cast<TPageSize>(ANode.AttributeAsInteger("PageSize"));
    FWireFrame = ANode.AttributeAsBoolean("WireFrame");
    if (ANode.HasAttribute("GlassOrderNotes")) {
        ReadFlatForm(ANode);
    }
    if (const auto footer = ANode.FindAttribute("ReportFooter")) {
        FReportFooter = *footer;
    }
    ReadSettingsGroup(ANode, "QuoteSettings", XmlGroupOf(FQuote));
    ReadSettingsGroup(ANode, "GlassOrderSettings", XmlGroupOf(FGlassOrder));
    ReadSettingsGroup(ANode, "HardwareOrderSettings", XmlGroupOf(FHardwareOrder));
    ReadSettingsGroup(ANode, "InstallSheetSettings", XmlGroupOf(FInstallSheet));
}

void TReportSettings::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("ChannelTotalLength", FChannelTotalLength);
    ANode.SetAttribute("PageSize", static_cast<int>(FPageSize));
    ANode.SetAttribute("WireFrame", FWireFrame);
    ANode.SetAttribute("ReportFooter", FReportFooter);
    WriteSettingsGroup(ANode, "QuoteSettings", XmlGroupOf(FQuote));
    WriteSettingsGroup(ANode, "GlassOrderSettings", XmlGroupOf(FGlassOrder));
    WriteSettingsGroup(ANode, "HardwareOrderSettings", XmlGroupOf(FHardwareOrder));
    WriteSettingsGroup(ANode, "InstallSheetSettings", XmlGroupOf(FInstallSheet));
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
