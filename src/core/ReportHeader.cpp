#include "core/ReportHeader.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>

namespace vardell {

namespace {

// One report code of an object kind: the code and its label, how its text is read from the
// object, and the operation of the interface that offers it to the user (nullptr when the
// code is not offered, although it is replaced all the same).
template <class T>
struct TReportCode {
    TPredefinedField Field;
    std::string (*Value)(const T&);
    const char* OfferedOn;
};

std::string OptionalText(const std::optional<std::string>& AValue) {
    return AValue.value_or(std::string());
}

std::string DateTimeText(const TNullableDateTime& AValue) {
    return AValue ? ReportDateTimeToStr(*AValue) : std::string();
}

// Each table lists its kind's codes in the order the object declares them; the offered
// codes are in the order of the interface's operations.
template <class T>
const std::vector<TReportCode<T>>& Codes();

template <>
const std::vector<TReportCode<IJob>>& Codes<IJob>() {
    static const std::vector<TReportCode<IJob>> codes{
        {{"[EnteredByUser]", "Entered By User"},
         [](const IJob& A) { return A.GetEnteredByUserName(); },
         nullptr},
        {{"[SalesRep]", "Sales Rep"}, [](const IJob& A) { return A.GetSalesRepUserName(); }, nullptr},
        {{"[JobName]", "Job Name"}, [](const IJob& A) { return A.GetJobName(); }, "GetJobName"},
        {{"[JobNumber]", "Job Number"},
         [](const IJob& A) { return OptionalText(A.GetJobNumber()); },
         nullptr},
        {{"[Description]", "Description"}, [](const IJob& A) { return A.GetDescription(); }, nullptr},
        {{"[RefNumber]", "Reference Number"}, [](const IJob& A) { return A.GetReferenceNumber(); }, nullptr},
        {{"[PONumber]", "Purchase Order Number"},
         [](const IJob& A) { return A.GetPurchaseOrderNumber(); },
         "GetPurchaseOrderNumber"},
        {{"[Location]", "Location"}, [](const IJob& A) { return A.GetLocation(); }, nullptr},
        {{"[JobNotes]", "Job Notes"}, [](const IJob& A) { return A.GetNotes(); }, nullptr},
        {{"[DateEntered]", "Date Entered"},
         [](const IJob& A) { return DateTimeText(A.GetDateEntered()); },
         "GetDateEntered"},
        {{"[DateDelivered]", "Date Delivered"},
         [](const IJob& A) { return DateTimeText(A.GetDateDelivered()); },
         nullptr},
        {{"[DateCompleted]", "Date Completed"},
         [](const IJob& A) { return DateTimeText(A.GetDateCompleted()); },
         nullptr},
        {{"[DateGlassDue]", "Date Glass Due"},
         [](const IJob& A) { return DateTimeText(A.GetDateGlassDue()); },
         nullptr},
        {{"[DeliveryAddress]", "Delivery Address"},
         [](const IJob& A) { return A.GetDeliveryFormattedAddress(); },
         nullptr},
        {{"[InvoiceAddress]", "Invoice Address"},
         [](const IJob& A) { return A.GetInvoiceFormattedAddress(); },
         nullptr},
    };
    return codes;
}

template <>
const std::vector<TReportCode<ICustomer>>& Codes<ICustomer>() {
    static const std::vector<TReportCode<ICustomer>> codes{
        {{"[CompanyName]", "Company Name"},
         [](const ICustomer& A) { return A.GetCompanyName(); },
         "GetCompanyName"},
        {{"[CompanyNumber]", "Company Number"},
         [](const ICustomer& A) { return A.GetCompanyNumber(); },
         nullptr},
        {{"[ContactName]", "Contact Name"},
         [](const ICustomer& A) { return A.GetContactName(); },
         "GetContactName"},
        {{"[Phone]", "Phone"}, [](const ICustomer& A) { return A.GetPhone(); }, "GetPhone"},
        {{"[Fax]", "Fax"}, [](const ICustomer& A) { return A.GetFax(); }, nullptr},
        {{"[Mobile]", "Mobile"}, [](const ICustomer& A) { return A.GetMobile(); }, nullptr},
        {{"[Email]", "Email"}, [](const ICustomer& A) { return A.GetEmail(); }, nullptr},
        {{"[Web]", "Web Address"}, [](const ICustomer& A) { return A.GetWeb(); }, nullptr},
    };
    return codes;
}

template <>
const std::vector<TReportCode<IJobStatus>>& Codes<IJobStatus>() {
    static const std::vector<TReportCode<IJobStatus>> codes{
        {{"[Status]", "Job Status"}, [](const IJobStatus& A) { return A.GetDescription(); }, nullptr},
    };
    return codes;
}

template <>
const std::vector<TReportCode<ICustomReportCodes>>& Codes<ICustomReportCodes>() {
    static const std::vector<TReportCode<ICustomReportCodes>> codes{
        {{"[PrintDate]", "Print Date"},
         [](const ICustomReportCodes& A) { return ReportDateTimeToStr(A.GetPrintDate()); },
         "GetPrintDate"},
        {{"[PrintDateTime]", "Print Date with Time"},
         [](const ICustomReportCodes& A) { return ReportDateTimeToStr(A.GetPrintDateAndTime()); },
         nullptr},
    };
    return codes;
}

// A code found in the header and the text that takes its place.
struct TReplacement {
    const std::string* Code;
    std::string Text;
};

// Reads each of the object's values once.
template <class T>
void AddReplacements(std::vector<TReplacement>& AReplacements, const std::shared_ptr<T>& AObject) {
    if (!AObject) {
        return;
    }
    for (const auto& code : Codes<T>()) {
        AReplacements.push_back({&code.Field.FieldName(), code.Value(*AObject)});
    }
}

// A carriage return, a line feed or the pair of them ends a line; a break at the very end
// does not start another line.
std::vector<std::string> SplitLines(const std::string& AText) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    std::string::size_type i = 0;
    while (i < AText.size()) {
        const char c = AText[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(AText.substr(start, i - start));
            i += (c == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < AText.size()) {
        lines.push_back(AText.substr(start));
    }
    return lines;
}

bool IsBlank(const std::string& AText) {
    for (const char c : AText) {
        if (static_cast<unsigned char>(c) > ' ') {
            return false;
        }
    }
    return true;
}

// Every code of ALine replaced once, left to right; inserted text is not looked at again.
// All codes open with "[" and close with "]", so no code is the start of another.
std::string ReplaceInLine(const std::string& ALine, const std::vector<TReplacement>& AReplacements) {
    std::string result;
    result.reserve(ALine.size());
    std::string::size_type i = 0;
    while (i < ALine.size()) {
        const TReplacement* found = nullptr;
        if (ALine[i] == '[') {
            for (const auto& replacement : AReplacements) {
                if (ALine.compare(i, replacement.Code->size(), *replacement.Code) == 0) {
                    found = &replacement;
                    break;
                }
            }
        }
        if (found) {
            result += found->Text;
            i += found->Code->size();
        } else {
            result += ALine[i];
            ++i;
        }
    }
    return result;
}

std::string FillIn(const std::string& AHeader, const std::vector<TReplacement>& AReplacements) {
    std::string result;
    for (const auto& line : SplitLines(AHeader)) {
        if (!line.empty()) {
            const std::string filled = ReplaceInLine(line, AReplacements);
            if (IsBlank(filled)) {
                continue;
            }
            result += filled;
        }
        result += "\r\n";
    }
    return result;
}

std::string FormatTm(const std::tm& ATm, const char* AFormat) {
    std::ostringstream text; // takes the global locale
    text << std::put_time(&ATm, AFormat);
    return text.str();
}

// Labels of the default header lines.
constexpr const char* rsQuoteDate = "Quote Date";
constexpr const char* rsCustomerName = "Customer Name";
constexpr const char* rsContactName = "Contact Name";
constexpr const char* rsPhone = "Phone";
constexpr const char* rsJobName = "Job Name";
constexpr const char* rsOrderDate = "Order Date";
constexpr const char* rsPurchaseOrderNumber = "Purchase Order #";

struct THeaderLine {
    const char* Label;
    std::string Code;
};

std::string DefaultHeader(const std::vector<THeaderLine>& ALines) {
    std::string result;
    for (const auto& line : ALines) {
        if (!result.empty()) {
            result += '\r';
        }
        result += std::string(line.Label) + ": " + line.Code;
    }
    return result;
}

std::string JobCode(const char* AMethod) {
    return TReportHeader<IJob>::GetPredefinedFieldNameForMethod(AMethod);
}
std::string CustomerCode(const char* AMethod) {
    return TReportHeader<ICustomer>::GetPredefinedFieldNameForMethod(AMethod);
}
std::string PrintCode(const char* AMethod) {
    return TReportHeader<ICustomReportCodes>::GetPredefinedFieldNameForMethod(AMethod);
}

} // namespace

template <class T>
std::vector<const TPredefinedField*> TReportHeader<T>::GetAllPredefinedFields() {
    std::vector<const TPredefinedField*> fields;
    for (const auto& code : Codes<T>()) {
        if (code.OfferedOn) {
            fields.push_back(&code.Field);
        }
    }
    return fields;
}

template <class T>
std::string TReportHeader<T>::GetPredefinedFieldNameForMethod(const std::string& AMethodName) {
    std::string name;
    for (const auto& code : Codes<T>()) {
        if (code.OfferedOn && AMethodName == code.OfferedOn) {
            name = code.Field.FieldName();
        }
    }
    return name;
}

template <class T>
std::string TReportHeader<T>::ReplaceCodesReportHeader(const std::string& AHeader,
                                                       const std::shared_ptr<T>& AObject) {
    if (!AObject) {
        return AHeader;
    }
    std::vector<TReplacement> replacements;
    AddReplacements(replacements, AObject);
    return FillIn(AHeader, replacements);
}

template class TReportHeader<IJob>;
template class TReportHeader<ICustomer>;
template class TReportHeader<IJobStatus>;
template class TReportHeader<ICustomReportCodes>;

std::string ReplaceReportHeaderCodes(const std::string& AHeader, const std::shared_ptr<IJob>& AJob,
                                     const std::shared_ptr<ICustomer>& ACustomer,
                                     const std::shared_ptr<IJobStatus>& AStatus,
                                     const std::shared_ptr<ICustomReportCodes>& ACodes) {
    if (!AJob && !ACustomer && !AStatus && !ACodes) {
        return AHeader;
    }
    std::vector<TReplacement> replacements;
    AddReplacements(replacements, AJob);
    AddReplacements(replacements, ACustomer);
    AddReplacements(replacements, AStatus);
    AddReplacements(replacements, ACodes);
    return FillIn(AHeader, replacements);
}

TDateTime TCustomReportCodes::GetPrintDate() const {
    return Today();
}

TDateTime TCustomReportCodes::GetPrintDateAndTime() const {
    return Now();
}

std::string ReportDateTimeToStr(TDateTime AValue) {
    using namespace std::chrono;
    const local_days day = floor<days>(AValue);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(AValue - day)};

    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = static_cast<int>(time.hours().count());
    tm.tm_min = static_cast<int>(time.minutes().count());
    tm.tm_sec = static_cast<int>(time.seconds().count());
    tm.tm_wday = static_cast<int>(weekday{day}.c_encoding());
    tm.tm_yday = static_cast<int>((day - local_days{date.year() / January / 1}).count());
    tm.tm_isdst = -1;

    std::string text = FormatTm(tm, "%x");
    if (AValue != day) {
        text += ' ';
        text += FormatTm(tm, "%X");
    }
    return text;
}

// The default headers are the same texts every time: each is made once.
std::string DefaultQuoteHeaderPage1() {
    static const std::string text = DefaultHeader({{rsQuoteDate, JobCode("GetDateEntered")},
                                                   {rsCustomerName, CustomerCode("GetCompanyName")},
                                                   {rsPhone, CustomerCode("GetPhone")}});
    return text;
}

std::string DefaultQuoteHeaderPageOther() {
    return DefaultQuoteHeaderPage1();
}

std::string DefaultGlassOrderHeaderPage1() {
    static const std::string text =
        DefaultHeader({{rsJobName, JobCode("GetJobName")}, {rsOrderDate, PrintCode("GetPrintDate")}});
    return text;
}

std::string DefaultGlassOrderHeaderPageOther() {
    return DefaultGlassOrderHeaderPage1();
}

std::string DefaultHardwareOrderHeaderPage1() {
    static const std::string text = DefaultHeader({{rsOrderDate, PrintCode("GetPrintDate")}});
    return text;
}

std::string DefaultHardwareOrderHeaderPageOther() {
    static const std::string text = DefaultHeader(
        {{rsCustomerName, CustomerCode("GetContactName")}, {rsOrderDate, PrintCode("GetPrintDate")}});
    return text;
}

std::string DefaultInstallSheetHeaderPage1() {
    static const std::string text =
        DefaultHeader({{rsCustomerName, CustomerCode("GetCompanyName")},
                       {rsContactName, CustomerCode("GetContactName")},
                       {rsPhone, CustomerCode("GetPhone")},
                       {rsJobName, JobCode("GetJobName")},
                       {rsPurchaseOrderNumber, JobCode("GetPurchaseOrderNumber")}});
    return text;
}

std::string DefaultInstallSheetHeaderPageOther() {
    static const std::string text = DefaultHeader(
        {{rsCustomerName, CustomerCode("GetContactName")}, {rsQuoteDate, PrintCode("GetPrintDate")}});
    return text;
}

} // namespace vardell
