// One keystroke's local search over 5,000 records: the grid's search proxy filtering an entity
// list model (four searched columns, one of them an image combo's texts) with the pattern the
// key makes, beside a plain case-insensitive scan of the same texts.
#include "forms/framework/GridModels.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

constexpr int cRecords = 5000;

struct TBenchItem {
    int64_t Id;
    std::string Name;
    std::string Number;
    std::string Location;
    int64_t StatusId;
};

const char* const cWords[] = {"Harbour", "Glass", "Shower", "Cabinet", "Northern", "Fabrication",
                              "Summit", "Vista", "Crystal", "Abbey", "Delta", "Marble"};

std::shared_ptr<std::vector<std::shared_ptr<TBenchItem>>> BenchItems() {
    auto items = std::make_shared<std::vector<std::shared_ptr<TBenchItem>>>();
    for (int i = 0; i < cRecords; ++i)
        items->push_back(std::make_shared<TBenchItem>(
            TBenchItem{i + 1, std::string(cWords[i % 12]) + " " + cWords[(i / 12) % 12] + " Ltd",
                       "C-" + std::to_string(100000 + i * 7), std::string(cWords[(i * 5) % 12]) + " Road",
                       i % 6}));
    return items;
}

struct TSearchSetUp {
    TImageComboProperties Statuses;
    TEntityListModel<TBenchItem> Model;
    TGridSearchProxy Search;

    TSearchSetUp() {
        for (int s = 0; s < 6; ++s)
            Statuses.Add(TVariant(s), "Status " + std::string(cWords[s * 2]));
        Model.AddColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "Id"},
                        [](const TBenchItem& A) { return TDAValue::Integer(A.Id); });
        Model.AddColumn({.Name = "colName", .FieldName = "Name", .Caption = "Name"},
                        [](const TBenchItem& A) { return TDAValue::Text(A.Name); });
        Model.AddColumn({.Name = "colNumber", .FieldName = "Number", .Caption = "Number"},
                        [](const TBenchItem& A) { return TDAValue::Text(A.Number); });
        Model.AddColumn({.Name = "colLocation", .FieldName = "Location", .Caption = "Location"},
                        [](const TBenchItem& A) { return TDAValue::Text(A.Location); });
        Model.AddColumn({.Name = "colStatus", .FieldName = "StatusId", .Caption = "Status",
                         .ImageComboProperties = &Statuses},
                        [](const TBenchItem& A) { return TDAValue::Integer(A.StatusId); });
        Model.SetList(BenchItems());
        Search.SetGridModel(&Model);
        Search.SetPattern(QStringLiteral("*a*")); // the first key: every shown text is read once
    }
};

// The key typed after "ab": the pattern "*abb*" (the search box's "*%s*").
void BM_SearchKeystrokeProxy(benchmark::State& AState) {
    TSearchSetUp setUp;
    const QString patterns[] = {QStringLiteral("*ab*"), QStringLiteral("*abb*")};
    int key = 0;
    for (auto _ : AState) {
        setUp.Search.SetPattern(patterns[key++ & 1]);
        benchmark::DoNotOptimize(setUp.Search.rowCount());
    }
    setUp.Search.SetPattern(patterns[0]);
    AState.counters["found"] = setUp.Search.rowCount(); // with "*ab*"
}
BENCHMARK(BM_SearchKeystrokeProxy)->Unit(benchmark::kMicrosecond);

// The same texts in plain lists, scanned for the text without regard to case.
void BM_SearchKeystrokePlainScan(benchmark::State& AState) {
    TSearchSetUp setUp;
    std::vector<std::vector<QString>> texts(cRecords);
    for (int r = 0; r < cRecords; ++r)
        for (int c = 1; c < setUp.Model.ColumnCount(); ++c)
            texts[static_cast<size_t>(r)].push_back(setUp.Model.DisplayText(r, c));
    const QString needles[] = {QStringLiteral("ab"), QStringLiteral("abb")};
    const auto scan = [&](const QString& ANeedle) {
        int found = 0;
        for (const std::vector<QString>& row : texts)
            for (const QString& text : row)
                if (text.contains(ANeedle, Qt::CaseInsensitive)) {
                    ++found;
                    break;
                }
        return found;
    };
    int key = 0;
    for (auto _ : AState)
        benchmark::DoNotOptimize(scan(needles[key++ & 1]));
    AState.counters["found"] = scan(needles[0]); // with "ab"
}
BENCHMARK(BM_SearchKeystrokePlainScan)->Unit(benchmark::kMicrosecond);

} // namespace
