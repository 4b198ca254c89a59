#pragma once
// The account's report settings, and the print-date codes of report headers.

#include "core/DateTime.h"
#include "entities/JobIntf.h"

#include <memory>
#include <string>

namespace vardell {

// The header texts of one report and their fill-in for a job.
class IBaseReportSettings {
public:
    virtual ~IBaseReportSettings() = default;

    // The first-page or other-pages header text with every code replaced for AJob.
    virtual std::string FormatPage1(const std::shared_ptr<IJob>& AJob) const = 0;
    virtual std::string FormatPageOther(const std::shared_ptr<IJob>& AJob) const = 0;
};

class IInstallSheetSettings : public virtual IBaseReportSettings {
public:
    // The number of panels per row of the install sheet; at least 1.
    virtual int GetPanelsPerRow() const = 0;
};

class IReportSettings {
public:
    virtual ~IReportSettings() = default;

    // The held installation sheet settings themselves.
    virtual std::shared_ptr<IInstallSheetSettings> GetInstallSheet() const = 0;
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
