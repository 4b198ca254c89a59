// The account dialogs against the demo back end in the benchmark's process, offscreen:
// - "Shower Defaults" made, shown (its controls loaded) and cancelled, over a glass catalogue of
//   200 products and 50 edge finishes;
// - the whole account's snapshot and restore (what every account dialog takes when it opens
//   and what Cancel reads back), beside a plain parse and dump of the same JSON text with
//   nlohmann/json: the ratio is the price of our serialiser over the bare JSON work.
#include "cloud/SessionFixture.h"
#include "core/Json.h"
#include "entities/AccountIntf.h"
#include "forms/framework/udtmSS.h"
#include "forms/shell/ufrmShowerDefaultsEditor.h"
#include "models/Memento.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace vardell;

namespace {

// The logged-in session with its table store, as the shell's tests make it.
class TBenchSession : public TSessionWithStoreTest {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    TContainer& Container() { return FContainer; }
    void TestBody() override {}
};

// Grows ATable (open) to ARows rows by copying its first row under new ids and texts.
void GrowTo(TMemDataTable& ATable, int ARows, const char* ATextField) {
    TDATableData data = ATable.ToData();
    if (data.Rows.empty())
        throw std::runtime_error("the demo catalogue has no rows to copy");
    const int id = data.Schema.IndexOf("Id");
    const int text = data.Schema.IndexOf(ATextField);
    const TDARow model = data.Rows.front();
    for (int i = static_cast<int>(data.Rows.size()); i < ARows; ++i) {
        TDARow row = model;
        row[static_cast<size_t>(id)] = TDAValue::Integer(900000 + i);
        row[static_cast<size_t>(text)] = TDAValue::Text("Bench " + std::to_string(i));
        data.Rows.push_back(row);
    }
    ATable.LoadFromData(data);
}

void BM_ShowerDefaultsOpenAndCancel(benchmark::State& AState) {
    TBenchSession session;
    session.Start();
    {
        TdtmSS module;
        dtmSS = &module;
        TDBGlassCatalogue& catalogue = DAStorage().GlassCatalogues().Catalogue();
        GrowTo(catalogue.Products(), 200, "ItemCode");
        GrowTo(catalogue.EdgeFinishTypes(), 50, "Description");
        for (auto _ : AState) {
            TFormPtr<TfrmShowerDefaultsEditor> form =
                TfrmCustom::Create<TfrmShowerDefaultsEditor>(&session.Container());
            form->show();
            QCoreApplication::processEvents();
            form->btnCancel->click();
            benchmark::DoNotOptimize(form->ModalResult());
        }
        AState.counters["products"] = catalogue.Products().RecordCount();
        AState.counters["edgeFinishes"] = catalogue.EdgeFinishTypes().RecordCount();
        dtmSS = nullptr;
    }
    session.Stop();
}
BENCHMARK(BM_ShowerDefaultsOpenAndCancel)->Unit(benchmark::kMillisecond);

void BM_AccountSnapshotAndRestore(benchmark::State& AState) {
    TBenchSession session;
    session.Start();
    const std::shared_ptr<IMyAccount> account = session.Container().Resolve<IDataCache>()->GetMyAccount();
    for (auto _ : AState) {
        const std::shared_ptr<IMemento> memento = CreateMemento(account);
        RestoreMemento(account, memento, session.Container());
        benchmark::DoNotOptimize(memento);
    }
    AState.counters["bytes"] =
        static_cast<double>(TJsonSerialiser<IMyAccount>::SerialiseObject(account).size());
    session.Stop();
}
BENCHMARK(BM_AccountSnapshotAndRestore)->Unit(benchmark::kMicrosecond);

void BM_AccountJsonPlainParseAndDump(benchmark::State& AState) {
    TBenchSession session;
    session.Start();
    const std::string text = TJsonSerialiser<IMyAccount>::SerialiseObject(
        session.Container().Resolve<IDataCache>()->GetMyAccount());
    session.Stop();
    for (auto _ : AState) {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        std::string dumped = parsed.dump();
        benchmark::DoNotOptimize(dumped);
    }
    AState.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_AccountJsonPlainParseAndDump)->Unit(benchmark::kMicrosecond);

} // namespace
