// JSON round trips through the serialiser, each beside plain libraries on the same text: an
// entity list beside a parse and dump, settings documents beside a parse and dump of the JSON and
// of the XML document inside it, and the REST client's own entities (a page of 100 jobs that
// carry their designs, the logged-in account with all its settings) beside a parse and dump.
#include "business/Shower.h"
#include "cloud/EntityContainer.h"
#include "core/Json.h"
#include "core/UserSecuritySettings.h"
#include "models/DXFAllowances.h"
#include "models/QuoteDefaults.h"
#include "models/ReportSettings.h"
#include "models/ShowerDefaults.h"
#include "rest/Job.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace vardell;

namespace {

class IBenchLine {
public:
    virtual ~IBenchLine() = default;
};

class TBenchLine : public IBenchLine, public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("description", this, &TBenchLine::FDescription, &TBenchLine::FDescription);
        AProps.Add("quantity", this, &TBenchLine::FQuantity, &TBenchLine::FQuantity);
    }
    std::string FDescription;
    int FQuantity = 0;
};

class IBenchEntity {
public:
    virtual ~IBenchEntity() = default;
};

class TBenchEntity : public IBenchEntity, public IJsonProperties {
public:
    void DeclareJsonProperties(TJsonProperties& AProps) override {
        AProps.Add("id", this, &TBenchEntity::FId, &TBenchEntity::FId);
        AProps.Add("customerId", this, &TBenchEntity::FCustomerId, &TBenchEntity::FCustomerId);
        AProps.Add("name", this, &TBenchEntity::FName, &TBenchEntity::FName);
        AProps.Add("notes", this, &TBenchEntity::FNotes, &TBenchEntity::FNotes);
        AProps.Add("active", this, &TBenchEntity::FActive, &TBenchEntity::FActive);
        AProps.Add("total", this, &TBenchEntity::FTotal, &TBenchEntity::FTotal);
        AProps.Add("created", this, &TBenchEntity::FCreated, &TBenchEntity::FCreated);
        AProps.Add("completed", this, &TBenchEntity::FCompleted, &TBenchEntity::FCompleted);
        AProps.Add("lines", this, &TBenchEntity::FLines);
    }
    TVariant FId;
    std::optional<int> FCustomerId;
    std::string FName;
    std::optional<std::string> FNotes;
    bool FActive = false;
    Currency FTotal;
    TDateTime FCreated;
    TNullableDateTime FCompleted;
    std::vector<std::shared_ptr<IBenchLine>> FLines;
};

std::vector<std::shared_ptr<IBenchEntity>> MakeList() {
    std::vector<std::shared_ptr<IBenchEntity>> list;
    for (int i = 0; i < 1000; ++i) {
        auto entity = std::make_shared<TBenchEntity>();
        entity->FId = TVariant(int64_t{100000} + i);
        entity->FCustomerId = i % 7 == 0 ? std::nullopt : std::optional<int>(i);
        entity->FName = "Job " + std::to_string(i);
        entity->FNotes = i % 2 == 0 ? std::optional<std::string>("Frameless enclosure") : std::nullopt;
        entity->FActive = i % 3 == 0;
        entity->FTotal = Currency::FromRaw(int64_t{1234500} + i);
        entity->FCreated =
            EncodeDateTime(2024, 1 + static_cast<unsigned>(i % 12), 1 + static_cast<unsigned>(i % 28));
        for (int j = 0; j < 2; ++j) {
            auto line = std::make_shared<TBenchLine>();
            line->FDescription = "Panel " + std::to_string(j);
            line->FQuantity = j + 1;
            entity->FLines.push_back(line);
        }
        list.push_back(entity);
    }
    return list;
}

TContainer& BenchContainer() {
    static TContainer container;
    if (!container.IsBuilt()) {
        container.Register<IBenchEntity, TBenchEntity>();
        container.Register<IBenchLine, TBenchLine>();
        container.Build();
    }
    return container;
}

void BM_JsonListRoundTrip(benchmark::State& AState) {
    const auto list = MakeList();
    TContainer& container = BenchContainer();
    for (auto _ : AState) {
        const std::string text = TJsonSerialiser<IBenchEntity>::SerialiseList(list);
        std::vector<std::shared_ptr<IBenchEntity>> read;
        TJsonSerialiser<IBenchEntity>::DeserialiseList(read, text, container);
        benchmark::DoNotOptimize(read.data());
    }
}
BENCHMARK(BM_JsonListRoundTrip)->Unit(benchmark::kMillisecond);

void BM_JsonPlainParseAndDump(benchmark::State& AState) {
    const std::string text = TJsonSerialiser<IBenchEntity>::SerialiseList(MakeList());
    for (auto _ : AState) {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        std::string dumped = parsed.dump();
        benchmark::DoNotOptimize(dumped.data());
    }
}
BENCHMARK(BM_JsonPlainParseAndDump)->Unit(benchmark::kMillisecond);

// The settings models in their default state.
using TSettingsFactory = std::function<std::shared_ptr<TSettingsDocument>()>;

TContainer& SettingsContainer() {
    static TContainer container;
    if (!container.IsBuilt()) {
        RegisterQuoteDefaults(container);
        container.Build();
    }
    return container;
}

const std::vector<std::pair<const char*, TSettingsFactory>>& SettingsModels() {
    static const std::vector<std::pair<const char*, TSettingsFactory>> models = {
        {"ShowerDefaults", [] { return std::make_shared<TShowerDefaults>(); }},
        {"ReportSettings", [] { return std::make_shared<TReportSettings>(); }},
        {"UserSecuritySettings", [] { return std::make_shared<TUserSecuritySettings>(); }},
        {"QuoteDefaults", [] { return std::make_shared<TQuoteDefaults>(SettingsContainer()); }},
        {"DXFAllowances", [] { return std::make_shared<TDXFAllowances>(); }},
    };
    return models;
}

// Writes the model and reads the text back into a second model, as the data cache does.
void BM_SettingsJsonRoundTrip(benchmark::State& AState) {
    const TSettingsFactory& make = SettingsModels()[static_cast<std::size_t>(AState.range(0))].second;
    const auto model = make();
    const auto read = make();
    TContainer& container = SettingsContainer();
    for (auto _ : AState) {
        const std::string text = TJsonSerialiser<TSettingsDocument>::SerialiseObject(model);
        TJsonSerialiser<TSettingsDocument>::DeserialiseObject(read, text, container);
        benchmark::DoNotOptimize(read.get());
    }
    AState.SetLabel(SettingsModels()[static_cast<std::size_t>(AState.range(0))].first);
}
BENCHMARK(BM_SettingsJsonRoundTrip)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The same text parsed and printed: the JSON, and the XML document of its "clientXml".
void BM_SettingsPlainParseAndDump(benchmark::State& AState) {
    const TSettingsFactory& make = SettingsModels()[static_cast<std::size_t>(AState.range(0))].second;
    const std::string text = TJsonSerialiser<TSettingsDocument>::SerialiseObject(make());
    for (auto _ : AState) {
        nlohmann::json parsed = nlohmann::json::parse(text);
        const std::string& xml = parsed["clientXml"].get_ref<const std::string&>();
        pugi::xml_document document;
        document.load_buffer(xml.data(), xml.size());
        std::ostringstream out;
        document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
        parsed["clientXml"] = std::move(out).str();
        std::string dumped = parsed.dump();
        benchmark::DoNotOptimize(dumped.data());
    }
    AState.SetLabel(SettingsModels()[static_cast<std::size_t>(AState.range(0))].first);
}
BENCHMARK(BM_SettingsPlainParseAndDump)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The REST client's entities, made as the program makes them.
TContainer& EntityContainer() {
    static TContainer container;
    if (!container.IsBuilt()) {
        RegisterRestEntities(container);
        container.Build();
    }
    return container;
}

// A page of 100 jobs, each with its customer's addresses and the stored text of a three-panel
// design, as the job list reads it from the server.
std::string JobPageText() {
    TContainer& container = EntityContainer();
    auto shower = std::make_unique<TShower>(container.Resolve<IShowerDefaults>(), container.Resolve<IQuoteDefaults>());
    {
        TShowerUpdate update(shower.get());
        shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
        shower->AddPanel(TPanelType::DoorHingedLeft, TShowerConfiguration::scInline);
        shower->AddPanel(TPanelType::ReturnNotchLeft, TShowerConfiguration::scSquare);
    }
    const std::string design = shower->ToString();
    std::vector<std::shared_ptr<IJob>> jobs;
    for (int i = 0; i < 100; ++i) {
        auto job = container.Resolve<IJob>();
        job->SetId(TVariant(int64_t{5000} + i));
        job->SetStatusId(1 + i % 4);
        job->SetCustomerId(i % 5 == 0 ? std::nullopt : std::optional<int>(200 + i));
        job->SetJobName("Bathroom " + std::to_string(i));
        job->SetJobNumber("J-" + std::to_string(1000 + i));
        job->SetDescription("Door between a side panel and a notched return");
        job->SetNotes("Measure on site before ordering");
        job->SetDateEntered(EncodeDateTime(2026, 1 + static_cast<unsigned>(i % 12), 1 + static_cast<unsigned>(i % 28)));
        job->GetDeliveryAddress()->SetAddress(std::to_string(i) + " High Street");
        job->GetDeliveryAddress()->SetCity("Town");
        job->SetDesignData(design);
        jobs.push_back(job);
    }
    return TJsonSerialiser<IJob>::SerialiseList(jobs);
}

// Reads the page into new jobs and writes them again, as a save of each would.
void BM_JobPageRoundTrip(benchmark::State& AState) {
    const std::string text = JobPageText();
    TContainer& container = EntityContainer();
    for (auto _ : AState) {
        std::vector<std::shared_ptr<IJob>> read;
        TJsonSerialiser<IJob>::DeserialiseList(read, text, container);
        std::string written = TJsonSerialiser<IJob>::SerialiseList(read);
        benchmark::DoNotOptimize(written.data());
    }
}
BENCHMARK(BM_JobPageRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_JobPagePlainParseAndDump(benchmark::State& AState) {
    const std::string text = JobPageText();
    for (auto _ : AState) {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        std::string dumped = parsed.dump();
        benchmark::DoNotOptimize(dumped.data());
    }
}
BENCHMARK(BM_JobPagePlainParseAndDump)->Unit(benchmark::kMicrosecond);

// The logged-in account with its settings documents in their default state.
std::string MyAccountText() {
    auto account = EntityContainer().Resolve<IMyAccount>();
    account->SetId(TVariant(int64_t{7}));
    return TJsonSerialiser<IMyAccount>::SerialiseObject(account);
}

void BM_MyAccountRoundTrip(benchmark::State& AState) {
    const std::string text = MyAccountText();
    TContainer& container = EntityContainer();
    for (auto _ : AState) {
        auto read = container.Resolve<IMyAccount>();
        TJsonSerialiser<IMyAccount>::DeserialiseObject(read, text, container);
        std::string written = TJsonSerialiser<IMyAccount>::SerialiseObject(read);
        benchmark::DoNotOptimize(written.data());
    }
}
BENCHMARK(BM_MyAccountRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_MyAccountPlainParseAndDump(benchmark::State& AState) {
    const std::string text = MyAccountText();
    for (auto _ : AState) {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        std::string dumped = parsed.dump();
        benchmark::DoNotOptimize(dumped.data());
    }
}
BENCHMARK(BM_MyAccountPlainParseAndDump)->Unit(benchmark::kMicrosecond);

} // namespace
