#pragma once
// Report header codes: the bracketed codes ("[JobName]", "[Phone]", "[PrintDate]") that a
// report header text may hold, their fill-in from a job, its customer, its status and the
// print date, the codes offered to the user, and the default header texts of each report.
//
// Filling in is a single pass over the original text: each code found there is replaced
// once by its object's value, and the inserted values are never scanned for codes again
// (a job named "[Phone]" prints as "[Phone]"). After the fill-in, a line left holding only
// white space is dropped, a line that was empty stays, and every line ends in a carriage
// return and line feed. When every object is absent the header comes back unchanged.
//
// Dates print in the short date format of the program's global C++ locale, followed by a
// blank and the long time format unless the time is exactly midnight.

#include "core/DateTime.h"
#include "entities/CustomerIntf.h"
#include "entities/JobIntf.h"
#include "entities/JobStatusIntf.h"
#include "models/ReportSettingsIntf.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

// A report code and the label the user sees for it.
class TPredefinedField {
public:
    TPredefinedField(std::string AFieldName, std::string AUserText)
        : FFieldName(std::move(AFieldName))
        , FDescription(std::move(AUserText)) {}

    // The code with its square brackets, "[JobName]".
    const std::string& FieldName() const noexcept { return FFieldName; }
    // "Job Name".
    const std::string& Description() const noexcept { return FDescription; }

private:
    std::string FFieldName;
    std::string FDescription;
};

// The codes of one kind of object: T is IJob, ICustomer, IJobStatus or ICustomReportCodes.
template <class T>
class TReportHeader {
public:
    TReportHeader() = delete;

    // The codes offered to the user for T, in the order of T's operations. The list refers
    // to declarations that live for the whole program run.
    static std::vector<const TPredefinedField*> GetAllPredefinedFields();
    // The code offered on T's operation AMethodName (exact letter case), "GetJobName" giving
    // "[JobName]"; empty when no such operation offers one.
    static std::string GetPredefinedFieldNameForMethod(const std::string& AMethodName);
    // AHeader with T's codes replaced by AObject's values; unchanged when AObject is absent.
    static std::string ReplaceCodesReportHeader(const std::string& AHeader,
                                                const std::shared_ptr<T>& AObject);
};

extern template class TReportHeader<IJob>;
extern template class TReportHeader<ICustomer>;
extern template class TReportHeader<IJobStatus>;
extern template class TReportHeader<ICustomReportCodes>;

// AHeader with the codes of the job, the customer, the status and the print-date object
// replaced in one pass over the original text. The codes of an absent object stay as typed;
// with all four absent the header comes back unchanged.
std::string ReplaceReportHeaderCodes(const std::string& AHeader, const std::shared_ptr<IJob>& AJob,
                                     const std::shared_ptr<ICustomer>& ACustomer,
                                     const std::shared_ptr<IJobStatus>& AStatus,
                                     const std::shared_ptr<ICustomReportCodes>& ACodes);

// The print dates, read from the clock at each access.
class TCustomReportCodes : public ICustomReportCodes {
public:
    TDateTime GetPrintDate() const override;
    TDateTime GetPrintDateAndTime() const override;
};

// The text a date-time code prints: the short date, then a blank and the long time unless
// the time is exactly midnight.
std::string ReportDateTimeToStr(TDateTime AValue);

// The default header texts of the reports: lines "label: code" separated by a carriage
// return alone, none after the last line.
std::string DefaultQuoteHeaderPage1();
std::string DefaultQuoteHeaderPageOther();
std::string DefaultGlassOrderHeaderPage1();
std::string DefaultGlassOrderHeaderPageOther();
std::string DefaultHardwareOrderHeaderPage1();
std::string DefaultHardwareOrderHeaderPageOther();
std::string DefaultInstallSheetHeaderPage1();
std::string DefaultInstallSheetHeaderPageOther();

} // namespace vardell
