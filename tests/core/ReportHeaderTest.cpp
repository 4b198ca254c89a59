#include "core/ReportHeader.h"

#include "TestLocale.h"

#include "TestEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

// Print dates fixed, so the expected texts can be written out.
class TFixedReportCodes : public ICustomReportCodes {
public:
    TDateTime PrintDate = EncodeDateTime(2024, 3, 5);
    TDateTime PrintDateAndTime = EncodeDateTime(2024, 3, 5, 9, 41, 7);
    TDateTime GetPrintDate() const override { return PrintDate; }
    TDateTime GetPrintDateAndTime() const override { return PrintDateAndTime; }
};

std::shared_ptr<TTestJob> SmithJob() {
    auto job = std::make_shared<TTestJob>();
    job->JobName = "Smith Bathroom";
    return job;
}

std::shared_ptr<TTestCustomer> AcmeCustomer() {
    auto customer = std::make_shared<TTestCustomer>();
    customer->CompanyName = "Acme Glass";
    customer->Phone = "555 0101";
    return customer;
}

// The tests below write dates as the classic locale prints them (%x is "03/05/24").
class ReportHeaderTest : public ::testing::Test {
protected:
    void SetUp() override { FPrevious = std::locale::global(std::locale::classic()); }
    void TearDown() override { std::locale::global(FPrevious); }

private:
    std::locale FPrevious;
};

TEST_F(ReportHeaderTest, FillsInJobCustomerAndPrintDate) {
    const auto codes = std::make_shared<TFixedReportCodes>();
    EXPECT_EQ(ReplaceReportHeaderCodes("Job: [JobName] for [CompanyName] on [PrintDate]", SmithJob(),
                                       AcmeCustomer(), nullptr, codes),
              "Job: Smith Bathroom for Acme Glass on 03/05/24\r\n");
}

TEST_F(ReportHeaderTest, InsertedValuesAreNotScannedAgain) {
    auto job = SmithJob();
    job->JobName = "[Phone]";
    auto customer = AcmeCustomer();
    customer->CompanyName = "[JobName] Ltd";
    auto status = std::make_shared<TTestStatus>();
    status->Description = "[PrintDate]";
    EXPECT_EQ(ReplaceReportHeaderCodes("[JobName] / [CompanyName] / [Status] / [Phone]", job, customer,
                                       status, std::make_shared<TFixedReportCodes>()),
              "[Phone] / [JobName] Ltd / [PrintDate] / 555 0101\r\n");

    // The same within one object's codes: [Description] follows [JobName] in the job's codes.
    job->JobName = "[Description]";
    job->Description = "Frameless";
    EXPECT_EQ(TReportHeader<IJob>::ReplaceCodesReportHeader("[JobName] [Description]", job),
              "[Description] Frameless\r\n");
}

TEST_F(ReportHeaderTest, EveryCodeReadsItsOwnValue) {
    auto job = std::make_shared<TTestJob>();
    job->EnteredByUserName = "Ann Entered";
    job->SalesRepUserName = "Sam Sales";
    job->JobName = "Smith Bathroom";
    job->JobNumber = "J-17";
    job->Description = "Inline shower";
    job->ReferenceNumber = "REF9";
    job->PurchaseOrderNumber = "PO42";
    job->Location = "Upstairs";
    job->Notes = "Fragile";
    job->DateEntered = EncodeDateTime(2024, 1, 2, 14, 7, 9);
    job->DateCompleted = EncodeDateTime(2024, 2, 3);
    job->DateGlassDue = EncodeDateTime(2024, 4, 5, 8);
    job->DeliveryAddress = "1 High St";
    job->InvoiceAddress = "2 Low Rd";
    auto customer = std::make_shared<TTestCustomer>();
    customer->CompanyName = "Acme";
    customer->CompanyNumber = "C-1";
    customer->ContactName = "Jo";
    customer->Phone = "111";
    customer->Fax = "222";
    customer->Mobile = "333";
    customer->Email = "jo@acme.test";
    customer->Web = "acme.test";
    auto status = std::make_shared<TTestStatus>();
    status->Description = "Quoted";

    const std::string header =
        "a [EnteredByUser]\rb [SalesRep]\rc [JobName]\rd [JobNumber]\re [Description]\r"
        "f [RefNumber]\rg [PONumber]\rh [Location]\ri [JobNotes]\rj [DateEntered]\r"
        "k [DateDelivered]\rl [DateCompleted]\rm [DateGlassDue]\rn [DeliveryAddress]\r"
        "o [InvoiceAddress]\rp [CompanyName]\rq [CompanyNumber]\rr [ContactName]\r"
        "s [Phone]\rt [Fax]\ru [Mobile]\rv [Email]\rw [Web]\rx [Status]\r"
        "y [PrintDate]\rz [PrintDateTime]";
    EXPECT_EQ(ReplaceReportHeaderCodes(header, job, customer, status, std::make_shared<TFixedReportCodes>()),
              "a Ann Entered\r\nb Sam Sales\r\nc Smith Bathroom\r\nd J-17\r\ne Inline shower\r\n"
              "f REF9\r\ng PO42\r\nh Upstairs\r\ni Fragile\r\nj 01/02/24 14:07:09\r\n"
              "k \r\nl 02/03/24\r\nm 04/05/24 08:00:00\r\nn 1 High St\r\n"
              "o 2 Low Rd\r\np Acme\r\nq C-1\r\nr Jo\r\n"
              "s 111\r\nt 222\r\nu 333\r\nv jo@acme.test\r\nw acme.test\r\nx Quoted\r\n"
              "y 03/05/24\r\nz 03/05/24 09:41:07\r\n");
}

TEST_F(ReportHeaderTest, LinesAndBreaks) {
    struct TCase {
        const char* Header;
        const char* Expected;
    };
    const TCase cases[] = {
        {"Job Name: [JobName]\r[JobNumber]", "Job Name: Smith Bathroom\r\n"}, // a line of empty codes goes
        {"Job Number: [JobNumber]", "Job Number: \r\n"},                      // a label keeps its line
        {"[JobName] and [JobName]", "Smith Bathroom and Smith Bathroom\r\n"},
        {"[jobname] [JOBNAME]", "[jobname] [JOBNAME]\r\n"}, // letter case must match
        {"a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"no codes", "no codes\r\n"},
        {"ends with a break\r\n", "ends with a break\r\n"},
        {"", ""},
        {"a\r   \r\t\rb", "a\r\nb\r\n"},                // lines of white space go, codes or not
        {"a\r\rb\r\n\r\nc", "a\r\n\r\nb\r\n\r\nc\r\n"}, // empty lines stay
        {"[JobName", "[JobName\r\n"},
        {"[[JobName]]", "[Smith Bathroom]\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TReportHeader<IJob>::ReplaceCodesReportHeader(c.Header, SmithJob()), c.Expected)
            << "header: " << c.Header;
    }
}

TEST_F(ReportHeaderTest, CustomerWithoutFaxKeepsTheLabel) {
    EXPECT_EQ(TReportHeader<ICustomer>::ReplaceCodesReportHeader("Fax: [Fax]\r[Fax]\rPhone: [Phone]",
                                                                 AcmeCustomer()),
              "Fax: \r\nPhone: 555 0101\r\n");
}

TEST_F(ReportHeaderTest, AbsentObjectsLeaveTheirCodes) {
    const std::string header = "Job: [JobName]\rPhone: [Phone]\r  \r[Status]";
    EXPECT_EQ(TReportHeader<IJob>::ReplaceCodesReportHeader(header, nullptr), header);
    EXPECT_EQ(ReplaceReportHeaderCodes(header, nullptr, nullptr, nullptr, nullptr), header);
    EXPECT_EQ(ReplaceReportHeaderCodes(header, SmithJob(), nullptr, nullptr, nullptr),
              "Job: Smith Bathroom\r\nPhone: [Phone]\r\n[Status]\r\n");
    EXPECT_EQ(ReplaceReportHeaderCodes(header, nullptr, AcmeCustomer(), nullptr, nullptr),
              "Job: [JobName]\r\nPhone: 555 0101\r\n[Status]\r\n");
}

TEST_F(ReportHeaderTest, OneObjectReplacesOnlyItsOwnKind) {
    const std::string header = "[JobName] [Phone] [Status] [PrintDate]";
    const auto status = std::make_shared<TTestStatus>();
    status->Description = "Ordered";
    EXPECT_EQ(TReportHeader<IJob>::ReplaceCodesReportHeader(header, SmithJob()),
              "Smith Bathroom [Phone] [Status] [PrintDate]\r\n");
    EXPECT_EQ(TReportHeader<IJobStatus>::ReplaceCodesReportHeader(header, status),
              "[JobName] [Phone] Ordered [PrintDate]\r\n");
    EXPECT_EQ(TReportHeader<ICustomReportCodes>::ReplaceCodesReportHeader(
                  header, std::make_shared<TFixedReportCodes>()),
              "[JobName] [Phone] [Status] 03/05/24\r\n");
}

std::vector<std::pair<std::string, std::string>> Listed(const std::vector<const TPredefinedField*>& AFields) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto* field : AFields) {
        result.emplace_back(field->FieldName(), field->Description());
    }
    return result;
}

TEST_F(ReportHeaderTest, OfferedCodes) {
    using TList = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Listed(TReportHeader<IJob>::GetAllPredefinedFields()),
              (TList{{"[JobName]", "Job Name"},
                     {"[PONumber]", "Purchase Order Number"},
                     {"[DateEntered]", "Date Entered"}}));
    EXPECT_EQ(
        Listed(TReportHeader<ICustomer>::GetAllPredefinedFields()),
        (TList{{"[CompanyName]", "Company Name"}, {"[ContactName]", "Contact Name"}, {"[Phone]", "Phone"}}));
    EXPECT_TRUE(TReportHeader<IJobStatus>::GetAllPredefinedFields().empty());
    EXPECT_EQ(Listed(TReportHeader<ICustomReportCodes>::GetAllPredefinedFields()),
              (TList{{"[PrintDate]", "Print Date"}}));
}

TEST_F(ReportHeaderTest, CodeOfAnOperation) {
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("GetJobName"), "[JobName]");
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("GetPurchaseOrderNumber"), "[PONumber]");
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("GetDateEntered"), "[DateEntered]");
    EXPECT_EQ(TReportHeader<ICustomer>::GetPredefinedFieldNameForMethod("GetContactName"), "[ContactName]");
    EXPECT_EQ(TReportHeader<ICustomReportCodes>::GetPredefinedFieldNameForMethod("GetPrintDate"),
              "[PrintDate]");
    // Operations that offer no code, an unknown one, another letter case, another kind's.
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("GetDescription"), "");
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("GetJobNumber"), "");
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("GetNothing"), "");
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("getjobname"), "");
    EXPECT_EQ(TReportHeader<IJob>::GetPredefinedFieldNameForMethod("GetPhone"), "");
    EXPECT_EQ(TReportHeader<IJobStatus>::GetPredefinedFieldNameForMethod("GetDescription"), "");
    EXPECT_EQ(TReportHeader<ICustomReportCodes>::GetPredefinedFieldNameForMethod("GetPrintDateAndTime"), "");
}

TEST_F(ReportHeaderTest, DefaultHeaders) {
    EXPECT_EQ(DefaultQuoteHeaderPage1(),
              "Quote Date: [DateEntered]\rCustomer Name: [CompanyName]\rPhone: [Phone]");
    EXPECT_EQ(DefaultQuoteHeaderPageOther(), DefaultQuoteHeaderPage1());
    EXPECT_EQ(DefaultGlassOrderHeaderPage1(), "Job Name: [JobName]\rOrder Date: [PrintDate]");
    EXPECT_EQ(DefaultGlassOrderHeaderPageOther(), DefaultGlassOrderHeaderPage1());
    EXPECT_EQ(DefaultHardwareOrderHeaderPage1(), "Order Date: [PrintDate]");
    EXPECT_EQ(DefaultHardwareOrderHeaderPageOther(), "Customer Name: [ContactName]\rOrder Date: [PrintDate]");
    EXPECT_EQ(DefaultInstallSheetHeaderPage1(),
              "Customer Name: [CompanyName]\rContact Name: [ContactName]\r"
              "Phone: [Phone]\rJob Name: [JobName]\rPurchase Order #: [PONumber]");
    EXPECT_EQ(DefaultInstallSheetHeaderPageOther(), "Customer Name: [ContactName]\rQuote Date: [PrintDate]");
}

TEST_F(ReportHeaderTest, DateTextLeavesOutAMidnightTime) {
    EXPECT_EQ(ReportDateTimeToStr(EncodeDateTime(2024, 12, 31)), "12/31/24");
    EXPECT_EQ(ReportDateTimeToStr(EncodeDateTime(2024, 12, 31, 23, 59, 58)), "12/31/24 23:59:58");
    EXPECT_EQ(ReportDateTimeToStr(EncodeDateTime(2024, 12, 31, 0, 0, 0, 1)), "12/31/24 00:00:00");
}

TEST_F(ReportHeaderTest, DateTextFollowsTheUserLocale) {
    const TScopedLocale locale(CommaLocale);
    EXPECT_EQ(ReportDateTimeToStr(EncodeDateTime(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(ReportDateTimeToStr(EncodeDateTime(2024, 3, 5, 14, 7, 9)), "05.03.2024 14:07:09");
}

TEST_F(ReportHeaderTest, ReportCodesReadTheClock) {
    const TCustomReportCodes codes;
    const TDateTime before = Now();
    const TDateTime printDate = codes.GetPrintDate();
    const TDateTime printDateAndTime = codes.GetPrintDateAndTime();
    const TDateTime after = Now();

    EXPECT_EQ(printDate, std::chrono::floor<std::chrono::days>(printDate)); // midnight
    EXPECT_TRUE(printDate == Today() || printDate == std::chrono::floor<std::chrono::days>(before));
    EXPECT_LE(before, printDateAndTime);
    EXPECT_LE(printDateAndTime, after);

    const auto filled = TReportHeader<ICustomReportCodes>::ReplaceCodesReportHeader(
        "[PrintDate]", std::make_shared<TCustomReportCodes>());
    EXPECT_TRUE(filled == ReportDateTimeToStr(Today()) + "\r\n" ||
                filled == ReportDateTimeToStr(std::chrono::floor<std::chrono::days>(before)) + "\r\n")
        << filled;
}

} // namespace
} // namespace vardell
