/*
 * Checks the job record as it travels to and from the server as JSON, and the shower design it
 * carries as text. Reading an answer just stores that text; the first GetDesign call builds a
 * design object from it, and from then on the job writes the object's current text, description
 * and type instead of the stored ones. Many tests therefore depend on whether GetDesign has been
 * called yet, and on the order of their checks. The fixture fills a container with defaults,
 * entities and a design factory, and creates the jobs from it.
 */
#include "rest/Job.h"

#include "business/Shower.h"
#include "core/Container.h"
#include "core/Json.h"
#include "models/QuoteDefaults.h"
#include "models/ShowerDefaults.h"
#include "rest/Customer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace vardell;
using nlohmann::json;

namespace {

class TJobEntity : public ::testing::Test {
protected:
    TJobEntity() {
        RegisterShowerDefaults(FContainer);
        RegisterQuoteDefaults(FContainer);
        RegisterCustomerEntities(FContainer);
        // The factory function runs long after this constructor has returned, so it captures the
        // address of the fixture's container, which lives as long as the test, and not a local.
        // Registrations come before Build.
        TContainer* container = &FContainer;
        FContainer.Register<IDesignFactory>(std::function<std::shared_ptr<IDesignFactory>()>(
            [container] { return std::make_shared<TPlainDesignFactory>(*container); }));
        RegisterJobEntities(FContainer);
        FContainer.Build();
    }

    std::shared_ptr<TJob> NewJob() { return std::make_shared<TJob>(FContainer); }
    json Written(const std::shared_ptr<TJob>& AJob) {
        return json::parse(TJsonSerialiser<IJob>::SerialiseObject(AJob));
    }
    void Read(const std::shared_ptr<TJob>& AJob, const json& AJson) {
        TJsonSerialiser<IJob>::DeserialiseObject(AJob, AJson.dump(), FContainer);
    }
    // The text of a shower that reads back, with the left wall as given.
    std::string DesignText(bool ALeftWall) {
        // Uses the defaults of the same container as the jobs, and gives the same text for the
        // same wall setting. Tests rely on that when they compare a job's text with a second call.
        TShower shower(FContainer.Resolve<IShowerDefaults>(), FContainer.Resolve<IQuoteDefaults>());
        shower.SetLeftWall(ALeftWall);
        return shower.ToString();
    }

    // Every member the job reads back, with a value of its own.
    json FullAnswer() {
        // The design text here is a mere placeholder that is good enough for storing and writing
        // back. Tests that need a working design replace designData with DesignText. Type 1 is
        // dtShower.
        return {{"id", 41},
                {"accountId", 7},
                {"tenantId", 2},
                {"statusId", 3},
                {"customerId", 12},
                {"enteredByUserId", 5},
                {"salesRepId", 6},
                {"version", 9},
                {"jobName", "Bathroom"},
                {"jobNumber", "J-100"},
                {"designDescription", "Stored description"},
                {"referenceNumber", "REF 1"},
                {"purchaseOrderNumber", "PO 2"},
                {"location", "Upstairs"},
                {"notes", "Notes"},
                {"internalNotes", "Internal"},
                {"glassOrderNotes", "Glass order"},
                {"installationNotes", "Installation"},
                {"quoteNotes", "Quote"},
                {"designData", "stored design text"},
                {"designTypeId", 1},
                {"dateEntered", "2026-03-04T05:06:07"},
                {"dateDelivered", "2026-03-05T00:00:00"},
                {"dateCompleted", "2026-03-06T12:00:00"},
                {"dateGlassDue", "2026-03-07T23:59:59"},
                {"deliveryAddress",
                 {{"id", 21},
                  {"address1", "1 Road"},
                  {"city", "Town"},
                  {"state", "ST"},
                  {"postCode", "111"},
                  {"country", "Land"}}},
                {"invoiceAddress",
                 {{"id", 22},
                  {"address1", "2 Lane"},
                  {"city", "City"},
                  {"state", ""},
                  {"postCode", "222"},
                  {"country", ""}}}};
    }

    TContainer FContainer;
};

} // namespace

TEST_F(TJobEntity, HasTheJobsRoute) {
    EXPECT_EQ(GetAPIRoute(NewJob()), "jobs");
    EXPECT_EQ(GetAPIRoute(std::make_shared<TAddress>()), "");
}

TEST_F(TJobEntity, ReadsAndWritesEveryMemberUnderItsName) {
    const auto job = NewJob();
    Read(job, FullAnswer());
    EXPECT_EQ(job->GetId(), TVariant(41));
    EXPECT_EQ(job->GetAccountId(), 7);
    EXPECT_EQ(job->GetTenantId(), 2);
    EXPECT_EQ(job->GetStatusId(), 3);
    EXPECT_EQ(job->GetCustomerId(), 12);
    EXPECT_EQ(job->GetEnteredByUserId(), 5);
    EXPECT_EQ(job->GetSalesRepId(), 6);
    EXPECT_EQ(job->GetVersion(), 9);
    EXPECT_EQ(job->GetJobName(), "Bathroom");
    EXPECT_EQ(job->GetJobNumber(), "J-100");
    EXPECT_EQ(job->GetDescription(), "Stored description");
    EXPECT_EQ(job->GetReferenceNumber(), "REF 1");
    EXPECT_EQ(job->GetPurchaseOrderNumber(), "PO 2");
    EXPECT_EQ(job->GetLocation(), "Upstairs");
    EXPECT_EQ(job->GetNotes(), "Notes");
    EXPECT_EQ(job->GetInternalNotes(), "Internal");
    EXPECT_EQ(job->GetGlassOrderNotes(), "Glass order");
    EXPECT_EQ(job->GetInstallationNotes(), "Installation");
    EXPECT_EQ(job->GetQuoteNotes(), "Quote");
    EXPECT_EQ(job->GetDesignData(), "stored design text");
    EXPECT_EQ(job->GetDesignType(), TDesignType::dtShower);
    EXPECT_EQ(job->GetDateEntered(), EncodeDateTime(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ(job->GetDateGlassDue(), EncodeDateTime(2026, 3, 7, 23, 59, 59));
    EXPECT_EQ(job->GetDeliveryAddress()->GetId(), TVariant(21));
    // Address lines are joined by a carriage return, and city, state and post code share one line.
    // Empty parts leave no gap: the invoice address, without state and country, ends as "City
    // 222".
    EXPECT_EQ(job->GetDeliveryFormattedAddress(), "1 Road\rTown ST 111\rLand");
    EXPECT_EQ(job->GetInvoiceFormattedAddress(), "2 Lane\rCity 222");

    json expected = FullAnswer();
    // Three members are written but not read: the template id, null here, and the two address ids,
    // which are taken from the nested address objects.
    expected["templateId"] = nullptr;
    expected["deliveryAddressId"] = 21;
    expected["invoiceAddressId"] = 22;
    EXPECT_EQ(Written(job), expected);
}

TEST_F(TJobEntity, WriteOnlyMembersOfAnAnswerAreIgnored) {
    json answer = FullAnswer();
    answer["templateId"] = 55;
    answer["deliveryAddressId"] = 77;
    answer["invoiceAddressId"] = 78;
    const auto job = NewJob();
    Read(job, answer);
    const json written = Written(job);
    EXPECT_EQ(written.at("templateId"), nullptr);
    // The nested address has id 21, and that wins over the 77 sent beside it.
    EXPECT_EQ(written.at("deliveryAddressId"), 21);
    EXPECT_EQ(written.at("invoiceAddressId"), 22);
    EXPECT_EQ(job->GetTemplateId(), std::nullopt);
}

TEST_F(TJobEntity, NullMembersReadAsNoValueAndAreWrittenAsNull) {
    const auto job = NewJob();
    // A full read comes first, so the nulls below have to overwrite real values. A member that was
    // merely skipped would keep its old one.
    Read(job, FullAnswer());
    json answer = FullAnswer();
    for (const char* name : {"id", "customerId", "enteredByUserId", "salesRepId", "jobNumber", "dateEntered",
                             "dateDelivered", "dateCompleted", "dateGlassDue"}) {
        answer[name] = nullptr;
    }
    Read(job, answer);
    EXPECT_TRUE(job->GetId().IsNull());
    EXPECT_EQ(job->GetCustomerId(), std::nullopt);
    EXPECT_EQ(job->GetJobNumber(), std::nullopt);
    EXPECT_EQ(job->GetDateEntered(), std::nullopt);
    json expected = answer;
    expected["templateId"] = nullptr;
    expected["deliveryAddressId"] = 21;
    expected["invoiceAddressId"] = 22;
    EXPECT_EQ(Written(job), expected);
}

TEST_F(TJobEntity, ANewJobIsEnteredNowAndClearLeavesItUndated) {
    // Taken before the job is created, so the entry date the job gives itself cannot be earlier.
    const TDateTime before = Now();
    const auto job = NewJob();
    const json written = Written(job);
    ASSERT_TRUE(job->GetDateEntered().has_value());
    EXPECT_GE(*job->GetDateEntered(), before);
    EXPECT_TRUE(written.at("dateEntered").is_string());
    EXPECT_EQ(written.at("id"), nullptr);
    EXPECT_EQ(written.at("jobNumber"), nullptr);
    // A new address has the id 0, while the new job itself has a null id.
    EXPECT_EQ(written.at("deliveryAddressId"), 0);
    EXPECT_EQ(written.at("deliveryAddress").at("id"), 0);
    EXPECT_EQ(written.at("designTypeId"), 0);
    job->Clear();
    // A cleared job is not the same as a new one: its entry date is empty instead of the current
    // time.
    EXPECT_EQ(Written(job).at("dateEntered"), nullptr);
}

TEST_F(TJobEntity, ClearResetsTheRecordButKeepsDesignAccountAndTenant) {
    const auto job = NewJob();
    const std::string text = DesignText(true);
    json answer = FullAnswer();
    answer["designData"] = text;
    Read(job, answer);
    // Builds the design from the text just read. The pointer is kept to show that Clear leaves the
    // same object in place, so code holding it can go on using it.
    TShower* design = job->GetDesign();
    job->Clear();
    EXPECT_TRUE(job->GetId().IsNull());
    EXPECT_EQ(job->GetJobName(), "");
    EXPECT_EQ(job->GetNotes(), "");
    EXPECT_EQ(job->GetStatusId(), 0);
    EXPECT_EQ(job->GetCustomerId(), std::nullopt);
    EXPECT_EQ(job->GetSalesRepId(), std::nullopt);
    EXPECT_EQ(job->GetDeliveryAddress()->GetId(), TVariant(0));
    EXPECT_EQ(job->GetInvoiceFormattedAddress(), "");
    EXPECT_EQ(job->GetAccountId(), 7);
    EXPECT_EQ(job->GetTenantId(), 2);
    EXPECT_EQ(job->GetDesign(), design);
    EXPECT_TRUE(design->LeftWall());
    EXPECT_EQ(job->GetDesignData(), design->ToString());
    EXPECT_EQ(Written(job).at("version"), 0);
}

TEST_F(TJobEntity, ADesignTextThatFailsToReadIsSentBackUnchanged) {
    const std::string broken = "<?xml version=\"1.0\"?><DocumentData><TShower><Panels>";
    for (const std::string& text : {broken, std::string("not a design at all")}) {
        SCOPED_TRACE(text);
        json answer = FullAnswer();
        answer["designData"] = text;
        const auto job = NewJob();
        Read(job, answer);
        // The object has to be asked for before the error can be checked, as this call does the
        // reading. Even a failed read yields a design, not null.
        ASSERT_NE(job->GetDesign(), nullptr);
        EXPECT_TRUE(job->ErrorReadingDesign());
        EXPECT_EQ(job->GetDescription(), rsErrorReadingDesignData);
        EXPECT_EQ(job->GetDesignData(), text);
        const json written = Written(job);
        // The job must not write the text of the substitute design here, or a save would replace
        // the stored design with it. The stored description is also sent, although GetDescription
        // returns the error message.
        EXPECT_EQ(written.at("designData"), text);
        EXPECT_EQ(written.at("designDescription"), "Stored description");
    }
}

TEST_F(TJobEntity, ABuiltDesignIsSentWithItsCurrentTextAndDescription) {
    json answer = FullAnswer();
    answer["designData"] = DesignText(false);
    const auto job = NewJob();
    Read(job, answer);
    TShower* design = job->GetDesign();
    ASSERT_NE(design, nullptr);
    EXPECT_FALSE(job->ErrorReadingDesign());
    EXPECT_FALSE(design->LeftWall());
    design->SetLeftWall(true);
    const json written = Written(job);
    // Once built, the design is the source: the wall set above appears in the written text, and
    // the description is composed by the design instead of copied from the answer.
    EXPECT_EQ(written.at("designData"), design->ToString());
    EXPECT_NE(written.at("designData"), answer.at("designData"));
    EXPECT_EQ(written.at("designDescription"), design->Description());
    EXPECT_NE(written.at("designDescription"), "Stored description");
}

TEST_F(TJobEntity, ANewerTextIsSentAndReadIntoTheSameDesign) {
    json answer = FullAnswer();
    answer["designData"] = DesignText(false);
    const auto job = NewJob();
    Read(job, answer);
    TShower* design = job->GetDesign();
    answer["designData"] = DesignText(true);
    answer["designDescription"] = "Newer";
    Read(job, answer);
    // These two checks come before the next GetDesign call, while the newer text and description
    // are still waiting to be read. After it the design would supply its own description again.
    EXPECT_EQ(job->GetDesignData(), DesignText(true));
    EXPECT_EQ(Written(job).at("designDescription"), "Newer");
    EXPECT_EQ(job->GetDesign(), design);
    EXPECT_TRUE(design->LeftWall());
}

TEST_F(TJobEntity, ASliderIsReportedAsShowerOnceBuilt) {
    json answer = FullAnswer();
    answer["designTypeId"] = 2;
    answer["designData"] = DesignText(false);
    const auto job = NewJob();
    Read(job, answer);
    EXPECT_EQ(job->GetDesignType(), TDesignType::dtSlider);
    // Checked before GetDesign, because building the design changes the reported type from 2 to 1.
    EXPECT_EQ(Written(job).at("designTypeId"), 2);
    ASSERT_NE(job->GetDesign(), nullptr);
    EXPECT_EQ(job->GetDesignType(), TDesignType::dtShower);
    EXPECT_EQ(job->GetDesignTypeId(), 1);
}

TEST_F(TJobEntity, TheSavedAnswerOfASliderJobKeepsTheDesignBeingEdited) {
    json answer = FullAnswer();
    answer["designTypeId"] = 2;
    answer["designData"] = DesignText(false);
    const auto job = NewJob();
    Read(job, answer);
    TShower* design = job->GetDesign();
    ASSERT_NE(design, nullptr);
    design->SetLeftWall(true);
    // A save writes the held design's type; the server answers with what it stored.
    const json written = Written(job);
    EXPECT_EQ(written.at("designTypeId"), 1);
    // The job was read with type 2, but its built design counts as type 1 and was written so. The
    // answer's 1 must be compared with the held design's type; compared with the original 2 it
    // would look like a change and throw the edited design away.
    Read(job, written);
    EXPECT_EQ(job->GetDesign(), design);
    EXPECT_TRUE(job->GetDesign()->LeftWall());
    EXPECT_EQ(job->GetDesignType(), TDesignType::dtShower);
}

TEST_F(TJobEntity, ChangingTheDesignTypeBuildsANewDesignFromTheSameText) {
    json answer = FullAnswer();
    answer["designData"] = DesignText(false);
    const auto job = NewJob();
    Read(job, answer);
    TShower* design = job->GetDesign();
    design->SetLeftWall(true);
    // Setting the type the design already has changes nothing.
    job->SetDesignType(TDesignType::dtShower);
    EXPECT_EQ(job->GetDesign(), design);

    job->SetDesignType(TDesignType::dtSlider);
    EXPECT_EQ(job->GetDesignType(), TDesignType::dtSlider);
    TShower* rebuilt = job->GetDesign();
    ASSERT_NE(rebuilt, nullptr);
    // The answer had no left wall and the edit added one. Finding it in the new design shows that
    // the edited text was carried over, not the text first read.
    EXPECT_TRUE(rebuilt->LeftWall());
    EXPECT_EQ(job->GetDesignData(), rebuilt->ToString());
}

TEST_F(TJobEntity, ClearDesignLeavesNoDesign) {
    json answer = FullAnswer();
    answer["designData"] = DesignText(false);
    const auto job = NewJob();
    Read(job, answer);
    ASSERT_NE(job->GetDesign(), nullptr);
    // Goes further than Clear, which keeps the design: the type, text and stored description are
    // dropped as well.
    job->ClearDesign();
    EXPECT_EQ(job->GetDesign(), nullptr);
    EXPECT_EQ(job->GetDesignType(), TDesignType::dtNone);
    EXPECT_EQ(job->GetDescription(), "");
    EXPECT_EQ(job->GetDesignData(), "");
}

TEST_F(TJobEntity, AJobWithoutADesignTypeHasNoDesign) {
    const auto job = NewJob();
    // The text is readable, but without a type no design is built from it. It is still kept and
    // returned.
    job->SetDesignData(DesignText(true));
    EXPECT_EQ(job->GetDesign(), nullptr);
    EXPECT_EQ(job->GetDesignData(), DesignText(true));
}

TEST_F(TJobEntity, AppendQuoteNotesAddsTrimmedLines) {
    struct TCase {
        const char* Notes;
        const char* Text;
        const char* Expected;
    };
    // Traced: "Old" plus "  Extra  " gives "Old\rExtra". Empty notes get no leading separator, and
    // text that is blank after trimming adds nothing, not even a separator.
    const TCase cases[] = {{"Old", "  Extra  ", "Old\rExtra"},
                           {"", "\tFirst\r\n", "First"},
                           {"Old", "   ", "Old"},
                           {"", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto job = NewJob();
        job->SetNotes(c.Notes);
        job->AppendQuoteNotes(c.Text);
        EXPECT_EQ(job->GetNotes(), c.Expected);
        // The text goes into the general notes; the separate quote notes stay empty.
        EXPECT_EQ(job->GetQuoteNotes(), "");
    }
}

TEST_F(TJobEntity, DatesAsStringListsTheChosenDatesThatAreSet) {
    const auto job = NewJob();
    // A new job carries the current time as its entry date, which would otherwise appear in the
    // list.
    job->SetDateEntered(std::nullopt);
    job->SetDateDelivered(EncodeDateTime(2026, 1, 2));
    const std::string delivered = job->DatesAsString(true, true, true, true);
    // A search limited to position 0 tests for a prefix. The date's own format is left open; it
    // just has to be there.
    EXPECT_EQ(delivered.rfind("Delivered Date: ", 0), 0U);
    EXPECT_GT(delivered.size(), std::string("Delivered Date: ").size());
    EXPECT_EQ(delivered.find('\r'), std::string::npos);

    job->SetDateDelivered(std::nullopt);
    job->SetDateEntered(EncodeDateTime(2026, 1, 2));
    job->SetDateCompleted(EncodeDateTime(2026, 1, 3));
    const std::string both = job->DatesAsString(true, true, true, true);
    const auto at = both.find('\r');
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(both.rfind("Entered Date: ", 0), 0U);
    EXPECT_EQ(both.substr(at + 1, 16), "Completed Date: ");
    EXPECT_EQ(both.find('\n'), std::string::npos);
    // Entered and completed are the dates set here, and they are governed by the first and fourth
    // flags. With those off the result is empty, as the other two dates have no value.
    EXPECT_EQ(job->DatesAsString(false, true, true, false), "");
}
