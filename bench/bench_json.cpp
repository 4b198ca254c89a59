// JSON round trip of an entity list through the serialiser, beside a plain parse and dump.
#include "core/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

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

} // namespace
