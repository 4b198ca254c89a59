#pragma once
// The report settings model: the header texts and options of the quotation, the glass order,
// the hardware order and the installation sheet, and the options of all reports. It travels
// as the settings document "TReportSettings".

#include "core/Container.h"
#include "core/SettingsDocument.h"
#include "models/ReportSettingsIntf.h"

#include <memory>
#include <string>

namespace vardell {

// The header texts every report has. A subclass gives its report's default headers and
// starts with them.
class TBaseReportSettings : public virtual IBaseReportSettings, public IXmlSerialisable {
public:
    std::string GetPage1() const override { return FPage1; }
    std::string GetPageOther() const override { return FPageOther; }
    // The header text with the codes of the job, its customer (an empty one when the job has
    // no customer), its status and the print dates replaced. Codes whose object is not found
    // stay as typed; with no job only the print dates are replaced.
    std::string FormatPage1(const std::shared_ptr<IJob>& AJob) const override;
    std::string FormatPageOther(const std::shared_ptr<IJob>& AJob) const override;
    void ResetToDefault(bool APage1) override;
    void SetPage1(const std::string& AValue) override { FPage1 = AValue; }
    void SetPageOther(const std::string& AValue) override { FPageOther = AValue; }

    std::string GetDefaultPage1() const { return FDefaultPage1(); }
    std::string GetDefaultPageOther() const { return FDefaultPageOther(); }

    // "Page1" and "PageOther", required, from the child "Header" when there is one, else from
    // the element itself; the first "Job Name: [Description]" of each becomes
    // "Job Name: [JobName]". Subclasses read their own attributes after these.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    using TDefaultHeader = std::string (*)();
    // Starts with the report's default headers.
    TBaseReportSettings(TDefaultHeader ADefaultPage1, TDefaultHeader ADefaultPageOther);

private:
    TDefaultHeader FDefaultPage1;
    TDefaultHeader FDefaultPageOther;
    std::string FPage1;
    std::string FPageOther;
};

class TQuoteSettings : public TBaseReportSettings, public IQuoteSettings {
public:
    TQuoteSettings();

    std::string GetNotes() const override { return FNotes; }
    TQuoteTotalFormat GetTotalPriceFormat() const override { return FTotalPriceFormat; }
    bool GetWantHardwareList() const override { return FWantHardwareList; }
    bool GetWantHardwareListImages() const override { return FWantHardwareListImages; }
    void SetNotes(const std::string& AValue) override { FNotes = AValue; }
    void SetTotalPriceFormat(TQuoteTotalFormat AValue) override { FTotalPriceFormat = AValue; }
    void SetWantHardwareList(bool AValue) override { FWantHardwareList = AValue; }
    void SetWantHardwareListImages(bool AValue) override { FWantHardwareListImages = AValue; }

    // "Notes", "WantHardwareList", "WantHardwareListImages" and "TotalPriceFormat" are read
    // only when "Notes" is present, and then all four are required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::string FNotes;
    TQuoteTotalFormat FTotalPriceFormat = TQuoteTotalFormat::qtfTotal;
    bool FWantHardwareList = true;
    bool FWantHardwareListImages = true;
};

class TGlassOrderSettings : public TBaseReportSettings, public IGlassOrderSettings {
public:
    TGlassOrderSettings();

    bool GetAddPolishedLabelForHoles() const override { return FAddPolishedLabelForHoles; }
    bool GetCutoutsAddDescription() const override { return FCutoutsAddDescription; }
    bool GetExtraThickOutageLines() const override { return FExtraThickOutageLines; }
    std::string GetNotes() const override { return FNotes; }
    bool GetScaled2D() const override { return FScaled2D; }
    bool GetUseRoundedSize() const override { return FUseRoundedSize; }
    void SetAddPolishedLabelForHoles(bool AValue) override { FAddPolishedLabelForHoles = AValue; }
    void SetCutoutsAddDescription(bool AValue) override { FCutoutsAddDescription = AValue; }
    void SetExtraThickOutageLines(bool AValue) override { FExtraThickOutageLines = AValue; }
    void SetNotes(const std::string& AValue) override { FNotes = AValue; }
    void SetScaled2D(bool AValue) override { FScaled2D = AValue; }
    void SetUseRoundedSize(bool AValue) override { FUseRoundedSize = AValue; }

    // "ExtraThickOutageLines", "Notes", "Scaled2D", "UseRoundedSize" and
    // "CutoutsAddDescription" only when "Notes" is present, then all required;
    // "AddPolishedLabelForHoles" is optional and its absence clears the flag.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    bool FCutoutsAddDescription = true;
    bool FExtraThickOutageLines = false;
    std::string FNotes;
    bool FScaled2D = false;
    bool FUseRoundedSize = false;
    bool FAddPolishedLabelForHoles = false;
};

class THardwareOrderSettings : public TBaseReportSettings, public IHardwareOrderSettings {
public:
    THardwareOrderSettings();

    std::string GetNotes() const override { return FNotes; }
    bool GetPrices() const override { return FPrices; }
    void SetNotes(const std::string& AValue) override { FNotes = AValue; }
    void SetPrices(bool AValue) override { FPrices = AValue; }

    // "Notes" and "Prices" only when "Notes" is present, then both required.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    std::string FNotes;
    bool FPrices = true;
};

class TInstallSheetSettings : public TBaseReportSettings, public IInstallSheetSettings {
public:
    TInstallSheetSettings();

    int GetPanelsPerRow() const override { return FPanelsPerRow > 0 ? FPanelsPerRow : 1; }
    bool GetShowJunctions() const override { return FShowJunctions; }
    void SetPanelsPerRow(int AValue) override { FPanelsPerRow = AValue; }
    void SetShowJunctions(bool AValue) override { FShowJunctions = AValue; }
    bool GetShowPanelSummary() const override { return FShowPanelSummary; }
    void SetShowPanelSummary(bool AValue) override { FShowPanelSummary = AValue; }
    bool GetShowHardwareFittings() const override { return FShowHardwareFittings; }
    void SetShowHardwareFittings(bool AValue) override { FShowHardwareFittings = AValue; }

    // "PanelsPerRow" and "ShowJunctions" only when "PanelsPerRow" is present;
    // "ShowPanelSummary" and "ShowHardwareFittings" only when "PanelsPerRow" and
    // "ShowHardwareFittings" are both present. The stored panels per row is written as is.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    int FPanelsPerRow = 4;
    bool FShowJunctions = true;
    bool FShowPanelSummary = true;
    bool FShowHardwareFittings = true;
};

// The footer text a new model starts with.
std::string DefaultReportFooter();

class TReportSettings : public IReportSettings, public TSettingsDocument {
public:
    // The page size starts as A4 when the program-wide measuring system is metric at this
    // moment, otherwise as Letter.
    TReportSettings();

    std::string ClassName() const override { return "TReportSettings"; }

    std::shared_ptr<IQuoteSettings> GetQuote() const override { return FQuote; }
    std::shared_ptr<IGlassOrderSettings> GetGlassOrder() const override { return FGlassOrder; }
    std::shared_ptr<IHardwareOrderSettings> GetHardwareOrder() const override { return FHardwareOrder; }
    std::shared_ptr<IInstallSheetSettings> GetInstallSheet() const override { return FInstallSheet; }
    bool GetChannelTotalLength() const override { return FChannelTotalLength; }
    TPageSize GetPageSize() const override { return FPageSize; }
    bool GetWireFrame() const override { return FWireFrame; }
    void SetChannelTotalLength(bool AValue) override { FChannelTotalLength = AValue; }
    void SetPageSize(TPageSize AValue) override { FPageSize = AValue; }
    void SetWireFrame(bool AValue) override { FWireFrame = AValue; }
    std::string GetReportFooter() const override { return FReportFooter; }
    void SetReportFooter(const std::string& AValue) override { FReportFooter = AValue; }

    // "ChannelTotalLength", "PageSize" and "WireFrame" are required; "ReportFooter" is read
    // only when present. A document in the older flat form (one carrying "GlassOrderNotes")
    // also gives the report values as attributes of this element, read before the four
    // report elements, which then override them.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    std::shared_ptr<TSettingsDocument> NewInstance() const override;

private:
    void ReadFlatForm(TXmlNode ANode);

    const std::shared_ptr<IQuoteSettings> FQuote;
    const std::shared_ptr<IGlassOrderSettings> FGlassOrder;
    const std::shared_ptr<IHardwareOrderSettings> FHardwareOrder;
    const std::shared_ptr<IInstallSheetSettings> FInstallSheet;
    bool FChannelTotalLength = false;
    TPageSize FPageSize;
    bool FWireFrame = false;
    std::string FReportFooter;
};

// Registers the report settings and its four report classes, transient, under their
// interfaces.
void RegisterReportSettings(TContainer& AContainer);

} // namespace vardell
