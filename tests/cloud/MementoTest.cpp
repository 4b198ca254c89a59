#include "models/Memento.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

class IMementoLine {
public:
    virtual ~IMementoLine() = default;
};

class TMementoLine : public IMementoLine, public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("text", this, &TMementoLine::FText, &TMementoLine::FText);
    }
    std::string FText;
};

class TMementoAddress : public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("city", this, &TMementoAddress::FCity, &TMementoAddress::FCity);
    }
    std::string FCity;
};

class IMementoJob {
public:
    virtual ~IMementoJob() = default;
};

class TMementoJob : public IMementoJob, public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("id", this, &TMementoJob::FId, &TMementoJob::FId);
        AProps.Add("customerId", this, &TMementoJob::FCustomerId, &TMementoJob::FCustomerId);
        AProps.Add("name", this, &TMementoJob::FName, &TMementoJob::FName);
        AProps.Add("notes", this, &TMementoJob::FNotes, &TMementoJob::FNotes);
        AProps.Add("created", this, &TMementoJob::FCreated, &TMementoJob::FCreated);
        AProps.Add("completed", this, &TMementoJob::FCompleted, &TMementoJob::FCompleted);
        AProps.Add("address", this, &TMementoJob::FAddress);
        AProps.Add("primaryLine", this, &TMementoJob::FPrimaryLine, &TMementoJob::FPrimaryLine);
        AProps.Add("lines", this, &TMementoJob::FLines);
    }
    TVariant FId;
    std::optional<int> FCustomerId;
    std::string FName;
    std::optional<std::string> FNotes;
    TDateTime FCreated;
    TNullableDateTime FCompleted;
    TMementoAddress FAddress;
    std::shared_ptr<IMementoLine> FPrimaryLine;
    std::vector<std::shared_ptr<IMementoLine>> FLines;
};

std::shared_ptr<TMementoLine> Line(const std::string& AText) {
    auto line = std::make_shared<TMementoLine>();
    line->FText = AText;
    return line;
}

TEST(Memento, RestoreGivesBackTheSnapshot) {
    TContainer container;
    container.Register<IMementoLine, TMementoLine>();
    container.Build();

    struct TCase {
        const char* Label;
        std::function<void(TMementoJob&)> Fill;
    };
    const TCase cases[] = {
        {"empty nullables", [](TMementoJob&) {}},
        {"every value set",
         [](TMementoJob& AJob) {
             AJob.FId = TVariant(int64_t{8589934592});
             AJob.FCustomerId = 17;
             AJob.FName = "Smith bathroom";
             AJob.FNotes = "side door";
             AJob.FCreated = EncodeDateTime(2024, 3, 1, 8, 30);
             AJob.FCompleted = EncodeDateTime(2024, 3, 9, 16, 0, 5);
             AJob.FAddress.FCity = "Leeds";
             AJob.FPrimaryLine = Line("primary");
             AJob.FLines = {Line("a"), Line("b")};
         }},
    };
    for (const TCase& c : cases) {
        auto job = std::make_shared<TMementoJob>();
        c.Fill(*job);
        const std::shared_ptr<IMemento> memento = CreateMemento<IMementoJob>(job);
        const std::string snapshot = TJsonSerialiser<IMementoJob>::SerialiseObject(job);
        EXPECT_EQ(memento->State(), snapshot) << c.Label;

        job->FId = TVariant("changed");
        job->FCustomerId = 99;
        job->FName = "edited";
        job->FNotes.reset();
        job->FCreated = EncodeDateTime(2030, 1, 1);
        job->FCompleted = EncodeDateTime(2031, 1, 1);
        job->FAddress.FCity = "York";
        job->FPrimaryLine = Line("other");
        job->FLines = {Line("x")};

        RestoreMemento<IMementoJob>(job, memento, container);
        EXPECT_EQ(TJsonSerialiser<IMementoJob>::SerialiseObject(job), snapshot) << c.Label;
    }
}

TEST(Memento, StateIsReadAndWritten) {
    TMemento memento;
    EXPECT_EQ(memento.State(), "");
    memento.SetState(R"({"name":"x"})");
    EXPECT_EQ(memento.State(), R"({"name":"x"})");
}

} // namespace
