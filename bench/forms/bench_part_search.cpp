// The part picker's filter rebuilt for one keystroke over 10,000 parts: the filter text the form
// builds for the ticks and the typed text, given to a memory table of the part table's columns,
// and the rows it lets through counted; beside a plain scan of the same rows with the same
// conditions written out in code (catalogue, part type, no surcharge, the text in the item code
// or the description without regard to case).
#include "data_access/MemDataTable.h"
#include "forms/designer/ufrmPartSearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr int cParts = 10000;

const char* const cWords[] = {"Hinge", "Clamp", "Glass", "Wall", "Pull", "Handle", "Channel", "Seal",
                              "Chrome", "Satin", "O'Brien", "Pivot", "Brass", "Towel", "Bar", "Knob"};

TDATableData BenchParts() {
    TDATableData data{"PartMaster",
                      TDASchema{{{"Id", TDAFieldType::Integer, 0},
                                 {"PartCatalogueId", TDAFieldType::Integer, 0},
                                 {"PartType", TDAFieldType::Integer, 0},
                                 {"ItemCode", TDAFieldType::WideString, 50},
                                 {"Description", TDAFieldType::WideString, 200}}},
                      {}};
    for (int i = 0; i < cParts; ++i)
        data.Rows.push_back({TDAValue::Integer(i + 1), TDAValue::Integer(1 + i % 3),
                             TDAValue::Integer(1 + (i * 7) % 27),
                             TDAValue::Text("P-" + std::to_string(100000 + i * 13)),
                             TDAValue::Text(std::string(cWords[i % 16]) + " " + cWords[(i / 16) % 16] + " " +
                                            std::to_string(i % 250) + " mm")});
    return data;
}

// Every catalogue and every group ticked, as the picker opens for a new user.
const std::vector<int> cCatalogues = {1, 2, 3};
const std::vector<int> cGroups = {1, 2, 3, 4, 5, 6};
// The text after one key and after the next.
const std::string cTexts[] = {"ha", "han"};

void BM_PartSearchKeystrokeFilter(benchmark::State& AState) {
    TMemDataTable table(nullptr);
    table.LoadFromData(BenchParts());
    int key = 0;
    for (auto _ : AState) {
        table.SetFilter(PartSearchFilter(cCatalogues, cGroups, cTexts[key++ & 1]));
        table.SetFiltered(true);
        benchmark::DoNotOptimize(table.RecordCount());
    }
    table.SetFilter(PartSearchFilter(cCatalogues, cGroups, cTexts[0]));
    AState.counters["found"] = table.RecordCount();
}
BENCHMARK(BM_PartSearchKeystrokeFilter)->Unit(benchmark::kMicrosecond);

std::string Lower(std::string AText) {
    std::transform(AText.begin(), AText.end(), AText.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    return AText;
}

void BM_PartSearchKeystrokePlainScan(benchmark::State& AState) {
    const TDATableData data = BenchParts();
    std::set<int> types;
    for (const TPartSearchGroup& group : PartSearchGroups())
        for (const TPartType type : group.Types)
            types.insert(static_cast<int>(type));
    const std::set<int> catalogues(cCatalogues.begin(), cCatalogues.end());
    const auto scan = [&](const std::string& AText) {
        const std::string needle = Lower(AText);
        int found = 0;
        for (const TDARow& row : data.Rows) {
            const int type = static_cast<int>(row[2].AsInteger());
            if (!catalogues.count(static_cast<int>(row[1].AsInteger())) || !types.count(type) ||
                type == static_cast<int>(TPartType::ptSurcharge))
                continue;
            if (Lower(row[3].AsText()).find(needle) != std::string::npos ||
                Lower(row[4].AsText()).find(needle) != std::string::npos)
                ++found;
        }
        return found;
    };
    int key = 0;
    for (auto _ : AState)
        benchmark::DoNotOptimize(scan(cTexts[key++ & 1]));
    AState.counters["found"] = scan(cTexts[0]);
}
BENCHMARK(BM_PartSearchKeystrokePlainScan)->Unit(benchmark::kMicrosecond);

} // namespace
