// The price look-up of a 10,000-row price table (2,500 parts in four finishes, filled in memory
// without a server) beside a plain hash-map look-up of the same keys, both cycling through the
// same 1,024 items.
#include "core/Container.h"
#include "core/Currency.h"
#include "core/Variant.h"
#include "data_access/DATypedRows.h"
#include "data_access/PriceTables.h"
#include "remoting/TableShapes.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

using namespace vardell;

namespace {

constexpr int cParts = 2500;
constexpr int cFinishes = 4;
constexpr int cPartType = 25;
constexpr int cFinishType = 23;
constexpr size_t cProbes = 1024;

struct TProbe {
    int Part;
    int Finish;
};

struct TPriceBench {
    std::unique_ptr<TDBPartCatlogueRetailPrices> Table;
    std::unordered_map<std::uint64_t, Currency> Map;
    std::vector<TProbe> Probes;

    static std::uint64_t MapKey(int APart, int AFinish) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(APart)) << 32) |
               static_cast<std::uint32_t>(AFinish);
    }

    TPriceBench() {
        InstallBenchServices();
        RegisterGeneratedDataTableRules();

        const TDAShape& shape = *FindDAShape("PriceListPrice");
        TDATableData data;
        data.TableName = "PartCatlogueRetailPricing";
        data.Schema = shape.Schema();
        const int dataId = data.Schema.IndexOf("DataID");
        const int dataType = data.Schema.IndexOf("DataTypeId");
        const int data2Id = data.Schema.IndexOf("Data2ID");
        const int data2Type = data.Schema.IndexOf("Data2TypeId");
        const int price = data.Schema.IndexOf("PriceValue");
        const int id = data.Schema.IndexOf("Id");
        int nextId = 1;
        for (int part = 1; part <= cParts; ++part) {
            for (int finish = 1; finish <= cFinishes; ++finish) {
                TDARow row(shape.Fields.size());
                const double value = part * 0.37 + finish * 1.5;
                row[static_cast<size_t>(id)] = TDAValue::Integer(nextId++);
                row[static_cast<size_t>(dataId)] = TDAValue::Integer(part);
                row[static_cast<size_t>(dataType)] = TDAValue::Integer(cPartType);
                row[static_cast<size_t>(data2Id)] = TDAValue::Integer(finish);
                row[static_cast<size_t>(data2Type)] = TDAValue::Integer(cFinishType);
                row[static_cast<size_t>(price)] = TDAValue::Float(value);
                data.Rows.push_back(row);
                Map.emplace(MapKey(part, finish), Currency(value));
            }
        }
        Table = TDATable::Create<TDBPartCatlogueRetailPrices>(nullptr);
        Table->LoadFromData(data);

        std::mt19937 random(20240611);
        std::uniform_int_distribution<int> parts(1, cParts);
        std::uniform_int_distribution<int> finishes(1, cFinishes);
        for (size_t i = 0; i < cProbes; ++i)
            Probes.push_back({parts(random), finishes(random)});
    }
};

TPriceBench& Bench() {
    static TPriceBench bench;
    return bench;
}

void BM_PriceTableGetPrice(benchmark::State& AState) {
    TPriceBench& bench = Bench();
    TDBPartCatlogueRetailPrices& table = *bench.Table;
    const TVariant none = TVariant::Null();
    const TVariant finishType(cFinishType);
    size_t i = 0;
    for (auto _ : AState) {
        const TProbe& probe = bench.Probes[i++ % cProbes];
        benchmark::DoNotOptimize(
            table.GetPrice(probe.Part, cPartType, TVariant(probe.Finish), finishType, none));
    }
}
BENCHMARK(BM_PriceTableGetPrice);

void BM_PriceHashMapLookUp(benchmark::State& AState) {
    TPriceBench& bench = Bench();
    const std::unordered_map<std::uint64_t, Currency>& map = bench.Map;
    size_t i = 0;
    for (auto _ : AState) {
        const TProbe& probe = bench.Probes[i++ % cProbes];
        const auto found = map.find(TPriceBench::MapKey(probe.Part, probe.Finish));
        benchmark::DoNotOptimize(found != map.end() ? found->second : Currency());
    }
}
BENCHMARK(BM_PriceHashMapLookUp);

} // namespace
