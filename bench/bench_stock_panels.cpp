// Choosing the stock panels that fit a door out of a part master list of 10,000 parts, one in
// ten of them a stock panel (doors and fixed panels of several widths), beside a plain loop over
// the same list that applies the same tests without the predicate and the filtered list.
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/PartMasterList.h"
#include "business/StandaloneShower.h"
#include "business/StockPanel.h"
#include "core/Container.h"
#include "core/ZRValue.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vardell;

namespace {

constexpr int cParts = 10000;

struct TStockFixture {
    TContainer Container;
    std::unique_ptr<TShower> Shower;
    TGlassPanel* Door = nullptr;

    TStockFixture() {
        DefaultMeasuringSystem().SetMetric(true);
        RegisterPartMasterLists(Container);
        Container.Build();
        ResetPartMasterLists(&Container);
        IPartMasterList& master = *GetPartMasterList();
        for (int id = 1; id <= cParts; ++id) {
            auto part = std::make_unique<TPart>();
            part->SetId(id);
            part->SetItemCode("P" + std::to_string(id));
            if (id % 10 != 0) {
                part->SetPartType(id % 3 == 0 ? TPartType::ptGlassHinge : TPartType::ptWallClamp);
            } else {
                part->SetPartType(TPartType::ptStockPanel);
                auto& stock = dynamic_cast<TPPStockPanel&>(*part->Properties());
                stock.SetIsDoor(id % 20 == 0);
                stock.SetIsFixed(id % 20 != 0);
                stock.SetWidth(800 + (id / 10) % 20 * 10);
                stock.SetWidthTolerancePlus(5);
                stock.SetWidthToleranceMinus(10);
                stock.SetHeight(1900);
                stock.SetGlassThickness(10);
                stock.SetGlassTypeId(4);
            }
            master.Add(std::move(part));
        }
        Shower = NewStandaloneShower();
        Shower->DisableNotifyUpdates();
        Shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
        Door = Shower->AddPanel(TPanelType::DoorHingedRight, TShowerConfiguration::scInline);
        Door->BottomEdge()->Length().SetValue(900);
        Door->RightEdge()->Length().SetValue(1900);
        Door->Glass().Thickness().Assign(10 / 25.4, 10.0);
        Door->Glass().GlassType().SetId(4);
    }
    ~TStockFixture() {
        Shower.reset();
        ResetPartMasterLists();
    }
};

TStockFixture& Fixture() {
    static TStockFixture fixture;
    return fixture;
}

void BM_StockPartsForPanel(benchmark::State& AState) {
    const TGlassPanel& door = *Fixture().Door;
    size_t found = 0;
    for (auto _ : AState) {
        const TPartList parts = StockPartsForPanel(door);
        found = parts.size();
        benchmark::DoNotOptimize(parts.data());
    }
    AState.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_StockPartsForPanel)->Unit(benchmark::kMicrosecond);

// The same tests written out in one loop: the floor of what the filter can cost.
void BM_StockPanelsPlainLoop(benchmark::State& AState) {
    const TGlassPanel& door = *Fixture().Door;
    const IPartMasterList& master = *GetPartMasterList();
    size_t found = 0;
    for (auto _ : AState) {
        TPartList parts;
        const TLength width(door.BottomEdge()->Length().Value());
        const TLength height(door.RightEdge()->Length().Value());
        const double thickness = door.Glass().Thickness().Value();
        const int glassType = door.Glass().GlassType().Id();
        const bool outage = door.HasOutage();
        for (int i = 0; i < master.Count(); ++i) {
            TPart* part = master.Item(i);
            if (part->PartType() != TPartType::ptStockPanel) {
                continue;
            }
            const auto* stock = static_cast<const TPPStockPanel*>(part->Properties());
            if (stock->IsDoor() && static_cast<double>(stock->GlassThickness()) == thickness &&
                stock->GlassTypeId() == glassType && !outage &&
                stock->HingeSideOutageAmount() == TLength(0.0) &&
                stock->Width() - stock->WidthToleranceMinus() <= width &&
                width <= stock->Width() + stock->WidthTolerancePlus() && height == stock->Height()) {
                parts.push_back(part);
            }
        }
        found = parts.size();
        benchmark::DoNotOptimize(parts.data());
    }
    AState.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_StockPanelsPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
