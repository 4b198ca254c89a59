#pragma once
// The account's report settings, and the print-date codes of report headers.

#include "core/DateTime.h"
#include "core/Types.h"
#include "entities/JobIntf.h"

#include <memory>
#include <string>

namespace vardell {

// The header texts of one report and their fill-in for a job.
class IBaseReportSettings {
public:
    virtual ~IBaseReportSettings() = default;

    // The stored page-1 and other-pages header texts, codes and all.
    virtual std::string GetPage1() const = 0;
    virtual std::string GetPageOther() const = 0;
    // The first-page or other-pages header text with every code replaced for AJob.
    virtual std::string FormatPage1(const std::shared_ptr<IJob>& AJob) const = 0;
    virtual std::string FormatPageOther(const std::shared_ptr<IJob>& AJob) const = 0;
    // Puts the report's default header into the page-1 text (true) or the other-pages text.
    virtual void ResetToDefault(bool APage1) = 0;
    virtual void SetPage1(const std::string& AValue) = 0;
    virtual void SetPageOther(const std::string& AValue) = 0;
};

class IQuoteSettings : public virtual IBaseReportSettings {
public:
    // The quotation's terms.
    virtual std::string GetNotes() const = 0;
    // As stored; it may lie outside TQuoteTotalFormat when a document carried such a number.
    virtual TQuoteTotalFormat GetTotalPriceFormat() const = 0;
    virtual bool GetWantHardwareList() const = 0;
    virtual bool GetWantHardwareListImages() const = 0;
    virtual void SetNotes(const std::string& AValue) = 0;
    virtual void SetTotalPriceFormat(TQuoteTotalFormat AValue) = 0;
    virtual void SetWantHardwareList(bool AValue) = 0;
    virtual void SetWantHardwareListImages(bool AValue) = 0;
};

class IGlassOrderSettings : public virtual IBaseReportSettings {
public:
    virtual bool GetAddPolishedLabelForHoles() const = 0;
    // Add the part code and description to cutout templates.
    virtual bool GetCutoutsAddDescription() const = 0;
    virtual bool GetExtraThickOutageLines() const = 0;
    virtual std::string GetNotes() const = 0;
    virtual bool GetScaled2D() const = 0;
    // The glass summary shows the rounded glass size (as priced) instead of the finished one.
    virtual bool GetUseRoundedSize() const = 0;
    virtual void SetAddPolishedLabelForHoles(bool AValue) = 0;
    virtual void SetCutoutsAddDescription(bool AValue) = 0;
    virtual void SetExtraThickOutageLines(bool AValue) = 0;
    virtual void SetNotes(const std::string& AValue) = 0;
    virtual void SetScaled2D(bool AValue) = 0;
    virtual void SetUseRoundedSize(bool AValue) = 0;
};

class IHardwareOrderSettings : public virtual IBaseReportSettings {
public:
    virtual std::string GetNotes() const = 0;
    // The order shows prices.
    virtual bool GetPrices() const = 0;
    virtual void SetNotes(const std::string& AValue) = 0;
    virtual void SetPrices(bool AValue) = 0;
};

class IInstallSheetSettings : public virtual IBaseReportSettings {
public:
    // The number of panels per row of the install sheet; at least 1.
    virtual int GetPanelsPerRow() const = 0;
    virtual bool GetShowJunctions() const = 0;
    // Stores any number; the getter answers 1 for a stored number below 1.
    virtual void SetPanelsPerRow(int AValue) = 0;
    virtual void SetShowJunctions(bool AValue) = 0;
    virtual bool GetShowPanelSummary() const = 0;
    virtual void SetShowPanelSummary(bool AValue) = 0;
    virtual bool GetShowHardwareFittings() const = 0;
    virtual void SetShowHardwareFittings(bool AValue) = 0;
};

// The four getters return the held report objects themselves, which callers change in place.
//
// The operations after GetInstallSheet have empty defaults so that small stand-ins which
// serve only the install sheet need not implement them; TReportSettings overrides them all.
class IReportSettings {
public:
    virtual ~IReportSettings() = default;

    virtual std::shared_ptr<IQuoteSettings> GetQuote() const = 0;
    virtual std::shared_ptr<IGlassOrderSettings> GetGlassOrder() const = 0;
    virtual std::shared_ptr<IHardwareOrderSettings> GetHardwareOrder() const = 0;
    // The held installation sheet settings themselves.
    virtual std::shared_ptr<IInstallSheetSettings> GetInstallSheet() const = 0;
    // Always print the total length of channels, head channels and vinyl profiles.
    virtual bool GetChannelTotalLength() const = 0;
    // As stored; it may lie outside TPageSize when a document carried such a number.
    virtual TPageSize GetPageSize() const = 0;
    // Report pictures as wire frames instead of 3D views.
    virtual bool GetWireFrame() const = 0;
    virtual void SetChannelTotalLength(bool AValue) = 0;
    virtual void SetPageSize(TPageSize AValue) = 0;
    virtual void SetWireFrame(bool AValue) = 0;
    // The footer text of the built-in reports.
    virtual std::string GetReportFooter() const = 0;
    virtual void SetReportFooter(const std::string& AValue) = 0;
};

// The values of the print-date codes; a new object is made for each header fill-in.
class ICustomReportCodes {
public:
    virtual ~ICustomReportCodes() = default;

    // Today at midnight.
    virtual TDateTime GetPrintDate() const = 0;
    // The current date and time.
    virtual TDateTime GetPrintDateAndTime() const = 0;
};

} // namespace vardell
